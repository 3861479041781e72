#include "budget/Calculators.h"

#include "budget/CalcContext.h"
#include "budget/CalcSupport.h"
#include "data/Database.h"
#include "data/Session.h"

namespace orv {

namespace {

// A calculator run on its own: its own connection and one transaction, committed when the
// calculator returns (also after a stop, so that the rows it wrote keep their new values).
template <class Calculator> bool standalone(Calculator calc, RunMessages* said)
{
    Session& s = session();
    Database fy = Database::openApp(s.fyDatabaseFile);
    Transaction t(fy);
    CalcContext ctx(fy, OpenYear::ofSession(), s.monthOption);
    const bool walked = calc(ctx);
    calc::addStoredBudgetsToTotals(ctx);
    t.commit();
    s.totalExpenses += ctx.totals()[0];
    s.totalRevenues += ctx.totals()[1];
    s.totalCapital += ctx.totals()[2];
    if (said) said->append(ctx.messages());
    return walked;
}

} // namespace

bool calcHistory(RunMessages* said)
{
    return standalone([](CalcContext& c) { return calcHistory(c); }, said);
}
bool calcSalary(RunMessages* said)
{
    return standalone([](CalcContext& c) { return calcSalary(c); }, said);
}
bool calcContracts(RunMessages* said)
{
    return standalone([](CalcContext& c) { return calcContracts(c); }, said);
}
bool calcSubject(RunMessages* said)
{
    return standalone([](CalcContext& c) { return calcSubject(c); }, said);
}
bool calcInstances(RunMessages* said)
{
    return standalone([](CalcContext& c) { return calcInstances(c); }, said);
}
bool calcBasedOnAccount(RunMessages* said)
{
    return standalone([](CalcContext& c) { return calcBasedOnAccount(c); }, said);
}

} // namespace orv
