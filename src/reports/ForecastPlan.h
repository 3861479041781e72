#pragma once
#include "data/Currency.h"

#include <QList>
#include <array>

namespace orv {

// The forecast report gathers the twelve months of the fiscal year into quarters so that a
// line fits eight amount columns: a quarter whose three months are all processed prints as
// one "actual" column; the first quarter that is not wholly processed prints month by month,
// each month actual or projected, then its total; every later quarter prints as one projected
// column; column 8 is the year total. Fiscal quarter q (0..3) holds the fiscal months 3q + 1
// to 3q + 3.

// Month k (1..3) of quarter q processed: flags[q][k - 1].
using QuarterFlags = std::array<std::array<bool, 3>, 4>;
// Amount of month k of quarter q: amounts[q][k - 1].
using QuarterAmounts = std::array<std::array<Currency, 3>, 4>;

// The calendar month of month k (1..3) of fiscal quarter q (0..3) in a year that begins in
// calendar month firstMonth; 0 when that is not a month (a first month outside 1 to 12).
int quarterMonth(int firstMonth, int quarter, int month);

// The processed flags by quarter from the flags by calendar month (index 0 = January); a
// month that is not a calendar month counts as not processed.
QuarterFlags quarterFlags(const std::array<bool, 12>& monthProcessed, int firstMonth);

// One column of the plan.
struct ForecastColumn {
    enum class Kind { Month, Quarter };
    int position = 0;          // 1..7
    Kind kind = Kind::Quarter;
    int quarter = 0;           // 0..3
    int month = 0;             // 1..3, months only
    bool actual = false;       // printed under the actual word, else the projected word
    bool operator==(const ForecastColumn&) const = default;
};

// The columns in position order. Columns past position 7 are left out: position 8 is the year
// total. With all twelve months processed the plan fills positions 1 to 4 only.
QList<ForecastColumn> forecastPlan(const QuarterFlags& flags);

// The forecast amount of every month: the actual amount of a processed month, else its
// budget (both by calendar month, index 0 = January); 0 for a month that is not a calendar
// month.
QuarterAmounts forecastAmounts(const QuarterFlags& flags, int firstMonth, const std::array<Currency, 12>& actual,
                               const std::array<Currency, 12>& budget);

// The amount of one column: a month's amount, or the sum of its quarter's three amounts.
Currency columnAmount(const ForecastColumn& column, const QuarterAmounts& amounts);
// The year total: the sum of the four quarters.
Currency yearTotal(const QuarterAmounts& amounts);

} // namespace orv
