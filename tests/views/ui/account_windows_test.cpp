// The accounts window, the company-totals window and the entries drill-down, opened offscreen on
// the tutorial year and driven as a user would.
#include "support/TreeCenters.h"
#include "../AccountsFixture.h"

#include "organisation/ui/FrmAccNotes.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/PrinterService.h"
#include "common/InterfaceTexts.h"
#include "shell/ui/MDIbudget.h"
#include "support/LargeYear.h"
#include "support/MainWindowDriving.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"
#include "support/WidgetDriving.h"
#include "views/AccountView.h"
#include "views/ui/AccountPanels.h"
#include "views/ui/FrmViewCorp2.h"
#include "views/ui/ViewWidgets.h"
#include "views/ui/bdtree.h"
#include "views/ui/frmViewsum.h"
#include "views/ui/frmExplain.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <memory>

namespace orv::test {

using views::plainCell;
using views::shownCell;
using views::ViewChart;

namespace {

struct AccountWindows : TutorialAccounts {
    RecordingDesktop desk;
    QTemporaryDir layouts;
    AccountWindows() { ui::GridLayout::setFolderOverride(layouts.path()); }
    ~AccountWindows() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmExplain" || w->objectName() == "FrmAccNotes") delete w;
        ui::GridLayout::setFolderOverride(orv::test::scratchFolder());
    }
};

QTreeWidgetItem* node(QTreeWidget* tree, const QString& text, const QString& parentPrefix = {})
{
    orv::test::openCenters(tree);
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == text && (parentPrefix.isEmpty() || ((*it)->parent() && (*it)->parent()->text(0).startsWith(parentPrefix))))
            return *it;
    ADD_FAILURE() << "no node " << text.toStdString();
    return nullptr;
}

// Clicks a node as a user would: its parent expanded, the node scrolled into view.
void clickNode(QTreeWidget* tree, QTreeWidgetItem* item)
{
    if (item->parent()) item->parent()->setExpanded(true);
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

// A right press on a row of a grid (its first cell).
void rightClick(QTableWidget* grid, int row)
{
    grid->scrollToItem(grid->item(row, 0));
    QTest::mousePress(grid->viewport(), Qt::RightButton, {}, grid->visualItemRect(grid->item(row, 0)).center());
}

template <class W>
QTableWidget* grid(W& w, const char* name)
{
    return w.template findChild<QTableWidget*>(name);
}
template <class W>
QString caption(W& w, const char* gridName)
{
    return w.template findChild<QLabel*>(QString::fromLatin1(gridName) + "Caption")->text();
}
template <class W>
void tool(W& w, const char* id)
{
    w.template findChild<QAction*>(id)->trigger();
}

frmExplain* openExplain()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<frmExplain*>(w); e && e->isVisible()) return e;
    return nullptr;
}

QString runTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Prints through the printer service into a PDF file; returns the file's path.
template <class Print>
QString printToPdf(const QTemporaryDir& dir, const QString& name, Print print)
{
    const QString pdf = dir.filePath(name);
    ui::PrinterService::instance().setPrintToFile(pdf);
    print();
    ui::PrinterService::instance().setPrintToFile({});
    return pdf;
}

Currency columnSum(QTableWidget* g, int column)
{
    Currency sum;
    for (int r = 0; r < g->rowCount(); ++r) sum += views::cellAmount(g, r, column);
    return sum;
}

} // namespace

TEST_F(AccountWindows, AccountsWindowShowsAnAccountsPanels)
{
    bdtree w;
    w.resize(1100, 720);
    w.show();
    auto* tree = w.findChild<QTreeWidget*>("TreeView1");
    EXPECT_EQ(tree->topLevelItemCount(), 6);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "100 Sales");
    orv::test::openCenters(tree);
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), "4110 Product sales");
    EXPECT_EQ(caption(w, "SSDBGrid1"), "Amounts  FY: 1992A");
    EXPECT_FALSE(w.findChild<QAction*>("ID_Notes")->isEnabled());
    // The two list layouts are written at every opening.
    EXPECT_TRUE(QFileInfo::exists(layouts.filePath("ovtree2.grd")));
    EXPECT_TRUE(QFileInfo::exists(layouts.filePath("ovtree6.grd")));

    clickNode(tree, node(tree, "100 Sales"));
    EXPECT_FALSE(w.findChild<QAction*>("ID_Notes")->isEnabled());
    EXPECT_EQ(grid(w, "SSDBGrid1")->rowCount(), 0);

    clickNode(tree, node(tree, "4110 Product sales", "100"));
    EXPECT_TRUE(w.findChild<QAction*>("ID_Notes")->isEnabled());
    EXPECT_EQ(w.findChild<QLineEdit*>("ID_Account")->text(), "100  4110 Product sales");
    QTableWidget* amounts = grid(w, "SSDBGrid1");
    ASSERT_EQ(amounts->rowCount(), 13);
    EXPECT_EQ(shownCell(amounts, 0, 0), "1");
    EXPECT_EQ(shownCell(amounts, 0, 1), "$119,792.54");
    EXPECT_EQ(shownCell(amounts, 0, 2), "$116,812.50");
    EXPECT_EQ(shownCell(amounts, 12, 0), "Tot");
    EXPECT_EQ(shownCell(amounts, 12, 2), "$1,401,750.00");
    QTableWidget* stats = grid(w, "SSDBGrid8");
    ASSERT_EQ(stats->rowCount(), 6);
    EXPECT_EQ(shownCell(stats, 0, 0), "Actual to date");
    EXPECT_EQ(shownCell(stats, 0, 1), "$353,077.41");
    EXPECT_EQ(shownCell(stats, 2, 1), "($2,639.91)");   // the locale's negative currency form
    QTableWidget* rule = grid(w, "SSDBGrid5");
    ASSERT_EQ(rule->rowCount(), 8);
    EXPECT_EQ(shownCell(rule, 0, 1), "History");
    EXPECT_EQ(shownCell(rule, 1, 1), "Revenue ");
    EXPECT_EQ(shownCell(rule, 4, 0), "Apply percentual of");
    EXPECT_EQ(shownCell(rule, 4, 1), "5");
    QTableWidget* history = grid(w, "SSDBGrid3");
    EXPECT_EQ(caption(w, "SSDBGrid3"), "History");
    ASSERT_EQ(history->rowCount(), 2);
    EXPECT_EQ(shownCell(history, 1, 0), "1991");
    EXPECT_EQ(shownCell(history, 1, 1), "$1,380,000.00");
    // Ratios: the twelve months against the year's budget, the stored year to date.
    EXPECT_EQ(w.findChild<QLabel*>("Lblratiochart2")->text(), "25.19%");
    EXPECT_EQ(w.findChild<QLabel*>("Lblratiochart3")->text(), "100.75%");
    EXPECT_EQ(w.findChild<ViewChart*>("MSChart3")->seriesValues(), (QList<QList<double>>{{100.0, 0.0}}));
    auto* monthly = w.findChild<ViewChart*>("MSChart1");
    EXPECT_TRUE(monthly->isVisible());
    EXPECT_EQ(monthly->categories().first(), "Jan");
    EXPECT_DOUBLE_EQ(monthly->seriesValues().at(0).at(2), 120972.43);
    // A history rule with subjects allowed lists its subject group (none here).
    EXPECT_EQ(w.listMode(), 6);
    EXPECT_EQ(caption(w, "SSDBGrid2"), "There are no subjects associated with this account:    100 4110  Product sales");

    w.findChild<QPushButton*>("Cmdline")->click();
    clickNode(tree, node(tree, "5410 Professional fees", "300"));
    EXPECT_EQ(monthly->kind(), ViewChart::Kind::Line);   // the chart type stays
    QTableWidget* list = grid(w, "SSDBGrid2");
    EXPECT_EQ(caption(w, "SSDBGrid2"), "Subjects associated with this account:    300 5410  Professional fees");
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(shownCell(list, 0, 0), "0002-001");
    EXPECT_EQ(list->horizontalHeaderItem(1)->text(), "Name");

    clickNode(tree, node(tree, "5220 Equipment maintenance", "200"));
    EXPECT_EQ(w.listMode(), 2);
    EXPECT_EQ(caption(w, "SSDBGrid2"),
              "Contracts associated with this account:    200 5220  Equipment maintenance");
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(shownCell(list, 0, 1), "PM-0455");
    EXPECT_EQ(shownCell(list, 0, 10), "0000-000");
    EXPECT_EQ(shownCell(list, 0, 12), "$14,400.00");
    EXPECT_TRUE(list->isColumnHidden(13));
    const QString pdf = printToPdf(layouts, "list.pdf", [&w] { tool(w, "ID_Print"); });
    const QString printed = runTool("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(printed.contains("Year: 1992 Current Contracts associated with this account:")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("PM-0455"));

    w.grab().save("/tmp/bdtree.png");

    // Collapsing a node empties every panel.
    node(tree, "100 Sales")->setExpanded(false);
    EXPECT_EQ(grid(w, "SSDBGrid1")->rowCount(), 0);
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_FALSE(monthly->isVisible());
    EXPECT_FALSE(w.findChild<QAction*>("ID_Notes")->isEnabled());
    EXPECT_EQ(w.findChild<QLineEdit*>("ID_Account")->text(), " ");
}

TEST_F(AccountWindows, AccountsWindowDrillsIntoTheVouchers)
{
    bdtree w;
    w.show();
    auto* tree = w.findChild<QTreeWidget*>("TreeView1");
    clickNode(tree, node(tree, "4110 Product sales", "100"));
    QTableWidget* amounts = grid(w, "SSDBGrid1");

    QTest::mousePress(amounts->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(amounts->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(openExplain());   // a left click opens nothing

    rightClick(amounts, 2);   // March
    EXPECT_EQ(session().explainMode, "W");
    EXPECT_EQ(session().explainMonth, "03");
    frmExplain* e = openExplain();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->windowTitle(), "Explain 031004110");
    QTableWidget* entries = e->findChild<QTableWidget*>("SSDBGrid1");
    EXPECT_EQ(caption(*e, "SSDBGrid1"), "Entries for account: 4110 cost center: 100 month: 03");
    EXPECT_GT(entries->rowCount(), 0);
    EXPECT_EQ(columnSum(entries, 3), amount("120972.43"));
    EXPECT_TRUE(entries->isColumnHidden(5));
    e->findChild<QPushButton*>("Cmdshow")->click();
    EXPECT_TRUE(e->wide());
    EXPECT_FALSE(entries->isColumnHidden(5));
    EXPECT_FALSE(e->findChild<QPushButton*>("Cmdshow")->isEnabled());
    const QString wide = printToPdf(layouts, "wide.pdf", [e] { e->findChild<QPushButton*>("cmdprint")->click(); });
    EXPECT_TRUE(runTool("pdfinfo", {wide}).contains("792 x 612")) << "landscape with the history shown";
    e->findChild<QPushButton*>("Cmdhide")->click();
    EXPECT_TRUE(entries->isColumnHidden(5));
    const QString narrow = printToPdf(layouts, "narrow.pdf", [e] { e->findChild<QPushButton*>("cmdprint")->click(); });
    EXPECT_TRUE(runTool("pdfinfo", {narrow}).contains("612 x 792")) << "portrait with the history hidden";
    EXPECT_TRUE(runTool("pdftotext", {"-layout", narrow, "-"}).contains("Accounting Entries 1992 Current"));

    // The total row lists the whole year; the open drill-down is replaced.
    QPointer<frmExplain> first = e;
    rightClick(amounts, 12);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(session().explainMode, "R");
    EXPECT_EQ(session().explainMonth, "03");
    e = openExplain();
    ASSERT_TRUE(e);
    EXPECT_EQ(columnSum(e->findChild<QTableWidget*>("SSDBGrid1"), 3), amount("353077.41"));
}

// A right click on the amounts grid drills into the month under the pointer (or the year, on the
// total row), whichever row was current, and makes it the current row; below the rows it opens
// nothing.
TEST_F(AccountWindows, RightClickDrillsIntoTheMonthUnderThePointer)
{
    struct Window {
        const char* name;
        std::function<QWidget*()> make;
        const char* monthMode;
        const char* yearMode;
    };
    const Window windows[] = {{"bdtree", [] { return new bdtree; }, "W", "R"},
                              {"FrmViewCorp2", [] { return new FrmViewCorp2; }, "T", "G"}};
    struct Case {
        int currentRow;   // made current by a left click first, -1 for none
        int row;
        const char* mode;   // "month" or "year"
        const char* month;
    };
    const Case cases[] = {{-1, 2, "month", "03"}, {12, 3, "month", "04"}, {5, 12, "year", "04"}, {12, 0, "month", "01"}};
    for (const Window& win : windows) {
        std::unique_ptr<QWidget> w(win.make());
        w->resize(1100, 900);
        w->show();
        auto* tree = w->findChild<QTreeWidget*>("TreeView1");
        clickNode(tree, node(tree, "4110 Product sales"));
        QTableWidget* amounts = w->findChild<QTableWidget*>("SSDBGrid1");
        ASSERT_EQ(amounts->rowCount(), 13) << win.name;
        for (const Case& c : cases) {
            const std::string name = std::string(win.name) + " row " + std::to_string(c.row);
            if (c.currentRow >= 0) {
                const QPoint at = amounts->visualItemRect(amounts->item(c.currentRow, 0)).center();
                QTest::mouseClick(amounts->viewport(), Qt::LeftButton, {}, at);
            }
            session().explainMode.clear();
            rightClick(amounts, c.row);
            EXPECT_EQ(session().explainMode, std::string(c.mode) == "month" ? win.monthMode : win.yearMode) << name;
            EXPECT_EQ(session().explainMonth, c.month) << name;
            EXPECT_EQ(amounts->currentRow(), c.row) << name;
            EXPECT_TRUE(openExplain()) << name;
        }
        // Below the total row nothing is under the pointer (the grid, as tall as its rows, made
        // taller to have room there).
        amounts->setMaximumHeight(QWIDGETSIZE_MAX);
        amounts->setMinimumHeight(amounts->height() + 40);
        QApplication::processEvents();
        const QRect total = amounts->visualItemRect(amounts->item(12, 0));
        ASSERT_LT(total.bottom() + 10, amounts->viewport()->height()) << win.name;
        session().explainMode.clear();
        QTest::mousePress(amounts->viewport(), Qt::RightButton, {}, QPoint(total.center().x(), total.bottom() + 10));
        EXPECT_EQ(session().explainMode, "") << win.name;
    }
}

// Choosing an account leaves no row of the amounts highlighted in any of the tree views: neither
// one the window chose while it read the months nor the one the user chose for the account before.
TEST_F(AccountWindows, ChoosingAnAccountLeavesNoRowHighlighted)
{
    const std::pair<const char*, std::function<QWidget*()>> windows[] = {
        {"bdtree", [] { return new bdtree; }},
        {"FrmViewCorp2", [] { return new FrmViewCorp2; }},
        {"frmViewsum", [] { return new frmViewsum; }},
    };
    for (const auto& [name, make] : windows) {
        SCOPED_TRACE(name);
        std::unique_ptr<QWidget> w(make());
        w->resize(1100, 900);
        w->show();
        auto* tree = w->findChild<QTreeWidget*>("TreeView1");
        QTableWidget* amounts = w->findChild<QTableWidget*>("SSDBGrid1");
        const auto highlighted = [amounts] {
            QList<int> rows;
            for (const QModelIndex& i : amounts->selectionModel()->selectedRows()) rows << i.row();
            return rows;
        };
        clickNode(tree, node(tree, "4110 Product sales"));
        ASSERT_EQ(amounts->rowCount(), 13);
        EXPECT_EQ(highlighted(), QList<int>());
        EXPECT_EQ(amounts->currentRow(), -1);

        // A month the user chose, then the next account by the arrow key.
        QTest::mouseClick(amounts->viewport(), Qt::LeftButton, {}, amounts->visualItemRect(amounts->item(3, 0)).center());
        ASSERT_EQ(highlighted(), QList<int>{3});
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Down);
        ASSERT_NE(tree->currentItem()->text(0), "4110 Product sales");
        ASSERT_EQ(amounts->rowCount(), 13);
        EXPECT_EQ(highlighted(), QList<int>());
        EXPECT_EQ(amounts->currentRow(), -1);
    }
}

// A center's accounts are made when it is opened (a large year has hundreds of thousands): until
// then its branch shows and it has no nodes; the keys open it as a person does and its accounts
// come in their order.
TEST_F(AccountWindows, AccountsWindowMakesACentersAccountsWhenItIsOpened)
{
    bdtree w;
    w.show();
    auto* tree = w.findChild<QTreeWidget*>("TreeView1");
    ASSERT_GT(tree->topLevelItemCount(), 1);
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        EXPECT_EQ(tree->topLevelItem(i)->childCount(), 0) << i;
        EXPECT_EQ(tree->topLevelItem(i)->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator) << i;
    }
    QTreeWidgetItem* center = tree->topLevelItem(0);
    tree->setFocus();
    tree->setCurrentItem(center);
    QTest::keyClick(tree, Qt::Key_Right);
    EXPECT_TRUE(center->isExpanded());
    ASSERT_GT(center->childCount(), 0);
    EXPECT_EQ(center->child(0)->text(0), "4110 Product sales");
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(tree->currentItem(), center->child(0));
    EXPECT_EQ(w.findChild<QLineEdit*>("ID_Account")->text(), "100  4110 Product sales");
    EXPECT_EQ(tree->topLevelItem(1)->childCount(), 0);
}

TEST_F(AccountWindows, AccountsWindowSearch)
{
    bdtree w;
    w.show();
    auto* tree = w.findChild<QTreeWidget*>("TreeView1");
    auto* what = w.findChild<QLineEdit*>("ID_FindWhat");
    tool(w, "ID_Previous");
    EXPECT_EQ(w.lastFoundNode(), 0);
    what->setText("office");
    tool(w, "ID_Find");
    EXPECT_EQ(w.lastFoundNode(), 0);   // letter case counts
    what->setText("Office");
    tool(w, "ID_Find");
    ASSERT_NE(w.lastFoundNode(), 0);
    EXPECT_EQ(tree->currentItem()->text(0), "5210 Office rent");
    EXPECT_EQ(w.findChild<QLineEdit*>("ID_Account")->text(), "100  5210 Office rent");
    const int first = w.lastFoundNode();
    tool(w, "ID_Next");
    EXPECT_GT(w.lastFoundNode(), first);
    EXPECT_EQ(tree->currentItem()->text(0), "5330 Office supplies");
    // A cost-center number finds the center node first: the panels keep the account shown.
    what->setText("300 F");
    tool(w, "ID_Find");
    EXPECT_EQ(tree->currentItem()->text(0), "300 Finance");
    EXPECT_FALSE(w.findChild<QAction*>("ID_Notes")->isEnabled());
    EXPECT_EQ(w.findChild<QLineEdit*>("ID_Account")->text(), "100  5330 Office supplies");
    EXPECT_EQ(grid(w, "SSDBGrid1")->rowCount(), 13);

    // A printer that can not take the window's image: the print-screen message alone.
    printToPdf(layouts, "no-such-folder/screen.pdf", [&w] { tool(w, "ID_Screen"); });
    ASSERT_EQ(desk.messages.size(), 1);
    EXPECT_EQ(desk.messages.at(0).text, "Can not print screen on this type of printer!");
    EXPECT_EQ(desk.messages.at(0).title, "Orvanta Print Screen");
    EXPECT_EQ(grid(w, "SSDBGrid1")->rowCount(), 13);
}

TEST_F(AccountWindows, AccountsWindowInPortuguese)
{
    session().language = 1;
    bdtree w;
    ASSERT_GE(session().formTexts.size(), 76);
    const QStringList t = session().formTexts;
    EXPECT_EQ(w.windowTitle(), t.at(0));
    EXPECT_EQ(caption(w, "SSDBGrid1"), t.at(8) + " 1992A");
    EXPECT_EQ(grid(w, "SSDBGrid1")->horizontalHeaderItem(1)->text(), t.at(10));
    // The list layout files carry the captions of the interface language.
    const auto layout = ui::GridLayout::load(ui::GridLayout::filePath("\\ovtree2.grd"));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->columns.at(0).caption, t.at(31));
    EXPECT_EQ(layout->columns.at(13).caption, "Frequency");
    auto* tree = w.findChild<QTreeWidget*>("TreeView1");
    w.show();
    clickNode(tree, node(tree, "4110 Product sales", "100"));
    EXPECT_EQ(shownCell(grid(w, "SSDBGrid8"), 0, 0), t.at(24));
    EXPECT_TRUE(caption(w, "SSDBGrid2").startsWith(t.at(58) + ":    100 4110"));
}

TEST_F(AccountWindows, CompanyTotalsWindow)
{
    FrmViewCorp2 w;
    w.resize(1100, 720);
    w.show();
    auto* tree = w.findChild<QTreeWidget*>("TreeView1");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* company = tree->topLevelItem(0);
    EXPECT_EQ(company->text(0), "001 Tutorial Company");
    EXPECT_FALSE(company->isExpanded());
    ASSERT_EQ(company->childCount(), 2 + 36);   // the two classes, corporate and mask accounts
    EXPECT_EQ(company->child(0)->text(0), "ALL EXPENSES");
    EXPECT_EQ(company->child(1)->text(0), "ALL REVENUES");

    clickNode(tree, company->child(0));
    EXPECT_EQ(w.displayMode(), "C");
    EXPECT_FALSE(w.findChild<QAction*>("ID_Notes")->isEnabled());
    QTableWidget* amounts = grid(w, "SSDBGrid1");
    ASSERT_EQ(amounts->rowCount(), 13);
    EXPECT_EQ(shownCell(amounts, 12, 0), "TOT");
    QTableWidget* stats = grid(w, "SSDBGrid8");
    EXPECT_EQ(shownCell(stats, 0, 1), "$449,484.75");
    EXPECT_EQ(shownCell(stats, 5, 1), "$149,828.25");
    const auto q1 = w.findChild<ViewChart*>("MSChart7")->seriesValues();
    EXPECT_DOUBLE_EQ(q1.at(0).at(0), 449484.75);
    EXPECT_EQ(w.findChild<ViewChart*>("MSChart4")->seriesValues().at(0).at(0), 0.0);

    clickNode(tree, node(tree, "4110 Product sales"));
    EXPECT_EQ(w.displayMode(), " ");
    EXPECT_EQ(w.findChild<QLineEdit*>("ID_Account")->text(), "4110 Product sales");
    EXPECT_EQ(shownCell(amounts, 12, 0), "Tot");
    EXPECT_EQ(caption(w, "SSDBGrid3"), "History");
    EXPECT_EQ(grid(w, "SSDBGrid3")->rowCount(), 2);   // the zero center's history
    EXPECT_EQ(w.findChild<QLabel*>("Lblratiochart3")->text(), "100.75%");

    rightClick(amounts, 0);
    EXPECT_EQ(session().explainMode, "T");
    EXPECT_EQ(session().explainMonth, "01");
    frmExplain* e = openExplain();
    ASSERT_TRUE(e);
    EXPECT_EQ(columnSum(e->findChild<QTableWidget*>("SSDBGrid1"), 3), amount("119792.54"));

    // A mask total has no corporate row.
    const auto maskNodes = tree->findItems("5300 ", Qt::MatchStartsWith | Qt::MatchRecursive);
    ASSERT_EQ(maskNodes.size(), 1);
    clickNode(tree, maskNodes.first());
    EXPECT_EQ(amounts->rowCount(), 13);
    EXPECT_EQ(caption(w, "SSDBGrid3"), "History");

    // Search: the classes, then nothing; back to the first class.
    auto* what = w.findChild<QLineEdit*>("ID_FindWhat");
    what->setText("ALL");
    tool(w, "ID_Find");
    EXPECT_EQ(w.lastFoundNode(), 2);
    EXPECT_EQ(w.displayMode(), "C");
    tool(w, "ID_Next");
    EXPECT_EQ(w.lastFoundNode(), 3);
    tool(w, "ID_Next");
    EXPECT_EQ(w.lastFoundNode(), 3);
    tool(w, "ID_Previous");
    EXPECT_EQ(w.lastFoundNode(), 2);

    clickNode(tree, company);
    EXPECT_EQ(amounts->rowCount(), 0);
    EXPECT_FALSE(w.findChild<ViewChart*>("MSChart1")->isVisible());
    EXPECT_TRUE(desk.messages.isEmpty());
}


// However the current node moves on from an account (arrow key, click, Find), the panels show
// the new current account and the drill-down and the notes work on it; a cost center found
// later leaves them on the account still shown.
TEST_F(AccountWindows, AccountsWindowActionsFollowTheShownAccount)
{
    struct Case {
        const char* how;
        std::function<void(bdtree&, QTreeWidget*, QTreeWidgetItem*)> move;
    };
    const Case cases[] = {
        {"arrow key", [](bdtree&, QTreeWidget* tree, QTreeWidgetItem*) { QTest::keyClick(tree, Qt::Key_Down); }},
        {"click", [](bdtree&, QTreeWidget* tree, QTreeWidgetItem* next) { clickNode(tree, next); }},
        {"find", [](bdtree& w, QTreeWidget*, QTreeWidgetItem* next) {
             w.findChild<QLineEdit*>("ID_FindWhat")->setText(next->text(0));
             tool(w, "ID_Find");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        bdtree w;
        w.show();
        auto* tree = w.findChild<QTreeWidget*>("TreeView1");
        clickNode(tree, node(tree, "4110 Product sales", "100"));
        QTreeWidgetItem* next = tree->itemBelow(tree->currentItem());
        ASSERT_EQ(next->text(0), "4120 Consulting fees");

        c.move(w, tree, next);
        EXPECT_EQ(tree->currentItem(), next);
        EXPECT_EQ(w.findChild<QLineEdit*>("ID_Account")->text(), "100  4120 Consulting fees");
        QTableWidget* amounts = grid(w, "SSDBGrid1");
        rightClick(amounts, 0);
        EXPECT_EQ(session().explainAccount, "4120");
        EXPECT_EQ(session().explainCenter, "100");
        tool(w, "ID_Notes");
        FrmAccNotes* notes = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* n = qobject_cast<FrmAccNotes*>(top); n && n->isVisible()) notes = n;
        ASSERT_TRUE(notes);
        EXPECT_EQ(notes->noteAccount(), "4120");
        EXPECT_EQ(notes->noteCenter(), "100");

        w.findChild<QLineEdit*>("ID_FindWhat")->setText("300 F");
        tool(w, "ID_Find");
        EXPECT_EQ(tree->currentItem()->text(0), "300 Finance");
        session().explainAccount.clear();
        rightClick(amounts, 0);
        EXPECT_EQ(session().explainAccount, "4120");
        EXPECT_EQ(session().explainCenter, "100");
    }
}

// A year larger than the part of it the window reads at a time: the window shows at once with
// the first nodes, the rest come while the events go on, and the whole tree is the one the read
// of the year's accounts gives. A Find asked for meanwhile is made once the last node has come;
// a window closed meanwhile goes, reading no further and saying nothing.
TEST_F(AccountWindows, AccountsWindowFillsALargeYearAPartAtATime)
{
    addLargeCenters(2, 2600);
    QStringList expected;
    {
        Database db = fy();
        QString center;
        views::walkAccountTreeRows(db, [&](const views::AccountTreeRow& r) {
            if (r.center != center) expected << r.center + " " + r.centerName;
            center = r.center;
            expected << r.account + " " + r.accountName;
        });
    }
    auto* w = new bdtree;
    const QPointer<bdtree> window = w;
    w->show();
    auto* tree = w->findChild<QTreeWidget*>("TreeView1");
    const auto nodeTexts = [tree] {
        QStringList texts;
        orv::test::openCenters(tree);
        for (QTreeWidgetItemIterator it(tree); *it; ++it) texts << (*it)->text(0);
        return texts;
    };
    const QStringList first = nodeTexts();
    EXPECT_FALSE(first.isEmpty());
    ASSERT_LT(first.size(), expected.size());
    EXPECT_EQ(first, expected.mid(0, first.size()));

    w->findChild<QLineEdit*>("ID_FindWhat")->setText("701 Large 701");
    tool(*w, "ID_Find");
    EXPECT_FALSE(tree->currentItem() && tree->currentItem()->text(0) == "701 Large 701");
    ASSERT_TRUE(QTest::qWaitFor([&] { return nodeTexts().size() >= expected.size(); }));
    EXPECT_EQ(nodeTexts(), expected);
    ASSERT_TRUE(tree->currentItem());
    EXPECT_EQ(tree->currentItem()->text(0), "701 Large 701");
    w->close();

    w = new bdtree;
    const QPointer<bdtree> closed = w;
    w->show();
    w->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window && !closed; }));
    EXPECT_TRUE(desk.messages.isEmpty());
}

// The entries drill-down opens as a normal child window with its own frame over its caller,
// whether the caller is maximised or not: the caller keeps its state, the drill-down lies
// within the main window's frame and Ctrl+F4 closes it.
TEST_F(AccountWindows, DrillDownOpensAsANormalWindowOverAnyCaller)
{
    struct Case {
        const char* state;
        bool maximized;
    };
    for (const Case& c : {Case{"maximised caller", true}, Case{"normal caller", false}}) {
        SCOPED_TRACE(c.state);
        // The main window of a small screen: the accounts window fits its area as a normal
        // window (one that needs more than the area opens maximised).
        QPointer<MDIbudget> main = new MDIbudget;
        main->resize(1024, 768);
        main->show();
        session().loggedIn = true;
        session().userId = "ADMINIST";
        session().userRights.fill(true);
        main->loginWindow()->hide();
        main->dispatch("ID_Accounts");
        QWidget* accounts = main->childWindow("bdtree");
        ASSERT_NE(accounts, nullptr);
        auto* accountsFrame = qobject_cast<QMdiSubWindow*>(accounts->parentWidget());
        ASSERT_NE(accountsFrame, nullptr);
        if (c.maximized) accountsFrame->showMaximized();
        QApplication::processEvents();
        auto* tree = child<QTreeWidget>(accounts, "TreeView1");
        clickNode(tree, node(tree, "4110 Product sales"));
        auto* amounts = child<QTableWidget>(accounts, "SSDBGrid1");
        amounts->setCurrentCell(2, 0);
        QTest::mousePress(amounts->viewport(), Qt::RightButton, {}, QPoint(5, 5));
        QApplication::processEvents();

        QWidget* explain = main->childWindow("frmExplain");
        ASSERT_NE(explain, nullptr);
        auto* frame = qobject_cast<QMdiSubWindow*>(explain->parentWidget());
        ASSERT_NE(frame, nullptr);
        EXPECT_FALSE(frame->isMaximized());
        EXPECT_EQ(accountsFrame->isMaximized(), c.maximized);
        EXPECT_EQ(main->mdiArea()->activeSubWindow(), frame);
        const QRect area = main->mdiArea()->viewport()->rect();
        EXPECT_TRUE(area.contains(frame->geometry())) << frame->geometry().x() << "," << frame->geometry().width();
        EXPECT_GT(frame->height() - explain->height(), 10) << "a title bar of its own";
        QTest::keyClick(explain, Qt::Key_F4, Qt::ControlModifier);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(main->childWindow("frmExplain"), nullptr);
        EXPECT_EQ(accountsFrame->isMaximized(), c.maximized);
        delete main.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}


// The company totals likewise: however the current node moves on from an account (arrow key,
// click, Find), the panels show the new current account and the drill-down and the notes work on
// it (notes under the center of zeros); the company node found later leaves them on the account
// still shown.
TEST_F(AccountWindows, CompanyTotalsActionsFollowTheShownAccount)
{
    struct Case {
        const char* how;
        std::function<void(FrmViewCorp2&, QTreeWidget*, QTreeWidgetItem*)> move;
    };
    const Case cases[] = {
        {"arrow key", [](FrmViewCorp2&, QTreeWidget* tree, QTreeWidgetItem*) { QTest::keyClick(tree, Qt::Key_Down); }},
        {"click", [](FrmViewCorp2&, QTreeWidget* tree, QTreeWidgetItem* next) { clickNode(tree, next); }},
        {"find", [](FrmViewCorp2& w, QTreeWidget*, QTreeWidgetItem* next) {
             w.findChild<QLineEdit*>("ID_FindWhat")->setText(next->text(0));
             tool(w, "ID_Find");
         }},
    };
    const Currency budget4120 =
        Currency::fromRaw(fy().scalar("SELECT budgetcy FROM corporate WHERE accnumber = ?", {"4120"}).toLongLong());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        FrmViewCorp2 w;
        w.show();
        auto* tree = w.findChild<QTreeWidget*>("TreeView1");
        clickNode(tree, node(tree, "4110 Product sales"));
        QTableWidget* amounts = grid(w, "SSDBGrid1");
        ASSERT_NE(views::cellAmount(amounts, 12, 2), budget4120);
        QTreeWidgetItem* next = tree->itemBelow(tree->currentItem());
        ASSERT_EQ(next->text(0), "4120 Consulting fees");

        c.move(w, tree, next);
        EXPECT_EQ(tree->currentItem(), next);
        EXPECT_EQ(w.findChild<QLineEdit*>("ID_Account")->text(), "4120 Consulting fees");
        EXPECT_EQ(views::cellAmount(amounts, 12, 2), budget4120);
        rightClick(amounts, 0);
        EXPECT_EQ(session().explainAccount, "4120");
        ASSERT_TRUE(w.findChild<QAction*>("ID_Notes")->isEnabled());
        tool(w, "ID_Notes");
        FrmAccNotes* notes = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* n = qobject_cast<FrmAccNotes*>(top); n && n->isVisible()) notes = n;
        ASSERT_TRUE(notes);
        EXPECT_EQ(notes->noteAccount(), "4120");
        EXPECT_EQ(notes->noteCenter(), "000");

        w.findChild<QLineEdit*>("ID_FindWhat")->setText("001 Tut");
        tool(w, "ID_Find");
        EXPECT_EQ(tree->currentItem()->text(0), "001 Tutorial Company");
        EXPECT_EQ(views::cellAmount(amounts, 12, 2), budget4120);
        session().explainAccount.clear();
        rightClick(amounts, 0);
        EXPECT_EQ(session().explainAccount, "4120");
    }
}

// A note being written in the notes window of the accounts or the company-totals window is asked
// about before its opener goes, however the opener is left (its Exit tool, Escape, its close
// box), the opener maximised: Cancel keeps both, the notes window in front and active (also once
// the activation a click on the opener brings has come after the close); No closes
// both and writes nothing.
TEST_F(AccountWindows, NotesWindowIsAskedFirstAndStaysInFront)
{
    const std::vector<std::pair<const char*, const char*>> openers{{"ID_Accounts", "bdtree"},
                                                                   {"ID_ViewCorp", "FrmViewCorp2"}};
    const std::vector<std::pair<const char*, std::function<void(QWidget*)>>> ways{
        {"Exit tool", [](QWidget* w) { w->findChild<QAction*>("ID_Exit")->trigger(); }},
        {"Escape", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }},
        {"close box", [](QWidget* w) { w->parentWidget()->close(); }},
    };
    const auto notesRows = [] { return fy().scalar("SELECT count(*) FROM Accnotes").toInt(); };
    const int notesBefore = notesRows();
    QPointer<MDIbudget> main = openMainWindow();
    main->resize(1024, 700);
    for (const auto& [command, name] : openers)
        for (const auto& [way, leave] : ways) {
            SCOPED_TRACE(std::string(name) + ", " + way);
            main->dispatch(command);
            QPointer<QWidget> opener = main->childWindow(name);
            ASSERT_NE(opener, nullptr);
            qobject_cast<QMdiSubWindow*>(opener->parentWidget())->showMaximized();
            auto* tree = child<QTreeWidget>(opener, "TreeView1");
            clickNode(tree, node(tree, "4110 Product sales", name == std::string("bdtree") ? "100" : QString()));
            tool(*opener, "ID_Notes");
            QPointer<QWidget> notes = main->childWindow("FrmAccNotes");
            ASSERT_NE(notes, nullptr);
            child<QPushButton>(notes, "Cmdnew")->click();
            QTest::keyClicks(child<QPlainTextEdit>(notes, "Txtnote"), "Call the bank");
            main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(opener->parentWidget()));
            desk.messages.clear();

            desk.answers << MsgResult::Cancel;
            leave(opener);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // The activation a click on the opener's frame brings on a desktop, after the close.
            main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(opener->parentWidget()));
            QCoreApplication::processEvents();
            ASSERT_TRUE(opener && opener->isVisible());
            ASSERT_TRUE(notes && notes->isVisible());
            ASSERT_EQ(desk.messages.size(), 1) << desk.messageTexts().join(" | ").toStdString();
            EXPECT_TRUE(desk.lastMessage().text.startsWith("The new note on ")) << desk.lastMessage().text.toStdString();
            QMdiSubWindow* notesFrame = qobject_cast<QMdiSubWindow*>(notes->parentWidget());
            EXPECT_EQ(main->mdiArea()->activeSubWindow(), notesFrame);
            EXPECT_EQ(main->mdiArea()->subWindowList(QMdiArea::StackingOrder).last(), notesFrame);

            desk.answers << MsgResult::No;
            leave(opener);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(opener.isNull() || !opener->isVisible());
            EXPECT_TRUE(notes.isNull() || !notes->isVisible());
            EXPECT_EQ(notesRows(), notesBefore);
        }
    closeMainWindow(main);
}

// Another account chosen in the tree while a note is being written for the account shown: the note
// is asked about first. Cancel keeps the note in front (also once the activation the click brings
// has come after the question) and the view on the account the note is
// for, its tree back on that node; No drops the note and shows the account chosen.
TEST_F(AccountWindows, AnotherAccountAsksAboutTheNoteOfTheOneShown)
{
    struct Opener {
        const char* command;
        const char* name;
        const char* center;   // the tree's center the accounts are taken from
    };
    const std::vector<Opener> openers{{"ID_Accounts", "bdtree", "100"},
                                      {"ID_ViewCorp", "FrmViewCorp2", ""},
                                      {"ID_ViewSummary", "frmViewsum", ""}};
    const auto notesRows = [] { return fy().scalar("SELECT count(*) FROM Accnotes").toInt(); };
    const int notesBefore = notesRows();
    session().summaryFilter = "A";
    QPointer<MDIbudget> main = openMainWindow();
    main->resize(1024, 700);
    for (const Opener& o : openers) {
        SCOPED_TRACE(o.name);
        main->dispatch(o.command);
        QPointer<QWidget> opener = main->childWindow(o.name);
        ASSERT_NE(opener, nullptr);
        auto* tree = child<QTreeWidget>(opener, "TreeView1");
        QTreeWidgetItem* first = node(tree, "4110 Product sales", o.center);
        ASSERT_TRUE(first && first->parent());
        orv::test::openCenters(first->treeWidget());
        QTreeWidgetItem* other = first->parent()->child(first->parent()->indexOfChild(first) + 1);
        ASSERT_TRUE(other);
        clickNode(tree, first);
        const auto shownAccount = [&] { return opener->findChild<QWidget*>("ID_Account")->property("text").toString(); };
        const QString shown = shownAccount();
        ASSERT_TRUE(shown.contains("4110")) << shown.toStdString();
        tool(*opener, "ID_Notes");
        QPointer<QWidget> notes = main->childWindow("FrmAccNotes");
        ASSERT_NE(notes, nullptr);
        child<QPushButton>(notes, "Cmdnew")->click();
        QTest::keyClicks(child<QPlainTextEdit>(notes, "Txtnote"), "Call the bank");
        main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(opener->parentWidget()));

        desk.messages.clear();
        desk.answers << MsgResult::Cancel;
        clickNode(tree, other);
        QCoreApplication::processEvents();
        // The activation the click on the tree brings on a desktop, after the handler that asked.
        main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(opener->parentWidget()));
        QCoreApplication::processEvents();
        ASSERT_EQ(desk.messages.size(), 1) << desk.messageTexts().join(" | ").toStdString();
        EXPECT_TRUE(desk.lastMessage().text.startsWith("The new note on ")) << desk.lastMessage().text.toStdString();
        ASSERT_TRUE(notes && notes->isVisible());
        EXPECT_EQ(main->mdiArea()->activeSubWindow(), notes->parentWidget());
        EXPECT_EQ(tree->currentItem(), first);
        EXPECT_EQ(shownAccount(), shown);

        desk.messages.clear();
        desk.answers << MsgResult::No;
        clickNode(tree, other);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(desk.messages.size(), 1) << desk.messageTexts().join(" | ").toStdString();
        EXPECT_TRUE(notes.isNull() || !notes->isVisible());
        EXPECT_EQ(tree->currentItem(), other);
        EXPECT_NE(shownAccount(), shown);
        EXPECT_EQ(notesRows(), notesBefore);
        opener->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    closeMainWindow(main);
}

} // namespace orv::test
