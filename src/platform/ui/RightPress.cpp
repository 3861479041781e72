/*
 * Turns a right press on the view's viewport into a change of the current row followed by the
 * drill callback, and tells the calling filter whether the event is used up.
 */
#include "platform/ui/RightPress.h"

#include <QAbstractItemView>
#include <QMouseEvent>

namespace orv::ui {

bool drillOnRightPress(QAbstractItemView* view, const QObject* watched, const QEvent* event,
                       const std::function<void(int row)>& drill)
{
    if (watched != view->viewport() || event->type() != QEvent::MouseButtonPress) return false;
    const auto* press = static_cast<const QMouseEvent*>(event);
    if (press->button() != Qt::RightButton) return false;
    const QModelIndex under = view->indexAt(press->position().toPoint());
    if (!under.isValid()) return true;
    const QModelIndex current = view->currentIndex();
    // With no current entry yet, the column under the pointer is taken.
    const int column = current.isValid() ? current.column() : under.column();
    view->setCurrentIndex(under.sibling(under.row(), column));
    drill(under.row());
    return true;
}

} // namespace orv::ui
