/*
 * Builds the node list of the summary browser from the fiscal-year database, takes node keys apart
 * again and searches node texts. The key layout ties the first two together: accounts and centers
 * are cut out of a key by the center size alone, so the result is right only for center numbers of
 * exactly that length. Search positions count from 1 in the order of the texts given, so a
 * lastFound holds only for the same list.
 */
#include "views/SummaryTree.h"

#include "data/Database.h"
#include "data/Session.h"

#include <QHash>
#include <optional>

namespace orv::views {

namespace {

struct Center {
    QString number, name, type;
};

QList<Center> centersOf(Database& db, const QString& filter)
{
    QString where;
    QVariantList params;
    // The match is exact: an empty or lower-case filter takes both kinds.
    if (filter == "S" || filter == "V") {
        where = "costcentertype = ?";
        params << filter;
    } else {
        where = "costcentertype = ? OR costcentertype = ?";
        params << "S" << "V";
    }
    QList<Center> centers;
    for (Recordset rs = db.query("SELECT costcenterno, costcentername, costcentertype FROM costcenter WHERE " + where +
                                     " ORDER BY costcenterno",
                                 params);
         !rs.eof(); rs.moveNext())
        centers << Center{rs.text(0), rs.text(1), rs.text(2)};
    return centers;
}

} // namespace

QList<SummaryNode> buildSummaryTree(const QString& filter)
{
    Database db = Database::openApp(session().fyDatabaseFile);
    // The name an account is listed with: that of the first budget rule of its number, in center
    // order, whatever center the rule is in; looked up once per account number (an index on the
    // rules' account number serves it), none when no rule has the number.
    QHash<QString, std::optional<QString>> names;
    // The optional keeps "looked up, no rule" apart from "not looked up yet", so that a number
    // without a rule is not queried again for the next center.
    const auto nameOf = [&](const QString& account) {
        const auto known = names.constFind(account);
        if (known != names.constEnd()) return *known;
        std::optional<QString> name;
        Recordset rule = db.query("SELECT AccName FROM budgetrules WHERE AccNumber = ? ORDER BY CcenterNo LIMIT 1",
                                  {account});
        if (!rule.eof()) name = rule.text(0);
        names.insert(account, name);
        return name;
    };
    QList<SummaryNode> nodes;
    for (const Center& center : centersOf(db, filter)) {
        // The accounts rolled up into the center that have a rule; a center without any gets no node.
        const QString table = center.type == "S" ? QStringLiteral("summary") : QStringLiteral("\"virtual\"");
        const QString centerKey = "R_" + center.number;
        bool centerAdded = false;
        for (Recordset rs = db.query("SELECT accnumber FROM " + table + " WHERE ccenterno = ? ORDER BY accnumber",
                                     {center.number});
             !rs.eof(); rs.moveNext()) {
            const QString account = rs.text(0);
            const std::optional<QString> name = nameOf(account);
            if (!name) continue;
            // The center's node waits for its first named account: it then stands before its
            // accounts, and a center without one leaves no trace.
            if (!centerAdded) {
                centerAdded = true;
                nodes << SummaryNode{centerKey, center.number + " " + center.name, {}};
            }
            // Account 5000 of summary center 100 gets the key "S_1005000" under the parent
            // "R_100".
            nodes << SummaryNode{center.type + "_" + center.number + account, account + " " + *name, centerKey};
        }
    }
    return nodes;
}

// With centerSize 3, "S_1005000" is cut from index 5 on, which gives "5000".
QString accountOfNode(const QString& nodeKey, int centerSize) { return nodeKey.mid(centerSize + 2); }

// With centerSize 3, "R_100" gives "100".
QString centerOfNode(const QString& parentKey, int centerSize) { return parentKey.mid(2, centerSize); }

int searchNodes(const QStringList& nodeTexts, const QString& what, SearchTool tool, int lastFound)
{
    return searchNodes(int(nodeTexts.size()), [&](int i) { return nodeTexts.at(i); }, what, tool, lastFound);
}

int searchNodes(int count, const std::function<QString(int)>& textAt, const QString& what, SearchTool tool,
                int lastFound)
{
    // An empty text is contained in any text and would match the first node tried.
    if (what.isEmpty()) return 0;
    int from = 1, to = count, step = 1;
    if (tool == SearchTool::Next) {
        from = lastFound + 1;
    } else if (tool == SearchTool::Previous) {
        // A lastFound beyond the end starts at the last node; one of 0 gives -1, the loop does not
        // run and the answer is 0.
        from = qMin(lastFound - 1, count);
        to = 1;
        step = -1;
    }
    // The range test in the loop skips the positions below 1 that Next starts from when lastFound
    // is negative.
    for (int i = from; step > 0 ? i <= to : i >= to; i += step)
        if (i >= 1 && i <= count && textAt(i - 1).contains(what, Qt::CaseSensitive)) return i;
    return 0;
}

} // namespace orv::views
