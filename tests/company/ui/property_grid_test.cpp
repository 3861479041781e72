#include "company/ui/PropertyGrid.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;

namespace {

// The size the plain delegate gives a cell, as the grid asks for it.
QSize plainSize(QTableWidget* grid, int row, int column)
{
    QStyledItemDelegate plain;
    QStyleOptionViewItem option;
    option.initFrom(grid);
    option.font = grid->font();
    return plain.sizeHint(option, grid->model()->index(row, column));
}

QSize gridSize(QTableWidget* grid, int row, int column)
{
    QStyleOptionViewItem option;
    option.initFrom(grid);
    option.font = grid->font();
    return grid->itemDelegate()->sizeHint(option, grid->model()->index(row, column));
}

// The cells are measured as the plain delegate measures them, also when asked again after their
// text or the font changed; the label column fits its widest label.
TEST(PropertyGrid, CellsMeasureAsPlainCellsAndTheLabelColumnFitsItsLabels)
{
    QWidget window;
    QTableWidget* grid = makePropertyGrid(&window);
    fillPropertyGrid(grid, {{"Name", "Tutorial Company"}, {"A much longer label of the company", "True"},
                            {"Path", "/a/folder/of/the/application/"}, {"Size", "True"}});
    for (int pass = 0; pass < 2; ++pass)
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < 2; ++c) EXPECT_EQ(gridSize(grid, r, c), plainSize(grid, r, c)) << r << "," << c;

    grid->item(0, 0)->setText("A label longer than every other label of the grid");
    EXPECT_EQ(gridSize(grid, 0, 0), plainSize(grid, 0, 0));
    QFont larger = grid->font();
    larger.setPointSize(larger.pointSize() + 6);
    grid->setFont(larger);
    for (int r = 0; r < grid->rowCount(); ++r) EXPECT_EQ(gridSize(grid, r, 0), plainSize(grid, r, 0)) << r;

    window.resize(600, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int widest = 0;
    for (int r = 0; r < grid->rowCount(); ++r) widest = std::max(widest, plainSize(grid, r, 0).width());
    EXPECT_EQ(grid->columnWidth(0), std::max(widest + 1, grid->horizontalHeader()->sectionSizeHint(0)));
}

} // namespace
