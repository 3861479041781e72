#pragma once
#include "data/Currency.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace orv {

class BudgetStatement;
class CalcContext;
class Database;
class ProgressBar;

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
};
// The record of (companyNumber, openFiscalYear, fyStatus) in "company.mdb".
YearRecord readYearRecord();
// The same record for a calculator that cannot go on without it: when there is none, the
// calculator's critical message (stopText) is shown and nothing is returned.
std::optional<YearRecord> yearRecordOrStop(const QString& stopText);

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

// The rules of the open year, loaded once and looked up by (center, account) exactly as the
// key compares in the table.
class RuleBook {
public:
    explicit RuleBook(Database& fy);
    const BudgetRule* find(const QString& center, const QString& account) const;
    qsizetype size() const { return m_rules.size(); }

private:
    QHash<QString, BudgetRule> m_rules;
};

// One row of accounts.
struct AccountRow {
    qint64 rowId = 0;
    QString center, account, vendor;
    std::array<Currency, 12> actual{}; // by calendar month, 0 = January
    std::array<Currency, 12> budget{};
    Currency ytdActual, ytdBudget, budgetCy, monthlyAverage;
    bool manual = false;
};

// Walks accounts once, in stored order or in key order (center, account, vendor), a block of
// rows at a time so that memory stays flat and the rows can be updated during the walk.
class AccountWalk {
public:
    enum class Order { Stored, Key };
    AccountWalk(Database& fy, Order order);
    ~AccountWalk();
    bool next(AccountRow& row);

private:
    void fetch();
    Database& m_fy;
    Order m_order;
    std::unique_ptr<BudgetStatement> m_first, m_more;
    std::vector<AccountRow> m_block;
    size_t m_pos = 0;
    bool m_started = false;
    bool m_done = false;
};

// Reads one account by its key and writes budget months back by row id.
class AccountStore {
public:
    explicit AccountStore(Database& fy);
    // A store of a generation run's calculator: the rows it writes count in the run's totals.
    explicit AccountStore(CalcContext& ctx);
    ~AccountStore();
    // (center, account, vendor); false when there is no such row.
    bool find(const QString& center, const QString& account, const QString& vendor, AccountRow& row);
    void writeBudget(const AccountRow& row);
    void writeBudgetAndManual(const AccountRow& row);

private:
    CalcContext* m_ctx = nullptr;
    std::unique_ptr<BudgetStatement> m_find, m_write, m_writeManual;
};

// Columns of an AccountRow in the order readAccountRow expects them after the row id.
const QString& accountColumns();
void readAccountRow(const BudgetStatement& st, AccountRow& row);

qint64 countAccounts(Database& fy);

// The progress bar of the generation window as a calculator drives it: maximum = number of
// accounts, value from 0, one step per account while below the maximum.
class CalcProgress {
public:
    explicit CalcProgress(ProgressBar* bar) : m_bar(bar) { }
    // ProgressBar1 of the generation window, its maximum the number of accounts of the run.
    explicit CalcProgress(CalcContext& ctx);
    void setMaximum(qint64 max);
    void reset();
    void step();

private:
    ProgressBar* m_bar;
};
// ProgressBar1 of FrmbudCalc.
ProgressBar* generationBar();

// The calculators' month options, by calendar month (0 = January).
int monthOption(int calendarMonth);

// An account's budget started afresh by the month options: option 1 months emptied, option 2
// months given the actual amount, the others left as they are.
void restartBudget(AccountRow& row);

// A calculator's walk over the accounts, each with its budget rule. The progress bar is set
// back to 0 as the walk starts and moves one step per account. With skipManual the accounts
// with the manual flag are passed over before their rule is looked up. An account without a
// rule ends the walk with the calculator's critical message (stopText); stopped() then tells
// the calculator to return false.
class RuleWalk {
public:
    RuleWalk(CalcContext& ctx, CalcProgress& progress, AccountWalk::Order order, const QString& stopText,
        bool skipManual = false);
    bool next(AccountRow& row, const BudgetRule*& rule);
    bool stopped() const { return m_stopped; }

private:
    CalcContext& m_ctx;
    CalcProgress& m_progress;
    AccountWalk m_walk;
    QString m_stopText;
    bool m_skipManual;
    bool m_stopped = false;
};

// The past years' history of accounts in the company database, as the history-based
// calculators read it: the fyHstYears years before the current one, each year's figure
// (actual, or budget when the year's record bases history on the budget) as a monthly amount
// rounded to the cent.
class PastHistory {
public:
    explicit PastHistory(const YearRecord& year);
    ~PastHistory();
    bool usesBudget() const { return m_useBudget; }
    // The monthly amounts of the past years found for (center, account) with vendor "001",
    // summed; yearsFound (when given) receives how many years were found.
    Currency monthlySum(const QString& center, const QString& account, int* yearsFound = nullptr);

private:
    bool m_useBudget;
    std::unique_ptr<Database> m_company;
    std::unique_ptr<BudgetStatement> m_history;
    QStringList m_years;
};

// Adds an amount to the run total of an account type: "E" expenses, "R" revenues, "C" capital.
void addToTotal(const QString& mode, Currency amount);

// The run totals are the sums of the budgets the calculators stored: every account row that a
// calculator of ctx wrote adds its twelve budget months, as they stand now, to the total of its
// rule's account type (an account without a rule counts as expense).
void addStoredBudgetsToTotals(CalcContext& ctx);

// The critical message of a calculator that cannot go on (no title of its own).
void calculatorStop(const QString& text);

} // namespace calc

// What a calculator works on during a run: the open fiscal-year file (inside the run's
// transaction) and the rules, loaded once for all calculators.
class CalcContext {
public:
    explicit CalcContext(Database& fy);
    ~CalcContext();
    Database& fy() { return m_fy; }
    const calc::RuleBook& rules();
    qint64 accountCount();
    // The account rows (by row id) that the calculators wrote.
    void markStored(qint64 rowId) { m_stored.insert(rowId); }
    const QSet<qint64>& storedRows() const { return m_stored; }

private:
    Database& m_fy;
    QSet<qint64> m_stored;
    std::unique_ptr<calc::RuleBook> m_rules;
    qint64 m_count = -1;
};

} // namespace orv
