// Every window that stores an edit when the user leaves its row, presses its store button or
// closes it (or as soon as a cell is typed), with the file held
// by another connection: the refused edit stays in the window, the window says it was not
// stored, and closing asks about it (Cancel stays, Yes stores it once the file is free).
#include "analysis/ui/Frmscoreboard.h"
#include "budget/ui/FrmMerit.h"
#include "budget/ui/Frmbonus.h"
#include "budget/ui/frmBdrules.h"
#include "company/ui/FrmFyUpdate.h"
#include "company/ui/Frmeditco.h"
#include "contracts/ui/FrmEditVendor.h"
#include "contracts/ui/FrmNewVendor.h"
#include "contracts/ui/Frmcontmaint.h"
#include "contracts/ui/Frmctnotes.h"
#include "data/BusyTimeout.h"
#include "data/Database.h"
#include "data/Files.h"
#include "data/Session.h"
#include "organisation/ui/FrmeditMask.h"
#include "organisation/ui/frmCgroup.h"
#include "organisation/ui/frmaddCcenter.h"
#include "reference/ui/FrmUpdtpay.h"
#include "shell/ui/FrmAuditTrack.h"
#include "reference/ui/frmCurrency.h"
#include "reference/ui/frmecoIndex.h"
#include "subjects/SubjectsFixture.h"
#include "subjects/ui/FrmNewSubject.h"
#include "support/BusyTimeoutScope.h"
#include "support/HeldFile.h"
#include "support/RunWaiting.h"
#include "support/WidgetDriving.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <optional>
#include <gtest/gtest.h>
#include <vector>

using namespace orv;

namespace {

// Closes the window as its close box does, the question about what it holds answered as given.
void closeAnswering(test::RecordingDesktop& desk, QWidget* w, MsgResult answer)
{
    desk.onMessage = [&desk, answer](const test::RecordedMessage& m) {
        if (m.buttons == MsgButtons::YesNoCancel) desk.answers << answer;
    };
    w->close();
    desk.onMessage = {};
}

QAbstractItemView* grid(QWidget* w, const char* name = "SSDBGrid1")
{
    auto* g = w->findChild<QAbstractItemView*>(name);
    EXPECT_NE(g, nullptr) << name;
    return g;
}

void clickCell(QAbstractItemView* g, int row, int column)
{
    const QModelIndex index = g->model()->index(row, column);
    g->scrollTo(index);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(index).center());
    QApplication::processEvents();
}

// Types over a cell's text as a user does: the cell becomes current, its editor takes the keys,
// Return ends the edit.
void typeIntoCell(QAbstractItemView* g, int row, int column, const QString& keys)
{
    const QModelIndex index = g->model()->index(row, column);
    QApplication::setActiveWindow(g->window());
    g->setFocus();
    g->setCurrentIndex(index);
    g->edit(index);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, keys);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

// The row whose first cell shows the text.
int rowShowing(QAbstractItemView* g, const QString& text)
{
    for (int r = 0; r < g->model()->rowCount(); ++r)
        if (g->model()->index(r, 0).data().toString() == text) return r;
    ADD_FAILURE() << "no row " << text.toStdString();
    return 0;
}

void typeIntoBox(QWidget* w, const char* name, const QString& keys)
{
    auto* box = w->findChild<QLineEdit*>(name);
    ASSERT_NE(box, nullptr) << name;
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, keys);
}

// Chooses the entry of a drop-down list by its text, as the arrow keys reach it.
void chooseText(QWidget* w, const char* name, const QString& text)
{
    auto* list = w->findChild<QComboBox*>(name);
    ASSERT_NE(list, nullptr) << name;
    const int at = list->findText(text);
    ASSERT_GE(at, 0) << text.toStdString();
    list->setCurrentIndex(at);
    Q_EMIT list->activated(at);
}

// The window a case opens, shown and laid out as a person first sees it.
QPointer<QWidget> shownWindow(const std::function<QWidget*()>& open)
{
    QPointer<QWidget> w = open();
    w->show();
    QApplication::processEvents();
    return w;
}

void clickButton(QWidget* w, const char* name)
{
    auto* b = w->findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
}

QString yearValue(const QString& sql) { return test::TutorialYear::fyValue(sql).toString(); }
QString companyValue(const QString& sql) { return test::TutorialYear::company().scalar(sql).toString(); }
QString currencyValue(const QString& sql) { return Database::openApp(currencyFileName()).scalar(sql).toString(); }

struct Case {
    const char* name;
    std::function<QString()> file;         // the file the store goes to
    std::function<QWidget*()> open;        // arranges what the window needs and opens it
    std::function<void(QWidget*)> edit;    // the user's edit
    std::function<void(QWidget*)> leave;   // what stores it before Close (none: only Close does)
    std::function<QString()> stored;       // the stored value the edit changes
    QString edited;                        // that value once the edit is stored
    QString notStored;                     // how the window's message begins
};

// Every window that stores, with the edit it takes and what stores it before Close.
std::vector<Case> refusedStoreCases()
{
    const auto year = [] { return session().fyDatabaseFile; };
    const auto company = [] { return session().companyDatabaseFile; };
    return {
        {"scoreboard", year, [] { return new Frmscoreboard; },
         [](QWidget* w) { typeIntoCell(grid(w), 9, 1, "Margin goal"); },
         [](QWidget* w) { clickCell(grid(w), 8, 1); },
         [] { return yearValue("SELECT BMName FROM scoreboard WHERE BmID = '10'"); }, "Margin goal",
         "The changes to indicator 10 (Margin goal) were not stored."},
        {"currency editor", [] { return currencyFileName(); }, [] { return new frmCurrency; },
         [](QWidget* w) { typeIntoCell(grid(w), 1, 1, "Euro"); }, [](QWidget* w) { clickCell(grid(w), 0, 1); },
         [] { return currencyValue("SELECT CurrencyName FROM currency WHERE CurrencyID = '002'"); }, "Euro",
         "The changes to currency 002 were not stored."},
        {"economic index editor", [] { return currencyFileName(); }, [] { return new frmecoIndex; },
         [](QWidget* w) { typeIntoCell(grid(w), 1, 1, "Prices"); }, [](QWidget* w) { clickCell(grid(w), 2, 1); },
         [] { return currencyValue("SELECT indiceName FROM ecoIndex WHERE indiceID = '001'"); }, "Prices",
         "The changes to economic index 001 were not stored."},
        {"payroll update", year, [] { return new FrmUpdtpay; },
         [](QWidget* w) { typeIntoCell(grid(w), 0, 8, "7.5"); }, [](QWidget* w) { clickCell(grid(w), 1, 8); },
         [] { return yearValue("SELECT PayIncrease FROM payroll ORDER BY rowid LIMIT 1"); }, "7.5",
         "The changes to employee E1001 (Anna Lindqvist) were not stored."},
        {"corporate groups", year, [] { return new frmCgroup; },
         [](QWidget* w) { typeIntoCell(grid(w), 0, 2, "Sales"); }, [](QWidget* w) { clickCell(grid(w), 1, 2); },
         [] { return yearValue("SELECT GRcorpName FROM CorpGroup ORDER BY GRcorpGroup LIMIT 1").trimmed(); }, "Sales",
         "The changes to group "},
        {"mask", year,
         [] {
             session().maskDefinition[0][0] = 1;
             session().maskDefinition[2] = {1, 5, 2, 2};
             test::TutorialYear::fy().exec("DELETE FROM mask");
             test::TutorialYear::fy().exec(
                 "INSERT INTO mask (accnumber, accname, acctype, contrdel) VALUES ('5000', 'Total', 'E', ' ')");
             test::TutorialYear::fy().exec(
                 "INSERT INTO mask (accnumber, accname, acctype, contrdel) VALUES ('6000', 'Other', 'E', ' ')");
             return new FrmeditMask;
         },
         [](QWidget* w) { typeIntoCell(grid(w, "SSDBGrid2"), 0, 1, "Expenses"); },
         [](QWidget* w) { clickCell(grid(w, "SSDBGrid2"), 1, 1); },
         [] { return yearValue("SELECT accname FROM mask WHERE accnumber = '5000'").trimmed(); }, "Expenses",
         "The account name of 5000 was not stored."},
        {"vendor editor", company, [] { return new FrmEditVendor; },
         [](QWidget* w) { typeIntoBox(w, "TxtPhone", "5550100"); }, [](QWidget* w) { clickButton(w, "CmdNext"); },
         [] { return companyValue("SELECT VdPhone FROM vendors ORDER BY VdID LIMIT 1").trimmed(); }, "5550100",
         "The changes to vendor "},
        {"subject editor", year,
         [] {
             session().userRights[13] = true;
             return new FrmNewSubject;
         },
         [](QWidget* w) {
             clickCell(grid(w), rowShowing(grid(w), "0006-001"), 1);
             typeIntoBox(w, "Txttitle", "Visits");
         },
         [](QWidget* w) { clickCell(grid(w), rowShowing(grid(w), "0001-001"), 1); },
         [] { return yearValue("SELECT subjectName FROM subject WHERE subjectid = '0006001'").trimmed(); }, "Visits",
         "The changes to subject "},
        {"budget rules", year,
         [] {
             session().fyStatus = "R";
             session().userRights[7] = true;
             return new frmBdrules;
         },
         [](QWidget* w) { typeIntoCell(grid(w), 0, 8, "12"); }, [](QWidget* w) { clickCell(grid(w), 1, 8); },
         [] { return yearValue("SELECT CalcConstant FROM budgetrules ORDER BY rowid LIMIT 1"); }, "12",
         "The change to the rule of account "},
        {"bonus percentages", year, [] { return new Frmbonus; },
         [](QWidget* w) { typeIntoCell(grid(w), 0, 1, "7"); }, [](QWidget* w) { clickCell(grid(w), 1, 1); },
         [] { return yearValue("SELECT Bjan FROM Bonus ORDER BY rowid LIMIT 1"); }, "7",
         "The change to the bonus percentages of account 5120 was not stored."},
        {"bonus account", year, [] { return new Frmbonus; },
         [](QWidget* w) { typeIntoCell(grid(w), 0, 0, "5121"); }, [](QWidget* w) { clickCell(grid(w), 1, 1); },
         [] { return yearValue("SELECT Bacc FROM Bonus ORDER BY rowid LIMIT 1").trimmed(); }, "5121",
         "The change to the bonus percentages of account 5120 was not stored."},
        {"salary review percentages, closed at once", year, [] { return new FrmMerit; },
         [](QWidget* w) { typeIntoCell(grid(w), 0, 0, "4"); }, nullptr,
         [] { return yearValue("SELECT Meritjan FROM merit WHERE meritfy = 'm1'"); }, "4",
         "The change to the salary review percentages was not stored."},
        {"contract editor", company, [] { return new Frmcontmaint; },
         [](QWidget* w) {
             QAbstractItemView* g = grid(w);
             int row = 0;
             while (row < g->model()->rowCount() && g->model()->index(row, 3).data().toString() != "PM-0612") ++row;
             clickCell(g, row, 3);
             auto* desc = w->findChild<QLineEdit*>("Txtdesc");
             ASSERT_NE(desc, nullptr);
             desc->setFocus();
             QTest::keyClick(desc, Qt::Key_End);
             QTest::keyClicks(desc, " X");
         },
         [](QWidget* w) { clickButton(w, "Cmdchange"); },
         [] { return companyValue("SELECT ctdescription FROM Contracts WHERE Ctcontractno = 'PM-0612'"); },
         "Monthly service of the workshop machines X", "The changes to contract PM-0612 were not saved."},
        {"contract notes", company,
         [] { return new Frmctnotes(ContractKey{"001", "100", "5110", "000001", "01"}, {}); },
         [](QWidget* w) {
             auto* note = w->findChild<QPlainTextEdit*>("Txtnote");
             ASSERT_NE(note, nullptr);
             note->setPlainText("Renewal agreed");
         },
         [](QWidget* w) { clickButton(w, "Cmdwrite"); },
         [] { return companyValue("SELECT count(*) FROM CTnotes WHERE cttexto = 'Renewal agreed'"); }, "1",
         "The note was not written."},
        {"new vendor", company, [] { return new FrmNewVendor; },
         [](QWidget* w) {
             w->findChild<QLineEdit*>("Txtvendorid")->setText("000077");
             typeIntoBox(w, "Txtvendorname", "Acme Services");
         },
         [](QWidget* w) { clickButton(w, "Command1"); },
         [] { return companyValue("SELECT count(*) FROM vendors WHERE VdID = '000077'"); }, "1",
         "The vendor 000077 was not added."},
        {"audit flags, stored as typed", company, [] { return new FrmAuditTrack; },
         [](QWidget* w) { typeIntoCell(grid(w), 0, 1, "Signed by the auditor"); }, nullptr,
         [] { return companyValue("SELECT Auddesc FROM auditflags ORDER BY rowid LIMIT 1"); }, "Signed by the auditor",
         "The description of audit flag "},
    };
}

} // namespace

TEST(RefusedStores, EditStaysAndIsAskedAboutAtClose)
{
    // A held file is given up on at once rather than after the five seconds a user waits.
    const test::BusyTimeoutScope shortWait;
    const std::vector<Case> cases = refusedStoreCases();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TutorialYear y;
        QPointer<QWidget> w = shownWindow(c.open);
        const QString before = c.stored();
        {
            // Held from before the edit: some windows store a cell as soon as it is typed.
            Database holder = Database::openApp(c.file());
            Transaction held(holder);
            c.edit(w);
            if (c.leave) {
                c.leave(w);
                ASSERT_FALSE(y.desk.messages.isEmpty());
                const test::RecordedMessage& m = y.desk.lastMessage();
                EXPECT_TRUE(m.text.startsWith(c.notStored)) << m.text.toStdString();
                EXPECT_TRUE(m.text.contains("is being changed by another user or program")) << m.text.toStdString();
                EXPECT_TRUE(m.text.endsWith("5 - database is locked")) << m.text.toStdString();
                EXPECT_TRUE(m.icon == MsgIcon::Critical || m.icon == MsgIcon::Exclamation);
                EXPECT_EQ(c.stored(), before);
            }
            // Close while the file is still held: the question, answered Cancel, keeps the window
            // and the edit.
            y.desk.messages.clear();
            y.desk.onMessage = [&y](const test::RecordedMessage& m) {
                if (m.buttons == MsgButtons::YesNoCancel) y.desk.answers << MsgResult::Cancel;
            };
            w->close();
            y.desk.onMessage = {};
            ASSERT_FALSE(y.desk.messages.isEmpty());
            const test::RecordedMessage& q = y.desk.lastMessage();
            EXPECT_EQ(q.buttons, MsgButtons::YesNoCancel);
            EXPECT_TRUE(q.text.startsWith(c.notStored)) << q.text.toStdString();
            // It offers to store the edit again ("Store the change now", "Write the note now").
            EXPECT_TRUE(q.text.contains(" now (Yes), discard it and close the window (No)")) << q.text.toStdString();
            ASSERT_FALSE(w.isNull());
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(c.stored(), before);
        }
        // The file is free: Close, Yes stores the edit and the window goes.
        y.desk.answers.clear();
        closeAnswering(y.desk, w, MsgResult::Yes);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull() || !w->isVisible());
        EXPECT_EQ(c.stored(), c.edited);
        delete w.data();
    }
}

// A refused edit that the user discards at close (No) is not stored, and the window goes, the file
// still held: what the row showed before comes back without reading the file.
TEST(RefusedStores, DiscardedAtCloseIsNotStored)
{
    const test::BusyTimeoutScope shortWait;
    struct Discard {
        const char* name;
        std::function<QWidget*()> open;
        std::function<void(QWidget*)> edit;
        std::function<QString()> stored;
        QString question;   // how the question begins
    };
    const std::vector<Discard> cases{
        {"scoreboard", [] { return new Frmscoreboard; },
         [](QWidget* w) { typeIntoCell(grid(w), 9, 1, "Margin goal"); },
         [] { return yearValue("SELECT BMName FROM scoreboard WHERE BmID = '10'"); },
         "The changes to indicator 10 (Margin goal) were not stored."},
        {"payroll update", [] { return new FrmUpdtpay; },
         [](QWidget* w) { typeIntoCell(grid(w), 1, 8, "5"); },
         [] { return yearValue("SELECT PayIncrease FROM payroll WHERE PayEmployeeID = 'E1002'"); },
         "The changes to employee E1002 (Brian Okafor) were not stored."},
    };
    for (const Discard& c : cases) {
        SCOPED_TRACE(c.name);
        test::TutorialYear y;
        QPointer<QWidget> w = shownWindow(c.open);
        const QString before = c.stored();
        {
            // Held as a program that writes it holds it: nothing can be read from it either.
            const test::HeldFile held(session().fyDatabaseFile);
            c.edit(w);
            y.desk.messages.clear();
            y.desk.answers.clear();
            closeAnswering(y.desk, w, MsgResult::No);
        }
        ASSERT_FALSE(y.desk.messages.isEmpty());
        EXPECT_TRUE(y.desk.messages.first().text.startsWith(c.question)) << y.desk.messages.first().text.toStdString();
        EXPECT_EQ(y.desk.messages.last().buttons, MsgButtons::YesNoCancel) << y.desk.messageTexts().join(" | ").toStdString();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(c.stored(), before);
        delete w.data();
    }
}

namespace {

// Presses and releases the mouse on an entry of a list, as a person clicks it: the press makes it
// current, the release ends the click; then the events the click left are handled.
void pressAndRelease(QAbstractItemView* g, int row, int column)
{
    const QModelIndex index = g->model()->index(row, column);
    g->scrollTo(index);
    const QPoint at = g->visualRect(index).center();
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

// Types into a cell and leaves its editor open, as a person who goes on with the arrow keys.
QWidget* typeAndKeepEditor(QAbstractItemView* g, int row, int column, const QString& keys)
{
    const QModelIndex index = g->model()->index(row, column);
    QApplication::setActiveWindow(g->window());
    g->setFocus();
    g->setCurrentIndex(index);
    g->edit(index);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    EXPECT_NE(editor, nullptr);
    if (!editor) return nullptr;
    editor->selectAll();
    QTest::keyClicks(editor, keys);
    return editor;
}

// The rows the list highlights.
QList<int> highlightedRows(QAbstractItemView* g)
{
    QList<int> rows;
    for (const QModelIndex& i : g->selectionModel()->selectedIndexes())
        if (!rows.contains(i.row())) rows << i.row();
    return rows;
}

} // namespace

// One move to another row over a held file (a click, or Down from the cell being typed): the
// refusal is said once, and the list highlights the row the window shows, the one that holds the
// edit, so that what a button does next (Delete) is done to the record highlighted.
TEST(RefusedStores, OneMoveSaysTheRefusalOnceAndTheListHighlightsTheRecordShown)
{
    const test::BusyTimeoutScope shortWait;
    struct Move {
        const char* name;
        std::function<QWidget*()> open;
        // Types the edit and moves to another row; the row that holds the edit.
        std::function<int(QWidget*)> editAndMove;
        const char* notStored;
    };
    const std::vector<Move> cases{
        {"subject editor, a click",
         [] {
             session().userRights[13] = true;
             return new FrmNewSubject;
         },
         [](QWidget* w) {
             clickCell(grid(w), rowShowing(grid(w), "0001-002"), 1);
             typeIntoBox(w, "Txttitle", "Visits");
             pressAndRelease(grid(w), rowShowing(grid(w), "0002-001"), 1);
             return rowShowing(grid(w), "0001-002");
         },
         "The changes to subject 0001002 were not stored."},
        {"bonus percentages, Down from the cell typed",
         [] { return new Frmbonus; },
         [](QWidget* w) {
             QWidget* editor = typeAndKeepEditor(grid(w), 0, 1, "7");
             if (editor) QTest::keyClick(editor, Qt::Key_Down);
             QApplication::processEvents();
             return 1;   // the change stays in its cell; the row below is chosen
         },
         "The change to the bonus percentages of account 5120 was not stored."},
        {"bonus percentages, a click from the cell typed",
         [] { return new Frmbonus; },
         [](QWidget* w) {
             typeAndKeepEditor(grid(w), 0, 1, "7");
             pressAndRelease(grid(w), 1, 2);
             return 1;
         },
         "The change to the bonus percentages of account 5120 was not stored."},
    };
    for (const Move& c : cases) {
        SCOPED_TRACE(c.name);
        test::TutorialYear y;
        QPointer<QWidget> w = shownWindow(c.open);
        int shown = -1;
        {
            Database holder = Database::openApp(session().fyDatabaseFile);
            Transaction held(holder);
            y.desk.messages.clear();
            shown = c.editAndMove(w);
            QApplication::processEvents();
        }
        ASSERT_EQ(y.desk.messages.size(), 1) << y.desk.messageTexts().join(" | ").toStdString();
        EXPECT_TRUE(y.desk.lastMessage().text.startsWith(c.notStored)) << y.desk.lastMessage().text.toStdString();
        QAbstractItemView* g = grid(w);
        EXPECT_EQ(g->currentIndex().row(), shown);
        EXPECT_EQ(highlightedRows(g), QList<int>{shown});
        y.desk.answers << MsgResult::No;
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete w.data();
    }
}

// The subject editor after a refused store on a click: the list, the boxes and Delete all concern
// the subject that holds the edit.
TEST(RefusedStores, DeleteAfterARefusedMoveDeletesTheSubjectHighlighted)
{
    const test::BusyTimeoutScope shortWait;
    test::TutorialYear y;
    session().userRights[13] = true;
    FrmNewSubject w;
    w.show();
    QApplication::processEvents();
    QAbstractItemView* g = grid(&w);
    clickCell(g, rowShowing(g, "0001-002"), 1);
    typeIntoBox(&w, "Txttitle", "Visits");
    {
        Database holder = Database::openApp(session().fyDatabaseFile);
        Transaction held(holder);
        pressAndRelease(g, rowShowing(g, "0002-001"), 1);
    }
    ASSERT_EQ(y.desk.messages.size(), 1);
    ASSERT_EQ(highlightedRows(g).size(), 1);
    const QString highlighted = g->model()->index(highlightedRows(g).first(), 0).data().toString();
    EXPECT_EQ(highlighted, "0001-002");
    EXPECT_EQ(w.findChild<QLineEdit*>("Text1")->text(), "0001002");
    EXPECT_EQ(w.findChild<QLineEdit*>("Txttitle")->text(), "Visits");
    y.desk.messages.clear();
    y.desk.answers << MsgResult::Ok;
    clickButton(&w, "Cmddel");
    const QString count = "SELECT count(*) FROM subject WHERE subjectid = ?";
    EXPECT_EQ(test::TutorialYear::fy().scalar(count, {QString(highlighted).remove('-')}).toInt(), 0);
    EXPECT_EQ(test::TutorialYear::fy().scalar(count, {QStringLiteral("0002001")}).toInt(), 1);
}

// A store refused on a held file, then the file let go, then Close: the edit is stored as the
// refusal promised, and a question asked on the way names no refusal that no longer holds. The
// database ends as the window showed it.
TEST(RefusedStores, AfterTheFileIsLetGoCloseStoresWhatTheWindowShows)
{
    const test::BusyTimeoutScope shortWait;
    const QString heldCause = "is being changed by another user or program";
    for (const Case& c : refusedStoreCases()) {
        SCOPED_TRACE(c.name);
        test::TutorialYear y;
        QPointer<QWidget> w = shownWindow(c.open);
        {
            Database holder = Database::openApp(c.file());
            Transaction held(holder);
            c.edit(w);
            if (c.leave) c.leave(w);
        }
        y.desk.messages.clear();
        y.desk.answers.clear();
        closeAnswering(y.desk, w, MsgResult::Yes);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString& said : y.desk.messageTexts()) EXPECT_FALSE(said.contains(heldCause)) << said.toStdString();
        EXPECT_TRUE(w.isNull() || !w->isVisible());
        EXPECT_EQ(c.stored(), c.edited);
        delete w.data();
    }
}

// A change refused on Enter, with no move, is stored at the user's next move once the file is free,
// as its message promised; nothing more is said, and the window holds nothing more at Close.
TEST(RefusedStores, ChangeRefusedWithoutAMoveIsStoredAtTheNextMove)
{
    const test::BusyTimeoutScope shortWait;
    struct Move {
        const char* name;
        std::function<QWidget*()> open;
        QString account;       // the row's account, empty for the one row of the salary review
        int column;            // February
        Qt::Key key;           // the next move
        QString stored;        // February's stored percentage
    };
    const std::vector<Move> cases{
        {"bonus percentages, Up", [] { return new Frmbonus; }, "5130", 2, Qt::Key_Up,
         "SELECT Bfeb FROM Bonus WHERE trim(Bacc) = '5130'"},
        {"salary review percentages, Left", [] { return new FrmMerit; }, {}, 1, Qt::Key_Left,
         "SELECT Meritfeb FROM merit WHERE meritfy = 'm1'"},
    };
    for (const Move& c : cases) {
        SCOPED_TRACE(c.name);
        test::TutorialYear y;
        QPointer<QWidget> w = shownWindow(c.open);
        QAbstractItemView* g = grid(w);
        const int row = c.account.isEmpty() ? 0 : rowShowing(g, c.account);
        y.desk.messages.clear();
        {
            const test::HeldFile held(session().fyDatabaseFile);
            typeIntoCell(g, row, c.column, "3");
        }
        ASSERT_EQ(y.desk.messages.size(), 1) << y.desk.messageTexts().join(" | ").toStdString();
        EXPECT_TRUE(y.desk.lastMessage().text.contains("offers to store it again")) << y.desk.lastMessage().text.toStdString();
        EXPECT_NE(yearValue(c.stored).toDouble(), 3.0);
        y.desk.messages.clear();
        QTest::keyClick(g, c.key);
        QApplication::processEvents();
        EXPECT_EQ(y.desk.messageTexts(), QStringList());
        EXPECT_EQ(yearValue(c.stored).toDouble(), 3.0);
        EXPECT_EQ(g->model()->index(row, c.column).data().toString().toDouble(), 3.0);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(y.desk.messageTexts(), QStringList());
        EXPECT_TRUE(w.isNull() || !w->isVisible());
        delete w.data();
    }
}

// A refusal holds for what it refused while its cause stands, in the windows whose store is a
// button (Update, Submit): refused on a held file, the file let go, the question at close names no
// held file; refused by the window's own checks, a value typed since is asked about without them.
TEST(RefusedStores, TheQuestionAfterARefusalNamesOnlyWhatHoldsNow)
{
    const test::BusyTimeoutScope shortWait;
    const QString heldWords = "is being changed by another user or program";
    struct Case {
        const char* name;
        std::function<QWidget*()> open;
        std::function<QString()> file;         // held while the store is refused; none: the checks refuse it
        std::function<void(QWidget*)> edit;    // the edit
        std::function<void(QWidget*)> store;   // its store, refused
        std::function<void(QWidget*)> retype;  // another value typed after the refusal
        QString question;                      // what the question at close says of what is held
        QString oldRefusal;                    // words of the refusal that no longer holds
    };
    const std::vector<Case> cases{
        {"company editor, Update on a held company list", [] { return new Frmeditco; },
         [] { return companyListFileName(); },
         [](QWidget* w) { chooseText(w, "SSDBCombo1", "002"); },
         [](QWidget* w) {
             clickButton(w, "Cmdchange");
             ASSERT_TRUE(test::waitForRun(qobject_cast<Frmeditco*>(w)));
         },
         [](QWidget* w) { chooseText(w, "SSDBCombo1", "003"); },
         "The changes to the settings of company 001 are not saved.", heldWords},
        {"year settings, Update on a held company file", [] { return new FrmFyUpdate; },
         [] { return session().companyDatabaseFile; },
         [](QWidget* w) {
             auto* box = w->findChild<QCheckBox*>("ChkSBonus");
             ASSERT_NE(box, nullptr);
             QTest::mouseClick(box, Qt::LeftButton);
         },
         [](QWidget* w) { clickButton(w, "Cmdfinish"); },
         [](QWidget* w) { typeIntoBox(w, "Txtbonus2", "5130"); },
         "The changed settings of fiscal year", heldWords},
        {"chart editor, Submit on a held year file",
         [] { return new frmaddCcenter; }, [] { return session().fyDatabaseFile; },
         [](QWidget* w) {
             clickButton(w, "CmdaddCcenter");
             typeIntoBox(w, "txtCenter", "700");
             typeIntoBox(w, "Txtname", "Held");
             auto* kinds = w->findChild<QListWidget*>("LstCcenterType");
             ASSERT_NE(kinds, nullptr);
             ASSERT_TRUE(test::clickEntryStartingWith(kinds, "Summary"));
         },
         [](QWidget* w) { clickButton(w, "CmdSubCCenter"); },
         [](QWidget* w) { typeIntoBox(w, "Txtname", "Held again"); },
         "The new cost center 700", heldWords},
        {"chart editor, Submit refused by its checks", [] { return new frmaddCcenter; }, nullptr,
         [](QWidget* w) {
             clickButton(w, "CmdaddCcenter");
             typeIntoBox(w, "txtCenter", "12");
         },
         [](QWidget* w) { clickButton(w, "CmdSubCCenter"); },
         [](QWidget* w) {
             typeIntoBox(w, "txtCenter", "700");
             typeIntoBox(w, "Txtname", "Valid");
             auto* kinds = w->findChild<QListWidget*>("LstCcenterType");
             ASSERT_NE(kinds, nullptr);
             ASSERT_TRUE(test::clickEntryStartingWith(kinds, "Summary"));
         },
         "The new cost center 700", "Please enter a valid cost Center number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TutorialYear y;
        QPointer<QWidget> w = shownWindow(c.open);
        c.edit(w);
        y.desk.messages.clear();
        {
            std::optional<test::HeldFile> held;
            if (c.file) held.emplace(c.file());
            c.store(w);
        }
        // Said in a box, or (the chart editor's checks) in the window's list of messages.
        const QString refusal = y.desk.messageTexts().join(" | ");
        if (c.file) {
            EXPECT_TRUE(refusal.contains(heldWords)) << refusal.toStdString();
        }
        // Asked at close, the file let go (or the checks' refusal standing): Cancel stays.
        const auto askedAtClose = [&y, &w] {
            y.desk.messages.clear();
            y.desk.answers.clear();
            y.desk.answers << MsgResult::Cancel;
            w->close();
            EXPECT_FALSE(w.isNull());
            return y.desk.messageTexts().join(" | ");
        };
        if (c.file) {
            const QString asked = askedAtClose();
            EXPECT_TRUE(asked.contains(c.question)) << asked.toStdString();
            EXPECT_FALSE(asked.contains(heldWords)) << asked.toStdString();
        }
        c.retype(w);
        const QString asked = askedAtClose();
        EXPECT_TRUE(asked.contains(c.question)) << asked.toStdString();
        EXPECT_FALSE(asked.contains(c.oldRefusal)) << asked.toStdString();
        y.desk.answers.clear();
        y.desk.answers << MsgResult::No;
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull() || !w->isVisible());
        delete w.data();
    }
}
