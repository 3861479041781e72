/*
 * Builds small fiscal years for tests out of the shipped year file. Constructing an OrgYear fills
 * the session and empties the tables concerned; after that the static helpers add rows and dump
 * reads tables back as text. The helpers hold no state: each finds its database through the
 * session, so an OrgYear has to exist first and must outlive their use.
 */
#pragma once
// Small self-made fiscal years for the organisation tests: the shipped year file with the
// tables these tests touch emptied, and helpers that add centers, accounts, rules and groups.
#include "data/Database.h"
#include "data/Months.h"
#include "data/Session.h"
#include "support/TestAppFolder.h"

#include <QMap>
#include <QStringList>
#include <initializer_list>

namespace orv::test {

// Whole currency units as stored amounts (ten-thousandths).
constexpr qint64 units(qint64 n) { return n * 10000; }

// A month block: calendar month (1..12) -> amount, actual and budget separately.
using Months = QMap<int, qint64>;

// Owns the application folder in which the databases are opened. As the helpers are static and
// share the one session, two of these at a time would write to the same year.
struct OrgYear {
    TestAppFolder app;

    explicit OrgYear(int centerSize = 3)
    {
        // The file names have to be in the session before the first call of fy or company, which
        // read them from there.
        Session& s = session();
        s.fyDatabaseFile = "F0011992A.mdb";
        s.companyDatabaseFile = "dbct001.mdb";
        s.companyNumber = "001";
        s.centerSize = centerSize;
        s.accountSize = 4;
        s.countryCurrency = "001";
        s.salaryAccount = "6100";
        s.fyBegins = "01";
        Database db = fy();
        for (const char* t : {"accounts", "budgetrules", "costcenter", "summary", "virtual", "corporate",
                              "costcentertots", "mask", "CorpGroup", "PersonalGroup", "Accnotes"})
            db.exec(QString("DELETE FROM ") + t);
        Database co = company();
        co.exec("DELETE FROM Contracts");
        co.exec("DELETE FROM CTnotes");
    }

    // Opens the file by the name now in the session on every call, so a test that changes the
    // session's year file sends the later helper calls to the other file.
    static Database fy() { return Database::openApp(session().fyDatabaseFile); }
    static Database company() { return Database::openApp(session().companyDatabaseFile); }

    static void center(const QString& no, const QString& type, const QString& sum = {}, const QString& virt = {},
                       qint64 employees = 0, std::initializer_list<std::pair<int, qint64>> vacation = {})
    {
        Database db = fy();
        // A center without a sum or virtual center is stored with zeros in the width of a center
        // number, 000 at size 3, and not with an empty text.
        const QString zeros(session().centerSize, '0');
        db.exec("INSERT INTO costcenter (costcenterno, CostCenterName, CostCenterType, SumCcenter, SumCCvirtual, SumMain,"
                " CurrencyId, employees, CostCenterAccount, translation, avgrate, dailyrate, vacjan, vacfeb, vacmar,"
                " vacapr, vacmay, vacjun, vacjul, vacaug, vacsep, vacoct, vacnov, vacdec)"
                " VALUES (?, ?, ?, ?, ?, ?, '001', ?, '6100', 'N', 'N', 'Y', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
                {no, "Center " + no, type, sum.isEmpty() ? zeros : sum, virt.isEmpty() ? zeros : virt, zeros, employees});
        // The insert sets all twelve vacation columns to 0, so only the months named here are
        // changed.
        for (auto [m, n] : vacation)
            db.exec("UPDATE costcenter SET vac" + monthAbbrev(m) + " = ? WHERE costcenterno = ?", {n, no});
    }

    static void account(const QString& center, const QString& acc, const Months& actual, const Months& budget,
                        qint64 ytdBudget = 0, const QString& vendor = "001")
    {
        // Names and values are two lists that must grow in step, because the placeholders are
        // bound by position.
        QStringList cols{"ccenterno", "accnumber", "vendornumber", "yeartodatebudget"};
        QVariantList vals{center, acc, vendor, ytdBudget};
        qint64 ytdActual = 0, budgetCy = 0;
        for (int m = 1; m <= 12; ++m) {
            cols << actualColumn(m) << budgetColumn(m);
            // A month missing from the map counts as 0. Actuals of units(5) in month 1 and
            // units(3) in month 2 give a year-to-date actual of 80000. That total and budgetcy
            // cover all twelve months, while the year-to-date budget is taken as passed and not
            // derived.
            vals << actual.value(m) << budget.value(m);
            ytdActual += actual.value(m);
            budgetCy += budget.value(m);
        }
        cols << "yeartodateactual" << "budgetcy" << "moavgytd" << "manualflag";
        vals << ytdActual << budgetCy << qint64(0) << qint64(0);
        fy().exec("INSERT INTO accounts (" + cols.join(", ") + ") VALUES (" + QStringList(cols.size(), "?").join(", ") +
                      ")",
                  vals);
    }

    static void rule(const QString& center, const QString& acc, const QString& name, const QString& corp,
                     const QString& pers, const QString& flag, const QString& mode)
    {
        // Without column names the eleven values depend on the table's own column order, so a
        // change to budgetrules has to be followed here.
        fy().exec("INSERT INTO budgetrules VALUES (?, ?, ?, ?, ?, ?, ?, 'N', 1.5, '0000', '0000000')",
                  {center, acc, name, corp, pers, flag, mode});
    }

    // A group row with every amount column at 7 units (so that zeroing shows).
    static void corpGroup(const QString& id)
    {
        Database db = fy();
        db.exec("INSERT INTO CorpGroup (GRcorpGroup, GRCorpAccount, GRcorpName, GRcorpClass, GrCorpPrint, GrCorpDisplay)"
                " VALUES (?, ' ', ?, 'E', 'Y', 'Y')",
                {id, "Group " + id});
        setAllAmounts(db, "CorpGroup", "GRcorpGroup", id, 6);
    }
    static void persGroup(const QString& id)
    {
        Database db = fy();
        db.exec("INSERT INTO PersonalGroup (GRpersGroup, GRpersName, GRpersClass, GrpersPrint, GrpersDisplay,"
                " GRpersAccount) VALUES (?, ?, 'E', 'Y', 'Y', ' ')",
                {id, "Group " + id});
        setAllAmounts(db, "PersonalGroup", "GRpersGroup", id, 5);
    }

    // Sets 26 columns in a row, beginning at the zero-based position first, to 70000, which is
    // units(7). The positions 6 and 5 passed by the two group helpers rest on the column order of
    // the shipped tables; a column added before the amounts would shift the range.
    static void setAllAmounts(Database& db, const QString& table, const QString& key, const QString& id, int first)
    {
        const QStringList cols = db.columns(table);
        QStringList set;
        for (int i = first; i < first + 26; ++i) set << cols[i] + " = 70000";
        db.exec("UPDATE " + table + " SET " + set.join(", ") + " WHERE " + key + " = ?", {id});
    }

    // Every row of a table as text, in key order (or stored order), for comparing two states.
    static QStringList dump(Database& db, const QString& table, bool storedOrder = false)
    {
        QStringList out;
        const QStringList cols = db.columns(table);
        // Sorting by the first two columns makes two states comparable whatever order their rows
        // were written in. Where these columns do not tell rows apart, or where the writing order
        // itself matters, the stored order is the one to ask for.
        Recordset rs = storedOrder ? db.query("SELECT * FROM " + table + " ORDER BY rowid")
                                   : db.query("SELECT * FROM " + table + " ORDER BY " + cols.mid(0, 2).join(", "));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList row;
            // A null is written out as a word, so that it differs from an empty text in a
            // comparison.
            for (int i = 0; i < rs.fieldCount(); ++i) row << (rs.value(i).isNull() ? "<null>" : rs.text(i));
            out << row.join("|");
        }
        return out;
    }
};

} // namespace orv::test
