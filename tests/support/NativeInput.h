#pragma once
// Input as the windowing system delivers it: to the native window (the QWindow of a top-level
// widget), which hands it on to its widgets, rather than sent to a widget. The program's filters
// see such an event first with the native window as its receiver, as they do on a desktop.
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace orv::test {

// The middle of the close box of a window's frame in the main window's area, in the coordinates
// of the frame's top-level widget.
inline QPoint closeBoxPoint(QMdiSubWindow* frame)
{
    QStyleOptionTitleBar opt;
    opt.initFrom(frame);
    opt.subControls = QStyle::SC_All;
    opt.titleBarFlags = frame->windowFlags();
    opt.titleBarState = int(frame->windowState());
    opt.text = frame->windowTitle();
    // The title bar as the frame lays it out: inside a border of four pixels.
    const int border = 4;
    const int height = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, frame) - border;
    opt.rect = QRect(border, border, frame->width() - 2 * border, height);
    const QRect box = frame->style()->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarCloseButton, frame);
    return frame->mapTo(frame->window(), box.center());
}

// The close box of a maximised frame, which the main window's menu bar carries in its corner:
// the widget and the middle of its close box; null when there is none.
inline QWidget* maximisedCloseBox(QMdiSubWindow* frame, QPoint* at)
{
    auto* main = qobject_cast<QMainWindow*>(frame->window());
    QMenuBar* bar = main && frame->isMaximized() ? qobject_cast<QMenuBar*>(main->menuWidget()) : nullptr;
    QWidget* corner = bar ? bar->cornerWidget(Qt::TopRightCorner) : nullptr;
    if (!corner || !corner->isVisible()) return nullptr;
    QStyleOptionComplex opt;
    opt.initFrom(corner);
    opt.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
    *at = corner->style()->subControlRect(QStyle::CC_MdiControls, &opt, QStyle::SC_MdiCloseButton, corner).center();
    return corner;
}

// Clicks the close box of a window as a person does: the close box of its frame in the main
// window's area (in the menu bar's corner when the frame is maximised), clicked on the main
// window's native window; for a window of its own, the native window asked to close, as the
// window manager's close box asks it.
inline void clickCloseBox(QWidget* window)
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        QPoint at;
        if (QWidget* corner = maximisedCloseBox(frame, &at)) {
            QWindow* native = corner->window()->windowHandle();
            QTest::mouseMove(native, corner->mapTo(corner->window(), at));
            QTest::mouseClick(native, Qt::LeftButton, {}, corner->mapTo(corner->window(), at));
            return;
        }
        // The pointer comes over the close box first: the frame marks the box it is over.
        QWindow* native = frame->window()->windowHandle();
        QTest::mouseMove(native, closeBoxPoint(frame));
        QTest::mouseClick(native, Qt::LeftButton, {}, closeBoxPoint(frame));
        return;
    }
    if (QWindow* native = window->window()->windowHandle()) native->close();
}

// A key pressed on the native window of the widget's top-level window: it reaches the widget
// of that window that has the focus.
inline void pressOnWindow(QWidget* widget, Qt::Key key)
{
    QTest::keyClick(widget->window()->windowHandle(), key);
}

// A click on the native window of the widget's top-level window, at the middle of the widget.
inline void clickOnWindow(QWidget* widget)
{
    QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(widget->window(), widget->rect().center()));
}

} // namespace orv::test
