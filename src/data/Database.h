#pragma once
#include "data/DbError.h"
#include "data/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>

struct sqlite3;

namespace orv {

// One database file, opened for one operation and closed when the object goes out of scope.
// Protected files are opened with the key derived from the shared database password; the
// others are plain. Statements take their values only as bound parameters ("?").
class Database {
public:
    enum class Mode { Existing, Create };
    // Shared: the connection may be handed between threads, the engine locks it on every call.
    // OneOwner: one object owns the connection and uses it from one thread at a time (a long
    // read moved to a worker): the engine takes no lock per call.
    enum class Threads { Shared, OneOwner };

    // appPath + fileName, the name matched without regard to case; keyed when the file is
    // protected (company list, language database, company databases).
    static Database openApp(const QString& fileName, Threads threads = Threads::Shared);
    // A file by its full path; keyed or plain as told. Existing files only unless Mode::Create.
    Database(const QString& path, bool keyed, Mode mode = Mode::Existing, Threads threads = Threads::Shared);
    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs one statement (or, without parameters, a script of several).
    void exec(const QString& sql, const QVariantList& params = {});
    // Rows changed by the last statement.
    int changes() const;
    qint64 lastInsertId() const;
    // The first column of the first row, or an invalid QVariant when there is none.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    // A record set over an SQL select, read-only, walked first to last.
    Recordset query(const QString& sql, const QVariantList& params = {});
    // A table record set: every row of the table, editable, in the order of the index when
    // one is named ("primarykey" = the primary key; or a named index), else in stored order.
    Recordset table(const QString& tableName, const QString& indexName = {});
    // An editable record set over the rows of one table that meet a condition.
    Recordset dynaset(const QString& tableName, const QString& where = {}, const QVariantList& params = {},
                      const QString& orderBy = {});

    bool hasTable(const QString& tableName);
    QStringList columns(const QString& tableName);
    // The key columns of the primary key ("primarykey") or of a named index, in order.
    QStringList indexColumns(const QString& tableName, const QString& indexName);

    // Attaches another database file under an alias (for statements over two files).
    void attach(const QString& path, const QString& alias, bool keyed);
    void detach(const QString& alias);

    sqlite3* handle() const { return m_db; }
    const QString& path() const { return m_path; }

    // The raw key in the text form the engine takes ("x'<64 hex digits>'"), for ATTACH and
    // for reading a protected file with the engine's own shell.
    static QString rawKeyText();

private:
    void close();
    sqlite3* m_db = nullptr;
    QString m_path;
};

// One transaction on a database: begun on construction, rolled back on destruction unless
// committed.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& m_db;
    bool m_done = false;
};

} // namespace orv
