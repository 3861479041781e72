#pragma once
#include <QString>
#include <array>

namespace orv {

class Database;
struct OpenYear;

// The processed-month flags of one fiscal year in the company list (table fiscalyear, flags
// Fyjanflag to Fydecflag, count fymonthsprocessed).
struct MonthFlags {
    std::array<bool, 12> processed{};   // by calendar month, 0 = January
    int count = 0;
};

// Whether the company list holds the record of the open fiscal year (companyNumber,
// openFiscalYear, fyStatus of the session). `schema` is the name under which the company list
// is reached on the connection ("main" when it is the connection's own file).
bool openYearRecordExists(Database& db, const QString& schema);

// The flags of the open year's record as stored. Throws DbError when the record is missing.
MonthFlags storedMonthFlags(Database& db, const QString& schema);
// The same for the open year a run took (on a worker thread).
MonthFlags storedMonthFlags(Database& db, const QString& schema, const OpenYear& year);

// Sets the flag of calendar month `month` (0 = January) in the record of the open year a run
// took, recounts the months processed into fymonthsprocessed and returns the flags as stored.
// Neither the session nor the run's year is touched: the caller applies the flags. Throws
// DbError when the record is missing.
MonthFlags markMonthProcessed(Database& db, const QString& schema, int month, bool flag, const OpenYear& year);

// The session's monthProcessed and monthsProcessed from stored flags.
void applyMonthFlags(const MonthFlags& flags);
// The same into a run's open year.
void applyMonthFlags(OpenYear& year, const MonthFlags& flags);

} // namespace orv
