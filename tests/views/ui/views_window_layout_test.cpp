// The view windows after a user's steps (an account chosen, a drill-down opened, the window
// restored from maximised), seen on a 1280×1024 and on a 1024×768 screen: each lies inside the
// main window's area and shows all its controls, whole texts and the columns and rows of its tables.
#include "support/TreeCenters.h"
#include "data/Database.h"
#include "data/Session.h"
#include "shell/ui/MDIbudget.h"
#include "support/LayoutSweep.h"
#include "support/WidgetDriving.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

using namespace orv;

namespace {

QTreeWidgetItem* node(QTreeWidget* tree, const QString& text, const QString& parentPrefix)
{
    orv::test::openCenters(tree);
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == text && (*it)->parent() && (*it)->parent()->text(0).startsWith(parentPrefix)) return *it;
    return nullptr;
}

void clickNode(QTreeWidget* tree, QTreeWidgetItem* item)
{
    if (item->parent()) item->parent()->setExpanded(true);
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

class ViewWindowLayout : public test::YearLayoutSweep {
protected:
    // A node opened in a tree of wrapped entries lays the tree out over a few passes of the event
    // loop (its scroll bar shows, the column narrows, the rows are measured anew): the tree is
    // looked at as a person sees it once they have run.
    static void settle()
    {
        for (int pass = 0; pass < 5; ++pass) QApplication::processEvents();
    }

    // Company totals with a class chosen, then an account, then a mask total.
    QWidget* showCompanyTotals()
    {
        QWidget* w = run("ID_ViewCorp");
        EXPECT_TRUE(w) << desktop.messageTexts().join("|").toStdString();
        if (!w) return nullptr;
        auto* tree = test::child<QTreeWidget>(w, "TreeView1");
        EXPECT_GT(tree->topLevelItemCount(), 0);
        if (tree->topLevelItemCount() == 0) return nullptr;
        orv::test::openCenters(tree);
        clickNode(tree, tree->topLevelItem(0)->child(0));
        settle();
        EXPECT_EQ(problems("FrmViewCorp2", "class"), "");
        clickNode(tree, tree->topLevelItem(0)->child(5));
        EXPECT_EQ(problems("FrmViewCorp2", "account"), "");
        // A mask total of a million and more: the small quarter charts write their value axis short.
        QTreeWidgetItem* total = tree->topLevelItem(0)->child(2);
        EXPECT_TRUE(total->text(0).startsWith("4000")) << total->text(0).toStdString();
        clickNode(tree, total);
        EXPECT_EQ(problems("FrmViewCorp2", "mask total"), "");
        return w;
    }
};

TEST_P(ViewWindowLayout, AccountsWindowWithAnAccountChosenAndItsDrillDown)
{
    QWidget* w = run("ID_Accounts");
    ASSERT_TRUE(w);
    auto* tree = test::child<QTreeWidget>(w, "TreeView1");
    // An account with contracts, then one with subjects.
    QTreeWidgetItem* contracts = node(tree, "5220 Equipment maintenance", "200");
    ASSERT_TRUE(contracts);
    clickNode(tree, contracts);
    EXPECT_EQ(problems("bdtree", "contracts"), "");
    QTreeWidgetItem* subjects = node(tree, "5410 Professional fees", "300");
    ASSERT_TRUE(subjects);
    clickNode(tree, subjects);
    EXPECT_EQ(problems("bdtree", "subjects"), "");

    // A right click on a month opens its entries.
    auto* amounts = test::child<QTableWidget>(w, "SSDBGrid1");
    amounts->setCurrentCell(2, 0);
    QTest::mousePress(amounts->viewport(), Qt::RightButton, {}, amounts->visualItemRect(amounts->item(2, 0)).center());
    processDeletes();
    EXPECT_EQ(problems("frmExplain", "month"), "");
    QWidget* e = main->childWindow("frmExplain");
    ASSERT_TRUE(e);
    QTest::mouseClick(test::child<QPushButton>(e, "Cmdshow"), Qt::LeftButton);
    EXPECT_EQ(problems("frmExplain", "history shown"), "");
}

// The corporate group list gives a long group name the room and the class column what its
// letter and caption need.
TEST_P(ViewWindowLayout, CorporateGroupsShowTheirNamesWhole)
{
    Database::openApp(session().fyDatabaseFile)
        .exec("UPDATE CorpGroup SET GRcorpName = ? WHERE GRcorpGroup = ?", {"Equipment and vehicle investments", "007"});
    QWidget* w = run("ID_ViewCgroup");
    ASSERT_TRUE(w) << desktop.messageTexts().join("|").toStdString();
    EXPECT_EQ(problems("frmViewCgroup", "opened"), "");
    auto* groups = test::child<QTableWidget>(w, "SSDBGrid4");
    ASSERT_GT(groups->rowCount(), 6);
    EXPECT_EQ(test::hiddenCells(groups, 0).toStdString(), "") << sizeName().toStdString();
    const auto need = [&](int c) {
        return std::max(static_cast<QAbstractItemView*>(groups)->sizeHintForColumn(c),
                        groups->horizontalHeader()->sectionSizeHint(c));
    };
    // The names whole while the window could grow, else as wide as the list leaves them; the
    // class column no wider than it needs.
    EXPECT_LE(groups->columnWidth(3), need(3) + 4) << sizeName().toStdString();
    const int left = groups->viewport()->width() - groups->columnWidth(0) - groups->columnWidth(1) - groups->columnWidth(3);
    const auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    const bool couldGrow = frame && frame->width() < main->mdiArea()->viewport()->width();
    EXPECT_GE(groups->columnWidth(2) + 2, couldGrow ? need(2) : std::min(need(2), left)) << sizeName().toStdString();
}

TEST_P(ViewWindowLayout, CompanyTotalsWithAClassChosen) { showCompanyTotals(); }

TEST_P(ViewWindowLayout, CostCenterTotalsWithACenterChosen)
{
    QWidget* w = run("ID_ViewCostCenter");
    ASSERT_TRUE(w) << desktop.messageTexts().join("|").toStdString();
    auto* rows = test::child<QTableWidget>(w, "SSDBGrid2");
    ASSERT_GT(rows->rowCount(), 3);
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(rows->item(3, 4)).center());
    EXPECT_EQ(problems("frmViewCenterTots", "center"), "");
}

// The summary and the virtual centers' view with an account of the first center chosen: its
// months with their total and its statistics show whole beside the past years.
TEST_P(ViewWindowLayout, SummaryViewsWithAnAccountChosen)
{
    for (const char* command : {"ID_ViewSummary", "ID_ViewVirtual"}) {
        SCOPED_TRACE(command);
        QWidget* w = run(command);
        ASSERT_TRUE(w) << desktop.messageTexts().join("|").toStdString();
        EXPECT_EQ(problems("frmViewsum", "opened"), "");
        auto* tree = test::child<QTreeWidget>(w, "TreeView1");
        ASSERT_GT(tree->topLevelItemCount(), 0);
        ASSERT_GT(tree->topLevelItem(0)->childCount(), 0);
        orv::test::openCenters(tree);
        clickNode(tree, tree->topLevelItem(0)->child(0));
        settle();
        auto* months = test::child<QTableWidget>(w, "SSDBGrid1");
        ASSERT_EQ(months->rowCount(), 13);
        EXPECT_EQ(problems("frmViewsum", QString(command) + ", account"), "");
        EXPECT_EQ(test::hiddenCells(months, 13).toStdString(), "") << sizeName().toStdString();
        EXPECT_EQ(test::hiddenCells(test::child<QTableWidget>(w, "SSDBGrid8"), 6).toStdString(), "");
        closeAll();
    }
}

TEST_P(ViewWindowLayout, CashFlowRestoredFromMaximised)
{
    // The company totals maximised, its print tool opens the cash flow, maximised too; the user restores it.
    QWidget* corp = run("ID_ViewCorp");
    ASSERT_TRUE(corp) << desktop.messageTexts().join("|").toStdString();
    qobject_cast<QMdiSubWindow*>(corp->parentWidget())->showMaximized();
    QApplication::processEvents();
    test::child<QAction>(corp, "ID_Print")->trigger();
    processDeletes();
    QWidget* w = main->childWindow("Frmcashflow");
    ASSERT_TRUE(w);
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    EXPECT_EQ(problems("Frmcashflow", "maximised"), "");
    sub->showNormal();
    EXPECT_EQ(problems("Frmcashflow", "restored"), "");
}

// The accounts window and the company totals need no more width once they show an account than
// as they opened, however wide the area they showed it in: the statistics keep the width of their
// names and values, not the width a maximised window gave them, so that the window restored to a
// smaller size shows them whole.
TEST_P(ViewWindowLayout, AccountWindowsNeedNoMoreWidthOnceAnAccountShows)
{
    for (const char* command : {"ID_Accounts", "ID_ViewCorp"}) {
        SCOPED_TRACE(command);
        QWidget* w = run(command);
        ASSERT_TRUE(w) << desktop.messageTexts().join("|").toStdString();
        auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_TRUE(frame);
        settle();
        const int least = w->minimumSizeHint().width();
        frame->showMaximized();
        settle();
        auto* tree = test::child<QTreeWidget>(w, "TreeView1");
        QTreeWidgetItem* account = nullptr;
        orv::test::openCenters(tree);
        for (QTreeWidgetItemIterator it(tree); *it && !account; ++it)
            if ((*it)->childCount() == 0 && (*it)->parent()) account = *it;
        ASSERT_TRUE(account);
        clickNode(tree, account);
        settle();
        EXPECT_EQ(w->minimumSizeHint().width(), least) << sizeName().toStdString();
        frame->showNormal();
        settle();
        EXPECT_EQ(problems(w->objectName(), "account shown maximised, restored"), "");
        closeAll();
    }
}

ORV_LAYOUT_SCREENS(ViewWindowLayout);

// Company totals over the company at its stored limits: the statistics, the ratios with their two
// tabs and the quarters share the row above the amounts however long their captions and values
// are, in the window as it opens and maximised.
class CompanyTotalsAtLimits : public ViewWindowLayout {};

TEST_P(CompanyTotalsAtLimits, ShowsItsPanelsWholeWithAClassChosen)
{
    QWidget* w = showCompanyTotals();
    ASSERT_TRUE(w);
    auto* tree = test::child<QTreeWidget>(w, "TreeView1");
    orv::test::openCenters(tree);
    clickNode(tree, tree->topLevelItem(0)->child(0));
    qobject_cast<QMdiSubWindow*>(w->parentWidget())->showMaximized();
    EXPECT_EQ(problems("FrmViewCorp2", "class, maximised"), "");
}

ORV_LAYOUT_LIMITS(CompanyTotalsAtLimits);

} // namespace
