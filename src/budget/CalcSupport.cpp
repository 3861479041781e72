/*
 * Holds the steps the budget calculators share: reading numbers out of texts, loading the year's
 * record and the account rows, and summing budgets by account type. A row goes through
 * readAccountRow() first and restartBudget() after it, which needs the actual amounts already
 * read. Totals gather in the CalcContext while rows are stored and reach the run's totals through
 * addStoredBudgetsToTotals(). Texts that are no number and types that are not known give 0 or -1
 * instead of an error.
 */
#include "budget/CalcSupport.h"

#include "budget/BudgetSql.h"
#include "budget/CalcContext.h"
#include "data/Database.h"
#include "data/Files.h"
#include "data/Session.h"

namespace orv {
namespace calc {

double leadingNumber(const QString& text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    QString digits;
    if (i < n && (text[i] == '-' || text[i] == '+')) digits += text[i++];
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
        else if (c == '.' && !point) {
            digits += c;
            point = true;
        } else
            break;
    }
    bool ok = false;
    const double v = digits.toDouble(&ok);
    // A lone sign or period, or no digits at all, does not convert and gives 0.
    return ok ? v : 0.0;
}

// The fraction is cut off towards zero: "-3.9" gives -3.
int leadingInt(const QString& text) { return int(leadingNumber(text)); }

Currency quotientToCents(Currency amount, qint64 divisor)
{
    // Raw amounts are ten-thousandths, so dividing by a further 100 gives whole cents and the last
    // factor turns them back. 0.25 / 2 is 2500 / 200 = 12.5, rounded to 12 cents, raw 1200.
    return Currency::fromRaw(divRoundHalfEven(amount.raw(), divisor * 100) * 100);
}

YearRecord readYearRecord() { return readYearRecord(OpenYear::ofSession()); }

YearRecord readYearRecord(const OpenYear& s)
{
    YearRecord y;
    Database db = s.open(companyListFileName());
    BudgetStatement st(db,
        "SELECT fybegins, fyends, fybasehistory, fybasemonth, fybasesalary, fybonus1acc, fybonus2acc,"
        " fyhststart, fyallowcontracts, fyallowsubjects, fyimport, fycurrent, fyavgcurrent, fyavglast,"
        " fyhstavgcfy, fyhstavgLfy, fymanualflag, fymeritflag, fyhstyears, fymonthsprocessed,"
        " Fyjanflag, Fyfebflag, Fymarflag, Fyaprflag, Fymayflag, Fyjunflag, Fyjulflag, Fyaugflag,"
        " Fysepflag, Fyoctflag, Fynovflag, Fydecflag, fySalaryAccount, fyFiscalyear, fylastupdated, fylastbudget"
        " FROM fiscalyear WHERE fyconumber = ? AND fyFiscalyear = ? AND fystatus = ?");
    st.bindText(1, s.companyNumber).bindText(2, s.openFiscalYear).bindText(3, s.fyStatus);
    // Without a matching record the defaults go back with found still false, which callers have to
    // test.
    if (!st.next()) return y;
    y.found = true;
    y.begins = st.text(0);
    y.ends = st.text(1);
    y.baseHistory = st.text(2);
    y.baseMonth = st.text(3);
    y.baseSalary = st.text(4);
    y.bonus1Account = st.text(5);
    y.bonus2Account = st.text(6);
    y.historyStart = st.text(7);
    y.allowContracts = st.yesNo(8);
    y.allowSubjects = st.yesNo(9);
    y.payrollImport = st.yesNo(10);
    y.currentFy = st.yesNo(11);
    y.avgCurrent = st.yesNo(12);
    y.avgLast = st.yesNo(13);
    y.historyAvgCurrent = st.yesNo(14);
    y.historyAvgLast = st.yesNo(15);
    y.manualFlag = st.yesNo(16);
    y.meritFlag = st.yesNo(17);
    y.historyYears = int(st.integer(18));
    y.monthsProcessed = int(st.integer(19));
    // The numbers are positions in the select list above: 20 to 31 are the month flags from
    // January to December. A column added in the middle shifts all those after it.
    for (int m = 0; m < 12; ++m) y.processed[m] = st.yesNo(20 + m);
    y.salaryAccount = st.text(32);
    y.fiscalYear = st.text(33);
    y.lastUpdated = st.text(34);
    y.lastBudget = st.text(35);
    return y;
}

std::optional<YearRecord> yearRecordOrStop(CalcContext& ctx, const QString& stopText)
{
    // Takes the year kept in the context, not the session's, since a run on a worker thread must
    // not read the session.
    YearRecord year = readYearRecord(ctx.year());
    if (year.found) return year;
    calculatorStop(ctx, stopText);
    return std::nullopt;
}

const QString& accountColumns()
{
    static const QString cols
        = "ccenterno, accnumber, vendornumber,"
          " janactual, febactual, maractual, apractual, mayactual, junactual,"
          " julactual, augactual, sepactual, octactual, novactual, decactual,"
          " janbud, febbud, marbud, aprbud, maybud, junbud, julbud, augbud, sepbud, octbud, novbud, decbud,"
          " yeartodateactual, yeartodatebudget, budgetcy, moavgytd, manualflag";
    return cols;
}

void readAccountRow(const BudgetStatement& st, AccountRow& row)
{
    // Column 0 is the row id, which the caller's select puts before accountColumns(); the 32 names
    // there then fill 1 to 32, with actuals from 4 and budgets from 16. The list and these numbers
    // must change together.
    row.rowId = st.integer(0);
    row.center = st.text(1);
    row.account = st.text(2);
    row.vendor = st.text(3);
    row.vendorNull = st.isNull(3);
    for (int m = 0; m < 12; ++m) {
        row.actual[m] = st.currency(4 + m);
        row.budget[m] = st.currency(16 + m);
    }
    row.ytdActual = st.currency(28);
    row.ytdBudget = st.currency(29);
    row.budgetCy = st.currency(30);
    row.monthlyAverage = st.currency(31);
    row.manual = st.yesNo(32);
    // Cleared first because a caller may reuse the row and the loop only adds. The sum is taken
    // now, as restartBudget() overwrites months and the former total could not be worked out
    // afterwards.
    row.budgetAsRead = Currency();
    for (const Currency& b : row.budget) row.budgetAsRead += b;
}

qint64 countAccounts(Database& fy)
{
    BudgetStatement st(fy, "SELECT count(*) FROM accounts");
    return st.next() ? st.integer(0) : 0;
}

void restartBudget(const CalcContext& ctx, AccountRow& row)
{
    // Months count from 1 in the options and from 0 in the arrays: option 2 for March copies
    // actual[2] to budget[2].
    for (int m = 1; m <= 12; ++m) {
        const int option = ctx.monthOption(m);
        if (option == 1)
            row.budget[m - 1] = Currency();
        else if (option == 2)
            row.budget[m - 1] = row.actual[m - 1];
    }
}

int modeClass(QByteArrayView mode)
{
    // Only a single upper-case letter counts; "e", "EE" and an empty mode all give -1.
    if (mode.size() != 1) return -1;
    switch (mode[0]) {
    case 'E': return 0;
    case 'R': return 1;
    case 'C': return 2;
    default: return -1;
    }
}

int modeClass(const QString& mode)
{
    // Characters beyond ASCII are turned away before the narrowing to char, which could make a
    // known letter of them: U+0145 would become 0x45, "E".
    if (mode.size() != 1 || mode[0].unicode() >= 0x80) return -1;
    const char c = char(mode[0].unicode());
    return modeClass(QByteArrayView(&c, 1));
}

void addStoredBudgetsToTotals(CalcContext& ctx)
{
    // This adds to what the totals hold, so a second call in the same run would count the stored
    // budgets twice.
    for (size_t i = 0; i < 3; ++i) ctx.totals()[i] += ctx.storedTotals()[i];
}

// Adding the message does not end the calculation; the caller has to return by itself, as
// yearRecordOrStop() does.
void calculatorStop(CalcContext& ctx, const QString& text) { ctx.messages().add(text, MsgIcon::Critical, QString()); }

} // namespace calc
} // namespace orv
