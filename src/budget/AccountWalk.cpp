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
        const QString key = "ORDER BY ccenterno, accnumber, vendornumber";
        m_first = std::make_unique<BudgetStatement>(fy, select + key + limit);
        m_more = std::make_unique<BudgetStatement>(
            fy, select + "WHERE (ccenterno, accnumber, vendornumber) > (?, ?, ?) " + key + limit);
    }
    m_block.reserve(BlockRows);
}

AccountWalk::~AccountWalk() = default;

void AccountWalk::fetch()
{
    BudgetStatement* st = m_first.get();
    if (m_started) {
        const AccountRow& last = m_block.back();
        st = m_more.get();
        if (m_order == Order::Stored)
            st->bindInt(1, last.rowId);
        else
            st->bindText(1, last.center).bindText(2, last.account).bindText(3, last.vendor);
    }
    m_started = true;
    st->reset();
    m_block.clear();
    m_pos = 0;
    while (st->next()) {
        m_block.emplace_back();
        readAccountRow(*st, m_block.back());
    }
    st->reset();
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
