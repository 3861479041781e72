#pragma once
#include "data/Currency.h"

#include <QString>
#include <array>
#include <vector>

namespace orv {

class Database;
struct OpenYear;

// Months counted as year x 12 + month - 1 ("month index"), and their yyyymm keys.
QString monthKeyText(int index); // 2004 x 12 + 6 -> "200407"

// The months of the open fiscal year: its first calendar year and first and last month.
struct FiscalYearFrame {
    QString openFiscalYear; // four digits, the calendar year of the first month
    QString nextYear;       // openFiscalYear + 1
    QString fyBegins;       // "01".."12"
    QString fyEnds;         // "01".."12"
    // The open year of the session, or of the one a run took.
    static FiscalYearFrame fromSession();
    static FiscalYearFrame of(const OpenYear& year);
    // Months counted as year x 12 + month - 1: the year's first month, and the month of the
    // year that falls in a calendar month (1..12).
    int firstMonthIndex() const;
    int monthIndexOf(int calendarMonth) const;
};

// A subject: a number of instances times a usage times a value, falling due every so many
// months from a start to an end month, with a seasonal percentage per calendar month for each
// of the three factors.
struct SubjectTerms {
    QString id;                               // subjectid
    QString cycle;                            // subFreq "00".."11": the step is its number + 1 months
    QString startMonth;                       // subStart
    QString startYear;                        // subYear
    QString endMonth;                         // SubMonthEnd
    QString endYear;                          // SubYearEnd
    double instances = 0;                     // subjectInstances
    double usage = 0;                         // subjectusage
    double value = 0;                         // subjectvalue
    bool renew = false;                       // subRenew is 1
    std::array<double, 12> instancePercent{}; // Sefinst01..12, by calendar month
    std::array<double, 12> usagePercent{};    // Sefusa01..12
    std::array<double, 12> valuePercent{};    // Sefval01..12
    bool cumulativeInstances = false;         // Subcum1 not 0
    bool cumulativeUsage = false;             // Subcum2
    bool cumulativeValue = false;             // Subcum3
};

// One occurrence of a subject in the fiscal year.
struct SubjectOccurrence {
    int fiscalMonth = 0;   // 1..12
    int calendarMonth = 0; // 1..12
    QString periodKey;     // year * 100 + month as digits
    Currency amount;       // 0 past the end
};

// The twelve amounts of a subject in the fiscal year.
struct SubjectSchedule {
    std::array<Currency, 12> amounts{};         // by calendar month, 0 = January
    int step = 1;                               // months between two occurrences
    int endIndex = 0;                           // last month that counts, as year x 12 + month - 1
    QString endKey;                             // the same as yyyymm
    std::vector<SubjectOccurrence> occurrences; // in fiscal order
    Currency total() const;
};

// The one rule that turns a subject into monthly amounts of the fiscal year (generation, the
// contract projection of a linked subject and every window that previews a subject).
SubjectSchedule scheduleSubject(const SubjectTerms& subject, const FiscalYearFrame& year);

// The subjects of a group: every subject whose id starts with the first four characters of
// groupId, in key order ("0005123" selects 0005000 .. 0005999).
std::vector<SubjectTerms> loadSubjectGroup(Database& fy, const QString& groupId);

} // namespace orv
