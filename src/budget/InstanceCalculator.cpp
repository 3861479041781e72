#include "budget/AccountStore.h"
#include "budget/AccountWalk.h"
#include "budget/BudgetSql.h"
#include "budget/CalcContext.h"
#include "budget/CalcProgress.h"
#include "budget/CalcSupport.h"
#include "budget/Calculators.h"
#include "budget/RuleWalk.h"
#include "data/Database.h"

namespace orv {

using namespace calc;

bool calcInstances(CalcContext& ctx)
{
    Database& fy = ctx.fy();
    CalcProgress progress(ctx);

    // The total line ("00") of a subject's instance detail, kept for the run once read.
    BudgetStatement detail(fy,
        "SELECT det01, det02, det03, det04, det05, det06, det07, det08, det09, det10, det11,"
        " det12 FROM instancesdetail WHERE subjectid = ? ORDER BY rowid LIMIT 1");
    QHash<QString, std::array<double, 12>> quantities;

    AccountStore store(ctx);
    // Each account stands alone, so the accounts are visited in key order, the order the rules'
    // key gives without sorting; the walk still ends where the stored order meets an account
    // without a rule.
    RuleWalk walk(ctx, progress, AccountWalk::Order::Stored, AccountWalk::Order::Key,
        "CalcInst - can not access Budget Rules table", false, {"I"});
    AccountRow row;
    const BudgetRule* rule = nullptr;
    while (walk.next(row, rule)) {
        if (rule->flag != "I") continue;

        const QString key = rule->subjectId + "00";
        auto it = quantities.constFind(key);
        if (it == quantities.constEnd()) {
            std::array<double, 12> q{};
            detail.bindText(1, key);
            if (detail.next())
                for (int m = 0; m < 12; ++m) q[m] = detail.real(m);
            detail.reset();
            it = quantities.insert(key, q);
        }
        const std::array<double, 12>& quantity = it.value();
        const Currency constant = Currency::fromDouble(rule->constant);

        for (int m = 1; m <= 12; ++m) {
            const int option = ctx.monthOption(m);
            if (option == 1) {
                row.budget[m - 1] = constant * quantity[m - 1];
            } else if (option == 2) {
                row.budget[m - 1] = row.actual[m - 1];
            }
        }
        store.writeBudget(row, rule->mode);
    }
    return !walk.stopped();
}

} // namespace orv
