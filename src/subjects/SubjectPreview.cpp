#include "subjects/SubjectPreview.h"

#include "data/Months.h"

namespace orv {

SubjectPreview previewSubject(const SubjectTerms& subject, const FiscalYearFrame& year)
{
    const SubjectSchedule schedule = scheduleSubject(subject, year);
    SubjectPreview p;
    for (int k = 1; k <= 12; ++k) {
        const int m = calendarMonth(k, year.fyBegins);
        p.rows.append({m, schedule.amounts[m - 1]});
        p.total += schedule.amounts[m - 1];
    }
    return p;
}

} // namespace orv
