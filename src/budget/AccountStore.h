#pragma once
#include "budget/CalcSupport.h"

#include <QString>
#include <memory>

namespace orv {

class BudgetStatement;
class CalcContext;
class Database;

namespace calc {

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

} // namespace calc

} // namespace orv
