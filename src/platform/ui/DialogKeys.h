#pragma once

class QPushButton;
class QWidget;

namespace orv::ui {

// Enter and Escape in a window shown in the main window's area, as in a dialog: Enter presses the
// button that has focus, else the default button; Escape presses the cancel button. Keys that a
// control uses itself (Enter in an editor, Escape closing an open list) stay with the control.
// Either button may be null.
void setDialogKeys(QWidget* window, QPushButton* defaultButton, QPushButton* cancelButton);

} // namespace orv::ui
