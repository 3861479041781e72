#include "data/BusyTimeout.h"
#include "data/Database.h"
#include "data/Files.h"
#include "data/Session.h"
#include "exchange/ExchangeTestSupport.h"
#include "reference/TableRowsModel.h"
#include "reference/ui/FrmCurrRates.h"
#include "reference/ui/FrmInPayroll.h"
#include "reference/ui/FrmUpdtpay.h"
#include "reference/ui/Frmecorates1.h"
#include "reference/ui/frmCurrency.h"
#include "reference/ui/frmecoIndex.h"
#include "platform/ui/Leaving.h"
#include "support/RecordingDesktop.h"
#include "support/WidgetDriving.h"
#include "support/BusyTimeoutScope.h"
#include "support/HeldFile.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <gtest/gtest.h>
#include <vector>

using namespace orv;

namespace {

template <class W>
W* child(QWidget* w, const char* name)
{
    W* c = w->findChild<W*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

void click(QWidget* w, const char* name) { QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton); }
void tick(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

void clickCell(QTableView* grid, int row, int column)
{
    const QModelIndex index = grid->model()->index(row, column);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

void clickItem(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << text.toStdString();
    list->scrollToItem(items.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
}


QString text(QAbstractItemModel* m, int row, int column) { return m->index(row, column).data().toString(); }

QVariant currencyScalar(const QString& sql, const QVariantList& params = {})
{
    Database db = Database::openApp(currencyFileName());
    return db.scalar(sql, params);
}

struct ReferenceWindows : ::testing::Test {
    test::TestAppFolder app;
    test::RecordingDesktop desktop;
    ReferenceWindows()
    {
        test::openTutorialYear();
        session().fyEnds = "12";
        desktop.clock = QDateTime(QDate(2030, 1, 15), QTime(9, 0));
    }
};

} // namespace

TEST_F(ReferenceWindows, CurrencyEditor)
{
    QPointer<frmCurrency> w = new frmCurrency;
    w->show();
    auto* grid = child<QTableView>(w, "SSDBGrid1");
    QAbstractItemModel* m = grid->model();
    ASSERT_EQ(m->rowCount(), 4);   // three currencies and the row for a new one

    // A two-digit id is refused when the row is left; a fourth digit moves on to the name.
    test::typeIntoGridCell(grid, 3, 0, "07");
    test::typeIntoGridCell(grid, 3, 1, "Pound");
    grid->setCurrentIndex(m->index(0, 0));
    QApplication::processEvents();
    EXPECT_EQ(desktop.lastMessage().text, "WARNING! Currency ID must have 3 digits!");
    EXPECT_EQ(desktop.lastMessage().icon, MsgIcon::None);
    QTest::qWait(10);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    test::typeIntoGridCell(grid, 3, 0, "0x79");
    EXPECT_EQ(text(m, 3, 0), "079");
    grid->setCurrentIndex(m->index(0, 0));
    QApplication::processEvents();
    EXPECT_EQ(currencyScalar("SELECT CurrencyName FROM currency WHERE CurrencyID = '079'").toString(), "Pound");

    // The dollar is never deleted.
    grid->setCurrentIndex(m->index(0, 1));
    click(w, "CmdDelete");
    EXPECT_EQ(desktop.lastMessage().text, "Can not delete default currency 001.");
    EXPECT_TRUE(currencyScalar("SELECT 1 FROM currency WHERE CurrencyID = '001'").isValid());
    w->close();
}

// A key typed that is stored already is told by the key, in words: no table, column or
// constraint name. The row stays current with what was typed, and nothing is added.
TEST_F(ReferenceWindows, DuplicateKeyIsToldByTheKeyTyped)
{
    struct Case {
        const char* name;
        std::function<QWidget*()> open;
        QString table;
        QString name2;
        QString message;
    };
    const std::vector<Case> cases{
        {"currency editor", [] { return new frmCurrency; }, "currency", "Dup",
         "Currency %1 already exists; the row was not stored."},
        {"index editor", [] { return new frmecoIndex; }, "ecoindex", "Dup",
         "Economic index %1 already exists; the row was not stored."},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        desktop.messages.clear();
        const int stored = currencyScalar("SELECT count(*) FROM " + tc.table).toInt();
        QPointer<QWidget> w = tc.open();
        w->show();
        auto* grid = child<QTableView>(w, "SSDBGrid1");
        QAbstractItemModel* m = grid->model();
        const int add = m->rowCount() - 1;
        const QString taken = text(m, add - 1, 0);
        test::typeIntoGridCell(grid, add, 0, taken);
        test::typeIntoGridCell(grid, add, 1, tc.name2);
        clickCell(grid, 0, 1);
        QTest::qWait(10);
        ASSERT_EQ(desktop.messages.size(), 1);
        EXPECT_EQ(desktop.lastMessage().text, tc.message.arg(taken));
        EXPECT_EQ(grid->currentIndex().row(), add);
        EXPECT_EQ(text(m, add, 1), tc.name2);
        EXPECT_EQ(currencyScalar("SELECT count(*) FROM " + tc.table).toInt(), stored);
        QTest::keyClick(grid, Qt::Key_Escape);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete w.data();
    }
}

// Deleting a currency or an index asks first, naming the rates that go with it; a currency that a
// company or a cost center of any year uses, or an index that a contract is corrected by, is
// refused, naming them. Nothing changes unless the
// question is answered Yes.
TEST_F(ReferenceWindows, DeletionAsksOrRefuses)
{
    // A revised year beside the open one, its center 310 kept in Brazilian reals.
    ASSERT_TRUE(QFile::copy(app.file("F0011992A.mdb"), app.file("F0011992R.mdb")));
    {
        Database list = Database::openApp(companyListFileName());
        list.exec("CREATE TEMP TABLE fy AS SELECT * FROM fiscalyear WHERE fystatus = 'A'");
        list.exec("UPDATE fy SET fystatus = 'R', fyfilename = 'F0011992R'");
        list.exec("INSERT INTO fiscalyear SELECT * FROM fy");
        Database revised = Database::openApp("F0011992R.mdb");
        revised.exec("UPDATE costcenter SET CurrencyId = '003' WHERE costcenterno = '310'");
    }
    const auto openYear = [](const QString& sql) {
        Database fy = Database::openApp("F0011992A.mdb");
        fy.exec(sql);
    };
    const auto companyList = [](const QString& sql) {
        Database list = Database::openApp(companyListFileName());
        list.exec(sql);
    };
    const auto contracts = [](const QString& sql) {
        Database company = Database::openApp(companyDatabaseFileName("001"));
        company.exec(sql);
    };
    // The row of a currency or an index and the numbers of its rates (and averages).
    const auto state = [](bool index, const QString& id) {
        if (index)
            return currencyScalar("SELECT (SELECT count(*) FROM ecoindex WHERE indiceID = ?1) || '/' || "
                                  "(SELECT count(*) FROM ecorates WHERE indiceid = ?1)",
                                  {id})
                .toString();
        return currencyScalar("SELECT (SELECT count(*) FROM currency WHERE CurrencyID = ?1) || '/' || "
                              "(SELECT count(*) FROM currencyrate WHERE CurrencyId = ?1) || '/' || "
                              "(SELECT count(*) FROM curraverages WHERE CurrencyId = ?1)",
                              {id})
            .toString();
    };
    // The rates of the other currencies and indexes.
    const auto otherRows = [](const QString& id) {
        return currencyScalar("SELECT (SELECT count(*) FROM currencyrate WHERE CurrencyId <> ?1) || '/' || "
                              "(SELECT count(*) FROM ecorates WHERE indiceid <> ?1)",
                              {id})
            .toString();
    };
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool index;   // the index editor, else the currency editor
        int row;      // the grid row deleted
        QString id;
        MsgResult answer;
        QString message;
        MsgButtons buttons;
        QString after;   // state() after the Delete
    };
    const QString refused = "Currency 002 European Currency Unit can not be deleted while it is in use:\n";
    const std::vector<Case> cases{
        {"a center of the open year uses it",
         [&] { openYear("UPDATE costcenter SET CurrencyId = '002' WHERE costcenterno = '200'"); }, false, 1, "002",
         MsgResult::Ok, refused + "Cost center 200 Production of company 001, fiscal year 1992 Current",
         MsgButtons::Ok, "1/519/24"},
        {"a center of another year uses it", [] {}, false, 2, "003", MsgResult::Ok,
         "Currency 003 Brazilian Real can not be deleted while it is in use:\n"
         "Cost center 310 Human Resources of company 001, fiscal year 1992 Revised",
         MsgButtons::Ok, "1/519/24"},
        {"the company's local currency",
         [&] {
             openYear("UPDATE costcenter SET CurrencyId = '001'");
             companyList("UPDATE company SET CoCountryCurr = '002'");
         },
         false, 1, "002", MsgResult::Ok, refused + "Company 001 Tutorial Company, local currency", MsgButtons::Ok,
         "1/519/24"},
        {"unused, answered No", [&] { companyList("UPDATE company SET CoCountryCurr = '001'"); }, false, 1, "002",
         MsgResult::No, "Delete currency 002 European Currency Unit with its 519 daily rates and 24 monthly averages?",
         MsgButtons::YesNo, "1/519/24"},
        {"unused, answered Yes", [] {}, false, 1, "002", MsgResult::Yes,
         "Delete currency 002 European Currency Unit with its 519 daily rates and 24 monthly averages?",
         MsgButtons::YesNo, "0/0/0"},
        {"a contract is corrected by the index",
         [&] { contracts("UPDATE Contracts SET ctecoindex = '001' WHERE Ctcontractno = 'RL-1990-01'"); }, true, 1, "001", MsgResult::Ok,
         "Economic index 001 Consumer prices can not be deleted while it is in use:\n"
         "Contract RL-1990-01 of company 001, cost center 100, account 5210, vendor 000002",
         MsgButtons::Ok, "1/36"},
        {"index answered No", [&] { contracts("UPDATE Contracts SET ctecoindex = '000'"); }, true, 1, "001", MsgResult::No,
         "Delete economic index 001 Consumer prices with its 36 monthly rates?", MsgButtons::YesNo, "1/36"},
        {"index answered Yes", [] {}, true, 1, "001", MsgResult::Yes,
         "Delete economic index 001 Consumer prices with its 36 monthly rates?", MsgButtons::YesNo, "0/0"},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        tc.arrange();
        desktop.messages.clear();
        desktop.answers.clear();
        desktop.answers << tc.answer;
        const QString otherRates = otherRows(tc.id);
        QPointer<QWidget> w = tc.index ? static_cast<QWidget*>(new frmecoIndex) : new frmCurrency;
        w->show();
        auto* grid = child<QTableView>(w, "SSDBGrid1");
        clickCell(grid, tc.row, 1);
        ASSERT_EQ(text(grid->model(), tc.row, 0), tc.id);
        click(w, "CmdDelete");
        ASSERT_EQ(desktop.messages.size(), 1);
        EXPECT_EQ(desktop.lastMessage().text, tc.message);
        EXPECT_EQ(desktop.lastMessage().buttons, tc.buttons);
        EXPECT_EQ(desktop.lastMessage().title, tc.index ? "Economic Index Editor" : "Currency Editor");
        EXPECT_EQ(state(tc.index, tc.id), tc.after);
        if (tc.after.startsWith('1')) { EXPECT_EQ(text(grid->model(), tc.row, 0), tc.id); }
        EXPECT_EQ(otherRows(tc.id), otherRates);   // nothing else goes
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Leaves w by leave (its Close button or its close box) while it holds a row its own checks
// refused: the close path asks with the refusal. Cancel keeps the window with the row, Yes is
// refused again and asks again, No drops the row and the window goes.
void leaveAskingAboutRefusedRow(test::RecordingDesktop& desktop, QPointer<QWidget> w,
                                const std::function<void(QWidget*)>& leave, const QString& notStored,
                                const QString& refusal, int row, const QString& typed)
{
    auto* grid = child<QTableView>(w, "SSDBGrid1");
    // The question names the row first, then says why its checks refused it.
    const QString question = ui::leaveQuestion({QString(), notStored + "\r\n" + refusal});
    const qsizetype before = desktop.messages.size();
    desktop.answers << MsgResult::Cancel;
    leave(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(w.isNull());
    ASSERT_EQ(desktop.messages.size(), before + 1);
    EXPECT_EQ(desktop.lastMessage().text, question);
    EXPECT_EQ(desktop.lastMessage().buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(text(grid->model(), row, 0), typed);
    desktop.answers << MsgResult::Yes << MsgResult::No;
    leave(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    ASSERT_EQ(desktop.messages.size(), before + 3);
    EXPECT_EQ(desktop.messages[before + 1].text, question);
    EXPECT_EQ(desktop.messages[before + 2].text, question);
    if (w) w->deleteLater();
}

// A new row half typed (a short id, then a name), refused as the user leaves it: Escape drops it
// without a word; leaving the window asks about it with the refusal, however the window is left.
// Nothing is stored.
TEST_F(ReferenceWindows, RefusedNewRowIsDroppedByEscapeOrAskedAboutAtClose)
{
    enum class Leave { Escape, CloseButton, CloseBox };
    struct Case {
        const char* name;
        std::function<QWidget*()> open;
        QString table;
        QString warning;
        Leave leave;
    };
    const QString currencyWarning = "WARNING! Currency ID must have 3 digits!";
    const QString indexWarning = "WARNING! Index ID must have 3 digits!";
    const std::vector<Case> cases{
        {"currency editor, Escape then Close", [] { return new frmCurrency; }, "currency", currencyWarning,
         Leave::Escape},
        {"currency editor, Close", [] { return new frmCurrency; }, "currency", currencyWarning, Leave::CloseButton},
        {"currency editor, close box", [] { return new frmCurrency; }, "currency", currencyWarning, Leave::CloseBox},
        {"index editor, Escape then Close", [] { return new frmecoIndex; }, "ecoindex", indexWarning, Leave::Escape},
        {"index editor, Close", [] { return new frmecoIndex; }, "ecoindex", indexWarning, Leave::CloseButton},
        {"index editor, close box", [] { return new frmecoIndex; }, "ecoindex", indexWarning, Leave::CloseBox},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        desktop.messages.clear();
        const int stored = currencyScalar("SELECT count(*) FROM " + tc.table).toInt();
        QPointer<QWidget> w = tc.open();
        w->show();
        auto* grid = child<QTableView>(w, "SSDBGrid1");
        QAbstractItemModel* m = grid->model();
        const int add = m->rowCount() - 1;
        test::typeIntoGridCell(grid, add, 0, "07");
        test::typeIntoGridCell(grid, add, 1, "Test money");
        clickCell(grid, 0, 1);
        QTest::qWait(10);
        ASSERT_EQ(desktop.messages.size(), 1);
        EXPECT_EQ(desktop.lastMessage().text, tc.warning);
        EXPECT_EQ(desktop.lastMessage().icon, MsgIcon::None);
        EXPECT_EQ(grid->currentIndex().row(), add);
        if (tc.leave == Leave::Escape) {
            QTest::keyClick(grid, Qt::Key_Escape);
            EXPECT_EQ(text(m, add, 0), "");
            clickCell(grid, 0, 1);   // the emptied row is left without a word
            QTest::qWait(10);
            EXPECT_EQ(grid->currentIndex().row(), 0);
            click(w, "Cmdexit");
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(w.isNull());
            EXPECT_EQ(desktop.messages.size(), 1);
        } else {
            const auto leave = tc.leave == Leave::CloseButton ? std::function<void(QWidget*)>(
                                                                    [](QWidget* x) { click(x, "Cmdexit"); })
                                                              : [](QWidget* x) { x->close(); };
            const QString notStored =
                tc.table == "currency" ? "Currency 07 was not stored." : "Economic index 07 was not stored.";
            leaveAskingAboutRefusedRow(desktop, w, leave, notStored, tc.warning, add, "07");
        }
        EXPECT_EQ(currencyScalar("SELECT count(*) FROM " + tc.table).toInt(), stored);
        if (w) w->deleteLater();
    }
}

// A row typed and left at once, with nothing refused, is stored as the window closes; one whose
// id is short is asked about although it was never left.
TEST_F(ReferenceWindows, RowBeingTypedIsStoredOrAskedAboutAtClose)
{
    for (const QString id : {"079", "07"}) {
        SCOPED_TRACE(id.toStdString());
        desktop.messages.clear();
        QPointer<QWidget> w = new frmCurrency;
        w->show();
        auto* grid = child<QTableView>(w, "SSDBGrid1");
        const int add = grid->model()->rowCount() - 1;
        test::typeIntoGridCell(grid, add, 1, "Test money");
        // The id is still being typed as the window is left.
        grid->setCurrentIndex(grid->model()->index(add, 0));
        grid->edit(grid->model()->index(add, 0));
        ASSERT_NE(QApplication::focusWidget(), grid);
        QTest::keyClicks(QApplication::focusWidget(), id);
        if (id.size() == 3) {
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(w.isNull());
            EXPECT_TRUE(desktop.messages.isEmpty());
            EXPECT_EQ(currencyScalar("SELECT CurrencyName FROM currency WHERE CurrencyID = '079'").toString(),
                      "Test money");
        } else {
            leaveAskingAboutRefusedRow(desktop, w, [](QWidget* x) { x->close(); }, "Currency 07 was not stored.",
                                       "WARNING! Currency ID must have 3 digits!", add, "07");
            EXPECT_FALSE(currencyScalar("SELECT 1 FROM currency WHERE CurrencyID = '07'").isValid());
        }
        if (w) w->deleteLater();
    }
}

// Escape drops the unsaved changes of a stored row too; a row that was left is written.
TEST_F(ReferenceWindows, EscapeRestoresAStoredRow)
{
    QPointer<frmCurrency> w = new frmCurrency;
    w->show();
    auto* grid = child<QTableView>(w, "SSDBGrid1");
    QAbstractItemModel* m = grid->model();
    const QString name = text(m, 1, 1);
    test::typeIntoGridCell(grid, 1, 1, "x");
    EXPECT_NE(text(m, 1, 1), name);
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_EQ(text(m, 1, 1), name);
    test::typeIntoGridCell(grid, 1, 3, "E");
    clickCell(grid, 0, 1);
    QApplication::processEvents();
    EXPECT_EQ(currencyScalar("SELECT CurrencyName || '/' || CurrrencySymbol FROM currency WHERE CurrencyID = ?",
                             {text(m, 1, 0)})
                  .toString(),
              name + "/" + text(m, 1, 3));
    EXPECT_TRUE(desktop.messages.isEmpty());
    w->close();
}

TEST_F(ReferenceWindows, ExchangeRates)
{
    QPointer<FrmCurrRates> w = new FrmCurrRates;
    w->show();
    auto* currencies = child<QTableWidget>(w, "SSDBGrid1");
    auto* usdToF = child<QCheckBox>(w, "ChkUSDtoF");
    auto* fToUsd = child<QCheckBox>(w, "ChkFtoUSD");
    EXPECT_TRUE(fToUsd->isChecked());   // the stored direction 0
    EXPECT_FALSE(usdToF->isChecked());
    EXPECT_EQ(child<QLabel>(w, "Label7")->text(), "15");

    // The dollar has no rates.
    click(w, "cmdadd");
    EXPECT_EQ(desktop.lastMessage().text, "Warning!\n\nUnited States Dollar does not require conversion rate!");
    EXPECT_EQ(desktop.lastMessage().title, "Currency rates");

    currencies->setCurrentCell(1, 0);
    EXPECT_EQ(child<QLabel>(w, "LblCA")->text(), "1 ECU equals");
    tick(usdToF);   // flips the direction and stores it
    EXPECT_FALSE(fToUsd->isChecked());
    EXPECT_EQ(session().rateDirection, 1);
    EXPECT_EQ(child<QLabel>(w, "LblCB")->text(), "ECU");
    auto* rate = child<QLineEdit>(w, "Txtrate");
    EXPECT_EQ(rate->text(), "1");
    rate->clear();
    QTest::keyClicks(rate, "4a");
    click(w, "cmdadd");
    EXPECT_DOUBLE_EQ(currencyScalar("SELECT ExchangeRate FROM currencyrate WHERE CurrencyId = '002' AND CurrencyYear "
                                    "= '2030' AND CurrencyMonth = '01' AND CurrencyDay = '15'")
                         .toDouble(),
                     0.25);
    auto* rates = child<QTableWidget>(w, "SSDBGrid2");
    ASSERT_EQ(rates->rowCount(), 1);
    EXPECT_EQ(rates->item(0, 1)->text(), "4.00000");
    EXPECT_FALSE(child<QPushButton>(w, "cmdadd")->isEnabled());
    EXPECT_EQ(rate->text(), "4");
    EXPECT_EQ(child<QLabel>(w, "SSDBGrid3Caption")->text(), "2030 Average Rates");
    tick(usdToF);   // back: the same row shown as stored
    EXPECT_EQ(rates->item(0, 1)->text(), "0.25000");

    // Another day: no rate, Update and Delete off; a rate of 0 is refused.
    child<QCalendarWidget>(w, "Calendar1")->setSelectedDate(QDate(2030, 1, 16));
    EXPECT_FALSE(child<QPushButton>(w, "Cmddel")->isEnabled());
    rate->setText("0");
    click(w, "cmdadd");
    EXPECT_EQ(desktop.lastMessage().text, "Warning!\n\nConversion rate can not be zero or negative!");

    // The refused rate is asked about before another day shows its rates: No gives it up.
    desktop.answers << MsgResult::No;
    child<QCalendarWidget>(w, "Calendar1")->setSelectedDate(QDate(2030, 1, 15));
    QApplication::processEvents();
    EXPECT_EQ(desktop.lastMessage().buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(child<QLabel>(w, "Label7")->text(), "15");

    // Deleting the month's only rate takes its average away, on screen and in the table.
    ASSERT_TRUE(child<QPushButton>(w, "Cmddel")->isEnabled());
    click(w, "Cmddel");
    EXPECT_EQ(rates->rowCount(), 0);
    EXPECT_EQ(child<QLabel>(w, "SSDBGrid3Caption")->text(), "No rates available!");
    EXPECT_EQ(child<QTableWidget>(w, "SSDBGrid3")->rowCount(), 0);
    EXPECT_FALSE(currencyScalar("SELECT 1 FROM curraverages WHERE CurrencyId = '002' AND CurrencyYear = '2030'")
                     .isValid());
    w->close();
}

TEST_F(ReferenceWindows, EconomicIndexes)
{
    QPointer<frmecoIndex> editor = new frmecoIndex;
    editor->show();
    auto* grid = child<QTableView>(editor, "SSDBGrid1");
    grid->setCurrentIndex(grid->model()->index(0, 1));
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 1)) & Qt::ItemIsEditable);
    click(editor, "CmdDelete");
    EXPECT_EQ(desktop.lastMessage().text, "Can not delete index 000.");
    test::typeIntoGridCell(grid, 2, 0, "7");
    // The name column wraps its names and still edits them as the grid does: at most 30 letters.
    test::typeIntoGridCell(grid, 2, 1, QString(35, 'W'));
    EXPECT_EQ(text(grid->model(), 2, 1).toStdString(), std::string(30, 'W'));
    test::typeIntoGridCell(grid, 2, 1, "Wages");
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QApplication::processEvents();
    EXPECT_EQ(desktop.lastMessage().text, "WARNING! Index ID must have 3 digits!");
    QTest::qWait(10);
    test::typeIntoGridCell(grid, 2, 0, "007");
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QApplication::processEvents();
    EXPECT_TRUE(currencyScalar("SELECT 1 FROM ecoindex WHERE indiceID = '007'").isValid());
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(2, 0)) & Qt::ItemIsEditable);   // an id is typed once
    editor->close();

    // Rates of the new index; the close rebuilds the accumulated columns.
    QPointer<Frmecorates1> w = new Frmecorates1;
    w->show();
    auto* indexes = child<QTableWidget>(w, "SSDBGrid1");
    click(w, "cmdadd");   // index 000
    EXPECT_EQ(desktop.lastMessage().text, "Warning!\n\nDefault index 000 does not require conversion rate!");
    indexes->setCurrentCell(2, 0);
    EXPECT_EQ(child<QLabel>(w, "Label1")->text(), "Wages");
    EXPECT_EQ(child<QLabel>(w, "SSDBGrid2Caption")->text(), "No rates available!");
    auto* rate = child<QLineEdit>(w, "Txtrate");
    rate->clear();
    QTest::keyClicks(rate, "1.5");
    click(w, "cmdadd");
    child<QComboBox>(w, "Cbomes")->setCurrentIndex(1);
    Q_EMIT child<QComboBox>(w, "Cbomes")->activated(1);
    rate->setText("2");
    click(w, "cmdadd");
    EXPECT_EQ(child<QLabel>(w, "SSDBGrid2Caption")->text(), "2030 Rates");
    EXPECT_EQ(child<QTableWidget>(w, "SSDBGrid2")->rowCount(), 2);
    EXPECT_FALSE(child<QPushButton>(w, "cmdadd")->isEnabled());
    w->close();
    EXPECT_NEAR(currencyScalar("SELECT indicerate02 FROM ecorates WHERE indiceid = '007' AND indicemonth = '02'")
                    .toDouble(),
                3.53, 1e-9);
}

// The rebuild of the accumulated index rates at close, refused while another program holds the
// currency file, is asked about with its refusal: Cancel keeps the window; once the file is free
// the window closes with the rates rebuilt and no question.
TEST_F(ReferenceWindows, IndexRatesRebuildRefusedAtCloseIsAskedAbout)
{
    const test::BusyTimeoutScope shortWait;   // a held file is given up on at once
    {
        Database db = Database::openApp(currencyFileName());
        db.exec("UPDATE ecorates SET indicerate02 = 0");
    }
    QPointer<Frmecorates1> w = new Frmecorates1;
    w->show();
    {
        Database held = Database::openApp(currencyFileName());
        held.exec("BEGIN EXCLUSIVE");
        desktop.answers << MsgResult::Cancel;
        w->close();
        held.exec("ROLLBACK");
    }
    ASSERT_FALSE(w.isNull());
    ASSERT_EQ(desktop.messages.size(), 1);
    const QString question = desktop.lastMessage().text;
    EXPECT_TRUE(question.startsWith("The accumulated index rates could not be rebuilt.\r\n")) << question.toStdString();
    // A rebuild, not a change: the answers say what they do with it.
    EXPECT_TRUE(question.endsWith("5 - database is locked\r\n\r\nRebuild them now (Yes), leave them as they were "
                                  "and close the window (No), or stay in the window (Cancel)?"))
        << question.toStdString();
    EXPECT_EQ(desktop.lastMessage().buttons, MsgButtons::YesNoCancel);
    click(w, "Cmdexit");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(desktop.messages.size(), 1);
    EXPECT_GT(currencyScalar("SELECT count(*) FROM ecorates WHERE indicerate02 <> 0").toInt(), 0);
}

// A rate typed and not stored is asked about before the rates show in the other direction: Cancel
// keeps the direction it was typed in with the rate, No gives it up and turns the direction.
TEST_F(ReferenceWindows, ExchangeRateTypedIsAskedAboutBeforeTheDirectionTurns)
{
    for (MsgResult answer : {MsgResult::Cancel, MsgResult::No}) {
        SCOPED_TRACE(answer == MsgResult::Cancel ? "Cancel" : "No");
        desktop.messages.clear();
        desktop.answers.clear();
        QPointer<FrmCurrRates> w = new FrmCurrRates;
        w->show();
        child<QTableWidget>(w, "SSDBGrid1")->setCurrentCell(1, 0);   // a currency that takes rates
        auto* usdToF = child<QCheckBox>(w, "ChkUSDtoF");
        const bool before = usdToF->isChecked();
        auto* rate = child<QLineEdit>(w, "Txtrate");
        rate->setText("3");
        desktop.answers << answer;
        QTest::mouseClick(usdToF, Qt::LeftButton);
        ASSERT_EQ(desktop.messages.size(), 1);
        EXPECT_EQ(desktop.lastMessage().buttons, MsgButtons::YesNoCancel);
        const bool stayed = answer == MsgResult::Cancel;
        EXPECT_EQ(usdToF->isChecked() == before, stayed);
        EXPECT_EQ(child<QCheckBox>(w, "ChkFtoUSD")->isChecked() == usdToF->isChecked(), false);
        EXPECT_EQ(rate->text() == "3", stayed);
        EXPECT_EQ(session().rateDirection == (usdToF->isChecked() ? 1 : 0), true);
        desktop.answers << MsgResult::No;
        w->close();
        delete w.data();
    }
}

// A rate typed and not stored is asked about before another year or month shows its rates, as a
// person chooses them (the year by the arrow keys, the month from its list): Cancel stays on the year and month it was typed for with
// the rate, No gives it up and shows the one chosen.
TEST_F(ReferenceWindows, IndexRateTypedIsAskedAboutBeforeAnotherYearOrMonthShows)
{
    struct Case {
        const char* name;
        const char* control;   // VSyear or Cbomes
        MsgResult answer;
    };
    const Case cases[] = {
        {"year, Cancel", "VSyear", MsgResult::Cancel},
        {"year, No", "VSyear", MsgResult::No},
        {"month, Cancel", "Cbomes", MsgResult::Cancel},
        {"month, No", "Cbomes", MsgResult::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.messages.clear();
        desktop.answers.clear();
        QPointer<Frmecorates1> w = new Frmecorates1;
        w->show();
        auto* year = child<QLineEdit>(w, "Txtyear");
        auto* month = child<QComboBox>(w, "Cbomes");
        auto* rate = child<QLineEdit>(w, "Txtrate");
        child<QTableWidget>(w, "SSDBGrid1")->setCurrentCell(1, 0);   // an index that takes rates
        const QString yearBefore = year->text();
        const int monthBefore = month->currentIndex();
        rate->setText("3");
        desktop.answers << c.answer;
        if (QString(c.control) == "VSyear") {
            auto* bar = child<QScrollBar>(w, "VSyear");
            bar->setFocus();
            QTest::keyClick(bar, Qt::Key_Down);
        } else {
            // The months take no keys: another is chosen from the list.
            month->showPopup();
            QAbstractItemView* list = month->view();
            const QModelIndex other = month->model()->index(monthBefore == 0 ? 1 : monthBefore - 1, 0);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(other).center());
        }
        QApplication::processEvents();
        ASSERT_EQ(desktop.messages.size(), 1);
        EXPECT_EQ(desktop.lastMessage().buttons, MsgButtons::YesNoCancel);
        EXPECT_TRUE(desktop.lastMessage().text.startsWith("The rate 3 typed for economic index "))
            << desktop.lastMessage().text.toStdString();
        const bool stayed = c.answer == MsgResult::Cancel;
        EXPECT_EQ(year->text() == yearBefore && month->currentIndex() == monthBefore, stayed);
        EXPECT_EQ(rate->text() == "3", stayed);
        desktop.answers << MsgResult::No;
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete w.data();
    }
}

// A new payroll line gets the constants and no vacation month ("00") however the add row is
// reached, its currency from its cost center; a line without a cost center is refused: Escape
// drops it, closing asks about it.
TEST_F(ReferenceWindows, PayrollEditorNewLines)
{
    using Reach = std::function<void(QWidget*, QTableView*, int add)>;
    struct Case {
        const char* name;
        Reach reach;
    };
    const std::vector<Case> cases{
        {"arrow key from the last line",
         [](QWidget*, QTableView* grid, int add) {
             grid->setFocus();
             grid->setCurrentIndex(grid->model()->index(add - 1, FrmUpdtpay::LocalSalary));
             QTest::keyClick(grid, Qt::Key_Down);
         }},
        {"Tab from the last cell of the last line",
         [](QWidget*, QTableView* grid, int add) {
             grid->setFocus();
             grid->setCurrentIndex(grid->model()->index(add - 1, FrmUpdtpay::VacationMonth));
             QTest::keyClick(grid, Qt::Key_Tab);
             grid->setCurrentIndex(grid->model()->index(add, FrmUpdtpay::LocalSalary));
         }},
        {"navigator's last button",
         [](QWidget* w, QTableView* grid, int) {
             grid->setCurrentIndex(grid->model()->index(0, FrmUpdtpay::LocalSalary));
             click(w, "CmdLast");
         }},
        {"mouse", [](QWidget*, QTableView* grid, int add) { clickCell(grid, add, FrmUpdtpay::LocalSalary); }},
    };
    {
        Database fy = Database::openApp(session().fyDatabaseFile);
        fy.exec("UPDATE costcenter SET CurrencyId = '002' WHERE costcenterno = '310'");
    }
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        QPointer<FrmUpdtpay> w = new FrmUpdtpay;
        w->show();
        QApplication::setActiveWindow(w);
        auto* grid = child<QTableView>(w, "SSDBGrid1");
        TableRowsModel* m = w->model();
        auto* center = child<QComboBox>(w, "SSDBCombo1");
        center->setCurrentIndex(center->findData("310"));
        child<QComboBox>(w, "CboType")->setCurrentIndex(1);
        child<QLineEdit>(w, "Txtrate")->setText("0.5");
        const int add = m->rowCount() - 1;
        tc.reach(w, grid, add);
        ASSERT_EQ(grid->currentIndex().row(), add);
        EXPECT_EQ(text(m, add, FrmUpdtpay::Center), "310");
        EXPECT_TRUE(m->flags(m->index(add, FrmUpdtpay::Employee)) & Qt::ItemIsEditable);
        test::typeIntoGridCell(grid, add, FrmUpdtpay::LocalSalary, "800");
        QTest::keyClick(grid, Qt::Key_Up);   // leaving the line writes it
        QApplication::processEvents();
        EXPECT_TRUE(desktop.messages.isEmpty());
        EXPECT_EQ(test::fyScalar("SELECT PayCostCenter || '/' || PaySalaryType || '/' || payexchangerate || '/' || "
                                 "PayBudgetSalary || '/' || paycurrency || '/' || paybeginpay || PayStartMonth || '/' || "
                                 "quote(PayVacationMonth) || '/' || quote(PayEmployeeID) || '/' || PayEmployeeName FROM "
                                 "payroll ORDER BY rowid DESC LIMIT 1")
                      .toString()
                      .toStdString(),
                  "310/A/0.5/4000000/002/0101/'00'/' '/xx..........xx");
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // No cost center: the line is refused; Escape empties it, closing asks about it.
    const QString noCenter = "The line has no cost center of this year.\nChoose the cost center under "
                             "\"Constants for manual input\" and add the line again.";
    const qint64 lines = test::fyScalar("SELECT count(*) FROM payroll").toLongLong();
    for (bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "Close");
        desktop.messages.clear();
        QPointer<FrmUpdtpay> w = new FrmUpdtpay;
        w->show();
        QApplication::setActiveWindow(w);
        auto* grid = child<QTableView>(w, "SSDBGrid1");
        TableRowsModel* m = w->model();
        child<QComboBox>(w, "SSDBCombo1")->setCurrentIndex(-1);
        const int add = m->rowCount() - 1;
        clickCell(grid, add, FrmUpdtpay::LocalSalary);
        test::typeIntoGridCell(grid, add, FrmUpdtpay::LocalSalary, "900");
        clickCell(grid, 0, FrmUpdtpay::LocalSalary);
        QTest::qWait(10);
        ASSERT_EQ(desktop.messages.size(), 1);
        EXPECT_EQ(desktop.lastMessage().text, noCenter);
        EXPECT_EQ(desktop.lastMessage().title, "Payroll Update");
        EXPECT_EQ(grid->currentIndex().row(), add);
        if (escape) {
            QTest::keyClick(grid, Qt::Key_Escape);
            EXPECT_EQ(text(m, add, FrmUpdtpay::LocalSalary), "");
            click(w, "Cmdexit");
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(w.isNull());
            EXPECT_EQ(desktop.messages.size(), 1);
        } else {
            desktop.answers << MsgResult::Cancel;
            click(w, "Cmdexit");
            ASSERT_FALSE(w.isNull());
            EXPECT_EQ(desktop.lastMessage().text, ui::leaveQuestion({QString(), "The new row was not stored.\r\n" + noCenter}));
            desktop.answers << MsgResult::No;
            click(w, "Cmdexit");
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(w.isNull());
            EXPECT_EQ(desktop.messages.size(), 3);
        }
        EXPECT_EQ(test::fyScalar("SELECT count(*) FROM payroll").toLongLong(), lines);
    }

    // The year's use of the review percentages is shown, not offered for a change.
    session().fyMeritFlag = true;
    QPointer<FrmUpdtpay> w = new FrmUpdtpay;
    w->show();
    auto* merit = child<QCheckBox>(w, "Chkmerit");
    EXPECT_TRUE(merit->isChecked());
    tick(merit);
    EXPECT_TRUE(merit->isChecked());
    w->close();
}

// A payroll line typed from the keyboard alone is stored as one added with the mouse: the ID and
// name typed, and "00" (no vacation) for a vacation month not picked.
TEST_F(ReferenceWindows, PayrollLineFromTheKeyboardStoresWhatTheMouseDoes)
{
    // Keys typed into whatever has the focus, as a person types.
    const auto type = [](const QString& keys) {
        for (QChar k : keys) QTest::keyClick(QApplication::focusWidget(), k.toLatin1());
        QApplication::processEvents();
    };
    const auto key = [](Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        QApplication::processEvents();
    };
    for (bool mouse : {true, false}) {
        SCOPED_TRACE(mouse ? "mouse" : "keyboard");
        QPointer<FrmUpdtpay> w = new FrmUpdtpay;
        w->show();
        QApplication::setActiveWindow(w);
        auto* grid = child<QTableView>(w, "SSDBGrid1");
        TableRowsModel* m = w->model();
        const int add = m->rowCount() - 1;
        if (mouse) {
            clickCell(grid, add, FrmUpdtpay::EmployeeId);
        } else {
            grid->setFocus();
            grid->setCurrentIndex(m->index(add - 1, FrmUpdtpay::EmployeeId));
            key(Qt::Key_Down);
        }
        ASSERT_EQ(grid->currentIndex(), m->index(add, FrmUpdtpay::EmployeeId));
        type("E77");
        key(Qt::Key_Tab);
        type("Ann");
        for (int c = FrmUpdtpay::Employee; c < FrmUpdtpay::LocalSalary; ++c) key(Qt::Key_Tab);
        ASSERT_EQ(grid->currentIndex().column(), int(FrmUpdtpay::LocalSalary));
        type("800");
        key(Qt::Key_Tab);
        if (mouse) clickCell(grid, 0, FrmUpdtpay::LocalSalary);
        else key(Qt::Key_Up);
        EXPECT_TRUE(desktop.messages.isEmpty());
        EXPECT_EQ(test::fyScalar("SELECT quote(PayEmployeeID) || '/' || PayEmployeeName || '/' || "
                                 "quote(PayVacationMonth) || '/' || PayLocalSalary FROM payroll ORDER BY rowid DESC LIMIT 1")
                      .toString()
                      .toStdString(),
                  "'E77'/Ann/'00'/8000000");
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Translate currency in the import window: options without a usable rate are refused before
// anything is stored, and the rate box is read in the user's number format.
TEST_F(ReferenceWindows, PayrollImportTranslation)
{
    session().fyStatus = "R";   // the payroll import belongs to a revised or next year
    {
        Database fy = Database::openApp(session().fyDatabaseFile);
        fy.exec("UPDATE costcenter SET CurrencyId = '002' WHERE costcenterno = '200'");
    }
    struct Case {
        const char* name;
        QString decimalSep;
        const char* option;   // Chkrate or Chkdate; none: translation ticked without a way
        QString rateKeys;
        QString message;      // the refusal; empty: the run completes
    };
    const QString notImported = "The payroll was not imported; the payroll table is as it was.\n";
    const std::vector<Case> cases{
        {"translation without a way to translate", ".", nullptr, "",
         notImported + "Choose how to translate: a rate, a day or a month's average."},
        {"date with no day picked", ".", "Chkdate", "",
         notImported + "No day was chosen for the rate: pick it in the calendar."},
        {"empty rate box", ".", "Chkrate", "", notImported + "No conversion rate was typed."},
        {"rate in a comma locale", ",", "Chkrate", "1,25", ""},
    };
    const auto payrollRows = [] {
        return test::fyScalar("SELECT group_concat(PayCostCenter || '/' || PayEmployeeID || '/' || PayBudgetSalary || "
                              "'/' || ifnull(payexchangerate, '-'), ';') FROM (SELECT * FROM payroll ORDER BY rowid)")
            .toString();
    };
    const qint64 shippedLocal = 833500000;   // sum of the local salaries of the shipped file
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        desktop.messages.clear();
        session().decimalSep = tc.decimalSep;
        session().thousandsSep = tc.decimalSep == "," ? "." : ",";
        const QString before = payrollRows();
        QPointer<FrmInPayroll> w = new FrmInPayroll;
        w->show();
        tick(child<QCheckBox>(w, "Chkcurrency"));
        if (tc.option) tick(child<QCheckBox>(w, tc.option));
        auto* rate = child<QLineEdit>(w, "Txtrate");
        rate->clear();
        QTest::keyClicks(rate, tc.rateKeys);
        clickItem(child<QListWidget>(w, "File1"), "PAY001-1992.txt");
        click(w, "Cmdimport");
        if (!tc.message.isEmpty()) {
            ASSERT_EQ(desktop.messages.size(), 1);
            EXPECT_EQ(desktop.lastMessage().text, tc.message);
            EXPECT_EQ(payrollRows(), before);
            EXPECT_TRUE(child<QCheckBox>(w, "Chkcurrency")->isChecked());   // the choice stays for correction
            EXPECT_TRUE(child<QPushButton>(w, "Cmdimport")->isEnabled());
            EXPECT_TRUE(child<QPushButton>(w, "Cmdcancel")->isEnabled());
            EXPECT_EQ(child<QLabel>(w, "Lblimport")->text(), "0");
            click(w, "Cmdcancel");
        } else {
            // Reinitialize, ticked when the window opens, asks before it replaces the stored lines.
            EXPECT_EQ(desktop.messageTexts(),
                      QStringList{"Reinitialize file replaces the 25 lines stored in the payroll table with the "
                                  "lines of PAY001-1992.txt.\nReplace them?"});
            EXPECT_EQ(child<QLabel>(w, "Lblimport")->text(), "25");
            EXPECT_EQ(test::fyScalar("SELECT sum(PayBudgetSalary) FROM payroll").toLongLong(), shippedLocal * 5 / 4);
            EXPECT_EQ(test::fyScalar("SELECT count(*) FROM payroll WHERE payexchangerate <> 1.25").toLongLong(), 0);
            w->close();
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* e = qobject_cast<FrmUpdtpay*>(top)) e->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The import runs as a run of its window, off the window's thread: while another program holds
// the year file the window answers, takes no command and refuses its close box with a message
// naming the run, in each of its runs (counting the lines a Reinitialize replaces, then storing);
// once the file is free the run goes on, and Finish is offered.
TEST_F(ReferenceWindows, PayrollImportWaitsForAHeldYearFileWithTheWindowAnswering)
{
    session().fyStatus = "R";   // the payroll import belongs to a revised or next year
    QPointer<FrmInPayroll> w = new FrmInPayroll;
    w->show();
    clickItem(child<QListWidget>(w, "File1"), "PAY001-1992.txt");
    auto* import = child<QPushButton>(w, "Cmdimport");
    auto* cancel = child<QPushButton>(w, "Cmdcancel");
    const QString running = "The import of PAY001-1992.txt is running. Close the window when it has ended.";
    QStringList duringRun;
    std::optional<Database> held;
    // Held again for each run: as a box about the run answers, the file is given back.
    const auto hold = [&] {
        held.emplace(Database::openApp(session().fyDatabaseFile));
        held->exec("BEGIN EXCLUSIVE");
        QTimer::singleShot(50, w, [&] {
            if (import->isEnabled()) duringRun << "Import on";
            if (cancel->isEnabled()) duringRun << "Cancel on";
            w->close();   // the close box
            if (!w->isVisible()) duringRun << "closed";
            held->exec("ROLLBACK");
            held.reset();
        });
    };
    desktop.onMessage = [&](const test::RecordedMessage& m) {
        if (m.text.startsWith("Reinitialize file replaces")) hold();
    };
    hold();
    click(w, "Cmdimport");
    desktop.onMessage = {};
    EXPECT_EQ(duringRun, QStringList());
    EXPECT_EQ(desktop.messageTexts(),
              QStringList({running,
                           "Reinitialize file replaces the 25 lines stored in the payroll table with the lines of "
                           "PAY001-1992.txt.\nReplace them?",
                           running}));
    EXPECT_EQ(child<QLabel>(w, "Lblimport")->text(), "25");
    EXPECT_TRUE(child<QPushButton>(w, "Cmdexit")->isEnabled());
    EXPECT_FALSE(import->isEnabled());
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_EQ(test::fyScalar("SELECT count(*) FROM payroll").toLongLong(), 25);
    delete w.data();
}

TEST_F(ReferenceWindows, PayrollImportThenEditor)
{
    session().fyStatus = "R";   // the payroll import belongs to a revised or next year
    QPointer<FrmInPayroll> w = new FrmInPayroll;
    w->show();
    EXPECT_EQ(session().fieldSeparator, "\t");
    EXPECT_EQ(child<QLabel>(w, "Label10")->text(), "Number of weeks: 16");
    EXPECT_FALSE(child<QPushButton>(w, "Cmdexit")->isEnabled());

    // Option rules: annual salaries open the review frame, the review table unlocks its percentages.
    tick(child<QCheckBox>(w, "Chkyear"));
    EXPECT_FALSE(child<QCheckBox>(w, "Chkmonth")->isChecked());
    tick(child<QCheckBox>(w, "Chktable"));
    EXPECT_FALSE(child<QCheckBox>(w, "Chkfile")->isChecked());
    EXPECT_TRUE(child<QWidget>(w, "FraPay")->isEnabled());
    tick(child<QCheckBox>(w, "Chkmonth"));
    EXPECT_FALSE(child<QWidget>(w, "FraPay")->isEnabled());
    tick(child<QCheckBox>(w, "Chkfile"));
    tick(child<QCheckBox>(w, "Chkcurrency"));
    EXPECT_TRUE(child<QCheckBox>(w, "Chkrate")->isEnabled());
    tick(child<QCheckBox>(w, "Chkcurrency"));   // and off again: the salaries stay as they are
    EXPECT_FALSE(child<QCheckBox>(w, "Chkrate")->isEnabled());

    clickItem(child<QListWidget>(w, "File1"), "PAY001-1992.txt");
    EXPECT_EQ(w->fileToImport(), app.file("PAY001-1992.txt"));
    click(w, "Cmdimport");
    ASSERT_EQ(desktop.messages.size(), 1);   // replacing the stored lines, answered Yes
    EXPECT_EQ(desktop.lastMessage().buttons, MsgButtons::YesNo);
    desktop.messages.clear();
    EXPECT_EQ(child<QLabel>(w, "Lbllidos")->text(), "25");
    EXPECT_EQ(child<QLabel>(w, "Lblrejec")->text(), "0");
    EXPECT_EQ(child<QLabel>(w, "Lblimport")->text(), "25");
    EXPECT_FALSE(child<QPushButton>(w, "Cmdimport")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(w, "Cmdcancel")->isEnabled());
    EXPECT_EQ(test::fyScalar("SELECT count(*) FROM payroll").toInt(), 25);

    // Finish writes the pay weeks and opens the payroll editor.
    auto* review = child<QTableWidget>(w, "SSDBGrid1");
    review->item(0, 2)->setText("3");
    EXPECT_EQ(child<QLabel>(w, "Label10")->text(), "Number of weeks:  18");
    click(w, "Cmdexit");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(test::fyScalar("SELECT Meritjan FROM merit WHERE meritfy = 'm2'").toDouble(), 3.0);
    FrmUpdtpay* editor = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<FrmUpdtpay*>(top)) editor = e;
    ASSERT_NE(editor, nullptr);

    // The editor: a new local salary is translated by the line's rate; a blank name gets the placeholder.
    auto* grid = child<QTableView>(editor, "SSDBGrid1");
    TableRowsModel* m = editor->model();
    ASSERT_EQ(m->rowCount(), 26);
    EXPECT_EQ(child<QComboBox>(editor, "SSDBCombo1")->currentData().toString(), "310");
    m->putText(0, FrmUpdtpay::ExchangeRate, "0.5");
    test::typeIntoGridCell(grid, 0, FrmUpdtpay::LocalSalary, "1000");
    EXPECT_EQ(text(m, 0, FrmUpdtpay::BudgetSalary), "500.00");
    test::typeIntoGridCell(grid, 0, FrmUpdtpay::Increase, "2");
    EXPECT_EQ(text(m, 0, FrmUpdtpay::BudgetSalary), "500.00");
    grid->setCurrentIndex(m->index(1, 0));
    QApplication::processEvents();
    EXPECT_EQ(test::fyScalar("SELECT PayBudgetSalary FROM payroll WHERE PayEmployeeID = 'E1001'").toLongLong(), 5000000);

    // The add row: filled with the constants by a click.
    const int add = m->rowCount() - 1;
    clickCell(grid, add, FrmUpdtpay::Employee);
    EXPECT_EQ(text(m, add, FrmUpdtpay::Center), "310");
    EXPECT_EQ(text(m, add, FrmUpdtpay::BeginPay), "01");
    EXPECT_EQ(text(m, add, FrmUpdtpay::SalaryType), "M");
    test::typeIntoGridCell(grid, add, FrmUpdtpay::Employee, "   ");
    test::typeIntoGridCell(grid, add, FrmUpdtpay::LocalSalary, "700");
    grid->setCurrentIndex(m->index(0, 0));
    QApplication::processEvents();
    EXPECT_EQ(test::fyScalar("SELECT PayEmployeeName || '/' || PayCostCenter || '/' || PayBudgetSalary FROM payroll "
                             "ORDER BY rowid DESC LIMIT 1")
                  .toString(),
              "xx..........xx/310/7000000");
    EXPECT_TRUE(desktop.messages.isEmpty());
    editor->close();

    // In Portuguese the column "ID" keeps its English caption between translated ones.
    session().language = 1;
    QPointer<FrmUpdtpay> pt = new FrmUpdtpay;
    EXPECT_EQ(pt->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "ID");
    EXPECT_EQ(pt->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Centro");
    EXPECT_EQ(pt->model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Funcionário");
    pt->close();
}

// An increase typed into the salary review table is asked about however the import is left, before
// a run and after one: the close box, Escape and Cancel ask the same question; Cancel stays with
// the value typed, No leaves the table as stored, Yes stores it as Finish does.
TEST_F(ReferenceWindows, SalaryReviewTypedIsAskedAboutHoweverTheImportIsLeft)
{
    session().fyStatus = "R";
    const auto increase = [] { return test::fyScalar("SELECT Meritjan FROM merit WHERE meritfy = 'm1'").toDouble(); };
    const double before = increase();
    struct Case {
        const char* way;
        bool afterRun;
        std::function<void(QWidget*)> leave;
        MsgResult answer;
    };
    const std::vector<Case> cases{
        {"close box after the run, No", true, [](QWidget* w) { w->close(); }, MsgResult::No},
        {"Escape after the run, Yes", true, [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, MsgResult::Yes},
        {"Escape before the run, No", false, [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, MsgResult::No},
        {"Cancel before the run, Yes", false, [](QWidget* w) { click(w, "Cmdcancel"); }, MsgResult::Yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        Database::openApp(session().fyDatabaseFile).exec("UPDATE merit SET Meritjan = ? WHERE meritfy = 'm1'", {before});
        QPointer<FrmInPayroll> w = new FrmInPayroll;
        w->show();
        tick(child<QCheckBox>(w, "Chktable"));
        auto* review = child<QTableWidget>(w, "SSDBGrid1");
        test::typeIntoGridCell(review, 0, 1, "5");
        ASSERT_EQ(review->item(0, 1)->text(), "5");
        if (c.afterRun) {
            clickItem(child<QListWidget>(w, "File1"), "PAY001-1992.txt");
            click(w, "Cmdimport");
            ASSERT_FALSE(child<QPushButton>(w, "Cmdcancel")->isEnabled());
        }
        desktop.messages.clear();
        desktop.answers << MsgResult::Cancel;
        c.leave(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(w.isNull());
        ASSERT_EQ(desktop.messages.size(), 1);
        EXPECT_TRUE(desktop.lastMessage().text.startsWith("The changes to the salary review table have not been stored."))
            << desktop.lastMessage().text.toStdString();
        EXPECT_EQ(review->item(0, 1)->text(), "5");
        EXPECT_EQ(increase(), before);

        desktop.answers << c.answer;
        c.leave(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(increase(), c.answer == MsgResult::Yes ? 5.0 : before);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "FrmUpdtpay") top->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A review cell left with its editor still open is the user's value as well: an increase typed
// after "Use Salary review table", pay weeks after "Annual salary" (monthly cleared). The options
// of the run beside it (the set-up, the salary options, their rate and percent) are kept nowhere:
// changed, they leave the window with no question.
TEST_F(ReferenceWindows, SalaryReviewCellBeingTypedIsAskedAboutAndRunOptionsAreNot)
{
    session().fyStatus = "R";
    const auto review = [] {
        QStringList rows;
        for (Recordset rs = Database::openApp(session().fyDatabaseFile).query("SELECT * FROM merit ORDER BY rowid");
             !rs.eof(); rs.moveNext())
            rows << rs.text(1) + "|" + rs.text(2);
        return rows;
    };
    const QStringList before = review();
    struct Case {
        const char* box;
        int column;
    };
    for (const Case c : {Case{"Chktable", 1}, Case{"Chkmonth", 2}}) {
        SCOPED_TRACE(c.box);
        QPointer<FrmInPayroll> w = new FrmInPayroll;
        w->show();
        QApplication::setActiveWindow(w);
        tick(child<QCheckBox>(w, c.box));
        auto* grid = child<QTableWidget>(w, "SSDBGrid1");
        const QString was = grid->item(0, c.column)->text();
        const QModelIndex cell = grid->model()->index(0, c.column);
        grid->setFocus();
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, grid);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, was == "2" ? "1" : "2");
        desktop.messages.clear();
        desktop.answers << MsgResult::Cancel;
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(w.isNull());
        ASSERT_EQ(desktop.messages.size(), 1);
        EXPECT_TRUE(desktop.lastMessage().text.startsWith("The changes to the salary review table have not been stored."))
            << desktop.lastMessage().text.toStdString();
        EXPECT_NE(grid->item(0, c.column)->text(), was);
        desktop.answers << MsgResult::No;
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(review(), before);
    }

    QPointer<FrmInPayroll> w = new FrmInPayroll;
    w->show();
    for (const char* box : {"Chkupdt", "Chkcurrency", "Chkrate", "Chkrun", "Chkmonth"}) tick(child<QCheckBox>(w, box));
    for (const char* box : {"Txtrate", "Txtperc"}) {
        auto* text = child<QLineEdit>(w, box);
        text->setFocus();
        QTest::keyClicks(text, "7");
    }
    desktop.messages.clear();
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(desktop.messages.isEmpty()) << desktop.lastMessage().text.toStdString();
    EXPECT_EQ(review(), before);
}

// The lines a run did not store are listed by their number, with why and as read; a name in
// quotes keeps the separator it holds; a salary that is not a number stops the run and names
// its line.
TEST_F(ReferenceWindows, PayrollImportListsRejectedLines)
{
    session().fyStatus = "R";   // the payroll import belongs to a revised or next year
    test::writeFile(app, "pay-rejects.csv",
                    "100;E1;\"Doe; Jane\";1000\r\n999;E2;Nobody;2000\r\n\r\n110;E3;Three;3000;;;13\r\n"
                    "200;E4;\"Open quote;4000\r\n");
    test::writeFile(app, "pay-letters.csv", "100;E1;One;1000\r\n110;E2;Two;12a\r\n");

    QPointer<FrmInPayroll> w = new FrmInPayroll;
    w->show();
    clickItem(child<QListWidget>(w, "Lstsep"), ";");
    clickItem(child<QListWidget>(w, "File1"), "pay-rejects.csv");
    click(w, "Cmdimport");
    ASSERT_EQ(desktop.messages.size(), 1);   // replacing the stored lines, answered Yes
    EXPECT_EQ(desktop.lastMessage().buttons, MsgButtons::YesNo);
    EXPECT_EQ(child<QLabel>(w, "Lbllidos")->text(), "5");
    EXPECT_EQ(child<QLabel>(w, "Lblrejec")->text(), "4");
    EXPECT_EQ(child<QLabel>(w, "Lblimport")->text(), "1");
    auto* rejected = child<QTableWidget>(w, "GridRejected");
    ASSERT_TRUE(rejected->isVisible());
    QStringList rows;
    for (int r = 0; r < rejected->rowCount(); ++r)
        rows << rejected->item(r, 0)->text() + "|" + rejected->item(r, 1)->text() + "|" + rejected->item(r, 2)->text();
    EXPECT_EQ(rows.join('\n'), (QStringList{"2|Cost center 999 does not exist.|999;E2;Nobody;2000", "3|The line is empty.|",
                                 "4|The vacation month \"13\" is not a month from 01 to 12.|110;E3;Three;3000;;;13",
                                 "5|A field that begins with a double quote has no closing quote.|200;E4;\"Open quote;4000"}.join('\n')));
    EXPECT_EQ(test::fyScalar("SELECT PayEmployeeName || '/' || PayLocalSalary FROM payroll").toString(),
              "Doe; Jane/10000000");
    w->close();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<FrmUpdtpay*>(top)) e->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    w = new FrmInPayroll;
    w->show();
    clickItem(child<QListWidget>(w, "Lstsep"), ";");
    clickItem(child<QListWidget>(w, "File1"), "pay-letters.csv");
    desktop.messages.clear();
    click(w, "Cmdimport");
    ASSERT_EQ(desktop.messages.size(), 2);
    EXPECT_EQ(desktop.messages[0].text, "Reinitialize file replaces the 1 line stored in the payroll table with the "
                                        "lines of pay-letters.csv.\nReplace it?");
    EXPECT_EQ(desktop.lastMessage().text,
              "The payroll was not imported; the payroll table is as it was.\nLine 2: the salary \"12a\" is not a number.");
    EXPECT_EQ(test::fyScalar("SELECT count(*) FROM payroll").toInt(), 1);
    EXPECT_EQ(child<QTableWidget>(w, "GridRejected")->rowCount(), 0);
    w->close();
}

// In Portuguese the rejected lines' frame and grid take the texts of the language database, and
// the window's messages are Portuguese: the question before the stored lines are replaced names
// the box as the window shows it, and the message of a run that stores nothing points to the
// frame by the caption it shows.
TEST_F(ReferenceWindows, PayrollImportRejectedLinesInPortuguese)
{
    session().fyStatus = "R";
    session().language = 1;
    test::writeFile(app, "pay-none.csv", "999;E2;Nobody;2000\r\n");
    QPointer<FrmInPayroll> w = new FrmInPayroll;
    w->show();
    auto* frame = child<QGroupBox>(w, "FrameRejected");
    auto* grid = child<QTableWidget>(w, "GridRejected");
    EXPECT_EQ(frame->title(), "Registros rejeitados");
    QStringList headers;
    for (int c = 0; c < grid->columnCount(); ++c) headers << grid->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headers, (QStringList{"Linha", "Motivo", "Linha lida"}));
    clickItem(child<QListWidget>(w, "Lstsep"), ";");
    clickItem(child<QListWidget>(w, "File1"), "pay-none.csv");
    EXPECT_EQ(child<QCheckBox>(w, "Chkreinit")->text(), "Reinicializar o arquivo");
    desktop.messages.clear();
    desktop.answers << MsgResult::Yes;
    click(w, "Cmdimport");
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(desktop.messageTexts(),
              (QStringList{"Reinicializar o arquivo substitui as 25 linhas gravadas na tabela da folha de pagamento "
                           "pelas linhas de pay-none.csv.\nSubstituí-las?",
                           "Nenhuma linha de pay-none.csv pôde ser gravada: a linha foi rejeitada (veja Registros "
                           "rejeitados).\nA tabela da folha de pagamento está como estava."}));
    w->close();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<FrmUpdtpay*>(top)) e->close();
}

// Reinitialize (ticked when the window opens) replaces the stored lines only when the user says
// so, told how many go; a run that stores no line of its file keeps them and says so.
TEST_F(ReferenceWindows, PayrollImportReplacesStoredLinesOnlyWhenAsked)
{
    session().fyStatus = "R";   // the payroll import belongs to a revised or next year
    const QString question = "Reinitialize file replaces the 25 lines stored in the payroll table with the lines of "
                             "%1.\nReplace them?";
    struct Case {
        const char* what;
        const char* file;
        bool addToFile;           // "Add to file" ticked instead of "Reinitialize file"
        MsgResult answer;         // to the question, when one is asked
        QStringList messages;     // what the window said, in order
        const char* imported;     // the "Records imported" box afterwards
        int linesAfter;
        bool importEnabled;       // Import Payroll can run again
    };
    const QString rejected4 = "No line of F001CC.TXT could be stored: all 4 lines were rejected (see Records rejected)."
                              "\nThe payroll table is as it was.";
    const std::vector<Case> cases{
        {"Reinitialize from the cost-center list", "F001CC.TXT", false, MsgResult::Yes,
         {question.arg("F001CC.TXT"), rejected4}, "0", 25, true},
        {"Add to file from the cost-center list", "F001CC.TXT", true, MsgResult::Yes, {rejected4}, "0", 25, true},
        {"Reinitialize declined", "PAY001-1992.txt", false, MsgResult::No, {question.arg("PAY001-1992.txt")}, "0", 25,
         true},
        {"Reinitialize accepted", "PAY001-1992.txt", false, MsgResult::Yes, {question.arg("PAY001-1992.txt")}, "25",
         25, false},
        {"Add to file asks nothing", "PAY001-1992.txt", true, MsgResult::Yes, {}, "25", 50, false},
    };
    const auto lines = [] {
        return test::fyScalar("SELECT group_concat(PayCostCenter || '/' || PayEmployeeID || '/' || PayBudgetSalary, ';') "
                              "FROM (SELECT * FROM payroll ORDER BY rowid)")
            .toString();
    };
    Database::openApp(session().fyDatabaseFile).exec("CREATE TABLE shippedpayroll AS SELECT * FROM payroll");
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.what);
        {
            Database fy = Database::openApp(session().fyDatabaseFile);
            fy.exec("DELETE FROM payroll");
            fy.exec("INSERT INTO payroll SELECT * FROM shippedpayroll");
        }
        ASSERT_EQ(test::fyScalar("SELECT count(*) FROM payroll").toInt(), 25);
        const QString before = lines();
        desktop.messages.clear();
        desktop.answers.clear();
        desktop.answers << tc.answer;
        QPointer<FrmInPayroll> w = new FrmInPayroll;
        w->show();
        EXPECT_TRUE(child<QCheckBox>(w, "Chkreinit")->isChecked());
        if (tc.addToFile) tick(child<QCheckBox>(w, "Chkupdt"));
        clickItem(child<QListWidget>(w, "File1"), tc.file);
        click(w, "Cmdimport");
        EXPECT_EQ(desktop.messageTexts(), tc.messages);
        EXPECT_EQ(child<QLabel>(w, "Lblimport")->text(), tc.imported);
        EXPECT_EQ(test::fyScalar("SELECT count(*) FROM payroll").toInt(), tc.linesAfter);
        if (tc.imported == QString("0")) { EXPECT_EQ(lines(), before); }
        EXPECT_EQ(child<QPushButton>(w, "Cmdimport")->isEnabled(), tc.importEnabled);
        EXPECT_EQ(child<QPushButton>(w, "Cmdcancel")->isEnabled(), tc.importEnabled);
        w->close();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<FrmUpdtpay*>(top)) e->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A rate box emptied holds no rate to store (a rate is a number, never empty): another day, month,
// currency or index chosen, or the window left, gives it up without a question, on a date without a
// rate as on one with a stored rate, which stays as it was; the box then shows the rate of what was
// chosen.
TEST_F(ReferenceWindows, EmptiedRateBoxIsGivenUpWithoutAQuestion)
{
    struct Way {
        const char* name;
        std::function<void(QWidget*)> leave;
        bool closes;
    };
    struct Window {
        const char* name;
        std::function<QWidget*()> open;
        QString storedRate;   // the stored rate of the date shown, "" when none
        std::vector<Way> ways;
    };
    const QString currencyRate = "SELECT group_concat(ExchangeRate) FROM currencyrate WHERE CurrencyId = '002' AND "
                                 "CurrencyYear = '2030' AND CurrencyMonth = '01' AND CurrencyDay = '15'";
    // The index window rebuilds the accumulated rates of the rows as it goes: the rows are counted.
    const QString indexRate = "SELECT nullif(count(*), 0) FROM ecorates WHERE indiceid = '001' AND indiceyear = '2030' "
                              "AND indicemonth = '01'";
    const Way escape{"Escape", [](QWidget* w) { QTest::keyClick(child<QLineEdit>(w, "Txtrate"), Qt::Key_Escape); }, true};
    const Way otherRow{"another row of the list",
                       [](QWidget* w) { child<QTableWidget>(w, "SSDBGrid1")->setCurrentCell(0, 0); }, false};
    const std::vector<Window> windows{
        {"currency rates", [] { return new FrmCurrRates; }, currencyRate,
         {escape, otherRow,
          {"another day",
           [](QWidget* w) { child<QCalendarWidget>(w, "Calendar1")->setSelectedDate(QDate(2030, 1, 16)); }, false}}},
        {"index rates", [] { return new Frmecorates1; }, indexRate,
         {escape, otherRow,
          {"another month",
           [](QWidget* w) {
               auto* months = child<QComboBox>(w, "Cbomes");
               months->setCurrentIndex(1);
               Q_EMIT months->activated(1);
           },
           false}}},
    };
    for (const Window& window : windows)
        for (const bool withRate : {false, true})
            for (const Way& way : window.ways) {
                SCOPED_TRACE(std::string(window.name) + (withRate ? ", a rate stored, " : ", no rate, ") + way.name);
                QPointer<QWidget> w = window.open();
                w->show();
                child<QTableWidget>(w, "SSDBGrid1")->setCurrentCell(1, 0);
                auto* rate = child<QLineEdit>(w, "Txtrate");
                if (withRate && currencyScalar(window.storedRate).isNull()) {
                    rate->setText("2");
                    child<QPushButton>(w, "cmdadd")->click();
                }
                const QVariant stored = currencyScalar(window.storedRate);
                ASSERT_EQ(stored.isNull(), !withRate);
                ASSERT_EQ(rate->text(), withRate ? "2" : "1");
                desktop.messages.clear();
                rate->setFocus();
                rate->selectAll();
                QTest::keyClick(rate, Qt::Key_Backspace);
                ASSERT_EQ(rate->text(), "");
                way.leave(w);
                QCoreApplication::processEvents();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                EXPECT_EQ(desktop.messageTexts(), QStringList());
                EXPECT_EQ(currencyScalar(window.storedRate), stored);
                EXPECT_EQ(w.isNull(), way.closes);
                if (w) {
                    EXPECT_FALSE(rate->text().isEmpty());   // the rate of what was chosen
                    w->close();
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                    EXPECT_TRUE(w.isNull());
                }
            }
}

// A rate typed and neither added nor updated is asked about as the rate windows are left, naming
// the rate and its date: Yes stores it, No drops it (the index window still rebuilds its
// accumulated rates), Cancel keeps the window with the rate typed.
TEST_F(ReferenceWindows, RateTypedAndNotAddedIsAskedAboutAtClose)
{
    struct Case {
        const char* name;
        std::function<QWidget*()> open;
        QString question;
        const char* storedRows;   // rows of the rate typed ("2") for the date shown
        MsgResult answer;
    };
    const QString currencyRate = "SELECT count(*) FROM currencyrate WHERE CurrencyId = '002' AND CurrencyYear = "
                                 "'2030' AND CurrencyMonth = '01' AND CurrencyDay = '15'";
    const QString indexRate =
        "SELECT count(*) FROM ecorates WHERE indiceid = '001' AND indiceyear = '2030' AND indicemonth = '01'";
    const std::vector<Case> cases{
        // Yes last: the rate stored is what the box shows afterwards.
        {"currency rates, Cancel", [] { return new FrmCurrRates; },
         "The rate 2 typed for currency 002 on 2030-01-15 is not stored.", "currency", MsgResult::Cancel},
        {"currency rates, No", [] { return new FrmCurrRates; },
         "The rate 2 typed for currency 002 on 2030-01-15 is not stored.", "currency", MsgResult::No},
        {"currency rates, Yes", [] { return new FrmCurrRates; },
         "The rate 2 typed for currency 002 on 2030-01-15 is not stored.", "currency", MsgResult::Yes},
        {"index rates, No", [] { return new Frmecorates1; },
         "The rate 2 typed for economic index 001 in 2030-01 is not stored.", "index", MsgResult::No},
        {"index rates, Yes", [] { return new Frmecorates1; },
         "The rate 2 typed for economic index 001 in 2030-01 is not stored.", "index", MsgResult::Yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString rows = QString(c.storedRows) == "currency" ? currencyRate : indexRate;
        const int before = currencyScalar(rows).toInt();
        desktop.messages.clear();
        QPointer<QWidget> w = c.open();
        w->show();
        child<QTableWidget>(w, "SSDBGrid1")->setCurrentCell(1, 0);
        auto* rate = child<QLineEdit>(w, "Txtrate");
        rate->setFocus();
        rate->selectAll();
        QTest::keyClicks(rate, "2");
        desktop.answers << c.answer;
        QTest::keyClick(rate, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(desktop.messages.size(), 1);
        EXPECT_EQ(desktop.lastMessage().text, ui::leaveQuestion({c.question, {}, true}));
        EXPECT_EQ(currencyScalar(rows).toInt(), before + (c.answer == MsgResult::Yes ? 1 : 0));
        EXPECT_EQ(w.isNull(), c.answer != MsgResult::Cancel);
        if (w) {
            EXPECT_EQ(rate->text(), "2");
            desktop.answers << MsgResult::No;
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(w.isNull());
        }
    }
}

// A refusal holds for the rate it refused and while its cause stands: a question asked later about
// another rate, or after the file was let go, names only what holds then. A rate of zero refused
// then a valid one typed; a rate refused on a held file, the file let go, then the same rate and
// then a zero; each question about what the box holds now.
TEST_F(ReferenceWindows, RateQuestionNamesOnlyTheRefusalThatHoldsNow)
{
    const test::BusyTimeoutScope shortWait;
    struct Window {
        const char* name;
        std::function<QWidget*()> open;
        std::function<void(QWidget*)> leave;   // another day or month chosen: the rate typed is settled
        QString zero;                          // the window's own refusal of a zero
        QString stored;                        // the rates of the date typed for
    };
    const std::vector<Window> windows{
        {"currency rates", [] { return new FrmCurrRates; },
         [](QWidget* w) { child<QCalendarWidget>(w, "Calendar1")->setSelectedDate(QDate(2030, 1, 16)); },
         "Conversion rate can not be zero or negative!",
         "SELECT group_concat(ExchangeRate) FROM currencyrate WHERE CurrencyId = '002' AND CurrencyYear = '2030' AND "
         "CurrencyMonth = '01' AND CurrencyDay = '15'"},
        {"index rates", [] { return new Frmecorates1; },
         [](QWidget* w) {
             auto* months = child<QComboBox>(w, "Cbomes");
             const int other = months->currentIndex() == 0 ? 1 : 0;
             months->setCurrentIndex(other);
             Q_EMIT months->activated(other);
         },
         "Conversion rate can not be zero!",
         "SELECT group_concat(indicerate01) FROM ecorates WHERE indiceid = '001' AND indiceyear = '2030' AND "
         "indicemonth = '01'"},
    };
    const QString held = "is being changed by another user or program";
    for (const Window& window : windows) {
        SCOPED_TRACE(window.name);
        // Types a rate over the box and leaves it, answering the questions asked; the questions.
        const auto typeAndLeave = [this](QWidget* w, const Window& win, const QString& typed,
                                          const QList<MsgResult>& answers) {
            auto* rate = child<QLineEdit>(w, "Txtrate");
            if (!typed.isNull()) {
                rate->setFocus();
                rate->selectAll();
                QTest::keyClicks(rate, typed);
            }
            desktop.messages.clear();
            desktop.answers.clear();
            for (MsgResult a : answers) desktop.answers << a;
            win.leave(w);
            QApplication::processEvents();
            return desktop.messageTexts();
        };
        {
            SCOPED_TRACE("a zero refused, then a valid rate");
            QPointer<QWidget> w = window.open();
            w->show();
            child<QTableWidget>(w, "SSDBGrid1")->setCurrentCell(1, 0);
            QStringList asked = typeAndLeave(w, window, "0", {MsgResult::Yes, MsgResult::Cancel});
            ASSERT_EQ(asked.size(), 2) << asked.join(" | ").toStdString();
            EXPECT_TRUE(asked.at(1).contains(window.zero)) << asked.at(1).toStdString();
            asked = typeAndLeave(w, window, "2", {MsgResult::Cancel});
            ASSERT_EQ(asked.size(), 1) << asked.join(" | ").toStdString();
            EXPECT_TRUE(asked.at(0).startsWith("The rate 2 typed for ")) << asked.at(0).toStdString();
            EXPECT_FALSE(asked.at(0).contains("zero")) << asked.at(0).toStdString();
            desktop.answers.clear();
            desktop.answers << MsgResult::No;
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(w.isNull());
        }
        {
            SCOPED_TRACE("refused on a held file, the file let go");
            QPointer<QWidget> w = window.open();
            w->show();
            child<QTableWidget>(w, "SSDBGrid1")->setCurrentCell(1, 0);
            const QVariant before = currencyScalar(window.stored);
            {
                const test::HeldFile holder(currencyFileName());
                const QStringList asked = typeAndLeave(w, window, "2", {MsgResult::Yes, MsgResult::Cancel});
                ASSERT_EQ(asked.size(), 2) << asked.join(" | ").toStdString();
                EXPECT_TRUE(asked.at(1).contains(held)) << asked.at(1).toStdString();
            }
            // The file is free: the same rate is asked about without the refusal that no longer holds.
            QStringList asked = typeAndLeave(w, window, QString(), {MsgResult::Cancel});
            ASSERT_EQ(asked.size(), 1) << asked.join(" | ").toStdString();
            EXPECT_FALSE(asked.at(0).contains(held)) << asked.at(0).toStdString();
            EXPECT_TRUE(asked.at(0).startsWith("The rate 2 typed for ")) << asked.at(0).toStdString();
            // A zero typed then is asked about with what refuses it now.
            asked = typeAndLeave(w, window, "0", {MsgResult::Cancel});
            ASSERT_EQ(asked.size(), 1) << asked.join(" | ").toStdString();
            EXPECT_FALSE(asked.at(0).contains(held)) << asked.at(0).toStdString();
            EXPECT_TRUE(asked.at(0).contains(window.zero)) << asked.at(0).toStdString();
            EXPECT_EQ(currencyScalar(window.stored), before);
            desktop.answers.clear();
            desktop.answers << MsgResult::No;
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(w.isNull());
        }
    }
}
