// Times a budget generation run on a large synthetic company: each of the six calculators and
// the account totals on their own, then the whole run as Generate starts it (calculators, totals
// and what-if, mask totals, roll-ups, stamps), each next to the floor: the time the engine needs
// to write the same rows with set-based statements (GenerationFloor.h: per calculator a few
// INSERT ... SELECT and one UPDATE over the rows of its rules, the totals and what-if by UPDATE
// and INSERT ... SELECT, the roll-up and mask tables by INSERT ... SELECT ... GROUP BY). Every
// accounts row the program leaves is compared with the floor's; any difference is printed and
// makes the bench exit with 2. Each time is the best of ORV_BENCH_REPEAT runs (default 3; the
// machine may be shared). Prints the times, the ratios, the time per account (for linearity)
// and the memory: for every step the program's own peak (the resident memory the step adds to
// what the process holds as it starts, measured in a run of the step alone before the timed
// ones), and the process's peak (benchmark, company generation and floors included). Run from the build folder:
//     ./generation_bench [working centers ...]     (default: 500 1000 2000, 50 accounts each)
#include "BenchDigest.h"
#include "BenchSupport.h"
#include "RollupFloor.h"
#include "GenerationCompany.h"
#include "GenerationFloor.h"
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
using bench::CallMemory;
using bench::peakMemoryMb;
using bench::QuietDesktop;

namespace {

double timed(const std::function<void()>& f) { return bench::timedMs(f); }

// The memory of a program step, in a run of its own that is not timed: the freed heap handed
// back before it, the step faults its memory in afresh, which would slow it down.
CallMemory programMemory(const std::function<void()>& f)
{
    bench::resetPeakMemory();
    f();
    return bench::callMemory();
}

QString memoryText(const CallMemory& m)
{
    return m.addedMb() < 0 ? QString("peak n/a")
                           : QString("peak +%1 MB (engine %2 MB)").arg(m.addedMb(), 3).arg(m.engineMb, 3);
}

QString sumOf(int from, int to)
{
    QStringList parts;
    for (int i = from; i < to; ++i) parts << monthBlockColumns()[i];
    return parts.join(" + ");
}

// The account totals and what-if rows, set-based (the monthly average rounded as the
// program rounds it).
void totalsFloor(Database& db)
{
    QString ytdBudget;
    for (int m = 1; m <= 12; ++m)
        if (session().monthProcessed[size_t(m - 1)]) ytdBudget += (ytdBudget.isEmpty() ? "" : " + ") + budgetColumn(m);
    if (ytdBudget.isEmpty()) ytdBudget = "0";
    QStringList sums;
    for (const QString& c : monthBlockColumns()) sums << "SUM(" + c + ")";
    db.exec("UPDATE accounts SET yeartodateactual = " + sumOf(0, 12) + ", budgetcy = " + sumOf(12, 24)
        + ", yeartodatebudget = " + ytdBudget + ", moavgytd = div_even(" + sumOf(0, 12) + ", "
        + QString::number(session().monthsProcessed) + ")");
    db.exec("DELETE FROM whatif");
    db.exec("INSERT INTO whatif SELECT coalesce(r.CalcMode, 'E') || coalesce(r.CalcFlag, 'H'), "
        + sums.mid(0, 12).join(", ") + ", SUM(" + sumOf(0, 12) + "), " + sums.mid(12).join(", ") + ", SUM("
        + sumOf(12, 24)
        + ") FROM accounts a LEFT JOIN budgetrules r ON r.CcenterNo = a.ccenterno"
          " AND r.AccNumber = a.accnumber GROUP BY 1");
}

// The roll-up and mask tables, set-based (the same rows the rebuilds write).
void rebuildFloor(Database& db)
{
    bench::setBasedRollups(db);
    if (session().maskSupport == 1) bench::setBasedMask(db);
}

struct Step {
    const char* name;
    std::function<bool()> run;
    std::function<void(Database&)> floor;
};

// The columns of accounts that a run may write, compared row by row.
QStringList comparedColumns()
{
    QStringList cols = monthBlockColumns();
    cols << "yeartodateactual" << "yeartodatebudget" << "budgetcy" << "moavgytd" << "manualflag";
    return cols;
}

// Keeps the accounts as the program left them in a scratch file, to compare with the floor's.
void keepProgramRows(const QString& scratch)
{
    QFile::remove(scratch);
    Database(scratch, false, Database::Mode::Create);
    Database db = Database::openApp(session().fyDatabaseFile);
    db.exec("ATTACH DATABASE ? AS kept KEY ''", {scratch});
    db.exec("CREATE TABLE kept.rows AS SELECT rowid AS id, " + comparedColumns().join(", ") + " FROM accounts");
    db.exec("DETACH DATABASE kept");
}

// The accounts rows in which the floor and the program differ (rows missing on either side
// included); the first few are printed.
qint64 differingRows(const QString& scratch, const char* what)
{
    Database db = Database::openApp(session().fyDatabaseFile);
    db.exec("ATTACH DATABASE ? AS kept KEY ''", {scratch});
    QStringList same;
    for (const QString& c : comparedColumns()) same << "a." + c + " IS k." + c + " AND typeof(a." + c + ") = typeof(k." + c + ")";
    const QString differ = "FROM accounts a LEFT JOIN kept.rows k ON k.id = a.rowid WHERE k.id IS NULL OR NOT ("
        + same.join(" AND ") + ")";
    qint64 n = db.scalar("SELECT count(*) " + differ).toLongLong();
    n += db.scalar("SELECT count(*) FROM kept.rows k WHERE k.id NOT IN (SELECT rowid FROM accounts)").toLongLong();
    if (n > 0) {
        std::printf("  %s: the floor differs from the program in %lld accounts rows, for example:\n", what, (long long)n);
        QStringList cols;
        for (const QString& c : comparedColumns()) cols << "a." + c << "k." + c;
        for (Recordset rs = db.query("SELECT a.rowid, a.ccenterno, a.accnumber, " + cols.join(", ") + " " + differ + " LIMIT 3");
             !rs.eof(); rs.moveNext()) {
            QStringList diffs;
            for (int i = 0; i < comparedColumns().size(); ++i)
                if (rs.value(3 + 2 * i).toString() != rs.value(4 + 2 * i).toString())
                    diffs << comparedColumns()[i] + " floor " + rs.value(3 + 2 * i).toString() + " program "
                            + rs.value(4 + 2 * i).toString();
            std::printf("    row %s (%s %s): %s\n", qPrintable(rs.value(0).toString()), qPrintable(rs.value(1).toString()),
                qPrintable(rs.value(2).toString()), qPrintable(diffs.join("; ")));
        }
    }
    db.exec("DETACH DATABASE kept");
    return n;
}

// Opens the year's file for a floor, runs it in one transaction and commits.
void runFloor(const std::function<void(Database&)>& floor)
{
    Database db = Database::openApp(session().fyDatabaseFile);
    db.exec("PRAGMA cache_size = -65536"); // the page cache the generation run works with
    bench::prepareFloor(db);
    db.exec("BEGIN IMMEDIATE");
    floor(db);
    db.exec("COMMIT");
}

int repeats()
{
    const int n = qEnvironmentVariableIntValue("ORV_BENCH_REPEAT");
    return n > 0 ? n : 3;
}

bool runOne(const QString& appFolder, int centers)
{
    bench::SyntheticCompanyPlan plan;
    plan.workingCenters = centers;
    plan.ruleLessPercent = 0; // a generation stops at an account without rule
    QElapsedTimer gen;
    gen.start();
    const qint64 accounts = bench::makeSyntheticCompany(appFolder + "/F0011992A.mdb", appFolder, "F0011992R.mdb", plan);
    const bench::GenerationMix mix = bench::addGenerationData();
    std::printf("\n%d working centers, %lld accounts rows (H %lld, S %lld, C %lld, K %lld, I %lld, B/H+base %lld),"
                " made in %.0f ms; best of %d runs each\n",
        centers, (long long)accounts, (long long)mix.history, (long long)mix.salary, (long long)mix.contracts,
        (long long)mix.subjects, (long long)mix.instances, (long long)mix.based, gen.nsecsElapsed() / 1e6, repeats());
    QString why;
    if (!bench::floorAssumptionsHold(&why)) {
        std::printf("  the floors do not serve this company: %s\n", qPrintable(why));
        return false;
    }
    const QString path = appFolder + "/F0011992R.mdb";
    const QString pristine = appFolder + "/pristine.mdb";
    const QString scratch = appFolder + "/program_rows.db";
    QFile::remove(pristine);
    QFile::copy(path, pristine);
    auto restore = [&] {
        QFile::remove(path);
        QFile::copy(pristine, path);
        Session& s = session();
        s.totalExpenses = s.totalRevenues = s.totalCapital = Currency();
    };
    bool same = true;

    const std::vector<Step> steps = {
        {"calcHistory", [] { return calcHistory(); }, bench::historyFloor},
        {"calcSalary", [] { return calcSalary(); }, bench::salaryFloor},
        {"calcContracts", [] { return calcContracts(); }, bench::contractsFloor},
        {"calcSubject", [] { return calcSubject(); }, bench::subjectFloor},
        {"calcInstances", [] { return calcInstances(); }, bench::instancesFloor},
        {"calcBasedOnAccount", [] { return calcBasedOnAccount(); }, bench::basedOnAccountFloor},
    };
    double calcTotal = 0;
    for (const Step& step : steps) {
        double ms = 1e300, floor = 1e300;
        bool walked = true;
        restore();
        const CallMemory memory = programMemory([&] { step.run(); });
        for (int rep = 0; rep < repeats(); ++rep) {
            restore();
            ms = std::min(ms, timed([&] { walked = step.run(); }));
            if (rep == 0 && qEnvironmentVariableIsSet("ORV_BENCH_DIGEST"))
                std::printf("  digest %s\n", qPrintable(bench::accountsDigest()));
            if (rep == 0) keepProgramRows(scratch);
            restore();
            floor = std::min(floor, timed([&] { runFloor(step.floor); }));
            if (rep == 0 && differingRows(scratch, step.name) != 0) same = false;
        }
        calcTotal += ms;
        std::printf("  %-22s %9.1f ms   set-based %8.1f ms   ratio %5.2f   %s%s\n", step.name, ms, floor,
            ms / floor, qPrintable(memoryText(memory)), walked ? "" : "   STOPPED");
    }
    {
        double totals = 1e300, totalsSet = 1e300;
        restore();
        const CallMemory memory = programMemory([] { recomputeAccountTotals(); });
        for (int rep = 0; rep < repeats(); ++rep) {
            restore();
            totals = std::min(totals, timed([] { recomputeAccountTotals(); }));
            if (rep == 0) keepProgramRows(scratch);
            restore();
            totalsSet = std::min(totalsSet, timed([] { runFloor(totalsFloor); }));
            if (rep == 0 && differingRows(scratch, "recomputeAccountTotals") != 0) same = false;
        }
        std::printf("  %-22s %9.1f ms   set-based %8.1f ms   ratio %5.2f   %s\n", "recomputeAccountTotals", totals,
            totalsSet, totals / totalsSet, qPrintable(memoryText(memory)));
    }

    // The whole run as Generate starts it, next to the floors of its steps run one after the
    // other in one transaction (calculators, totals and what-if), then the roll-up and mask
    // tables.
    double run = 1e300, runFloorMs = 1e300;
    GenerationResult result = GenerationResult::Failed;
    const auto startRun = [] {
        session().budgetNumber = 0;
    };
    restore();
    startRun();
    const CallMemory runMemory = programMemory([] { (void)runBudgetGeneration(nullptr); });
    for (int rep = 0; rep < repeats(); ++rep) {
        restore();
        startRun();
        run = std::min(run, timed([&] { result = runBudgetGeneration(nullptr).status; }));
        if (rep == 0 && qEnvironmentVariableIsSet("ORV_BENCH_DIGEST"))
            std::printf("  digest %s\n", qPrintable(bench::accountsDigest()));
        if (rep == 0) keepProgramRows(scratch);
        restore();
        runFloorMs = std::min(runFloorMs, timed([&] {
            runFloor([&](Database& db) {
                for (const Step& step : steps) step.floor(db);
                totalsFloor(db);
            });
            Database db = Database::openApp(session().fyDatabaseFile);
            rebuildFloor(db);
        }));
        if (rep == 0 && differingRows(scratch, "whole run") != 0) same = false;
    }
    std::printf("  %-22s %9.1f ms   set-based %8.1f ms   ratio %5.2f   %s%s\n", "whole run", run, runFloorMs,
        run / runFloorMs, qPrintable(memoryText(runMemory)), result == GenerationResult::Completed ? "" : "   NOT COMPLETED");
    std::printf("  per account: run %.2f us, calculators %.2f us\n", run * 1000 / double(accounts),
        calcTotal * 1000 / double(accounts));
    std::printf("  memory: the whole run's own peak %ld MB over the %ld MB resident as it starts; the process's peak"
                " so far %ld MB\n",
        runMemory.addedMb(), runMemory.baseMb, peakMemoryMb());
    std::printf("  rows: %s\n", same ? "the program's accounts rows equal the floors' in every step"
                                     : "THE PROGRAM AND THE FLOORS DIFFER");
    return same && result == GenerationResult::Completed;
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
    bench::logInWithEveryRight();
    bool same = true;
    if (!bench::runReportingDbErrors([&] {
            for (int centers : sizes) same &= runOne(dir.path(), centers);
        }))
        return 1;
    setDesktop(nullptr);
    return same ? 0 : 2;
}
