#include "budget/AccountStore.h"
#include "budget/AccountWalk.h"
#include "budget/CalcContext.h"
#include "budget/CalcProgress.h"
#include "budget/CalcSupport.h"
#include "budget/Calculators.h"
#include "budget/PastHistory.h"
#include "budget/RuleWalk.h"
#include "data/Database.h"
#include "data/Files.h"
#include "data/Session.h"
#include "data/Values.h"

#include <optional>

namespace orv {

using namespace calc;

namespace {

// The rule constant c as a factor: c > 0 raises by c percent, -100 < c < 0 lowers by -c
// percent, c <= -100 makes the budget 0 (nullopt with zero set), 0 leaves the amount as it is.
struct ConstantFactor {
    std::optional<double> factor;
    bool zero = false;
};

ConstantFactor historyFactor(double c)
{
    ConstantFactor f;
    if (c > 0)
        f.factor = c / 100 + 1;
    else if (c < 0 && c > -100)
        f.factor = (c + 100) / 100;
    else if (c <= -100)
        f.zero = true;
    return f;
}

} // namespace

bool calcHistory(CalcContext& ctx)
{
    const OpenYear& s = ctx.year();
    CalcProgress progress(ctx);
    const std::optional<YearRecord> found = yearRecordOrStop(ctx, "Calchist - can not access Fiscal Year table");
    if (!found) return false;
    const YearRecord& year = *found;
    PastHistory past(year, s);
    const bool useBudget = past.usesBudget();

    // The open-year months that count: processed months from the start month to the end of
    // the fiscal year, in fiscal order (past December into the next year's months); a start
    // month that matches none gives none.
    std::array<bool, 12> openYearMonth{};
    {
        const QString start = year.historyStart.trimmed();
        int first = leadingInt(s.fyBegins);
        if (first < 1 || first > 12) first = 1;
        bool from = false;
        for (int k = 1; k <= 12; ++k) {
            const int m = (first + k - 2 + 12) % 12 + 1;
            if (QString::number(m).rightJustified(2, '0') == start) from = true;
            openYearMonth[m - 1] = from && year.processed[m - 1];
        }
    }

    AccountStore store(ctx);
    // The H accounts in key order, merged with the history read in key order; the walk still
    // ends where the stored order meets an account without a rule.
    RuleWalk walk(ctx, progress, AccountWalk::Order::Stored, AccountWalk::Order::Key,
        "Calchist - can not access Budget Rules table", year.manualFlag, {"H"});
    AccountRow row;
    const BudgetRule* rule = nullptr;
    while (walk.next(row, rule)) {
        if (rule->flag != "H" || !isBlank(rule->baseAccount)) continue;

        // Past average: a monthly amount per year found, the sum divided by the years found,
        // whatever its sign.
        int yearsFound = 0;
        const Currency pastSum = past.monthlySum(row.center, row.account, &yearsFound);
        const Currency pastAverage = yearsFound > 0 ? pastSum.mulDiv(1, yearsFound) : Currency();

        const ConstantFactor f = historyFactor(rule->constant);

        // Open-year average of the counted months.
        Currency openAverage;
        if (year.historyAvgCurrent) {
            Currency sum;
            int months = 0;
            for (int m = 0; m < 12; ++m)
                if (openYearMonth[m]) {
                    sum += useBudget ? row.budget[m] : row.actual[m];
                    ++months;
                }
            if (months > 0) openAverage = sum.mulDiv(1, months);
        }

        Currency amount;
        if (year.historyAvgLast && year.historyAvgCurrent) {
            // (A x 12N + C x P) / (12N + P): exact products, one rounding of the quotient.
            const qint64 weightPast = 12 * qint64(yearsFound);
            const qint64 weightOpen = s.monthsProcessed;
            const qint64 den = weightPast + weightOpen;
            const qint64 num = pastAverage.raw() * weightPast + openAverage.raw() * weightOpen;
            amount = den != 0 ? Currency::fromRaw(divRoundHalfEven(num, den)) : Currency();
        } else if (year.historyAvgLast) {
            amount = pastAverage;
        } else {
            amount = openAverage;
        }
        if (f.factor) amount = amount * *f.factor;
        if (f.zero) amount = Currency();

        for (int m = 1; m <= 12; ++m) {
            const int option = ctx.monthOption(m);
            if (option == 1)
                row.budget[m - 1] = amount;
            else if (option > 0)
                row.budget[m - 1] = row.actual[m - 1];
        }
        row.manual = false;
        store.writeBudgetAndManual(row, rule->mode);
    }
    return !walk.stopped();
}

} // namespace orv
