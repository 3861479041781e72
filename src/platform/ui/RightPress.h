#pragma once
#include <functional>

class QAbstractItemView;
class QEvent;
class QObject;

namespace orv::ui {

// The right-click drill-down of a list or grid, for a window's event filter on the view's
// viewport: a right press there makes the row under the pointer the current row (keeping the
// current column) and hands it to drill; a press below the rows drills into nothing. True when
// the event was a right press on the view, which the filter then takes.
bool drillOnRightPress(QAbstractItemView* view, const QObject* watched, const QEvent* event,
                       const std::function<void(int row)>& drill);

} // namespace orv::ui
