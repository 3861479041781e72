#include "budget/BudgetSql.h"
#include "budget/CalcSupport.h"
#include "budget/Calculators.h"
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
    const Session& s = session();
    Database& fy = ctx.fy();
    CalcProgress progress(generationBar());
    progress.setMaximum(ctx.accountCount());

    const YearRecord year = readYearRecord();
    if (!year.found) {
        calculatorStop("Calchist - can not access Fiscal Year table");
        return false;
    }
    const bool useBudget = leadingInt(year.baseHistory) != 0;

    Database company = Database::openApp(s.companyDatabaseFile);
    BudgetStatement history(company,
        QString("SELECT ") + (useBudget ? "hstbudget" : "hstactual")
            + " FROM history WHERE hstcompany = ? AND hstccenterno = ?"
              " AND hstaccnumber = ? AND hstvendornumber = '001' AND HSTfiscalyear = ?");
    const int current = leadingInt(s.currentFy);
    QStringList pastYears;
    for (int i = 1; i <= s.fyHstYears; ++i) pastYears << QString::number(current - i);

    AccountStore store(fy);
    // Key order: a base account earlier in the walk has its budget of this run, a later one
    // the budget from before the run.
    AccountWalk walk(fy, AccountWalk::Order::Key);
    AccountRow row, base;
    progress.reset();
    while (walk.next(row)) {
        progress.step();
        if (year.manualFlag && row.manual) continue;
        const BudgetRule* rule = ctx.rules().find(row.center, row.account);
        if (!rule) {
            calculatorStop("Calchist - can not access Budget Rules table");
            return false;
        }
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
                Currency pastSum;
                for (const QString& y : pastYears) {
                    history.bindText(1, s.companyNumber)
                        .bindText(2, row.center)
                        .bindText(3, baseAccount)
                        .bindText(4, y);
                    if (history.next()) pastSum += quotientToCents(history.currency(0), 12);
                    history.reset();
                }
                // The base's year-to-date figure as a monthly amount.
                Currency openAmount;
                if (year.historyAvgCurrent && year.monthsProcessed != 0)
                    openAmount = quotientToCents(useBudget ? base.ytdBudget : base.ytdActual, year.monthsProcessed);
                amount = openAmount;
                if (year.historyAvgLast) amount += pastSum;
                amount = amount * f;
            }
        }

        for (int m = 1; m <= 12; ++m) {
            const int option = monthOption(m);
            if (option == 1)
                row.budget[m - 1] = rule->flag == "B" ? baseBudget[m - 1] * f : amount;
            else if (option > 0)
                row.budget[m - 1] = row.actual[m - 1];
            addToTotal(rule->mode, row.budget[m - 1]);
        }
        store.writeBudget(row);
    }
    return true;
}

} // namespace orv
