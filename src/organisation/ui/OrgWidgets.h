#pragma once
#include <QStringList>

#include <QObject>
#include <QWidget>
#include <functional>

class QLineEdit;
class QTableWidget;

namespace orv::org {

// Filters the keys typed into a line edit: a key that brings a character (Backspace as
// character 8) is taken only when accept(character) is true; keys that only move, confirm or
// delete forward pass untouched.
void installCharFilter(QLineEdit* field, std::function<bool(QChar)> accept);

// Moves the focus on to the next control, as a Tab key would, whenever the text of the field
// reaches length characters (typed or pasted) while the field has the focus.
void advanceWhenFull(QLineEdit* field, std::function<int()> length);

// The navigator bar of a grid: its caption and buttons that move to the first, previous, next
// and last row; with a delete button ("Delete") when onDelete is set.
class RecordNavigator : public QWidget {
public:
    RecordNavigator(QTableWidget* grid, const QString& caption, QWidget* parent);
    void setDeleteAction(std::function<void()> onDelete);

private:
    QTableWidget* m_grid;
};

} // namespace orv::org
