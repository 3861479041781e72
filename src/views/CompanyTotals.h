#pragma once
#include "data/Currency.h"
#include "views/ViewAmounts.h"

#include <QString>
#include <array>
#include <utility>
#include <vector>

namespace orv {
class Database;
}

namespace orv::views {

// One account node of the company-totals tree.
struct CompanyTreeRow {
    QString account;
    QString name;
};
// The accounts of `corporate` (and, with masks switched on, of `mask`) in account order; of
// several rows with the same account number only the first is kept.
std::vector<CompanyTreeRow> loadCompanyTreeRows(Database& fy, bool withMask);

// Keys of the company-totals tree: "C_" + company name for the company, "CE" + "Expenses" and
// "CR" + "REVENUES" for the two classes, "A_" + account for an account.
QString companyNodeKey(const QString& companyName);
QString expenseClassKey();
QString revenueClassKey();
QString companyAccountKey(const QString& account);

// The totals of one class of corporate groups (`CorpGroup`, class compared exactly).
struct ClassTotals {
    MonthAmounts months;   // by calendar month
    Currency totalActual;  // the twelve months
    Currency totalBudget;
    Currency ytdActual;    // the groups' year-to-date fields
    Currency ytdBudget;
};
ClassTotals loadClassTotals(Database& fy, const QString& classLetter);

// The six statistics texts of a class (plain): actual and budget to date, balance to date,
// annual budget, balance (annual budget minus the twelve actual months), and the twelve actual
// months over the months processed as a floating-point quotient in its shortest text (0 when no
// month is processed).
std::array<QString, 6> classStatistics(const ClassTotals& totals, int monthsProcessed);

// A company-wide account: its row of `corporate`, or of `mask` when `corporate` has none.
struct CompanyAccountRecord {
    bool found = false;
    QString table;         // "corporate" or "mask"
    QString account;       // accnumber of the row
    MonthAmounts amounts;
    Currency ytdActual;
    Currency ytdBudget;
    Currency budgetCy;
    Currency monthlyAverage;
};
CompanyAccountRecord loadCompanyAccount(Database& fy, const QString& account);

// Actual and budget sums of the four fiscal quarters of a monthly grid (rows 0-2, 3-5, 6-8, 9-11).
std::array<std::pair<Currency, Currency>, 4> quarterSums(const MonthlyGrid& grid);

// The reads above on the session's open year, opened for the one read.
std::vector<CompanyTreeRow> loadCompanyTreeRows(bool withMask);
ClassTotals loadClassTotals(const QString& classLetter);
CompanyAccountRecord loadCompanyAccount(const QString& account);

// The message of a failure while a company-wide account is shown, by step letter.
QString companyViewFailure(const QString& stepLetter);

} // namespace orv::views
