#pragma once

namespace orv {

// The session belongs to the application's thread: a run on a worker takes what it needs of the
// open year as a value its window builds when the run starts. While this check is on, session()
// called on any other thread stops the program with a message, to find a worker's run that
// still reads it (the program and the test programs turn it on when they start). Off until
// then. Returns whether it was on.
bool setSessionThreadCheck(bool on);

} // namespace orv
