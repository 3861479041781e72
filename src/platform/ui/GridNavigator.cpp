/*
 * Builds a bar of buttons around a caption and moves the grid's current row when they are clicked.
 * Each move button passes its Move to go, which works out the target row from the grid's state at
 * that moment and sets it as the current index. The bar holds the grid by plain pointer, so the
 * grid must still exist when a button is clicked.
 */
#include "platform/ui/GridNavigator.h"

#include "platform/ui/NamedWidget.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace orv::ui {

GridNavigator::GridNavigator(QAbstractItemView* grid, const QString& caption, QWidget* parent, Buttons buttons)
    : QWidget(parent), m_grid(grid), m_buttons(buttons)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Buttons land in the layout in the order of these calls, so the caption has to be added
    // between Previous and Next.
    const auto add = [this](const char* name, const char* text, Move move) {
        connect(addButton(name, QString::fromLatin1(text)), &QAbstractButton::clicked, this, [this, move] { go(move); });
    };
    add("First", "|<", Move::First);
    add("Previous", "<", Move::Previous);
    m_caption = label(this, "Caption", caption);
    m_caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_caption, 1);
    add("Next", ">", Move::Next);
    add("Last", ">|", Move::Last);
}

// Appends to the bar's layout, which must therefore be set before the first call.
QAbstractButton* GridNavigator::addButton(const char* name, const QString& text)
{
    QAbstractButton* b = nullptr;
    if (m_buttons == Buttons::Push) {
        b = button(this, QStringLiteral("Cmd") + QString::fromLatin1(name), text);
    } else {
        auto* tool = named<QToolButton>(this, QString::fromLatin1(name));
        tool->setText(text);
        b = tool;
    }
    layout()->addWidget(b);
    return b;
}

void GridNavigator::setCaption(const QString& caption) { m_caption->setText(caption); }

// Each call appends another button, and onDelete must hold a function, as the click calls it
// unchecked.
void GridNavigator::setDeleteAction(std::function<void()> onDelete)
{
    connect(addButton("Delete", QStringLiteral("Delete")), &QAbstractButton::clicked, this, [onDelete] { onDelete(); });
}

void GridNavigator::go(Move move)
{
    const QAbstractItemModel* model = m_grid->model();
    const int rows = model ? model->rowCount() : 0;
    if (rows == 0) return;
    const QModelIndex at = m_grid->currentIndex();
    const int current = at.isValid() ? at.row() : -1;
    int row = 0;
    switch (move) {
    case Move::First: row = 0; break;
    case Move::Previous: row = current - 1; break;
    case Move::Next: row = current + 1; break;
    // With 10 rows and one passed over, Last goes to row 8; Next can still reach row 9.
    case Move::Last: row = rows - 1 - m_rowsAfterLast; break;
    }
    // Holds the target inside the grid: without a current row, Previous gives -2 and lands on row
    // 0, and Next on the last row stays there.
    row = qBound(0, row, rows - 1);
    m_grid->setCurrentIndex(model->index(row, at.isValid() ? at.column() : 0));
}

} // namespace orv::ui
