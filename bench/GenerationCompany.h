#pragma once
#include <QString>

namespace orv::bench {

// What a generation run needs on top of a synthetic company (SyntheticCompany.h, made with
// every account under a rule): the rules spread over every calculation flag (history, salary,
// contracts, subjects, instances, based on another account) and every account type, a salary
// account, employees and a vacation plan per working center, payroll lines, bonus and salary
// review rows, subject groups with instance totals, two past years of history, contracts of the
// contract accounts, and the year's record (revised, payroll salaries, both history averages).
// The company list, company database and currency database are those of session().appPath.
struct GenerationMix {
    qint64 history = 0, salary = 0, contracts = 0, subjects = 0, instances = 0, based = 0; // accounts rows per flag
};
GenerationMix addGenerationData(unsigned seed = 2004);

} // namespace orv::bench
