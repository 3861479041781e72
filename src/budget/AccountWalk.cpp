/*
 * Hands out the rows of accounts one at a time while holding no more than 512 of them. next()
 * serves rows from the block and calls fetch() when it is used up; fetch() picks the statement
 * that goes on after the block's last row, and append() runs it and leaves it reset, so that no
 * read stays open while the caller updates rows.
 */
#include "budget/AccountWalk.h"

#include "budget/BudgetSql.h"

namespace orv {
namespace calc {

namespace {
constexpr int BlockRows = 512;
}

AccountWalk::AccountWalk(Database& fy, Order order) : m_fy(fy), m_order(order)
{
    const QString select = "SELECT rowid, " + accountColumns() + " FROM accounts ";
    const QString limit = " LIMIT " + QString::number(BlockRows);
    if (order == Order::Stored) {
        m_first = std::make_unique<BudgetStatement>(fy, select + "ORDER BY rowid" + limit);
        m_more = std::make_unique<BudgetStatement>(fy, select + "WHERE rowid > ? ORDER BY rowid" + limit);
    } else {
        // The key index gives this order as it is stored (its entries end with the rowid): no sort.
        const QString key = "ORDER BY ccenterno, accnumber, vendornumber, rowid";
        m_first = std::make_unique<BudgetStatement>(fy, select + key + limit);
        m_more = std::make_unique<BudgetStatement>(
            fy, select + "WHERE (ccenterno, accnumber, vendornumber) > (?, ?, ?) " + key + limit);
        m_restOfAccount = std::make_unique<BudgetStatement>(
            fy, select + "WHERE ccenterno = ?1 AND accnumber = ?2 AND (vendornumber IS NOT NULL OR rowid > ?3) " + key +
                    limit);
        m_laterAccounts = std::make_unique<BudgetStatement>(
            fy, select + "WHERE (ccenterno, accnumber) > (?, ?) " + key + limit);
    }
    m_block.reserve(BlockRows);
}

AccountWalk::~AccountWalk() = default;

void AccountWalk::append(BudgetStatement& st)
{
    st.reset();
    while (m_block.size() < size_t(BlockRows) && st.next()) {
        m_block.emplace_back();
        readAccountRow(st, m_block.back());
    }
    st.reset();
}

void AccountWalk::fetch()
{
    const bool first = !m_started;
    // Copied before the block is cleared: its key is where the next read starts.
    const AccountRow last = first ? AccountRow() : m_block.back();
    m_started = true;
    m_block.clear();
    m_pos = 0;
    if (first) {
        append(*m_first);
    } else if (m_order == Order::Stored) {
        append(m_more->bindInt(1, last.rowId));
    } else if (!last.vendorNull) {
        append(m_more->bindText(1, last.center).bindText(2, last.account).bindText(3, last.vendor));
    } else {
        // After a row without a vendor number at rowid 40, this reads the account's other such
        // rows above 40, then its vendor numbers. Later accounts only fill what room is left; if
        // there is none, the next fetch goes on from the new last row.
        append(m_restOfAccount->bindText(1, last.center).bindText(2, last.account).bindInt(3, last.rowId));
        if (m_block.size() < size_t(BlockRows))
            append(m_laterAccounts->bindText(1, last.center).bindText(2, last.account));
    }
    // A short block means the end. With exactly 512 rows one more fetch finds nothing, and next()
    // ends there.
    if (m_block.size() < size_t(BlockRows)) m_done = true;
}

bool AccountWalk::next(AccountRow& row)
{
    if (m_pos >= m_block.size()) {
        if (m_done && m_started) return false;
        fetch();
        if (m_block.empty()) {
            m_done = true;
            return false;
        }
    }
    row = m_block[m_pos++];
    return true;
}

} // namespace calc
} // namespace orv
