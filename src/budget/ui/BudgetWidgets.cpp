#include "budget/ui/BudgetWidgets.h"

#include "platform/ui/TypedText.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

namespace orv {

GridNavigator::GridNavigator(QAbstractItemView* grid, const QString& caption, QWidget* parent)
    : QWidget(parent), m_grid(grid)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Small buttons: the navigator fits under a narrow list.
    auto button = [&](const char* name, const char* text, std::function<int()> row) {
        auto* b = new QToolButton(this);
        b->setText(QString::fromLatin1(text));
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QToolButton::clicked, this, [this, row] { go(row()); });
        layout->addWidget(b);
    };
    auto current = [this] { return m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : 0; };
    auto rows = [this] { return m_grid->model() ? m_grid->model()->rowCount() : 0; };
    button("First", "|<", [] { return 0; });
    button("Previous", "<", [current] { return current() - 1; });
    auto* label = new QLabel(caption, this);
    label->setObjectName("Caption");
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label, 1);
    button("Next", ">", [current] { return current() + 1; });
    button("Last", ">|", [rows] { return rows() - 1; });
}

void GridNavigator::setCaption(const QString& caption) { findChild<QLabel*>("Caption")->setText(caption); }

void GridNavigator::go(int row)
{
    if (!m_grid->model()) return;
    const int rows = m_grid->model()->rowCount();
    if (rows == 0) return;
    row = qBound(0, row, rows - 1);
    const int column = m_grid->currentIndex().isValid() ? m_grid->currentIndex().column() : 0;
    m_grid->setCurrentIndex(m_grid->model()->index(row, column));
}

void CellDelegate::setColumn(int column, ColumnEditor editor) { m_columns.insert(column, std::move(editor)); }

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto it = m_columns.constFind(index.column());
    if (it == m_columns.constEnd()) return QStyledItemDelegate::createEditor(parent, option, index);
    QLineEdit* line = nullptr;
    QWidget* editor = nullptr;
    if (it->choices) {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        const QList<QStringList> rows = it->choices();
        auto* list = new QStandardItemModel(int(rows.size()), qMax(1, int(it->choiceHeaders.size())), combo);
        list->setHorizontalHeaderLabels(it->choiceHeaders);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size() && c < list->columnCount(); ++c)
                list->setItem(r, c, new QStandardItem(rows[r][c]));
        auto* view = new QTableView(combo);
        view->verticalHeader()->hide();
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        combo->setModel(list);
        combo->setView(view);
        combo->setModelColumn(0);
        view->resizeColumnsToContents();
        view->setMinimumWidth(view->horizontalHeader()->length() + 20);
        line = combo->lineEdit();
        editor = combo;
    } else {
        line = new QLineEdit(parent);
        editor = line;
    }
    if (it->maxLength > 0) line->setMaxLength(it->maxLength);
    if (it->accept) {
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
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        model->setData(index, combo->currentText(), Qt::EditRole);
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        model->setData(index, line->text(), Qt::EditRole);
    else
        QStyledItemDelegate::setModelData(editor, model, index);
}

} // namespace orv
