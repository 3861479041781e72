#pragma once
#include <QList>
#include <QStringList>

class QWidget;

namespace orv::views {

// The open windows of these names, in the main window's area or on their own (none for a name not
// open): the notes, drill-down and print windows a view opens once for all, which go with it.
QList<QWidget*> openWindowsNamed(const QStringList& names);

} // namespace orv::views
