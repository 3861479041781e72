#pragma once

class QAction;
class QPushButton;
class QWidget;

namespace orv::ui {

// Enter and Escape in a window shown in the main window's area, as in a dialog: Enter presses the
// button that has focus, else the default button; Escape presses the cancel button, or the close
// button (Close, Exit) where the cancel button is off or hidden. Keys that a control uses itself
// (Enter in an editor, Escape closing an open list) stay with the control. Any button may be null.
// While the window's run goes on, Escape says which run keeps the window: the close path answers
// it, whatever control has the focus (Leaving.h).
void setDialogKeys(QWidget* window, QPushButton* defaultButton, QPushButton* cancelButton,
                   QPushButton* closeButton = nullptr);

// Escape in a window whose Exit is a tool of its tool bar: Escape that no control of the window
// takes triggers the tool, while it is on.
void setEscapeTool(QWidget* window, QAction* exitTool);

// Escape in a window that has no Close, Exit or Cancel of its own: Escape that no control of the
// window takes closes it, through the close path, as its close box does.
void setEscapeCloses(QWidget* window);

} // namespace orv::ui
