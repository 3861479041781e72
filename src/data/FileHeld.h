#pragma once
#include <QString>

namespace orv {

class DbError;

// The engine failed because another connection held the file (busy or locked): a cause that goes
// once that connection lets the file go.
bool heldFileError(const DbError& error);

// Whether another connection holds a file of the application folder now (a run writing it, another
// program in a transaction on it): asked at once, without waiting for the file. False when the file
// is free, and when it cannot be opened at all (missing, unreadable): then it is not held, and a
// store says its own cause.
bool fileHeldNow(const QString& fileName);

} // namespace orv
