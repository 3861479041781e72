#pragma once
#include <QString>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QLabel;

namespace orv::ui {

// The navigator bar of a grid: its caption (a label named "Caption") between buttons that move to
// the first, previous, next and last row of the grid, staying in the current column. With no
// current row, Previous and Next move to the first row.
class GridNavigator : public QWidget {
public:
    // How the buttons are made: small tool buttons named First, Previous, Next, Last (and Delete),
    // which fit under a narrow list, or push buttons named CmdFirst ... CmdLast (and CmdDelete).
    enum class Buttons { Tool, Push };

    GridNavigator(QAbstractItemView* grid, const QString& caption, QWidget* parent, Buttons buttons = Buttons::Tool);
    void setCaption(const QString& caption);
    // Adds a "Delete" button at the end of the bar that runs onDelete.
    void setDeleteAction(std::function<void()> onDelete);
    // The rows at the end of the grid that Last passes over, such as the row of a new entry.
    void setRowsAfterLast(int rows) { m_rowsAfterLast = rows; }

private:
    enum class Move { First, Previous, Next, Last };
    QAbstractButton* addButton(const char* name, const QString& text);
    void go(Move move);

    QAbstractItemView* m_grid;
    Buttons m_buttons;
    QLabel* m_caption;
    int m_rowsAfterLast = 0;
};

} // namespace orv::ui
