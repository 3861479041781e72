#pragma once
#include "budget/CalcSupport.h"

#include <memory>
#include <vector>

namespace orv {

class BudgetStatement;
class Database;

namespace calc {

// Walks accounts once, in stored order or in key order (center, account, vendor), a block of
// rows at a time so that memory stays flat and the rows can be updated during the walk.
// Key order is the order of the key index: a row without a vendor number comes before the
// vendor numbers of its account, rows alike in their whole key (several without a vendor number)
// in stored order. Each block goes on after the last row of the one before by that order.
class AccountWalk {
public:
    enum class Order { Stored, Key };
    AccountWalk(Database& fy, Order order);
    ~AccountWalk();
    bool next(AccountRow& row);

private:
    void fetch();
    // Appends the rows of the statement to the block, at most up to a full block.
    void append(BudgetStatement& st);
    Database& m_fy;
    Order m_order;
    std::unique_ptr<BudgetStatement> m_first, m_more;
    // Key order after a row without a vendor number: the rest of its account, then the accounts
    // after it (a NULL compares with nothing, so the key of that row can not be bound as is).
    std::unique_ptr<BudgetStatement> m_restOfAccount, m_laterAccounts;
    std::vector<AccountRow> m_block;
    size_t m_pos = 0;
    bool m_started = false;
    bool m_done = false;
};

} // namespace calc

} // namespace orv
