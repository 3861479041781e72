#pragma once
#include "data/Session.h"
#include "platform/ui/WindowService.h"

#include <QApplication>
#include <QWidget>

namespace orv {

// Helpers of the work windows.

// Shows a work window once, the one made for no purpose in particular: in the main window's frame
// when there is a main window, otherwise as a window of its own (the open one is brought to the
// front; one made for a purpose is asked and closed first, see ui::showWindowFor).
template <class W>
W* showShellWindow()
{
    return ui::showWindowFor<W>(QString(), [] { return new W; });
}

// Places a window at a position given in twips (15 twips to the pixel): its frame in the main
// window's area, or the window itself on the screen; the frame is kept inside the area or screen.
void placeWindow(QWidget* window, int leftTwips, int topTwips);
// Places a window at a position given in pixels.
void placeWindowAt(QWidget* window, const QPoint& pos);
// The window's frame: its frame in the main window, or the window itself.
QWidget* windowFrame(QWidget* window);
// Closes a window with its frame in the main window, as the frame's close box does: the frame
// then goes with the window in one pass of the events, and the area is laid out and painted once
// rather than again when the frame follows its window. False when the window refused to close.
bool closeWithFrame(QWidget* window);
// Places a window in the middle of the main window's area (its frame), or a window of its own over
// the middle of the main window (of the screen when there is none); never beyond the top left.
void centreWindow(QWidget* window);
// Places a window in the middle of the area's (screen's) width, top pixels below its top.
void centreWindowAcross(QWidget* window, int top);
// Places a window at left pixels from the left, in the middle of the area's (screen's) height.
void placeWindowMidHeight(QWidget* window, int left);

// Closes the open window of this name, in the main window's frame or on its own; nothing when
// none is open. False when the window refused to close (it asked, and the user kept it).
bool closeWindowNamed(const QString& name);

// The visible windows of the program but the main window, the windows whose caption is keepCaption
// and the help viewer: the windows closeOtherWindows closes, for a command that asks them
// (ui::askToLeave) before it acts and closes them afterwards.
QList<QWidget*> otherWindows(const QString& keepCaption);

// Closes every visible window of the program except the main window and the windows whose
// caption is keepCaption: each is asked first (ui::leaveWindows), and none closes unless every
// one agreed. Hidden windows (the login window) stay loaded. False when a window would not close
// (it stays, in front, and has said why): every window is then still open.
bool closeOtherWindows(const QString& keepCaption);

} // namespace orv
