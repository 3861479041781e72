/*
 * Drives the budget view windows with simulated mouse and keyboard input and checks the texts,
 * rows, charts and session values that result. The helpers find widgets by object name and turn a
 * cell, tool or tree node into a real click, so the tests run through the windows' own event
 * handling. The fixture opens the windows, records messages and help calls in place of a desktop,
 * and clears away what is left at the end. Session fields such as the summary filter, the language
 * and the drill-down account are shared by the windows of a test, so tests set or clear them
 * before the step that should change them. Work that Qt queues, such as chart layout, deferred
 * deletion and the later parts of long lists, is seen only after events have been processed.
 */
#include "data/Session.h"
#include "organisation/ui/FrmAccNotes.h"
#include "shell/ui/MDIbudget.h"
#include "support/ChartChecks.h"
#include "support/HeldFile.h"
#include "support/LargeYear.h"
#include "support/MainWindowDriving.h"
#include "support/RecordingDesktop.h"
#include "views/ViewsFixture.h"
#include "contracts/ui/FrmViewVendor.h"
#include "views/ui/Frmcashflow.h"
#include "views/ui/GroupViewWindow.h"
#include "views/ui/ViewWidgets.h"
#include "views/ui/frmViewCenterTots.h"
#include "views/ui/frmViewsum.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace orv;
using views::ViewChart;

namespace {

// Looks the widget or action up by type and object name. A miss is recorded with EXPECT because
// gtest's ASSERT macros can not be used in a function that returns a value; the null pointer is
// still returned, so a caller that uses it at once crashes after the failure is logged.
template <class W>
W* child(QWidget* w, const char* name)
{
    W* c = w->findChild<W*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

QString cell(QWidget* w, const char* grid, int row, int column)
{
    const QTableWidgetItem* item = child<QTableWidget>(w, grid)->item(row, column);
    return item ? item->text() : QString("<none>");
}

// Scrolls first because the item's rectangle is in viewport coordinates and a row out of sight
// would put the click outside. The click goes to the viewport, the widget that receives an item
// view's mouse events. The cell must hold an item.
void clickCell(QTableWidget* grid, int row, int column, Qt::MouseButton button = Qt::LeftButton)
{
    grid->scrollToItem(grid->item(row, column));
    QTest::mouseClick(grid->viewport(), button, {}, grid->visualItemRect(grid->item(row, column)).center());
}

// An action has no place on screen, so the click goes to the button the toolbar made for it. The
// action must therefore sit on SSActiveToolBars1.
void clickTool(QWidget* w, const char* id)
{
    auto* bar = child<QToolBar>(w, "SSActiveToolBars1");
    QAction* a = child<QAction>(w, id);
    QTest::mouseClick(bar->widgetForAction(a), Qt::LeftButton);
}

// Compares the whole text at every depth of the tree and takes the first match. The same account
// can stand under several centers, as "5130 Sales commissions" does under 800 and 900, so this
// suits texts whose first occurrence is the one wanted. Gives null when nothing matches.
QTreeWidgetItem* node(QTreeWidget* tree, const QString& text)
{
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// A node under a collapsed parent has no rectangle to click, so the parent is opened first. Only
// the direct parent is expanded, which is enough for accounts standing right below a center. The
// item must not be null.
void clickNode(QTreeWidget* tree, QTreeWidgetItem* item)
{
    if (item->parent()) item->parent()->setExpanded(true);
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

// Finds a row by the texts of columns 0 and 3 together, or gives -1. Every row passed on the way
// must have an item in column 0, and in column 3 where column 0 matches.
int rowOf(QTableWidget* grid, const QString& c0, const QString& c3)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0)->text() == c0 && grid->item(r, 3)->text() == c3) return r;
    return -1;
}

// Keeps guarded pointers to the windows it opened: they are deleted on close, and QPointer then
// turns null, so the destructor does not delete a window twice.
struct BudgetViewWindows : test::TutorialViews {
    test::RecordingDesktop desktop;
    QList<QPointer<QWidget>> windows;
    template <class W>
    W* open()
    {
        // The window is listed before it is shown, so it is cleaned up even when the test stops
        // early. Processing events here lets the show and layout events arrive before a test
        // clicks anything.
        auto* w = new W;
        w->setAttribute(Qt::WA_DeleteOnClose);
        windows << w;
        w->show();
        QApplication::processEvents();
        return w;
    }
    // Deleting a null pointer does nothing, so windows already closed need no test. Note windows
    // are opened by the views and never enter the list; they are found among the top-level widgets
    // by object name. That list is a copy, so deleting while walking it does not disturb the loop.
    ~BudgetViewWindows() override
    {
        for (const QPointer<QWidget>& w : windows) delete w.data();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "FrmAccNotes") delete w;
    }
};

} // namespace

TEST_F(BudgetViewWindows, SummaryBrowser)
{
    session().summaryFilter.clear();
    auto* w = open<frmViewsum>();
    EXPECT_EQ(session().summaryFilter, "A");   // no command chose: both kinds of centers
    auto* tree = child<QTreeWidget>(w, "TreeView1");
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "800 Commercial");
    EXPECT_FALSE(tree->topLevelItem(0)->isExpanded());
    QAction* notes = child<QAction>(w, "ID_Notes");
    EXPECT_FALSE(notes->isEnabled());
    EXPECT_EQ(child<QLabel>(w, "SSDBGrid1Caption")->text(), "Amounts  FY: 1992A");
    auto* account = child<QLineEdit>(w, "ID_Account");

    // An account of the summary center 800.
    clickNode(tree, node(tree, "4110 Product sales"));
    EXPECT_EQ(account->text(), "800  4110 Product sales");
    EXPECT_TRUE(notes->isEnabled());
    // Twelve months and a total row. The budget column adds up from the month above: 12 x
    // 116,812.50 = 1,401,750.00.
    ASSERT_EQ(child<QTableWidget>(w, "SSDBGrid1")->rowCount(), 13);
    EXPECT_EQ(cell(w, "SSDBGrid1", 0, 0), "1");
    EXPECT_EQ(cell(w, "SSDBGrid1", 0, 1), "$119,792.54");
    EXPECT_EQ(cell(w, "SSDBGrid1", 0, 2), "$116,812.50");
    EXPECT_EQ(cell(w, "SSDBGrid1", 12, 0), "Tot");
    EXPECT_EQ(cell(w, "SSDBGrid1", 12, 2), "$1,401,750.00");
    EXPECT_EQ(cell(w, "SSDBGrid8", 2, 0), "Balance to date");
    EXPECT_EQ(cell(w, "SSDBGrid8", 2, 1), "($2,639.91)");   // 350,437.50 budget to date - 353,077.41 actual
    EXPECT_EQ(cell(w, "SSDBGrid8", 5, 0), "Actual Monthly average: ");
    EXPECT_EQ(child<QTableWidget>(w, "SSDBGrid5")->rowCount(), 2);
    EXPECT_EQ(cell(w, "SSDBGrid5", 1, 0), "110 Customer Service");
    EXPECT_EQ(child<QLabel>(w, "SSDBGrid3Caption")->text(), "History");
    EXPECT_EQ(cell(w, "SSDBGrid3", 0, 0), "1990");
    EXPECT_EQ(cell(w, "SSDBGrid3", 1, 1), "$1,380,000.00");
    auto* chart = child<ViewChart>(w, "MSChart1");
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->categories().first(), "Jan");
    // Actual to date against the budget of the whole year: 353,077.41 / 1,401,750.00 = 25.19%. The
    // next ratio takes the budget to date instead: 353,077.41 / 350,437.50 = 100.75%.
    EXPECT_EQ(child<QLabel>(w, "Lblratiochart2")->text(), "25.19%");
    EXPECT_EQ(child<QLabel>(w, "Lblratiochart3")->text(), "100.75%");
    // The actual is above the budget to date here, and the chart still holds 100 and 0 rather than
    // 100.75 and a negative remainder.
    EXPECT_EQ(child<ViewChart>(w, "MSChart3")->seriesValues().first(), QList<double>({100, 0}));
    // Changing the kind of chart must leave its figures alone: the first value is still the
    // January actual shown in the grid.
    QTest::mouseClick(child<QPushButton>(w, "Cmdline"), Qt::LeftButton);
    EXPECT_EQ(chart->kind(), ViewChart::Kind::Line);
    EXPECT_EQ(chart->seriesValues().at(0).first(), 119792.54);
    QApplication::processEvents();   // the charts lay themselves out on queued events
    // The picture is only for looking at; the result of the save is not checked, so the test does
    // not depend on the folder being writable.
    w->grab().save("/tmp/frmViewsum.png");
    test::expectWholeAxisLabels(test::chartIn(chart), "summary", 12, test::monthAxisTexts());

    // Notes of the account; the next account closes them.
    clickTool(w, "ID_Notes");
    // A guarded pointer, since the note window may delete itself when it closes. The check after
    // the next click accepts both outcomes, deleted or merely hidden, and tests the pointer before
    // using it.
    QPointer<FrmAccNotes> noteWindow;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* n = qobject_cast<FrmAccNotes*>(top)) noteWindow = n;
    ASSERT_TRUE(noteWindow);
    EXPECT_EQ(session().notesCaller, "S");
    EXPECT_EQ(noteWindow->noteCenter(), "800");
    EXPECT_EQ(noteWindow->noteAccount(), "4110");
    clickNode(tree, node(tree, "4120 Consulting fees"));
    QApplication::processEvents();
    EXPECT_TRUE(!noteWindow || !noteWindow->isVisible());

    // Searches: case significant, Next goes on from the last match, a center node leaves the panel.
    QTest::keyClicks(child<QLineEdit>(w, "ID_FindWhat"), "Sales");
    // "4110 Product sales" has a small s and does not match, so the first hit is account 5130 of
    // center 800. Next then reaches the account of the same number under center 900, at a higher
    // index.
    clickTool(w, "ID_Find");
    EXPECT_EQ(account->text(), "800  5130 Sales commissions");
    const int first = w->lastFoundIndex();
    clickTool(w, "ID_Next");
    EXPECT_EQ(account->text(), "900  5130 Sales commissions");
    EXPECT_GT(w->lastFoundIndex(), first);
    EXPECT_EQ(tree->currentItem()->text(0), "5130 Sales commissions");
    // Replaces the text of the last search; typing with keyClicks again would add to it.
    child<QLineEdit>(w, "ID_FindWhat")->setText("Operations");
    clickTool(w, "ID_Find");
    EXPECT_EQ(tree->currentItem()->text(0), "850 Operations");
    EXPECT_FALSE(notes->isEnabled());
    EXPECT_EQ(account->text(), "900  5130 Sales commissions");   // the panel keeps the account
    EXPECT_EQ(child<QTableWidget>(w, "SSDBGrid1")->rowCount(), 13);

    // Collapsing any center clears the display.
    tree->collapseItem(node(tree, "800 Commercial"));
    // The cleared account box holds a single space, not an empty text, while the cleared ratio
    // label below is empty.
    EXPECT_EQ(account->text(), " ");
    EXPECT_EQ(child<QTableWidget>(w, "SSDBGrid1")->rowCount(), 0);
    EXPECT_FALSE(chart->isVisible());
    EXPECT_EQ(child<QLabel>(w, "Lblratiochart2")->text(), "");

    // Filter tools rebuild the tree and keep the last found position; the caption names the
    // centers listed.
    const int found = w->lastFoundIndex();
    EXPECT_EQ(w->windowTitle(), "Summary Cost Centers");
    clickTool(w, "ID_Virtual");
    EXPECT_EQ(session().summaryFilter, "V");
    // The three centers of the full list divide into one virtual center, 900, and the two summary
    // centers listed after ID_Sum.
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "900 Customer Facing");
    EXPECT_EQ(w->lastFoundIndex(), found);
    EXPECT_EQ(w->windowTitle(), "Virtual Cost Centers");
    clickTool(w, "ID_Sum");
    // The full list and the summary list carry the same caption, so the count of two is what tells
    // them apart here.
    EXPECT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_FALSE(notes->isEnabled());
    EXPECT_EQ(w->windowTitle(), "Summary Cost Centers");

    clickTool(w, "ID_Help");
    ASSERT_EQ(desktop.helpCalls.size(), 1);
    EXPECT_EQ(desktop.helpCalls.first().contextId, 0);
}

TEST_F(BudgetViewWindows, SummaryBrowserShowsAnAccountOfAnotherLengthUnderItsOwnNumber)
{
    // An account one digit longer than the account size, beside the account it begins with.
    Database db = fy();
    // The temporary table copies the row with all its columns without naming them. It belongs to
    // the connection that made it, so the statements that use it have to run on the same db.
    db.exec("CREATE TEMP TABLE longer AS SELECT * FROM summary WHERE ccenterno = '800' AND accnumber = '4110'");
    // Amounts are stored in ten-thousandths: 1234500 / 10000 = 123.45, the text expected in the
    // grid. A figure unlike that of 4110 shows which row was read.
    db.exec("UPDATE longer SET accnumber = '41101', janactual = 1234500");
    db.exec("INSERT INTO summary SELECT * FROM longer");
    // The name "Long sales" is written only here, so the tree node can have it only from this
    // rule. The rule belongs to center 100, one of the centers linked to 800, not to 800 itself.
    db.exec("INSERT INTO budgetrules (CcenterNo, AccNumber, AccName, CalcMode) VALUES ('100', '41101', 'Long sales', 'R')");
    auto* w = open<frmViewsum>();
    auto* tree = child<QTreeWidget>(w, "TreeView1");
    QTreeWidgetItem* longer = node(tree, "41101 Long sales");
    ASSERT_NE(longer, nullptr);
    clickNode(tree, longer);
    EXPECT_EQ(child<QLineEdit>(w, "ID_Account")->text(), "800  41101 Long sales");
    EXPECT_EQ(cell(w, "SSDBGrid1", 0, 1), "$123.45");   // its own figures, not those of 4110
    clickNode(tree, node(tree, "4110 Product sales"));
    EXPECT_EQ(cell(w, "SSDBGrid1", 0, 1), "$119,792.54");
}

TEST_F(BudgetViewWindows, CorporateAndPersonalGroups)
{
    // Gives one account a type other than its neighbours', so that the colour check on the account
    // list has two rows that differ.
    fy().exec("UPDATE budgetrules SET CalcMode = 'E' WHERE CcenterNo = '100' AND AccNumber = '4160'");
    auto* w = open<frmViewCgroup>();
    EXPECT_EQ(w->windowTitle(), "Corporate groups");
    auto* groups = child<QTableWidget>(w, "SSDBGrid4");
    ASSERT_EQ(groups->rowCount(), 7);
    // The first group is shown from the start.
    EXPECT_EQ(cell(w, "SSDBGrid1", 12, 0), "Tot");
    EXPECT_EQ(child<QLineEdit>(w, "Txtactmoavg")->text(), "$75,379.46");

    clickCell(groups, 5, 2);   // 006 Sales revenue
    EXPECT_EQ(cell(w, "SSDBGrid1", 0, 1), "$144,961.65");
    EXPECT_EQ(cell(w, "SSDBGrid1", 12, 1), "$425,623.66");
    // Txtactmoavg shows the actual to date, the same sum as the total row, and Text1 the budget
    // for the same months: 425,623.66 / 420,525.00 = 101.21%. Text2 is the monthly average:
    // 425,623.66 / 3 = 141,874.55.
    EXPECT_EQ(child<QLineEdit>(w, "Txtactmoavg")->text(), "$425,623.66");
    EXPECT_EQ(child<QLineEdit>(w, "Text1")->text(), "$420,525.00");
    EXPECT_EQ(child<QLineEdit>(w, "Text2")->text(), "$141,874.55");   // over the three processed months
    EXPECT_EQ(child<QLabel>(w, "Lblratiochart3")->text(), "101.21%");
    auto* accounts = child<QTableWidget>(w, "SSDBGrid5");
    ASSERT_EQ(accounts->rowCount(), 2);
    EXPECT_EQ(cell(w, "SSDBGrid5", 1, 3), "Spare parts sales");
    EXPECT_NE(accounts->item(1, 0)->background().color(), accounts->item(0, 0)->background().color());
    QApplication::processEvents();   // the charts lay themselves out on queued events
    w->grab().save("/tmp/frmViewCgroup.png");
    test::expectWholeAxisLabels(test::chartIn(child<ViewChart>(w, "MSChart1")), "corporate group", 12, test::monthAxisTexts());

    // Right click: the vouchers of the row under the pointer, which becomes the current row.
    accounts->setCurrentCell(0, 0);
    // Row 0 is made current while row 1 is about to be clicked, and the two accounts are checked
    // to differ. Without that, a drill-down into the current row instead of the clicked one could
    // pass unnoticed.
    const QString center1 = accounts->item(1, 0)->text();
    const QString account1 = accounts->item(1, 1)->text();
    ASSERT_NE(account1, accounts->item(0, 1)->text());
    clickCell(accounts, 1, 1, Qt::RightButton);
    EXPECT_EQ(session().explainCenter, center1);
    EXPECT_EQ(session().explainAccount, account1);
    EXPECT_EQ(session().explainMode, "R");
    EXPECT_EQ(accounts->currentRow(), 1);
    clickCell(accounts, 0, 0, Qt::RightButton);
    EXPECT_EQ(session().explainAccount, "4110");
    EXPECT_EQ(accounts->currentRow(), 0);
    // Below the last row nothing is under the pointer: no drill-down.
    const QRect last = accounts->visualItemRect(accounts->item(1, 0));
    // The click 10 pixels below the last row must still land inside the viewport, or the check
    // would prove nothing.
    ASSERT_LT(last.bottom() + 10, accounts->viewport()->height());
    // The earlier right clicks left values here; they are emptied so that any drill-down from the
    // blank area would show.
    session().explainMode.clear();
    session().explainAccount.clear();
    QTest::mouseClick(accounts->viewport(), Qt::RightButton, {}, QPoint(last.center().x(), last.bottom() + 10));
    EXPECT_EQ(session().explainMode, "");
    EXPECT_EQ(session().explainAccount, "");
    EXPECT_EQ(accounts->currentRow(), 0);

    // Left and right keys do not move in the group list; down does.
    groups->setFocus();
    const int column = groups->currentColumn();
    QTest::keyClick(groups, Qt::Key_Right);
    EXPECT_EQ(groups->currentColumn(), column);
    // Moves from row 5 to row 6, the last of the seven groups, and the totals follow the keyboard
    // just as they follow a click.
    QTest::keyClick(groups, Qt::Key_Down);
    EXPECT_EQ(groups->currentRow(), 6);
    EXPECT_EQ(child<QLineEdit>(w, "Txtactmoavg")->text(), "$18,131.50");

    auto* p = open<frmViewPgroup>();
    EXPECT_EQ(p->windowTitle(), "Personal groups");
    auto* pgroups = child<QTableWidget>(p, "SSDBGrid4");
    EXPECT_EQ(pgroups->columnCount(), 3);
    EXPECT_EQ(pgroups->horizontalHeaderItem(1)->text(), "Group Name");
    clickCell(pgroups, 5, 0);
    EXPECT_EQ(child<QTableWidget>(p, "SSDBGrid5")->rowCount(), 3);
    EXPECT_EQ(child<QLineEdit>(p, "Txtactmoavg")->text(), "$93,889.77");
    // The personal view drills into the row under the pointer too.
    auto* paccounts = child<QTableWidget>(p, "SSDBGrid5");
    paccounts->setCurrentCell(0, 0);
    clickCell(paccounts, 2, 1, Qt::RightButton);
    EXPECT_EQ(session().explainAccount, paccounts->item(2, 1)->text());
    EXPECT_EQ(paccounts->currentRow(), 2);
}

// A group of thousands of accounts: the view shows the first of them at once, the rest come while
// the events go on, in order and coloured by their type. Another group chosen meanwhile shows its
// own accounts alone, and a view closed meanwhile goes saying nothing.
TEST_F(BudgetViewWindows, AGroupOfALargeYearListsItsAccountsAPartAtATime)
{
    test::addLargeCenters(2, 2600);
    const QList<views::GroupRow> groups = views::loadGroups(views::GroupKind::Personal);
    // The test uses the first two groups by index, so both have to exist.
    ASSERT_GE(groups.size(), 2);
    const views::GroupRow& large = groups.at(0);
    // The accounts of one large center in the first group, every third of another type than its
    // group; those of the other in the second group.
    fy().exec("UPDATE budgetrules SET PersonalGroup = ?, CalcMode = CASE WHEN AccNumber % 3 = 0 THEN 'X' ELSE ? END"
              " WHERE CcenterNo = '700'",
              {large.id, large.groupClass});
    fy().exec("UPDATE budgetrules SET PersonalGroup = ? WHERE CcenterNo = '701'", {groups.at(1).id});
    // Turns each account into one line of text, in the same field order as the lambda that reads
    // the grid further down. The two must be changed together, since the lists are compared as
    // strings.
    const auto texts = [](const QList<views::GroupAccount>& accounts) {
        QStringList rows;
        for (const views::GroupAccount& a : accounts)
            rows << QStringList{a.center, a.account, a.mode, a.name, a.differentType ? "other" : ""}.join("|");
        return rows;
    };
    // Reads the whole list in one call, after the updates above. This is the reference for both
    // the parts and the finished list in the window.
    const QStringList expected = texts(views::groupAccounts(views::GroupKind::Personal, large));
    const QStringList second = texts(views::groupAccounts(views::GroupKind::Personal, groups.at(1)));
    ASSERT_GT(expected.size(), 2600);
    ASSERT_GT(second.size(), 2600);

    // Not opened through open(), which processes events: that would let further accounts arrive
    // before the first part could be looked at.
    auto* w = new frmViewPgroup;
    w->setAttribute(Qt::WA_DeleteOnClose);
    windows << w;
    w->show();
    auto* accounts = child<QTableWidget>(w, "SSDBGrid5");
    // Reads the list back from the grid. The pale yellow background of the first cell is taken as
    // the mark of an account whose type differs from its group's.
    const auto shown = [accounts] {
        QStringList rows;
        for (int r = 0; r < accounts->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 4; ++c) cells << accounts->item(r, c)->text();
            cells << (accounts->item(r, 0)->background().color() == QColor(0xff, 0xff, 0x80) ? "other" : "");
            rows << cells.join("|");
        }
        return rows;
    };
    // Taken straight after show() with no events processed in between. The part must hold
    // something, be shorter than the full list, and match its beginning row for row.
    const QStringList first = shown();
    ASSERT_FALSE(first.isEmpty());
    ASSERT_LT(first.size(), expected.size());
    EXPECT_EQ(first, expected.mid(0, first.size()));

    // Another group and back while the accounts are read.
    auto* list = child<QTableWidget>(w, "SSDBGrid4");
    clickCell(list, 1, 0);
    // Again read before any events run: the rows must be the start of the second group's list,
    // with nothing left over from the first.
    const QStringList secondFirst = shown();
    ASSERT_FALSE(secondFirst.isEmpty());
    EXPECT_EQ(secondFirst, second.mid(0, secondFirst.size()));
    clickCell(list, 0, 0);
    // Waiting runs the event loop, which is what brings in the remaining accounts. The short wait
    // after it gives rows from an abandoned reading time to turn up, and the exact comparison
    // would then fail on them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return accounts->rowCount() >= expected.size(); }));
    QTest::qWait(50);
    EXPECT_EQ(shown(), expected);
    // Another group chosen with the list scrolled to its end shows its accounts from the first.
    accounts->scrollToBottom();
    QApplication::processEvents();
    clickCell(list, 1, 0);
    QApplication::processEvents();
    // Row 0 at the top pixel of the viewport means the list has scrolled back to its start.
    EXPECT_EQ(accounts->rowAt(0), 0);

    // Closed while most of its accounts are still to come. It is kept out of the windows list
    // because it deletes itself; the guarded pointer turns null once the event loop has carried
    // out the deletion.
    auto* closed = new frmViewPgroup;
    closed->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<QWidget> gone = closed;
    closed->show();
    closed->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !gone; }));
    EXPECT_TRUE(desktop.messages.isEmpty());
}

// A row chosen while another program holds the file it reads: it becomes the current row, the
// list read for it is left empty and one message says so; chosen again once the file is free,
// the list shows.
TEST_F(BudgetViewWindows, ARowChosenWhileItsFileIsHeldListsNothingRead)
{
    // Names the grid that is clicked, the grid filled from it and the file that reading needs. The
    // window and row are given as functions because each window is opened inside the loop and its
    // row can be looked up only once it is filled.
    struct Case {
        const char* name;
        std::function<QWidget*(BudgetViewWindows&)> open;
        const char* rows;
        std::function<int(QTableWidget*)> row;
        const char* listedIn;
        QString heldFile;
        const char* message;
    };
    const Case cases[] = {
        {"personal groups", [](BudgetViewWindows& f) -> QWidget* { return f.open<frmViewPgroup>(); }, "SSDBGrid4",
         [](QTableWidget*) { return 5; }, "SSDBGrid5", session().fyDatabaseFile,
         "The accounts of the group can not be read."},
        {"cost center totals", [](BudgetViewWindows& f) -> QWidget* { return f.open<frmViewCenterTots>(); }, "SSDBGrid2",
         [](QTableWidget* rows) { return rowOf(rows, "800", "R"); }, "SSDBGrid5", session().fyDatabaseFile,
         "The linked cost centers can not be read."},
        {"vendor budget", [](BudgetViewWindows& f) -> QWidget* { return f.open<FrmViewVendor>(); }, "SSDBGrid4",
         [](QTableWidget*) { return 1; }, "SSDBGrid2", session().companyDatabaseFile,
         "The contracts of the vendor can not be read."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.messages.clear();
        QWidget* w = c.open(*this);
        auto* rows = child<QTableWidget>(w, c.rows);
        auto* listed = child<QTableWidget>(w, c.listedIn);
        const int row = c.row(rows);
        // Must be above 0, not just found, because the row before it is clicked to move away and
        // come back.
        ASSERT_GT(row, 0);
        // A first reading with the file free gives the number of rows expected again at the end.
        clickCell(rows, row, 0);
        const int count = listed->rowCount();
        ASSERT_GT(count, 0);
        // Leaves the row, so that the click made while the file is held is a real change of row.
        clickCell(rows, row - 1, 0);
        {
            // The file is held only inside this block; the destructor lets it go before the
            // results are checked.
            const test::HeldFile held(c.heldFile);
            clickCell(rows, row, 0);
        }
        ASSERT_EQ(desktop.messages.size(), 1);
        EXPECT_TRUE(desktop.messages.first().text.contains(c.message)) << desktop.messages.first().text.toStdString();
        EXPECT_EQ(rows->currentRow(), row);
        // Empty, rather than still showing the list of the row chosen before.
        EXPECT_EQ(listed->rowCount(), 0);

        // Leaves and returns with the file free: the full list comes back and the count of
        // messages stays at one.
        clickCell(rows, row - 1, 0);
        clickCell(rows, row, 0);
        EXPECT_EQ(desktop.messages.size(), 1);
        EXPECT_EQ(listed->rowCount(), count);
    }
}

TEST_F(BudgetViewWindows, CostCenterTotals)
{
    auto* w = open<frmViewCenterTots>();
    auto* rows = child<QTableWidget>(w, "SSDBGrid2");
    ASSERT_EQ(rows->rowCount(), 21);
    EXPECT_EQ(cell(w, "SSDBGrid2", 0, 1), "W");
    EXPECT_EQ(cell(w, "SSDBGrid2", 0, 2), "  Sales");
    // Looked up by center and by the letter in column 3, so the test does not rely on where the
    // row stands in the grid.
    const int r = rowOf(rows, "800", "R");
    ASSERT_GE(r, 0);
    clickCell(rows, r, 4);
    EXPECT_EQ(cell(w, "SSDBGrid2", r, 7), "$174,856.26");   // 524,568.77 over three months
    EXPECT_EQ(cell(w, "SSDBGrid1", 12, 1), "$524,568.77");
    ASSERT_EQ(child<QTableWidget>(w, "SSDBGrid5")->rowCount(), 2);
    EXPECT_EQ(cell(w, "SSDBGrid5", 0, 0), "100 Sales");
    EXPECT_EQ(child<QLabel>(w, "Lblratiochart2")->text(), "Fiscal year: 25.46%");
    EXPECT_EQ(child<QLabel>(w, "Lblratiochart3")->text(), "To date: 100.71%");
    QApplication::processEvents();   // the charts lay themselves out on queued events
    w->grab().save("/tmp/frmViewCenterTots.png");
    test::expectWholeAxisLabels(test::chartIn(child<ViewChart>(w, "MSChart1")), "cost center", 12, test::monthAxisTexts());
    // A working center lists no linked centers.
    clickCell(rows, 0, 0);
    EXPECT_EQ(child<QTableWidget>(w, "SSDBGrid5")->rowCount(), 0);
}

TEST_F(BudgetViewWindows, CashFlow)
{
    auto* w = open<Frmcashflow>();
    EXPECT_EQ(w->windowTitle(), "Net income");
    ASSERT_EQ(child<QTableWidget>(w, "SSDBGrid1")->rowCount(), 13);
    EXPECT_EQ(cell(w, "SSDBGrid1", 12, 0), "TOT");
    EXPECT_EQ(cell(w, "SSDBGrid1", 12, 1), "$528,138.01");
    EXPECT_EQ(cell(w, "SSDBGrid1", 12, 4), "$49,957.33");   // 528,138.01 - 449,484.75 - 28,695.93
    EXPECT_EQ(cell(w, "SSDBGrid2", 3, 0), "4");
    auto* actual = child<ViewChart>(w, "MSChart1");
    EXPECT_EQ(actual->seriesNames(), QStringList({"Revenues", "Expenses", "Capital", "Balance"}));
    EXPECT_EQ(actual->categories().size(), 12);
    QApplication::processEvents();   // the charts lay themselves out on queued events
    w->grab().save("/tmp/Frmcashflow.png");

    // Clicks near the left edge, on the box itself. A check box can be wider than the part that
    // reacts, so a click in the middle might miss it.
    QTest::mouseClick(child<QCheckBox>(w, "Check1"), Qt::LeftButton, {}, QPoint(6, 8));
    QTest::mouseClick(child<QCheckBox>(w, "Check3"), Qt::LeftButton, {}, QPoint(6, 8));
    // The boxes start checked, so two clicks leave two of four. The redrawn charts drop Revenues
    // and Capital, which ties Check1 and Check3 to the first and third series.
    EXPECT_EQ(w->checkedCount(), 2);
    EXPECT_EQ(actual->seriesNames().size(), 4);   // nothing changes before Redraw
    QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
    EXPECT_EQ(actual->seriesNames(), QStringList({"Expenses", "Balance"}));
    EXPECT_EQ(child<ViewChart>(w, "MSChart2")->seriesNames(), QStringList({"Expenses", "Balance"}));
    // Clears the two boxes still checked. Redrawing with none checked leaves the charts as they
    // were instead of emptying them.
    QTest::mouseClick(child<QCheckBox>(w, "Check2"), Qt::LeftButton, {}, QPoint(6, 8));
    QTest::mouseClick(child<QCheckBox>(w, "Check4"), Qt::LeftButton, {}, QPoint(6, 8));
    QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
    EXPECT_EQ(w->checkedCount(), 0);
    EXPECT_EQ(actual->seriesNames(), QStringList({"Expenses", "Balance"}));   // unchanged
}

TEST_F(BudgetViewWindows, MainWindowCommandsOpenTheViews)
{
    QPointer<MDIbudget> main = test::openMainWindow();
    for (const char* id : {"ID_ViewSummary", "ID_ViewCgroup", "ID_ViewPgroup", "ID_ViewCostCenter"}) main->dispatch(id);
    EXPECT_TRUE(desktop.messages.isEmpty());
    for (const char* name : {"frmViewsum", "frmViewCgroup", "frmViewPgroup", "frmViewCenterTots"})
        EXPECT_NE(main->childWindow(name), nullptr) << name;
    EXPECT_NE(main->showWindow("Frmcashflow"), nullptr);
    // Closing a group view closes the voucher window it opened.
    auto* group = qobject_cast<frmViewCgroup*>(main->childWindow("frmViewCgroup"));
    auto* accounts = child<QTableWidget>(group, "SSDBGrid5");
    accounts->setCurrentCell(0, 0);
    clickCell(accounts, 0, 0, Qt::RightButton);
    EXPECT_NE(main->childWindow("frmExplain"), nullptr);
    // Closing the view has to take the voucher window along; events are processed so that the
    // closing is complete before the main window is asked for it again.
    group->close();
    QApplication::processEvents();
    EXPECT_EQ(main->childWindow("frmExplain"), nullptr);
    delete main.data();
    // Deferred deletions are not carried out by a plain processEvents() outside an event loop, so
    // they are sent explicitly to finish off the windows before the fixture is torn down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The View commands choose which centers the summary view lists, and the view keeps that
// choice, in a maximised window of the main window.
TEST_F(BudgetViewWindows, ViewCommandsChooseTheCentersListed)
{
    // The first two cases send the same command on a year where one of the two tables has been
    // emptied, so the filter follows from which kind of center has rows. The third leaves the year
    // as it is and asks for the virtual centers outright.
    struct Case {
        const char* name;
        const char* command;
        const char* sql; // run on the year before the command
        const char* filter;
        QStringList centers;
        const char* caption;
    };
    const std::vector<Case> cases = {
        {"summary rows only", "ID_ViewSummary", "delete from virtual", "S", {"800 Commercial", "850 Operations"},
         "Summary Cost Centers"},
        {"virtual rows only", "ID_ViewSummary", "delete from summary", "V", {"900 Customer Facing"},
         "Virtual Cost Centers"},
        {"virtual command", "ID_ViewVirtual", "", "V", {"900 Customer Facing"}, "Virtual Cost Centers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one pass of the loop, so rows deleted by one case are back for the next. The
        // views have to be opened again after it to use the new copy.
        test::TestAppFolder folder; // a fresh copy of the year for each case
        test::openTutorialViews();
        if (*c.sql) fy().exec(c.sql);
        // A value that no case expects, so the check passes only if the command itself sets the
        // filter.
        session().summaryFilter = "A"; // left by an earlier opening
        QPointer<MDIbudget> main = test::openMainWindow();
        main->dispatch(c.command);
        auto* view = qobject_cast<frmViewsum*>(main->childWindow("frmViewsum"));
        ASSERT_NE(view, nullptr);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(view->parentWidget())) sub->showMaximized();
        QApplication::processEvents();
        EXPECT_EQ(session().summaryFilter, c.filter);
        auto* tree = child<QTreeWidget>(view, "TreeView1");
        QStringList centers;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) centers << tree->topLevelItem(i)->text(0);
        EXPECT_EQ(centers, c.centers);
        EXPECT_EQ(view->windowTitle(), c.caption);
        EXPECT_EQ(view->parentWidget()->windowTitle(), c.caption);
        EXPECT_TRUE(desktop.messages.isEmpty());
        // The main window and its deferred deletions are finished off while the folder of this
        // case still exists.
        delete main.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(BudgetViewWindows, PortugueseCaptionsByPosition)
{
    // Set before the first window opens, so that each window builds its captions in this language.
    session().language = 1;
    auto* sum = open<frmViewsum>();
    EXPECT_EQ(sum->windowTitle(), "Centros de Custo de Sumário");
    clickTool(sum, "ID_Virtual");
    EXPECT_EQ(sum->windowTitle(), "Centros de custo Virtuais");
    clickTool(sum, "ID_All");
    // The full list and the summary list share one caption here too, as in English.
    EXPECT_EQ(sum->windowTitle(), "Centros de Custo de Sumário");
    EXPECT_EQ(child<QLabel>(sum, "SSDBGrid1Caption")->text(), "Valores  AF: 1992A");
    EXPECT_EQ(child<QTableWidget>(sum, "SSDBGrid3")->horizontalHeaderItem(0)->text(), "Ano");
    EXPECT_EQ(child<QLabel>(sum, "Label18")->text(), "Não há histórico!");
    EXPECT_EQ(child<QPushButton>(sum, "Cmdbar")->text(), "Barra");

    auto* pers = open<frmViewPgroup>();   // one list column fewer than the corporate view
    EXPECT_EQ(child<QLabel>(pers, "SSDBGrid1Caption")->text(), "Valores  AF: 1992A");
    // With one column fewer, captions taken in sequence could slip by one after the list; a label
    // and a button from further on show that they did not.
    EXPECT_EQ(child<QLabel>(pers, "Label13")->text(), "Índices Realizado x Orçado");
    EXPECT_EQ(child<QPushButton>(pers, "cmdprint")->text(), "&Imprimir tela");
    auto* corp = open<frmViewCgroup>();
    EXPECT_EQ(child<QLabel>(corp, "Label15")->text(), "Média mensal realizada: ");
    EXPECT_EQ(child<QTableWidget>(corp, "SSDBGrid5")->horizontalHeaderItem(3)->text(), "Nome da conta");

    auto* tots = open<frmViewCenterTots>();
    EXPECT_EQ(child<QTableWidget>(tots, "SSDBGrid2")->horizontalHeaderItem(3)->text(), "E/R/C");
    EXPECT_EQ(child<QTableWidget>(tots, "SSDBGrid2")->horizontalHeaderItem(7)->text(), "Média realizada");
    EXPECT_EQ(child<QPushButton>(tots, "cmdprint")->text(), "&Imprimir tela");

    auto* flow = open<Frmcashflow>();
    EXPECT_EQ(child<QLabel>(flow, "SSDBGrid2Caption")->text(), "Valores orçados 1992A");
    EXPECT_EQ(child<QCheckBox>(flow, "Check4")->text(), "Saldo");
    // the charts' frames keep their own words in both languages
    EXPECT_EQ(child<QGroupBox>(flow, "Frame1")->title().toStdString(), "Actual");
    EXPECT_EQ(child<QGroupBox>(flow, "Frame2")->title().toStdString(), "Budget");
    EXPECT_EQ(child<QPushButton>(flow, "Command3")->text(), "&Cancelar");
}

// However the current node moves on from an account, the panel and the notes follow it.
TEST_F(BudgetViewWindows, SummaryBrowserNotesFollowTheCurrentNode)
{
    // Each way of moving gets the window, the tree and the node to reach. The arrow key needs no
    // target, since the node is the next one down.
    struct Case {
        const char* how;
        std::function<void(frmViewsum*, QTreeWidget*, QTreeWidgetItem*)> move;
    };
    const Case cases[] = {
        {"arrow key", [](frmViewsum*, QTreeWidget* tree, QTreeWidgetItem*) { QTest::keyClick(tree, Qt::Key_Down); }},
        {"click", [](frmViewsum*, QTreeWidget* tree, QTreeWidgetItem* next) { clickNode(tree, next); }},
        {"find", [](frmViewsum* w, QTreeWidget*, QTreeWidgetItem* next) {
             child<QLineEdit>(w, "ID_FindWhat")->setText(next->text(0));
             clickTool(w, "ID_Find");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        auto* w = open<frmViewsum>();
        auto* tree = child<QTreeWidget>(w, "TreeView1");
        clickNode(tree, node(tree, "4110 Product sales"));
        ASSERT_EQ(child<QLineEdit>(w, "ID_Account")->text(), "800  4110 Product sales");
        // The next visible row, which is where the Down key will land. Its text is checked so that
        // all three moves aim at the same account.
        QTreeWidgetItem* next = tree->itemBelow(tree->currentItem());
        ASSERT_EQ(next->text(0), "4120 Consulting fees");

        c.move(w, tree, next);
        EXPECT_EQ(tree->currentItem(), next);
        EXPECT_EQ(child<QLineEdit>(w, "ID_Account")->text(), "800  4120 Consulting fees");
        clickTool(w, "ID_Notes");
        QPointer<FrmAccNotes> notes;
        // Only a visible note window counts, as one closed earlier may still exist hidden. It is
        // deleted before the next pass, so that each case finds the window it opened itself.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* n = qobject_cast<FrmAccNotes*>(top); n && n->isVisible()) notes = n;
        ASSERT_TRUE(notes);
        EXPECT_EQ(notes->noteCenter(), "800");
        EXPECT_EQ(notes->noteAccount(), "4120");
        delete notes.data();
        w->close();
    }
}
