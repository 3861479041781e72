#include "budget/Calculators.h"

#include "budget/CalcContext.h"
#include "budget/CalcSupport.h"
#include "data/Database.h"
#include "data/Session.h"

namespace orv {

namespace {

// A calculator run on its own: its own connection and one transaction, committed when the
// calculator returns (also after a stop, so that the rows it wrote keep their new values).
template <class Calculator> bool standalone(Calculator calc)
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
    return walked;
}

} // namespace

bool calcHistory()
{
    return standalone([](CalcContext& c) { return calcHistory(c); });
}
bool calcSalary()
{
    return standalone([](CalcContext& c) { return calcSalary(c); });
}
bool calcContracts()
{
    return standalone([](CalcContext& c) { return calcContracts(c); });
}
bool calcSubject()
{
    return standalone([](CalcContext& c) { return calcSubject(c); });
}
bool calcInstances()
{
    return standalone([](CalcContext& c) { return calcInstances(c); });
}
bool calcBasedOnAccount()
{
    return standalone([](CalcContext& c) { return calcBasedOnAccount(c); });
}

} // namespace orv
