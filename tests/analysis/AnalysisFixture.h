#pragma once
// Fiscal years for the analysis tests: the tutorial company's year 1992 (A) as shipped, with its
// roll-ups filled by the build, or the same file with the tables the analyses read emptied,
// plus helpers that add the rows a case needs.
#include "analysis/Variance.h"
#include "data/Currency.h"
#include "data/Database.h"
#include "data/Months.h"
#include "data/Recordset.h"
#include "data/Session.h"
#include "common/YearSettings.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"

#include <QStringList>
#include <array>
#include <gtest/gtest.h>
#include <initializer_list>

namespace orv::analysistest {

using Amounts = std::array<Currency, 12>;

inline Currency money(double v) { return Currency::fromDouble(v); }
inline qint64 raw(double v) { return Currency::fromDouble(v).raw(); }

// Amounts by calendar month, the months not named 0.
inline Amounts months(std::initializer_list<std::pair<int, double>> values)
{
    Amounts r{};
    for (auto [m, v] : values) r[m - 1] = Currency::fromDouble(v);
    return r;
}

struct Year {
    test::TestAppFolder app;
    test::RecordingDesktop desk;

    // The tutorial year 1992 A of company 001, settings loaded from the company list.
    Year()
    {
        Session& s = session();
        s.companyNumber = "001";
        s.openFiscalYear = "1992";
        s.fyStatus = "A";
        s.fyStatusText = "Current";
        s.currentFy = "1992";
        s.fyDatabaseFile = "F0011992A.mdb";
        s.companyDatabaseFile = "dbct001.mdb";
        s.centerSize = 3;
        s.accountSize = 4;
        s.salaryAccount = "5110";
        s.language = 2;
        loadYearSettings();
    }

    static Database fy() { return Database::openApp(session().fyDatabaseFile); }

    // Empties the tables the analyses read, for a small self-made year.
    static void clear()
    {
        Database db = fy();
        for (const char* t : {"accounts", "budgetrules", "costcenter", "summary", "virtual", "corporate", "costcentertots",
                              "CorpGroup", "PersonalGroup", "whatif", "scoreboard", "voucher"})
            db.exec(QString("DELETE FROM ") + t);
    }

    static void center(const QString& no, const QString& name, const QString& type = "W")
    {
        fy().exec("INSERT INTO costcenter (costcenterno, CostCenterName, CostCenterType, SumCcenter, SumCCvirtual,"
                  " SumMain, CurrencyId) VALUES (?, ?, ?, '000', '000', '000', '001')",
                  {no, name, type});
    }
    static void rule(const QString& center, const QString& acc, const QString& name, const QString& mode = "E",
                     const QString& flag = "H")
    {
        fy().exec("INSERT INTO budgetrules (CcenterNo, AccNumber, AccName, CorporateGroup, PersonalGroup, CalcFlag,"
                  " CalcMode, VacationLink, CalcConstant, BaseAccount, SubjectId)"
                  " VALUES (?, ?, ?, '001', '001', ?, ?, '0', 0, ' ', '0000000')",
                  {center, acc, name, flag, mode});
    }
    // An accounts row (or summary / virtual row) with its months and totals.
    static void amounts(const QString& table, const QString& center, const QString& acc, const Amounts& actual,
                        const Amounts& budget, const QString& vendor = "001")
    {
        QStringList cols{"ccenterno", "accnumber"};
        QVariantList vals{center, acc};
        if (table == "accounts") {
            cols << "vendornumber";
            vals << vendor;
        }
        Currency ytdA, ytdB, cy;
        for (int m = 1; m <= 12; ++m) {
            cols << actualColumn(m) << budgetColumn(m);
            vals << qint64(actual[m - 1].raw()) << qint64(budget[m - 1].raw());
            ytdA += actual[m - 1];
            cy += budget[m - 1];
            if (session().monthProcessed[m - 1]) ytdB += budget[m - 1];
        }
        cols << "yeartodateactual" << "yeartodatebudget" << "budgetcy";
        vals << qint64(ytdA.raw()) << qint64(ytdB.raw()) << qint64(cy.raw());
        fy().exec("INSERT INTO " + table + " (" + cols.join(", ") + ") VALUES (" + QStringList(cols.size(), "?").join(", ") +
                  ")",
                  vals);
    }
    static void account(const QString& center, const QString& acc, const Amounts& actual, const Amounts& budget,
                        const QString& vendor = "001")
    {
        amounts("accounts", center, acc, actual, budget, vendor);
    }
    // A row of costcentertots with its months; totals given apart (as the roll-up leaves them).
    static void centerTotals(const QString& center, const QString& type, const Amounts& actual, const Amounts& budget,
                             Currency ytdActual, Currency ytdBudget, Currency budgetCy = {})
    {
        QStringList cols{"costcenterno", "typebudget"};
        QVariantList vals{center, type};
        for (int m = 1; m <= 12; ++m) {
            cols << actualColumn(m) << budgetColumn(m);
            vals << qint64(actual[m - 1].raw()) << qint64(budget[m - 1].raw());
        }
        cols << "yeartodateactual" << "yeartodatebudget" << "budgetcy";
        vals << qint64(ytdActual.raw()) << qint64(ytdBudget.raw()) << qint64(budgetCy.raw());
        fy().exec("INSERT INTO costcentertots (" + cols.join(", ") + ") VALUES (" +
                  QStringList(cols.size(), "?").join(", ") + ")",
                  vals);
    }
    static void corporate(const QString& acc, const QString& name, const QString& type, double ytdActual,
                          double ytdBudget, double budgetCy)
    {
        fy().exec("INSERT INTO corporate (accnumber, accname, acctype, yeartodateactual, yeartodatebudget, budgetcy)"
                  " VALUES (?, ?, ?, ?, ?, ?)",
                  {acc, name, type, raw(ytdActual), raw(ytdBudget), raw(budgetCy)});
    }
    // A corporate or personal group with its to-date totals and a flat monthly budget.
    static void group(bool corporate, const QString& no, double actYtd, double budYtd, double monthlyBudget)
    {
        const QString t = corporate ? "CorpGroup" : "PersonalGroup";
        const QString p = corporate ? "grcorp" : "grpers";
        QStringList cols{corporate ? "GRcorpGroup" : "GRpersGroup", corporate ? "GrCorpActYTD" : "GrPersActYTD",
                         corporate ? "GrCorpBudYTD" : "GrpersBudYTD"};
        QVariantList vals{no, raw(actYtd), raw(budYtd)};
        for (int m = 1; m <= 12; ++m) {
            cols << p + "b" + monthAbbrev(m);
            vals << raw(monthlyBudget);
        }
        fy().exec("INSERT INTO " + t + " (" + cols.join(", ") + ") VALUES (" + QStringList(cols.size(), "?").join(", ") +
                  ")",
                  vals);
    }
    // Shapes of a year that real companies have, made from the tutorial year: every accounts row
    // copied under vendor numbers V0001..Vn beside its own.
    static void manyVendors(int n)
    {
        fy().exec("WITH RECURSIVE v(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM v WHERE n < ?)"
                  " INSERT INTO accounts SELECT a.ccenterno, a.accnumber, printf('V%04d', v.n)" +
                      accountsAmountColumns("a.", "v.n") + " FROM accounts a, v WHERE a.vendornumber = '001'",
                  {n});
    }
    // Long runs of accounts without a rule: in every center with accounts, the accounts 4000 to
    // 6999 that have no rule there and no row yet.
    static void accountsWithoutRules()
    {
        fy().exec("WITH RECURSIVE n(a) AS (SELECT 4000 UNION ALL SELECT a + 1 FROM n WHERE a < 6999)"
                  " INSERT INTO accounts (ccenterno, accnumber, vendornumber, yeartodateactual) SELECT c.ccenterno,"
                  " CAST(n.a AS TEXT), '001', 10000 FROM (SELECT DISTINCT ccenterno FROM accounts) c, n"
                  " WHERE NOT EXISTS (SELECT 1 FROM budgetrules r WHERE r.CcenterNo = c.ccenterno"
                  " AND r.AccNumber = CAST(n.a AS TEXT)) AND NOT EXISTS (SELECT 1 FROM accounts b"
                  " WHERE b.ccenterno = c.ccenterno AND b.accnumber = CAST(n.a AS TEXT))");
    }
    // Thousands of centers: copies of center 100 (its row, rules and accounts) as centers 1000 to
    // 1000 + n - 1, each copy's amounts shifted by its number so that no two lines agree.
    static void manyCenters(int n)
    {
        Database db = fy();
        const QString centers = "WITH RECURSIVE k(n) AS (SELECT 1000 UNION ALL SELECT n + 1 FROM k WHERE n < ?) ";
        db.exec(centers + "INSERT INTO costcenter (costcenterno, CostCenterName, CostCenterType, SumCcenter,"
                          " SumCCvirtual, SumMain, CurrencyId) SELECT CAST(k.n AS TEXT), 'Copy ' || k.n, c.CostCenterType,"
                          " c.SumCcenter, c.SumCCvirtual, c.SumMain, c.CurrencyId FROM costcenter c, k"
                          " WHERE c.costcenterno = '100'",
                {999 + n});
        db.exec(centers + "INSERT INTO budgetrules SELECT CAST(k.n AS TEXT)" + otherColumns(db, "budgetrules", 1, "r.") +
                    " FROM budgetrules r, k WHERE r.CcenterNo = '100'",
                {999 + n});
        db.exec(centers + "INSERT INTO accounts SELECT CAST(k.n AS TEXT), a.accnumber, a.vendornumber" +
                    accountsAmountColumns("a.", "k.n") + " FROM accounts a, k WHERE a.ccenterno = '100'",
                {999 + n});
    }
    // The variance lines as one plain read of the year: every accounts row of an existing center
    // with a rule there, in key order, with its rule's name and its amounts.
    static QList<analysis::VarianceLine> plainVarianceLines()
    {
        Database db = fy();
        QList<analysis::VarianceLine> lines;
        for (Recordset rs = db.query("SELECT a.*, r.AccName AS rulename FROM accounts a JOIN budgetrules r"
                                     " ON r.CcenterNo = a.ccenterno AND r.AccNumber = a.accnumber WHERE EXISTS"
                                     " (SELECT 1 FROM costcenter c WHERE c.costcenterno = a.ccenterno)"
                                     " ORDER BY a.ccenterno, a.accnumber, a.vendornumber");
             !rs.eof(); rs.moveNext()) {
            analysis::VarianceLine l;
            l.center = rs.text("ccenterno");
            l.title = rs.text("accnumber");
            l.accountName = rs.text("rulename");
            l.ytdActual = rs.currency("yeartodateactual");
            l.ytdBudget = rs.currency("yeartodatebudget");
            for (int m = 1; m <= 12; ++m) {
                l.actual[m - 1] = rs.currency(actualColumn(m));
                l.budget[m - 1] = rs.currency(budgetColumn(m));
            }
            lines << l;
        }
        return lines;
    }
    // A line as one text, amounts included, to compare what a window shows with a plain read.
    static QString lineText(const analysis::VarianceLine& l)
    {
        QStringList t{l.center, l.title, l.accountName, l.ytdActual.toString(), l.ytdBudget.toString()};
        for (int m = 0; m < 12; ++m) t << l.actual[m].toString() << l.budget[m].toString();
        return t.join('|');
    }

private:
    // The accounts' columns after the key, as ", a.janactual, ..." with the prefix; the amounts
    // plus shift when given.
    static QString accountsAmountColumns(const QString& prefix, const QString& shift = {})
    {
        Database db = fy();
        return otherColumns(db, "accounts", 3, prefix, shift);
    }
    // The columns of a table from the ordinal from on, each as ", prefix + name" (+ shift to
    // amounts when given).
    static QString otherColumns(Database& db, const QString& table, int from, const QString& prefix,
                                const QString& shift = {})
    {
        QString cols;
        int i = 0;
        for (Recordset rs = db.query("PRAGMA table_info(" + table + ")"); !rs.eof(); rs.moveNext(), ++i) {
            if (i < from) continue;
            const QString name = rs.text("name");
            const bool amount = rs.text("type").compare("CURRENCY", Qt::CaseInsensitive) == 0;
            cols += ", " + prefix + name + (amount && !shift.isEmpty() ? " + " + shift : QString());
        }
        return cols;
    }

public:
    // A whatif row: key and the amounts of one budget month and the budget total.
    static void whatif(const QString& key, int month, double budget, double total)
    {
        QVariantList vals{key};
        for (int c = 1; c <= 26; ++c) vals << qint64(0);
        vals[13 + month] = raw(budget);
        vals[26] = raw(total);
        fy().exec("INSERT INTO whatif VALUES (?" + QString(", ?").repeated(26) + ")", vals);
    }
};

} // namespace orv::analysistest
