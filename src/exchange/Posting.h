#pragma once
#include "data/Currency.h"
#include "exchange/ClsMovin.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace orv {

class Database;
class RateTable;
struct OpenYear;
struct MonthActuals;

// A movement as the import window lists it: center, account, voucher, day, amount (plain text).
struct ListedMovement {
    QString center, account, voucher, day, amount;
    // The amount as a number, where the list holds posted movements (the wrong entries): the
    // window shows it as it shows every amount. Lines as read (discarded) have none.
    std::optional<Currency> value = std::nullopt;
};

// An account that the posting created, with the name its new budget rule took.
struct NewAccount {
    QString center, account, name;
};

// What one working cost center received in the import: local and budget-currency totals.
struct CenterAmounts {
    QString center, currency;
    Currency local, budget;
};

// A staged movement that was not posted because a rate it needs is not stored.
struct MissingRate {
    ListedMovement movement;
    QString currencies;   // the currencies without a rate, joined by ", "
    QString period;       // "1992-04-15" (daily rate) or "1992-04" (monthly average)
};

// The choices of the import window that the posting reads.
struct PostingSettings {
    int month = 0;                   // calendar month of the import, 0 = January
    bool incremental = false;        // add to the month instead of rebuilding it
    bool identifyWrongEntries = false;
    AccountTypeSettings types;       // mode, list choice and codes after the staging
    QString accountNameMode;         // "N": the tutorial company names new rules from accnames
    // The open year and where the account's type code stands (Account mode), as the run took
    // them when it started; none: the session's, read when the posting is made (on the
    // application's thread).
    std::shared_ptr<const OpenYear> year;
    long accTypeStart = 0, accTypeLength = 0;
};

struct PostingResult {
    qint64 rulesBefore = 0;              // rules of the year before the posting
    QList<NewAccount> newAccounts;       // in the order they were created
    QList<ListedMovement> wrongEntries;
    QList<CenterAmounts> amounts;        // working centers in number order
    QList<MissingRate> missingRates;
    QList<QStringList> ruleCopy;         // the wrong-entry rules as the run left them
    qint64 postedRows = 0;
};

// Posts staged movements, one row at a time in file order, into the open fiscal-year database
// `fy`, inside the caller's transaction: each row's amount (translated into the budget currency
// where the center or the company asks for it, else the dollar amount) is added to the import
// month of its account, which is created with a budget rule when it is new; the centers' import
// totals grow; wrong entries are listed when asked for. A full import first clears the month of
// every account and the import totals of every center and calls markMonth(false) (when the
// posting is made). Reads the open year of the settings (companyNumber, transFlag, budgetCurrency,
// decimalSep…), or the session's when they hold none. Database errors pass to the caller.
//
// The amounts are gathered per center; a center not met for a while is closed and its
// accounts' amounts are kept by rowid, to be written at the end in rowid order: only a few
// centers' accounts and an amount per account are held.
class MovementPosting : public StagedRowSink {
public:
    MovementPosting(Database& fy, const PostingSettings& settings, RateTable& rates,
                    const std::function<void(bool)>& markMonth, PostingResult& result);
    ~MovementPosting() override;
    void add(const StagedRow& row) override;
    // Writes what is still gathered and fills the centers' amounts and the rules' copy. With
    // handOver, the accounts' month amounts are handed over instead of written: the caller
    // writes them (with the account totals, or by writeMonthActuals).
    void finish(MonthActuals* handOver = nullptr);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Posts the rows staged in FLBDTIN (table order), as MovementPosting does.
void postStagedMovements(Database& fy, const PostingSettings& settings, RateTable& rates,
                         const std::function<void(bool)>& markMonth, PostingResult& result);

} // namespace orv
