#pragma once
#include <functional>

namespace orv::report {

// Runs work on a thread of its own and returns when it is done, as a plain call would: an
// exception it throws is thrown again here. Meanwhile the event loop runs on, so windows keep
// painting and timers keep firing, but the user's input waits until the work is done (a click
// cannot start a second run or change what the work reads), under a busy cursor.
// The work must touch no widget. Without a running application, or when called again while
// work runs, it runs on the calling thread.
void runInBackground(const std::function<void()>& work);

// Whether work handed to runInBackground is under way.
bool backgroundRunActive();

} // namespace orv::report
