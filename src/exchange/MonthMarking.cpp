#include "exchange/MonthMarking.h"

#include "data/Database.h"
#include "data/Session.h"

namespace orv {

namespace {

const char* const flagColumns[12] = {"Fyjanflag", "Fyfebflag", "Fymarflag", "Fyaprflag", "Fymayflag", "Fyjunflag",
                                     "Fyjulflag", "Fyaugflag", "Fysepflag", "Fyoctflag", "Fynovflag", "Fydecflag"};

QString table(const QString& schema) { return '"' + schema + "\".fiscalyear"; }

QVariantList openYearKey()
{
    const Session& s = session();
    return {s.companyNumber, s.openFiscalYear, s.fyStatus};
}

const char* const keyCondition = " WHERE fyconumber = ? AND fyFiscalyear = ? AND fystatus = ?";

} // namespace

bool openYearRecordExists(Database& db, const QString& schema)
{
    return db.scalar("SELECT count(*) FROM " + table(schema) + keyCondition, openYearKey()).toLongLong() > 0;
}

MonthFlags storedMonthFlags(Database& db, const QString& schema)
{
    QStringList cols;
    for (const char* c : flagColumns) cols << c;
    MonthFlags flags;
    Recordset rs = db.query("SELECT " + cols.join(", ") + " FROM " + table(schema) + keyCondition, openYearKey());
    if (rs.eof()) throw DbError(3021, "No current record.", "Record of fiscal year " + session().openFiscalYear);
    for (int m = 0; m < 12; ++m) {
        flags.processed[size_t(m)] = rs.boolean(m);
        flags.count += flags.processed[size_t(m)] ? 1 : 0;
    }
    return flags;
}

MonthFlags markMonthProcessed(Database& db, const QString& schema, int month, bool flag)
{
    if (month < 0 || month > 11) throw DbError(3001, "Invalid argument.", "Marking the month processed");
    MonthFlags flags = storedMonthFlags(db, schema);
    flags.processed[size_t(month)] = flag;
    flags.count = 0;
    for (bool f : flags.processed) flags.count += f ? 1 : 0;
    db.exec("UPDATE " + table(schema) + " SET " + QString(flagColumns[month]) + " = ?, fymonthsprocessed = ?" +
                keyCondition,
            QVariantList{flag, flags.count} + openYearKey());
    return flags;
}

void applyMonthFlags(const MonthFlags& flags)
{
    Session& s = session();
    s.monthProcessed = flags.processed;
    s.monthsProcessed = flags.count;
}

} // namespace orv
