/*
 * Collects one account of a summary or virtual center for display: its roll-up row and linked
 * centers from the fiscal-year database, then its past years from the company database. The
 * history is looked up by the center and account as the roll-up row holds them, so that row is
 * read first and a missing one ends the load. The statistics are worked out from the loaded value
 * without another read.
 */
#include "views/SummaryAccount.h"

#include "data/Database.h"
#include "data/Session.h"
#include "organisation/CostCenterRecord.h"

namespace orv::views {

QStringList linkedCenters(Database& fyDb, const QString& center, const QString& linkColumn)
{
    const bool summary = linkColumn.compare("SumCcenter", Qt::CaseInsensitive) == 0;
    return costcenters::linkedTo(fyDb, summary ? QStringLiteral("S") : QStringLiteral("V"), center);
}

SummaryAccount loadSummaryAccount(const QString& account, const QString& center, const QString& centerType)
{
    const Session& s = session();
    const bool summary = centerType == "S";
    SummaryAccount a;
    {
        Database fy = Database::openApp(s.fyDatabaseFile);
        // A table name can not be bound as a parameter, so it is picked from two fixed words; the
        // values are bound.
        Recordset row = fy.query(QStringLiteral("SELECT * FROM %1 WHERE ccenterno = ? AND accnumber = ?")
                                     .arg(summary ? "summary" : "\"virtual\""),
                                 {center, account});
        if (row.eof()) return a;
        a.found = true;
        a.center = row.text(0);
        a.account = row.text(1);
        // Read by position, so the column order of the table counts: month 1 comes from columns 2
        // and 14, month 12 from columns 13 and 25.
        for (int m = 1; m <= 12; ++m) {
            a.months.actual[m - 1] = row.currency(m + 1);
            a.months.budget[m - 1] = row.currency(m + 13);
        }
        a.ytdActual = row.currency("yeartodateactual");
        a.ytdBudget = row.currency("yeartodatebudget");
        a.budgetCy = row.currency("budgetcy");
        a.monthlyAverage = row.currency("moavgytd");
        a.linked = linkedCenters(fy, a.center, summary ? "SumCcenter" : "SumCCvirtual");
    }

    Database co = Database::openApp(s.companyDatabaseFile);
    const QVariantList key{s.companyNumber, a.center, a.account};
    // Counts rows of any vendor and year, so historyFound can be true while the list below stays
    // empty.
    a.historyFound = co.scalar("SELECT count(*) FROM history WHERE hstcompany = ? AND hstccenterno = ? AND hstaccnumber = ?",
                               key)
                         .toLongLong() > 0;
    if (!a.historyFound) return a;
    const int currentYear = s.currentFy.trimmed().toInt();
    for (Recordset rs = co.query("SELECT HSTfiscalyear, hstactual, hstbudget FROM history WHERE hstcompany = ? AND"
                                 " hstccenterno = ? AND hstaccnumber = ? AND hstvendornumber = '001'"
                                 " ORDER BY HSTfiscalyear",
                                 key);
         !rs.eof(); rs.moveNext())
        if (rs.text(0).trimmed().toInt() < currentYear) a.history << HistoryYear{rs.text(0), rs.currency(1), rs.currency(2)};
    return a;
}

QList<Currency> summaryStatistics(const SummaryAccount& a)
{
    // With 300 actual and 400 budget to date and 1200 for the year, the balances are 100 and 900.
    return {a.ytdActual, a.ytdBudget, a.ytdBudget - a.ytdActual, a.budgetCy, a.budgetCy - a.ytdActual,
            a.monthlyAverage};
}

} // namespace orv::views
