#pragma once
#include "data/Currency.h"
#include "data/Format.h"

#include <QList>
#include <QString>
#include <array>

namespace orv::views {

// A year of amounts as the roll-up tables store them: by calendar month, index 0 = January.
struct MonthAmounts {
    std::array<Currency, 12> actual{};
    std::array<Currency, 12> budget{};
};

// One row of a view's monthly grid: the calendar month (1..12) and its two amounts.
struct MonthRow {
    int month = 0;
    Currency actual;
    Currency budget;
};

// The monthly grid of a view: twelve rows in fiscal order, the first for calendar month
// firstMonth, and the sums of all twelve months (processed or not) for the "Tot" row.
struct MonthlyGrid {
    QList<MonthRow> rows;
    Currency actualTotal;
    Currency budgetTotal;
};
MonthlyGrid monthlyGrid(const MonthAmounts& amounts, int firstMonth);

// The numeric value of a month text such as "07" (as the fiscal-year start is stored).
int monthValue(const QString& text);

// An amount as a plain number text: the session's decimal separator, no thousands separator,
// no trailing zeros ("1234.5", "-20", "0").
QString plainAmount(Currency amount);
// The views' "currency" columns: the program's one currency text.
using orv::currencyText;
// The short name of calendar month 1..12 in the interface language ("Jan", "Fev").
QString shortMonthName(int calendarMonth);

// The ratio of an actual amount A to a budget amount B as the views chart it: two values that
// add up to 100 (the achieved share and the rest), a label and the chart's title.
struct Ratio {
    enum class Case {
        Both,          // A > 0 and B > 0: r = A / B x 100, the chart capped at 100
        ActualOnly,    // A > 0, B not
        BudgetOnly,    // B > 0, A not
        NoData,        // A = 0 and B = 0
        Negative,      // neither above 0 and not both 0
    };
    Case kind = Case::NoData;
    double r = 0;            // the uncapped ratio (Case::Both)
    double first = 0;        // the achieved share
    double second = 0;       // the rest up to 100
    QString label;           // "25.00%", "150.00%", "100%", "0%"
    QString title;           // "no data" for Case::NoData, else empty
};
// A ratio whose amounts are both at or below zero without both being zero (a negative
// amount) has no meaningful share: it is charted as 0 and 0 with the label "0%", so that the
// chart never keeps the values of an earlier selection.
Ratio ratioOf(Currency actual, Currency budget);

} // namespace orv::views
