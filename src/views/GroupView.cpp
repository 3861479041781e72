/*
 * Loads the corporate or personal groups, works out the amounts panel of one group and lists the
 * accounts whose budget rules name it. GroupKind chooses the table, the column positions and the
 * rule column. The accounts come through GroupAccountReader, which keeps its own database and a
 * running statement between calls so that they can be taken in parts; groupAccounts drains such a
 * reader in one go.
 */
#include "views/GroupView.h"

#include "data/CenterRanges.h"
#include "data/Database.h"
#include "data/Statement.h"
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
        // A personal group has no account column, so its name and class sit one place earlier and
        // account stays empty.
        g.name = rs.text(corp ? 2 : 1);
        g.groupClass = rs.text(corp ? 3 : 2);
        g.actualToDate = rs.currency(corp ? "GrCorpActYTD" : "GrPersActYTD");
        g.budgetToDate = rs.currency(corp ? "GrCorpBudYTD" : "GrpersBudYTD");
        for (int m = 0; m < 12; ++m) {
            g.months.actual[m] = rs.currency(firstActual + m);
            // The budgets follow the twelve actuals directly: columns 20 to 31 for a corporate
            // group, 19 to 30 for a personal one.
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
    // Divides the whole year's actual total, not the to-date field, by the months processed; zero
    // months give 0.
    p.monthlyAverage = monthsProcessed > 0 ? p.grid.actualTotal.toDouble() / monthsProcessed : 0.0;
    p.yearRatio = ratioOf(p.grid.actualTotal, p.grid.budgetTotal);
    p.toDateRatio = ratioOf(group.actualToDate, group.budgetToDate);
    return p;
}

struct GroupAccountReader::State {
    State(GroupKind kind, const GroupRow& group, const QString& fromCenter, const QString& toCenter)
        : fy(Database::openApp(session().fyDatabaseFile, Database::Threads::OneOwner)),
          rows(fy.handle(), sql(kind, centerRangeCondition(fromCenter, toCenter))),
          groupClass(group.groupClass)
    {
        // A null end means that side of the range is open and has no parameter to bind. The group
        // keeps number 3 in either case, since the parameters are numbered explicitly.
        if (!fromCenter.isNull()) rows.bind(1, fromCenter);
        if (!toCenter.isNull()) rows.bind(2, toCenter);
        rows.bind(3, group.id);
    }
    // Only fixed texts are joined: the group's column named by the window's kind and the range's
    // condition on its bound ends (?1, ?2); the group itself is bound as ?3.
    static QString sql(GroupKind kind, const QString& range)
    {
        const QString column = kind == GroupKind::Corporate ? QStringLiteral("CorporateGroup") : QStringLiteral("PersonalGroup");
        return "SELECT CcenterNo, AccNumber, CalcMode, AccName FROM budgetrules WHERE " + column + " = ?3" +
               (range.isEmpty() ? QString() : " AND " + range) + " ORDER BY CcenterNo, AccNumber";
    }
    Database fy;   // declared first: closed after the statement on it
    // Members are built in the order declared, so fy is already open when this statement asks for
    // its handle.
    Statement rows;
    QString groupClass;
    bool ended = false;
};

GroupAccountReader::GroupAccountReader(GroupKind kind, const GroupRow& group, const QString& fromCenter,
                                       const QString& toCenter)
    : m(std::make_unique<State>(kind, group, fromCenter, toCenter))
{
}

// Defined here, where State is complete, because unique_ptr needs the full type to delete it.
GroupAccountReader::~GroupAccountReader() = default;

bool GroupAccountReader::read(QList<GroupAccount>& out, qsizetype limit)
{
    State& s = *m;
    // Once ended is set the statement is not stepped again, so a call after the end appends
    // nothing and returns false.
    for (qsizetype n = 0; n < limit && !s.ended; ++n) {
        if (!s.rows.step()) {
            s.ended = true;
            break;
        }
        GroupAccount a{s.rows.text(0), s.rows.text(1), s.rows.text(2), s.rows.text(3)};
        // Marks an account whose rule mode differs from the class of its group, compared exactly.
        a.differentType = a.mode != s.groupClass;
        out << a;
    }
    // True means only that the end has not been met: if the last row fills the limit exactly, it
    // takes one more call, adding nothing, to get false.
    return !s.ended;
}

QList<GroupAccount> groupAccounts(GroupKind kind, const GroupRow& group)
{
    GroupAccountReader reader(kind, group);
    QList<GroupAccount> accounts;
    // The call that returns false may still have appended rows, and these are kept because read
    // adds straight to accounts.
    while (reader.read(accounts, 1 << 20)) {}
    return accounts;
}

} // namespace orv::views
