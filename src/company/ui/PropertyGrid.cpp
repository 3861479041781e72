#include "company/ui/PropertyGrid.h"

#include <QHeaderView>
#include <QTableWidget>

namespace orv {

QTableWidget* makePropertyGrid(QWidget* parent)
{
    auto* grid = new QTableWidget(0, 2, parent);
    grid->setObjectName("SSDBGrid1");
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setVisible(false);
    grid->verticalHeader()->setVisible(false);
    // Rows of one line of text, so that the company's properties show whole above the year's.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

void fillPropertyGrid(QTableWidget* grid, const QList<std::pair<QString, QString>>& rows)
{
    QHeaderView* header = grid->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Interactive);
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        grid->setItem(r, 0, new QTableWidgetItem(rows[r].first));
        grid->setItem(r, 1, new QTableWidgetItem(rows[r].second));
    }
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
}

} // namespace orv
