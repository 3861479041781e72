#include "analysis/Variance.h"

#include "data/Database.h"
#include "data/Months.h"
#include "data/Session.h"
#include "data/Statement.h"

namespace orv::analysis {

double variancePercent(Currency actual, Currency budget)
{
    if (budget.isZero()) return actual > Currency() ? 100.0 : 0.0;
    // floor((actual - budget) / budget * 10000) on the exact amounts: a double quotient could
    // land a hair below a whole number and cut one hundredth too many.
    const __int128 num = __int128(actual.raw() - budget.raw()) * 10000;
    const __int128 den = budget.raw();
    __int128 q = num / den;
    if ((num % den != 0) && ((num < 0) != (den < 0))) q -= 1;
    return double(q) / 100.0;
}

QString plainNumberText(double value)
{
    QString t = QString::number(value, 'g', 15);
    if (t.contains('e')) {
        t = QString::number(value, 'f', 6);
        while (t.contains('.') && (t.endsWith('0') || t.endsWith('.'))) t.chop(1);
    }
    if (t == "-0") t = "0";
    const QString sep = session().decimalSep.isEmpty() ? QStringLiteral(".") : session().decimalSep.left(1);
    t.replace('.', sep);
    return t;
}

std::array<int, 3> quarterMonths(int quarter, int firstMonth)
{
    std::array<int, 3> months{};
    for (int i = 0; i < 3; ++i) months[i] = calendarMonth(3 * (quarter - 1) + i + 1, firstMonth);
    return months;
}

QuarterFigures quarterFigures(const VarianceLine& line, int quarter, int firstMonth)
{
    QuarterFigures f;
    for (int m : quarterMonths(quarter, firstMonth)) {
        f.actual += line.actual[m - 1];
        f.budget += line.budget[m - 1];
    }
    f.percent = variancePercent(f.actual, f.budget);
    return f;
}

namespace {

void readMonths(const Recordset& rs, VarianceLine& line)
{
    for (int m = 1; m <= 12; ++m) {
        line.actual[m - 1] = rs.currency(actualColumn(m));
        line.budget[m - 1] = rs.currency(budgetColumn(m));
    }
    line.ytdActual = rs.currency("yeartodateactual");
    line.ytdBudget = rs.currency("yeartodatebudget");
}

} // namespace

QList<VarianceLine> loadVarianceLines(Database& fy)
{
    // Every row of a large year is read: straight from the engine, the amounts as stored.
    QStringList amounts;
    for (int m = 1; m <= 12; ++m) amounts << "a." + actualColumn(m);
    for (int m = 1; m <= 12; ++m) amounts << "a." + budgetColumn(m);
    amounts << "a.yeartodateactual" << "a.yeartodatebudget";
    Statement rows(fy.handle(),
                   "SELECT a.ccenterno, a.accnumber, b.AccName, " + amounts.join(", ") + " FROM accounts a"
                   " JOIN budgetrules b ON a.ccenterno = b.CcenterNo AND a.accnumber = b.AccNumber"
                   " JOIN costcenter c ON a.ccenterno = c.costcenterno"
                   " ORDER BY a.ccenterno, a.accnumber, a.vendornumber");
    QList<VarianceLine> lines;
    while (rows.step()) {
        VarianceLine& line = lines.emplaceBack();
        line.center = rows.text(0);
        line.title = rows.text(1);
        line.accountName = rows.text(2);
        for (int m = 0; m < 12; ++m) {
            line.actual[m] = rows.amount(3 + m);
            line.budget[m] = rows.amount(15 + m);
        }
        line.ytdActual = rows.amount(27);
        line.ytdBudget = rows.amount(28);
    }
    return lines;
}

QList<VarianceLine> loadCenterTotals(Database& fy, const QString& center, QString* centerLabel)
{
    if (centerLabel) {
        const QVariant name = fy.scalar("SELECT CostCenterName FROM costcenter WHERE costcenterno = ?", {center});
        *centerLabel = name.isValid() ? name.toString() : QStringLiteral("Cost center not found! ");
    }
    QList<VarianceLine> lines;
    for (const char* word : {"Expenses", "Capital", "Revenues"}) {
        VarianceLine line;
        line.center = center;
        line.title = QStringLiteral("Total ") + QLatin1String(word);
        Recordset rs = fy.query("SELECT * FROM costcentertots WHERE costcenterno = ? AND typebudget = ?",
                                {center, QString(QLatin1Char(word[0]))});
        if (!rs.eof()) readMonths(rs, line);
        lines << line;
    }
    return lines;
}

AccountDescription describeAccount(Database& fy, const QString& center, const QString& account)
{
    AccountDescription d;
    Recordset rs = fy.query("SELECT AccName, CalcMode FROM budgetrules WHERE CcenterNo = ? AND AccNumber = ?",
                            {center, account});
    if (rs.eof()) return d;
    d.found = true;
    d.name = rs.text(0);
    d.mode = rs.text(1);
    return d;
}

// ---- on the open fiscal year

QList<VarianceLine> loadVarianceLines()
{
    Database fy = Database::openApp(session().fyDatabaseFile);
    return loadVarianceLines(fy);
}

QList<VarianceLine> loadCenterTotals(const QString& center, QString* centerLabel)
{
    Database fy = Database::openApp(session().fyDatabaseFile);
    return loadCenterTotals(fy, center, centerLabel);
}

AccountDescription describeAccount(const QString& center, const QString& account)
{
    Database fy = Database::openApp(session().fyDatabaseFile);
    return describeAccount(fy, center, account);
}

} // namespace orv::analysis
