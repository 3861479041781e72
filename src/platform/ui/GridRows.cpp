#include "platform/ui/GridRows.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>

namespace orv::ui {

int addGridRow(QTableWidget* grid, const QStringList& cells, const QList<int>& rightAligned)
{
    const int r = grid->rowCount();
    grid->insertRow(r);
    for (int c = 0; c < cells.size() && c < grid->columnCount(); ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        if (rightAligned.contains(c)) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->setItem(r, c, item);
    }
    return r;
}

void fitRowsToFont(QTableView* grid, int air)
{
    const int row = grid->fontMetrics().height() + air;
    grid->verticalHeader()->setMinimumSectionSize(row);
    grid->verticalHeader()->setDefaultSectionSize(row);
}

int heightForRows(const QTableView* grid, int rows)
{
    const QHeaderView* header = grid->horizontalHeader();
    const QHeaderView* rowHeader = grid->verticalHeader();
    const int row = std::max({rowHeader->defaultSectionSize(), rowHeader->minimumSectionSize(),
                              grid->fontMetrics().height() + 4});
    const int top = header->isHidden() ? 0 : header->sizeHint().height();
    return top + rows * row + 2 * grid->frameWidth();
}

void askHeightOfRows(QTableView* grid, int least, bool scrollsSideways)
{
    grid->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    const int bar = scrollsSideways ? grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid) : 0;
    grid->setMinimumHeight(heightForRows(grid, least) + bar);
}

} // namespace orv::ui
