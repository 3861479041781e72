#pragma once
#include <QList>
#include <QStringList>

class QWidget;

namespace orv::ui {

// The open windows of these names, in the main window's area or on their own (none for a name not
// open): the windows that go with the window that opened them (its companions), such as the notes,
// drill-down and rules windows, of which the program shows one at a time.
QList<QWidget*> openWindowsNamed(const QStringList& names);

} // namespace orv::ui
