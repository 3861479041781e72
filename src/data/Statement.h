#pragma once
#include "data/Currency.h"
#include "data/DbError.h"

#include <QByteArrayView>
#include <QString>
#include <sqlite3.h>

namespace orv {

// A statement prepared once and run for many rows: the long runs (roll-ups, mask totals, the
// merge, the import) run the same insert or look-up for thousands of rows, and preparing it
// anew each time would cost more than the engine's own work. Values are always bound, never
// spliced into the text.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql) : m_db(db), m_sql(sql)
    {
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr) != SQLITE_OK) fail();
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index, const QString& text)
    {
        const QByteArray t = text.toUtf8();
        sqlite3_bind_text(m_stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    // Text given as its stored bytes (UTF-8), such as a column's bytes() of another statement.
    void bindText(int index, QByteArrayView utf8)
    {
        sqlite3_bind_text(m_stmt, index, utf8.isNull() ? "" : utf8.data(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void bind(int index, qint64 value) { sqlite3_bind_int64(m_stmt, index, value); }
    void bind(int index, Currency value) { sqlite3_bind_int64(m_stmt, index, value.raw()); }
    void bindNull(int index) { sqlite3_bind_null(m_stmt, index); }

    // One step: true while a row is there.
    bool step()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) fail();
        return false;
    }
    // Runs a statement that returns no rows and makes it ready for the next values.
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
    // The column's bytes as stored (UTF-8), valid until the next step.
    QByteArrayView bytes(int col) const
    {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
        return p ? QByteArrayView(p, sqlite3_column_bytes(m_stmt, col)) : QByteArrayView();
    }
    qint64 integer(int col) const { return sqlite3_column_int64(m_stmt, col); }
    double real(int col) const { return sqlite3_column_double(m_stmt, col); }
    // An amount column; Null reads as 0, a stored fraction of a ten-thousandth is rounded. The
    // column's value is read once for its type and its number (a statement is used by one
    // thread), rather than asking the connection twice.
    Currency amount(int col) const
    {
        sqlite3_value* v = sqlite3_column_value(m_stmt, col);
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER: return Currency::fromRaw(sqlite3_value_int64(v));
        case SQLITE_NULL: return {};
        default: return Currency::fromRaw(roundHalfEven(sqlite3_value_double(v)));
        }
    }

private:
    [[noreturn]] void fail()
    {
        throw DbError::fromEngine(m_db, m_sql);
    }
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql;
};

} // namespace orv
