#include "platform/ui/WaitInput.h"

#include "platform/ui/Leaving.h"
#include "platform/ui/WindowService.h"
#include "platform/ui/WorkWindows.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>

namespace orv::ui {

namespace {

// The top-level widget whose native window this is.
QWidget* widgetOfWindow(const QWindow* window)
{
    if (!window) return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window) return w;
    return nullptr;
}

// The widget of top under a point of its native window, as the window hands a pointer event on.
QWidget* widgetAt(QWidget* top, const QPointF& pos)
{
    QWidget* child = top->childAt(pos.toPoint());
    return child ? child : top;
}

bool isKey(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride ||
           type == QEvent::Shortcut;
}

} // namespace

QWidget* inputReceiver(QObject* receiver, const QEvent* event)
{
    if (!receiver) return nullptr;
    if (receiver->isWidgetType()) return static_cast<QWidget*>(receiver);
    QWidget* top = widgetOfWindow(qobject_cast<QWindow*>(receiver));
    if (!top) return nullptr;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
        return widgetAt(top, static_cast<const QMouseEvent*>(event)->position());
    case QEvent::Wheel: return widgetAt(top, static_cast<const QWheelEvent*>(event)->position());
    case QEvent::ContextMenu: return widgetAt(top, static_cast<const QContextMenuEvent*>(event)->pos());
    default:
        if (isKey(event->type())) {
            // A key goes to the keyboard grabber, else to the window's focus widget, else to the window.
            if (QWidget* grabber = QWidget::keyboardGrabber(); grabber && grabber->window() == top) return grabber;
            return top->focusWidget() ? top->focusWidget() : top;
        }
        return top;
    }
}

QWidget* keyWindow(QObject* receiver, const QEvent* event)
{
    QWidget* w = inputReceiver(receiver, event);
    WindowService* service = WindowService::instance();
    QMainWindow* main = service ? service->window() : nullptr;
    for (; w; w = w->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub->widget();
        if (w == main || (w->isWindow() && !main)) break;
        if (w->isWindow()) return w;
    }
    if (!w) return nullptr;
    // The main window itself, its bars or its area: the work window in front.
    if (w == main && service->mdiArea())
        if (QMdiSubWindow* front = service->mdiArea()->activeSubWindow()) return front->widget();
    return w == main ? nullptr : w;
}

bool inputForOpenBox(QObject* receiver, const QEvent* event)
{
    QWidget* box = QApplication::activeModalWidget();
    if (!box) return false;
    if (receiver == box->windowHandle()) return true;
    QWidget* w = inputReceiver(receiver, event);
    return w && (w == box || box->isAncestorOf(w));
}

InputWhileWaiting::InputWhileWaiting(QWidget* window) : m_window(window), m_frame(window ? windowFrame(window) : nullptr)
{
    QCoreApplication::instance()->installEventFilter(this);
}

InputWhileWaiting::~InputWhileWaiting() { QCoreApplication::instance()->removeEventFilter(this); }

bool InputWhileWaiting::forFrame(QObject* watched, const QEvent* event) const
{
    if (!m_frame) return false;
    QWidget* to = inputReceiver(watched, event);
    if (to == m_frame.data()) return true;
    // A maximised frame has its buttons (the close box among them) in the corner of the main
    // window's menu bar.
    auto* frame = qobject_cast<QMdiSubWindow*>(m_frame.data());
    auto* main = frame && frame->isMaximized() ? qobject_cast<QMainWindow*>(frame->window()) : nullptr;
    auto* bar = main ? qobject_cast<QMenuBar*>(main->menuWidget()) : nullptr;
    QWidget* corner = bar ? bar->cornerWidget(Qt::TopRightCorner) : nullptr;
    return to && corner && (to == corner || corner->isAncestorOf(to));
}

bool InputWhileWaiting::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        if (inputForOpenBox(watched, event)) return false;
        event->accept();   // no shortcut acts on the key; the key itself is dropped below
        return true;
    case QEvent::KeyPress: {
        if (inputForOpenBox(watched, event)) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Whatever has the focus (a control left on, nothing after a box just closed), Escape is
        // answered now by the close path, which names the run; one box about it at a time.
        if (key->key() == Qt::Key_Escape && m_window && !QApplication::activeModalWidget()) mayLeave(m_window);
        return true;
    }
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return !inputForOpenBox(watched, event);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
        if (inputForOpenBox(watched, event)) return false;
        // A click on the window's frame (its close box) reaches it: the close path answers it.
        m_framePressed = forFrame(watched, event);
        return !m_framePressed;
    case QEvent::MouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonRelease: {
        if (inputForOpenBox(watched, event)) return false;
        // The release of a press the frame took goes where the press went, wherever the pointer is.
        const bool toFrame = m_framePressed || forFrame(watched, event);
        if (watched->isWidgetType()) m_framePressed = false;
        return !toFrame;
    }
    default:
        return false;
    }
}

} // namespace orv::ui
