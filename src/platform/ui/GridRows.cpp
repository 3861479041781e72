#include "platform/ui/GridRows.h"

#include "platform/ui/ColumnFit.h"
#include "platform/ui/WindowFit.h"

#include <QAbstractItemView>
#include <QScrollBar>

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

namespace {

// The height of the view's frame, heading and sideways bar, and that of one of its rows.
void measureRows(const QAbstractItemView* view, int& around, int& row)
{
    around = 2 * view->frameWidth();
    if (auto* table = qobject_cast<const QTableView*>(view)) {
        if (!table->horizontalHeader()->isHidden()) around += table->horizontalHeader()->sizeHint().height();
        row = std::max({table->verticalHeader()->defaultSectionSize(), table->verticalHeader()->minimumSectionSize(),
                        table->fontMetrics().height() + 4});
    } else {
        // An entry's line (an empty list keeps the room of one, as tall as its text).
        row = view->model() && view->model()->rowCount(view->rootIndex()) > 0 ? view->sizeHintForRow(0) : -1;
        if (row <= 0) row = view->fontMetrics().height();
        // The few pixels a list keeps round its entries, so that its last entry shows whole.
        around += 4;
    }
    const QScrollBar* bar = view->horizontalScrollBar();
    const Qt::ScrollBarPolicy policy = view->horizontalScrollBarPolicy();
    if (policy == Qt::ScrollBarAlwaysOn || (policy == Qt::ScrollBarAsNeeded && bar->maximum() > bar->minimum()))
        around += view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
}

void fitHeightToRowsHeld(QAbstractItemView* view, int least)
{
    if (!view->model()) return;
    int around = 0, row = 0;
    measureRows(view, around, row);
    const int held = view->model()->rowCount(view->rootIndex());
    const int lowest = around + std::clamp(held, 1, std::max(1, least)) * row;
    // No taller than its rows (a table's as its rows header has laid them out: rows taller than a
    // line where they wrap).
    int content = std::max(held, 1) * row;
    if (auto* table = qobject_cast<const QTableView*>(view)) content = std::max(content, table->verticalHeader()->length());
    const int highest = around + content;
    if (view->minimumHeight() == lowest && view->maximumHeight() == highest) return;
    view->setMinimumHeight(lowest);
    view->setMaximumHeight(highest);
    view->updateGeometry();
    if (view->isVisible()) refitWindowOf(view);
}

} // namespace

void askHeightOfRowsHeld(QAbstractItemView* view, int least)
{
    view->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    view->setSizePolicy(view->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    const auto fit = [view, least] { fitHeightToRowsHeld(view, least); };
    // Refitted once a turn's changes are in, and a table at once as its rows header counts rows
    // anew (a layout asked in the same turn finds the height they take). The header goes before
    // the table's own model as the table is destroyed: it calls nothing on a table half gone.
    fitWhenContentChanges(view, fit);
    if (auto* table = qobject_cast<QTableView*>(view))
        QObject::connect(table->verticalHeader(), &QHeaderView::sectionCountChanged, table->verticalHeader(), fit);
    QObject::connect(view->horizontalScrollBar(), &QScrollBar::rangeChanged, view, fit);
    fit();
}

} // namespace orv::ui
