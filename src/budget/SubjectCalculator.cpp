#include "budget/AccountStore.h"
#include "budget/AccountWalk.h"
#include "budget/CalcContext.h"
#include "budget/CalcProgress.h"
#include "budget/CalcSupport.h"
#include "budget/Calculators.h"
#include "budget/RuleWalk.h"
#include "budget/SubjectSchedule.h"
#include "data/Database.h"
#include "data/Session.h"
#include "data/Values.h"

#include <map>

namespace orv {

using namespace calc;

namespace {

// The summed amounts of the subjects of one group, kept for the run: every account of the
// group receives the same amounts, so the schedule runs once per subject.
struct GroupAmounts {
    std::array<Currency, 12> amounts{}; // by calendar month
    bool hasSubject = false;
};

} // namespace

bool calcSubject(CalcContext& ctx)
{
    const OpenYear& s = ctx.year();
    Database& fy = ctx.fy();
    CalcProgress progress(ctx);
    const FiscalYearFrame year = FiscalYearFrame::of(s);
    std::map<QString, GroupAmounts> groups;

    AccountStore store(ctx);
    // With "respect manual entry" the manual accounts are left as the user entered them.
    // Each account's posting stands alone, so the accounts are visited in key order, the order
    // the rules' key gives without sorting; the walk still ends where the stored order meets an
    // account without a rule.
    RuleWalk walk(ctx, progress, AccountWalk::Order::Stored, AccountWalk::Order::Key,
        "Calchist - can not access Budget Rules table", s.fyManualFlag, {"K", "H"});
    AccountRow row;
    const BudgetRule* rule = nullptr;
    while (walk.next(row, rule)) {
        if (rule->flag != "K" && rule->flag != "H") continue;
        if (rule->flag == "H" && !s.fyAllowSubjects) continue;

        // A subject account starts afresh.
        if (rule->flag == "K") restartBudget(ctx, row);

        // The rule's subject group; a missing id counts as the group "0000".
        QString group;
        if (rule->subjectIdNull)
            group = "0000";
        else if (!isBlank(rule->subjectId) && rule->subjectId != "0000000")
            group = rule->subjectId.left(4);

        GroupAmounts amounts;
        if (!group.isNull()) {
            auto it = groups.find(group);
            if (it == groups.end()) {
                GroupAmounts g;
                for (const SubjectTerms& subject : loadSubjectGroup(fy, group)) {
                    const SubjectSchedule schedule = scheduleSubject(subject, year);
                    for (int m = 0; m < 12; ++m) g.amounts[m] += schedule.amounts[m];
                    g.hasSubject = true;
                }
                it = groups.emplace(group, g).first;
            }
            amounts = it->second;
        }

        // Post: option 1 adds the amounts, option 2 takes the actual amount, 0 leaves the month.
        for (int m = 1; m <= 12; ++m) {
            const int option = ctx.monthOption(m);
            if (option == 1)
                row.budget[m - 1] += amounts.amounts[m - 1];
            else if (option == 2)
                row.budget[m - 1] = row.actual[m - 1];
        }
        store.writeBudget(row, rule->mode);
    }
    return !walk.stopped();
}

} // namespace orv
