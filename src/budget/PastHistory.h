#pragma once
#include "budget/CalcSupport.h"

#include <QHash>
#include <QString>
#include <memory>

namespace orv {

class BudgetStatement;
class Database;

namespace calc {

// The past years history of accounts in the company database, as the history-based
// calculators read it: the fyHstYears years before the current one, each year's figure
// (actual, or budget when the year's record bases history on the budget) as a monthly amount
// rounded to the cent. The history is read once, in key order, inside one read transaction:
// monthlySum merges it with accounts asked for in key order (center, account); centerSums
// keeps the sums of one center at a time for callers that go through the centers in order.
class PastHistory {
public:
    PastHistory(const YearRecord& year, const OpenYear& openYear);
    ~PastHistory();
    bool usesBudget() const { return m_useBudget; }
    // The monthly amounts of the past years found for (center, account) with vendor "001",
    // summed; yearsFound (when given) receives how many years were found. The keys asked for
    // must not go down (center, then account, in the engine's text order).
    Currency monthlySum(const QString& center, const QString& account, int* yearsFound = nullptr);
    // The same for any account of a center; the centers asked for must not go down.
    Currency centerMonthlySum(const QString& center, const QString& account);

private:
    struct Sum {
        Currency amount;
        int years = 0;
    };
    bool advanceTo(const QString& center, const QString& account);
    bool m_useBudget;
    std::unique_ptr<Database> m_company;
    std::unique_ptr<BudgetStatement> m_history;
    bool m_haveRow = false, m_end = false;
    QString m_rowCenter, m_rowAccount;
    Currency m_rowAmount;
    QString m_sumCenter, m_sumAccount;
    Sum m_sum;
    bool m_haveSum = false;
    QString m_center;
    bool m_haveCenter = false;
    QHash<QString, Sum> m_centerSums;
};

} // namespace calc

} // namespace orv
