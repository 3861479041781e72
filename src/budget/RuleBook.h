#pragma once
#include "budget/CalcSupport.h"

#include <QHash>
#include <QString>

namespace orv {

class Database;

namespace calc {

// The rules of the open year, loaded once and looked up by (center, account) exactly as the
// key compares in the table.
class RuleBook {
public:
    explicit RuleBook(Database& fy);
    const BudgetRule* find(const QString& center, const QString& account) const;
    qsizetype size() const { return m_rules.size(); }

private:
    QHash<QString, BudgetRule> m_rules;
};

} // namespace calc

} // namespace orv
