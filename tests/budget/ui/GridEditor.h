#pragma once
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace orv::budgettest {

// The line edit of the cell editor a grid has open (in a list, its text field), or nullptr.
inline QLineEdit* openEditor(QAbstractItemView* grid)
{
    for (QWidget* w : grid->viewport()->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->lineEdit();
        if (auto* line = qobject_cast<QLineEdit*>(w)) return line;
    }
    return nullptr;
}

} // namespace orv::budgettest
