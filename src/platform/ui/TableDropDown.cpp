#include "platform/ui/TableDropDown.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>

namespace orv::ui {

namespace {

// Fits the opened drop-down to its table: every column as wide as its heading and entries, the
// drop-down as wide as the columns (never narrower than the list, never beyond the screen).
class DropDownFit : public QObject {
public:
    explicit DropDownFit(QTableView* table) : QObject(table), m_table(table) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == m_table->window()) fit();
        return false;
    }

private:
    void fit()
    {
        QHeaderView* header = m_table->horizontalHeader();
        header->resizeSections(QHeaderView::ResizeToContents);
        int columns = 0;
        for (int c = 0; c < header->count(); ++c)
            if (!header->isSectionHidden(c)) columns += header->sectionSize(c);
        QWidget* popup = m_table->window();
        // The frame, margins and scroll bar around the table's columns.
        const int around = popup->width() - m_table->viewport()->width();
        int width = std::max(popup->width(), columns + around);
        QRect place = popup->geometry();
        if (const QScreen* screen = popup->screen()) {
            const QRect room = screen->availableGeometry();
            width = std::min(width, room.width());
            place.setWidth(width);
            if (place.right() > room.right()) place.moveRight(room.right());
            if (place.left() < room.left()) place.moveLeft(room.left());
        } else {
            place.setWidth(width);
        }
        popup->setGeometry(place);
    }

    QTableView* m_table;
};

} // namespace

QTableView* tableDropDown(QComboBox* list)
{
    if (auto* table = qobject_cast<QTableView*>(list->view())) return table;
    auto* table = new QTableView(list);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setView(table);
    // The drop-down's frame holds the table once it is set: it is fitted each time it opens.
    table->window()->installEventFilter(new DropDownFit(table));
    return table;
}

} // namespace orv::ui
