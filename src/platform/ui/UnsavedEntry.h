#pragma once
#include <QString>

namespace orv {

// What a window says it keeps after the database refused to store an edit: the edit stays, and
// is offered again when the user leaves the row and when the window closes (the close path,
// Leaving.h, asks about it).
QString refusedEditKept();

// An entry not stored yet as a question names it, by what is typed of its key and its name:
// "The new subject 0012005 "Field trips"", "The new vendor "Acme Services"", or "The new
// vendor" when neither is typed.
QString newEntryName(const QString& kind, const QString& key, const QString& name);

} // namespace orv
