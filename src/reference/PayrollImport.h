#pragma once
#include "reference/Clspayroll.h"

#include <QList>
#include <QString>
#include <array>

namespace orv {

// The counts of a payroll import run.
struct PayrollCounts {
    int inputRecords = 0;
    int inputErrors = 0;
    int duplicated = 0;
    int rejected() const { return duplicated + inputErrors; }
    int imported() const { return inputRecords - rejected(); }
};

// A line of the file that was not stored: its number (from 1), why, and the line as read.
struct PayrollRejectedLine {
    int line = 0;
    QString reason;
    QString text;
};

struct PayrollRunResult {
    bool completed = false;
    QString failure;            // why the run ended early (empty when it completed)
    PayrollCounts counts;
    QList<PayrollRejectedLine> rejected;   // in the order of the file
    QString lastLineStatus;     // "A" or "E" of the last line read
    int stored = 0;             // lines of the file written into payroll
    int replaced = 0;           // lines of payroll the run removed before storing the file's
    // The whole file was read but no line of it could be stored: payroll was kept as it was,
    // the lines a Reinitialize would have removed included.
    bool storedNothing() const { return completed && stored == 0; }
};

// Why the options cannot translate the salaries (no way of translating chosen, a typed rate that
// is not a number above 0, no day or month chosen for a stored rate); empty when they can, or
// when nothing is translated.
QString payrollOptionsProblem(const PayrollOptions& options);
// The same with the numbers read by the separators given (a run on a worker thread).
QString payrollOptionsProblem(const PayrollOptions& options, const NumberSeparators& separators);

// The lines the payroll table of the open year holds: what a Reinitialize replaces. Reads the
// year as its window took it (on a worker thread of its own).
int payrollLineCount(const OpenYear& year);

// What the import window hands to a run of the payroll import: the file, the options, whether
// the stored lines are replaced, and the open year as the window took it when the run started.
struct PayrollImportSettings {
    QString path;
    PayrollOptions options;
    bool reinitialise = false;
    OpenYear year;
};

// Reads a whole payroll file (every line an input record; a line whose cost center is unknown
// is an input error), then, when every line was read, empties the payroll table if asked and
// stores the accepted lines. A run in which no line can be stored (a file that is empty or
// whose every line is rejected) keeps the payroll table as it was: a Reinitialize removes the
// stored lines only together with storing at least one line of the file. A run that fails (options that cannot translate, no file, a file
// that cannot be read, a salary that is not a number, more lines than the counters hold) stores
// nothing and leaves payroll as it was; a salary that is not a number names its line. A line
// without a rate for its currency is an input error. Every line not stored is listed with why.
// The run checks the user's rights to the import first, in the session.
PayrollRunResult importPayrollFile(const QString& path, const PayrollOptions& options, bool reinitialise);
// The same run for a window that checked the rights itself: it reads no session, opens its own
// connections (it may run on a worker thread of its own) and says nothing: all it has to tell is
// in its result.
PayrollRunResult importPayrollFile(const PayrollImportSettings& settings);

// The most lines one run reads.
inline constexpr int MaxPayrollLines = 32767;

// The salary review table of the year (table merit): the first row holds the review percentage
// of each calendar month, the second the pay weeks.
struct SalaryReview {
    std::array<double, 12> percent{};
    std::array<double, 12> weeks{};
};
SalaryReview loadSalaryReview();
// Writes the pay weeks, and the percentages too when given.
void saveSalaryReview(const std::array<double, 12>* percent, const std::array<double, 12>& weeks);
// The pay weeks of the year, a whole number after each month (a half to the even number).
qint64 weeksTotal(const std::array<double, 12>& weeks);

} // namespace orv
