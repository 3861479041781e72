#include "platform/ui/GridRows.h"

#include <QTableWidget>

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

} // namespace orv::ui
