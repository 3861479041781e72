#pragma once
#include <QDateTime>
#include <QVariant>
#include <QString>
#include <array>
#include <optional>

namespace orv {

// The `fiscalyear` row of the open company, year and status, as the fiscal-year property
// window lists it.
struct FiscalYearRecord {
    QString fiscalYear;        // fyFiscalyear
    QString status;            // fystatus
    bool allowContracts = false;
    bool allowSubjects = false;
    bool avgCurrent = false;   // fyavgcurrent
    bool avgLast = false;      // fyavglast
    QString baseHistory;       // fybasehistory "0" actual, "1" budget
    QString baseMonth;         // fybasemonth
    QString baseSalary;        // fybasesalary "0" actual, "1" budget
    QString begins;            // fybegins
    QString bonus1Account;
    QString bonus2Account;
    bool current = false;      // fycurrent
    QString ends;              // fyends
    QString fileName;          // fyfilename
    bool hstAvgCurrent = false; // fyhstavgcfy
    std::array<bool, 12> monthFlags{};   // Fyjanflag .. Fydecflag, by calendar month (0 = January)
    bool hstAvgLast = false;   // fyhstavgLfy
    QString hstStart;          // fyhststart
    int hstYears = 0;          // fyhstyears
    bool import = false;       // fyimport
    QVariant lastBudget;       // fylastbudget (Null when never generated)
    QVariant lastUpdated;      // fylastupdated
    bool manualFlag = false;   // fymanualflag
    bool meritFlag = false;    // fymeritflag
    int monthsProcessed = 0;   // fymonthsprocessed
    QString salaryAccount;     // fySalaryAccount
};

// Loads the open year's settings into the session: seeks the company list's `fiscalyear` row of
// (companyNumber, openFiscalYear, fyStatus) and, when there is one, sets fyHstYears, fyImport,
// monthsProcessed, fyAllowContracts, fyAllowSubjects, fyBegins, fyEnds, fyMeritFlag, nextYear
// and the twelve monthProcessed flags, then loads the company's mask definition. Without a row
// the session keeps the settings it had and nothing is returned. Every operation that works
// on a year (generation, import, the views) relies on these values.
std::optional<FiscalYearRecord> loadYearSettings();

// Reads the open year's `fiscalyear` row of the company list as it is stored, changing nothing in
// the session; nothing when there is no row.
std::optional<FiscalYearRecord> readYearSettings();

// The record that the last loadYearSettings() read, while the session's company, year and status
// are still the ones it was read for; nothing when that read found no row or failed. It is what
// the year's row held then: a caller that has not just read it reads it again instead.
std::optional<FiscalYearRecord> lastYearSettings();

// Loads the open company's mask definition (table `maskdef` of the company database, in
// stored order: row 0 the switch, rows 1 to 8 the segments) into maskSupport and
// maskDefinition. Segments missing from the table count as unused.
void loadMaskDefinition();

} // namespace orv
