#pragma once

namespace orv {

// How long a database connection opened from now on waits for a file that another connection
// holds before it fails: 5 seconds. Tests of held files shorten it.
void setBusyTimeout(int milliseconds);

} // namespace orv
