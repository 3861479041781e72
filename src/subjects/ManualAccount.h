#pragma once
#include "subjects/ManualInput.h"

#include <QString>
#include <array>

namespace orv::manual {

// The figures of the panel "Metrics with current budget": the account as stored.
struct CurrentMetrics {
    Currency actualToDate;     // yeartodateactual
    Currency budgetToDate;     // yeartodatebudget
    Currency budgetYear;       // budgetcy
    Currency monthlyAverage;   // moavgytd
    double toDateRatio = 0;    // actual to date vs budget to date, in percent
    double yearRatio = 0;      // the twelve months' actual vs their budget, in percent
};

// The figures of the panel "Metrics with new budget" (its actual to date is the stored one).
struct NewMetrics {
    Currency total;          // of the twelve new-budget rows
    Currency budgetYear;
    Currency budgetToDate;
    double toDateRatio = 0;
    double yearRatio = 0;
};

// What Change Budget made of a new budget.
enum class StoreResult {
    Stored,             // stored with the manual flag set
    NoMonthProcessed,   // the year has no processed month: nothing stored
    NoAccount,          // no account is shown
    AccountGone,        // the account's row is no longer in the year
    Refused,            // the user's rights or the year's status do not allow it: nothing stored
};

// The account the manual input shows: its stored figures with the months in the year's fiscal
// order, the metrics of its stored budget and of the new budget typed, and the new budget as it
// was shown or stored last (a new budget that differs from it is not yet settled).
class ManualAccount {
public:
    // No account.
    ManualAccount() = default;
    ManualAccount(const QString& center, const QString& account, const AccountFigures& figures, int firstMonth);
    // Reads the account (loadAccount) of the year whose first month is the number in fyBegins.
    static ManualAccount load(const QString& center, const QString& account, const QString& fyBegins);
    // The number in fyBegins (1 = January), January when it names no month.
    static int firstMonthOf(const QString& fyBegins);
    // Split back: the twelve rows of a yearly total, each its twelfth (see splitPart).
    static Months splitBack(Currency yearlyTotal);

    bool isEmpty() const { return m_account.isEmpty(); }
    const QString& center() const { return m_center; }
    const QString& account() const { return m_account; }
    const AccountFigures& figures() const { return m_figures; }
    int firstMonth() const { return m_firstMonth; }
    // The calendar month (1 = January) of fiscal row k (1..12).
    int monthOfRow(int k) const;
    // The twelve months' actual and budget amounts.
    Currency totalActual() const { return m_totalActual; }
    Currency totalBudget() const { return m_totalBudget; }

    const CurrentMetrics& current() const { return m_current; }
    const NewMetrics& newMetrics() const { return m_new; }
    // The new budget typed (by fiscal row, under the months processed by calendar month): its
    // total, its budget to date and their ratios to the account's actual amounts.
    void setNewBudget(const Months& byFiscalRow, const std::array<bool, 12>& monthProcessed);

    // Whether a new budget differs from the one shown or stored last.
    bool differs(const Months& byFiscalRow) const { return byFiscalRow != m_settled; }
    // A new budget taken as settled: shown, stored, or dropped (not asked about again).
    void settle(const Months& byFiscalRow) { m_settled = byFiscalRow; }

    // Change Budget in the open session's year: the new budget stored into its calendar months
    // with its year budget and budget to date (those of the amounts stored), the manual flag set
    // and the budget settled. A database that fails throws.
    StoreResult store(const Months& byFiscalRow);
    // Clears the manual flag; false when the account's row is gone. A database that fails throws.
    bool clearFlag() const;

private:
    QString m_center, m_account;
    AccountFigures m_figures;
    int m_firstMonth = 1;
    Currency m_totalActual, m_totalBudget;
    CurrentMetrics m_current;
    NewMetrics m_new;
    Months m_settled{};
};

} // namespace orv::manual
