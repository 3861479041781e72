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
// columns and their first rows, and moves the frame inside the area.
void fitShownSubWindow(QMdiSubWindow* sub);

// Moves a window's frame (an MDI frame, or the window itself on the screen) so that it lies inside
// the main window's area, or the screen; a frame larger than the area keeps its top left corner in.
void keepInside(QWidget* frame);

} // namespace orv::ui
