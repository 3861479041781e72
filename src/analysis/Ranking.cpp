/*
 * Ranks corporate accounts and cost centers by amount and works out how much of a total the
 * leading accounts make up. The row queries sort in SQL, and the ranking functions rely on that
 * order: they walk the rows once and do not sort. For accounts the class total has to be loaded
 * first, because the share count divides by it; for centers the total is summed during the
 * ranking. RankEntries gathers the chart entries for both. The overloads without a Database open
 * the session's fiscal year for the call and pass it on.
 */
#include "analysis/Ranking.h"

#include "data/Database.h"
#include "data/Format.h"
#include "data/Session.h"

#include <cmath>

namespace orv::analysis {

void RankEntries::add(const QString& label, Currency amount)
{
    // The position alone decides the slot, so rows must arrive in ranked order. With 25 rows, rows
    // 1 to 19 fill slots 1 to 19 and slot 0 ends up with the sum of rows 20 to 25.
    ++count;
    if (count < 20) {
        values[count] = amount;
        labels[count] = label;
    } else {
        values[0] += amount;
        labels[0] = QStringLiteral("other");
    }
}

ChartPoints RankEntries::chart() const
{
    ChartPoints p;
    const int n = qMin(count, 20);
    for (int i = 1; i <= n; ++i) {
        // Slot 0 comes out last: with 25 rows n is 20 and i = 20 maps to slot 0, while with 12
        // rows slot 0 is not read.
        const int e = i <= 19 ? i : 0;
        p.labels << labels[e];
        p.values << values[e];
    }
    return p;
}

// ---- top 20

Currency ClassTotals::total(bool expenses, RankMeasure measure) const
{
    switch (measure) {
    case RankMeasure::Actual: return expenses ? expActual : revActual;
    case RankMeasure::Budget: return expenses ? expBudgetYear : revBudgetYear;
    case RankMeasure::Deviation: return expenses ? expBalance : revBalance;
    }
    return {};
}

ClassTotals loadClassTotals(Database& fy)
{
    ClassTotals t;
    for (Recordset rs = fy.table("corporate"); !rs.eof(); rs.moveNext()) {
        const QString type = rs.text("acctype");
        const Currency a = rs.currency("yeartodateactual");
        const Currency by = rs.currency("budgetcy");
        const Currency bd = rs.currency("yeartodatebudget");
        if (type == "E") {
            t.expActual += a;
            t.expBudgetYear += by;
            t.expBudgetToDate += bd;
            // Budget minus actual for both classes, the same sign as the deviation in
            // CorporateRow::amount, so a deviation's share divides like by like.
            t.expBalance += bd - a;
        } else if (type == "R") {
            t.revActual += a;
            t.revBudgetYear += by;
            t.revBudgetToDate += bd;
            t.revBalance += bd - a;
        }
    }
    return t;
}

Currency CorporateRow::amount(RankMeasure measure) const
{
    switch (measure) {
    case RankMeasure::Actual: return ytdActual;
    case RankMeasure::Budget: return budgetCy;
    case RankMeasure::Deviation: return ytdBudget - ytdActual;
    }
    return {};
}

QList<CorporateRow> top20Rows(Database& fy, RankMeasure measure, const QString& rankClass)
{
    // Amounts are stored in ten-thousandths: 0.01 is 100.
    QString sql = "SELECT accnumber, accname, yeartodateactual, yeartodatebudget, budgetcy FROM corporate"
                  " WHERE acctype = ?";
    // The bounds are strict, so a deviation of exactly 0.01 (raw 100) is left out. Accounts over
    // budget have negative deviations and come last.
    if (measure == RankMeasure::Deviation)
        sql += " AND (yeartodatebudget - yeartodateactual > 100 OR yeartodatebudget - yeartodateactual < -100)"
               " ORDER BY (yeartodatebudget - yeartodateactual) DESC, accnumber";
    else if (measure == RankMeasure::Actual)
        sql += " ORDER BY yeartodateactual DESC, accnumber";
    else
        sql += " ORDER BY budgetcy DESC, accnumber";
    QList<CorporateRow> rows;
    for (Recordset rs = fy.query(sql, {rankClass}); !rs.eof(); rs.moveNext())
        rows << CorporateRow{rs.text(0), rs.text(1), rs.currency(2), rs.currency(3), rs.currency(4)};
    return rows;
}

Top20Ranking rankTop20(const QList<CorporateRow>& rows, RankMeasure measure, Currency classTotal)
{
    Top20Ranking r;
    bool stop = false;
    const double total = classTotal.toDouble();
    for (const CorporateRow& row : rows) {
        const Currency amount = row.amount(measure);
        if (measure == RankMeasure::Deviation && std::fabs(amount.toDouble()) < 0.01) continue;
        // Added before the share test, so the chart still receives the rows after the count has
        // stopped.
        r.entries.add(row.account, amount);
        if (classTotal.isZero() || r.shareCount >= 20 || stop) continue;
        // With a total of 1000 and amounts 500, 300 and 100, the running share is 50, then 80,
        // which still passes, then 90, which ends the count at 2 accounts and 80 %.
        const double p = (r.shareAmount + amount).toDouble() / total * 100.0;
        if (p < 80.01) {
            r.shareAmount += amount;
            ++r.shareCount;
        } else if (r.shareCount == 0) {
            // An account of 900 out of 1000 exceeds the limit by itself; it is counted, and stop
            // keeps out those that follow.
            r.shareAmount += amount;
            r.shareCount = 1;
            stop = true;
        } else {
            stop = true;
            // Leaves the percentage as it was for the accounts already counted.
            continue;
        }
        r.sharePercent = Currency::fromDouble(r.shareAmount.toDouble() / total * 100.0);
    }
    return r;
}

QString shareSentence(const Top20Ranking& r, const QString& typeText, const QString& representsText,
                      const QString& suffix)
{
    if (r.shareAmount.isZero()) return QStringLiteral(" ");
    // Rounded down, so 79.99 is shown as 79%.
    const qint64 whole = qint64(std::floor(double(r.sharePercent.raw()) / double(Currency::Scale)));
    return QString::number(r.shareCount) + ' ' + typeText + ' ' + representsText + QString::number(whole) + '%' + suffix;
}

QString shareText(double value, double total)
{
    if (total == 0 || !std::isfinite(total)) return {};
    return formatNumber(value / total * 100.0, "##0.00");
}

// ---- contribution

QList<CenterAmount> contribRows(Database& fy, CenterLevel level, const QString& account, RankMeasure measure)
{
    const char* table = level == CenterLevel::Summary ? "summary" : level == CenterLevel::Virtual ? "virtual" : "accounts";
    // Table and column names cannot be bound as the account is, so they come from fixed literals.
    // Any measure other than Budget reads the actual.
    const char* field = measure == RankMeasure::Budget ? "budgetcy" : "yeartodateactual";
    const QString extra = level == CenterLevel::Working ? QStringLiteral(", vendornumber") : QString();
    const QString sql = QStringLiteral("SELECT ccenterno, %1 FROM %2 WHERE accnumber = ? ORDER BY %1 DESC, ccenterno%3")
                            .arg(QLatin1String(field), QLatin1String(table), extra);
    QList<CenterAmount> rows;
    for (Recordset rs = fy.query(sql, {account}); !rs.eof(); rs.moveNext()) rows << CenterAmount{rs.text(0), rs.currency(1)};
    return rows;
}

ContribRanking rankContrib(const QList<CenterAmount>& rows)
{
    ContribRanking r;
    for (const CenterAmount& row : rows) {
        r.total += row.amount.toDouble();
        r.entries.add(row.center, row.amount);
    }
    return r;
}

AccountChoice firstContribAccount(Database& fy, const QString& salaryAccount)
{
    AccountChoice c;
    Recordset rs = fy.query("SELECT accnumber, accname FROM corporate WHERE accnumber = ?", {salaryAccount});
    // The second query runs only when the salary account is not in corporate.
    if (rs.eof()) rs = fy.query("SELECT accnumber, accname FROM corporate ORDER BY accnumber LIMIT 1");
    if (rs.eof()) return c;
    c.number = rs.text(0);
    c.name = rs.text(1);
    return c;
}

QString centerName(Database& fy, const QString& center)
{
    const QVariant name = fy.scalar("SELECT CostCenterName FROM costcenter WHERE costcenterno = ?", {center});
    return name.isValid() ? name.toString() : QStringLiteral("Cost center name not found!");
}

// ---- on the open fiscal year

namespace {
// The file name is taken from the session at each call, so a change of year there applies from the
// next call on.
Database openYear() { return Database::openApp(session().fyDatabaseFile); }
} // namespace

ClassTotals loadClassTotals()
{
    Database fy = openYear();
    return loadClassTotals(fy);
}

QList<CorporateRow> top20Rows(RankMeasure measure, const QString& rankClass)
{
    Database fy = openYear();
    return top20Rows(fy, measure, rankClass);
}

ContribAccounts loadContribAccounts(const QString& salaryAccount)
{
    ContribAccounts a;
    Database fy = openYear();
    for (Recordset rs = fy.query("SELECT accnumber, accname FROM corporate ORDER BY accnumber"); !rs.eof(); rs.moveNext())
        a.accounts << AccountChoice{rs.text(0), rs.text(1)};
    a.first = firstContribAccount(fy, salaryAccount);
    return a;
}

Contribution loadContribution(CenterLevel level, const QString& account, RankMeasure measure)
{
    Contribution c;
    Database fy = openYear();
    c.rows = contribRows(fy, level, account, measure);
    // names[i] belongs to rows[i]: a center without a name still adds its substitute text, which
    // keeps both lists the same length.
    for (const CenterAmount& row : c.rows) c.names << centerName(fy, row.center);
    c.ranking = rankContrib(c.rows);
    return c;
}

} // namespace orv::analysis
