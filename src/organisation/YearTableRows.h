#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace orv {

// One row of a table of the open fiscal year as an editing grid holds it: its rowid and the
// texts of the fields it shows.
struct YearTableRow {
    qint64 rowId = -1;
    QStringList texts;
};

// Rows of one table of the session's fiscal-year database, for the grids bound to a table. Table
// and field names come from the program, values are bound parameters; each call opens the year
// for its one operation.
namespace yeartable {

// The rows with the texts of the fields, in the order given (by rowid when empty).
QList<YearTableRow> rows(const QString& table, const QStringList& fields, const QString& orderBy);
// Adds a row with the values of the fields; returns its rowid.
qint64 add(const QString& table, const QStringList& fields, const QVariantList& values);
// Rewrites the fields of a row.
void store(const QString& table, qint64 rowId, const QStringList& fields, const QVariantList& values);
void remove(const QString& table, qint64 rowId);

} // namespace yeartable

} // namespace orv
