#pragma once
#include "data/Currency.h"
#include "data/Format.h"
#include "platform/RunMessages.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

namespace orv {
struct OpenYear;
class ProgressBar;
}

namespace orv::manual {

// Manual budget input: the history-based accounts of the open fiscal year, one account's
// stored figures, the figures of a new budget being typed, and the two writes (a new budget
// with the manual flag set, the manual flag cleared).

using Months = std::array<Currency, 12>;   // by calendar month, 0 = January

// ---- the tree of accounts
struct TreeAccount {
    QString center;       // ccenterno
    QString centerName;   // costcentername
    QString account;      // accnumber
    QString accountName;  // AccName of the rule
};
// The accounts of the open fiscal year whose rule is history-based ("H") and whose cost
// center exists, ordered by cost center and account, each once however many vendor numbers
// hold it.
QList<TreeAccount> listHistoryAccounts();
// The same accounts asked for one at a time, so that a window can take them a part at a time
// between its events: those of one read of the open fiscal year, opened for the reader's life.
class HistoryAccountReader {
public:
    HistoryAccountReader();
    // The same over the cost centers from fromCenter (included) to toCenter (left out), either
    // end open when null (see middleCenter), its file used by one thread at a time.
    HistoryAccountReader(const QString& fromCenter, const QString& toCenter);
    ~HistoryAccountReader();
    HistoryAccountReader(const HistoryAccountReader&) = delete;
    HistoryAccountReader& operator=(const HistoryAccountReader&) = delete;

    // The next account into a; false, and a left as it was, when there is none.
    bool next(TreeAccount& a);
    // Appends the next accounts to accounts, up to limit; false once the last has been read.
    bool read(QList<TreeAccount>& accounts, qsizetype limit);

private:
    struct State;
    std::unique_ptr<State> m;
};

// Node keys and texts of the tree: "R_" + center for a cost center, "A_" + center + account
// for an account; texts are the number, a blank and the name.
QString centerKey(const QString& center);
QString accountKey(const QString& center, const QString& account);
// Whether a node key is a cost center's.
bool isCenterKey(const QString& nodeKey);
// The account of an account node's key (the rest of the key from character centerSize + 3,
// never cut to the account size) and the cost center of its parent's key (from character 3,
// centerSize long).
QString accountOfKey(const QString& accountNodeKey, int centerSize);
QString centerOfKey(const QString& centerNodeKey, int centerSize);

// ---- one account
struct HistoryRow {
    QString year;
    Currency actual;
    Currency budget;
};

struct AccountFigures {
    bool found = false;             // the account's row with vendor "001" exists
    Months actual{};
    Months budget{};
    Currency actualToDate;          // yeartodateactual
    Currency budgetToDate;          // yeartodatebudget
    Currency budgetYear;            // budgetcy
    Currency monthlyAverage;        // moavgytd
    bool manualFlag = false;
    bool ruleFound = false;
    // The eight rule values: "History", the account type word, corporate group, personal
    // group, constant, subject id, vacation link, base account.
    QStringList ruleValues;
    // Any history row of the company, center and account exists.
    bool historyFound = false;
    // The rows of vendor "001" from the first row on, of the years before currentFy.
    QList<HistoryRow> history;
};
// Reads the account's row, rule and history (company database) for the window.
AccountFigures loadAccount(const QString& center, const QString& account);

// The word of an account type: "Expense", "Revenue " (with its blank), "Capital", or empty.
QString accountTypeWord(const QString& calcMode);

// A number in the plain form a grid cell takes: the session's decimal separator, no
// thousands separators, no trailing zeros ("83.3333", "1000", "-12.5").
QString plainNumber(double value);
QString plainAmount(Currency value);

// The named format "currency": the program's one currency text.
using orv::currencyText;

// An amount read back from a text that may be shown in a currency form: the currency sign,
// blanks and thousands separators are dropped, parentheses or a minus make it negative. ok is
// false when no number remains.
Currency amountOfText(const QString& text, bool* ok = nullptr);

// ---- metrics
// num / den * 100, or 0 when den is 0.
double percentOf(Currency num, Currency den);

// The figures of a new budget typed by fiscal position (row k = 1..12 of the new-budget grid):
// its total and its budget to date over the rows whose calendar month is processed.
struct NewBudget {
    Currency total;
    Currency toDate;
};
NewBudget sumNewBudget(const Months& byFiscalRow, int firstMonth, const std::array<bool, 12>& monthProcessed);

// Split back: the yearly total rounded to cents and divided by twelve, the monthly part rounded
// to four decimals; no remainder is spread (1000.00 gives 83.3333).
Currency splitPart(Currency yearlyTotal);

// ---- writes
// Stores a new budget for the account (twelve amounts by fiscal row, row k written into its
// calendar month), with the year budget and the budget to date of that budget, and sets the
// manual flag. False when the account's row does not exist, or when the user may not change
// budgets now (the window has said why: access/ui/RequireCommand.h).
bool storeManualBudget(const QString& center, const QString& account, const Months& byFiscalRow, int firstMonth,
                       Currency budgetYear, Currency budgetToDate);
// Clears the manual flag of the account; false when the row does not exist or the user may not
// change budgets now.
bool clearManualFlag(const QString& center, const QString& account);

// After a stored new budget: the session's year's mask totals (where the company keeps them),
// then its roll-ups, which end with their success message (handed back for the window to say).
// The roll-ups drive the three bars, the mask totals the first two.
[[nodiscard]] RunMessages rebuildTotals(const QList<ProgressBar*>& bars);
// The same for the year handed over (on any thread: it reads no session).
[[nodiscard]] RunMessages rebuildTotals(const OpenYear& year, const QList<ProgressBar*>& bars);

} // namespace orv::manual
