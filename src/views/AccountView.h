#pragma once
#include "budget/ContractProjection.h"
#include "data/Currency.h"
#include "views/ViewAmounts.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orv {
class Database;
}

namespace orv::views {

// ---- the accounts tree

// One account of the accounts tree: an account row that has a cost center and a budget rule.
struct AccountTreeRow {
    QString center;
    QString centerName;
    QString account;
    QString accountName;   // the rule's account name
};
// Hands over every account row of the open year that has a cost-center row and a budget-rule
// row, by cost center and then account, one at a time (a large year is not held twice).
void walkAccountTreeRows(Database& fy, const std::function<void(const AccountTreeRow&)>& visit);

// A part of those rows kept packed, as a window's tree takes them: each account's number and name
// as places in the reader's own list of texts (each text once; place 0 is the null text), the
// texts that list gained with this part, and the centers the part's accounts fall under. A large
// year repeats a few hundred numbers and names over hundreds of thousands of accounts: the part
// holds no text of its own for each.
struct AccountTreePart {
    struct Center {
        QString center;
        QString centerName;
        qsizetype endAccount = 0;   // its accounts: from the previous center's end up to this one
    };
    struct Account {
        quint32 number = 0, name = 0;
    };
    QList<Center> centers;   // the first may be the last center of the part before
    std::vector<Account> accounts;
    QList<QString> newTexts;   // the places from firstNewText on, in order
    quint32 firstNewText = 0;
    const void* reader = nullptr;   // whose list of texts the places are of
};

// The same rows asked for one at a time, so that a window can take them a part at a time between
// its events. The rows are those of one read of the year: the read goes on from where the last
// row was taken until the end, or until the reader goes away.
class AccountTreeReader {
public:
    explicit AccountTreeReader(Database& fy);
    // On the open fiscal year (appPath + fyDatabaseFile), opened for the reader's life and used
    // by one thread at a time (a window's, then its worker's): the centers from fromCenter
    // (included) to toCenter (left out), the ends that are not null.
    AccountTreeReader(const QString& fromCenter, const QString& toCenter);
    ~AccountTreeReader();
    AccountTreeReader(const AccountTreeReader&) = delete;
    AccountTreeReader& operator=(const AccountTreeReader&) = delete;

    // The next row into row; false, and row left as it was, when there is none.
    bool next(AccountTreeRow& row);
    // Appends the next rows to part, up to limit; false once the last row has been read.
    bool read(AccountTreePart& part, qsizetype limit);

private:
    struct State;
    std::unique_ptr<State> m;
};

// Keys of the tree nodes: "R_" + center for a cost center, "A_" + center + account for an
// account (read back with accountOfNode and centerOfNode of views/SummaryTree.h).
QString centerNodeKey(const QString& center);
QString accountNodeKey(const QString& center, const QString& account);

// The month of a drill-down from a grid's "Month" cell: two digits ("4" gives "04").
QString explainMonthOf(const QString& monthCell);

// ---- the account's amounts, statistics and rule

// An account row of `accounts` (vendor "001").
struct AccountRecord {
    bool found = false;
    MonthAmounts amounts;
    Currency ytdActual;
    Currency ytdBudget;
    Currency budgetCy;
    Currency monthlyAverage;   // moavgytd
    bool manual = false;
    QString vendor;
};
AccountRecord loadAccountRecord(Database& fy, const QString& center, const QString& account);

// The six statistics values in their display order: actual to date, budget to date, balance to
// date (budget minus actual to date), annual budget, balance (annual budget minus actual to
// date), actual monthly average.
std::array<Currency, 6> accountStatistics(Currency ytdActual, Currency ytdBudget, Currency budgetCy,
                                          Currency monthlyAverage);

// A budget rule row.
struct RuleRecord {
    bool found = false;
    QString flag;            // CalcFlag
    QString mode;            // CalcMode
    QString corporateGroup;
    QString personalGroup;
    double constant = 0;     // CalcConstant
    QString subjectId;
    QString vacationLink;
    QString baseAccount;
};
RuleRecord loadRuleRecord(Database& fy, const QString& center, const QString& account);

// The words shown for a rule's calculation flag and mode (codes compared exactly).
QString ruleFlagWord(const QString& flag, bool manual);
QString ruleModeWord(const QString& mode);
// The subject group of a subject id as the rule grid shows it: "0012345" gives "0012-000".
QString subjectGroupText(const QString& subjectId);
// The eight values of the rule grid, in row order: flag word, mode word, corporate group,
// personal group, constant (in the currency format for an instances rule, else plain), subject
// group, vacation link, base account.
std::array<QString, 8> ruleGridValues(const RuleRecord& rule, bool manual);

// ---- history

struct HistoryRow {
    QString year;
    Currency actual;
    Currency budget;
};
// The past years of an account in the company's `history`: nothing when the company, center
// and account have no row at all; else, from the account's first row in key order and for as
// long as the rows belong to the vendor, those of the years before currentFy in ascending years
// (an account whose first row has another vendor lists nothing).
std::optional<std::vector<HistoryRow>> loadHistoryRows(Database& company, const QString& companyNumber,
    const QString& center, const QString& account, const QString& vendor, const QString& currentFy);

// ---- contracts and subjects lists

// Which list a rule shows.
enum class AccountList { None, Contracts, Subjects };
// A subjects rule: "K", or "H" while subjects are allowed; a contracts rule: "C", or "H" while
// contracts are allowed. Both for an "H" rule when both are allowed.
bool isSubjectsRule(const QString& flag, bool allowSubjects);
bool isContractsRule(const QString& flag, bool allowContracts);

// One contract row of the list: the 22 cells of the contracts layout as plain texts.
struct ContractListRow {
    std::array<QString, 22> cells;
    ContractTerms terms;
    Currency subjectAmount;   // value x instances x usage of the linked subject
    Currency budget;          // the row's budget for the open year (column 12)
};
// The account's contracts listed for the year's status (a contract excluded from a current,
// revised or next year is left out; backup and closed years list every contract). Each row's
// budget is the contract's payments in the open year with its linked subject group, by the
// contract payment projection; a contract outside the year keeps the linked subject's amount.
// Empty when the account has no contract.
std::vector<ContractListRow> loadContractRows(Database& company, Database& fy, IndexRates& rates,
    const QString& companyNumber, const QString& center, const QString& account, const QString& fyStatus,
    const FiscalYearFrame& year);

// The 12 cells of the subjects layout of every subject of the rule's subject group, in key
// order; empty when the rule names no group or the group holds no subject.
std::vector<std::array<QString, 12>> loadSubjectRows(Database& fy, const QString& subjectId);

// The reads above on the session's open year and company, each database opened for the one read:
// the history of the session's company before its current year, the contracts with the index
// rates file, the year's status and frame.
void walkAccountTreeRows(const std::function<void(const AccountTreeRow&)>& visit);
AccountRecord loadAccountRecord(const QString& center, const QString& account);
RuleRecord loadRuleRecord(const QString& center, const QString& account);
std::optional<std::vector<HistoryRow>> loadHistoryRows(const QString& center, const QString& account,
                                                       const QString& vendor);
std::vector<ContractListRow> loadContractRows(const QString& center, const QString& account);
std::vector<std::array<QString, 12>> loadSubjectRows(const QString& subjectId);

// The "0000-000" display of a seven-digit subject id.
QString subjectIdText(const QString& subjectId);

} // namespace orv::views
