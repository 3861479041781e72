#pragma once
#include <QString>
#include <QStyledItemDelegate>
#include <QWidget>
#include <functional>

class QAbstractItemView;
class QLineEdit;

namespace orv {

// A cell editor for the columns of a grid: a line edit with a key filter, or a list to pick
// from (editable, so that a value can also be typed).
class CellDelegate : public QStyledItemDelegate {
public:
    struct ColumnEditor {
        // A list to pick from, one row per choice; its first column is the value returned, the
        // others are shown beside it.
        std::function<QList<QStringList>()> choices;
        QStringList choiceHeaders;
        std::function<bool(QChar, const QString&, int)> accept; // key filter (row given)
        int maxLength = 0;
    };
    explicit CellDelegate(QObject* parent) : QStyledItemDelegate(parent) { }
    void setColumn(int column, ColumnEditor editor);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QHash<int, ColumnEditor> m_columns;
};

// What is typed in the grid's open cell editor (if the focus is in one) goes to its model, and
// the editor closes: a window that is left counts the value typed as the user's.
void takeTypedCell(QAbstractItemView* grid);

} // namespace orv
