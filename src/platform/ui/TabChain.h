#pragma once
#include <QList>

class QKeyEvent;
class QWidget;

namespace orv::ui {

// Sets the order in which Tab walks a window's controls: the parts in the order given, each part
// whole before the next. A part is a control, or a frame whose controls keep their own order
// among themselves. Parts that are null are skipped.
void chainTabOrder(const QList<QWidget*>& parts);

// Gives the focus to the first control Tab reaches in the window, unless one of its controls has
// it: a window whose first controls are disabled until an entry begins would otherwise open with
// no control focused, and the keyboard could not reach it.
void focusFirstControl(QWidget* window);

// Tab or Shift+Tab, the keys that move between controls: a control that takes no key lets them
// pass, so that no one is kept in it.
bool movesBetweenControls(const QKeyEvent* key);

// Makes a control take no key but Tab and Shift+Tab, which move on, and Enter and Escape, which
// reach the window; a grid's Tab then moves on to the next control rather than to the next cell.
void takeNoKeys(QWidget* control);

} // namespace orv::ui
