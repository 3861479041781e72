/*
 * Reads and updates the twelve processed-month flags of one fiscal-year record. Both ways of
 * naming the year, session or OpenYear, become the same three-value key, which the shared SQL
 * condition takes. Marking a month reads the stored flags, changes one and writes it back with a
 * new count. Callers then copy the returned flags into the session or their OpenYear with
 * applyMonthFlags.
 */
#include "exchange/MonthMarking.h"

#include "data/Database.h"
#include "data/OpenYear.h"
#include "data/Session.h"

namespace orv {

namespace {

// Indexed by month from 0, so the order must stay January to December: reading and marking both
// rely on it.
const char* const flagColumns[12] = {"Fyjanflag", "Fyfebflag", "Fymarflag", "Fyaprflag", "Fymayflag", "Fyjunflag",
                                     "Fyjulflag", "Fyaugflag", "Fysepflag", "Fyoctflag", "Fynovflag", "Fydecflag"};

QString table(const QString& schema) { return '"' + schema + "\".fiscalyear"; }

// The placeholders take their values in the order openYearKey lists them.
const char* const keyCondition = " WHERE fyconumber = ? AND fyFiscalyear = ? AND fystatus = ?";

QVariantList openYearKey()
{
    const Session& s = session();
    return {s.companyNumber, s.openFiscalYear, s.fyStatus};
}

QVariantList openYearKey(const OpenYear& y) { return {y.companyNumber, y.openFiscalYear, y.fyStatus}; }

MonthFlags storedFlags(Database& db, const QString& schema, const QVariantList& key, const QString& year)
{
    QStringList cols;
    for (const char* c : flagColumns) cols << c;
    MonthFlags flags;
    Recordset rs = db.query("SELECT " + cols.join(", ") + " FROM " + table(schema) + keyCondition, key);
    // Without this, a missing record could pass for a year with no month processed.
    if (rs.eof()) throw DbError(3021, "No current record.", "Record of fiscal year " + year);
    for (int m = 0; m < 12; ++m) {
        flags.processed[size_t(m)] = rs.boolean(m);
        flags.count += flags.processed[size_t(m)] ? 1 : 0;
    }
    return flags;
}

} // namespace

bool openYearRecordExists(Database& db, const QString& schema)
{
    return db.scalar("SELECT count(*) FROM " + table(schema) + keyCondition, openYearKey()).toLongLong() > 0;
}

MonthFlags storedMonthFlags(Database& db, const QString& schema)
{
    return storedFlags(db, schema, openYearKey(), session().openFiscalYear);
}

MonthFlags storedMonthFlags(Database& db, const QString& schema, const OpenYear& year)
{
    return storedFlags(db, schema, openYearKey(year), year.openFiscalYear);
}

MonthFlags markMonthProcessed(Database& db, const QString& schema, int month, bool flag, const OpenYear& year)
{
    // Checked first because month indexes both the flags and the column names.
    if (month < 0 || month > 11) throw DbError(3001, "Invalid argument.", "Marking the month processed");
    MonthFlags flags = storedMonthFlags(db, schema, year);
    flags.processed[size_t(month)] = flag;
    // Recounted, not incremented: marking February again when January and February are set still
    // gives 2.
    flags.count = 0;
    for (bool f : flags.processed) flags.count += f ? 1 : 0;
    db.exec("UPDATE " + table(schema) + " SET " + QString(flagColumns[month]) + " = ?, fymonthsprocessed = ?" +
                keyCondition,
            QVariantList{flag, flags.count} + openYearKey(year));
    return flags;
}

void applyMonthFlags(const MonthFlags& flags)
{
    Session& s = session();
    s.monthProcessed = flags.processed;
    s.monthsProcessed = flags.count;
}

void applyMonthFlags(OpenYear& year, const MonthFlags& flags)
{
    year.monthProcessed = flags.processed;
    year.monthsProcessed = flags.count;
}

} // namespace orv
