/*
 * Supplies the group editors with default column values, the list of budget rules and the number
 * of rules that use a group. Every function goes through openYear, so it works on whichever year
 * the session names at the moment of the call.
 */
#include "organisation/GroupStore.h"

#include "data/SharedTexts.h"
#include "data/Database.h"
#include "data/Session.h"
#include "data/Statement.h"

#include <QHash>

namespace orv::groups {

namespace {
Database openYear() { return Database::openApp(session().fyDatabaseFile); }
} // namespace

QVariantMap newGroupValues(const QString& table, int firstAmount, const QStringList& flags, const QStringList& blanks)
{
    QVariantMap values;
    const QStringList cols = openYear().columns(table);
    // Columns count from 0: a firstAmount of 5 sets columns 5 to 30, or fewer when the table ends
    // sooner. Flags and blanks are inserted afterwards, so they replace a zero under the same
    // name.
    for (int i = firstAmount; i < firstAmount + 26 && i < cols.size(); ++i) values.insert(cols[i], 0);
    for (const QString& f : flags) values.insert(f, QStringLiteral("Y"));
    for (const QString& b : blanks) values.insert(b, QStringLiteral(" "));
    return values;
}

QList<BudgetRuleEntry> budgetRuleEntries()
{
    QList<BudgetRuleEntry> rules;
    Database db = openYear();
    Statement st(db.handle(), "SELECT CcenterNo, AccNumber, CalcMode, AccName FROM BudgetRules"
                              " ORDER BY CcenterNo, AccNumber");
    StoredTexts texts;
    auto text = [&](int column) { return texts.text(st.bytes(column)); };
    while (st.step()) rules << BudgetRuleEntry{text(0), text(1), text(2), text(3)};
    return rules;
}

qint64 rulesUsingGroup(bool corporate, const QString& id)
{
    return openYear()
        .scalar(corporate ? "SELECT count(*) FROM budgetrules WHERE CorporateGroup = ?"
                          : "SELECT count(*) FROM budgetrules WHERE PersonalGroup = ?",
                {id})
        .toLongLong();
}

} // namespace orv::groups
