#pragma once
#include "data/Currency.h"

#include <QByteArrayView>
#include <QString>
#include <array>
#include <optional>

namespace orv {

class BudgetStatement;
class CalcContext;
class Database;
struct OpenYear;

// Pieces shared by the calculators of a budget generation run and by the account totals.
namespace calc {

// The number at the start of a text: leading blanks skipped, an optional sign, digits and a
// period as decimal point, stopping at the first other character; empty text gives 0.
double leadingNumber(const QString& text);
int leadingInt(const QString& text);

// amount / divisor rounded to two decimals, a half to the even cent (exact, no binary error).
Currency quotientToCents(Currency amount, qint64 divisor);

// The open year's record in the company list, read by the calculators at each run.
struct YearRecord {
    bool found = false;
    QString begins, ends;
    QString baseHistory, baseMonth, baseSalary;
    QString bonus1Account, bonus2Account;
    QString historyStart;
    bool allowContracts = false, allowSubjects = false;
    bool payrollImport = false, currentFy = false, avgCurrent = false, avgLast = false;
    bool historyAvgCurrent = false, historyAvgLast = false;
    bool manualFlag = false, meritFlag = false;
    int historyYears = 0;
    int monthsProcessed = 0;
    std::array<bool, 12> processed{}; // by calendar month, 0 = January
    // Shown in the calculation window's properties.
    QString salaryAccount;
    QString fiscalYear;
    QString lastUpdated, lastBudget;
};
// The record of (companyNumber, openFiscalYear, fyStatus) in "company.mdb", of the session's open
// year or of the one a run took.
YearRecord readYearRecord();
YearRecord readYearRecord(const OpenYear& year);
// The same record for a calculator that cannot go on without it: when there is none, the
// calculator's critical message (stopText) goes to the run's messages and nothing is returned.
std::optional<YearRecord> yearRecordOrStop(CalcContext& ctx, const QString& stopText);

// One row of budgetrules.
struct BudgetRule {
    QString flag;        // CalcFlag
    QString mode;        // CalcMode
    QString baseAccount; // BaseAccount as stored
    QString subjectId;   // SubjectId as stored
    bool subjectIdNull = false;
    double constant = 0; // CalcConstant (0 when empty)
    bool vacationLink = false;
};

// One row of accounts.
struct AccountRow {
    qint64 rowId = 0;
    QString center, account, vendor;
    bool vendorNull = false; // stored without a vendor number (vendor then reads "")
    std::array<Currency, 12> actual{}; // by calendar month, 0 = January
    std::array<Currency, 12> budget{};
    Currency ytdActual, ytdBudget, budgetCy, monthlyAverage;
    bool manual = false;
    Currency budgetAsRead; // the twelve budget months summed as the row was read
};

// Columns of an AccountRow in the order readAccountRow expects them after the row id.
const QString& accountColumns();
void readAccountRow(const BudgetStatement& st, AccountRow& row);

qint64 countAccounts(Database& fy);

// An account's budget started afresh by the run's month options: option 1 months emptied,
// option 2 months given the actual amount, the others left as they are.
void restartBudget(const CalcContext& ctx, AccountRow& row);

// The run totals (ctx.totals()) are the sums of the budgets the calculators stored: every account row that a
// calculator of ctx wrote adds its twelve budget months, as they were last stored, to the total
// of its rule's account type (an account without a rule counts as expense).
void addStoredBudgetsToTotals(CalcContext& ctx);

// The account type of a rule's CalcMode as the totals know it: 0 "E", 1 "R", 2 "C", -1 none.
int modeClass(const QString& mode);
// The same of a CalcMode's stored bytes.
int modeClass(QByteArrayView mode);

// The critical message of a calculator that cannot go on (no title of its own), added to the
// run's messages.
void calculatorStop(CalcContext& ctx, const QString& text);

} // namespace calc

} // namespace orv
