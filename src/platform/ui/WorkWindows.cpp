#include "platform/ui/WorkWindows.h"

#include "platform/Desktop.h"
#include "platform/ui/Leaving.h"
#include "platform/ui/WindowFit.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace orv {

QWidget* windowFrame(QWidget* window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) return sub;
    return window;
}

bool closeWithFrame(QWidget* window) { return windowFrame(window)->close(); }

namespace {

// The room a window is placed in: the main window's area for a frame in it, else the screen.
QRect placementRoom(QWidget* window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(windowFrame(window)); sub && sub->mdiArea())
        return QRect(QPoint(0, 0), sub->mdiArea()->viewport()->size());
    return QRect(QPoint(0, 0), desktop().screenSize());
}

} // namespace

void placeWindowAt(QWidget* window, const QPoint& pos)
{
    QWidget* frame = windowFrame(window);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) {
        // A maximised frame fills the area wherever the window would place itself.
        if (sub->isMaximized()) return;
        frame->move(pos);
        ui::keepInside(frame);
        return;
    }
    // A window of its own stays on the screen (its top left corner at least).
    const QRect room = placementRoom(window);
    const QSize size = frame->frameGeometry().size();
    frame->move(std::max(room.left(), std::min(pos.x(), room.right() + 1 - size.width())),
                std::max(room.top(), std::min(pos.y(), room.bottom() + 1 - size.height())));
}

void placeWindow(QWidget* window, int leftTwips, int topTwips)
{
    placeWindowAt(window, QPoint(leftTwips / 15, topTwips / 15));
}

void centreWindow(QWidget* window)
{
    const QWidget* frame = windowFrame(window);
    QRect room = placementRoom(window);
    // A window of its own opens over the middle of the main window, when there is one.
    if (frame == window && window->isWindow())
        if (ui::WindowService* service = ui::WindowService::instance())
            if (QWidget* main = service->window(); main && main != window && main->isVisible())
                room = main->frameGeometry();
    // The frame's outer size: a window of its own is centred with its title bar and edges.
    const QSize size = frame->frameGeometry().size();
    placeWindowAt(window, QPoint(std::max(room.left(), room.center().x() + 1 - size.width() / 2),
                                 std::max(room.top(), room.center().y() + 1 - size.height() / 2)));
}

void centreWindowAcross(QWidget* window, int top)
{
    const int left = (placementRoom(window).width() - windowFrame(window)->width()) / 2;
    placeWindowAt(window, QPoint(std::max(0, left), top));
}

void placeWindowMidHeight(QWidget* window, int left)
{
    placeWindowAt(window, QPoint(left, std::max(0, (placementRoom(window).height() - windowFrame(window)->height()) / 2)));
}

bool closeWindowNamed(const QString& name)
{
    bool closed = true;
    if (ui::WindowService* main = ui::WindowService::instance()) closed = main->closeChild(name);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible() && !w->close()) closed = false;
    return closed;
}

QList<QWidget*> otherWindows(const QString& keepCaption)
{
    ui::WindowService* service = ui::WindowService::instance();
    QWidget* main = service ? service->window() : nullptr;
    QList<QWidget*> doomed;
    if (service)
        for (QMdiSubWindow* sub : service->mdiArea()->subWindowList())
            if (sub->isVisible() && sub->widget() && sub->widget()->windowTitle() != keepCaption) doomed << sub->widget();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        // The help viewer stands apart from the program's windows.
        if (w != main && (type == Qt::Window || type == Qt::Dialog) && w->isVisible() && !w->isModal() &&
            w->windowTitle() != keepCaption && w->objectName() != QLatin1String("HelpWindow"))
            doomed << w;
    }
    return doomed;
}

bool closeOtherWindows(const QString& keepCaption)
{
    // Every window is asked before any closes: the first that stays (its user answered Cancel)
    // keeps them all open.
    return ui::leaveWindows(otherWindows(keepCaption));
}

} // namespace orv
