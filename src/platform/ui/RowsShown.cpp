/*
 * Sizes a list to a number of entries and keeps that number as a property on the list.
 */
#include "platform/ui/RowsShown.h"

#include <QAbstractItemView>
#include <QVariant>

namespace orv::ui {

namespace {
const char* const RowsShownProperty = "orvRowsShown";
}

void showRows(QAbstractItemView* list, int rows)
{
    // Row 0 gives the height for every entry, so the list needs a row by now: without one the hint
    // is -1.
    list->setFixedHeight(rows * list->sizeHintForRow(0) + 2 * list->frameWidth());
    list->setProperty(RowsShownProperty, rows);
}

int rowsShownByDesign(const QAbstractItemView* list) { return list->property(RowsShownProperty).toInt(); }

} // namespace orv::ui
