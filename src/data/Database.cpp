/*
 * Opens SQLite files, keyed or plain, and runs statements on them, reporting failures as DbError.
 * The constructor sets the wait, then the key, then reads the schema, so a Database that exists
 * has already been read from once. Reads go out as Recordset objects made on the same connection,
 * and exec serves statements whose rows are not wanted. Transaction brackets several exec calls
 * and rolls them back unless commit succeeded.
 */
#include "data/Database.h"

#include "data/BusyTimeout.h"
#include "data/DatabaseKey.h"
#include "data/Files.h"

#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <sqlite3.h>

namespace orv {

namespace {

[[noreturn]] void fail(sqlite3* db, const QString& context) { throw DbError::fromEngine(db, context); }

// Doubling the inner quotes keeps a name with a quote in it one identifier.
QString quoteIdent(const QString& name) { return '"' + QString(name).replace('"', "\"\"") + '"'; }

} // namespace

QString Database::rawKeyText()
{
    return "x'" + QString::fromLatin1(databaseKey().toHex()) + "'";
}

Database Database::openApp(const QString& fileName, Threads threads)
{
    return Database(appFile(fileName), isProtectedFile(fileName), Mode::Existing, threads);
}

Database::Database(const QString& path, bool keyed, Mode mode, Threads threads) : m_path(path)
{
    const QString fileName = QFileInfo(path).fileName();
    if (mode == Mode::Existing && !QFileInfo(path).isFile())
        throw DbError(SQLITE_CANTOPEN, "Could not find file '" + path + "'.", "Opening the database", fileName,
                      ENOENT);
    // With OneOwner SQLite drops the connection's own mutex, so two threads must never use that
    // connection at the same time.
    const int flags = SQLITE_OPEN_READWRITE | (mode == Mode::Create ? SQLITE_OPEN_CREATE : 0) |
                      (threads == Threads::OneOwner ? SQLITE_OPEN_NOMUTEX : 0);
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still leaves a handle, which holds the message and has to be
        // closed; the text is copied first because closing frees it.
        QString text = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("cannot open");
        close();
        throw DbError(SQLITE_CANTOPEN, text, "Opening " + path, fileName);
    }
    // Set before the schema is read below, so that this first read already waits for a file held
    // by another connection. The wait is chosen by the thread that opens, and stays if the object
    // moves to another one.
    sqlite3_busy_timeout(m_db, busyTimeoutHere());
    if (keyed) {
        const QByteArray raw = "x'" + databaseKey().toHex() + "'";
        if (sqlite3_key(m_db, raw.constData(), raw.size()) != SQLITE_OK) {
            close();
            throw DbError(SQLITE_AUTH, "The database key was refused", "Opening " + path, fileName);
        }
    }
    // Reading the schema proves the key (or that a plain file is a database at all).
    if (sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const int code = sqlite3_extended_errcode(m_db);
        QString text = QString::fromUtf8(sqlite3_errmsg(m_db));
        close();
        throw DbError(code, text, "Opening " + path, fileName);
    }
}

Database::~Database() { close(); }

// The source is left with a null handle, so its destructor closes nothing.
Database::Database(Database&& other) noexcept : m_db(other.m_db), m_path(std::move(other.m_path))
{
    other.m_db = nullptr;
}

Database& Database::operator=(Database&& other) noexcept
{
    if (this != &other) {
        close();
        m_db = other.m_db;
        m_path = std::move(other.m_path);
        other.m_db = nullptr;
    }
    return *this;
}

void Database::close()
{
    if (m_db) {
        // The v2 form accepts statements that are not finalized yet: the connection lives on until
        // the last of them is gone.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

void Database::exec(const QString& sql, const QVariantList& params)
{
    // Without parameters the text may hold several statements separated by semicolons; with
    // parameters only the first one is prepared and run.
    if (params.isEmpty()) {
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) fail(m_db, sql);
        return;
    }
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, utf8.constData(), utf8.size(), &stmt, nullptr) != SQLITE_OK) fail(m_db, sql);
    // SQLite counts parameters from 1, the list from 0.
    for (int i = 0; i < params.size(); ++i) bindValue(stmt, i + 1, params[i]);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {}
    // Finalized before the check, so the statement is not leaked when fail throws; the error stays
    // readable on the connection.
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) fail(m_db, sql);
}

int Database::changes() const { return sqlite3_changes(m_db); }
qint64 Database::lastInsertId() const { return sqlite3_last_insert_rowid(m_db); }

QVariant Database::scalar(const QString& sql, const QVariantList& params)
{
    Recordset rs = query(sql, params);
    // No row gives an invalid QVariant, which turns into 0 or an empty text when converted.
    if (rs.eof()) return {};
    return rs.value(0);
}

Recordset Database::query(const QString& sql, const QVariantList& params)
{
    return Recordset::makeQuery(m_db, sql, params);
}

Recordset Database::table(const QString& tableName, const QString& indexName)
{
    if (!hasTable(tableName)) throw DbError(SQLITE_ERROR, "Table '" + tableName + "' not found", "Opening a table");
    QStringList order;
    if (!indexName.isEmpty()) order = indexColumns(tableName, indexName);
    return Recordset::makeTable(m_db, tableName, {}, {}, order, {});
}

Recordset Database::dynaset(const QString& tableName, const QString& where, const QVariantList& params,
                            const QString& orderBy)
{
    if (!hasTable(tableName)) throw DbError(SQLITE_ERROR, "Table '" + tableName + "' not found", "Opening a table");
    return Recordset::makeTable(m_db, tableName, where, params, {}, orderBy);
}

bool Database::hasTable(const QString& tableName)
{
    // Looks in the main database only, so a table of an attached one is not found; case is ignored
    // for ASCII letters.
    return scalar("SELECT count(*) FROM sqlite_master WHERE type='table' AND name = ? COLLATE NOCASE", {tableName})
               .toLongLong() > 0;
}

QStringList Database::columns(const QString& tableName)
{
    QStringList cols;
    Recordset rs = query("PRAGMA table_info(" + quoteIdent(tableName) + ")");
    for (; !rs.eof(); rs.moveNext()) cols << rs.text("name");
    return cols;
}

QStringList Database::indexColumns(const QString& tableName, const QString& indexName)
{
    return Recordset::indexColumnsOf(m_db, tableName, indexName);
}

void Database::attach(const QString& path, const QString& alias, bool keyed)
{
    exec("ATTACH DATABASE ? AS " + quoteIdent(alias) + " KEY ?", {path, keyed ? rawKeyText() : QString("")});
}

void Database::detach(const QString& alias) { exec("DETACH DATABASE " + quoteIdent(alias)); }

// IMMEDIATE takes the write lock at once, so waiting for another writer, or failing on it, happens
// here and not halfway through the changes. SQLite refuses a second BEGIN inside an open
// transaction.
Transaction::Transaction(Database& db) : m_db(db) { m_db.exec("BEGIN IMMEDIATE"); }

Transaction::~Transaction()
{
    if (!m_done) {
        // An exception leaving a destructor would end the program, so a failed ROLLBACK is
        // swallowed.
        try {
            m_db.exec("ROLLBACK");
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    m_db.exec("COMMIT");
    // Reached only when COMMIT did not throw; after a failed one the destructor still rolls back.
    m_done = true;
}

} // namespace orv
