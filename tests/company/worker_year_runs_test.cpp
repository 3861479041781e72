/*
 * Checks that the long runs on a fiscal year work on a second thread from an OpenYear value
 * instead of the session. A table of cases pairs a preparation and a run with the year file
 * expected at the end. The run hands its work to a worker and returns a function that this thread
 * calls later to bring the result into the session. The loop at the end checks the session's open
 * file between these two steps and after them, so a run that moved the session too early would
 * fail.
 */
#include "budget/GenerationRun.h"
#include "company/CompanyEditor.h"
#include "company/CompanyFixture.h"
#include "company/NewFiscalYear.h"
#include "company/YearExchange.h"
#include "data/OpenYear.h"
#include "data/SessionThreadCheck.h"
#include "exchange/ImportRun.h"
#include "organisation/CostCenterRecord.h"
#include "organisation/OwedRebuild.h"
#include "shell/Repair.h"
#include "subjects/ManualInput.h"
#include "support/SessionMask.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <functional>
#include <optional>

using namespace orv;
using namespace orv::test;

namespace {

// Runs work on a thread of its own while this thread answers what it asks of it (its messages),
// as a window's run does.
void onWorker(const std::function<void()>& work)
{
    QThread* worker = QThread::create(work);
    // The loop below handles events in slices of up to 5 ms. A plain wait() here would hang both
    // threads as soon as the work blocked on an answer from this one.
    worker->start();
    while (!worker->isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Joins the thread before the delete, since destroying a QThread that still runs ends the
    // program. Callers can let the work capture their locals by reference because of this wait.
    worker->wait();
    delete worker;
}

class WorkerYearRuns : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // Switched on after the base set-up; the former setting is kept so that TearDown can put
        // it back for the tests that follow.
        wasChecking = setSessionThreadCheck(true);
    }
    void TearDown() override { setSessionThreadCheck(wasChecking); }

    // Creates the revised or next year of 1992 and leaves 1992 A open.
    void makeYear(const QString& status)
    {
        ASSERT_EQ(createFiscalYear(tutorialYearRequest(status)), NewYearOutcome::Created);
        openYear("001", "1992", "A");
    }
    // The test:: is needed: inside the class the bare name means this member, which would call
    // itself without end.
    static MaskSegments sessionSegments() { return test::sessionSegments(); }

    bool wasChecking = false;
};

// A run on a worker, handed the open year as a value: what it needs before (made here), the run
// (on the worker), what the window then does with its result (here), and the year file the
// session has open afterwards.
struct YearRunCase {
    const char* name;
    std::function<void()> prepare;
    // Called on the test thread. It returns only when the worker is done, and the function it
    // gives back must own what it needs, since the run's locals are gone by then.
    std::function<std::function<void()>(const OpenYear& year)> run;   // gives what this thread takes after
    QString openAfter;
};

} // namespace

// Each run reads no session on its thread (the check stops the program at the first read) and
// leaves the session's open year alone until this thread takes its result; the run's work is
// stored all the same.
TEST_F(WorkerYearRuns, RunsTakeTheOpenYearAsAValue)
{
    const QList<YearRunCase> cases{
        {"replacement",
         [this] {
             makeYear("R");
             openYear("001", "1992", "R");
         },
         [](const OpenYear& year) {
             // Shared, because the function returned below reads the result after this lambda has
             // ended.
             auto r = std::make_shared<YearRunResult>();
             onWorker([&] { *r = runYearReplacement(year); });
             // EXPECT rather than ASSERT: an ASSERT returns without a value, which does not
             // compile in a lambda that returns one.
             EXPECT_TRUE(r->done);
             return [r] { EXPECT_TRUE(openYearLeft(*r).isEmpty()); };
         },
         "F0011992A.mdb"},
        {"close",
         [this] {
             makeYear("N");
             // Twelve processed months are a condition of the close. The year is opened again
             // afterwards so that the session takes up the new count.
             Database::openApp("company.mdb").exec("UPDATE fiscalyear SET fymonthsprocessed = 12 WHERE fystatus = 'A'");
             openYear("001", "1992", "A");
         },
         [](const OpenYear& year) {
             auto r = std::make_shared<YearRunResult>();
             onWorker([&] { *r = runYearClose(year, {}); });
             EXPECT_TRUE(r->done);
             return [r] { EXPECT_TRUE(openYearLeft(*r).isEmpty()); };
         },
         "F0011993A.mdb"},
        {"close whose rebuild is left to the next opening",
         [this] {
             makeYear("N");
             Database::openApp("company.mdb").exec("UPDATE fiscalyear SET fymonthsprocessed = 12 WHERE fystatus = 'A'");
             Database next = Database::openApp("F0011993N.mdb");
             // arg() fills both %1, so the first round makes refuse_INSERT BEFORE INSERT and the
             // second refuse_UPDATE BEFORE UPDATE. The rebuild can then neither add nor change a
             // mask row.
             for (const char* change : {"INSERT", "UPDATE"})
                 next.exec(QString("CREATE TRIGGER refuse_%1 BEFORE %1 ON mask BEGIN SELECT RAISE(ABORT, 'no room'); END")
                               .arg(change));
             openYear("001", "1992", "A");
             session().maskSupport = 1;
             // Cancel goes to the head of the answers just as the Retry/Cancel question arrives,
             // so it is used before answers already waiting there.
             desk.onMessage = [this](const RecordedMessage& m) {
                 if (m.buttons == MsgButtons::RetryCancel) desk.answers.prepend(MsgResult::Cancel);
             };
         },
         [](const OpenYear& year) {
             auto r = std::make_shared<YearRunResult>();
             onWorker([&] { *r = runYearClose(year, {}); });
             EXPECT_TRUE(r->done);
             // The close counts as done although the totals failed. The triggers came along when
             // F0011993N.mdb became F0011993A.mdb, and the rebuild is noted as owed for that new
             // file.
             EXPECT_EQ(owedRebuild("F0011993A.mdb"), OwedRebuild::Rollups);
             return [r] { EXPECT_TRUE(openYearLeft(*r).isEmpty()); };
         },
         "F0011993A.mdb"},
        {"new year",
         [] {},
         [](const OpenYear& year) {
             const NewYearRequest request = tutorialYearRequest("N");
             NewYearResult result;
             onWorker([&] { result = runNewFiscalYear(request, year); });
             EXPECT_EQ(result.outcome, NewYearOutcome::Created);
             return std::function<void()>([request] { EXPECT_TRUE(openCreatedYear(request).isEmpty()); });
         },
         "F0011993N.mdb"},
        {"company update",
         [] {},
         [](const OpenYear& year) {
             CompanyEdit e;
             e.name = "Renamed Company";
             e.maskSupport = 1;
             e.segments = sessionSegments();
             // 1 - use turns 1 into 0 and 0 into 1, so the definition differs from the session's
             // either way.
             e.segments[0].use = 1 - e.segments[0].use;   // a changed definition rebuilds the mask totals
             auto update = std::make_shared<CompanyUpdate>();
             onWorker([&] { *update = runCompanyUpdate(e, year); });
             EXPECT_TRUE(update->saved);
             // The name is saved, yet the session keeps the old one until takeCompanyUpdate runs
             // on this thread.
             EXPECT_NE(session().companyName, "Renamed Company");
             return std::function<void()>([e, update] {
                 takeCompanyUpdate(e, *update);
                 EXPECT_EQ(session().companyName, "Renamed Company");
                 EXPECT_EQ(session().maskDefinition, update->maskDefinition);
             });
         },
         "F0011992A.mdb"},
        {"rebuild of the totals",
         [] {},
         [](const OpenYear& year) {
             onWorker([&] { EXPECT_FALSE(manual::rebuildTotals(year, {}).isEmpty()); });
             return std::function<void()>([] {});
         },
         "F0011992A.mdb"},
        {"compaction of a keyed file",
         [] {},
         [](const OpenYear& year) {
             double kb = 0;
             onWorker([&] { kb = compactDatabase(year.file("dbct001.mdb"), true, year); });
             EXPECT_GT(kb, 0);
             return std::function<void()>([] {});
         },
         "F0011992A.mdb"},
        {"import of a movement file",
         [] {},
         [](const OpenYear& year) {
             // One December movement of the tutorial company, added to the month.
             QFile file(year.appPath + "december.txt");
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("12/10/92\t100\t5110\tSalaries\t1010\tBank\t120001\t12/10/92\t1000\t10.00\tE\r\n");
             file.close();
             ImportSettings settings;
             settings.file = file.fileName();
             settings.month = 11;
             settings.incremental = true;
             settings.types.expenseCode = "5";
             settings.types.revenueCode = "4";
             settings.expenseTicked = settings.revenueTicked = true;
             auto run = std::make_shared<ImportRun>();
             ImportResult checked;
             EXPECT_TRUE(run->check(settings, checked));
             auto r = std::make_shared<ImportResult>();
             onWorker([&] { *r = run->execute(settings, checked, year); });
             EXPECT_EQ(r->status, ImportStatus::Completed);
             EXPECT_FALSE(session().monthProcessed[11]) << "the run marks its own copy of the open year";
             return std::function<void()>([r] {
                 ImportRun::takeIntoSession(*r);
                 EXPECT_TRUE(session().monthProcessed[11]);
             });
         },
         "F0011992A.mdb"},
        {"budget generation",
         [] {},
         [](const OpenYear& year) {
             std::array<int, 12> options{};
             options.fill(1);
             auto outcome = std::make_shared<GenerationOutcome>();
             onWorker([&] { *outcome = runBudgetGeneration(GenerationOptions{nullptr, nullptr, year, options}); });
             EXPECT_NE(outcome->status, GenerationResult::Failed);
             // Read after the worker ended: the number must go up by one at the taking, not during
             // the run.
             const double before = session().budgetNumber;
             return std::function<void()>([outcome, before] {
                 takeIntoSession(*outcome);
                 EXPECT_EQ(session().budgetNumber, before + 1);
                 EXPECT_EQ(session().totalExpenses, outcome->expenses);
             });
         },
         "F0011992A.mdb"},
        {"rebuild of the organisation chart's totals",
         [] {},
         [](const OpenYear& year) {
             RunMessages said;
             onWorker([&] { said = finishChartChanges(year, year.fyDatabaseFile, 1); });
             EXPECT_FALSE(said.isEmpty());
             return std::function<void()>([] {});
         },
         "F0011992A.mdb"},
    };
    std::optional<TestAppFolder> folder;
    for (const YearRunCase& c : cases) {
        SCOPED_TRACE(c.name);
        folder.reset();
        folder.emplace();   // each run in a fresh application folder
        session().language = 2;
        // The handler of the failing close would otherwise cancel the questions of the cases after
        // it.
        desk.onMessage = {};
        openYear("001", "1992", "A");
        c.prepare();
        // Read after prepare, which may open another year: for the replacement this is the revised
        // year's file, not F0011992A.mdb.
        const QString before = session().fyDatabaseFile;
        const std::function<void()> take = c.run(OpenYear::ofSession());
        // The files may have changed places on disk by now, but the session must still name the
        // old one.
        EXPECT_EQ(session().fyDatabaseFile, before);
        take();
        EXPECT_EQ(session().fyDatabaseFile, c.openAfter);
    }
}
