#pragma once
#include <QString>

namespace orv {

// What a window says it keeps after the database refused to store an edit: the edit stays, and
// is offered again when the user leaves the row and when the window closes (the close path,
// Leaving.h, asks about it).
QString refusedEditKept();

} // namespace orv
