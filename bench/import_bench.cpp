// Times the import of a large movement file over a synthetic fiscal year: the staging (reading,
// splitting, checking and inserting the lines into FLBDTIN) and the posting (the staged rows
// into the accounts), each in lines per second, next to the floor: the time the engine needs to
// insert the same rows with one prepared statement in one transaction. Then the whole import
// run as the window starts it (with the voucher refresh and the rebuilds of totals and
// roll-ups), each run from the same year, and the floor again between the runs: the best time
// of each of ORV_BENCH_REPEAT turns (default 3), since a shared machine slows single runs.
// Last the memory of a run of its own (what it adds to the process, and the engine's peak),
// which must not grow with the file or the company, and the process's peak. Run from the build
// folder:
//     ./import_bench [lines ...]     (default: 1000000; 2000 working centers, 50 accounts each;
//                                     ORV_BENCH_CENTERS sets another number of working centers)
#include "BenchDigest.h"
#include "BenchSupport.h"
#include "MovementFile.h"
#include "SyntheticCompany.h"

#include "data/Database.h"
#include "data/Session.h"
#include "exchange/ClsMovin.h"
#include "exchange/ImportRun.h"
#include "exchange/MovementReadAhead.h"
#include "exchange/Posting.h"
#include "data/Statement.h"
#include "exchange/StagingTable.h"
#include "exchange/TextLineReader.h"
#include "exchange/TranslationRate.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace orv;
using bench::peakMemoryMb;
using bench::QuietDesktop;

namespace {

double seconds(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e9; }

ImportSettings aprilSettings(const QString& file)
{
    ImportSettings st;
    st.file = file;
    st.month = 3;
    st.types.mode = AccountTypeSettings::Mode::Account;
    st.types.expenseCode = "4";
    st.types.revenueCode = "3";
    st.expenseTicked = st.revenueTicked = true;
    return st;
}

// The floor: the staged rows of the file's first lines, made once in memory and repeated to the
// file's count, inserted with one prepared statement in one transaction into the emptied table.
double floorSeconds(const QString& file, qint64 lines)
{
    Database fy = Database::openApp(session().fyDatabaseFile);
    fy.exec("PRAGMA cache_size = -65536");   // as the import run sets it
    TextLineReader reader;
    reader.open(file);
    std::vector<StagedRow> sample;
    QString line;
    AccountTypeSettings types;
    types.expenseCode = "4";
    types.revenueCode = "3";
    struct Keep : StagedRowSink {
        std::vector<StagedRow>* rows;
        void add(const StagedRow& r) override { rows->push_back(r); }
    } keep;
    keep.rows = &sample;
    ClsMovin m;
    for (int i = 0; i < 10000 && reader.readLine(line); ++i) {
        m.delimitedString(line);
        m.StoreNewItem(keep, types);
    }
    fy.exec("DELETE FROM FLBDTIN");
    QElapsedTimer t;
    t.start();
    fy.exec("BEGIN");
    StagingTable table(fy);
    for (qint64 i = 0; i < lines; ++i) table.add(sample[size_t(i % qint64(sample.size()))]);
    fy.exec("COMMIT");
    return seconds(t);
}

// The parts of the run on their own, once: staging as the run does it (read and split ahead,
// check the center, stage) and the posting of the staged rows (rolled back).
void stagingAndPosting(const QString& file, qint64 lines, double floor)
{
    Database fy = Database::openApp(session().fyDatabaseFile);
    fy.exec("PRAGMA cache_size = -65536");
    AccountTypeSettings types;
    types.expenseCode = "4";
    types.revenueCode = "3";
    fy.exec("DELETE FROM FLBDTIN");
    QElapsedTimer t;
    t.start();
    fy.exec("BEGIN");
    {
        TextLineReader in;
        in.open(file);
        StagingTable staging(fy);
        Statement centerExists(fy.handle(), "SELECT 1 FROM costcenter WHERE costcenterno = ?");
        QString previous;
        bool found = false;
        MovementReadAhead lines(in);
        while (MovementReadAhead::Line* line = lines.next()) {
            const ClsMovin& m = line->movement;
            if (m.Ccusto() != previous) {
                previous = m.Ccusto();
                centerExists.bind(1, previous);
                found = centerExists.step();
                centerExists.reset();
            }
            if (found && m.Mes() == u"04") m.StoreNewItem(staging, types);
        }
    }
    fy.exec("COMMIT");
    const double staging = seconds(t);

    Database currency = Database::openApp("currency.mdb");
    CurrencyRates rates(currency);
    PostingSettings posting;
    posting.month = 3;
    posting.types = types;
    PostingResult result;
    t.restart();
    fy.exec("BEGIN");
    postStagedMovements(fy, posting, rates, [](bool) {}, result);
    fy.exec("ROLLBACK");
    const double post = seconds(t);
    std::printf("  staging                   %7.2f s   %9.0f lines/s   %.2f x floor\n", staging, lines / staging,
                staging / floor);
    std::printf("  posting                   %7.2f s   %9.0f lines/s   %.2f x floor   (%lld new accounts)\n", post,
                lines / post, post / floor, (long long)result.newAccounts.size());
}

void replaceFile(const QString& from, const QString& to)
{
    QFile::remove(to);
    QFile::copy(from, to);
}

void runOne(const QString& shipped, const QString& folder, qint64 lines, int repeats)
{
    for (const char* f : {"company.mdb", "language.mdb", "currency.mdb", "orvanta.ini"}) replaceFile(shipped + "/" + f, folder + "/" + f);
    bench::SyntheticCompanyPlan plan;
    if (const int centers = qEnvironmentVariableIntValue("ORV_BENCH_CENTERS"); centers > 0) plan.workingCenters = centers;
    const qint64 accounts = bench::makeSyntheticCompany(shipped + "/F0011992A.mdb", folder, "F0011992A.mdb", plan);
    Session& s = session();
    s.companyNumber = "001";
    s.openFiscalYear = "1992";
    s.fyStatus = "A";
    s.currentFy = "1992";
    s.voucherSize = 6;
    s.monthLoc = 0;
    s.dayLoc = 3;
    s.budgetCurrency = s.countryCurrency = "001";
    s.fieldSeparator = "\t";
    s.decimalSep = ".";
    s.thousandsSep = ",";
    s.accTypeStart = 1;
    s.accTypeLength = 1;
    const QString file = folder + "/movements.txt";
    bench::writeMovementFile(file, lines);
    std::printf("%lld lines over %d working centers, %lld accounts (best of %d)\n", (long long)lines,
                plan.workingCenters, (long long)accounts, repeats);

    // The parts once; they leave the staging table holding a whole file, as an earlier import
    // leaves it. Every whole run starts from that year, the company list and the currencies.
    stagingAndPosting(file, lines, floorSeconds(file, lines));
    const QString year = folder + "/" + s.fyDatabaseFile, company = folder + "/company.mdb";
    replaceFile(year, folder + "/year.before");
    replaceFile(company, folder + "/company.before");

    // The memory of a whole run on its own, untimed (handing the freed heap back would slow
    // the timed runs).
    replaceFile(folder + "/year.before", year);
    replaceFile(folder + "/company.before", company);
    bench::resetPeakMemory();
    ImportRun().run(aprilSettings(file));
    const bench::CallMemory memory = bench::callMemory();

    // The floor and the whole run in turns, the best time of each.
    double floor = 1e300, whole = 1e300;
    ImportResult r;
    for (int rep = 0; rep < repeats; ++rep) {
        floor = qMin(floor, floorSeconds(file, lines));
        replaceFile(folder + "/year.before", year);
        replaceFile(folder + "/company.before", company);
        QElapsedTimer t;
        t.start();
        r = ImportRun().run(aprilSettings(file));
        whole = qMin(whole, seconds(t));
        if (!r.errorText.isEmpty()) std::printf("  import failed: %s\n", qPrintable(r.errorText));
    }
    std::printf("  floor (prepared insert)   %7.2f s   %9.0f rows/s\n", floor, lines / floor);
    std::printf("  whole import run          %7.2f s   (%lld imported, status %d, with vouchers and rebuilds)"
                "   %.2f x floor\n",
                whole, (long long)r.recordsImported, int(r.status), whole / floor);
    if (qEnvironmentVariableIsSet("ORV_BENCH_DIGEST")) std::printf("  digest %s\n", qPrintable(bench::yearDigest()));
    std::printf("  per line: floor %.2f us, whole import run %.2f us; per account: whole import run %.2f us\n",
                floor * 1e6 / double(lines), whole * 1e6 / double(lines), whole * 1e6 / double(accounts));
    std::printf("  memory: the import run's own peak %ld MB over the %ld MB resident as it starts (engine %ld MB);"
                " the process's peak so far %ld MB\n",
                memory.addedMb(), memory.baseMb, memory.engineMb, peakMemoryMb());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QuietDesktop quiet;
    setDesktop(&quiet);
    const QList<qint64> sizes = bench::sizeArguments<qint64>(argc, argv, {1000000});
    const QString shipped = QCoreApplication::applicationDirPath() + "/app";
    if (!QFile::exists(shipped + "/F0011992A.mdb")) {
        std::fprintf(stderr, "the shipped databases are missing in %s: build them first\n", qPrintable(shipped));
        return 1;
    }
    QTemporaryDir dir;
    bench::logInWithEveryRight();
    const int repeats = qMax(1, qEnvironmentVariableIsSet("ORV_BENCH_REPEAT") ? qEnvironmentVariableIntValue("ORV_BENCH_REPEAT") : 3);
    if (!bench::runReportingDbErrors([&] { for (qint64 lines : sizes) runOne(shipped, dir.path(), lines, repeats); }))
        return 1;
    setDesktop(nullptr);
    return 0;
}
