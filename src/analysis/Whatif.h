#pragma once
#include "budget/AccountTotals.h"

#include <QList>
#include <QString>
#include <array>

namespace orv {
class Database;
}

namespace orv::analysis {

// The what-if amounts: by class (0 E, 1 R, 2 C), source (0 A all, 1 S salary, 2 C contracts,
// 3 H history, 4 K subjects) and column (0..11 actual January..December, 12 actual total,
// 13..24 budget January..December, 25 budget total): the layout of the whatif table.
using WhatifAmounts = WhatifSums;
// The factor of each line: by class and source, source 0 being the class as a whole.
using WhatifFactors = std::array<std::array<double, 5>, 3>;

constexpr int whatifBudgetColumn(int calendarMonth) { return 12 + calendarMonth; }
constexpr int whatifBudgetTotal = 25;

// Reads the whatif table in stored order: the first letter of the key gives the class, the
// second the source; a letter outside E/R/C or A/S/C/H/K keeps the index of the row before.
// Classes and sources without a row stay zero.
WhatifAmounts loadWhatifAmounts(Database& fy);
// The same from the open fiscal year (appPath + fyDatabaseFile), opened for the one call.
WhatifAmounts loadWhatifAmounts();

// The factor of a percentage line: 1 unless the line is checked and its box holds a number
// above 0 (read with the session's separators; empty or unreadable counts as 0). Up: 1 + p/100,
// without limit. Down: 1 - p/100, a percentage above 100 being replaced by "100" in the box
// first, so that the amounts fall to 0 and never below.
double lineFactor(bool checked, bool up, QString& percentText);
// The factor of a projection year: 1 for an empty box (or one that is not a number); else as a
// line, with no check box to tick, so that 0 simply gives 1.
double yearFactor(bool up, QString& percentText);

// The simulation: every class amount times its All factor, plus, for each source, the source
// amount times its factor minus the source amount; every product rounded to four decimals,
// half to even. Always starts from the base amounts.
WhatifAmounts runWhatif(const WhatifAmounts& base, const WhatifFactors& factors);

// A row of the budget grids: a month number or a year (or "Tot") and its four amounts.
struct WhatifRow {
    QString label;
    double revenues = 0;
    double expenses = 0;
    double capital = 0;
    double balance = 0;
};

// The twelve budget months January..December of the class totals, balance = (R - E) - C, and
// the row "Tot" with the year totals of the table (not a sum of the rows above).
QList<WhatifRow> budgetRows(const WhatifAmounts& amounts);

// The five-year projection of the simulated year totals: year n (openYear + n - 1) shows the
// totals times f1 x ... x fn (f1 being 1), the balance carried by the same factors, then "Tot"
// with the sums of the five years. factors[n - 1] is the factor of year n.
QList<WhatifRow> projectFiveYears(const WhatifAmounts& simulated, const std::array<double, 5>& factors, int openYear);


} // namespace orv::analysis
