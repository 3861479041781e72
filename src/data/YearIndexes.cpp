#include "data/YearIndexes.h"

#include "data/Database.h"

#include <sqlite3.h>

namespace orv {

void addYearIndexes(Database& fy)
{
    // The rules of an account number in every cost center, in center order: the names of the
    // accounts of the summary and virtual views.
    fy.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS budgetrules_account ON budgetrules (AccNumber, CcenterNo)"));
}

void addYearIndexes(const QString& fyFileName)
{
    try {
        Database fy = Database::openApp(fyFileName);
        addYearIndexes(fy);
    } catch (const DbError& e) {
        const int primary = e.code() & 0xff;
        if (primary != SQLITE_READONLY && primary != SQLITE_FULL && primary != SQLITE_BUSY && primary != SQLITE_LOCKED)
            throw;
    }
}

} // namespace orv
