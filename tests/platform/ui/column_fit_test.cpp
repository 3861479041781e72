// A grid's columns follow their content and the grid's room: codes and flags as wide as they
// are, the name column at least as wide as a name of its stored length and taking the room left,
// the grid asking for the width that shows them all, and all of it again when the cells change.
#include "platform/ui/ColumnFit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

int textNeed(const QTableWidget& grid, const QString& text) { return grid.fontMetrics().horizontalAdvance(text); }

TEST(ColumnFit, ColumnsFollowTheirContentAndTheNameTakesTheRoomLeft)
{
    QWidget window;
    auto* grid = new QTableWidget(1, 3, &window);
    grid->setHorizontalHeaderLabels({"Vendor", "Name", "Renew"});
    grid->setItem(0, 0, new QTableWidgetItem("000002"));
    grid->setItem(0, 1, new QTableWidgetItem("Landmark Properties Inc."));
    grid->setItem(0, 2, new QTableWidgetItem("True"));
    (new QHBoxLayout(&window))->addWidget(grid);
    orv::ui::fitColumnsToContent(grid, 1, 20);
    window.resize(100, 200);
    window.show();
    QApplication::processEvents();

    const QHeaderView* header = grid->horizontalHeader();
    // The window could not be made narrower than the columns need.
    EXPECT_GE(grid->width(), header->length());
    EXPECT_GE(header->sectionSize(1), grid->fontMetrics().averageCharWidth() * 20);
    EXPECT_LT(header->sectionSize(2), 100) << "a yes/no column as narrow as its caption";
    EXPECT_GE(header->sectionSize(2), textNeed(*grid, "Renew"));

    // More room goes to the name.
    window.resize(window.width() + 200, 200);
    QApplication::processEvents();
    const int nameBefore = header->sectionSize(1);
    EXPECT_GE(header->sectionSize(0) + header->sectionSize(2) + nameBefore, grid->viewport()->width() - 1);

    // A longer code told to the grid widens its column.
    grid->item(0, 0)->setText("VENDOR-CODE-000002-LONG");
    QApplication::processEvents();
    EXPECT_GE(header->sectionSize(0), textNeed(*grid, "VENDOR-CODE-000002-LONG"));
}

} // namespace
