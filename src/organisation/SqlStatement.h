#pragma once
#include "data/DbError.h"

#include <QString>
#include <QVariant>
#include <sqlite3.h>

namespace orv::org {

// A prepared statement kept for many executions: the long runs of this area (roll-ups, mask
// totals, the merge) run the same insert or update for thousands of rows, and preparing it
// once keeps them close to the engine's own speed. Values are always bound, never spliced.
class SqlStatement {
public:
    SqlStatement(sqlite3* db, const QString& sql) : m_db(db), m_sql(sql)
    {
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(db, utf8.constData(), utf8.size(), &m_stmt, nullptr) != SQLITE_OK) fail();
    }
    ~SqlStatement() { sqlite3_finalize(m_stmt); }
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    void bind(int index, const QString& text)
    {
        const QByteArray t = text.toUtf8();
        sqlite3_bind_text(m_stmt, index, t.constData(), t.size(), SQLITE_TRANSIENT);
    }
    void bind(int index, qint64 value) { sqlite3_bind_int64(m_stmt, index, value); }
    void bindNull(int index) { sqlite3_bind_null(m_stmt, index); }

    // Steps once: true while a row is there.
    bool step()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) fail();
        return false;
    }
    // Runs a statement that returns no rows, then makes it ready for the next values.
    void run()
    {
        while (step()) {}
        reset();
    }
    void reset()
    {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }

    bool isNull(int col) const { return sqlite3_column_type(m_stmt, col) == SQLITE_NULL; }
    QString text(int col) const
    {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
        return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, col)) : QString();
    }
    qint64 integer(int col) const { return sqlite3_column_int64(m_stmt, col); }
    // An amount column (ten-thousandths); Null counts 0, a stored fraction is rounded.
    qint64 amount(int col) const
    {
        switch (sqlite3_column_type(m_stmt, col)) {
        case SQLITE_INTEGER: return sqlite3_column_int64(m_stmt, col);
        case SQLITE_NULL: return 0;
        default: {
            const double d = sqlite3_column_double(m_stmt, col);
            return qint64(d >= 0 ? d + 0.5 : d - 0.5);
        }
        }
    }

private:
    [[noreturn]] void fail()
    {
        throw DbError(sqlite3_extended_errcode(m_db), QString::fromUtf8(sqlite3_errmsg(m_db)), m_sql.left(200));
    }
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql;
};

} // namespace orv::org
