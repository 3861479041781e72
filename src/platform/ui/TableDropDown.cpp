#include "platform/ui/TableDropDown.h"

#include "platform/ui/PopupWidth.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableView>

namespace orv::ui {

QTableView* tableDropDown(QComboBox* list)
{
    if (auto* table = qobject_cast<QTableView*>(list->view())) return table;
    auto* table = new QTableView(list);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setView(table);
    // Each time it opens, the drop-down fits its columns (PopupWidth.h).
    fitPopupToEntries(list);
    return table;
}

} // namespace orv::ui
