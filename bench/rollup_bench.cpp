// Times the roll-up and mask-total rebuilds on a large synthetic fiscal year next to the
// set-based statements (INSERT ... SELECT ... GROUP BY) that give the same rows on the same
// file, and prints both times and their ratio. Run from the build folder:
//     ./rollup_bench [working centers ...]     (default: 1000 2000, 50 accounts each)
#include "BenchSupport.h"
#include "SyntheticCompany.h"

#include "data/Database.h"
#include "data/Months.h"
#include "data/Session.h"
#include "organisation/MaskTotals.h"
#include "organisation/Rollups.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

using namespace orv;
using bench::QuietDesktop;

namespace {

double bestOf(int runs, const std::function<void()>& f)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) best = qMin(best, bench::timedMs(f));
    return best;
}

QString sumList(const QString& prefix, int from, int to)
{
    QStringList parts;
    const QStringList& cols = monthBlockColumns();
    for (int i = from; i < to; ++i) parts << prefix + cols[i];
    return parts.join(" + ");
}

// SUM() of the 24 months, then year-to-date actual, year-to-date budget, year budget and, when
// asked, the monthly average over monthsProcessed months.
QString amountSums(int monthsProcessed, bool average = true)
{
    QStringList parts;
    for (const QString& c : monthBlockColumns()) parts << "SUM(" + c + ")";
    parts << "SUM(" + sumList("", 0, 12) + ")" << "SUM(coalesce(yeartodatebudget, 0))" << "SUM(" + sumList("", 12, 24) + ")";
    if (average) parts << "SUM(" + sumList("", 0, 12) + ") / " + QString::number(monthsProcessed);
    return parts.join(", ");
}

const QString accountsWithLinks =
    "SELECT a.*, coalesce(r.CalcMode, 'E') AS cls, coalesce(r.AccName, ' ') AS nm,"
    " coalesce(r.CorporateGroup, '001') AS cg, coalesce(r.PersonalGroup, '001') AS pg,"
    " c.SumCcenter AS sl, c.SumCCvirtual AS vl FROM accounts a"
    " LEFT JOIN budgetrules r ON r.CcenterNo = a.ccenterno AND r.AccNumber = a.accnumber"
    " LEFT JOIN costcenter c ON c.costcenterno = a.ccenterno";

void setBasedRollups(Database& db)
{
    const QString months = monthBlockColumns().join(", ");
    const QString totals = "yeartodateactual, yeartodatebudget, budgetcy, moavgytd";
    const QString sums = amountSums(session().monthsProcessed);
    db.exec("BEGIN");
    // The accounts joined with their rules and links once, then grouped for each table.
    db.exec("DROP TABLE IF EXISTS temp.x");
    db.exec("CREATE TEMP TABLE x AS " + accountsWithLinks);
    const QString src = "temp.x";
    db.exec("DELETE FROM summary");
    db.exec("DELETE FROM virtual");
    db.exec("DELETE FROM corporate");
    db.exec("DELETE FROM costcentertots");
    db.exec("INSERT INTO summary (ccenterno, accnumber, " + months + ", " + totals + ") SELECT sl, accnumber, " + sums +
            " FROM " + src + " WHERE sl IS NOT NULL AND sl <> '0000' GROUP BY sl, accnumber");
    db.exec("INSERT INTO virtual (ccenterno, accnumber, " + months + ", " + totals + ") SELECT vl, accnumber, " + sums +
            " FROM " + src + " WHERE vl IS NOT NULL AND vl <> '0000' GROUP BY vl, accnumber");
    db.exec("INSERT INTO corporate (accnumber, accname, " + months + ", " + totals + ", acctype) SELECT accnumber, MIN(nm), " +
            sums + ", MIN(cls) FROM " + src + " GROUP BY accnumber");
    db.exec("INSERT INTO costcentertots (costcenterno, typebudget, " + months +
            ", yeartodateactual, yeartodatebudget, budgetcy) SELECT center, cls, " +
            amountSums(1, false) + " FROM (SELECT ccenterno AS center, * FROM " + src +
            " UNION ALL SELECT sl, * FROM " + src + " WHERE sl IS NOT NULL AND sl <> '0000'" +
            " UNION ALL SELECT vl, * FROM " + src + " WHERE vl IS NOT NULL AND vl <> '0000')" +
            " GROUP BY center, cls");
    for (const auto& [table, key, prefix, ytdA, ytdB, group] :
         {std::tuple<QString, QString, QString, QString, QString, QString>{"CorpGroup", "GRcorpGroup", "grcorp",
                                                                           "GrCorpActYTD", "GrCorpBudYTD", "cg"},
          {"PersonalGroup", "GRpersGroup", "grpers", "GrPersActYTD", "GrpersBudYTD", "pg"}}) {
        QStringList sumCols, set;
        for (const QString& c : monthBlockColumns()) sumCols << "SUM(" + c + ") AS " + c;
        db.exec("DROP TABLE IF EXISTS temp.g");
        db.exec("CREATE TEMP TABLE g AS SELECT " + group + " AS id, " + sumCols.join(", ") + ", SUM(" + sumList("", 0, 12) +
                ") AS ya, SUM(coalesce(yeartodatebudget, 0)) AS yb FROM " + src + " GROUP BY " + group);
        db.exec("CREATE UNIQUE INDEX temp.gid ON g (id)");
        set << ytdA + " = coalesce((SELECT ya FROM g WHERE id = " + key + "), 0)"
            << ytdB + " = coalesce((SELECT yb FROM g WHERE id = " + key + "), 0)";
        for (int m = 1; m <= 12; ++m)
            set << prefix + "a" + monthAbbrev(m) + " = coalesce((SELECT " + actualColumn(m) + " FROM g WHERE id = " + key +
                       "), 0)";
        for (int m = 1; m <= 12; ++m)
            set << prefix + "b" + monthAbbrev(m) + " = coalesce((SELECT " + budgetColumn(m) + " FROM g WHERE id = " + key +
                       "), 0)";
        db.exec("UPDATE " + table + " SET " + set.join(", "));
    }
    db.exec("COMMIT");
}

void setBasedMask(Database& db)
{
    const auto& def = session().maskDefinition;
    db.exec("DROP TABLE IF EXISTS temp.x");
    db.exec("CREATE TEMP TABLE x AS SELECT a.*, coalesce(r.CalcMode, 'E') AS cls FROM accounts a"
            " LEFT JOIN budgetrules r ON r.CcenterNo = a.ccenterno AND r.AccNumber = a.accnumber");
    QStringList parts;
    for (int i = 1; i <= 8; ++i)
        if (def[size_t(i)][0] == 1)
            parts << QString("SELECT substr(accnumber, 1, %1) || '%2' AS k, %3 AS seg, * FROM temp.x")
                         .arg(def[size_t(i)][1] - 1)
                         .arg(QString(def[size_t(i)][3], '0'))
                         .arg(i);
    QString ytdBudget;
    for (int m = 1; m <= 12; ++m)
        if (session().monthProcessed[size_t(m - 1)]) ytdBudget += (ytdBudget.isEmpty() ? "" : " + ") + budgetColumn(m);
    QStringList sums;
    for (const QString& c : monthBlockColumns()) sums << "SUM(" + c + ")";
    db.exec("BEGIN");
    db.exec("DELETE FROM mask");
    db.exec("INSERT INTO mask (accnumber, accname, " + monthBlockColumns().join(", ") +
            ", yeartodateactual, yeartodatebudget, budgetcy, moavgytd, acctype, contrdel)"
            " SELECT k, 'Total for mask  ' || MIN(seg), " + sums.join(", ") + ", SUM(" + sumList("", 0, 12) + "), SUM(" +
            ytdBudget + "), SUM(" + sumList("", 12, 24) + "), SUM(" + sumList("", 0, 12) + ") / " +
            QString::number(session().monthsProcessed) + ", MIN(cls), ' ' FROM (" + parts.join(" UNION ALL ") +
            ") GROUP BY k");
    db.exec("COMMIT");
}

// Rows of a table that differ between the program's copy and the set-based result, on keys
// and amounts (the monthly average is left out: the program rounds half to even; so are the
// company totals' name and class, which the program takes from the first account in stored
// order and the set-based form only approximates).
qint64 differences(Database& db, const QString& table, const QString& copy, const QStringList& columns)
{
    const QString cols = columns.join(", ");
    return db
        .scalar("SELECT count(*) FROM (SELECT " + cols + " FROM " + table + " EXCEPT SELECT " + cols + " FROM " + copy +
                " UNION ALL SELECT " + cols + " FROM " + copy + " EXCEPT SELECT " + cols + " FROM " + table + ")")
        .toLongLong();
}

struct Timing {
    qint64 accounts = 0;
    double rollups = 0, rollupsFloor = 0, mask = 0, maskFloor = 0;
};

Timing runOne(const QString& templateFile, const QString& folder, int centers)
{
    Timing t;
    bench::SyntheticCompanyPlan plan;
    plan.workingCenters = centers;
    QElapsedTimer gen;
    gen.start();
    t.accounts = bench::makeSyntheticCompany(templateFile, folder, "F0011992A.mdb", plan);
    std::printf("generated %d working centers, %lld accounts rows in %.0f ms\n", centers, (long long)t.accounts,
                gen.nsecsElapsed() / 1e6);
    Database db = Database::openApp(session().fyDatabaseFile);

    session().progressCaller = 0;
    t.rollups = bestOf(3, rebuildRollups);
    const QStringList amounts = monthBlockColumns() + QStringList{"yeartodateactual", "yeartodatebudget", "budgetcy"};
    for (const char* tb : {"summary", "virtual", "corporate", "costcentertots", "CorpGroup", "PersonalGroup", "mask"})
        db.exec(QString("DROP TABLE IF EXISTS prog_%1").arg(tb));
    for (const char* tb : {"summary", "virtual", "corporate", "costcentertots", "CorpGroup", "PersonalGroup"})
        db.exec(QString("CREATE TABLE prog_%1 AS SELECT * FROM %1").arg(tb));
    t.rollupsFloor = bestOf(3, [&] { setBasedRollups(db); });
    qint64 diff = differences(db, "summary", "prog_summary", QStringList{"ccenterno", "accnumber"} + amounts) +
                  differences(db, "virtual", "prog_virtual", QStringList{"ccenterno", "accnumber"} + amounts) +
                  differences(db, "corporate", "prog_corporate", QStringList{"accnumber"} + amounts) +
                  differences(db, "costcentertots", "prog_costcentertots", QStringList{"costcenterno", "typebudget"} + amounts);
    const QStringList groupCols = db.columns("CorpGroup").mid(6);
    const QStringList persCols = db.columns("PersonalGroup").mid(5, 26);
    diff += differences(db, "CorpGroup", "prog_CorpGroup", QStringList{"GRcorpGroup"} + groupCols) +
            differences(db, "PersonalGroup", "prog_PersonalGroup", QStringList{"GRpersGroup"} + persCols);
    if (diff) std::printf("  WARNING: the set-based roll-up differs from the program's in %lld rows\n", (long long)diff);

    t.mask = bestOf(3, rebuildMaskTotals);
    db.exec("CREATE TABLE prog_mask AS SELECT * FROM mask");
    t.maskFloor = bestOf(3, [&] { setBasedMask(db); });
    const qint64 maskDiff = differences(db, "mask", "prog_mask", QStringList{"accnumber", "accname"} + amounts);
    if (maskDiff) std::printf("  WARNING: the set-based mask totals differ from the program's in %lld rows\n",
                              (long long)maskDiff);
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QuietDesktop quiet;
    setDesktop(&quiet);
    const QList<int> sizes = bench::sizeArguments<int>(argc, argv, {1000, 2000});
    const QString templateFile = QCoreApplication::applicationDirPath() + "/app/F0011992A.mdb";
    if (!QFile::exists(templateFile)) {
        std::fprintf(stderr, "the year template %s is missing: build the shipped databases first\n",
                     qPrintable(templateFile));
        return 1;
    }
    QTemporaryDir dir;
    const auto runAll = [&] {
        for (int centers : sizes) {
            const Timing t = runOne(templateFile, dir.path(), centers);
            std::printf("  rebuildRollups     %8.1f ms   set-based %8.1f ms   ratio %.2f   (%.2f us per account)\n",
                        t.rollups, t.rollupsFloor, t.rollups / t.rollupsFloor, t.rollups * 1000 / double(t.accounts));
            std::printf("  rebuildMaskTotals  %8.1f ms   set-based %8.1f ms   ratio %.2f   (%.2f us per account)\n",
                        t.mask, t.maskFloor, t.mask / t.maskFloor, t.mask * 1000 / double(t.accounts));
        }
    };
    if (!bench::runReportingDbErrors(runAll)) return 1;
    setDesktop(nullptr);
    return 0;
}
