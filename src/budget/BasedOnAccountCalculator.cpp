#include "budget/AccountStore.h"
#include "budget/AccountWalk.h"
#include "budget/CalcContext.h"
#include "budget/CalcProgress.h"
#include "budget/CalcSupport.h"
#include "budget/Calculators.h"
#include "budget/PastHistory.h"
#include "budget/RuleWalk.h"
#include "data/Database.h"
#include "data/Session.h"
#include "data/Values.h"

namespace orv {

using namespace calc;

namespace {

// The rule constant as a factor of the base account's figures: 0 takes them unscaled.
double baseFactor(double c)
{
    if (c > 0) return c / 100 + 1;
    if (c < 0 && c > -100) return (c + 100) / 100;
    if (c <= -100) return 0;
    return 1;
}

} // namespace

bool calcBasedOnAccount(CalcContext& ctx)
{
    CalcProgress progress(ctx);
    const std::optional<YearRecord> found = yearRecordOrStop(ctx, "Calchist - can not access Fiscal Year table");
    if (!found) return false;
    const YearRecord& year = *found;
    PastHistory past(year, ctx.year());

    AccountStore store(ctx);
    // Key order: a base account earlier in the walk has its budget of this run, a later one
    // the budget from before the run.
    RuleWalk walk(ctx, progress, AccountWalk::Order::Key, "Calchist - can not access Budget Rules table",
        year.manualFlag, {"H", "B"});
    AccountRow row, base;
    const BudgetRule* rule = nullptr;
    while (walk.next(row, rule)) {
        if (rule->flag != "H" && rule->flag != "B") continue;
        if (isBlank(rule->baseAccount)) continue;

        const QString baseAccount = rule->baseAccount.trimmed();
        const bool haveBase = store.find(row.center, baseAccount, "001", base);
        const double f = baseFactor(rule->constant);
        Currency amount;
        std::array<Currency, 12> baseBudget{};
        if (haveBase) {
            if (rule->flag == "B") {
                baseBudget = base.budget;
            } else {
                // Past years summed (not averaged), each as a monthly amount.
                const Currency pastSum = past.centerMonthlySum(row.center, baseAccount);
                // The base's year-to-date figure as a monthly amount.
                Currency openAmount;
                if (year.historyAvgCurrent && year.monthsProcessed != 0)
                    openAmount = quotientToCents(past.usesBudget() ? base.ytdBudget : base.ytdActual, year.monthsProcessed);
                amount = openAmount;
                if (year.historyAvgLast) amount += pastSum;
                amount = amount * f;
            }
        }

        for (int m = 1; m <= 12; ++m) {
            const int option = ctx.monthOption(m);
            if (option == 1)
                row.budget[m - 1] = rule->flag == "B" ? baseBudget[m - 1] * f : amount;
            else if (option > 0)
                row.budget[m - 1] = row.actual[m - 1];
        }
        store.writeBudget(row, rule->mode);
    }
    return !walk.stopped();
}

} // namespace orv
