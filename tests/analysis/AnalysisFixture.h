#pragma once
// Fiscal years for the analysis tests: the tutorial company's year 1992 (A) as shipped, with its
// roll-ups filled by the build, or the same file with the tables the analyses read emptied,
// plus helpers that add the rows a case needs.
#include "data/Currency.h"
#include "data/Database.h"
#include "data/Months.h"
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
