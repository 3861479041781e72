#pragma once

namespace orv {

// How long a database connection opened from now on waits for a file that another connection
// holds before it fails: 5 seconds on a worker thread (a long run waits while the windows go on),
// at most half a second on the application's thread, whose windows stop taking input
// while it waits: a store there is refused after that, its value kept for a retry. Tests of held
// files shorten it (on every thread). Returns the wait it replaces.
int setBusyTimeout(int milliseconds);

// The wait of a connection opened now on the calling thread, in milliseconds.
int busyTimeoutHere();

// The longest wait of a connection opened on the application's thread.
constexpr int WindowThreadBusyTimeout = 500;

} // namespace orv
