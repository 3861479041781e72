#pragma once
#include "data/Currency.h"
#include "common/KeyFilter.h"

#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>

class QLabel;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace orv::subjectui {

// The verdict on one typed character (Backspace as character 8) given the text before it.
using KeyRule = std::function<KeyVerdict(QChar key, const QString& text)>;
// Filters the characters typed into a widget whose text the rule reads; keys that bring no
// character (arrows, Tab, Return, Delete) pass. A refused key that moves on sends the focus to
// the next control as Tab would.
void filterKeys(QLineEdit* field, KeyRule rule);
// Swallows every key a widget receives but Tab and Shift+Tab, which move on to the next control.
void swallowKeys(QWidget* widget);
// A key rule from a yes/no test.
KeyRule acceptWhen(std::function<bool(QChar, const QString&)> test);

// A grid of texts with column headings and a caption above it (a label named grid + "Caption").
QTableWidget* makeGrid(QWidget* parent, const QString& name, const QStringList& headings);
QLabel* makeGridCaption(QWidget* parent, const QString& gridName, const QString& text);
// Appends a row; a cell per text.
int addRow(QTableWidget* grid, const QStringList& cells);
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
    void setColumn(int column, KeyRule rule, std::function<QString(const QString&)> commit = {});
    // Columns that show their plain numbers in the locale's currency format.
    void setCurrencyColumn(int column) { m_currency << column; }
    // Columns that take no typing at all.
    void setLockedColumn(int column) { m_locked << column; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    QHash<int, KeyRule> m_rules;
    QHash<int, std::function<QString(const QString&)>> m_commits;
    QList<int> m_currency;
    QList<int> m_locked;
};

// Closes the open window of this name: in the main window's frame, or on its own.
void closeWindowNamed(const QString& name);
// The open window of this name, or nullptr.
QWidget* openWindowNamed(const QString& name);

} // namespace orv::subjectui
