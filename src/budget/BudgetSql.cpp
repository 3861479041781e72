/*
 * Wraps one SQLite statement for repeated use: the constructor compiles it, the bind methods give
 * it values, next() walks its rows or exec() runs it once, and the destructor finalizes it.
 * m_running records that next() has stepped the statement, and ensureReset() rewinds it before new
 * values are bound or exec() runs. The column readers look at the current row, so they have a
 * meaning only after next() has returned true. A failed prepare or step leaves as a DbError made
 * from the connection's error.
 */
#include "budget/BudgetSql.h"

#include "data/Database.h"
#include "data/DbError.h"
#include "data/Recordset.h"

#include <sqlite3.h>

namespace orv {

BudgetStatement::BudgetStatement(Database& db, const QString& sql) : m_db(db.handle()), m_sql(sql)
{
    const QByteArray utf8 = sql.toUtf8();
    // A throw here skips the destructor, but there is nothing to finalize: SQLite leaves m_stmt
    // null when a prepare fails.
    if (sqlite3_prepare_v2(m_db, utf8.constData(), utf8.size(), &m_stmt, nullptr) != SQLITE_OK) fail(sql);
}

BudgetStatement::~BudgetStatement()
{
    if (m_stmt) sqlite3_finalize(m_stmt);
}

void BudgetStatement::fail(const QString& context) const
{
    throw DbError::fromEngine(m_db, context);
}

void BudgetStatement::ensureReset()
{
    // SQLite refuses a bind on a statement that was stepped and not reset. A reset keeps the
    // values bound before, so a caller binds again only those that change.
    if (m_running) {
        sqlite3_reset(m_stmt);
        m_running = false;
    }
}

BudgetStatement& BudgetStatement::bindText(int index, const QString& value)
{
    ensureReset();
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy, needed because utf8 is gone when this
    // method returns.
    sqlite3_bind_text(m_stmt, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
    return *this;
}

BudgetStatement& BudgetStatement::bindInt(int index, qint64 value)
{
    ensureReset();
    sqlite3_bind_int64(m_stmt, index, value);
    return *this;
}

BudgetStatement& BudgetStatement::bindReal(int index, double value)
{
    ensureReset();
    sqlite3_bind_double(m_stmt, index, value);
    return *this;
}

BudgetStatement& BudgetStatement::bindCurrency(int index, Currency value)
{
    ensureReset();
    sqlite3_bind_int64(m_stmt, index, value.raw());
    return *this;
}

BudgetStatement& BudgetStatement::bindNull(int index)
{
    ensureReset();
    sqlite3_bind_null(m_stmt, index);
    return *this;
}

BudgetStatement& BudgetStatement::bindValue(int index, const QVariant& value)
{
    ensureReset();
    orv::bindValue(m_stmt, index, value);
    return *this;
}

bool BudgetStatement::next()
{
    // Set before the step, so that the next bind rewinds the statement after the last row or an
    // error too.
    m_running = true;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail(m_sql);
}

void BudgetStatement::exec()
{
    ensureReset();
    const int rc = sqlite3_step(m_stmt);
    // Rewound before the result is checked, so a failed statement can be used again; the reset
    // reports the step's error once more, and fail() still finds it.
    sqlite3_reset(m_stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) fail(m_sql);
}

void BudgetStatement::reset() { ensureReset(); }

int BudgetStatement::columnCount() const { return sqlite3_column_count(m_stmt); }

bool BudgetStatement::isNull(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_NULL; }

bool BudgetStatement::isInteger(int column) const { return sqlite3_column_type(m_stmt, column) == SQLITE_INTEGER; }

QByteArrayView BudgetStatement::bytes(int column) const
{
    // The text is asked for before its length, because the conversion to UTF-8 can change the byte
    // count. An empty text gives an empty view that is not null, unlike Null.
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return t ? QByteArrayView(t, sqlite3_column_bytes(m_stmt, column)) : QByteArrayView();
}

QString BudgetStatement::text(int column) const
{
    const unsigned char* t = sqlite3_column_text(m_stmt, column);
    if (!t) return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(t), sqlite3_column_bytes(m_stmt, column));
}

qint64 BudgetStatement::integer(int column) const { return sqlite3_column_int64(m_stmt, column); }

double BudgetStatement::real(int column) const { return sqlite3_column_double(m_stmt, column); }

Currency BudgetStatement::currency(int column, std::optional<qint64>& textNumber) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return Currency::fromRaw(sqlite3_column_int64(m_stmt, column));
    case SQLITE_FLOAT:
        // The number already counts ten-thousandths, so only its fraction is rounded: 12500.5
        // becomes raw 12500, an amount of 1.25.
        return Currency::fromRaw(roundHalfEven(sqlite3_column_double(m_stmt, column)));
    case SQLITE_TEXT:
        // One text is read in two ways: "12.5" sets textNumber to 12, the half going to the even
        // number, while the amount returned is what Currency::parse reads. The other cases leave
        // textNumber as it was.
        textNumber = roundHalfEven(sqlite3_column_double(m_stmt, column));
        return Currency::parse(text(column));
    default:
        return {};
    }
}

Currency BudgetStatement::currency(int column) const
{
    std::optional<qint64> textNumber;
    return currency(column, textNumber);
}

bool BudgetStatement::yesNo(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(m_stmt, column) != 0;
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, column) != 0;
    case SQLITE_TEXT: {
        // Blanks and case do not matter, so " yes " is true, but a text must be one of these five:
        // "2" is false although the integer 2 is true.
        const QString t = text(column).trimmed().toUpper();
        return t == "Y" || t == "YES" || t == "TRUE" || t == "-1" || t == "1";
    }
    default:
        return false;
    }
}

QVariant BudgetStatement::value(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_TEXT:
        return QVariant(text(column));
    case SQLITE_BLOB:
        return QVariant(QByteArray(
            static_cast<const char*>(sqlite3_column_blob(m_stmt, column)), sqlite3_column_bytes(m_stmt, column)));
    default:
        return QVariant();
    }
}

} // namespace orv
