/*
 * Reads and writes rows of a fiscal-year table by rowid, building the SQL from the table and field
 * names it is handed. Each function opens the database anew and shares no state with the others,
 * so the rowid from rows or add is what ties a later store or remove to its row.
 */
#include "organisation/YearTableRows.h"

#include "data/Database.h"
#include "data/Session.h"

namespace orv::yeartable {

namespace {
Database openYear() { return Database::openApp(session().fyDatabaseFile); }
} // namespace

QList<YearTableRow> rows(const QString& table, const QStringList& fields, const QString& orderBy)
{
    QList<YearTableRow> rows;
    Database db = openYear();
    // The rowid is selected first, so field c of the list is result column c + 1.
    for (Recordset rs = db.query("SELECT rowid, " + fields.join(", ") + " FROM " + table +
                                 (orderBy.isEmpty() ? QString(" ORDER BY rowid") : " ORDER BY " + orderBy));
         !rs.eof(); rs.moveNext()) {
        YearTableRow row;
        row.rowId = rs.integer(0);
        for (int c = 0; c < fields.size(); ++c) row.texts << rs.text(c + 1);
        rows << row;
    }
    return rows;
}

qint64 add(const QString& table, const QStringList& fields, const QVariantList& values)
{
    Database db = openYear();
    db.exec("INSERT INTO " + table + " (" + fields.join(", ") + ") VALUES (" + QStringList(fields.size(), "?").join(", ") +
                ")",
            values);
    // Asked of the same db object that ran the insert, which is why it is held in a local here.
    return db.lastInsertId();
}

void store(const QString& table, qint64 rowId, const QStringList& fields, const QVariantList& values)
{
    // The rowid is bound last because its placeholder follows those of the fields: two fields a
    // and b give "a = ?, b = ? WHERE rowid = ?".
    QVariantList params = values;
    params << rowId;
    openYear().exec("UPDATE " + table + " SET " + fields.join(" = ?, ") + " = ? WHERE rowid = ?", params);
}

void remove(const QString& table, qint64 rowId) { openYear().exec("DELETE FROM " + table + " WHERE rowid = ?", {rowId}); }

} // namespace orv::yeartable
