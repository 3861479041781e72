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
class AccountWalk {
public:
    enum class Order { Stored, Key };
    AccountWalk(Database& fy, Order order);
    ~AccountWalk();
    bool next(AccountRow& row);

private:
    void fetch();
    Database& m_fy;
    Order m_order;
    std::unique_ptr<BudgetStatement> m_first, m_more;
    std::vector<AccountRow> m_block;
    size_t m_pos = 0;
    bool m_started = false;
    bool m_done = false;
};

} // namespace calc

} // namespace orv
