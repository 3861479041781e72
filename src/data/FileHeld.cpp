#include "data/FileHeld.h"

#include "data/Database.h"
#include "data/DbError.h"
#include "data/Files.h"

#include <sqlite3.h>

namespace orv {

bool heldFileError(const DbError& error)
{
    const int primary = error.code() & 0xff;
    return !error.file().isEmpty() && (primary == SQLITE_BUSY || primary == SQLITE_LOCKED);
}

namespace {

// The engine's primary answer to taking the lock a store needs, asked without waiting; keyed
// with the database key when told.
int lockAnswer(const QString& path, bool keyed)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return SQLITE_CANTOPEN;
    }
    if (keyed) {
        const QByteArray key = Database::rawKeyText().toUtf8();
        sqlite3_key(db, key.constData(), int(key.size()));
    }
    sqlite3_busy_timeout(db, 0);
    const int primary = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) & 0xff;
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return primary;
}

} // namespace

bool fileHeldNow(const QString& fileName)
{
    // Asked, not waited for: the lock a store would need is taken and given back at once, on a
    // plain connection first and keyed when the file is a keyed one.
    const QString path = appFile(fileName);
    int primary = lockAnswer(path, false);
    if (primary == SQLITE_NOTADB) primary = lockAnswer(path, true);
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

} // namespace orv
