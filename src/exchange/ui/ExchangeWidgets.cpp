/*
 * Makes table grids that the user cannot edit and fills them with rows of texts. The captions
 * given to listGrid fix the number of columns, and setGridRows fits later rows to it.
 */
#include "exchange/ui/ExchangeWidgets.h"

#include "platform/ui/NamedWidget.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace orv::exchange {

QTableWidget* listGrid(QWidget* parent, const char* name, const QStringList& headers)
{
    auto* g = named(new QTableWidget(0, int(headers.size()), parent), name);
    g->setHorizontalHeaderLabels(headers);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->setDefaultSectionSize(20);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

void setGridRows(QTableWidget* grid, const QList<QStringList>& rows, const QList<int>& rightAligned)
{
    constexpr Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    grid->setUpdatesEnabled(false);
    grid->clearContents();
    grid->setRowCount(int(rows.size()));
    const int columns = grid->columnCount();
    // A row longer than the grid loses its surplus: with 4 columns, a row of 6 texts shows the
    // first 4. A shorter row leaves its last cells without an item, so item() gives null there.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size() && c < columns; ++c) {
            auto* item = new QTableWidgetItem(rows[r][c]);
            if (rightAligned.contains(c)) item->setTextAlignment(right);
            grid->setItem(r, c, item);
        }
    grid->setUpdatesEnabled(true);
}

} // namespace orv::exchange
