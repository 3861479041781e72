#pragma once

class QWidget;

namespace orv {

// The print-screen message: "Can not print screen on this type of printer!", information icon,
// OK, titled "Orvanta Print Screen".
void showPrintScreenError();

// Prints the window as it is shown on screen, on one landscape page, through the program's
// printer service. A window that can not be captured gives the print-screen message; a printer
// that can not be started is reported by the printer service. True when the page was printed.
bool printScreen(QWidget* window);

} // namespace orv
