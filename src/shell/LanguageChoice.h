#pragma once
#include <QString>

namespace orv {

// Stores the interface language ("1" or "2") in the System row of the language database,
// adding the row when the table has none. Database failures pass to the caller as DbError.
void storeLanguage(const QString& language);

} // namespace orv
