/*
 * Holds a center's twelve vacation rows in fiscal order, while the plan itself is stored by
 * calendar month. show fills the rows from a stored plan, commit and setEmployees change them, and
 * byCalendarMonth turns them back. Counts are kept as typed text, so totals and percentages parse
 * them anew through numericValue. reset or show has to run before byCalendarMonth: until then all
 * rows carry month 1.
 */
#include "organisation/VacationPlan.h"

#include "data/Format.h"
#include "data/Months.h"

#include <cmath>

namespace orv {

// "12 days" gives 12, "-3" gives -3 and "1,200" gives 1, because the comma ends the digits.
qint64 VacationPlan::numericValue(const QString& text)
{
    const QString t = text.trimmed();
    qint64 v = 0;
    int i = 0;
    const bool negative = t.startsWith('-');
    if (negative || t.startsWith('+')) i = 1;
    for (; i < t.size() && t[i].isDigit(); ++i) v = v * 10 + t[i].digitValue();
    return negative ? -v : v;
}

void VacationPlan::placeMonths(const QString& fyBegins)
{
    // Replaces the whole row, so its texts also fall back to "0" and "0.00".
    for (int r = 0; r < rowCount; ++r) m_rows[size_t(r)] = Row{calendarMonth(r + 1, fyBegins)};
}

void VacationPlan::reset(const QString& fyBegins)
{
    placeMonths(fyBegins);
    m_employees = 0;
}

void VacationPlan::show(const ByCalendarMonth& vacation, qint64 employees, const QString& fyBegins)
{
    placeMonths(fyBegins);
    m_employees = employees;
    for (Row& row : m_rows) {
        row.onVacation = QString::number(vacation[size_t(row.month - 1)]);
        updatePercentage(row, false);
    }
}

void VacationPlan::commit(int row, const QString& text)
{
    Row& r = m_rows[size_t(row)];
    r.onVacation = text.trimmed().isEmpty() ? QStringLiteral("0") : text;
    updatePercentage(r, false);
}

void VacationPlan::setEmployees(qint64 employees, bool roundWhole)
{
    m_employees = employees;
    if (roundWhole)
        for (Row& row : m_rows) updatePercentage(row, true);
}

// A row whose count or the employees are 0 shows "0.00", or keeps its text when rounded whole.
void VacationPlan::updatePercentage(Row& row, bool roundWhole) const
{
    const qint64 onVacation = numericValue(row.onVacation);
    if (onVacation > 0 && m_employees > 0) {
        // 1 of 8 employees is 12.5: "12.50" with decimals, "12" when rounded whole.
        const double p = double(onVacation) / double(m_employees) * 100.0;
        row.percentage = roundWhole ? QString::number(std::nearbyint(p))   // halves to the even number
                                    : formatNumber(p, "###0.00");
    } else if (!roundWhole) {
        row.percentage = QStringLiteral("0.00");
    }
}

qint64 VacationPlan::total() const
{
    qint64 sum = 0;
    for (const Row& row : m_rows) sum += numericValue(row.onVacation);
    return sum;
}

VacationPlan::ByCalendarMonth VacationPlan::byCalendarMonth() const
{
    ByCalendarMonth out{};
    // In a year that begins in July, row 0 has month 7 and lands in out[6].
    for (const Row& row : m_rows) out[size_t(row.month - 1)] = numericValue(row.onVacation);
    return out;
}

} // namespace orv
