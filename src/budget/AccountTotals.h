#pragma once
#include "data/Currency.h"

#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace orv {

class CalcContext;
class Database;
struct RollupAccount;

// The what-if sums of one recompute: by class (0 E expense, 1 R revenue, 2 C capital), source
// (0 A all, 1 S salary, 2 C contracts, 3 H history, 4 K subjects) and column (0..11 actual
// January..December, 12 actual total, 13..24 budget January..December, 25 budget total).
using WhatifSums = std::array<std::array<std::array<Currency, 26>, 5>, 3>;

// The actual amounts of one month that an import posts: each listed account (by rowid, in
// rowid order, once) takes its amount in the month, added to what it holds (incremental) or
// instead of it; in the second case every other account's month becomes 0.
struct MonthActuals {
    int month = 1;   // 1 = January
    bool add = false;
    std::vector<std::pair<qint64, Currency>> rows;
};

// Writes the month of the accounts as MonthActuals says, nothing else.
void writeMonthActuals(Database& fy, const MonthActuals& actuals);

// Recomputes the four total columns of every accounts row of the open fiscal year from its
// month block (year-to-date actual, year budget, year-to-date budget of the processed months,
// monthly average) and rebuilds the what-if table from the sums by class and source. Drives
// the account-total bar handed to the run (runBars()).
// With no accounts row nothing changes.
void recomputeAccountTotals();
// The same inside a generation run: on the run's connection and transaction, with its rules.
// With actuals, the month they name is written as writeMonthActuals would write it, in the
// same pass, and the totals count it so.
// eachAccount, when given, is called for every account after its totals, in stored order, with
// the account as the roll-ups read it once the totals are stored: a run that rebuilds them as
// well does so in the same walk. The progress bars are then left to it.
void recomputeAccountTotals(CalcContext& ctx, const MonthActuals* actuals = nullptr,
                            const std::function<void(const RollupAccount&)>& eachAccount = {});

// Empties whatif and writes the fifteen rows "EA", "ES", "EC", "EH", "EK", "RA", ... "CK" of the
// sums (field n = column n - 1).
void buildWhatif(Database& fy, const WhatifSums& sums);

} // namespace orv
