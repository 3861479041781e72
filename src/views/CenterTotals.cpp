/*
 * Reads the stored totals per cost center and account class and completes each row with the
 * center's name and type. loadCenterTotals first loads the centers into a hash, then walks the
 * totals once and looks each center up there, so no query runs per row. The remaining functions
 * find the centers linked to a center and word the labels of two ratios.
 */
#include "views/CenterTotals.h"

#include "data/Database.h"
#include "data/Session.h"
#include "data/SharedTexts.h"
#include "data/Statement.h"
#include "views/SummaryAccount.h"

#include <QHash>

namespace orv::views {

QList<CenterTotalsRow> loadCenterTotals(int monthsProcessed)
{
    Database db = Database::openApp(session().fyDatabaseFile);
    struct Center {
        QString name, type;   // the name as shown: "  " + CostCenterName
    };
    QHash<QString, Center> centers;
    for (Recordset rs = db.query("SELECT costcenterno, CostCenterName, CostCenterType FROM costcenter"); !rs.eof();
         rs.moveNext())
        centers.insert(rs.text(0), Center{"  " + rs.text(1), rs.text(2)});

    // A row for each center and class of a large year: read straight from the engine, the rows
    // of a center sharing its texts.
    QList<CenterTotalsRow> rows;
    // The count only sizes the list ahead, so that it does not regrow while a large year is read.
    rows.reserve(db.scalar("SELECT count(*) FROM costcentertots").toLongLong());
    StoredTexts texts;
    const QString missing = QStringLiteral(" ");
    // Declared after db, so the statement is destroyed before the database it runs on.
    Statement totals(db.handle(), "SELECT * FROM costcentertots ORDER BY costcenterno, typebudget");
    while (totals.step()) {
        CenterTotalsRow r;
        r.center = texts.text(totals.bytes(0));
        r.accountClass = texts.text(totals.bytes(1));
        for (int m = 1; m <= 12; ++m) {
            // m runs from 1: the actuals come from columns 2 to 13 and the budgets from 14 to 25,
            // just before the three totals at 26 to 28.
            r.months.actual[m - 1] = totals.amount(m + 1);
            r.months.budget[m - 1] = totals.amount(m + 13);
        }
        r.ytdActual = totals.amount(26);
        r.ytdBudget = totals.amount(27);
        r.budgetCy = totals.amount(28);
        const auto it = centers.constFind(r.center);
        if (it != centers.constEnd()) {
            r.centerName = it->name;
            r.centerType = it->type;
        } else {
            r.centerName = missing;
        }
        // With 1200 to date and 4 months processed this gives 300; the test keeps zero months from
        // dividing.
        r.monthlyAverage = monthsProcessed > 0 ? r.ytdActual.toDouble() / monthsProcessed : 0.0;
        rows << r;
    }
    return rows;
}

QStringList centerTotalsLinked(const QString& center, const QString& centerType)
{
    // Other types return before the database is opened.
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
