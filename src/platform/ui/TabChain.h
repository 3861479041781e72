#pragma once
#include <QList>

class QWidget;

namespace orv::ui {

// Sets the order in which Tab walks a window's controls: the parts in the order given, each part
// whole before the next. A part is a control, or a frame whose controls keep their own order
// among themselves. Parts that are null are skipped.
void chainTabOrder(const QList<QWidget*>& parts);

} // namespace orv::ui
