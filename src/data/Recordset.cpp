/*
 * Walks the rows of an SQLite query or table one at a time and writes changes to a table back by
 * rowid. makeQuery() and makeTable() prepare a statement and read the first row at once, so eof()
 * tells straight away whether there is one. step() copies each row into m_row, and the typed
 * getters read from there. addNew() or edit() opens a buffer that setValue() fills and update()
 * stores; any move in between drops it. setIndex() has to come before seek() unless the table was
 * opened with order columns.
 */
#include "data/Recordset.h"

#include "data/DbError.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <sqlite3.h>

namespace orv {

namespace {

constexpr int NoCurrentRecord = 3021;

// Doubling the quotes inside a name keeps it one identifier: a"b becomes "a""b".
QString quoteIdent(const QString& name) { return '"' + QString(name).replace('"', "\"\"") + '"'; }

[[noreturn]] void fail(sqlite3* db, const QString& context)
{
    throw DbError::fromEngine(db, context);
}

// The type is that of the value in this row, since SQLite lets it differ from row to row in one
// column. Text and blobs are copied, because the engine's pointers end with the next step.
QVariant columnValue(sqlite3_stmt* stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                          sqlite3_column_bytes(stmt, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)), sqlite3_column_bytes(stmt, i)));
    default: return QVariant();
    }
}

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Bool: case QMetaType::Short: case QMetaType::Long:
        return true;
    default: return false;
    }
}

// Compares a stored value with a key value as the engine's comparison would for a key column.
bool sameKey(const QVariant& stored, const QVariant& key)
{
    if (stored.isNull() || key.isNull()) return stored.isNull() && key.isNull();
    // An amount is stored as its raw integer, so the raw values are compared and no rounding comes
    // in.
    if (key.metaType() == QMetaType::fromType<Currency>())
        return stored.toLongLong() == key.value<Currency>().raw();
    // A number matches text that reads as the same number, such as 12 and "12". If either side
    // does not convert, the comparison falls through to the strings.
    if (isNumber(stored) || isNumber(key)) {
        bool ok1 = false, ok2 = false;
        const double a = stored.toDouble(&ok1), b = key.toDouble(&ok2);
        if (ok1 && ok2) return a == b;
    }
    return stored.toString() == key.toString();
}

} // namespace

// Sets the form in which values are stored: amounts as raw integers, true as -1, dates as ISO text
// that sorts by time. columnValue() hands back just the integer or text, so the getters have to
// know what a column means. Parameters are numbered from 1.
void bindValue(sqlite3_stmt* stmt, int index, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    if (v.metaType() == QMetaType::fromType<Currency>()) {
        sqlite3_bind_int64(stmt, index, v.value<Currency>().raw());
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool: sqlite3_bind_int(stmt, index, v.toBool() ? -1 : 0); break;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::Short:
    case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong: case QMetaType::Char: case QMetaType::UChar:
        sqlite3_bind_int64(stmt, index, v.toLongLong());
        break;
    case QMetaType::ULongLong: sqlite3_bind_int64(stmt, index, qint64(v.toULongLong())); break;
    case QMetaType::Double: case QMetaType::Float: sqlite3_bind_double(stmt, index, v.toDouble()); break;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // SQLITE_TRANSIENT makes the engine take its own copy; b is gone before the statement
        // runs. The same holds for the text values below.
        sqlite3_bind_blob(stmt, index, b.constData(), b.size(), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QDate: {
        const QByteArray t = v.toDate().toString("yyyy-MM-dd").toUtf8();
        sqlite3_bind_text(stmt, index, t.constData(), t.size(), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QDateTime: {
        const QByteArray t = v.toDateTime().toString("yyyy-MM-dd hh:mm:ss").toUtf8();
        sqlite3_bind_text(stmt, index, t.constData(), t.size(), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        sqlite3_bind_text(stmt, index, t.constData(), t.size(), SQLITE_TRANSIENT);
    }
    }
}

Recordset::~Recordset() { finalize(); }

// The assignment calls finalize() first, so m_stmt has to be null from its initializer by then.
Recordset::Recordset(Recordset&& o) noexcept { *this = std::move(o); }

Recordset& Recordset::operator=(Recordset&& o) noexcept
{
    if (this == &o) return *this;
    finalize();
    m_db = o.m_db;
    m_stmt = o.m_stmt;
    // The statement has one owner. Without this line both destructors would finalize it.
    o.m_stmt = nullptr;
    m_sql = std::move(o.m_sql);
    m_params = std::move(o.m_params);
    m_table = std::move(o.m_table);
    m_where = std::move(o.m_where);
    m_whereParams = std::move(o.m_whereParams);
    m_orderBy = std::move(o.m_orderBy);
    m_indexColumns = std::move(o.m_indexColumns);
    m_columns = std::move(o.m_columns);
    m_row = std::move(o.m_row);
    m_buffer = std::move(o.m_buffer);
    m_rowId = o.m_rowId;
    m_eof = o.m_eof;
    m_noMatch = o.m_noMatch;
    m_editMode = o.m_editMode;
    m_dirty = std::move(o.m_dirty);
    m_firstValueColumn = o.m_firstValueColumn;
    return *this;
}

void Recordset::finalize()
{
    if (m_stmt) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

// Without a table name the result is read-only: addNew(), edit(), deleteRow() and setIndex() test
// m_table and throw.
Recordset Recordset::makeQuery(sqlite3* db, const QString& sql, const QVariantList& params)
{
    Recordset rs;
    rs.m_db = db;
    rs.m_sql = sql;
    rs.m_params = params;
    rs.prepare(sql, params);
    const int n = sqlite3_column_count(rs.m_stmt);
    for (int i = 0; i < n; ++i) rs.m_columns << QString::fromUtf8(sqlite3_column_name(rs.m_stmt, i));
    rs.step();
    return rs;
}

// The condition goes into the SQL as it stands, with params for its placeholders. Given order
// columns take precedence over orderBy.
Recordset Recordset::makeTable(sqlite3* db, const QString& table, const QString& where, const QVariantList& params,
                               const QStringList& orderColumns, const QString& orderBy)
{
    Recordset rs;
    rs.m_db = db;
    rs.m_table = table;
    rs.m_where = where;
    rs.m_whereParams = params;
    rs.m_orderBy = orderBy;
    rs.m_indexColumns = orderColumns;
    // Column 0 of the statement is the rowid, needed to write the row back. The offset keeps it
    // out of m_columns and m_row, so ordinal 0 is the table's first own column.
    rs.m_firstValueColumn = 1;
    QString sql = "SELECT rowid, * FROM " + quoteIdent(table);
    if (!where.isEmpty()) sql += " WHERE " + where;
    rs.m_sql = sql + rs.tableOrder();
    rs.m_params = params;
    rs.prepare(rs.m_sql, params);
    const int n = sqlite3_column_count(rs.m_stmt);
    for (int i = 1; i < n; ++i) rs.m_columns << QString::fromUtf8(sqlite3_column_name(rs.m_stmt, i));
    rs.step();
    return rs;
}

QString Recordset::tableOrder() const
{
    if (!m_indexColumns.isEmpty()) {
        QStringList q;
        for (const QString& c : m_indexColumns) q << quoteIdent(c);
        return " ORDER BY " + q.join(", ");
    }
    if (!m_orderBy.isEmpty()) return " ORDER BY " + m_orderBy;
    return " ORDER BY rowid";
}

void Recordset::prepare(const QString& sql, const QVariantList& params)
{
    // The old statement has to go first, as the engine overwrites m_stmt with the new one.
    finalize();
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, utf8.constData(), utf8.size(), &m_stmt, nullptr) != SQLITE_OK) fail(m_db, sql);
    const int expected = sqlite3_bind_parameter_count(m_stmt);
    // SQLite reads an unbound parameter as null, so a missing value would otherwise just give
    // wrong rows.
    if (expected != params.size())
        throw DbError(SQLITE_RANGE, QString("%1 values given for %2 parameters").arg(params.size()).arg(expected),
                      sql.left(200));
    for (int i = 0; i < params.size(); ++i) bindValue(m_stmt, i + 1, params[i]);
}

// Reads the next row of the running statement and drops any edit not yet stored. At the end m_eof
// is set and the row cleared; on an error m_eof is set before the throw, so the previous row no
// longer counts as current.
void Recordset::step()
{
    m_editMode = EditMode::None;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        const int n = sqlite3_column_count(m_stmt);
        m_row.resize(n - m_firstValueColumn);
        for (int i = m_firstValueColumn; i < n; ++i) m_row[i - m_firstValueColumn] = columnValue(m_stmt, i);
        m_rowId = m_firstValueColumn ? sqlite3_column_int64(m_stmt, 0) : -1;
        m_eof = false;
    } else if (rc == SQLITE_DONE) {
        m_eof = true;
        m_row.clear();
        m_rowId = -1;
    } else {
        m_eof = true;
        fail(m_db, m_sql);
    }
}

void Recordset::moveNext()
{
    // Stepping a finished statement again would start it over from the first row, so a move past
    // the end is refused.
    if (m_eof) throw DbError(NoCurrentRecord, "No current record.", m_sql);
    step();
}

// Runs m_sql anew, which also shows rows added or changed since. After a seek() this leads back to
// the full set, because seek() does not change m_sql.
void Recordset::moveFirst()
{
    m_noMatch = false;
    prepare(m_sql, m_params);
    step();
}

// Counts with a statement of its own, so the current row and a pending edit stay as they are. The
// parameters are those of the full set, whatever seek() has bound since.
qint64 Recordset::recordCount()
{
    sqlite3_stmt* stmt = nullptr;
    QString sql;
    if (!m_table.isEmpty())
        sql = "SELECT count(*) FROM " + quoteIdent(m_table) + (m_where.isEmpty() ? QString() : " WHERE " + m_where);
    else
        sql = "SELECT count(*) FROM (" + m_sql + ")";
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, utf8.constData(), utf8.size(), &stmt, nullptr) != SQLITE_OK) fail(m_db, sql);
    for (int i = 0; i < m_params.size(); ++i) bindValue(stmt, i + 1, m_params[i]);
    qint64 n = 0;
    if (sqlite3_step(stmt) == SQLITE_ROW) n = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return n;
}

// Ignores case; where a query returns two columns of one name, the first is found.
int Recordset::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int Recordset::requireField(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0) throw DbError(3265, "Item not found in this collection: " + name, m_table.isEmpty() ? m_sql : m_table);
    return i;
}

QVariant Recordset::value(int ordinal) const
{
    // While an edit is open the getters see the buffer, including values just set. This also lets
    // a new record be read when the set is empty or at its end.
    const QVariantList& row = m_editMode == EditMode::None ? m_row : m_buffer;
    if (m_editMode == EditMode::None && (m_eof || m_rowId == -2))
        throw DbError(NoCurrentRecord, "No current record.", m_table.isEmpty() ? m_sql : m_table);
    if (ordinal < 0 || ordinal >= row.size())
        throw DbError(3265, QString("Item not found in this collection: %1").arg(ordinal), m_table);
    return row[ordinal];
}

QVariant Recordset::value(const QString& name) const { return value(requireField(name)); }

QString Recordset::text(int o) const
{
    const QVariant v = value(o);
    return v.isNull() ? QString() : v.toString();
}
QString Recordset::text(const QString& n) const { return text(requireField(n)); }
// Null and text that is no number come back as 0, here and in real().
qint64 Recordset::integer(int o) const { return value(o).toLongLong(); }
qint64 Recordset::integer(const QString& n) const { return integer(requireField(n)); }
double Recordset::real(int o) const { return value(o).toDouble(); }
double Recordset::real(const QString& n) const { return real(requireField(n)); }

Currency Recordset::currency(int o) const
{
    const QVariant v = value(o);
    if (v.metaType() == QMetaType::fromType<Currency>()) return v.value<Currency>();
    switch (v.typeId()) {
    // Numbers are taken as raw units, the form bindValue() stores, and a double is rounded to a
    // whole one. Only text goes through parse() as a written amount.
    case QMetaType::LongLong: case QMetaType::Int: return Currency::fromRaw(v.toLongLong());
    case QMetaType::Double: return Currency::fromRaw(roundHalfEven(v.toDouble()));
    case QMetaType::QString: return Currency::parse(v.toString());
    default: return {};
    }
}
Currency Recordset::currency(const QString& n) const { return currency(requireField(n)); }

// Text is true for Y, TRUE, -1 and 1 in either case, and false for anything else, "yes" included.
// Numbers are true unless 0, and null is false.
bool Recordset::boolean(int o) const
{
    const QVariant v = value(o);
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed().toUpper();
        return t == "Y" || t == "TRUE" || t == "-1" || t == "1";
    }
    return v.toLongLong() != 0;
}
bool Recordset::boolean(const QString& n) const { return boolean(requireField(n)); }

QStringList Recordset::indexColumnsOf(sqlite3* db, const QString& table, const QString& indexName)
{
    QStringList cols;
    if (indexName.compare("primarykey", Qt::CaseInsensitive) == 0) {
        Recordset info = makeQuery(db, "PRAGMA table_info(" + quoteIdent(table) + ")", {});
        // The pk column gives a column's place in the key from 1, and 0 outside it. The map sorts
        // by that place, so a key declared as (year, id) comes back in this order even if id
        // stands first in the table.
        QMap<int, QString> pk;
        for (; !info.eof(); info.moveNext())
            if (info.integer("pk") > 0) pk.insert(int(info.integer("pk")), info.text("name"));
        cols = pk.values();
    } else {
        // Index names are unique per file; where two tables of one file share an index name,
        // the second is stored as <table>_<name>.
        Recordset idx = makeQuery(db,
                                  "SELECT name FROM sqlite_master WHERE type='index' AND tbl_name = ? COLLATE NOCASE "
                                  "AND (name = ? COLLATE NOCASE OR name = ? COLLATE NOCASE)",
                                  {table, indexName, table + "_" + indexName});
        if (!idx.eof()) {
            Recordset info = makeQuery(db, "PRAGMA index_info(" + quoteIdent(idx.text(0)) + ")", {});
            for (; !info.eof(); info.moveNext()) cols << info.text("name");
        }
    }
    // A table without a declared primary key also ends here when "primarykey" is asked for.
    if (cols.isEmpty()) throw DbError(3800, "'" + indexName + "' isn't an index in this table.", table);
    return cols;
}

// Changes the order for good, since m_sql is rebuilt, and moves to the first row. The condition
// and its parameters stay in force.
void Recordset::setIndex(const QString& indexName)
{
    if (m_table.isEmpty()) throw DbError(3251, "Operation is not supported for this type of object.", m_sql);
    m_indexColumns = indexColumnsOf(m_db, m_table, indexName);
    m_orderBy.clear();
    QString sql = "SELECT rowid, * FROM " + quoteIdent(m_table);
    if (!m_where.isEmpty()) sql += " WHERE " + m_where;
    m_sql = sql + tableOrder();
    moveFirst();
}

// Finds the first row at or after the keys in index order; fewer keys than index columns are
// allowed. The new statement runs on to the end of the table, so moveNext() continues from the row
// found. A failed "=" can leave the next greater row current, so callers have to go by the result
// and not by eof().
bool Recordset::seek(const QString& op, const QVariantList& keys)
{
    if (m_indexColumns.isEmpty()) throw DbError(3019, "Operation invalid without a current index.", m_table);
    if (keys.isEmpty() || keys.size() > m_indexColumns.size())
        throw DbError(3001, "Invalid argument.", "Seek on " + m_table);
    if (op != "=" && op != ">=") throw DbError(3001, "Invalid argument: " + op, "Seek on " + m_table);
    QStringList cols, marks;
    for (int i = 0; i < keys.size(); ++i) {
        cols << quoteIdent(m_indexColumns[i]);
        marks << "?";
    }
    QString sql = "SELECT rowid, * FROM " + quoteIdent(m_table) + " WHERE ";
    // The brackets keep an OR inside the condition from taking in the key comparison.
    if (!m_where.isEmpty()) sql += "(" + m_where + ") AND ";
    // The columns are compared as one row value, from left to right: keys (5, 3) admit (5, 3), (5,
    // 4) and (6, 1), but not (5, 2). Testing each column by itself would lose (6, 1).
    sql += "(" + cols.join(", ") + ") >= (" + marks.join(", ") + ")" + tableOrder();
    // The condition's placeholders stand before those of the keys, so its values come first.
    prepare(sql, m_whereParams + keys);
    step();
    if (m_eof) {
        m_noMatch = true;
    } else if (op == "=") {
        m_noMatch = false;
        // The row read is merely the first one not below the keys, so equality is still to be
        // tested, on the given keys alone.
        for (int i = 0; i < keys.size() && !m_noMatch; ++i)
            if (!sameKey(m_row[fieldIndex(m_indexColumns[i])], keys[i])) m_noMatch = true;
    } else {
        m_noMatch = false;
    }
    return !m_noMatch;
}

// Reads row by row from the start and calls test with this object standing on each row. On a match
// that row stays current; otherwise the set is left at its end.
bool Recordset::findFirst(const std::function<bool(const Recordset&)>& test)
{
    moveFirst();
    for (; !m_eof; step())
        if (test(*this)) return !(m_noMatch = false);
    m_noMatch = true;
    return false;
}

bool Recordset::findNext(const std::function<bool(const Recordset&)>& test)
{
    // Leaves the current row first, or the last match would be found again. After a seek() the
    // search continues in the rows of that seek.
    if (!m_eof) step();
    for (; !m_eof; step())
        if (test(*this)) return !(m_noMatch = false);
    m_noMatch = true;
    return false;
}

// Needs no current row. The buffer starts with nulls, but columns never set are left out of the
// INSERT and so receive the table's defaults.
void Recordset::addNew()
{
    if (m_table.isEmpty()) throw DbError(3027, "Cannot update. Database or object is read-only.", m_sql);
    m_buffer = QVariantList(m_columns.size());
    m_dirty = QList<bool>(m_columns.size(), false);
    m_editMode = EditMode::AddNew;
}

void Recordset::edit()
{
    if (m_table.isEmpty()) throw DbError(3027, "Cannot update. Database or object is read-only.", m_sql);
    if (m_eof || m_rowId < 0) throw DbError(NoCurrentRecord, "No current record.", m_table);
    // Changes go into a copy, so cancelUpdate() can drop them without restoring m_row.
    m_buffer = m_row;
    m_dirty = QList<bool>(m_columns.size(), false);
    m_editMode = EditMode::Edit;
}

void Recordset::setValue(int ordinal, const QVariant& value)
{
    if (m_editMode == EditMode::None)
        throw DbError(3020, "Update or CancelUpdate without AddNew or Edit.", m_table.isEmpty() ? m_sql : m_table);
    if (ordinal < 0 || ordinal >= m_buffer.size())
        throw DbError(3265, QString("Item not found in this collection: %1").arg(ordinal), m_table);
    m_buffer[ordinal] = value;
    // Marks the column for update(), even if the value equals the old one.
    m_dirty[ordinal] = true;
}

void Recordset::setValue(const QString& name, const QVariant& value) { setValue(requireField(name), value); }

// Writes only the columns that were set. If the engine refuses, the exception leaves the edit
// open, so values can be corrected and update() called again, or cancelUpdate() called. After a
// new record the previous row is current again, not the new one.
void Recordset::update()
{
    if (m_editMode == EditMode::None)
        throw DbError(3020, "Update or CancelUpdate without AddNew or Edit.", m_table.isEmpty() ? m_sql : m_table);
    QStringList cols;
    QVariantList vals;
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_dirty[i]) {
            cols << quoteIdent(m_columns[i]);
            vals << m_buffer[i];
        }
    QString sql;
    if (m_editMode == EditMode::AddNew) {
        if (cols.isEmpty()) {
            sql = "INSERT INTO " + quoteIdent(m_table) + " DEFAULT VALUES";
        } else {
            QStringList marks;
            for (int i = 0; i < cols.size(); ++i) marks << "?";
            sql = "INSERT INTO " + quoteIdent(m_table) + " (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")";
        }
    } else {
        // Nothing was set, so there is nothing to write and the edit just ends.
        if (cols.isEmpty()) {
            m_editMode = EditMode::None;
            return;
        }
        // For columns a and b the join gives "a" = ?, "b" = ? and the rowid takes the last
        // placeholder, hence its place at the end of vals.
        sql = "UPDATE " + quoteIdent(m_table) + " SET " + cols.join(" = ?, ") + " = ? WHERE rowid = ?";
        vals << m_rowId;
    }
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, utf8.constData(), utf8.size(), &stmt, nullptr) != SQLITE_OK) fail(m_db, sql);
    for (int i = 0; i < vals.size(); ++i) bindValue(stmt, i + 1, vals[i]);
    const int rc = sqlite3_step(stmt);
    // Finalized before rc is tested, so the statement is released on the throwing path too.
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) fail(m_db, sql);
    if (m_editMode == EditMode::Edit) {
        // The current row now shows what was stored.
        for (int i = 0; i < m_columns.size(); ++i)
            if (m_dirty[i]) {
                const QVariant& v = m_buffer[i];
                // Amounts and booleans are put in the form columnValue() would read, so the
                // getters treat them as a row just read. Other values stay as they were given
                // until the row is read again.
                m_row[i] = v.metaType() == QMetaType::fromType<Currency>() ? QVariant(qlonglong(v.value<Currency>().raw()))
                           : v.typeId() == QMetaType::Bool ? QVariant(qlonglong(v.toBool() ? -1 : 0))
                                                           : v;
            }
    }
    m_editMode = EditMode::None;
}

void Recordset::cancelUpdate() { m_editMode = EditMode::None; }

// The running statement is left alone and m_eof stays false, so moveNext() goes from the deleted
// row to the one after it. Until then value(), edit() and a second deleteRow() throw.
void Recordset::deleteRow()
{
    if (m_table.isEmpty()) throw DbError(3027, "Cannot update. Database or object is read-only.", m_sql);
    if (m_eof || m_rowId < 0) throw DbError(NoCurrentRecord, "No current record.", m_table);
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = ("DELETE FROM " + quoteIdent(m_table) + " WHERE rowid = ?").toUtf8();
    if (sqlite3_prepare_v2(m_db, sql.constData(), sql.size(), &stmt, nullptr) != SQLITE_OK) fail(m_db, sql);
    sqlite3_bind_int64(stmt, 1, m_rowId);
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) fail(m_db, sql);
    m_rowId = -2;   // deleted: no current record until the next move
    m_editMode = EditMode::None;
}

} // namespace orv
