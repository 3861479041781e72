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

} // namespace orv
