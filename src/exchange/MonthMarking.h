#pragma once
#include <QString>
#include <array>

namespace orv {

class Database;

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

// Sets the flag of calendar month `month` (0 = January) in the open year's record, recounts
// the months processed into fymonthsprocessed and returns the flags as stored. The session is
// not touched: the caller applies the flags once its transaction is committed. Throws DbError
// when the record is missing.
MonthFlags markMonthProcessed(Database& db, const QString& schema, int month, bool flag);

// The session's monthProcessed and monthsProcessed from stored flags.
void applyMonthFlags(const MonthFlags& flags);

} // namespace orv
