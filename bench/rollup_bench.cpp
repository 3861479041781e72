// Times the roll-up and mask-total rebuilds on a large synthetic fiscal year next to the
// set-based statements (INSERT ... SELECT ... GROUP BY) that give the same rows on the same
// file, and prints both times and their ratio. Run from the build folder:
//     ./rollup_bench [working centers ...]     (default: 1000 2000, 50 accounts each)
#include "BenchSupport.h"
#include "RollupFloor.h"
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

    t.rollups = bestOf(3, [] { (void)rebuildRollups(); });
    const QStringList amounts = monthBlockColumns() + QStringList{"yeartodateactual", "yeartodatebudget", "budgetcy"};
    for (const char* tb : {"summary", "virtual", "corporate", "costcentertots", "CorpGroup", "PersonalGroup", "mask"})
        db.exec(QString("DROP TABLE IF EXISTS prog_%1").arg(tb));
    for (const char* tb : {"summary", "virtual", "corporate", "costcentertots", "CorpGroup", "PersonalGroup"})
        db.exec(QString("CREATE TABLE prog_%1 AS SELECT * FROM %1").arg(tb));
    t.rollupsFloor = bestOf(3, [&] { bench::setBasedRollups(db); });
    qint64 diff = differences(db, "summary", "prog_summary", QStringList{"ccenterno", "accnumber"} + amounts) +
                  differences(db, "virtual", "prog_virtual", QStringList{"ccenterno", "accnumber"} + amounts) +
                  differences(db, "corporate", "prog_corporate", QStringList{"accnumber"} + amounts) +
                  differences(db, "costcentertots", "prog_costcentertots", QStringList{"costcenterno", "typebudget"} + amounts);
    const QStringList groupCols = db.columns("CorpGroup").mid(6);
    const QStringList persCols = db.columns("PersonalGroup").mid(5, 26);
    diff += differences(db, "CorpGroup", "prog_CorpGroup", QStringList{"GRcorpGroup"} + groupCols) +
            differences(db, "PersonalGroup", "prog_PersonalGroup", QStringList{"GRpersGroup"} + persCols);
    if (diff) std::printf("  WARNING: the set-based roll-up differs from the program's in %lld rows\n", (long long)diff);

    t.mask = bestOf(3, [] { rebuildMaskTotals(); });
    db.exec("CREATE TABLE prog_mask AS SELECT * FROM mask");
    t.maskFloor = bestOf(3, [&] { bench::setBasedMask(db); });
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
