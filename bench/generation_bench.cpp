// Times a budget generation run on a large synthetic company: each of the six calculators and
// the account totals on their own, then the whole run as Generate starts it (calculators, totals
// and what-if, mask totals, roll-ups, stamps), each next to the floor: the time the engine needs
// to write the same rows with set-based statements (one UPDATE per calculator over the rows of
// its rules, the totals and what-if by UPDATE and INSERT ... SELECT, the roll-up and mask tables
// by INSERT ... SELECT ... GROUP BY). Prints the times, the ratios, the time per account (for
// linearity) and the peak memory. Run from the build folder:
//     ./generation_bench [working centers ...]     (default: 500 1000 2000, 50 accounts each)
#include "BenchSupport.h"
#include "RollupFloor.h"
#include "GenerationCompany.h"
#include "SyntheticCompany.h"

#include "budget/AccountTotals.h"
#include "budget/Calculators.h"
#include "budget/GenerationRun.h"
#include "data/Database.h"
#include "data/Months.h"
#include "data/Session.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

using namespace orv;
using bench::peakMemoryMb;
using bench::QuietDesktop;

namespace {

double timed(const std::function<void()>& f) { return bench::timedMs(f); }

// The rows of accounts whose rule meets a condition.
QString rowsWhere(const QString& condition)
{
    return "rowid IN (SELECT a.rowid FROM accounts a JOIN budgetrules r ON r.CcenterNo = a.ccenterno"
           " AND r.AccNumber = a.accnumber WHERE "
        + condition + ")";
}

// One set-based UPDATE writing the twelve budget months of the rows.
double updateFloor(Database& db, const QString& condition, qint64* rows)
{
    QStringList set;
    for (int m = 1; m <= 12; ++m) set << budgetColumn(m) + " = " + actualColumn(m) + " + 1";
    return timed([&] {
        db.exec("BEGIN");
        db.exec("UPDATE accounts SET " + set.join(", ") + " WHERE " + rowsWhere(condition));
        *rows = db.changes();
        db.exec("COMMIT");
    });
}

QString sumOf(int from, int to)
{
    QStringList parts;
    for (int i = from; i < to; ++i) parts << monthBlockColumns()[i];
    return parts.join(" + ");
}

// The account totals and what-if rows, set-based.
double totalsFloor(Database& db)
{
    QString ytdBudget;
    for (int m = 1; m <= 12; ++m)
        if (session().monthProcessed[size_t(m - 1)]) ytdBudget += (ytdBudget.isEmpty() ? "" : " + ") + budgetColumn(m);
    QStringList sums;
    for (const QString& c : monthBlockColumns()) sums << "SUM(" + c + ")";
    return timed([&] {
        db.exec("BEGIN");
        db.exec("UPDATE accounts SET yeartodateactual = " + sumOf(0, 12) + ", budgetcy = " + sumOf(12, 24)
            + ", yeartodatebudget = " + ytdBudget + ", moavgytd = (" + sumOf(0, 12) + ") / "
            + QString::number(session().monthsProcessed));
        db.exec("DELETE FROM whatif");
        db.exec("INSERT INTO whatif SELECT coalesce(r.CalcMode, 'E') || coalesce(r.CalcFlag, 'H'), "
            + sums.mid(0, 12).join(", ") + ", SUM(" + sumOf(0, 12) + "), " + sums.mid(12).join(", ") + ", SUM("
            + sumOf(12, 24)
            + ") FROM accounts a LEFT JOIN budgetrules r ON r.CcenterNo = a.ccenterno"
              " AND r.AccNumber = a.accnumber GROUP BY 1");
        db.exec("COMMIT");
    });
}

// The roll-up and mask tables, set-based (the same rows the rebuilds write).
double rebuildFloor(Database& db)
{
    return timed([&] {
        bench::setBasedRollups(db);
        if (session().maskSupport == 1) bench::setBasedMask(db);
    });
}

struct Step {
    const char* name;
    std::function<bool()> run;
    QString rows; // the rules whose accounts the step writes
};

void runOne(const QString& appFolder, int centers)
{
    bench::SyntheticCompanyPlan plan;
    plan.workingCenters = centers;
    plan.ruleLessPercent = 0; // a generation stops at an account without rule
    QElapsedTimer gen;
    gen.start();
    const qint64 accounts = bench::makeSyntheticCompany(appFolder + "/F0011992A.mdb", appFolder, "F0011992R.mdb", plan);
    const bench::GenerationMix mix = bench::addGenerationData();
    std::printf("\n%d working centers, %lld accounts rows (H %lld, S %lld, C %lld, K %lld, I %lld, B/H+base %lld),"
                " made in %.0f ms\n",
        centers, (long long)accounts, (long long)mix.history, (long long)mix.salary, (long long)mix.contracts,
        (long long)mix.subjects, (long long)mix.instances, (long long)mix.based, gen.nsecsElapsed() / 1e6);
    const QString path = appFolder + "/F0011992R.mdb";
    const QString pristine = appFolder + "/pristine.mdb";
    QFile::remove(pristine);
    QFile::copy(path, pristine);
    auto restore = [&] {
        QFile::remove(path);
        QFile::copy(pristine, path);
    };

    const std::vector<Step> steps = {
        {"calcHistory", [] { return calcHistory(); }, "r.CalcFlag = 'H' AND trim(r.BaseAccount) = ''"},
        {"calcSalary", [] { return calcSalary(); }, "r.CalcFlag = 'S'"},
        {"calcContracts", [] { return calcContracts(); }, "r.CalcFlag = 'C'"},
        {"calcSubject", [] { return calcSubject(); }, "r.CalcFlag IN ('K', 'H')"},
        {"calcInstances", [] { return calcInstances(); }, "r.CalcFlag = 'I'"},
        {"calcBasedOnAccount", [] { return calcBasedOnAccount(); },
            "r.CalcFlag IN ('B', 'H') AND trim(r.BaseAccount) <> ''"},
    };
    double calcTotal = 0, calcFloor = 0;
    for (const Step& step : steps) {
        restore();
        bool walked = true;
        const double ms = timed([&] { walked = step.run(); });
        qint64 rows = 0;
        Database db = Database::openApp(session().fyDatabaseFile);
        const double floor = updateFloor(db, step.rows, &rows);
        calcTotal += ms;
        calcFloor += floor;
        std::printf("  %-22s %9.1f ms   set-based %8.1f ms (%lld rows)   ratio %5.2f%s\n", step.name, ms, floor,
            (long long)rows, ms / floor, walked ? "" : "   STOPPED");
    }
    double totals = 0, totalsSet = 0;
    {
        restore();
        session().progressCaller = 0;
        totals = timed([] { recomputeAccountTotals(); });
        Database db = Database::openApp(session().fyDatabaseFile);
        totalsSet = totalsFloor(db);
        std::printf("  %-22s %9.1f ms   set-based %8.1f ms (%lld rows)   ratio %5.2f\n", "recomputeAccountTotals",
            totals, totalsSet, (long long)accounts, totals / totalsSet);
    }

    restore();
    session().progressCaller = 1;
    session().budgetNumber = 0;
    GenerationResult result = GenerationResult::Failed;
    const double run = timed([&] { result = runBudgetGeneration(nullptr); });
    double rebuildSet = 0;
    {
        Database db = Database::openApp(session().fyDatabaseFile);
        rebuildSet = rebuildFloor(db);
    }
    const double runFloor = calcFloor + totalsSet + rebuildSet;
    std::printf("  %-22s %9.1f ms   set-based %8.1f ms                  ratio %5.2f%s\n", "whole run", run, runFloor,
        run / runFloor, result == GenerationResult::Completed ? "" : "   NOT COMPLETED");
    std::printf("  per account: run %.2f us, calculators %.2f us; peak memory %ld MB\n", run * 1000 / double(accounts),
        calcTotal * 1000 / double(accounts), peakMemoryMb());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QuietDesktop quiet;
    setDesktop(&quiet);
    const QList<int> sizes = bench::sizeArguments<int>(argc, argv, {500, 1000, 2000});
    const QDir shipped(QCoreApplication::applicationDirPath() + "/app");
    if (!shipped.exists("F0011992A.mdb")) {
        std::fprintf(stderr, "the shipped databases are missing in %s: build them first\n", qPrintable(shipped.path()));
        return 1;
    }
    QTemporaryDir dir;
    for (const QString& f : shipped.entryList(QDir::Files)) QFile::copy(shipped.filePath(f), dir.filePath(f));
    session().appPath = dir.path() + "/";
    if (!bench::runReportingDbErrors([&] { for (int centers : sizes) runOne(dir.path(), centers); })) return 1;
    setDesktop(nullptr);
    return 0;
}
