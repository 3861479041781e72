#pragma once

namespace orv {

class CalcContext;
struct RunMessages;

// The six calculators of a budget generation run, one per calculation flag of a budget rule.
// Each walks every account of the open fiscal year, budgets the accounts of its own rules by
// the month options (session().monthOption), marks the rows it stores in the context (the run
// totals are the sums of the stored budgets, calc::addStoredBudgetsToTotals) and drives
// ProgressBar1 of the generation window. Each returns false when it stopped
// early on a record it needs (its critical message added to the context's messages), true when
// it walked to the end.
//
// The forms with a context work inside the run's transaction on the run's connection; the
// forms without open the fiscal-year file themselves, add the budgets they stored to the run
// totals and commit their own transaction; they hand what they have to say to said when given.
bool calcHistory(CalcContext& ctx);        // flag "H" without base account
bool calcSalary(CalcContext& ctx);         // flag "S", and the salary base of every working center
bool calcContracts(CalcContext& ctx);      // flag "C", and contracts on "H" accounts when allowed
bool calcSubject(CalcContext& ctx);        // flag "K", and subjects on "H" accounts when allowed
bool calcInstances(CalcContext& ctx);      // flag "I"
bool calcBasedOnAccount(CalcContext& ctx); // flag "B", and "H" with a base account

bool calcHistory(RunMessages* said = nullptr);
bool calcSalary(RunMessages* said = nullptr);
bool calcContracts(RunMessages* said = nullptr);
bool calcSubject(RunMessages* said = nullptr);
bool calcInstances(RunMessages* said = nullptr);
bool calcBasedOnAccount(RunMessages* said = nullptr);

} // namespace orv
