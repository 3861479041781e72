#pragma once
#include "data/Currency.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;

namespace orv {

// A record set: rows of an SQL select or of one table, walked from the first to the last.
// Table record sets (and dynasets) are editable: add-new / edit, set fields, update; delete of
// the current row. Fields are addressed by ordinal (0 = first column) or by name without
// regard to case.
class Recordset {
public:
    Recordset() = default;
    ~Recordset();
    Recordset(Recordset&& other) noexcept;
    Recordset& operator=(Recordset&& other) noexcept;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    bool eof() const { return m_eof; }
    void moveNext();
    void moveFirst();
    // Rows of the whole record set (counted by the engine).
    qint64 recordCount();
    bool isEmpty() { return recordCount() == 0; }

    int fieldCount() const { return m_columns.size(); }
    const QStringList& fieldNames() const { return m_columns; }
    QString fieldName(int ordinal) const { return m_columns.value(ordinal); }
    int fieldIndex(const QString& name) const;   // -1 when there is no such field

    // Values of the current row (or of the edit buffer while editing).
    QVariant value(int ordinal) const;
    QVariant value(const QString& name) const;
    QString text(int ordinal) const;
    QString text(const QString& name) const;
    qint64 integer(int ordinal) const;
    qint64 integer(const QString& name) const;
    double real(int ordinal) const;
    double real(const QString& name) const;
    Currency currency(int ordinal) const;
    Currency currency(const QString& name) const;
    bool boolean(int ordinal) const;
    bool boolean(const QString& name) const;

    // Keyed access on a table record set: the index's key columns in order.
    void setIndex(const QString& indexName);
    // "=": the first row whose leading key columns equal keys; ">=": the first row at or
    // after keys in index order. noMatch() tells whether one was found. The walk then goes
    // on in index order from there.
    bool seek(const QString& op, const QVariantList& keys);
    bool noMatch() const { return m_noMatch; }
    // Positions on the first (next) row, in the record set's order, for which the test holds.
    bool findFirst(const std::function<bool(const Recordset&)>& test);
    bool findNext(const std::function<bool(const Recordset&)>& test);

    // Editing (table record sets and dynasets only).
    void addNew();
    void edit();
    void setValue(int ordinal, const QVariant& value);
    void setValue(const QString& name, const QVariant& value);
    void setValue(const QString& name, Currency value) { setValue(name, QVariant::fromValue(value)); }
    void setValue(int ordinal, Currency value) { setValue(ordinal, QVariant::fromValue(value)); }
    void update();
    void cancelUpdate();
    void deleteRow();
    bool editable() const { return !m_table.isEmpty(); }
    bool editing() const { return m_editMode != EditMode::None; }
    qint64 currentRowId() const { return m_rowId; }

private:
    friend class Database;
    enum class EditMode { None, Edit, AddNew };

    static Recordset makeQuery(sqlite3* db, const QString& sql, const QVariantList& params);
    static Recordset makeTable(sqlite3* db, const QString& table, const QString& where, const QVariantList& params,
                               const QStringList& orderColumns, const QString& orderBy);
    static QStringList indexColumnsOf(sqlite3* db, const QString& table, const QString& indexName);
    void prepare(const QString& sql, const QVariantList& params);
    void step();
    void finalize();
    int requireField(const QString& name) const;
    QString tableOrder() const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql;              // the statement behind the full record set
    QVariantList m_params;
    QString m_table;            // base table of an editable record set
    QString m_where;            // its condition, if any
    QVariantList m_whereParams;
    QString m_orderBy;          // explicit order, if any
    QStringList m_indexColumns; // current index of a table record set
    QStringList m_columns;
    QVariantList m_row;
    QVariantList m_buffer;
    QList<bool> m_dirty;
    qint64 m_rowId = -1;
    bool m_eof = true;
    bool m_noMatch = false;
    EditMode m_editMode = EditMode::None;
    int m_firstValueColumn = 0; // 1 when the statement carries the rowid first
};

// Binds a value to a statement parameter (1-based): text, whole numbers, doubles, Currency
// (as its raw ten-thousandths), booleans (true as -1), dates as text, null.
void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value);

} // namespace orv
