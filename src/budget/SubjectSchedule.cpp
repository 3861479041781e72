#include "budget/SubjectSchedule.h"

#include "budget/BudgetSql.h"
#include "budget/CalcSupport.h"
#include "data/Database.h"
#include "data/Session.h"

namespace orv {

using namespace calc;

FiscalYearFrame FiscalYearFrame::fromSession()
{
    const Session& s = session();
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

QString periodKey(int year, int month) { return QString::number(qint64(year) * 100 + month); }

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

SubjectSchedule scheduleSubject(const SubjectTerms& s, const FiscalYearFrame& year)
{
    SubjectSchedule out;
    int step = leadingInt(s.cycle) + 1;
    const int first = leadingInt(year.fyBegins);
    const int last = leadingInt(year.fyEnds);
    int next = leadingInt(s.startMonth);
    const QString startYear = s.startYear.trimmed();
    const QString endYear = s.endYear.trimmed();

    // The end: a renewed subject whose end lies in an earlier year runs to its end month in
    // the fiscal year's first calendar year.
    if (s.renew && endYear < year.openFiscalYear)
        out.endKey = periodKey(leadingInt(year.openFiscalYear), leadingInt(s.endMonth));
    else
        out.endKey = periodKey(leadingInt(endYear), leadingInt(s.endMonth));

    // A subject begun before the year: the first occurrence after the first December that the
    // cycle crosses from the start month; reaching the year's last month adds one more step.
    if (startYear + s.startMonth.trimmed() < year.openFiscalYear + year.fyBegins) {
        for (int i = 0; i < 12; ++i) {
            next += step;
            if (next > 12) {
                next -= 12;
                if (next == last) next += step;
                break;
            }
        }
    }

    // A subject of a later year gives nothing in this one.
    bool outOfYear = false;
    if (startYear > year.openFiscalYear) {
        step = 1;
        next = first;
        outOfYear = true;
    }
    out.step = step;

    double runInstances = s.instances, runUsage = s.usage, runValue = s.value;
    int counter = leadingInt(year.openFiscalYear);
    for (int k = 1; k <= 12; ++k) {
        int m = first + k - 1;
        if (m > 12) m -= 12;
        if (m != next) continue;
        SubjectOccurrence occ;
        occ.fiscalMonth = k;
        occ.calendarMonth = m;
        occ.periodKey = periodKey(counter, m);
        if (!outOfYear && !(occ.periodKey > out.endKey)) {
            const double i = factor(s.instances, s.instancePercent[m - 1], s.cumulativeInstances, runInstances);
            const double u = factor(s.usage, s.usagePercent[m - 1], s.cumulativeUsage, runUsage);
            const double v = factor(s.value, s.valuePercent[m - 1], s.cumulativeValue, runValue);
            occ.amount = Currency::fromDouble(u * i * v);
        }
        out.amounts[m - 1] += occ.amount;
        out.occurrences.push_back(occ);
        next += step;
        if (next > 12) {
            next -= 12;
            ++counter;
        }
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
