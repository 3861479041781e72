/*
 * Recomputes the budget months of the accounts with a few large SQL statements in place of
 * row-by-row work. prepareFloor must run first on the connection, since it adds the SQL functions
 * and temporary tables the steps share. Each step then empties floor_amounts, fills it with twelve
 * amounts per account rowid and has writeAmounts copy them into accounts. Steps read what earlier
 * ones wrote: contracts and subjects add to H accounts, and based accounts read their base row.
 * Contract and subject amounts come from the C++ projection and schedule functions.
 */
#include "GenerationFloor.h"

#include "budget/BudgetSql.h"
#include "budget/CalcSupport.h"
#include "budget/ContractProjection.h"
#include "budget/SubjectSchedule.h"
#include "data/Currency.h"
#include "data/Database.h"
#include "data/Files.h"
#include "data/Months.h"
#include "data/Session.h"

#include <sqlite3.h>

namespace orv::bench {

using calc::leadingInt;

namespace {

// The system's rounding rule as SQL functions.
void fnDivEven(sqlite3_context* c, int, sqlite3_value** v)
{
    // A zero divisor gives 0. SQLite reads a NULL argument as 0 here, so a NULL amount also ends
    // as 0 and not as NULL.
    const qint64 den = sqlite3_value_int64(v[1]);
    sqlite3_result_int64(c, den == 0 ? 0 : divRoundHalfEven(sqlite3_value_int64(v[0]), den));
}
// An amount (ten-thousandths) times a factor, as Currency * double stores it.
void fnCurMul(sqlite3_context* c, int, sqlite3_value** v)
{
    // A NULL amount or factor is read as 0, so callers may pass a month column that is not filled.
    sqlite3_result_int64(c, (Currency::fromRaw(sqlite3_value_int64(v[0])) * sqlite3_value_double(v[1])).raw());
}
// A computed value as an amount, as Currency::fromDouble stores it.
void fnCurFrom(sqlite3_context* c, int, sqlite3_value** v)
{
    sqlite3_result_int64(c, Currency::fromDouble(sqlite3_value_double(v[0])).raw());
}
// amount x percent / 100 rounded to the cent in one rounding (a payroll increase).
void fnPercentCents(sqlite3_context* c, int, sqlite3_value** v)
{
    const double raw = double(sqlite3_value_int64(v[0]));
    // Dividing by 100 twice gives cents, and times 100 returns to ten-thousandths. 3 percent of
    // 2000.50 is 20005000 * 3 / 10000 = 6001.5 cents, rounded to the even 6002 and returned as
    // 600200, or 60.02.
    sqlite3_result_int64(c, roundHalfEven(raw * sqlite3_value_double(v[1]) / 100.0 / 100.0) * 100);
}

// Gives "m1, m2, ... m12" for "m%1". QString::arg replaces every %1 in the pattern, so "sum(m%1)
// AS m%1" works too.
QString months(const QString& pattern) // "%1" = month number 1..12
{
    QStringList parts;
    for (int m = 1; m <= 12; ++m) parts << pattern.arg(m);
    return parts.join(", ");
}
// The two-digit form is needed for the columns det01 to det12.
QString months2(const QString& pattern) // "%1" = month number 01..12
{
    QStringList parts;
    for (int m = 1; m <= 12; ++m) parts << pattern.arg(QString::number(m).rightJustified(2, '0'));
    return parts.join(", ");
}
QString budgetMonths(const QString& alias = {})
{
    QStringList parts;
    for (int m = 1; m <= 12; ++m) parts << (alias.isEmpty() ? "" : alias + ".") + budgetColumn(m);
    return parts.join(", ");
}
// A month expression of the account's budget or actual column: "%B" and "%A" stand for them.
QString perMonth(const QString& expr)
{
    QStringList parts;
    for (int m = 1; m <= 12; ++m) {
        QString e = expr;
        // %M is the plain month number, used to reach the m1 to m12 columns of the temporary
        // tables next to the named month columns of accounts.
        e.replace("%B", budgetColumn(m)).replace("%A", actualColumn(m)).replace("%M", QString::number(m));
        parts << e;
    }
    return parts.join(", ");
}

// The amounts of floor_amounts written into their account rows with one UPDATE.
void writeAmounts(Database& fy, bool manualToo = false)
{
    QString set = "(" + budgetMonths() + (manualToo ? ", manualflag" : "") + ") = (SELECT " + months("f.m%1")
        + (manualToo ? ", f.manual" : "") + " FROM floor_amounts f WHERE f.id = accounts.rowid)";
    // The WHERE clause matters: without it, accounts missing from floor_amounts would have their
    // months set to NULL. As id is the primary key, an account has at most one row to take its
    // amounts from.
    fy.exec("UPDATE accounts SET " + set + " WHERE rowid IN (SELECT id FROM floor_amounts)");
}

// Expects budgetrules under the alias r. NULL, empty and all-space bases count alike as no base.
QString blankBase() { return "coalesce(trim(r.BaseAccount), '') = ''"; }

// The history of the past years summed by account: the number of years found and the sum of
// their monthly amounts rounded to the cent.
void historySums(Database& fy, bool useBudget)
{
    const Session& s = session();
    QStringList years;
    // The company's own history (vendor "001"), of the years before the open one.
    QVariantList params{s.companyNumber, QStringLiteral("001")};
    // With open year 1992 and two history years this asks for 1991 and 1990.
    for (int i = 1; i <= s.fyHstYears; ++i) {
        years << "?";
        params << QString::number(leadingInt(s.currentFy) - i);
    }
    // Cleared before the early return, so that with no history years the callers find no sums
    // instead of those of a previous call.
    fy.exec("DELETE FROM floor_history");
    if (years.isEmpty()) return;
    // A year's amount divided by 1200 is the monthly amount in cents, and times 100 puts it back
    // in ten-thousandths: 1000.00 is 10000000, which gives 8333 and then 833300, or 83.33. Each
    // year is rounded before the sum, so summing first could differ by cents.
    fy.exec(QString("INSERT INTO floor_history SELECT hstccenterno, hstaccnumber, count(*), sum(div_even(")
            + (useBudget ? "hstbudget" : "hstactual")
            + ", 1200) * 100) FROM hist.history WHERE hstcompany = ? AND hstvendornumber = ?"
              " AND HSTfiscalyear IN ("
            + years.join(", ") + ") GROUP BY hstccenterno, hstaccnumber",
        params);
}

// The rule constant c as a history factor applied to an amount expression (0 leaves it).
QString historyFactor(const QString& amount, const QString& c)
{
    // The constant is a percentage change: 5 multiplies by 1.05, -10 by 0.90, and -100 or less
    // gives 0.
    return "CASE WHEN " + c + " > 0 THEN cur_mul(" + amount + ", " + c + " / 100.0 + 1) WHEN " + c + " < 0 AND " + c
        + " > -100 THEN cur_mul(" + amount + ", (" + c + " + 100) / 100.0) WHEN " + c + " <= -100 THEN 0 ELSE "
        + amount + " END";
}

} // namespace

// Tells whether the statements below fit the open year. It stops at the first condition that fails
// and writes the reason to why, which must point to a string; on success why is left as it was.
bool floorAssumptionsHold(QString* why)
{
    const Session& s = session();
    for (int m = 0; m < 12; ++m)
        if (s.monthOption[m] != 1) {
            *why = "month options other than 1";
            return false;
        }
    const calc::YearRecord y = calc::readYearRecord();
    if (!y.found || y.manualFlag || s.fyManualFlag || leadingInt(s.fyBegins) != 1 || leadingInt(y.begins) != 1) {
        *why = "a year other than January to December without manual entries";
        return false;
    }
    Database fy = Database::openApp(s.fyDatabaseFile);
    // The steps select accounts by the flag of their rule, so an account without a rule would
    // simply be passed over.
    if (fy.scalar("SELECT count(*) FROM accounts a WHERE NOT EXISTS (SELECT 1 FROM budgetrules r"
                  " WHERE r.CcenterNo = a.ccenterno AND r.AccNumber = a.accnumber)")
            .toLongLong()
        != 0) {
        *why = "accounts without a rule";
        return false;
    }
    return true;
}

// Functions, temporary tables and the attached database belong to this one connection, so the
// steps must be given the same fy. Call it once per connection: the CREATE statements fail if the
// tables are already there.
void prepareFloor(Database& fy)
{
    sqlite3* db = fy.handle();
    sqlite3_create_function(db, "div_even", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fnDivEven, nullptr, nullptr);
    sqlite3_create_function(db, "cur_mul", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fnCurMul, nullptr, nullptr);
    sqlite3_create_function(db, "cur_from", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fnCurFrom, nullptr, nullptr);
    sqlite3_create_function(
        db, "percent_cents", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fnPercentCents, nullptr, nullptr);
    // historySums reads the past years under the name hist.
    fy.attach(appFile(session().companyDatabaseFile), "hist", true);
    // Steps other than historyFloor leave manual NULL, which does no harm because only
    // historyFloor has it written.
    fy.exec("CREATE TEMP TABLE floor_amounts (id INTEGER PRIMARY KEY, " + months("m%1") + ", manual)");
    fy.exec("CREATE TEMP TABLE floor_history (c TEXT, acc TEXT, n INTEGER, s INTEGER, PRIMARY KEY (c, acc))");
    fy.exec("CREATE TEMP TABLE floor_groups (g TEXT PRIMARY KEY, " + months("m%1") + ")");
    fy.exec("CREATE TEMP TABLE floor_payments (c TEXT, acc TEXT, " + months("m%1") + ")");
    fy.exec("CREATE TEMP TABLE floor_based (id INTEGER PRIMARY KEY, c TEXT, acc TEXT, v TEXT, flag TEXT, base TEXT,"
            " f REAL)");
    // Serves the lookup of a base row by center, account and vendor in basedOnAccountFloor.
    fy.exec("CREATE INDEX temp.floor_based_key ON floor_based (c, acc, v)");
    fy.exec("CREATE TEMP TABLE floor_payroll (pc TEXT PRIMARY KEY, " + months("m%1") + ")");
    fy.exec("CREATE TEMP TABLE floor_quantities (k TEXT PRIMARY KEY, " + months("q%1") + ")");
}

// Gives the H accounts without a base one monthly average in all twelve months, adjusted by the
// rule's percentage. It replaces the budget, so it must come before the contract and subject
// steps, which add to it.
void historyFloor(Database& fy)
{
    const Session& s = session();
    const calc::YearRecord y = calc::readYearRecord();
    const bool useBudget = leadingInt(y.baseHistory) != 0;
    historySums(fy, useBudget);

    // The open-year months that count, from the start month on.
    QStringList open;
    {
        const QString start = y.historyStart.trimmed();
        bool from = false;
        for (int m = 1; m <= 12; ++m) {
            // Once the start month is met, from stays true to December. A start that matches no
            // month leaves the list empty and the open-year average 0.
            if (QString::number(m).rightJustified(2, '0') == start) from = true;
            if (from && y.processed[m - 1]) open << "a." + (useBudget ? budgetColumn(m) : actualColumn(m));
        }
    }
    const QString openAverage = y.historyAvgCurrent && !open.isEmpty()
        ? "div_even(" + open.join(" + ") + ", " + QString::number(open.size()) + ")"
        : QString("0");
    const QString p = QString::number(s.monthsProcessed);
    QString amount;
    // With both averages on, each is weighted by its months. Two past years averaging 100 and six
    // processed months averaging 150 give (100 * 24 + 150 * 6) / 30 = 110. The CASE covers the
    // account with no past years when no month is processed either. With both averages off, oa is
    // the literal 0.
    if (y.historyAvgLast && y.historyAvgCurrent)
        amount = "CASE WHEN 12 * n + " + p + " <> 0 THEN div_even(pa * 12 * n + oa * " + p + ", 12 * n + " + p
            + ") ELSE 0 END";
    else if (y.historyAvgLast)
        amount = "pa";
    else
        amount = "oa";
    fy.exec("DELETE FROM floor_amounts");
    // The single value x is repeated for the twelve months, and the trailing 0 clears manualflag.
    // The left join keeps accounts without past years, whose pa is then 0.
    fy.exec("INSERT INTO floor_amounts SELECT id, " + QStringList(12, "x").join(", ") + ", 0 FROM (SELECT id, "
        + historyFactor(amount, "c")
        + " AS x FROM (SELECT a.rowid AS id, coalesce(r.CalcConstant, 0) AS c, coalesce(h.n, 0) AS n,"
          " CASE WHEN coalesce(h.n, 0) > 0 THEN div_even(h.s, h.n) ELSE 0 END AS pa, "
        + openAverage
        + " AS oa FROM accounts a JOIN budgetrules r ON r.CcenterNo = a.ccenterno AND r.AccNumber = a.accnumber"
          " LEFT JOIN floor_history h ON h.c = a.ccenterno AND h.acc = a.accnumber"
          " WHERE r.CalcFlag = 'H' AND "
        + blankBase() + "))");
    writeAmounts(fy, true);
}

// Works in two passes that must keep their order: payroll totals go into each working center's
// salary account, then the other S accounts are computed from that account's budget. Without
// payroll import the first pass is skipped and the salary account is used as it stands.
void salaryFloor(Database& fy)
{
    const calc::YearRecord y = calc::readYearRecord();
    fy.exec("DELETE FROM floor_amounts");
    if (y.payrollImport) {
        fy.exec("UPDATE costcenter SET costcentersalaryacct = 0, costcentersalarybud = 0 WHERE CostCenterType = 'W'");
        // Each payroll line paid from its first to its last paid month, its increase once from
        // its start month on; summed by center into the salary account's row.
        const QString paid = "(b BETWEEN 1 AND 12 AND %1 >= b AND (e < b OR %1 <= e))";
        // An end month before the first month means no end. The increase applies from month im on,
        // provided im itself is a paid month. Pay of 2000 with 3 percent from month 7, paid 1 to
        // 12, gives 2000 up to June and 2060 from July.
        QString pay = "CASE WHEN " + paid.arg("%M") + " THEN pay + CASE WHEN inc > 0 AND im <= %M AND "
            + paid.arg("im") + " THEN percent_cents(pay, inc) ELSE 0 END ELSE 0 END";
        QStringList sums;
        for (int m = 1; m <= 12; ++m) sums << "sum(" + QString(pay).replace("%M", QString::number(m)) + ")";
        fy.exec("DELETE FROM floor_payroll");
        // Type M salaries are taken as monthly. Any other type is treated as yearly and brought to
        // a monthly amount in whole cents, so 24000 becomes 2000.
        fy.exec("INSERT INTO floor_payroll SELECT pc, " + sums.join(", ")
            + " FROM (SELECT PayCostCenter AS pc, CAST(paybeginpay AS INTEGER) AS b,"
              " CAST(payendpay AS INTEGER) AS e, CAST(PayStartMonth AS INTEGER) AS im, coalesce(PayIncrease, 0) AS inc,"
              " CASE WHEN PaySalaryType = 'M' THEN coalesce(PayBudgetSalary, 0)"
              " ELSE div_even(coalesce(PayBudgetSalary, 0), 1200) * 100 END AS pay FROM payroll) GROUP BY pc");
        // A center without payroll lines still gets a row, with zeros, so its salary account does
        // not keep old amounts.
        fy.exec("INSERT INTO floor_amounts (id, " + months("m%1") + ") SELECT s.rowid, " + months("coalesce(p.m%1, 0)")
            + " FROM costcenter cc JOIN accounts s ON s.ccenterno = trim(cc.costcenterno)"
              " AND s.accnumber = trim(cc.CostCenterAccount) AND s.vendornumber = '001'"
              " LEFT JOIN floor_payroll p ON p.pc = trim(cc.costcenterno) WHERE cc.CostCenterType = 'W'");
        // The second pass reads these salaries from accounts, so they must be written now. The
        // table is then emptied, as leftover rows would be written again.
        writeAmounts(fy);
        fy.exec("DELETE FROM floor_amounts");
    }

    // The S accounts: bonus accounts a percentage, the others a share of the center's salary.
    const QString bonus1 = y.bonus1Account.trimmed(), bonus2 = y.bonus2Account.trimmed();
    const QString salary = "coalesce(s.%B, 0)";
    // A constant of 15 is a share of 0.15; one that is NULL, not positive or above 100 gives 0.
    const QString share = "CASE WHEN r.CalcConstant > 0 AND r.CalcConstant <= 100 THEN r.CalcConstant / 100.0"
                          " ELSE 0.0 END";
    const QString vacationLink = "upper(trim(r.VacationLink)) IN ('Y', 'YES', 'TRUE', '-1', '1')";
    QStringList vac{"vacjan", "vacfeb", "vacmar", "vacapr", "vacmay", "vacjun", "vacjul", "vacaug", "vacsep", "vacoct",
        "vacnov", "vacdec"};
    QStringList bon{"Bjan", "Bfeb", "Bmar", "Bapr", "Bmay", "Bjun", "Bjul", "Baug", "Bsep", "Boct", "Bnov", "Bdec"};
    QStringList amounts;
    for (int m = 1; m <= 12; ++m) {
        QString sal = QString(salary).replace("%B", budgetColumn(m));
        // Three cases per month: a bonus account takes its Bonus row's percentage of the salary,
        // or 0 without such a row; a vacation-linked account takes its share of the average salary
        // per employee times the month's vacation figure; the rest take a plain share. With salary
        // 50000, 10 employees, vacation 2 and share 0.15 the second case gives 0.15 * 2 * 50000 /
        // 10 = 1500. Its test on employees also prevents a division by zero.
        amounts << "CASE WHEN trim(a.accnumber) IN (?1, ?2) THEN CASE WHEN bo.Bid IS NULL THEN 0 ELSE cur_mul(" + sal
                + ", bo." + bon[m - 1] + " / 100.0) END WHEN " + vacationLink + " THEN CASE WHEN " + sal
                + " > 0 AND cc.employees > 0 THEN cur_from((" + share + ") * cc." + vac[m - 1] + " * (" + sal
                + " / 10000.0) / cc.employees) ELSE 0 END ELSE cur_mul(" + sal + ", " + share + ") END";
    }
    // The salary account is left out, since it must keep its payroll total and not become a share
    // of itself. If both bonus accounts are the same, 'b2' is tested first and wins.
    fy.exec("INSERT INTO floor_amounts (id, " + months("m%1") + ") SELECT a.rowid, " + amounts.join(", ")
            + " FROM accounts a JOIN budgetrules r ON r.CcenterNo = a.ccenterno AND r.AccNumber = a.accnumber"
              " JOIN costcenter cc ON cc.costcenterno = a.ccenterno"
              " LEFT JOIN accounts s ON s.ccenterno = a.ccenterno AND s.accnumber = trim(cc.CostCenterAccount)"
              " AND s.vendornumber = '001'"
              " LEFT JOIN Bonus bo ON bo.Bid = CASE WHEN trim(a.accnumber) = ?2 THEN 'b2'"
              " WHEN trim(a.accnumber) = ?1 THEN 'b1' END"
              " WHERE r.CalcFlag = 'S' AND trim(a.accnumber) <> trim(cc.CostCenterAccount)",
        {bonus1, bonus2});
    writeAmounts(fy);
}

// Projects the contracts one by one into floor_payments, then adds them up per account. C accounts
// start from 0, while H accounts without a base keep what they hold and have the payments added,
// so a second run without historyFloor in between would count them twice.
void contractsFloor(Database& fy)
{
    const Session& s = session();
    // The payments of each contract that counts in the year, by the one projection rule.
    fy.exec("DELETE FROM floor_payments");
    {
        Database company = Database::openApp(s.companyDatabaseFile);
        BudgetStatement contracts(company,
            "SELECT ctcostcenter, ctaccount, " + contractTermsColumns() + " FROM Contracts WHERE ctcompany = ? AND"
            " ((? = 'R' AND trim(ctinrevisedfy) = 'Y') OR (? = 'N' AND trim(ctinnextfy) = 'Y'))");
        // The status is bound twice: R takes contracts marked for the revised year, N those for
        // the next one, and any other status takes none.
        contracts.bindText(1, s.companyNumber).bindText(2, s.fyStatus).bindText(3, s.fyStatus);
        BudgetStatement insert(fy, "INSERT INTO floor_payments VALUES (?, ?, " + QStringList(12, "?").join(", ") + ")");
        EcoRatesFile rates;
        const FiscalYearFrame year = FiscalYearFrame::fromSession();
        QHash<QString, std::vector<SubjectTerms>> groups;
        while (contracts.next()) {
            const ContractTerms c = contractTermsAt(contracts, 2);
            std::vector<SubjectTerms> none;
            const QString subject = c.subject.trimmed();
            if (!subject.isEmpty() && subject != "0000000") {
                const QString g = subject.left(4);
                // Each subject group is loaded once and then reused for every contract that names
                // it.
                if (!groups.contains(g)) groups.insert(g, loadSubjectGroup(fy, g));
                none = groups.value(g);
            }
            const ContractProjection p = projectContract(c, year, rates, none);
            insert.bindText(1, contracts.text(0)).bindText(2, contracts.text(1));
            // Parameters count from 1 and the first two are center and account, so January is
            // number 3.
            for (int m = 0; m < 12; ++m) insert.bindCurrency(m + 3, p.amounts[m]);
            insert.exec();
        }
    }
    fy.exec("DELETE FROM floor_amounts");
    // The left join gives a C account without payments zeros. The bound flag switches off the H
    // part when the year does not allow contracts.
    fy.exec("INSERT INTO floor_amounts (id, " + months("m%1") + ") SELECT a.rowid, "
            + perMonth("CASE WHEN r.CalcFlag = 'C' THEN 0 ELSE a.%B END + coalesce(p.m%M, 0)")
            + " FROM accounts a JOIN budgetrules r ON r.CcenterNo = a.ccenterno AND r.AccNumber = a.accnumber"
              " LEFT JOIN (SELECT c, acc, "
            + months("sum(m%1) AS m%1")
            + " FROM floor_payments GROUP BY c, acc) p ON p.c = a.ccenterno AND p.acc = a.accnumber"
              " WHERE r.CalcFlag = 'C' OR (r.CalcFlag = 'H' AND ? AND "
            + blankBase() + ")",
        {s.fyAllowContracts ? 1 : 0});
    writeAmounts(fy);
}

// Schedules every subject group in use once, sums its subjects by month and gives the sums to the
// accounts whose rule names the group. K accounts start from 0 and H accounts add to their present
// budget. Unlike contractsFloor this includes H accounts with a base, whose months
// basedOnAccountFloor overwrites if it runs later.
void subjectFloor(Database& fy)
{
    const Session& s = session();
    // "0012001" belongs to group "0012". A blank or all-zero id gives NULL, which matches no
    // group, while a NULL id counts as group '0000'. The same expression lists the groups and
    // joins them, so the two uses cannot drift apart.
    const QString group = "CASE WHEN r.SubjectId IS NULL THEN '0000' WHEN trim(r.SubjectId) = ''"
                          " OR r.SubjectId = '0000000' THEN NULL ELSE substr(r.SubjectId, 1, 4) END";
    // The amounts of each subject group, by the one subject schedule.
    fy.exec("DELETE FROM floor_groups");
    {
        const FiscalYearFrame year = FiscalYearFrame::fromSession();
        BudgetStatement insert(fy, "INSERT INTO floor_groups VALUES (?, " + QStringList(12, "?").join(", ") + ")");
        QStringList ids;
        for (Recordset rs = fy.query("SELECT DISTINCT " + group + " FROM budgetrules r WHERE r.CalcFlag IN ('K', 'H')");
             !rs.eof(); rs.moveNext())
            if (!rs.value(0).isNull()) ids << rs.value(0).toString();
        // A group without subjects still gets a row of zeros.
        for (const QString& g : ids) {
            std::array<Currency, 12> sum{};
            for (const SubjectTerms& subject : loadSubjectGroup(fy, g)) {
                const SubjectSchedule schedule = scheduleSubject(subject, year);
                for (int m = 0; m < 12; ++m) sum[m] += schedule.amounts[m];
            }
            insert.bindText(1, g);
            for (int m = 0; m < 12; ++m) insert.bindCurrency(m + 2, sum[m]);
            insert.exec();
        }
    }
    fy.exec("DELETE FROM floor_amounts");
    fy.exec("INSERT INTO floor_amounts (id, " + months("m%1") + ") SELECT a.rowid, "
            + perMonth("CASE WHEN r.CalcFlag = 'K' THEN 0 ELSE a.%B END + coalesce(g.m%M, 0)")
            + " FROM accounts a JOIN budgetrules r ON r.CcenterNo = a.ccenterno AND r.AccNumber = a.accnumber"
              " LEFT JOIN floor_groups g ON g.g = "
            + group + " WHERE r.CalcFlag = 'K' OR (r.CalcFlag = 'H' AND ?)",
        {s.fyAllowSubjects ? 1 : 0});
    writeAmounts(fy);
}

void instancesFloor(Database& fy)
{
    fy.exec("DELETE FROM floor_quantities");
    // If a key occurs more than once, the row stored first wins, because the rows arrive in rowid
    // order and later duplicates are ignored.
    fy.exec("INSERT OR IGNORE INTO floor_quantities SELECT subjectid, "
        + months2("coalesce(det%1, 0)") + " FROM instancesdetail ORDER BY rowid");
    fy.exec("DELETE FROM floor_amounts");
    // The rule's key gets "00" appended to reach the totals row, as "0012001" becomes "001200100".
    // Without such a row the quantity is 0.
    fy.exec("INSERT INTO floor_amounts (id, " + months("m%1") + ") SELECT a.rowid, "
        + perMonth("cur_mul(cur_from(coalesce(r.CalcConstant, 0)), coalesce(q.q%M, 0.0))")
        + " FROM accounts a JOIN budgetrules r ON r.CcenterNo = a.ccenterno AND r.AccNumber = a.accnumber"
          " LEFT JOIN floor_quantities q ON q.k = coalesce(r.SubjectId, '') || '00' WHERE r.CalcFlag = 'I'");
    writeAmounts(fy);
}

// Fills the H and B accounts that name a base account in the same center. H takes the base's
// history figures and B the base's budget, each times the factor f. The months are replaced, not
// added to, so the bases should hold their final budget before this step.
void basedOnAccountFloor(Database& fy)
{
    const calc::YearRecord y = calc::readYearRecord();
    const bool useBudget = leadingInt(y.baseHistory) != 0;
    historySums(fy, useBudget);
    fy.exec("DELETE FROM floor_based");
    // The factor follows the rule of historyFactor: 10 gives 1.1, -25 gives 0.75, -100 or less 0,
    // and 0 or NULL leaves 1.
    fy.exec("INSERT INTO floor_based SELECT a.rowid, a.ccenterno, a.accnumber, a.vendornumber, r.CalcFlag,"
            " trim(r.BaseAccount), CASE WHEN coalesce(r.CalcConstant, 0) > 0 THEN r.CalcConstant / 100.0 + 1"
            " WHEN r.CalcConstant < 0 AND r.CalcConstant > -100 THEN (r.CalcConstant + 100) / 100.0"
            " WHEN r.CalcConstant <= -100 THEN 0.0 ELSE 1.0 END"
            " FROM accounts a JOIN budgetrules r ON r.CcenterNo = a.ccenterno AND r.AccNumber = a.accnumber"
            " WHERE r.CalcFlag IN ('H', 'B') AND NOT "
        + blankBase());
    // The H amount: the base's year-to-date figure as a monthly amount plus its past years.
    QString open = "0";
    // Brings the year-to-date figure to a monthly amount in whole cents: 6000.00 over 6 months is
    // 60000000 / 600 * 100 = 10000000, or 1000.00. With no processed month the term stays 0 and no
    // division is made.
    if (y.historyAvgCurrent && y.monthsProcessed != 0)
        open = QString("div_even(coalesce(br.") + (useBudget ? "yeartodatebudget" : "yeartodateactual") + ", 0), "
            + QString::number(y.monthsProcessed * 100) + ") * 100";
    // h.s is the sum of the past years' monthly amounts, not divided by the number of years as in
    // historyFloor.
    const QString hAmount
        = "cur_mul(" + open + (y.historyAvgLast ? " + coalesce(h.s, 0)" : QString()) + ", b.f)";
    // In key order: a B row whose base is a based row with a smaller key takes the budget that
    // row receives in this run; every other row takes the base row as it stands.
    const QString earlierBase = "EXISTS (SELECT 1 FROM floor_based e WHERE e.c = b.c AND e.acc = b.base"
                                " AND e.v = '001' AND (e.c, e.acc, e.v) < (b.c, b.acc, b.v))";
    fy.exec("DELETE FROM floor_amounts");
    // The first SELECT yields the rows that need no result of this run; the recursive one passes
    // new amounts on to the B rows based on them. If 300 is based on 200 and 200 on 100, all B
    // with factor 1.1, a 100 outside floor_based holding 1000 gives 1100 and then 1210. The key
    // comparison only lets values pass to larger keys, so rows naming each other cannot loop. Each
    // row has one base and so appears once, as the primary key requires.
    fy.exec("INSERT INTO floor_amounts (id, " + months("m%1") + ") WITH RECURSIVE val(id, c, acc, v, "
        + months("m%1") + ") AS (SELECT b.id, b.c, b.acc, b.v, "
        + perMonth("CASE WHEN br.rowid IS NULL THEN 0 WHEN b.flag = 'B' THEN cur_mul(br.%B, b.f) ELSE " + hAmount
            + " END")
        + " FROM floor_based b LEFT JOIN accounts br ON br.ccenterno = b.c AND br.accnumber = b.base"
          " AND br.vendornumber = '001' LEFT JOIN floor_history h ON h.c = b.c AND h.acc = b.base"
          " WHERE NOT (b.flag = 'B' AND "
        + earlierBase + ") UNION ALL SELECT b.id, b.c, b.acc, b.v, " + months("cur_mul(p.m%1, b.f)")
        + " FROM val p JOIN floor_based b ON b.c = p.c AND b.base = p.acc AND p.v = '001' AND b.flag = 'B'"
          " AND (p.c, p.acc, p.v) < (b.c, b.acc, b.v)) SELECT id, "
        + months("m%1") + " FROM val");
    // Written only after all amounts are computed, so a base with a larger key was read with its
    // budget from before this step.
    writeAmounts(fy);
}

} // namespace orv::bench
