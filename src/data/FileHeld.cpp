#include "data/FileHeld.h"

#include "data/Database.h"

#include <sqlite3.h>

namespace orv {

bool heldFileError(const DbError& error)
{
    const int primary = error.code() & 0xff;
    return !error.file().isEmpty() && (primary == SQLITE_BUSY || primary == SQLITE_LOCKED);
}

bool fileHeldNow(const QString& fileName)
{
    try {
        Database db = Database::openApp(fileName);
        // Asked, not waited for: the lock a store would need is taken and given back at once.
        sqlite3_busy_timeout(db.handle(), 0);
        db.exec("BEGIN IMMEDIATE");
        db.exec("ROLLBACK");
        return false;
    } catch (const DbError& e) {
        return heldFileError(e);
    }
}

} // namespace orv
