/*
 * Reads the time from whichever desktop is installed at the call.
 */
#include "platform/Clock.h"

#include "platform/Desktop.h"

namespace orv {

QDateTime clockNow() { return desktop().now(); }

} // namespace orv
