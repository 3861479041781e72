#include "budget/GenerationRun.h"
#include "data/Database.h"
#include "data/Months.h"
#include "data/Session.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"

#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

using namespace orv;

namespace {

using Budgets = QMap<QString, QStringList>; // "center/account" -> twelve budget months

Budgets budgets(Database& db)
{
    Budgets b;
    for (Recordset rs = db.query("SELECT * FROM accounts"); !rs.eof(); rs.moveNext()) {
        QStringList months;
        for (int m = 1; m <= 12; ++m) months << rs.currency(budgetColumn(m)).toString(4);
        b.insert(rs.text("ccenterno") + "/" + rs.text("accnumber"), months);
    }
    return b;
}

// A revised copy of the tutorial year, opened in the session with every month option at 1.
void openRevisedTutorialYear(test::TestAppFolder& app)
{
    ASSERT_TRUE(QFile::copy(app.file("F0011992A.mdb"), app.file("F0011992R.mdb")));
    {
        Database list = Database::openApp("company.mdb");
        list.exec("CREATE TEMP TABLE fy AS SELECT * FROM fiscalyear WHERE fyconumber = '001' AND fyFiscalyear = '1992'"
                  " AND fystatus = 'A'");
        list.exec("UPDATE fy SET fystatus = 'R', fyfilename = 'F0011992R', fyhstavgcfy = 0");
        list.exec("INSERT INTO fiscalyear SELECT * FROM fy");
    }
    Session& s = session();
    s.companyNumber = "001";
    s.openFiscalYear = "1992";
    s.nextYear = "1993";
    s.currentFy = "1992";
    s.fyStatus = "R";
    s.fyBegins = "01";
    s.fyEnds = "12";
    s.fyDatabaseFile = "F0011992R.mdb";
    s.companyDatabaseFile = "dbct001.mdb";
    s.centerSize = 3;
    s.accountSize = 4;
    s.fyHstYears = 2;
    s.monthsProcessed = 3;
    s.monthProcessed = {true, true, true};
    s.fyAllowSubjects = true;
    s.fyAllowContracts = false;
    s.maskSupport = 1;
    s.maskDefinition[0][0] = 1;
    s.maskDefinition[1] = {1, 3, 2, 2};
    s.maskDefinition[2] = {1, 2, 1, 3};
    s.monthOption.fill(1);
}

} // namespace

// The tutorial year's shipped budgets were computed by the data generator, on its own, from the
// same rules (history from the past-years average only). A revised copy of the year with the
// open-year average off, generated with every month option at 1, must give them back exactly.
TEST(TutorialGeneration, RevisedYearReproducesTheShippedBudgets)
{
    test::TestAppFolder app;
    test::RecordingDesktop desk;
    openRevisedTutorialYear(app);
    Session& s = session();

    Budgets shipped;
    {
        Database fy = Database::openApp(s.fyDatabaseFile);
        shipped = budgets(fy);
        fy.exec("UPDATE accounts SET janbud = 0, febbud = 0, marbud = 0, aprbud = 0, maybud = 0, junbud = 0,"
                " julbud = 0, augbud = 0, sepbud = 0, octbud = 0, novbud = 0, decbud = 0");
    }
    ASSERT_EQ(shipped.size(), 73);

    const GenerationOutcome run = runBudgetGeneration(nullptr);
    EXPECT_EQ(run.status, GenerationResult::Completed) << (run.messages.isEmpty() ? "" : run.messages.list.last().text.toStdString());

    Database fy = Database::openApp(s.fyDatabaseFile);
    const Budgets generated = budgets(fy);
    for (auto it = shipped.cbegin(); it != shipped.cend(); ++it)
        EXPECT_EQ(generated.value(it.key()).join(" ").toStdString(), it.value().join(" ").toStdString())
            << it.key().toStdString();

    // With every month calculated, the run's totals are the year budgets of each class, and the
    // net income follows from them.
    auto whatif = [&](const char* key) {
        return Currency::fromRaw(fy.scalar("SELECT wfbtot FROM whatif WHERE whatifkey = ?", {key}).toLongLong());
    };
    EXPECT_EQ(s.totalExpenses, whatif("EA"));
    EXPECT_EQ(s.totalRevenues, whatif("RA"));
    EXPECT_EQ(s.totalCapital, whatif("CA"));
    EXPECT_EQ(s.totalExpenses.toString(4), "1860785.9850");
    EXPECT_EQ(s.totalRevenues.toString(4), "2073896.8000");
    EXPECT_EQ(s.totalCapital.toString(4), "119950.8000");
}

// Budget equals actual for April: the totals shown are still the sums of the budgets stored,
// class by class (an account without a rule counts as expense).
TEST(TutorialGeneration, TotalsAreTheStoredBudgetsWithAprilAtActual)
{
    test::TestAppFolder app;
    test::RecordingDesktop desk;
    openRevisedTutorialYear(app);
    Session& s = session();
    s.monthOption[3] = 2;
    const GenerationOutcome run = runBudgetGeneration(nullptr);
    EXPECT_EQ(run.status, GenerationResult::Completed) << (run.messages.isEmpty() ? "" : run.messages.list.last().text.toStdString());

    Database fy = Database::openApp(s.fyDatabaseFile);
    auto stored = [&](const char* cls) {
        return Currency::fromRaw(fy.scalar("SELECT coalesce(sum(a.budgetcy), 0) FROM accounts a LEFT JOIN budgetrules r"
                                           " ON r.CcenterNo = a.ccenterno AND r.AccNumber = a.accnumber"
                                           " WHERE coalesce(r.CalcMode, 'E') = ?",
                                       {cls})
                                     .toLongLong());
    };
    EXPECT_EQ(s.totalExpenses, stored("E"));
    EXPECT_EQ(s.totalRevenues, stored("R"));
    EXPECT_EQ(s.totalCapital, stored("C"));
    EXPECT_NE(s.totalExpenses.toString(4), "1860785.9850"); // April's actual amounts differ
}
