#pragma once
#include <QString>

namespace orv {
class Database;
}

namespace orv::bench {

// The set-based floor of each calculator of a generation run: the statements that give the
// same account rows as the calculator, each a few INSERT ... SELECT and one UPDATE over the
// rows of its rules (row values from a temporary table of amounts). The engine has no decimal
// rounding of its own, so the system's one rounding rule is registered as SQL functions. The
// few per-key inputs that no SQL expression states (the subject schedule of a subject group,
// the payment projection of a contract) come from the system's one rule, once per group or
// contract, into a temporary table; everything per account is set-based.
//
// The floors are written for the synthetic company of GenerationCompany.h as a generation run
// sees it: every account has a rule, month options 1 in every month, manual entries not
// respected, a fiscal year from January to December, no economic index on the contracts.
// floorAssumptionsHold() tells whether the session meets them.
bool floorAssumptionsHold(QString* why);

// Registers the rounding functions and creates the temporary tables on the connection.
void prepareFloor(Database& fy);

void historyFloor(Database& fy);
void salaryFloor(Database& fy);
void contractsFloor(Database& fy);
void subjectFloor(Database& fy);
void instancesFloor(Database& fy);
void basedOnAccountFloor(Database& fy);

} // namespace orv::bench
