#pragma once
#include "data/Currency.h"

#include <QByteArrayView>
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
    Currency budgetAsRead; // the twelve budget months summed as the row was read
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
    // Writes the row's budget months; the row counts in the run's totals under the account
    // type mode (its rule's CalcMode). The row is one read from the table (by a walk or find)
    // or written since, its budget (and manual flag) changed since; its budgetAsRead becomes
    // the budget written.
    void writeBudget(AccountRow& row, const QString& mode);
    void writeBudgetAndManual(AccountRow& row, const QString& mode);
    // A row whose budget, as it stands, counts in the run's totals without being written.
    void markStored(AccountRow& row, const QString& mode);
    // The CalcMode of the rule of (center, account); "E" when the account has no rule.
    QString modeOf(const QString& center, const QString& account);

private:
    CalcContext* m_ctx = nullptr;
    std::unique_ptr<BudgetStatement> m_find, m_write, m_writeManual, m_mode;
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
// The calculators' bar handed to the run (ProgressBar1 of FrmbudCalc), or nullptr.
ProgressBar* generationBar();

// The calculators' month options, by calendar month (0 = January).
int monthOption(int calendarMonth);

// An account's budget started afresh by the month options: option 1 months emptied, option 2
// months given the actual amount, the others left as they are.
void restartBudget(AccountRow& row);

// A calculator's walk over the accounts of its own rules. Only the accounts whose rule has one
// of the given calculation flags are read, joined with their rule in one statement, so that a
// calculator never looks at the accounts it does not serve. The walk order (stored or key order)
// decides where the walk ends: an account without a rule ends it with the calculator's critical
// message (stopText), and the accounts after it in the walk order are not visited; with
// skipManual the accounts with the manual flag are passed over before their rule would be looked
// up, so that a manual account without a rule does not end it. The visit order may differ from
// the walk order (key order lets a calculator merge other tables read in key order once); each
// account visited is independent of the others then. The progress bar is set back to 0 as the
// walk starts and ends one step per account walked. stopped() tells the calculator to return
// false.
// A calculator that stops of its own at an account of a walk in stored order (callerStop, a row
// id) has only the accounts before it visited, in the visit order; when the walk reaches that
// account before its own end, it ends as the calculator's return there would leave it: no
// progress steps, no message, and callerStopped() is true.
class RuleWalk {
public:
    RuleWalk(CalcContext& ctx, CalcProgress& progress, AccountWalk::Order order, const QString& stopText,
        bool skipManual, const QStringList& flags);
    RuleWalk(CalcContext& ctx, CalcProgress& progress, AccountWalk::Order order, AccountWalk::Order visitOrder,
        const QString& stopText, bool skipManual, const QStringList& flags,
        std::optional<qint64> callerStop = std::nullopt);
    ~RuleWalk();
    bool next(AccountRow& row, const BudgetRule*& rule);
    bool stopped() const { return m_stopped; }
    bool callerStopped() const { return m_callerStopped; }

private:
    void finish();
    CalcContext& m_ctx;
    CalcProgress& m_progress;
    QString m_stopText;
    bool m_skipManual;
    bool m_stops = false;   // an account without a rule ends the walk
    qint64 m_walked = 0;    // accounts the walk passes, the one that ends it included
    bool m_stopped = false;
    bool m_callerStopped = false;
    bool m_finished = false;
    std::unique_ptr<BudgetStatement> m_rows;
    BudgetRule m_rule;
};

// The past years history of accounts in the company database, as the history-based
// calculators read it: the fyHstYears years before the current one, each year's figure
// (actual, or budget when the year's record bases history on the budget) as a monthly amount
// rounded to the cent. The history is read once, in key order, inside one read transaction:
// monthlySum merges it with accounts asked for in key order (center, account); centerSums
// keeps the sums of one center at a time for callers that go through the centers in order.
class PastHistory {
public:
    explicit PastHistory(const YearRecord& year);
    ~PastHistory();
    bool usesBudget() const { return m_useBudget; }
    // The monthly amounts of the past years found for (center, account) with vendor "001",
    // summed; yearsFound (when given) receives how many years were found. The keys asked for
    // must not go down (center, then account, in the engine's text order).
    Currency monthlySum(const QString& center, const QString& account, int* yearsFound = nullptr);
    // The same for any account of a center; the centers asked for must not go down.
    Currency centerMonthlySum(const QString& center, const QString& account);

private:
    struct Sum {
        Currency amount;
        int years = 0;
    };
    bool advanceTo(const QString& center, const QString& account);
    bool m_useBudget;
    std::unique_ptr<Database> m_company;
    std::unique_ptr<BudgetStatement> m_history;
    bool m_haveRow = false, m_end = false;
    QString m_rowCenter, m_rowAccount;
    Currency m_rowAmount;
    QString m_sumCenter, m_sumAccount;
    Sum m_sum;
    bool m_haveSum = false;
    QString m_center;
    bool m_haveCenter = false;
    QHash<QString, Sum> m_centerSums;
};

// Adds an amount to the run total of an account type: "E" expenses, "R" revenues, "C" capital.
void addToTotal(const QString& mode, Currency amount);

// The run totals are the sums of the budgets the calculators stored: every account row that a
// calculator of ctx wrote adds its twelve budget months, as they were last stored, to the total
// of its rule's account type (an account without a rule counts as expense).
void addStoredBudgetsToTotals(CalcContext& ctx);

// The account type of a rule's CalcMode as the totals know it: 0 "E", 1 "R", 2 "C", -1 none.
int modeClass(const QString& mode);
// The same of a CalcMode's stored bytes.
int modeClass(QByteArrayView mode);

// The critical message of a calculator that cannot go on (no title of its own).
void calculatorStop(const QString& text);

} // namespace calc

// What a calculator works on during a run: the open fiscal-year file (inside the run's
// transaction), the accounts without a rule (found once for all calculators) and the budgets
// the calculators stored.
class CalcContext {
public:
    // An account without a budget rule: where a calculator's walk ends.
    struct RuleLess {
        qint64 rowId = 0;
        QString center, account, vendor;
        bool manual = false;
    };
    explicit CalcContext(Database& fy);
    ~CalcContext();
    Database& fy() { return m_fy; }
    qint64 accountCount();
    // The first account without a rule in stored order (stored) or in key order, the manual
    // ones passed over with skipManual; none when every account has a rule.
    const std::optional<RuleLess>& firstRuleLess(bool keyOrder, bool skipManual);
    // An account row that a calculator wrote (or counts as written), with its budget as written;
    // previousSum is its budget as it stood before, which a row counted before gives back. A
    // row's account type is that of its rule, the same at every write of a run.
    void markStored(qint64 rowId, Currency previousSum, const std::array<Currency, 12>& budget, const QString& mode);
    // The budgets stored in the run, summed by account type: 0 "E", 1 "R", 2 "C".
    const std::array<Currency, 3>& storedTotals() const { return m_storedTotals; }

private:
    void findRuleLess();
    Database& m_fy;
    // The rows counted in the run, a bit per row id (rowid / 64 -> word): a row written by
    // several calculators counts once, with its last budget.
    QHash<qint64, quint64> m_counted;
    std::array<Currency, 3> m_storedTotals{};
    bool m_ruleLessFound = false;
    std::optional<RuleLess> m_firstRuleLess[2][2]; // [key order][skip manual]
    qint64 m_count = -1;
};

} // namespace orv
