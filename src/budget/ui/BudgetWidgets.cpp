/*
 * Supplies the cell editors of a grid, set per column, and a way to store what is still being
 * typed. createEditor builds a line edit or an editable list, setEditorData fills it from the
 * model, and setModelData writes its text back. takeTypedCell sets off that last step from
 * outside, by emitting the delegate's own signals.
 */
#include "budget/ui/BudgetWidgets.h"

#include "platform/ui/PopupWidth.h"
#include "platform/ui/TableDropDown.h"
#include "platform/ui/TypedText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

namespace orv {

// A second call for the same column replaces its earlier settings.
void CellDelegate::setColumn(int column, ColumnEditor editor) { m_columns.insert(column, std::move(editor)); }

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto it = m_columns.constFind(index.column());
    if (it == m_columns.constEnd()) return QStyledItemDelegate::createEditor(parent, option, index);
    QLineEdit* line = nullptr;
    QWidget* editor = nullptr;
    // The choices are fetched each time an editor opens, so changes to them show at the next
    // opening.
    if (it->choices) {
        auto* combo = new QComboBox(parent);
        ui::fitPopupToEntries(combo);
        // Has to come before lineEdit() is asked for below: a combo box that is not editable has
        // none, and line would be null.
        combo->setEditable(true);
        const QList<QStringList> rows = it->choices();
        auto* list = new QStandardItemModel(int(rows.size()), qMax(1, int(it->choiceHeaders.size())), combo);
        list->setHorizontalHeaderLabels(it->choiceHeaders);
        // Cells beyond the number of headers are dropped: with two headers, the third text of a
        // row is not shown.
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size() && c < list->columnCount(); ++c)
                list->setItem(r, c, new QStandardItem(rows[r][c]));
        combo->setModel(list);
        ui::tableDropDown(combo);
        combo->setModelColumn(0);
        line = combo->lineEdit();
        editor = combo;
    } else {
        line = new QLineEdit(parent);
        editor = line;
    }
    if (it->maxLength > 0) line->setMaxLength(it->maxLength);
    if (it->accept) {
        // The filter outlives this call, so it keeps its own copies of the function and the row.
        const auto accept = it->accept;
        const int row = index.row();
        ui::filterTypedKeys(line, ui::acceptWhen([accept, row](QChar c, const QString& text) { return accept(c, text, row); }));
    }
    return editor;
}

void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString v = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        combo->setEditText(v);
        // Typing replaces the value, as in a plain cell.
        if (combo->lineEdit()) combo->lineEdit()->selectAll();
    } else if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(v);
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // Takes the text as it stands, whether picked or typed, so a value outside the list is stored
    // too.
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        model->setData(index, combo->currentText(), Qt::EditRole);
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        model->setData(index, line->text(), Qt::EditRole);
    else
        QStyledItemDelegate::setModelData(editor, model, index);
}

void takeTypedCell(QAbstractItemView* grid)
{
    QWidget* focus = QApplication::focusWidget();
    // The viewport does not count as its own ancestor, so the climb below starts beneath it and is
    // sure to end. It is needed because in a list editor the focus may be on the line edit inside
    // the combo box.
    if (!focus || !grid->viewport()->isAncestorOf(focus)) return;
    // The editor is the viewport's child that holds the focus.
    QWidget* editor = focus;
    while (editor->parentWidget() != grid->viewport()) editor = editor->parentWidget();
    QAbstractItemDelegate* delegate = grid->itemDelegateForIndex(grid->currentIndex());
    // Commit comes before close, while the editor still holds the text.
    Q_EMIT delegate->commitData(editor);
    Q_EMIT delegate->closeEditor(editor);
}

} // namespace orv
