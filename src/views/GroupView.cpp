#include "views/GroupView.h"

#include "data/Database.h"
#include "data/Session.h"

namespace orv::views {

QList<GroupRow> loadGroups(GroupKind kind)
{
    const bool corp = kind == GroupKind::Corporate;
    // Month amounts by ordinal: corporate groups carry their account before the name, so their
    // month block starts one column later.
    const int firstActual = corp ? 8 : 7;
    Database db = Database::openApp(session().fyDatabaseFile);
    QList<GroupRow> groups;
    for (Recordset rs = db.query(corp ? "SELECT * FROM CorpGroup ORDER BY rowid" : "SELECT * FROM PersonalGroup ORDER BY rowid");
         !rs.eof(); rs.moveNext()) {
        GroupRow g;
        g.id = rs.text(0);
        if (corp) g.account = rs.text(1);
        g.name = rs.text(corp ? 2 : 1);
        g.groupClass = rs.text(corp ? 3 : 2);
        g.actualToDate = rs.currency(corp ? "GrCorpActYTD" : "GrPersActYTD");
        g.budgetToDate = rs.currency(corp ? "GrCorpBudYTD" : "GrpersBudYTD");
        for (int m = 0; m < 12; ++m) {
            g.months.actual[m] = rs.currency(firstActual + m);
            g.months.budget[m] = rs.currency(firstActual + 12 + m);
        }
        groups << g;
    }
    return groups;
}

GroupPanel groupAmounts(const GroupRow& group, int firstMonth, int monthsProcessed)
{
    GroupPanel p;
    p.grid = monthlyGrid(group.months, firstMonth);
    p.budgetTotal = p.grid.budgetTotal;
    p.monthlyAverage = monthsProcessed > 0 ? p.grid.actualTotal.toDouble() / monthsProcessed : 0.0;
    p.yearRatio = ratioOf(p.grid.actualTotal, p.grid.budgetTotal);
    p.toDateRatio = ratioOf(group.actualToDate, group.budgetToDate);
    return p;
}

QList<GroupAccount> groupAccounts(GroupKind kind, const GroupRow& group)
{
    const QString column = kind == GroupKind::Corporate ? QStringLiteral("CorporateGroup") : QStringLiteral("PersonalGroup");
    Database db = Database::openApp(session().fyDatabaseFile);
    QList<GroupAccount> accounts;
    for (Recordset rs = db.query("SELECT CcenterNo, AccNumber, CalcMode, AccName FROM budgetrules WHERE " + column +
                                     " = ? ORDER BY CcenterNo, AccNumber",
                                 {group.id});
         !rs.eof(); rs.moveNext()) {
        GroupAccount a{rs.text(0), rs.text(1), rs.text(2), rs.text(3)};
        a.differentType = a.mode != group.groupClass;
        accounts << a;
    }
    return accounts;
}

GroupPanel groupPanel(GroupKind kind, const GroupRow& group, int firstMonth, int monthsProcessed)
{
    GroupPanel p = groupAmounts(group, firstMonth, monthsProcessed);
    p.accounts = groupAccounts(kind, group);
    return p;
}

} // namespace orv::views
