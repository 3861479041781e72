#pragma once
#include <QList>
#include <functional>

class QKeyEvent;
class QWidget;

namespace orv::ui {

// Sets the order in which Tab walks a window's controls: the parts in the order given, each part
// whole before the next. A part is a control, or a frame whose controls keep their own order
// among themselves. Parts that are null are skipped.
void chainTabOrder(const QList<QWidget*>& parts);

// Makes Tab leave every read-only grid of the program: such a table is one Tab stop, whose cells
// the arrow keys walk, instead of a walk through its cells with no way out; an entry grid keeps
// Tab for its cells. Applies to every table shown from then on; called once, by the main window.
void keepTabOutOfGrids();

// Gives the focus to the first control Tab reaches in the window, unless one of its controls has
// it: a window whose first controls are disabled until an entry begins would otherwise open with
// no control focused, and the keyboard could not reach it.
void focusFirstControl(QWidget* window);

// Moves the focus on to the next control that takes it by Tab, is enabled and shown, as the Tab
// key does; a control whose focus goes to another (its focus proxy) is passed for that one.
void focusNextControl(QWidget* from);

// Tab or Shift+Tab, the keys that move between controls: a control that takes no key lets them
// pass, so that no one is kept in it.
bool movesBetweenControls(const QKeyEvent* key);

// Whether the window's shortcuts (Alt with a letter, Ctrl with a key, Ctrl+Tab) still act while a
// control that drops keys has the focus: Claimed, the control claims the keys it drops before any
// shortcut sees them; Act, it drops only the keys pressed in it and leaves the shortcuts alone.
enum class Shortcuts { Claimed, Act };

// Makes a control drop the keys pressed in it for which drops(key code) is true, whatever the
// modifiers held. Tab and Shift+Tab without Ctrl, Alt or Meta are never dropped and move on to
// the next control; a grid that drops Tab moves on with it rather than to its next cell.
void dropKeys(QWidget* control, std::function<bool(int key)> drops, Shortcuts shortcuts = Shortcuts::Claimed);

// The Left and Right arrow keys, which a grid read row by row drops.
bool sideArrow(int key);

// Makes a control take no key but Tab and Shift+Tab, which move on, and Enter and Escape, which
// reach the window; a grid's Tab then moves on to the next control rather than to the next cell.
// With Shortcuts::Act (lists picked with the mouse, fields that only show a value) Ctrl+Tab
// passes as well.
void takeNoKeys(QWidget* control, Shortcuts shortcuts = Shortcuts::Claimed);

} // namespace orv::ui
