#include "views/CenterTotals.h"

#include "data/Database.h"
#include "data/Session.h"
#include "views/SummaryAccount.h"

#include <QHash>

namespace orv::views {

QList<CenterTotalsRow> loadCenterTotals(int monthsProcessed)
{
    Database db = Database::openApp(session().fyDatabaseFile);
    struct Center {
        QString name, type;
    };
    QHash<QString, Center> centers;
    for (Recordset rs = db.query("SELECT costcenterno, CostCenterName, CostCenterType FROM costcenter"); !rs.eof();
         rs.moveNext())
        centers.insert(rs.text(0), Center{rs.text(1), rs.text(2)});

    QList<CenterTotalsRow> rows;
    for (Recordset rs = db.query("SELECT * FROM costcentertots ORDER BY costcenterno, typebudget"); !rs.eof();
         rs.moveNext()) {
        CenterTotalsRow r;
        r.center = rs.text(0);
        r.accountClass = rs.text(1);
        for (int m = 1; m <= 12; ++m) {
            r.months.actual[m - 1] = rs.currency(m + 1);
            r.months.budget[m - 1] = rs.currency(m + 13);
        }
        r.ytdActual = rs.currency(26);
        r.ytdBudget = rs.currency(27);
        r.budgetCy = rs.currency(28);
        const auto it = centers.constFind(r.center);
        if (it != centers.constEnd()) {
            r.centerName = "  " + it->name;
            r.centerType = it->type;
        } else {
            r.centerName = " ";
        }
        r.monthlyAverage = monthsProcessed > 0 ? r.ytdActual.toDouble() / monthsProcessed : 0.0;
        rows << r;
    }
    return rows;
}

QStringList centerTotalsLinked(const QString& center, const QString& centerType)
{
    if (centerType != "S" && centerType != "V") return {};
    Database db = Database::openApp(session().fyDatabaseFile);
    return linkedCenters(db, center, centerType == "S" ? "SumCcenter" : "SumCCvirtual");
}

QString fiscalYearRatioLabel(const Ratio& r)
{
    const bool lower = r.kind == Ratio::Case::Both || r.kind == Ratio::Case::ActualOnly;
    return (lower ? QStringLiteral("Fiscal year: ") : QStringLiteral("Fiscal Year: ")) + r.label;
}

QString toDateRatioLabel(const Ratio& r) { return "To date: " + r.label; }

} // namespace orv::views
