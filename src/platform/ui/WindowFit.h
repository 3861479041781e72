#pragma once
#include <QSize>

class QMdiSubWindow;
class QWidget;

namespace orv::ui {

// Sizes a work window that has just been added to the main window's area, before it shows: its
// design size (the size its constructor asked for, if any) grown to what its layout needs, never
// beyond the area.
void sizeNewSubWindow(QMdiSubWindow* sub, QSize design);

// After the window shows (and has placed itself): a window whose layout needs more than the area
// is maximised; otherwise widens the columns of its tables that cut
// their header or shown cells, grows the frame, within the area, until its tables show all their
// columns and their first rows, and moves the frame inside the area. A table, list, tree or text
// box that hides rows or lines gets as many of them as the area lets its window show: the frame
// grows downwards, and up where the room below is short.
// The window then keeps its tables fitted: whenever the content of a table changes (rows
// added, cells set, the model reset), refitWindowOf runs for it.
void fitShownSubWindow(QMdiSubWindow* sub);

// After what a window shows changed (a longer value in a field, wider cells in a table): once the
// events of the moment are handled, widens the table columns that cut their header or shown cells
// and grows the frame, within the area, until its layout and its tables have the room they need;
// a window that is not maximised grows for the rows and lines its views hide as it does when it
// opens (downwards, and up where the room below is short);
// a maximised window widens its cut columns into the width its tables leave empty, and beyond
// it (its tables then scroll sideways) where that is not enough. Works for a
// control of a work window or of a window of its own; nothing happens for a hidden window.
void refitWindowOf(QWidget* control);

// For a control whose text wraps to its width: after a resize that changes how many lines its
// text takes, its layout asks for its height again and its window refits.
void refitWhenLinesChange(QWidget* control, const QSize& oldSize);

// Moves a window's frame (an MDI frame, or the window itself on the screen) so that it lies inside
// the main window's area, or the screen; a frame larger than the area keeps its top left corner in.
void keepInside(QWidget* frame);

} // namespace orv::ui
