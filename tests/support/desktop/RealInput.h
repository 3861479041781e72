#pragma once
// Input sent through the X server the program runs on, as a person's mouse and keyboard send it
// (the XTest extension): the server delivers it to the program's windows, which take it in the
// order a desktop gives it (the activation a click brings comes after the click's handler, the
// focus comes back from a closed box later), unlike input handed to widgets directly.
#include <QPoint>
#include <QRect>
#include <QString>
#include <Qt>

class QWidget;
class QMdiSubWindow;

namespace orv::test::realinput {

// Whether the program runs on an X server that takes XTest input.
bool available();

// A click of the left button at a point of the screen.
void clickAt(QPoint global, Qt::MouseButton button = Qt::LeftButton);
// A click on the widget, at a point of it (its middle when not given).
void click(QWidget* widget, QPoint local = QPoint(-1, -1));
// A key pressed and let go: Escape, Return, Enter, Up, Down, Tab, Space.
void key(Qt::Key key);
// Letters and digits typed one after the other, as unshifted keys.
void type(const QString& text);

// Where the close box of the frame of a window in the main window's area is, on the screen.
QPoint closeBoxOf(QMdiSubWindow* frame);
// A point of the title bar of the frame where a click reaches that frame (another window may lie
// over part of it); null when none does.
QPoint titleBarPointOf(QMdiSubWindow* frame);
// A point of the rectangle (on the screen) where a click reaches target or a widget in it; null
// when another window covers all of it.
QPoint reachablePoint(QWidget* target, const QRect& global);

// Leaves a window by its close box, as a person does: a click on the close box of its frame in
// the main window's area, or, for a window of its own, the request a window manager sends when
// its close box is clicked (WM_DELETE_WINDOW). False when the close box can not be reached.
bool clickCloseBox(QWidget* window);

// How long the window manager may take to map a window or give it the keys on a loaded machine:
// the waits for it return as soon as it has, and fail only past this.
constexpr int kWindowManagerMs = 30000;

// Lets the program take the input sent: waits until the server has delivered it and the program
// has had no input, focus or activation event for a while (at most timeoutMs), then lets the runs
// going on end.
void settle(int timeoutMs = 5000);

} // namespace orv::test::realinput
