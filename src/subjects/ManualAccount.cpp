/*
 * Keeps one account in memory for the manual input: the figures read from storage, the metrics of
 * the stored budget, and the metrics of a budget being typed. The constructor derives both sets of
 * metrics once; after that setNewBudget recomputes the new-budget set alone. Stored figures lie by
 * calendar month while typed budgets lie by fiscal row, so m_firstMonth links the two orders
 * throughout. Reading, summing and writing are left to the free functions of ManualInput; store
 * adds the checks before the write and settles the budget after it.
 */
#include "subjects/ManualAccount.h"

#include "access/CommandAccess.h"
#include "data/Months.h"
#include "data/Session.h"

namespace orv::manual {

ManualAccount::ManualAccount(const QString& center, const QString& account, const AccountFigures& figures,
                             int firstMonth)
    : m_center(center), m_account(account), m_figures(figures), m_firstMonth(firstMonth)
{
    for (int m = 0; m < 12; ++m) {
        m_totalActual += figures.actual[m];
        m_totalBudget += figures.budget[m];
    }
    m_current.actualToDate = figures.actualToDate;
    m_current.budgetToDate = figures.budgetToDate;
    m_current.budgetYear = figures.budgetYear;
    m_current.monthlyAverage = figures.monthlyAverage;
    m_current.toDateRatio = percentOf(figures.actualToDate, figures.budgetToDate);
    // This ratio rests on the sums of the twelve months, not on the stored year budget, which can
    // differ from them.
    m_current.yearRatio = percentOf(m_totalActual, m_totalBudget);
    // Until a new budget is typed, its panel shows the stored one: the months' total beside the
    // stored year budget.
    m_new.total = m_totalBudget;
    m_new.budgetYear = figures.budgetYear;
    m_new.budgetToDate = figures.budgetToDate;
    m_new.toDateRatio = m_current.toDateRatio;
    m_new.yearRatio = m_current.yearRatio;
    // The settled budget is kept by fiscal row so that differs can compare it directly with typed
    // rows. With first month 7, row 1 takes the July amount, figures.budget[6].
    for (int k = 1; k <= 12; ++k) m_settled[k - 1] = figures.budget[monthOfRow(k) - 1];
}

ManualAccount ManualAccount::load(const QString& center, const QString& account, const QString& fyBegins)
{
    return ManualAccount(center, account, loadAccount(center, account), firstMonthOf(fyBegins));
}

int ManualAccount::firstMonthOf(const QString& fyBegins)
{
    // Text that is no number converts to 0 and so falls back to January, as "13" does.
    const int first = fyBegins.trimmed().toInt();
    return first < 1 || first > 12 ? 1 : first;
}

Months ManualAccount::splitBack(Currency yearlyTotal)
{
    Months rows;
    rows.fill(splitPart(yearlyTotal));
    return rows;
}

int ManualAccount::monthOfRow(int k) const { return calendarMonth(k, m_firstMonth); }

void ManualAccount::setNewBudget(const Months& byFiscalRow, const std::array<bool, 12>& monthProcessed)
{
    const NewBudget nb = sumNewBudget(byFiscalRow, m_firstMonth, monthProcessed);
    // A typed budget has no separate year figure, so its total serves as both.
    m_new.total = nb.total;
    m_new.budgetYear = nb.total;
    m_new.budgetToDate = nb.toDate;
    m_new.toDateRatio = percentOf(m_current.actualToDate, nb.toDate);
    m_new.yearRatio = percentOf(m_totalActual, nb.total);
}

StoreResult ManualAccount::store(const Months& byFiscalRow)
{
    const Session& s = session();
    if (s.monthsProcessed == 0) return StoreResult::NoMonthProcessed;
    if (isEmpty()) return StoreResult::NoAccount;
    // The year budget and the budget to date are those of the amounts stored, to the
    // ten-thousandth.
    const NewBudget nb = sumNewBudget(byFiscalRow, m_firstMonth, s.monthProcessed);
    // storeManualBudget returns false both for a refusal and for a missing row; asking for the
    // right here first lets the two be reported apart.
    if (!commandAccess(QStringLiteral("ID_Manual")).allowed) return StoreResult::Refused;
    if (!storeManualBudget(m_center, m_account, byFiscalRow, m_firstMonth, nb.total, nb.toDate))
        return StoreResult::AccountGone;
    // Reached only after a successful write, so a failed one still counts as unsettled. m_figures
    // and m_current keep what was loaded.
    m_settled = byFiscalRow;
    return StoreResult::Stored;
}

bool ManualAccount::clearFlag() const { return clearManualFlag(m_center, m_account); }

} // namespace orv::manual
