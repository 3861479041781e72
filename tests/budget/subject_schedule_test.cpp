/*
 * Subject terms and a fiscal year go into scheduleSubject, and the amounts it places in each month
 * are checked without a database. The table test turns each case into SubjectTerms through terms()
 * and compares twelve calendar months, covering start, end, renewal and seasonal percentages. The
 * second test looks at the occurrences behind those amounts: their period keys, the step between
 * them and what happens after the end date.
 */
#include "budget/SubjectSchedule.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

struct ScheduleCase {
    const char* name;
    const char* fyBegins;
    const char* fyEnds;
    // Two digits, one less than the months between occurrences: 00 is monthly, 02 every three
    // months, 04 every five, 11 once a year.
    const char* cycle;
    const char* start; // yyyymm of the first occurrence
    const char* endYear;
    const char* endMonth;
    bool renew;
    // Index 0 is January even when the fiscal year begins in July, where January belongs to the
    // second calendar year. An empty list means twelve zeros, so nothing may fall due.
    std::array<double, 12> expected; // by calendar month
    // Seasonal percentages (calendar month, percent) and cumulative switches.
    std::vector<std::pair<int, double>> instancePct = {};
    // When set, a percentage holds from its month until another one replaces it; when clear, it
    // acts in its own month only. The new percentage does not build on the old: usage 10 in
    // February and 5 in April give 220, 220, then 210, not 231.
    bool cumulativeInstances = false;
    std::vector<std::pair<int, double>> usagePct = {};
    bool cumulativeUsage = false;
};

SubjectTerms terms(const ScheduleCase& c)
{
    SubjectTerms t;
    t.id = "0001001";
    t.cycle = c.cycle;
    t.startYear = QString(c.start).left(4);
    // 200311 splits into year 2003 and month 11.
    t.startMonth = QString(c.start).mid(4, 2);
    t.endYear = c.endYear;
    t.endMonth = c.endMonth;
    t.renew = c.renew;
    t.instances = 2;
    t.usage = 1;
    t.value = 100;
    // Months are written 1 to 12 in the cases but stored from index 0; months not listed keep
    // their default.
    for (auto [m, p] : c.instancePct) t.instancePercent[m - 1] = p;
    for (auto [m, p] : c.usagePct) t.usagePercent[m - 1] = p;
    t.cumulativeInstances = c.cumulativeInstances;
    t.cumulativeUsage = c.cumulativeUsage;
    return t;
}

// The plain amount of one occurrence; 10 percent more instances or usage makes it 220.
constexpr double A = 200; // 2 instances x usage 1 x value 100

} // namespace

// Fiscal year 2004 unless the case's first month says otherwise (then 2004/2005).
TEST(SubjectSchedule, CyclesDatesRenewalAndSeasonalEffects)
{
    // Occurrences are counted from the real start, not from the first month of the fiscal year.
    // Every five months from March 2003 runs March, August, January 2004, June, November, April
    // 2005, so the calendar year 2004 gets January, June and November, and the July year November
    // and April. Renewal moves a past end to the same month inside the fiscal year: March 2004
    // becomes March 2005 in a July year.
    const std::vector<ScheduleCase> cases = {
        {"quarterly begun November of the year before: Feb May Aug Nov", "01", "12", "02", "200311", "2004", "12",
            false, {0, A, 0, 0, A, 0, 0, A, 0, 0, A, 0}},
        {"instance +10 in May, cumulative: stays in force", "01", "12", "02", "200311", "2004", "12", false,
            {0, A, 0, 0, 220, 0, 0, 220, 0, 0, 220, 0}, {{5, 10}}, true},
        {"instance +10 in May, not cumulative: May only", "01", "12", "02", "200311", "2004", "12", false,
            {0, A, 0, 0, 220, 0, 0, A, 0, 0, A, 0}, {{5, 10}}, false},
        {"quarterly from May of the year: no catch-up", "01", "12", "02", "200405", "2004", "12", false,
            {0, 0, 0, 0, A, 0, 0, A, 0, 0, A, 0}},
        {"monthly begun earlier, ends June", "01", "12", "00", "200205", "2004", "06", false,
            {A, A, A, A, A, A, 0, 0, 0, 0, 0, 0}},
        {"ended the year before, no renewal", "01", "12", "00", "200205", "2003", "06", false, {}},
        {"ended the year before, renewed: runs to its end month", "01", "12", "00", "200205", "2003", "06", true,
            {A, A, A, A, A, A, 0, 0, 0, 0, 0, 0}},
        {"annual begun in an earlier December: December", "01", "12", "11", "200212", "2009", "12", false,
            {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, A}},
        {"starts in a later year", "01", "12", "00", "200501", "2009", "12", false, {}},
        {"July year reaching into the start year: from the start on", "07", "06", "00", "200502", "2009", "12", false,
            {0, A, A, A, A, A, 0, 0, 0, 0, 0, 0}},
        {"July year, monthly begun before July: every month", "07", "06", "00", "200403", "2009", "12", false,
            {A, A, A, A, A, A, A, A, A, A, A, A}},
        {"April year, monthly 01/2004 to 12/2005: every month", "04", "03", "00", "200401", "2005", "12", false,
            {A, A, A, A, A, A, A, A, A, A, A, A}},
        {"April year, monthly, ends June 2004: April to June", "04", "03", "00", "200401", "2004", "06", false,
            {0, 0, 0, A, A, A, 0, 0, 0, 0, 0, 0}},
        {"every 5 months from January: Jan Jun Nov", "01", "12", "04", "200401", "2009", "12", false,
            {A, 0, 0, 0, 0, A, 0, 0, 0, 0, A, 0}},
        {"every 5 months from March 2003: the catch-up steps through 2003", "01", "12", "04", "200303", "2009", "12",
            false, {A, 0, 0, 0, 0, A, 0, 0, 0, 0, A, 0}},
        {"July year, every 5 months from March 2003: Nov 2004, Apr 2005", "07", "06", "04", "200303", "2009", "12",
            false, {0, 0, 0, A, 0, 0, 0, 0, 0, 0, A, 0}},
        {"July year, ended March 2004, renewed: runs to March 2005", "07", "06", "00", "200205", "2004", "03", true,
            {A, A, A, 0, 0, 0, A, A, A, A, A, A}},
        {"July year, ended September 2003, renewed: runs to September 2004", "07", "06", "00", "200205", "2003", "09",
            true, {0, 0, 0, 0, 0, 0, A, A, A, 0, 0, 0}},
        {"April year, ended May 2003, renewed: runs to May 2004", "04", "03", "00", "200205", "2003", "05", true,
            {0, 0, 0, A, A, 0, 0, 0, 0, 0, 0, 0}},
        {"empty end year: nothing", "01", "12", "00", "200401", "", "12", false, {}},
        {"empty end year and month 3: nothing", "01", "12", "00", "200401", "", "3", false, {}},
        {"cumulative usage 10 in February and 5 in April", "01", "12", "00", "200401", "2004", "05", false,
            {A, 220, 220, 210, 210, 0, 0, 0, 0, 0, 0, 0}, {}, false, {{2, 10}, {4, 5}}, true},
    };
    for (const ScheduleCase& c : cases) {
        // Both calendar years are passed in each case; with 01 to 12 all months lie in 2004, with
        // 07 to 06 January to June lie in 2005.
        FiscalYearFrame fy{"2004", "2005", c.fyBegins, c.fyEnds};
        const SubjectSchedule s = scheduleSubject(terms(c), fy);
        for (int m = 0; m < 12; ++m)
            EXPECT_EQ(s.amounts[m], Currency::fromDouble(c.expected[m])) << c.name << ", month " << m + 1;
    }
}

TEST(SubjectSchedule, OccurrencesCarryPeriodKeysAndTheStep)
{
    // July 2004 to June 2005, quarterly from July 2004: Jul, Oct, Jan 2005, Apr 2005.
    SubjectTerms t;
    t.cycle = "02";
    t.startYear = "2004";
    t.startMonth = "07";
    t.endYear = "2005";
    t.endMonth = "01";
    t.instances = 1;
    t.usage = 3;
    // Four decimals must survive: 1 x 3 x 0.3333 is 0.9999, not rounded to 1.00.
    t.value = 0.3333; // 0.9999 each
    const SubjectSchedule s = scheduleSubject(t, {"2004", "2005", "07", "06"});
    EXPECT_EQ(s.step, 3);
    EXPECT_EQ(s.endKey, "200501");
    // The occurrence after the end is still listed, so the count is four although three carry
    // money. The check must stop the test on failure, because the lines below index the list.
    ASSERT_EQ(s.occurrences.size(), 4u);
    EXPECT_EQ(s.occurrences[0].periodKey, "200407");
    EXPECT_EQ(s.occurrences[2].periodKey, "200501");
    // The end month itself is included: January 2005 equals the end key and keeps its full amount.
    EXPECT_EQ(s.occurrences[2].amount, Currency::fromDouble(0.9999));
    EXPECT_EQ(s.occurrences[3].periodKey, "200504");
    EXPECT_EQ(s.occurrences[3].amount, Currency()); // past the end
    // July, October and January make 2.9997; April adds nothing.
    EXPECT_EQ(s.total(), Currency::fromDouble(3 * 0.9999));
}
