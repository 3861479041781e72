/*
 * Adds up the corporate groups' monthly amounts by class and lays them out as the two grids of the
 * net-income view. loadCashFlow reads the groups and passes them to cashFlowOf, which sums by
 * calendar month and leaves the fiscal order to rowsOf. chartSeries and seriesValue share the
 * series numbers 1 to 4, so a change in one has to be made in the other.
 */
#include "views/CashFlow.h"

#include "data/Database.h"
#include "data/Months.h"
#include "data/Session.h"

namespace orv::views {

namespace {

// Sums by class: [month 0..11, 12 = year][class 1 expenses, 2 revenues, 3 capital].
using Sums = std::array<std::array<Currency, 4>, 13>;

int classIndex(const QString& c)
{
    if (c == "R") return 2;
    if (c == "C") return 3;
    return 1;
}

QList<CashFlowRow> rowsOf(const Sums& sums, int firstMonth)
{
    QList<CashFlowRow> rows;
    for (int i = 1; i <= 12; ++i) {
        // The sums stay in calendar order and only the rows turn fiscal: with firstMonth 7 the
        // first row reads sums[6] and is labelled "7".
        const int m = calendarMonth(i, firstMonth);
        rows << CashFlowRow{QString::number(m), sums[m - 1][2], sums[m - 1][1], sums[m - 1][3]};
    }
    rows << CashFlowRow{QStringLiteral("TOT"), sums[12][2], sums[12][1], sums[12][3]};
    return rows;
}

} // namespace

CashFlow cashFlowOf(const QList<GroupMonths>& groups, int firstMonth)
{
    Sums actual{}, budget{};
    for (const GroupMonths& g : groups) {
        const int c = classIndex(g.groupClass);
        for (int m = 0; m < 12; ++m) {
            actual[m][c] += g.actual[m];
            // Index 12 gathers the year in the same pass, so the "TOT" row equals the sum of the
            // twelve month rows.
            actual[12][c] += g.actual[m];
            budget[m][c] += g.budget[m];
            budget[12][c] += g.budget[m];
        }
    }
    return CashFlow{rowsOf(actual, firstMonth), rowsOf(budget, firstMonth)};
}

CashFlow loadCashFlow(int firstMonth)
{
    QList<GroupMonths> groups;
    {
        Database db = Database::openApp(session().fyDatabaseFile);
        for (Recordset rs = db.query("SELECT * FROM CorpGroup ORDER BY rowid"); !rs.eof(); rs.moveNext()) {
            GroupMonths g;
            g.groupClass = rs.text("GrCorpclass");
            for (int m = 0; m < 12; ++m) {
                // Read by position: columns 8 to 19 hold the actuals and 20 to 31 the budgets.
                g.actual[m] = rs.currency(8 + m);
                g.budget[m] = rs.currency(20 + m);
            }
            groups << g;
        }
    }
    return cashFlowOf(groups, firstMonth);
}

QList<int> chartSeries(bool revenues, bool expenses, bool capital, bool balance)
{
    QList<int> series;
    if (revenues) series << 1;
    if (expenses) series << 2;
    if (capital) series << 3;
    if (balance) series << 4;
    return series;
}

Currency seriesValue(const CashFlowRow& row, int series)
{
    switch (series) {
    case 1: return row.revenues;
    case 2: return row.expenses;
    case 3: return row.capital;
    // Balance is series 4, but a number outside 1 to 4 ends up here too.
    default: return row.balance();
    }
}

} // namespace orv::views
