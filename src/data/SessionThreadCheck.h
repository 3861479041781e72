#pragma once

namespace orv {

// A check for tests: while on, session() called on any thread but the application's stops the
// program, since code on a worker takes what it needs of the open year as a value handed to it
// by its window. Returns whether it was on.
bool setSessionThreadCheck(bool on);

} // namespace orv
