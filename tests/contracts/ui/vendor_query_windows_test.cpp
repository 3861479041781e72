#include "contracts/ui/FrmEditVendor.h"
#include "contracts/ui/FrmViewVendor.h"
#include "contracts/ui/Frmquery1.h"
#include "data/Database.h"
#include "data/Session.h"
#include "platform/ui/Leaving.h"
#include "exchange/ExchangeTestSupport.h"
#include "support/ChartChecks.h"
#include "support/RecordingDesktop.h"
#include "views/ui/ViewWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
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

void clickCell(QTableWidget* grid, int row, int column)
{
    grid->scrollToItem(grid->item(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, column)).center());
}

void clickItem(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << text.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
}

QString cell(QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* it = grid->item(row, column);
    return it ? it->text() : QString();
}

struct VendorWindows : ::testing::Test {
    test::TestAppFolder app;
    test::RecordingDesktop desktop;
    VendorWindows()
    {
        test::openTutorialYear();
        session().nextYear = "1993";
        session().fyEnds = "12";
    }
    static QString vendorField(const QString& id, const QString& field)
    {
        Database db = Database::openApp(session().companyDatabaseFile);
        return db.scalar("SELECT " + field + " FROM vendors WHERE VdID = ?", {id}).toString();
    }
};

} // namespace

TEST_F(VendorWindows, VendorEditor)
{
    {
        Database db = Database::openApp(session().companyDatabaseFile);
        db.exec("INSERT INTO vendors (VdID, vdname, vdphone) VALUES ('000009', 'Spare vendor', ' ')");
    }
    QPointer<FrmEditVendor> w = new FrmEditVendor;
    w->show();
    auto* id = child<QLineEdit>(w, "Txtvendorid");
    EXPECT_EQ(id->text(), "000001");
    click(w, "Cmddelete");   // the built-in vendor: nothing, no message
    EXPECT_TRUE(desktop.messages.isEmpty());

    click(w, "CmdNext");
    EXPECT_EQ(id->text(), "000002");
    click(w, "Cmddelete");
    EXPECT_EQ(desktop.lastMessage().text, "There are contracts associated with this vendor.\nCan not delete this vendor.\n");
    EXPECT_EQ(desktop.lastMessage().title, "Editing vendor database");

    // Boxes: a letter in the phone is dropped, blanks are trimmed, a cleared box is stored as a blank.
    auto* phone = child<QLineEdit>(w, "TxtPhone");
    phone->setFocus();
    phone->clear();
    QTest::keyClicks(phone, "55a5");
    EXPECT_EQ(phone->text(), "555");
    child<QLineEdit>(w, "Txtcity")->setText("  Chicago  ");
    child<QLineEdit>(w, "Txtadd2")->clear();
    auto* zip = child<QLineEdit>(w, "Txtzip");
    zip->setText("123456789");
    zip->setFocus();
    QTest::keyClick(zip, Qt::Key_Backspace);   // full: Backspace still acts
    EXPECT_EQ(zip->text(), "12345678");
    EXPECT_EQ(w->focusWidget(), zip);
    QTest::keyClicks(zip, "9");
    zip->setSelection(0, 1);
    QTest::keyClicks(zip, "5");                // typing over a selection of a full box
    EXPECT_EQ(zip->text(), "523456789");
    EXPECT_EQ(w->focusWidget(), zip);
    zip->end(false);
    QTest::keyClicks(zip, "0");                // full: dropped, the focus moves on
    EXPECT_EQ(zip->text(), "523456789");
    EXPECT_NE(w->focusWidget(), zip);
    click(w, "CmdLast");
    EXPECT_EQ(vendorField("000002", "vdphone"), "555");
    EXPECT_EQ(vendorField("000002", "vdcity"), "Chicago");
    EXPECT_EQ(vendorField("000002", "vdadd2"), " ");

    // The last vendor has no contract: the user is asked first; No keeps it, Yes deletes it and
    // shows the one before it.
    EXPECT_EQ(id->text(), "000009");
    const int before = int(desktop.messages.size());
    desktop.answers << MsgResult::No;
    click(w, "Cmddelete");
    ASSERT_EQ(desktop.messages.size(), before + 1);
    EXPECT_EQ(desktop.lastMessage().text, "Are you sure you want to delete this vendor?");
    EXPECT_EQ(desktop.lastMessage().buttons, MsgButtons::YesNo);
    EXPECT_EQ(id->text(), "000009");
    EXPECT_EQ(vendorField("000009", "vdname"), "Spare vendor");
    desktop.answers << MsgResult::Yes;
    click(w, "Cmddelete");
    EXPECT_EQ(id->text(), "000005");
    EXPECT_TRUE(vendorField("000009", "vdname").isEmpty());

    // Closing by the close box stores the row being shown.
    child<QLineEdit>(w, "Txtcontact")->setText("Anne Lee ");
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(vendorField("000005", "vdcontact"), "Anne Lee");
}

// Cancel (or Escape) with changes typed into the vendor shown asks about them, whichever way the
// user typed them: No discards them and closes, Yes stores them and closes, Cancel stays with them.
TEST_F(VendorWindows, VendorEditorCancelAsksAboutTheChanges)
{
    const QString storedCity = vendorField("000002", "vdcity");
    ASSERT_NE(storedCity, "Shelbyville");
    const QString question = ui::leaveQuestion({"The changes to vendor 000002 are not stored.", {}, true});
    struct Case {
        const char* name;
        Qt::Key key;   // Escape in the phone box, or none: the Cancel button
        MsgResult answer;
        bool staysOpen;
        QString city;   // stored afterwards
    };
    const Case cases[] = {
        {"Cancel, No", Qt::Key_unknown, MsgResult::No, false, storedCity},
        {"Escape, Cancel", Qt::Key_Escape, MsgResult::Cancel, true, storedCity},
        {"Cancel, Yes", Qt::Key_unknown, MsgResult::Yes, false, "Shelbyville"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.messages.clear();
        QPointer<FrmEditVendor> w = new FrmEditVendor;
        w->show();
        click(w, "CmdNext");
        ASSERT_EQ(child<QLineEdit>(w, "Txtvendorid")->text(), "000002");
        auto* city = child<QLineEdit>(w, "Txtcity");
        city->setFocus();
        city->selectAll();
        QTest::keyClicks(city, "Shelbyville");
        QTest::keyClick(city, Qt::Key_Tab);
        auto* phone = child<QLineEdit>(w, "TxtPhone");
        phone->setFocus();
        QTest::keyClick(phone, Qt::Key_End);
        desktop.answers << c.answer;
        if (c.key == Qt::Key_Escape)
            QTest::keyClick(phone, Qt::Key_Escape);
        else
            click(w, "Cmdcancel");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(desktop.messages.size(), 1);
        EXPECT_EQ(desktop.lastMessage().text, question);
        EXPECT_EQ(w.isNull(), !c.staysOpen);
        EXPECT_EQ(vendorField("000002", "vdcity"), c.city);
        if (w) {
            // Stayed with the changes, which were asked about: the close box asks again rather
            // than storing them unasked, and No discards them.
            EXPECT_EQ(child<QLineEdit>(w, "Txtcity")->text(), "Shelbyville");
            desktop.answers << MsgResult::No;
            w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(w.isNull());
            EXPECT_EQ(desktop.messages.size(), 2);
            EXPECT_EQ(vendorField("000002", "vdcity"), storedCity);
        }
    }
    // Nothing typed: Cancel closes without a question.
    desktop.messages.clear();
    QPointer<FrmEditVendor> again = new FrmEditVendor;
    again->show();
    click(again, "Cmdcancel");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(again.isNull());
    EXPECT_TRUE(desktop.messages.isEmpty());
}

TEST_F(VendorWindows, BudgetByVendor)
{
    QPointer<FrmViewVendor> w = new FrmViewVendor;
    w->resize(1200, 800);
    w->show();
    auto* vendors = child<QTableWidget>(w, "SSDBGrid4");
    auto* contracts = child<QTableWidget>(w, "SSDBGrid2");
    auto* years = child<QTableWidget>(w, "SSDBGrid3");
    auto* months = child<QTableWidget>(w, "SSDBGrid1");
    ASSERT_EQ(vendors->rowCount(), 5);
    EXPECT_TRUE(child<QCheckBox>(w, "ChkE")->isChecked());
    EXPECT_EQ(child<QListWidget>(w, "Lstrenew")->currentItem()->text(), "5");

    clickCell(vendors, 1, 1);   // 000002 Landmark Properties: three office-lease rows
    ASSERT_EQ(contracts->rowCount(), 3);
    EXPECT_EQ(child<QLabel>(w, "SSDBGrid2Caption")->text(), "Contracts associated with this vendor!");
    EXPECT_EQ(cell(contracts, 0, 15), "5210E");
    EXPECT_EQ(cell(contracts, 0, 9), "4,200.00");
    EXPECT_EQ(cell(contracts, 0, 5), "True");
    EXPECT_EQ(cell(contracts, 0, 13), "0000-000");
    ASSERT_EQ(years->rowCount(), 12);
    EXPECT_EQ(QStringList({cell(years, 0, 0), cell(years, 0, 1), cell(years, 0, 2)}),
              QStringList({"1992", "A", "110,400.00"}));
    EXPECT_EQ(cell(years, 2, 0) + cell(years, 2, 1), "1993N");
    EXPECT_EQ(cell(years, 5, 2), "30,000.00");   // 1996: the shared lease up to June
    ASSERT_EQ(months->rowCount(), 13);
    EXPECT_EQ(cell(months, 12, 0), "Tot");
    EXPECT_EQ(cell(months, 12, 1), "110,400.00");
    auto* chart = w->findChild<views::ViewChart*>("MSChart1");
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->categories().size(), 12);
    EXPECT_EQ(chart->categories().first(), QLocale().monthName(1, QLocale::ShortFormat));
    QApplication::processEvents();   // the chart lays itself out on queued events
    test::expectWholeAxisLabels(test::chartIn(chart), "months", 12, test::monthAxisTexts());

    // The chart of years follows the next vendor or year change.
    tick(child<QCheckBox>(w, "Chk12Y"));
    EXPECT_FALSE(child<QCheckBox>(w, "Chk12M")->isChecked());
    clickCell(years, 5, 0);
    EXPECT_EQ(child<QLabel>(w, "SSDBGrid1Caption")->text(), "1996N");
    EXPECT_EQ(chart->categories().first(), "92A");
    EXPECT_EQ(chart->seriesValues().first().at(5), 30000.0);

    const QImage shot = w->grab().toImage();
    shot.save(QDir::tempPath() + "/FrmViewVendor.png");
    test::expectWholeAxisLabels(test::chartIn(chart), "years", 6);

    // Revenue contracts of the customer; with no type chosen, expenses again.
    tick(child<QCheckBox>(w, "ChkR"));
    EXPECT_FALSE(child<QCheckBox>(w, "ChkE")->isChecked());
    clickCell(vendors, 3, 0);
    EXPECT_EQ(contracts->rowCount(), 1);
    EXPECT_EQ(cell(contracts, 0, 15), "4130R");
    tick(child<QCheckBox>(w, "ChkR"));   // unchecked: nothing checked
    clickCell(vendors, 2, 0);
    EXPECT_TRUE(child<QCheckBox>(w, "ChkE")->isChecked());
    clickCell(vendors, 3, 0);
    EXPECT_EQ(contracts->rowCount(), 0);
    EXPECT_EQ(child<QLabel>(w, "SSDBGrid2Caption")->text(), "There are no contracts associated with this vendor!");
    EXPECT_EQ(cell(years, 0, 2), "0.00");
    w->close();
}

// The year rows are labelled from the open fiscal year, whose amounts they hold, whatever the
// company's current year.
TEST_F(VendorWindows, BudgetByVendorLabelsFollowTheOpenYear)
{
    struct Case {
        const char* name;
        QString openYear, nextYear;
        int row1996;
    };
    const std::vector<Case> cases{
        {"the current year open", "1992", "1993", 5},
        {"the next year open", "1993", "1994", 4},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        session().currentFy = "1992";
        session().openFiscalYear = tc.openYear;
        session().nextYear = tc.nextYear;
        QPointer<FrmViewVendor> w = new FrmViewVendor;
        w->resize(1200, 800);
        w->show();
        auto* years = child<QTableWidget>(w, "SSDBGrid3");
        clickCell(child<QTableWidget>(w, "SSDBGrid4"), 1, 1);
        ASSERT_EQ(years->rowCount(), 12);
        EXPECT_EQ(cell(years, 0, 0) + cell(years, 0, 1), tc.openYear + "A");
        EXPECT_EQ(cell(years, 1, 0) + cell(years, 1, 1), tc.openYear + "R");
        EXPECT_EQ(cell(years, tc.row1996, 0) + cell(years, tc.row1996, 1), "1996N");
        clickCell(years, tc.row1996, 0);
        EXPECT_EQ(child<QLabel>(w, "SSDBGrid1Caption")->text(), "1996N");
        w->close();
    }
}

TEST_F(VendorWindows, QueryManager)
{
    QPointer<Frmquery1> w = new Frmquery1;
    w->resize(1200, 800);
    w->show();
    auto* fieldList = child<QTableWidget>(w, "SSDBGrid1");
    auto* conditions = child<QListWidget>(w, "List1");
    auto* results = child<QTableWidget>(w, "SSDBGrid2");
    auto* sql = child<QPlainTextEdit>(w, "Text2");
    ASSERT_EQ(fieldList->rowCount(), 29);
    EXPECT_EQ(results->rowCount(), 0);
    EXPECT_EQ(child<QPlainTextEdit>(w, "Text3")->toPlainText().left(13), "Query manager");

    // Title IS LIKE "Office" AND Payment Cycle IS EQUAL TO Monthly.
    clickCell(fieldList, 27, 0);
    EXPECT_TRUE(child<QLineEdit>(w, "Text1")->isVisible());
    clickItem(child<QListWidget>(w, "List2"), "IS");
    clickItem(child<QListWidget>(w, "List3"), "LIKE");
    QTest::keyClicks(child<QLineEdit>(w, "Text1"), "Adm");
    click(w, "CmdAnd");
    EXPECT_FALSE(child<QLineEdit>(w, "Text1")->isVisible());
    clickCell(fieldList, 23, 0);
    clickItem(child<QListWidget>(w, "List2"), "IS");
    clickItem(child<QListWidget>(w, "List3"), "EQUAL TO");
    child<QComboBox>(w, "CboCycletype")->setCurrentIndex(0);
    Q_EMIT child<QComboBox>(w, "CboCycletype")->activated(0);
    EXPECT_EQ(conditions->count(), 3);
    click(w, "Cmdrun");
    EXPECT_EQ(sql->toPlainText(),
              "Select * from contracts where cttitle LIKE 'Adm*' AND ctpaymentmode= '1'");
    ASSERT_EQ(results->rowCount(), 2);
    EXPECT_EQ(cell(results, 0, 0), "RL-1991-07");
    EXPECT_EQ(cell(results, 0, 29), "Monthly");

    // A value with a quote is a value like any other: no contract, no failure.
    click(w, "Cmdclear");
    EXPECT_TRUE(sql->toPlainText().isEmpty());
    clickCell(fieldList, 27, 0);
    clickItem(child<QListWidget>(w, "List2"), "IS");
    clickItem(child<QListWidget>(w, "List3"), "EQUAL TO");
    QTest::keyClicks(child<QLineEdit>(w, "Text1"), "x' OR '1'='1");
    click(w, "Cmdrun");
    EXPECT_EQ(results->rowCount(), 0);
    EXPECT_TRUE(desktop.messages.isEmpty());
    // A dangling AND is refused with the reason: no rows, the statement stays shown.
    click(w, "CmdAnd");
    click(w, "Cmdrun");
    EXPECT_TRUE(sql->toPlainText().endsWith(" AND "));
    EXPECT_EQ(results->rowCount(), 0);
    ASSERT_EQ(desktop.messages.size(), 1);
    EXPECT_EQ(desktop.lastMessage().text, "The query was not run: AND must stand between two conditions.");
    click(w, "Cmddel");
    click(w, "Cmddel");
    EXPECT_EQ(conditions->count(), 0);
    EXPECT_TRUE(w->conditions().isEmpty());

    // A yes/no field: the list shows "True" until a choice is made; the value goes in unquoted.
    clickCell(fieldList, 3, 0);
    auto* yesNo = child<QComboBox>(w, "Cboyesno");
    EXPECT_TRUE(yesNo->isVisible());
    EXPECT_EQ(yesNo->currentIndex(), -1);
    EXPECT_EQ(yesNo->placeholderText(), "True");
    clickItem(child<QListWidget>(w, "List2"), "IS");
    clickItem(child<QListWidget>(w, "List3"), "EQUAL TO");
    yesNo->setCurrentIndex(1);
    Q_EMIT yesNo->activated(1);
    click(w, "Cmdrun");
    EXPECT_EQ(sql->toPlainText(), "Select * from contracts where ctrenewflag= FALSE");
    EXPECT_EQ(desktop.messages.size(), 1);
    w->close();
}

// A value list shows an entry as soon as its field is picked: the query runs with that entry,
// the one the user sees, without a choice made in the list first.
TEST_F(VendorWindows, QueryManagerRunsWithTheEntryItsListShows)
{
    QPointer<Frmquery1> w = new Frmquery1;
    w->resize(1200, 800);
    w->show();
    auto* fieldList = child<QTableWidget>(w, "SSDBGrid1");
    auto* sql = child<QPlainTextEdit>(w, "Text2");
    const QString year = QString::number(desktop.now().date().year());
    struct Case {
        int field;
        const char* list;   // the list that shows the value
        QString shown;      // the statement run
    };
    const std::vector<Case> cases{
        {28, "Cbotype", "Select * from contracts where cttype= 'E'"},
        {23, "CboCycletype", "Select * from contracts where ctpaymentmode= '1'"},
        {14, "CboMstart", "Select * from contracts where ctfirstmopay= '01'"},
        {11, "CboMstart", "Select * from contracts where ctdatestarts= '" + year + "01'"},
        {3, "Cboyesno", "Select * from contracts where ctrenewflag= True"},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.shown.toStdString());
        desktop.messages.clear();
        click(w, "Cmdclear");
        clickCell(fieldList, tc.field, 0);
        ASSERT_TRUE(child<QComboBox>(w, tc.list)->isVisible());
        clickItem(child<QListWidget>(w, "List2"), "IS");
        clickItem(child<QListWidget>(w, "List3"), "EQUAL TO");
        click(w, "Cmdrun");
        EXPECT_EQ(sql->toPlainText(), tc.shown);
        EXPECT_TRUE(desktop.messages.isEmpty());
    }
    // Another entry chosen is the value from then on.
    click(w, "Cmdclear");
    clickCell(fieldList, 28, 0);
    child<QComboBox>(w, "Cbotype")->setCurrentIndex(1);
    clickItem(child<QListWidget>(w, "List2"), "IS");
    clickItem(child<QListWidget>(w, "List3"), "EQUAL TO");
    click(w, "Cmdrun");
    EXPECT_EQ(sql->toPlainText(), "Select * from contracts where cttype= 'R'");
    w->close();
}

// An operator chosen without IS or IS NOT runs as chosen; a refused query says why, never an
// empty grid alone.
TEST_F(VendorWindows, QueryManagerRunsWhatTheUserChose)
{
    QPointer<Frmquery1> w = new Frmquery1;
    w->resize(1200, 800);
    w->show();
    auto* fieldList = child<QTableWidget>(w, "SSDBGrid1");
    auto* results = child<QTableWidget>(w, "SSDBGrid2");
    auto* sql = child<QPlainTextEdit>(w, "Text2");
    auto* value = child<QLineEdit>(w, "Text1");
    struct Case {
        int field;            // row of the field list
        const char* negation; // "" none clicked
        const char* op;
        const char* typed;
        QString shown;
        int rows;             // -1: refused
        QString message;
    };
    const std::vector<Case> cases{
        {0, "", "EQUAL TO", "5210", "Select * from contracts where ctaccount= '5210'", 3, {}},
        {0, "IS", "EQUAL TO", "5210", "Select * from contracts where ctaccount= '5210'", 3, {}},
        {0, "IS NOT", "EQUAL TO", "5210", "Select * from contracts where ctaccount<> '5210'", 5, {}},
        {2, "", "GREATER THAN", "4000", "Select * from contracts where ctamountrevised> 4000", 3, {}},
        {2, "", "GREATER THAN", "five", "Select * from contracts where ctamountrevised> five", -1,
         "The query was not run: Amount - Revised: not a number"},
        {0, "IS", "", "5210", "Select * from contracts where ctaccount'5210'", -1,
         "The query was not run: Account: choose an operator (EQUAL TO, LESS THAN, GREATER THAN or LIKE)."},
        {0, "IS", "EQUAL TO", "", "Select * from contracts where ctaccount= ''", -1,
         "The query was not run: Account: give the value to compare with."},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.shown.toStdString());
        desktop.messages.clear();
        click(w, "Cmdclear");
        clickCell(fieldList, tc.field, 0);
        if (*tc.negation) clickItem(child<QListWidget>(w, "List2"), tc.negation);
        if (*tc.op) clickItem(child<QListWidget>(w, "List3"), tc.op);
        value->setFocus();
        QTest::keyClicks(value, tc.typed);
        click(w, "Cmdrun");
        EXPECT_EQ(sql->toPlainText(), tc.shown);
        if (tc.rows >= 0) {
            EXPECT_EQ(results->rowCount(), tc.rows);
            EXPECT_TRUE(desktop.messages.isEmpty());
        } else {
            EXPECT_EQ(results->rowCount(), 0);
            ASSERT_EQ(desktop.messages.size(), 1);
            EXPECT_EQ(desktop.lastMessage().text, tc.message);
        }
    }
    // After a refusal the condition stays as it was, its value box shown: the value typed next
    // goes into it.
    EXPECT_TRUE(value->isVisible());
    value->setFocus();
    QTest::keyClicks(value, "5210");
    desktop.messages.clear();
    click(w, "Cmdrun");
    EXPECT_EQ(sql->toPlainText(), "Select * from contracts where ctaccount= '5210'");
    EXPECT_EQ(results->rowCount(), 3);
    EXPECT_TRUE(desktop.messages.isEmpty());
    // Run on an empty list.
    desktop.messages.clear();
    click(w, "Cmdclear");
    click(w, "Cmdrun");
    ASSERT_EQ(desktop.messages.size(), 1);
    EXPECT_EQ(desktop.lastMessage().text, "The query was not run: There are no conditions: pick a field first.");
    w->close();
}
