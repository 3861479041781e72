#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace orv {

// A budget rule as the corporate groups' account list offers it.
struct BudgetRuleEntry {
    QString center, account, mode, name;
};

// What the corporate and personal group editors read from the session's fiscal year, each call
// opening it for the one operation.
namespace groups {

// The values a new group of table CorpGroup or PersonalGroup gets beside the typed ones: the 26
// amount columns from column firstAmount on 0, the flags "Y" (printed and displayed), the
// blanks " ".
QVariantMap newGroupValues(const QString& table, int firstAmount, const QStringList& flags,
                           const QStringList& blanks = {});
// Every budget rule's cost center, account, class and name, by cost center and account. The
// values repeat from rule to rule (a center in each of its accounts, an account's number and name
// in every center): each distinct value is read once and shared.
QList<BudgetRuleEntry> budgetRuleEntries();
// How many budget rules name the group, as corporate or as personal group.
qint64 rulesUsingGroup(bool corporate, const QString& id);

} // namespace groups

} // namespace orv
