#include "budget/SubjectSchedule.h"

#include "budget/BudgetSql.h"
#include "budget/CalcSupport.h"
#include "data/Database.h"
#include "data/OpenYear.h"
#include "data/Session.h"

namespace orv {

using namespace calc;

FiscalYearFrame FiscalYearFrame::fromSession() { return of(OpenYear::ofSession()); }

FiscalYearFrame FiscalYearFrame::of(const OpenYear& s)
{
    FiscalYearFrame f;
    f.openFiscalYear = s.openFiscalYear.trimmed();
    f.nextYear = s.nextYear.trimmed().isEmpty() ? Session::nextYearOf(s.openFiscalYear) : s.nextYear.trimmed();
    f.fyBegins = s.fyBegins.trimmed();
    f.fyEnds = s.fyEnds.trimmed();
    return f;
}

Currency SubjectSchedule::total() const
{
    Currency t;
    for (Currency a : amounts) t += a;
    return t;
}

namespace {

// The factor of one quantity in an occurrence of calendar month m: the base raised by the
// month's percentage; with the cumulative switch on, a non-zero percentage stays in force
// (on the base, never compounded) until the next non-zero one.
double factor(double base, double percent, bool cumulative, double& running)
{
    if (!cumulative) return base * (1 + percent / 100);
    if (percent != 0) running = base * (1 + percent / 100);
    return running;
}

} // namespace

QString monthKeyText(int index)
{
    const int year = index >= 0 ? index / 12 : (index - 11) / 12;
    return QString::number(qint64(year) * 100 + (index - year * 12) + 1);
}

int FiscalYearFrame::firstMonthIndex() const
{
    return leadingInt(openFiscalYear) * 12 + leadingInt(fyBegins) - 1;
}

int FiscalYearFrame::monthIndexOf(int calendarMonth) const
{
    const int first = leadingInt(fyBegins);
    const int year = leadingInt(openFiscalYear) + (calendarMonth < first ? 1 : 0);
    return year * 12 + calendarMonth - 1;
}

SubjectSchedule scheduleSubject(const SubjectTerms& s, const FiscalYearFrame& year)
{
    SubjectSchedule out;
    const int step = qBound(1, leadingInt(s.cycle) + 1, 12);
    const int yearStart = year.firstMonthIndex();
    const int startIndex = leadingInt(s.startYear) * 12 + leadingInt(s.startMonth) - 1;
    const int endMonth = leadingInt(s.endMonth);

    // The end; a renewed subject whose end lies before the year runs to its end month inside
    // the year, whichever month the year begins with.
    out.endIndex = leadingInt(s.endYear) * 12 + endMonth - 1;
    if (s.renew && out.endIndex < yearStart && endMonth >= 1 && endMonth <= 12)
        out.endIndex = year.monthIndexOf(endMonth);
    out.endKey = monthKeyText(out.endIndex);
    out.step = step;

    // Occurrences fall every step months from the start month on, across as many years as lie
    // between the start and the fiscal year; each one inside the year up to the end counts.
    double runInstances = s.instances, runUsage = s.usage, runValue = s.value;
    for (int k = 1; k <= 12; ++k) {
        const int index = yearStart + k - 1;
        if (index < startIndex || (index - startIndex) % step != 0) continue;
        const int m = index % 12 + 1;
        SubjectOccurrence occ;
        occ.fiscalMonth = k;
        occ.calendarMonth = m;
        occ.periodKey = monthKeyText(index);
        if (index <= out.endIndex) {
            const double i = factor(s.instances, s.instancePercent[m - 1], s.cumulativeInstances, runInstances);
            const double u = factor(s.usage, s.usagePercent[m - 1], s.cumulativeUsage, runUsage);
            const double v = factor(s.value, s.valuePercent[m - 1], s.cumulativeValue, runValue);
            occ.amount = Currency::fromDouble(u * i * v);
        }
        out.amounts[m - 1] += occ.amount;
        out.occurrences.push_back(occ);
    }
    return out;
}

std::vector<SubjectTerms> loadSubjectGroup(Database& fy, const QString& groupId)
{
    std::vector<SubjectTerms> group;
    const QString prefix = groupId.left(4);
    QString cols = "subjectid, subFreq, subStart, subYear, SubMonthEnd, SubYearEnd, subjectInstances, subjectusage,"
                   " subjectvalue, subRenew, Subcum1, Subcum2, Subcum3";
    for (int m = 1; m <= 12; ++m) {
        const QString mm = QString::number(m).rightJustified(2, '0');
        cols += ", Sefinst" + mm + ", Sefusa" + mm + ", Sefval" + mm;
    }
    BudgetStatement st(fy, "SELECT " + cols + " FROM subject WHERE subjectid >= ? ORDER BY subjectid");
    st.bindText(1, prefix + "000");
    while (st.next()) {
        const QString id = st.text(0);
        if (id.left(4) != prefix) break;
        SubjectTerms t;
        t.id = id;
        t.cycle = st.text(1);
        t.startMonth = st.text(2);
        t.startYear = st.text(3);
        t.endMonth = st.text(4);
        t.endYear = st.text(5);
        t.instances = st.real(6);
        t.usage = st.real(7);
        t.value = st.currency(8).toDouble();
        t.renew = leadingNumber(st.text(9)) == 1;
        t.cumulativeInstances = leadingNumber(st.text(10)) != 0 || st.yesNo(10);
        t.cumulativeUsage = leadingNumber(st.text(11)) != 0 || st.yesNo(11);
        t.cumulativeValue = leadingNumber(st.text(12)) != 0 || st.yesNo(12);
        for (int m = 0; m < 12; ++m) {
            t.instancePercent[m] = st.real(13 + 3 * m);
            t.usagePercent[m] = st.real(14 + 3 * m);
            t.valuePercent[m] = st.real(15 + 3 * m);
        }
        group.push_back(std::move(t));
    }
    return group;
}

} // namespace orv
