#pragma once
#include "platform/ui/TypedText.h"

#include <functional>

class QCheckBox;
class QWidget;

namespace orv {

// Widgets and window steps that the company and fiscal-year windows share.

// How the company and fiscal-year windows filter typed keys: Backspace always acts.
inline const ui::TypedKeyOptions kCompanyKeys{Qt::NoModifier, true};

// The check box's value: 0 unchecked, 1 checked, 2 grayed.
int checkValue(const QCheckBox* box);
void setCheckValue(QCheckBox* box, int value);

// Closes the company and fiscal-year property windows and shows them again, so that they
// reload the session's company and the year's settings. yearJustRead: the operation that just
// ended loaded the year's settings as its last step (loadYearSettings), and the year's window
// shows what it read.
void showPropertyWindows(bool yearJustRead = false);

} // namespace orv
