#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace orv::report {

// Runs work on a thread of its own and returns when it is done, as a plain call would: an
// exception it throws is thrown again here. Meanwhile the event loop runs on, so windows keep
// painting and timers keep firing, under a busy cursor. The window's controls, the main window's
// menus and tools and its other windows are off meanwhile, and back as they were afterwards.
// The work is a run of window, named what ("The layout of the report"): while it goes on the
// close path keeps the window, telling which run goes on, and so do the commands that would leave
// the year. The user's input meanwhile is answered at once or dropped, never kept for later:
// Escape says which run keeps the window, a click on the window's frame (its close box) goes to
// the close path, a box the run's answers show takes its input, and every other key and click is
// dropped (a click cannot start a second run or change what the work reads).
// False, with nothing done, when another window's run goes on (the user is told which).
// The work must touch no widget. Without a running application, or when called again while
// work runs, it runs on the calling thread.
bool runInBackground(QWidget* window, const QString& what, const std::function<void()>& work);

// Whether work handed to runInBackground is under way.
bool backgroundRunActive();

} // namespace orv::report
