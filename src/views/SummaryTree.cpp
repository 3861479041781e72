#include "views/SummaryTree.h"

#include "data/Database.h"
#include "data/Session.h"

namespace orv::views {

namespace {

struct Center {
    QString number, name, type;
};

QList<Center> centersOf(Database& db, const QString& filter)
{
    QString where;
    QVariantList params;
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
    QList<SummaryNode> nodes;
    QString previousCenter;
    bool first = true;
    QString centerKey;
    QString previousPair;
    for (const Center& center : centersOf(db, filter)) {
        // The rolled-up accounts of the center, each joined with every budget rule of its number
        // (in whatever center); the rows of one account follow each other, its first rule first.
        const QString table = center.type == "S" ? QStringLiteral("summary") : QStringLiteral("\"virtual\"");
        Recordset rs = db.query("SELECT r.accnumber, r.ccenterno, b.accnumber, b.ccenterno, b.accname FROM " + table +
                                    " AS r, budgetrules AS b WHERE r.ccenterno = ? AND r.accnumber = b.accnumber"
                                    " ORDER BY r.ccenterno, r.accnumber, b.ccenterno",
                                {center.number});
        for (; !rs.eof(); rs.moveNext()) {
            const QString account = rs.text(0);
            const QString centerNo = rs.text(1);
            if (first || centerNo != previousCenter) {
                first = false;
                previousCenter = centerNo;
                centerKey = "R_" + centerNo;
                nodes << SummaryNode{centerKey, centerNo + " " + center.name, {}};
            }
            const QString accountKey = center.type + "_" + centerNo + account;
            if (centerKey + accountKey == previousPair) continue;
            previousPair = centerKey + accountKey;
            nodes << SummaryNode{accountKey, account + " " + rs.text(4), centerKey};
        }
    }
    return nodes;
}

QString accountOfNode(const QString& nodeKey, int centerSize) { return nodeKey.mid(centerSize + 2); }

QString centerOfNode(const QString& parentKey, int centerSize) { return parentKey.mid(2, centerSize); }

int searchNodes(const QStringList& nodeTexts, const QString& what, SearchTool tool, int lastFound)
{
    if (what.isEmpty()) return 0;
    const int count = int(nodeTexts.size());
    int from = 1, to = count, step = 1;
    if (tool == SearchTool::Next) {
        from = lastFound + 1;
    } else if (tool == SearchTool::Previous) {
        from = qMin(lastFound - 1, count);
        to = 1;
        step = -1;
    }
    for (int i = from; step > 0 ? i <= to : i >= to; i += step)
        if (i >= 1 && i <= count && nodeTexts.at(i - 1).contains(what, Qt::CaseSensitive)) return i;
    return 0;
}

} // namespace orv::views
