/*
 * Puts a calendar year of amounts into fiscal order, and turns month texts, amounts and pairs of
 * actual and budget into the numbers, texts and chart shares the views show. The amount and month
 * name texts follow the session's decimal separator and language.
 */
#include "views/ViewAmounts.h"

#include "data/Format.h"
#include "data/Months.h"
#include "data/Session.h"


namespace orv::views {

MonthlyGrid monthlyGrid(const MonthAmounts& amounts, int firstMonth)
{
    MonthlyGrid grid;
    for (int i = 1; i <= 12; ++i) {
        // With firstMonth 7 the first row is July and the seventh January; the amounts stay
        // indexed by calendar month.
        const int m = calendarMonth(i, firstMonth);
        const MonthRow row{m, amounts.actual[m - 1], amounts.budget[m - 1]};
        grid.rows << row;
        grid.actualTotal += row.actual;
        grid.budgetTotal += row.budget;
    }
    return grid;
}

int monthValue(const QString& text)
{
    // toInt gives 0 for a text that is no number, so "", "x", "0" and "13" all end as month 1.
    const int m = text.trimmed().toInt();
    return m >= 1 && m <= 12 ? m : 1;
}

QString plainAmount(Currency amount)
{
    QString t = amount.toString(4);
    // Zeros go only after a decimal point, so "100" is not cut to "1"; "12.5000" becomes "12.5".
    // The session's separator comes in last because this step looks for '.'.
    if (t.contains('.')) {
        while (t.endsWith('0')) t.chop(1);
        if (t.endsWith('.')) t.chop(1);
    }
    if (t == "-0") t = "0";
    const QString sep = session().decimalSep.isEmpty() ? QStringLiteral(".") : session().decimalSep;
    t.replace('.', sep);
    return t;
}

QString shortMonthName(int calendarMonth) { return orv::shortMonthName(calendarMonth, session().language); }

Ratio ratioOf(Currency actual, Currency budget)
{
    Ratio ratio;
    const Currency zero;
    if (actual > zero && budget > zero) {
        ratio.kind = Ratio::Case::Both;
        ratio.r = actual.toDouble() / budget.toDouble() * 100.0;
        // 150 against 100 charts 100 and 0 but keeps the label "150.00%"; 25 against 100 charts 25
        // and 75.
        ratio.first = ratio.r > 100 ? 100 : ratio.r;
        ratio.second = ratio.r > 100 ? 0 : 100 - ratio.r;
        ratio.label = formatNumber(ratio.r, "###0.00") + "%";
    } else if (actual > zero) {
        ratio.kind = Ratio::Case::ActualOnly;
        ratio.first = 100;
        ratio.label = "100%";
    } else if (budget > zero) {
        ratio.kind = Ratio::Case::BudgetOnly;
        ratio.second = 100;
        ratio.label = "0%";
    } else if (actual.isZero() && budget.isZero()) {
        ratio.kind = Ratio::Case::NoData;
        ratio.label = "0%";
        ratio.title = "no data";
    } else {
        ratio.kind = Ratio::Case::Negative;
        ratio.label = "0%";
    }
    return ratio;
}

} // namespace orv::views
