#pragma once

namespace orv {

// The session belongs to the application's thread: a run on a worker takes what it needs of it
// as a value its window builds when the run starts. While this check is on, session() called on
// another thread than the application's stops the program with a message, to find a worker's
// run that still reads it (the test programs turn it on when the environment variable
// ORVANTA_SESSION_THREAD_CHECK is set). Off at start.
void setSessionThreadCheck(bool on);

} // namespace orv
