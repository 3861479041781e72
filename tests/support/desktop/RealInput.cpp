/*
 * Sends mouse and key input through the X server, so that it reaches the program's windows the way
 * a user's does. The senders share one connection, opened on first use, and return once their
 * requests are flushed, before Qt has handled them. A caller therefore runs settle afterwards,
 * which watches a shared event counter until it stops rising. For MDI frames, whose title bars Qt
 * draws itself, the style's layout gives the screen points to click.
 */
#include "support/desktop/RealInput.h"

#include "support/ui/WindowWalk.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>
// Names of Xlib's that Qt's events and types use too.
#undef KeyPress
#undef KeyRelease
#undef FocusIn
#undef FocusOut
#undef None
#undef Bool
#undef Status
#undef Unsorted
#undef Expose

namespace orv::test::realinput {

namespace {

// A connection of its own to the program's X server, through which the input is sent.
Display* server()
{
    // Opened once and kept for the run. A server without XTest counts as none, and a failed
    // attempt is not repeated.
    static Display* d = [] {
        Display* opened = XOpenDisplay(nullptr);
        int event = 0, error = 0, major = 0, minor = 0;
        if (opened && !XTestQueryExtension(opened, &event, &error, &major, &minor)) {
            XCloseDisplay(opened);
            opened = nullptr;
        }
        return opened;
    }();
    return d;
}

// Counts the events that input brings (clicks, keys, focus, activation, closes, boxes shown and
// hidden), so that settle knows when the program has taken all of it.
class InputEvents : public QObject {
public:
    int count = 0;

protected:
    // One click may be counted more than once, as it passes through a window and then its widget;
    // settle only asks whether the number changed. Returning false lets the event go on to its
    // receiver.
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::ActivationChange:
        case QEvent::Close:
        case QEvent::Show:
        case QEvent::Hide:
            ++count;
            break;
        default:
            break;
        }
        return false;
    }
};

InputEvents& inputEvents()
{
    static InputEvents* events = [] {
        auto* e = new InputEvents;
        // A filter on the application object sees the events of all objects in the main thread, so
        // the application must exist before the first call.
        QCoreApplication::instance()->installEventFilter(e);
        return e;
    }();
    return *events;
}

unsigned buttonNumber(Qt::MouseButton b)
{
    // X numbers the buttons 1 left, 2 middle, 3 right.
    switch (b) {
    case Qt::RightButton: return 3;
    case Qt::MiddleButton: return 2;
    default: return 1;
    }
}

KeySym keySym(Qt::Key k)
{
    switch (k) {
    case Qt::Key_Escape: return XK_Escape;
    case Qt::Key_Return: return XK_Return;
    case Qt::Key_Enter: return XK_KP_Enter;
    case Qt::Key_Up: return XK_Up;
    case Qt::Key_Down: return XK_Down;
    case Qt::Key_Tab: return XK_Tab;
    case Qt::Key_Space: return XK_space;
    default: return NoSymbol;
    }
}

} // namespace

bool available() { return server() != nullptr; }

void clickAt(QPoint global, Qt::MouseButton button)
{
    Display* d = server();
    if (!d) return;
    // Two clicks a person gives one after the other at one place are two clicks, not a double
    // click: the second comes once the double-click time of the first has gone.
    static QElapsedTimer sinceLast;
    static QPoint lastAt;
    // The distance is the sum of both offsets: from (100, 100) to (104, 103) it is 7, so with a
    // drag distance of 10 the second click waits, while one further off goes at once.
    if (sinceLast.isValid() && (global - lastAt).manhattanLength() <= QApplication::startDragDistance())
        while (sinceLast.elapsed() <= QApplication::doubleClickInterval()) QTest::qWait(20);
    sinceLast.start();
    lastAt = global;
    inputEvents();
    // The pointer moves first because button events carry no position of their own; screen -1
    // means the one the pointer is on.
    XTestFakeMotionEvent(d, -1, global.x(), global.y(), CurrentTime);
    XTestFakeButtonEvent(d, buttonNumber(button), True, CurrentTime);
    XTestFakeButtonEvent(d, buttonNumber(button), False, CurrentTime);
    XFlush(d);
}

void click(QWidget* widget, QPoint local)
{
    if (!widget) return;
    if (local == QPoint(-1, -1)) local = widget->rect().center();
    clickAt(widget->mapToGlobal(local));
}

void key(Qt::Key k)
{
    Display* d = server();
    if (!d) return;
    inputEvents();
    const KeyCode code = XKeysymToKeycode(d, keySym(k));
    // Code 0 means that the keyboard map has no key for the symbol.
    if (code == 0) return;
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XFlush(d);
}

void type(const QString& text)
{
    Display* d = server();
    if (!d) return;
    inputEvents();
    for (const QChar c : text) {
        // X names the keysyms of letters and digits by the character itself, so "a" is enough to
        // find the key. Only that key is pressed, without Shift.
        const KeyCode code = XKeysymToKeycode(d, XStringToKeysym(QString(c).toLatin1().constData()));
        if (code == 0) continue;
        XTestFakeKeyEvent(d, code, True, CurrentTime);
        XTestFakeKeyEvent(d, code, False, CurrentTime);
    }
    XFlush(d);
}

namespace {

// The title bar of the frame as the frame draws it (its rectangle within the frame, the options
// its style lays the buttons out by).
QStyleOptionTitleBar titleBarOf(QMdiSubWindow* frame)
{
    QStyleOptionTitleBar o;
    o.initFrom(frame);
    o.subControls = QStyle::SC_All;
    o.titleBarFlags = frame->windowFlags();
    o.titleBarState = frame->windowState();
    if (frame->mdiArea() && frame->mdiArea()->activeSubWindow() == frame) {
        o.state |= QStyle::State_Active;
        o.titleBarState |= QStyle::State_Active;
    }
    // The bar is inset by the border, which also comes off its height: a frame 300 wide with a
    // metric of 24 and a border of 4 gives a bar at (4, 4), 292 by 20.
    const int border = frame->style()->styleHint(QStyle::SH_TitleBar_NoBorder, &o, frame) ? 0 : 4;
    const int height = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, frame) - border;
    o.rect = QRect(border, border, frame->width() - 2 * border, height);
    return o;
}

} // namespace

QPoint closeBoxOf(QMdiSubWindow* frame)
{
    const QStyleOptionTitleBar o = titleBarOf(frame);
    // The style answers in the frame's coordinates, hence the mapping to the screen below.
    const QRect box = frame->style()->subControlRect(QStyle::CC_TitleBar, &o, QStyle::SC_TitleBarCloseButton, frame);
    return frame->mapToGlobal(box.center());
}

QPoint reachablePoint(QWidget* target, const QRect& global)
{
    // From the middle outwards, so that a point far from the edges is taken first.
    const QPoint middle = global.center();
    // Only the middle row is searched, right before left: for a middle of 100 and a width of 41
    // the x values are 100, 106, 94, 112, 88, 118 and 82.
    for (int dx = 0; dx <= global.width() / 2; dx += 6)
        for (int side : {1, -1}) {
            const QPoint p(middle.x() + side * dx, middle.y());
            if (!global.contains(p)) continue;
            // This is the topmost widget at the point, so places where another widget covers the
            // target are passed over; a child of the target counts as the target.
            QWidget* at = QApplication::widgetAt(p);
            if (at && (at == target || target->isAncestorOf(at))) return p;
        }
    // A null point tells the caller that nothing in the row could be reached.
    return {};
}

QPoint titleBarPointOf(QMdiSubWindow* frame)
{
    const QStyleOptionTitleBar o = titleBarOf(frame);
    // The label area leaves out the bar's buttons, so a press there does not set one off.
    const QRect label = frame->style()->subControlRect(QStyle::CC_TitleBar, &o, QStyle::SC_TitleBarLabel, frame);
    return reachablePoint(frame, QRect(frame->mapToGlobal(label.topLeft()), label.size()));
}

bool clickCloseBox(QWidget* window)
{
    if (!window) return false;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        const QPoint box = closeBoxOf(frame);
        QWidget* at = QApplication::widgetAt(box);
        // Something else lies over the close box, and a click would go to it instead.
        if (!at || (at != frame && !frame->isAncestorOf(at))) return false;
        clickAt(box);
        return true;
    }
    // The title bar of a top-level window belongs to the window manager, so the program is sent
    // the message that a window manager sends when its close button is pressed.
    Display* d = server();
    if (!d || !window->isWindow() || !window->windowHandle()) return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = static_cast<Window>(window->windowHandle()->winId());
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers to the client that created the window, which is
    // Qt's own connection rather than this one.
    XSendEvent(d, e.xclient.window, False, NoEventMask, &e);
    XFlush(d);
    inputEvents();
    return true;
}

void settle(int timeoutMs)
{
    // Waits until the server has processed what was sent, so that the quiet rounds below are not
    // counted before the input is under way.
    if (Display* d = server()) XSync(d, False);
    InputEvents& events = inputEvents();
    QElapsedTimer clock;
    clock.start();
    int quiet = 0;
    while (quiet < 3 && clock.elapsed() < timeoutMs) {
        const int before = events.count;
        QTest::qWait(15);
        // Three rounds of 15 ms in a row must pass without a counted event; one arriving in the
        // third sets the count back to 0. The timeout ends the wait if events keep coming.
        quiet = events.count == before ? quiet + 1 : 0;
    }
    WindowWalk::settle();
}

} // namespace orv::test::realinput
