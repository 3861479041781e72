#pragma once
#include "data/Currency.h"
#include "platform/ui/TypedText.h"
#include "platform/ui/WorkWindows.h"

#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>

class QLabel;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace orv::subjectui {

// How the subject windows filter typed keys: Ctrl or Alt with a key is a shortcut, and a key
// refused with DiscardAndMoveOn gives the focus to the widget after the field in the focus chain.
ui::TypedKeyOptions subjectKeys(QWidget* field);

// A grid of texts with column headings and a caption above it (a label named grid + "Caption").
QTableWidget* makeGrid(QWidget* parent, const QString& name, const QStringList& headings);
QLabel* makeGridCaption(QWidget* parent, const QString& gridName, const QString& text);
// The text of a cell ("" when it has none).
QString cellText(const QTableWidget* grid, int row, int column);

// The cell editor of a grid's columns: a line edit whose typed keys a rule filters, and what a
// committed text becomes. Cells of columns shown as "currency" keep the plain number and show
// it in the locale's currency format.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(QObject* parent) : QStyledItemDelegate(parent) {}
    // A column's key rule (no rule: every key passes) and the text a committed cell becomes
    // (no function: as typed).
    void setColumn(int column, ui::KeyRule rule, std::function<QString(const QString&)> commit = {});
    // Columns that show their plain numbers in the locale's currency format.
    void setCurrencyColumn(int column) { m_currency << column; }
    // Columns that take no typing at all.
    void setLockedColumn(int column) { m_locked << column; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    QHash<int, ui::KeyRule> m_rules;
    QHash<int, std::function<QString(const QString&)>> m_commits;
    QList<int> m_currency;
    QList<int> m_locked;
};

// The open window of this name, or nullptr.
QWidget* openWindowNamed(const QString& name);

} // namespace orv::subjectui
