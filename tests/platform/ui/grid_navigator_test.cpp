/*
 * Drives a grid's navigator bar by mouse clicks on its named buttons and reads the result from the
 * grid's current cell. One test runs a table of moves, each on a fresh grid of three columns; the
 * other looks up the buttons of both styles, which go by different object names, and checks the
 * caption and the delete callback.
 */
#include "platform/ui/GridNavigator.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// A window with a grid of rows and its navigator bar.
struct NavigatedGrid {
    QWidget window;
    // The bar is constructed from the grid, so the grid must stay declared ahead of it.
    QTableWidget* grid;
    ui::GridNavigator* bar;

    explicit NavigatedGrid(int rows, ui::GridNavigator::Buttons buttons = ui::GridNavigator::Buttons::Tool)
        : grid(new QTableWidget(rows, 3, &window)), bar(new ui::GridNavigator(grid, "Rows", &window, buttons))
    {
    }
    // Looks the button up by object name through the base class of tool and push buttons, so it
    // serves both styles; the name must be one the bar has.
    void click(const QString& name) { QTest::mouseClick(bar->findChild<QAbstractButton*>(name), Qt::LeftButton); }
};

} // namespace

TEST(GridNavigator, MovesBetweenRowsInTheCurrentColumn)
{
    struct Case {
        const char* name;
        int rows;
        int current;         // -1: no current row
        int rowsAfterLast;
        const char* button;
        int row;             // the current row afterwards (-1: none)
        int column;
    };
    // With 4 rows and 1 row after the last, Last goes to row 4 - 1 - 1 = 2, while Next from row 2
    // still reaches row 3. A move without a current row lands in column 0, as there is no column
    // to keep.
    const Case cases[] = {
        {"next", 4, 1, 0, "Next", 2, 2},
        {"previous", 4, 1, 0, "Previous", 0, 2},
        {"first", 4, 3, 0, "First", 0, 2},
        {"last", 4, 0, 0, "Last", 3, 2},
        {"next at the last row stays", 4, 3, 0, "Next", 3, 2},
        {"previous at the first row stays", 4, 0, 0, "Previous", 0, 2},
        {"next without a current row goes to the first", 4, -1, 0, "Next", 0, 0},
        {"previous without a current row goes to the first", 4, -1, 0, "Previous", 0, 0},
        {"last passes over the new-entry row", 4, 0, 1, "Last", 2, 2},
        {"next still reaches the new-entry row", 4, 2, 1, "Next", 3, 2},
        {"an empty grid stays without a current row", 0, -1, 0, "Last", -1, -1},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        NavigatedGrid f(tc.rows);
        f.bar->setRowsAfterLast(tc.rowsAfterLast);
        // Column 2 is not where a move without a current cell lands, so a kept column can be told
        // from a reset one.
        if (tc.current >= 0) f.grid->setCurrentCell(tc.current, 2);
        f.click(tc.button);
        EXPECT_EQ(f.grid->currentRow(), tc.row);
        EXPECT_EQ(f.grid->currentColumn(), tc.column);
    }
}

TEST(GridNavigator, ButtonsCaptionAndDelete)
{
    {
        SCOPED_TRACE("tool buttons");
        NavigatedGrid f(2);
        int deleted = 0;
        f.bar->setDeleteAction([&deleted] { ++deleted; });
        // The lookup matches type as well as name, so a button of the other style under the same
        // name would fail here.
        for (const char* name : {"First", "Previous", "Next", "Last", "Delete"})
            EXPECT_NE(f.bar->findChild<QToolButton*>(name), nullptr) << name;
        f.click("Delete");
        EXPECT_EQ(deleted, 1);
        f.bar->setCaption("Accounts");
        EXPECT_EQ(f.bar->findChild<QLabel*>("Caption")->text(), "Accounts");
    }
    {
        SCOPED_TRACE("push buttons");
        NavigatedGrid f(2, ui::GridNavigator::Buttons::Push);
        int deleted = 0;
        f.bar->setDeleteAction([&deleted] { ++deleted; });
        for (const char* name : {"CmdFirst", "CmdPrevious", "CmdNext", "CmdLast", "CmdDelete"})
            EXPECT_NE(f.bar->findChild<QPushButton*>(name), nullptr) << name;
        EXPECT_EQ(f.bar->findChild<QPushButton*>("CmdDelete")->text(), "Delete");
        f.click("CmdDelete");
        EXPECT_EQ(deleted, 1);
        // The last of two rows is row 1, which shows that push buttons move through the grid as
        // tool buttons do.
        f.click("CmdLast");
        EXPECT_EQ(f.grid->currentRow(), 1);
    }
}
