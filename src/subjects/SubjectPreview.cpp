/*
 * Turns a subject's schedule into twelve month rows in fiscal order with their sum. The record
 * overload only gathers its fields into terms, with the typed value in place of the stored one,
 * and hands them to the terms overload, so both take the same path.
 */
#include "subjects/SubjectPreview.h"

#include "data/Months.h"

namespace orv {

SubjectPreview previewSubject(const SubjectTerms& subject, const FiscalYearFrame& year)
{
    const SubjectSchedule schedule = scheduleSubject(subject, year);
    SubjectPreview p;
    for (int k = 1; k <= 12; ++k) {
        const int m = calendarMonth(k, year.fyBegins);
        // The amounts lie by calendar month from index 0 while k counts fiscal months, so calendar
        // month 7 reads amounts[6] wherever it falls in the fiscal year.
        p.rows.append({m, schedule.amounts[m - 1]});
        p.total += schedule.amounts[m - 1];
    }
    return p;
}

SubjectPreview previewSubject(const SubjectRecord& subject, double typedValue, const FiscalYearFrame& year)
{
    SubjectTerms t;
    t.cycle = subject.cycle;
    t.startMonth = subject.startMonth;
    t.startYear = subject.startYear;
    t.endMonth = subject.endMonth;
    t.endYear = subject.endYear;
    t.renew = subject.renew;
    t.instances = subject.instances;
    t.usage = subject.usage;
    t.value = typedValue;
    t.instancePercent = subject.instancePercent;
    t.usagePercent = subject.usagePercent;
    t.valuePercent = subject.valuePercent;
    t.cumulativeInstances = subject.cumulative[0];
    t.cumulativeUsage = subject.cumulative[1];
    t.cumulativeValue = subject.cumulative[2];
    return previewSubject(t, year);
}

} // namespace orv
