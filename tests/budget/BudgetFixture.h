/*
 * Gives a budget test a small year that it fills row by row. Constructing BudgetYear points the
 * session at the year and company databases, prepares those files and writes a company-list record
 * that agrees with the session. The static helpers open the databases through the file names in
 * the session, so a BudgetYear has to exist before they are called. A test inserts centers, rules,
 * accounts and history, runs a calculator, and reads the outcome from the accounts table or from
 * the session's totals.
 */
#pragma once
// A small self-made revised year 2004 of company 001 for the budget tests: the shipped year
// file copied to "F0012004R.mdb" with the tables the calculators read emptied, a fiscal-year
// record in the company list, the company database's contracts and history emptied, a
// recording desktop and ProgressBar1 of the generation window.
#include "data/Currency.h"
#include "data/Database.h"
#include "data/Months.h"
#include "data/Session.h"
#include "budget/GenerationRun.h"
#include "platform/Progress.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"

#include <QFile>
#include <array>
#include <gtest/gtest.h>
#include <initializer_list>

namespace orv::budgettest {

using Amounts = std::array<Currency, 12>;

// An amount from its decimal text ("1161.1112").
inline Currency money(const char* text) { return Currency::parse(QString::fromLatin1(text)); }
// A literal 0 is ambiguous between the two overloads, since it converts to a null pointer as well
// as to a double; write 0.0 or Currency() instead.
inline Currency money(double value) { return Currency::fromDouble(value); }

// Twelve equal amounts.
inline Amounts flat(Currency a)
{
    Amounts r;
    r.fill(a);
    return r;
}
// Amounts by calendar month, the months not named 0.
inline Amounts months(std::initializer_list<std::pair<int, double>> values)
{
    // Months count from 1, so {2, 5.5} lands in r[1]. The number is not checked and must lie
    // within 1 to 12; a month named twice keeps its last value.
    Amounts r{};
    for (auto [m, v] : values) r[m - 1] = Currency::fromDouble(v);
    return r;
}

// Shows all four decimals, so that amounts differing by a single ten-thousandth also differ in the
// text.
inline std::string amountsText(const Amounts& a)
{
    QStringList t;
    for (Currency c : a) t << c.toString(4);
    return t.join(" ").toStdString();
}

struct BudgetYear {
    test::TestAppFolder app;
    test::RecordingDesktop desk;
    RunMessages said;   // what the calculators run on their own handed back (calcHistory(&said) ...)
    PlainProgressBar bar;
    // Declared after bar because it takes its address: members are built in this order and
    // destroyed in reverse, so the scope ends while the bar still exists.
    const ProgressScope bars{generationBars(&bar)};   // the generation window's bar

    BudgetYear()
    {
        // The session is filled before any database is opened, because fy() and company() take
        // their file names from it. The year begins in month 01, so calendar and fiscal months
        // coincide.
        Session& s = session();
        s.companyNumber = "001";
        s.openFiscalYear = "2004";
        s.nextYear = "2005";
        s.currentFy = "2004";
        s.fyStatus = "R";
        s.fyStatusText = "Revised";
        s.fyBegins = "01";
        s.fyEnds = "12";
        s.fyDatabaseFile = "F0012004R.mdb";
        s.companyDatabaseFile = "dbct001.mdb";
        s.centerSize = 3;
        s.accountSize = 4;
        s.fyHstYears = 3;
        s.monthsProcessed = 3;
        s.monthProcessed = {true, true, true};
        s.monthOption.fill(1);
        // The copy has to be in place before fy() opens the file under its new name.
        QFile::copy(app.file("F0011992A.mdb"), app.file("F0012004R.mdb"));
        Database db = fy();
        // A table name cannot be bound as a parameter, so it is joined into the statement from
        // this fixed list.
        for (const char* t :
            {"accounts", "budgetrules", "costcenter", "payroll", "merit", "Bonus", "subject", "instancesdetail",
                "valuedetail", "summary", "virtual", "corporate", "costcentertots", "mask", "whatif"})
            db.exec(QString("DELETE FROM ") + t);
        Database co = company();
        co.exec("DELETE FROM Contracts");
        co.exec("DELETE FROM history");
        Database list = Database::openApp("company.mdb");
        // An existing record of the year goes first, so that the insert leaves one for year() to
        // update. The values repeat the session's: status R, three history years, and January to
        // March processed, with -1 standing for a set flag. Salary account 5110 is also the
        // default of center().
        list.exec("DELETE FROM fiscalyear WHERE fyconumber = '001' AND fyFiscalyear = '2004'");
        list.exec("INSERT INTO fiscalyear (fyconumber, fyFiscalyear, fystatus, fybegins, fyends, fybasehistory,"
                  " fybasemonth, fybasesalary, fybonus1acc, fybonus2acc, fyhststart, fyhstyears, fymonthsprocessed,"
                  " fySalaryAccount, fyfilename, Fyjanflag, Fyfebflag, Fymarflag, fylastbudget, fylastupdated)"
                  " VALUES ('001', '2004', 'R', '01', '12', '0', '01', '0', ' ', ' ', '01', 3, 3, '5110',"
                  " 'F0012004R', -1, -1, -1, '2003-12-16 10:30:00', '2003-12-16 10:30:00')");
    }

    // The file name is looked up at each call, so changing it in the session redirects every
    // helper that uses fy().
    static Database fy() { return Database::openApp(session().fyDatabaseFile); }
    static Database company() { return Database::openApp(session().companyDatabaseFile); }

    // A field of the year's record in the company list.
    static void year(const QString& field, const QVariant& value)
    {
        // The field name becomes part of the statement and must be a real column; only the value
        // is bound. The record is found by status R, so once a test has changed fystatus, further
        // calls no longer match it.
        Database::openApp("company.mdb")
            .exec("UPDATE fiscalyear SET " + field
                    + " = ? WHERE fyconumber = '001' AND fyFiscalyear = '2004'"
                      " AND fystatus = 'R'",
                {value});
    }
    // The processed months: the year's record flags and the session.
    static void processed(std::initializer_list<int> calendarMonths)
    {
        // Replaces the earlier choice: all twelve flags are cleared before the named ones are set,
        // in the session and in the record alike. processed({1, 3}) sets January and March and a
        // count of 2. The count is the length of the list, so a month should be named once.
        Session& s = session();
        s.monthProcessed.fill(false);
        for (int m = 1; m <= 12; ++m) year("Fy" + monthAbbrev(m) + "flag", 0);
        for (int m : calendarMonths) {
            s.monthProcessed[m - 1] = true;
            year("Fy" + monthAbbrev(m) + "flag", -1);
        }
        s.monthsProcessed = int(calendarMonths.size());
        year("fymonthsprocessed", s.monthsProcessed);
    }

    static void account(const QString& center, const QString& acc, const Amounts& actual = {},
        const Amounts& budget = {}, bool manual = false, const QString& vendor = "001")
    {
        // Columns and values are appended in step, four fixed ones and then an actual and a budget
        // for each month, 28 in all, and the placeholders are counted from the columns. Amounts
        // are bound as raw ten-thousandths, 1.5 as 15000. The year-to-date columns are left out;
        // totals() sets them.
        QStringList cols{"ccenterno", "accnumber", "vendornumber", "manualflag"};
        QVariantList vals{center, acc, vendor, manual ? -1 : 0};
        for (int m = 1; m <= 12; ++m) {
            cols << actualColumn(m) << budgetColumn(m);
            vals << qint64(actual[m - 1].raw()) << qint64(budget[m - 1].raw());
        }
        fy().exec(
            "INSERT INTO accounts (" + cols.join(", ") + ") VALUES (" + QStringList(cols.size(), "?").join(", ") + ")",
            vals);
    }
    static void totals(const QString& center, const QString& acc, Currency ytdActual, Currency ytdBudget)
    {
        // Updates rows that account() has already inserted; without one nothing changes. The
        // vendor is not part of the condition, so every vendor line of the account gets the same
        // totals.
        fy().exec(
            "UPDATE accounts SET yeartodateactual = ?, yeartodatebudget = ? WHERE ccenterno = ? AND accnumber = ?",
            {qint64(ytdActual.raw()), qint64(ytdBudget.raw()), center, acc});
    }
    static void rule(const QString& center, const QString& acc, const QString& flag, const QString& mode = "E",
        double constant = 0, const QString& base = " ", const QString& subject = "0000000", bool vacationLink = false)
    {
        // The vacation link is written as the text 1 or 0, unlike manualflag in accounts, which is
        // -1 or 0. The default base account is a single blank, not an empty text.
        fy().exec("INSERT INTO budgetrules (CcenterNo, AccNumber, AccName, CorporateGroup, PersonalGroup, CalcFlag,"
                  " CalcMode, VacationLink, CalcConstant, BaseAccount, SubjectId)"
                  " VALUES (?, ?, ?, '001', '001', ?, ?, ?, ?, ?, ?)",
            {center, acc, "Account " + acc, flag, mode, vacationLink ? "1" : "0", constant, base, subject});
    }
    static void history(
        const QString& center, const QString& acc, const QString& yr, Currency actual, Currency budget = {})
    {
        // No columns are named here, so the values must stay in the order of the table's own
        // columns.
        company().exec("INSERT INTO history VALUES ('001', ?, ?, '001', ?, ?, ?)",
            {center, acc, yr, qint64(actual.raw()), qint64(budget.raw())});
    }
    static void center(const QString& no, const QString& salaryAccount = "5110", qint64 employees = 0,
        const std::array<int, 12>& vacation = {})
    {
        // The order of vals follows the question marks: number, employees and salary account, then
        // the vacation figures from January to December.
        QVariantList vals{no, employees, salaryAccount};
        for (int v : vacation) vals << v;
        fy().exec(
            "INSERT INTO costcenter (costcenterno, CostCenterName, CostCenterType, SumCcenter, SumCCvirtual, SumMain,"
            " CurrencyId, employees, CostCenterAccount, translation, avgrate, dailyrate, vacjan, vacfeb, vacmar,"
            " vacapr, vacmay, vacjun, vacjul, vacaug, vacsep, vacoct, vacnov, vacdec)"
            " VALUES (?, 'Center', 'W', '000', '000', '000', '001', ?, ?, 'N', 'N', 'Y',"
            " ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            vals);
    }

    static Amounts budget(const QString& center, const QString& acc, const QString& vendor = "001")
    {
        Database db = fy();
        Recordset rs = db.query(
            "SELECT * FROM accounts WHERE ccenterno = ? AND accnumber = ? AND vendornumber = ?", {center, acc, vendor});
        Amounts r{};
        if (rs.eof()) {
            // A missing row fails the test but does not stop it, since a fatal gtest assertion
            // cannot be used in a function that returns a value; the caller goes on with twelve
            // zeros.
            ADD_FAILURE() << "no account " << center.toStdString() << "/" << acc.toStdString();
            return r;
        }
        for (int m = 1; m <= 12; ++m) r[m - 1] = rs.currency(budgetColumn(m));
        return r;
    }
    static bool manualFlag(const QString& center, const QString& acc)
    {
        // Any nonzero value counts as set, because account() stores -1. The vendor is not asked
        // for, so the answer is clear only for an account with one vendor line.
        return fy().scalar("SELECT manualflag FROM accounts WHERE ccenterno = ? AND accnumber = ?", {center, acc})
                   .toLongLong()
            != 0;
    }
    static void options(std::initializer_list<std::pair<int, int>> byMonth)
    {
        // Months not named go back to 1, so nothing lingers from an earlier call: options({{2,
        // 3}}) gives February 3 and the others 1. Only the session changes, not the year's record.
        session().monthOption.fill(1);
        for (auto [m, o] : byMonth) session().monthOption[m - 1] = o;
    }
    // These three totals are read from the session, not added up from accounts, so they are
    // meaningful only after the run that fills them.
    static Currency expenses() { return session().totalExpenses; }
    static Currency revenues() { return session().totalRevenues; }
    static Currency capital() { return session().totalCapital; }
};

} // namespace orv::budgettest
