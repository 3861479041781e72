// The accounts window maximised on a 1280×1024 and on a 1024×768 screen, with an account of
// subjects and one of contracts chosen: the list under the panels shows every column and its
// rows without scrolling, and the chart writes every month's name whole.
#include "support/TreeCenters.h"
#include "shell/ui/MDIbudget.h"
#include "support/ChartChecks.h"
#include "support/LanguageCases.h"
#include "support/LayoutSweep.h"
#include "support/WidgetDriving.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

using namespace orv;

namespace {

class AccountsWindowLayout : public test::YearLayoutSweep {};

QTreeWidgetItem* accountNode(QTreeWidget* tree, const QString& text, const QString& center)
{
    orv::test::openCenters(tree);
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == text && (*it)->parent() && (*it)->parent()->text(0).startsWith(center)) return *it;
    return nullptr;
}

// The month labels under a chart: every month by its name, whole.
void expectEveryMonthName(QWidget* chartWidget, const QString& where)
{
    test::expectWholeAxisLabels(test::chartIn(chartWidget), where, 12, test::monthAxisTexts());
}

TEST_P(AccountsWindowLayout, MaximisedItShowsItsListAndChartWhole)
{
    QWidget* w = run("ID_Accounts");
    ASSERT_TRUE(w);
    qobject_cast<QMdiSubWindow*>(w->parentWidget())->showMaximized();
    processDeletes();
    auto* tree = test::child<QTreeWidget>(w, "TreeView1");
    auto* list = test::child<QTableWidget>(w, "SSDBGrid2");
    for (const auto& [account, center] : {std::pair{"5410 Professional fees", "300"}, {"5220 Equipment maintenance", "200"}}) {
        QTreeWidgetItem* item = accountNode(tree, account, center);
        ASSERT_TRUE(item) << account;
        item->parent()->setExpanded(true);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        processDeletes();
        ASSERT_GT(list->rowCount(), 0) << account;
        // Every column, up to the budget, and room for three rows above the sideways scroll bar.
        EXPECT_EQ(test::hiddenCells(list).toStdString(), "") << account << " " << sizeName().toStdString();
        EXPECT_GE(list->viewport()->height(), 3 * list->rowHeight(0)) << account << " " << sizeName().toStdString();
        expectEveryMonthName(test::child<QWidget>(w, "MSChart1"), sizeName() + " " + account);
        EXPECT_EQ(problems("bdtree", account), "");
    }
}

ORV_LAYOUT_SCREENS(AccountsWindowLayout);

class AccountRoomLayout : public test::YearLayoutSweep {};

// Maximised, with an account of the working center 100 chosen: the amounts show their thirteen
// rows, in both languages on both screens, and the budget rules all theirs (but in Portuguese on
// the small screen, where their titles take two lines); no rule's title is broken inside a word.
// So too with the main window under a window manager's title bar, whose area is shorter by it
// (openbox's 21 px on an X server): the empty list of contracts under the panels gives them its
// rows.
TEST_P(AccountRoomLayout, MaximisedTheAmountsAndRulesShowAllTheirRows)
{
    QWidget* w = run("ID_Accounts");
    ASSERT_TRUE(w);
    qobject_cast<QMdiSubWindow*>(w->parentWidget())->showMaximized();
    processDeletes();
    auto* tree = test::child<QTreeWidget>(w, "TreeView1");
    ASSERT_TRUE(test::clickAccount(tree, "100", "4110"));
    processDeletes();
    QApplication::processEvents();
    ASSERT_EQ(test::child<QTableWidget>(w, "SSDBGrid2")->rowCount(), 0);
    constexpr int titleBar = 21;
    for (const char* state : {"maximised", "maximised under a title bar"}) {
        if (std::string(state) != "maximised") {
            main->setGeometry(QRect(QPoint(0, 0), screen() - QSize(0, titleBar)));
            settleLayout();
        }
        for (const char* name : {"SSDBGrid1", "SSDBGrid5"}) {
            if (QString(name) == "SSDBGrid5" && GetParam().language == 1 && GetParam().screen.height() < 1024) continue;
            auto* grid = test::child<QTableWidget>(w, name);
            ASSERT_GT(grid->rowCount(), 0) << name;
            EXPECT_EQ(test::wholeRowsShown(grid), grid->rowCount()) << name << " " << state << " " << sizeName().toStdString();
            EXPECT_EQ(grid->verticalScrollBar()->maximum(), 0) << name << " " << state << " " << sizeName().toStdString();
        }
        // A title wraps at spaces only: each of its words fits the column.
        auto* rules = test::child<QTableWidget>(w, "SSDBGrid5");
        const int room = rules->columnWidth(0) - 2 * (rules->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, rules) + 1);
        for (int r = 0; r < rules->rowCount(); ++r)
            for (const QString& word : rules->item(r, 0)->text().split(' ', Qt::SkipEmptyParts))
                EXPECT_LE(rules->fontMetrics().horizontalAdvance(word), room + 1) << word.toStdString() << " " << sizeName().toStdString();
        EXPECT_EQ(problems("bdtree", QString("4110 chosen, ") + state), "");
    }
}

// As first opened (not maximised, under its own title bar) in a main window shortened by a window
// manager's title bar, with 4110 chosen (no subjects): the rules show all eight rows, the amounts
// their thirteen, the empty list under the panels keeping only its heading and the rules taking
// the width the statistics and ratios do not need (their titles on fewer lines). In Portuguese on
// the small screen the titles take two lines and the rules scroll: no view of the window has a
// row to give them (the amounts and statistics show what they hold, the ratios and chart stand at
// their least).
TEST_P(AccountRoomLayout, AsFirstOpenedUnderATitleBarTheRulesShowAllTheirRows)
{
    constexpr int titleBar = 21;
    main->setGeometry(QRect(QPoint(0, 0), screen() - QSize(0, titleBar)));
    settleLayout();
    QWidget* w = run("ID_Accounts");
    ASSERT_TRUE(w);
    ASSERT_FALSE(qobject_cast<QMdiSubWindow*>(w->parentWidget())->isMaximized());
    auto* tree = test::child<QTreeWidget>(w, "TreeView1");
    ASSERT_TRUE(test::clickAccount(tree, "100", "4110"));
    processDeletes();
    settleLayout();
    ASSERT_EQ(test::child<QTableWidget>(w, "SSDBGrid2")->rowCount(), 0);
    for (const char* name : {"SSDBGrid1", "SSDBGrid5"}) {
        if (QString(name) == "SSDBGrid5" && GetParam().language == 1 && GetParam().screen.height() < 1024) continue;
        auto* grid = test::child<QTableWidget>(w, name);
        ASSERT_GT(grid->rowCount(), 0) << name;
        EXPECT_EQ(test::wholeRowsShown(grid), grid->rowCount()) << name << " " << sizeName().toStdString();
    }
    EXPECT_EQ(problems("bdtree", "4110 chosen, as first opened under a title bar"), "");
}

ORV_LAYOUT_LANGUAGES(AccountRoomLayout);

} // namespace
