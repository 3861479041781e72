#pragma once
// The stored rows of a database file, to show that a run changed nothing.
#include "data/Database.h"

#include <QStringList>
#include <string>

namespace orv::test {

// Every row of every table of a database file of the application folder, in stored order: a
// line naming the file and the table, then a text a row. The import's staging table holds copies
// of vouchers that every import empties first, and is left out.
inline QStringList databaseRows(const QString& file)
{
    QStringList all;
    Database db = Database::openApp(file);
    QStringList tables;
    for (Recordset rs = db.query("SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'FLBDTIN'"
                                 " ORDER BY name");
         !rs.eof(); rs.moveNext())
        tables << rs.text(0);
    for (const QString& table : tables) {
        all << file + " " + table;
        for (Recordset rs = db.query("SELECT * FROM \"" + table + "\" ORDER BY rowid"); !rs.eof(); rs.moveNext()) {
            QStringList row;
            for (int i = 0; i < rs.fieldCount(); ++i) row << (rs.value(i).isNull() ? "<null>" : rs.text(i));
            all << row.join('|');
        }
    }
    return all;
}

// The first difference of two lists of rows, for a failure message.
inline std::string firstDifference(const QStringList& before, const QStringList& after)
{
    for (int i = 0; i < qMin(before.size(), after.size()); ++i)
        if (before[i] != after[i]) return (before[i] + "  ->  " + after[i]).toStdString();
    return before.size() == after.size() ? std::string() : "rows or files added or removed";
}

} // namespace orv::test
