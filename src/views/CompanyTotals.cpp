/*
 * Supplies the company-wide totals window with its account tree, the totals and statistics of a
 * class, single account records and quarter sums. The loaders that take a Database do the reading;
 * the overloads without one open the session's year for a single call and pass it on.
 * classStatistics works on what loadClassTotals gathered and reads only the decimal separator from
 * the session.
 */
#include "views/CompanyTotals.h"

#include "data/Database.h"
#include "data/Months.h"
#include "data/Session.h"

namespace orv::views {

std::vector<CompanyTreeRow> loadCompanyTreeRows(Database& fy, bool withMask)
{
    std::vector<CompanyTreeRow> rows;
    // UNION drops only rows equal in both number and name, so an account named differently in the
    // two tables still comes back twice.
    Recordset rs = withMask ? fy.query("SELECT accnumber, accname FROM corporate UNION"
                                       " SELECT accnumber, accname FROM mask ORDER BY accnumber")
                            : fy.query("SELECT accnumber, accname FROM corporate ORDER BY accnumber");
    for (; !rs.eof(); rs.moveNext()) {
        const CompanyTreeRow r{rs.text(0), rs.text(1)};
        // Comparing with the last kept row is enough because the query's order puts equal account
        // numbers next to each other.
        if (!rows.empty() && rows.back().account == r.account) continue;
        rows.push_back(r);
    }
    return rows;
}

QString companyNodeKey(const QString& companyName) { return "C_" + companyName; }
QString expenseClassKey() { return QStringLiteral("CEExpenses"); }
QString revenueClassKey() { return QStringLiteral("CRREVENUES"); }
QString companyAccountKey(const QString& account) { return "A_" + account; }

ClassTotals loadClassTotals(Database& fy, const QString& classLetter)
{
    ClassTotals t;
    for (Recordset rs = fy.table("CorpGroup"); !rs.eof(); rs.moveNext()) {
        if (rs.text("GrCorpclass") != classLetter) continue;
        for (int m = 0; m < 12; ++m) {
            const Currency a = rs.currency(8 + m);
            const Currency b = rs.currency(20 + m);
            // Each amount goes into its month and into the twelve-month total, which keeps the two
            // in step.
            t.months.actual[m] += a;
            t.months.budget[m] += b;
            t.totalActual += a;
            t.totalBudget += b;
        }
        // The to-date figures are the groups' own stored fields, added up as they are and not
        // derived from the months.
        t.ytdActual += rs.currency(6);
        t.ytdBudget += rs.currency(7);
    }
    return t;
}

std::array<QString, 6> classStatistics(const ClassTotals& t, int monthsProcessed)
{
    QString average = "0";
    if (monthsProcessed > 0) {
        // Fifteen significant digits: 1000 over 3 months gives "333.333333333333". The number is
        // written with a point, which is then replaced by the session's separator, or kept when
        // none is set.
        average = QString::number(t.totalActual.toDouble() / monthsProcessed, 'g', 15);
        const QString sep = session().decimalSep.isEmpty() ? QStringLiteral(".") : session().decimalSep;
        average.replace('.', sep);
    }
    return {plainAmount(t.ytdActual),
            plainAmount(t.ytdBudget),
            plainAmount(t.ytdBudget - t.ytdActual),
            plainAmount(t.totalBudget),
            plainAmount(t.totalBudget - t.totalActual),
            average};
}

CompanyAccountRecord loadCompanyAccount(Database& fy, const QString& account)
{
    CompanyAccountRecord r;
    // The order of the tables is the precedence: mask is queried only when corporate has no row
    // for the account. The table name is one of these two literals, while the account is bound as
    // a parameter.
    for (const char* table : {"corporate", "mask"}) {
        Recordset rs = fy.query(QString("SELECT * FROM ") + table + " WHERE accnumber = ?", {account});
        if (rs.eof()) continue;
        r.found = true;
        r.table = QString::fromLatin1(table);
        r.account = rs.text(0);
        for (int m = 1; m <= 12; ++m) {
            r.amounts.actual[m - 1] = rs.currency(m + 1);
            r.amounts.budget[m - 1] = rs.currency(m + 13);
        }
        r.ytdActual = rs.currency("yeartodateactual");
        r.ytdBudget = rs.currency("yeartodatebudget");
        r.budgetCy = rs.currency("budgetcy");
        r.monthlyAverage = rs.currency("moavgytd");
        return r;
    }
    // Neither table has the account: found stays false and the amounts keep their defaults.
    return r;
}

std::array<std::pair<Currency, Currency>, 4> quarterSums(const MonthlyGrid& grid)
{
    std::array<std::pair<Currency, Currency>, 4> q{};
    // Integer division picks the quarter, so row 7 goes to q[2]. The limit of 12 keeps any further
    // row out, and a shorter grid leaves the later quarters at zero.
    for (int i = 0; i < 12 && i < grid.rows.size(); ++i) {
        q[i / 3].first += grid.rows[i].actual;
        q[i / 3].second += grid.rows[i].budget;
    }
    return q;
}

QString companyViewFailure(const QString& stepLetter)
{
    return "ViewCorp - Error 001" + stepLetter + ". Contact Brannock";
}

std::vector<CompanyTreeRow> loadCompanyTreeRows(bool withMask)
{
    Database fy = Database::openApp(session().fyDatabaseFile);
    return loadCompanyTreeRows(fy, withMask);
}

ClassTotals loadClassTotals(const QString& classLetter)
{
    Database fy = Database::openApp(session().fyDatabaseFile);
    return loadClassTotals(fy, classLetter);
}

CompanyAccountRecord loadCompanyAccount(const QString& account)
{
    Database fy = Database::openApp(session().fyDatabaseFile);
    return loadCompanyAccount(fy, account);
}

} // namespace orv::views
