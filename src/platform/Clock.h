#pragma once
#include <QDateTime>

namespace orv {

// The clock of the run, as the message seam's desktop reads it (tests set it there). For logic
// that stamps what it stores, without reaching the seam's dialogs.
QDateTime clockNow();

} // namespace orv
