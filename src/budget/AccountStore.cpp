/*
 * Holds four prepared statements for the accounts and budgetrules tables and runs them again for
 * each call. find() fills a row, the caller changes its months, and a write stores them by row id
 * and then goes through markStored(), which tells the run, if there is one, and renews
 * budgetAsRead.
 */
#include "budget/AccountStore.h"

#include "budget/BudgetSql.h"
#include "budget/CalcContext.h"

namespace orv {
namespace calc {

AccountStore::AccountStore(Database& fy)
{
    m_find = std::make_unique<BudgetStatement>(fy,
        "SELECT rowid, " + accountColumns()
            + " FROM accounts WHERE ccenterno = ? AND accnumber = ?"
              " AND vendornumber = ?");
    const QString set = "UPDATE accounts SET janbud = ?, febbud = ?, marbud = ?, aprbud = ?, maybud = ?, junbud = ?,"
                        " julbud = ?, augbud = ?, sepbud = ?, octbud = ?, novbud = ?, decbud = ?";
    m_write = std::make_unique<BudgetStatement>(fy, set + " WHERE rowid = ?");
    m_writeManual = std::make_unique<BudgetStatement>(fy, set + ", manualflag = ? WHERE rowid = ?");
    m_mode = std::make_unique<BudgetStatement>(fy, "SELECT CalcMode FROM budgetrules WHERE CcenterNo = ? AND AccNumber = ?");
}

// The context is kept as a plain pointer, so it has to outlive the store.
AccountStore::AccountStore(CalcContext& ctx) : AccountStore(ctx.fy()) { m_ctx = &ctx; }

// Defined here because the header only declares BudgetStatement, and unique_ptr needs the whole
// type to delete it.
AccountStore::~AccountStore() = default;

bool AccountStore::find(const QString& center, const QString& account, const QString& vendor, AccountRow& row)
{
    m_find->bindText(1, center).bindText(2, account).bindText(3, vendor);
    const bool found = m_find->next();
    // When nothing is found, row keeps what it held before.
    if (found) readAccountRow(*m_find, row);
    m_find->reset();
    return found;
}

void AccountStore::writeBudget(AccountRow& row, const QString& mode)
{
    for (int m = 0; m < 12; ++m) m_write->bindCurrency(m + 1, row.budget[m]);
    m_write->bindInt(13, row.rowId);
    m_write->exec();
    markStored(row, mode);
}

void AccountStore::writeBudgetAndManual(AccountRow& row, const QString& mode)
{
    for (int m = 0; m < 12; ++m) m_writeManual->bindCurrency(m + 1, row.budget[m]);
    // A set flag is stored as -1, not 1.
    m_writeManual->bindInt(13, row.manual ? -1 : 0);
    m_writeManual->bindInt(14, row.rowId);
    m_writeManual->exec();
    markStored(row, mode);
}

void AccountStore::markStored(AccountRow& row, const QString& mode)
{
    // The run needs the total from before this write as well as the new months, so it is told
    // before budgetAsRead is replaced by their sum.
    if (m_ctx) m_ctx->markStored(row.rowId, row.budgetAsRead, row.budget, mode);
    row.budgetAsRead = Currency();
    for (const Currency& b : row.budget) row.budgetAsRead += b;
}

QString AccountStore::modeOf(const QString& center, const QString& account)
{
    m_mode->bindText(1, center).bindText(2, account);
    // The text is taken before the reset ends the statement's current row.
    const QString mode = m_mode->next() ? m_mode->text(0) : QStringLiteral("E");
    m_mode->reset();
    return mode;
}

} // namespace calc
} // namespace orv
