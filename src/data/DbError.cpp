#include "data/DbError.h"

#include "data/FailureMessage.h"
#include "data/Files.h"
#include "data/Settings.h"

#include <QFileInfo>
#include <cerrno>
#include <sqlite3.h>

namespace orv {

namespace {

const QString crlf = QStringLiteral("\r\n");

bool duplicateKey(int code) { return code == SQLITE_CONSTRAINT_PRIMARYKEY || code == SQLITE_CONSTRAINT_UNIQUE; }

QString causeOf(int code, const QString& file, int systemError)
{
    // Only a failure of the engine on a file has a cause to tell; the numbers the data layer
    // gives its own refusals (no current record, an index that is not there) say it already.
    if (file.isEmpty()) return {};
    // A write cut short by a full disk (or a quota, or the largest file allowed) reaches the
    // engine as a failed write.
    const bool noRoom = systemError == ENOSPC || systemError == EFBIG || systemError == EDQUOT;
    if ((code & 0xff) == SQLITE_IOERR && noRoom) code = SQLITE_FULL;
    switch (code & 0xff) {
    case SQLITE_PERM: return "Orvanta is not allowed to use the file " + file + ".";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "The file " + file +
               " is being changed by another user or program (an import or a budget generation, for"
               " instance) and did not become free in time. Try again when that run has ended.";
    case SQLITE_READONLY: return "The file " + file + " can only be read: it or its folder is write-protected.";
    case SQLITE_IOERR: return "The file " + file + " could not be read or written: the disk or the network failed.";
    case SQLITE_CORRUPT: return "The file " + file + " is damaged.";
    case SQLITE_FULL: return "The disk that holds the file " + file + " is full.";
    case SQLITE_CANTOPEN:
        if (systemError == ENOENT) return "The file " + file + " is missing: it was moved or deleted.";
        return "The file " + file + " is missing or can not be opened.";
    case SQLITE_CONSTRAINT:
        if (duplicateKey(code))
            return "A record with the same key is already stored in the file " + file + ".";
        return "The values do not meet a rule of the file " + file + ".";
    case SQLITE_NOTADB: {
        if (!isProtectedFile(file)) return "The file " + file + " is not a database, or it is damaged.";
        const QFileInfo settings(Settings::filePath());
        if (!settings.exists())
            return "The settings file " + settings.fileName() +
                   " is missing from the application folder: the database password it holds is needed to open " +
                   file + ".";
        return "The database password in the settings file " + settings.fileName() + " does not open the file " +
               file + ".";
    }
    default: return {};
    }
}

QString shownText(int code, const QString& text, const QString& file, int systemError)
{
    const QString why = causeOf(code, file, systemError);
    return (why.isEmpty() ? QString() : why + crlf) + QString::number(code) + " - " + text;
}

} // namespace

DbError::DbError(int code, const QString& text, const QString& context, const QString& file, int systemError)
    : std::runtime_error(shownText(code, text, file, systemError).toStdString()), m_code(code), m_text(text),
      m_context(context), m_file(file), m_systemError(systemError)
{
}

DbError DbError::fromEngine(sqlite3* db, const QString& context)
{
    if (!db) return DbError(SQLITE_ERROR, QStringLiteral("no database"), context);
    const char* path = sqlite3_db_filename(db, "main");
    return DbError(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)), context.left(200),
                   path ? QFileInfo(QString::fromUtf8(path)).fileName() : QString(), sqlite3_system_errno(db));
}

bool DbError::isDuplicateKey() const { return duplicateKey(m_code); }

QString DbError::cause() const { return causeOf(m_code, m_file, m_systemError); }

QString DbError::userText() const { return shownText(m_code, m_text, m_file, m_systemError); }

QString DbError::message(const QString& notDone, const QString& kept) const
{
    // A file found missing before the engine was asked has no engine number to show: the cause
    // says it all.
    const bool missing = (m_code & 0xff) == SQLITE_CANTOPEN && m_systemError == ENOENT && !m_file.isEmpty();
    return failureMessage(notDone, cause(), kept, missing ? QString() : numberAndText());
}

} // namespace orv
