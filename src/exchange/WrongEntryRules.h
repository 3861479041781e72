#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace orv {

class Database;

// A staged movement as the wrong-entry rules judge it: its texts, the amount in its plain
// text form (see plainAmountText).
struct WedMovement {
    QString ccusto, conta, docum, dia, valor;
};

// The wrong-entry rules of one import: a copy of table WEDRules taken when the posting starts,
// one row of eleven texts per rule, in table order: cost center, its operator, account, its
// operator, amount (plain text), its operator, day, its operator, voucher, its operator, and
// the voucher's start position. Operators are "=", "<", "<=", ">", ">=", "<>" and "no" (the
// condition is off); the rule value stands left of the operator, the movement's value right,
// and values compare as texts by character code. Any other operator text makes its condition
// take part without ever holding.
class WrongEntryRules {
public:
    enum Cell { Center, CenterOp, Account, AccountOp, Amount, AmountOp, Day, DayOp, Voucher, VoucherOp, VoucherStart };

    WrongEntryRules() = default;
    explicit WrongEntryRules(QList<QStringList> rules) : m_rules(std::move(rules)) {}
    // The copy of the rules of an open fiscal-year database.
    static WrongEntryRules load(Database& fyDatabase, QChar decimalSep);

    // Whether a rule matches the movement: at least one of its conditions is on and all that
    // are on hold. A condition on a field that is empty or blank in the movement (for the
    // voucher: an empty part at the start position) never holds. The first matching rule decides. A voucher condition whose characters do
    // not fit into session().voucherSize is switched off in the copy ("no") for the rest of
    // the run. A start position below 1 is taken as 1.
    bool matches(const WedMovement& movement);
    // The same with the company's voucher size given (a run on a worker thread).
    bool matches(const WedMovement& movement, int voucherSize);

    const QList<QStringList>& rules() const { return m_rules; }

private:
    QList<QStringList> m_rules;
};

// Compares a rule value (left) with a movement's value (right) by the operator.
bool wedConditionHolds(const QString& op, const QString& ruleValue, const QString& movementValue);

// What the editor grid of the rules does with a typed key in a column (1 cost center,
// 3 account, 5 amount, 7 voucher, 9 start; other columns take every key): whether the key is
// accepted, and whether the grid moves on to the next cell. cellText is the cell before the key.
struct WedKeyDecision {
    bool accept = true;
    bool moveOn = false;
};
WedKeyDecision wedKeyFilter(int column, QChar key, bool backspace, const QString& cellText);

// A number for a new rule: one above the highest number in WEDRules ("1" for an empty table).
QString nextWedId(Database& fyDatabase);

// The rules as the rule editor keeps them: twelve values per row in the editor's column order
// (ID, cost center and rule, account and rule, amount (a Currency) and rule, voucher and rule,
// start, day and rule), with the row's rowid. Each function below opens the session's fiscal
// year for its one operation.
constexpr int WedRuleColumns = 12;
struct StoredWedRule {
    qint64 rowId = -1;
    QVariantList values;
};
// The field of an editor column; empty outside 0..11.
QString wedRuleField(int column);
// Every rule of table WEDRules in stored order.
QList<StoredWedRule> storedWedRules();
// Adds a rule with a number of its own, blank values and every condition off, but for one
// column set to value; returns the rule as stored.
StoredWedRule addWedRule(int column, const QVariant& value);
// Stores one value of a rule.
void storeWedRuleValue(qint64 rowId, int column, const QVariant& value);
// Deletes the rules in one transaction.
void deleteWedRules(const QList<qint64>& rowIds);

} // namespace orv
