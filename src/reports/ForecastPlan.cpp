/*
 * Decides which columns the forecast report prints and what amounts stand in them. The processed
 * flags, regrouped by fiscal quarter, drive both the plan and the choice between actual and
 * budget; columnAmount then joins the two. Flags and amounts must be built with the same
 * firstMonth, or a column would show another month's amount.
 */
#include "reports/ForecastPlan.h"

#include "reports/ReportFormat.h"

namespace orv {

int quarterMonth(int firstMonth, int quarter, int month) { return monthAtPosition(firstMonth, 3 * quarter + month); }

QuarterFlags quarterFlags(const std::array<bool, 12>& monthProcessed, int firstMonth)
{
    QuarterFlags f{};
    for (int q = 0; q < 4; ++q)
        for (int k = 1; k <= 3; ++k) {
            const int c = quarterMonth(firstMonth, q, k);
            f[q][k - 1] = c > 0 && monthProcessed[c - 1];
        }
    return f;
}

QList<ForecastColumn> forecastPlan(const QuarterFlags& flags)
{
    QList<ForecastColumn> plan;
    auto add = [&](const ForecastColumn& c) {
        // Two partly processed quarters take positions 1 to 4 and 5 to 8, so the second one's
        // total is dropped here.
        if (c.position >= 1 && c.position <= 7) plan.append(c);
    };
    int p = 1;
    bool monthsShown = false;
    // With only the first quarter processed, it takes position 1, the second quarter's months 2 to
    // 4 and its total 5, and the later quarters 6 and 7.
    for (int q = 0; q < 4; ++q) {
        const int n = int(flags[q][0]) + int(flags[q][1]) + int(flags[q][2]);
        if (n == 3) {
            add({p, ForecastColumn::Kind::Quarter, q, 0, true});
            p += 1;
        } else if (n == 0 && monthsShown) {
            add({p, ForecastColumn::Kind::Quarter, q, 0, false});
            p += 1;
        } else {
            // the first quarter not wholly processed (or one partly processed): month by month
            for (int k = 1; k <= 3; ++k) add({p + k - 1, ForecastColumn::Kind::Month, q, k, flags[q][k - 1]});
            add({p + 3, ForecastColumn::Kind::Quarter, q, 0, false});
            monthsShown = true;
            p += 4;
        }
    }
    return plan;
}

QuarterAmounts forecastAmounts(const QuarterFlags& flags, int firstMonth, const std::array<Currency, 12>& actual,
                               const std::array<Currency, 12>& budget)
{
    QuarterAmounts a{};
    for (int q = 0; q < 4; ++q)
        for (int k = 1; k <= 3; ++k) {
            const int c = quarterMonth(firstMonth, q, k);
            // A month without a calendar place keeps the zero set above, and the arrays are not
            // read at index -1.
            if (c > 0) a[q][k - 1] = flags[q][k - 1] ? actual[c - 1] : budget[c - 1];
        }
    return a;
}

Currency columnAmount(const ForecastColumn& column, const QuarterAmounts& amounts)
{
    const auto& q = amounts[column.quarter];
    if (column.kind == ForecastColumn::Kind::Month) return q[column.month - 1];
    return q[0] + q[1] + q[2];
}

Currency yearTotal(const QuarterAmounts& amounts)
{
    Currency t;
    // Summed from the months, not from the plan, so columns left out still count.
    for (const auto& q : amounts) t += q[0] + q[1] + q[2];
    return t;
}

} // namespace orv
