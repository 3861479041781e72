/*
 * Opens fiscal years of two companies in a scratch application folder and compares the shared
 * session, the in-use letter in company.mdb and the lock that other runs of the program meet. Most
 * tests go through the fixture's open, which looks up the company, takes its first year and calls
 * openFiscalYear. loadYearSettings then reads the settings for whatever year the session names, so
 * it has to follow a successful open. The refusal tests open 001 first and check that a failed
 * open of 002 leaves it in place.
 */
#include "data/CompanyLock.h"
#include "data/Database.h"
#include "data/Session.h"
#include "shell/OpenFiscalYear.h"
#include "shell/ShellFixture.h"
#include "common/YearSettings.h"
#include "support/OtherRun.h"
#include "support/TestAppFolder.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// GoogleTest builds a new fixture for each test, so the folder with its second company and the
// refresh count start afresh. The session is not part of the fixture; it is reached through
// session().
class OpenYearTest : public ::testing::Test {
protected:
    void SetUp() override { test::addSecondCompany(app); }

    static CompanyRow company(const QString& number)
    {
        for (const CompanyRow& c : listCompanies())
            if (c.number == number) return c;
        // ADD_FAILURE records the failure without leaving the function, so the caller gets an
        // empty row and the test carries on, already marked as failed.
        ADD_FAILURE() << "no company " << number.toStdString();
        return {};
    }
    // value(0) gives a default row when the company has no years, where an index would be out of
    // range.
    static YearRow firstYear(const QString& number) { return listYears(number).value(0); }

    OpenResult open(const QString& number)
    {
        const CompanyRow c = company(number);
        const YearRow y = firstYear(number);
        // The callback counts how often an open gets as far as refreshing the tools: once for a
        // successful open, not at all for a refused one.
        return openFiscalYear(c, &y, [this] { ++toolRefreshes; });
    }

    test::TestAppFolder app;
    int toolRefreshes = 0;
};

} // namespace

TEST_F(OpenYearTest, OpensTheTutorialYearIntoTheSession)
{
    ASSERT_EQ(open("001"), OpenResult::Opened);
    const Session& s = session();
    EXPECT_EQ(s.fyDatabaseFile, "F0011992A.mdb");
    EXPECT_EQ(s.companyDatabaseFile, "DBCT001.mdb");   // as on disk
    EXPECT_EQ(s.companyNumber, "001");
    EXPECT_EQ(s.companyName, "Tutorial Company");
    EXPECT_EQ(s.centerSize, 3);
    EXPECT_EQ(s.accountSize, 4);
    EXPECT_EQ(s.currentFy, "1992");
    EXPECT_EQ(s.openFiscalYear, "1992");
    EXPECT_EQ(s.fyStatus, "A");
    EXPECT_EQ(s.fyStatusText, "Current");
    EXPECT_EQ(s.monthsProcessed, 3);
    EXPECT_EQ(s.salaryAccount, "5110");
    EXPECT_EQ(s.budgetNumber, 0);
    EXPECT_EQ(s.companyInUse, "001");
    EXPECT_EQ(toolRefreshes, 1);
    EXPECT_EQ(test::companyUse("001"), "U");
    EXPECT_EQ(test::companyUse("002"), "A");

    // The fiscal-year settings, month flags and mask definition follow from the company list
    // and the company database.
    ASSERT_TRUE(loadYearSettings());
    EXPECT_EQ(s.fyBegins, "01");
    EXPECT_EQ(s.fyEnds, "12");
    EXPECT_EQ(s.nextYear, "1993");
    EXPECT_EQ(s.fyHstYears, 2);
    EXPECT_TRUE(s.fyImport);
    EXPECT_TRUE(s.fyAllowSubjects);
    // The 3 in monthsProcessed appears here as the first three flags.
    const std::array<bool, 12> processed{true, true, true, false, false, false, false, false, false, false, false, false};
    EXPECT_EQ(s.monthProcessed, processed);
    EXPECT_EQ(s.maskSupport, 1);
    EXPECT_EQ(s.maskDefinition[0][0], 1);
    EXPECT_EQ(s.maskDefinition[1], (std::array<int, 4>{1, 3, 2, 2}));
    EXPECT_EQ(s.maskDefinition[2], (std::array<int, 4>{1, 2, 1, 3}));
    EXPECT_EQ(s.maskDefinition[3], (std::array<int, 4>{0, 0, 0, 0}));
}

TEST_F(OpenYearTest, ChangingCompanyReleasesThePreviousOne)
{
    ASSERT_EQ(open("002"), OpenResult::Opened);
    ASSERT_TRUE(loadYearSettings());
    EXPECT_EQ(session().fyBegins, "04");
    EXPECT_EQ(test::companyUse("002"), "U");

    // Any value but the 0 expected below would do: it makes the reset by the next open visible.
    session().budgetNumber = 5;
    ASSERT_EQ(open("001"), OpenResult::Opened);
    EXPECT_EQ(session().companyInUse, "002");
    EXPECT_EQ(test::companyUse("001"), "U");
    EXPECT_EQ(test::companyUse("002"), "A");
    EXPECT_EQ(session().budgetNumber, 0);

    // Opening the open company again makes no in-use test and releases nothing.
    ASSERT_EQ(open("001"), OpenResult::Opened);
    EXPECT_EQ(test::companyUse("001"), "U");
    EXPECT_EQ(session().companyInUse, "002");

    session().companyInUse = "001";
    releaseCompany();
    EXPECT_EQ(test::companyUse("001"), "A");
}

TEST_F(OpenYearTest, TheSettingsLastReadAreKeptForTheYearTheyWereReadFor)
{
    ASSERT_EQ(open("002"), OpenResult::Opened);
    ASSERT_TRUE(loadYearSettings());
    ASSERT_TRUE(lastYearSettings());
    EXPECT_EQ(lastYearSettings()->begins, "04");

    // Another company or status in the session: what was read is not its record.
    ASSERT_EQ(open("001"), OpenResult::Opened);
    EXPECT_FALSE(lastYearSettings());
    ASSERT_TRUE(loadYearSettings());
    EXPECT_EQ(lastYearSettings()->begins, "01");
    EXPECT_EQ(lastYearSettings()->monthsProcessed, 3);
    session().fyStatus = "R";
    EXPECT_FALSE(lastYearSettings());

    // A read that finds no row keeps nothing, also for the year read before it.
    EXPECT_FALSE(loadYearSettings());
    EXPECT_FALSE(lastYearSettings());
    // This is the status that was read with success, yet its settings do not come back: the failed
    // read for status R has already dropped them.
    session().fyStatus = "A";
    EXPECT_FALSE(lastYearSettings());
}

TEST_F(OpenYearTest, AYearFileMadeBeforeAnIndexGetsItWhenOpened)
{
    // Each call opens the file anew and asks SQLite's own catalogue, so it sees what is stored at
    // that moment. Index names are unique in a database, hence a count of 1 or 0.
    const auto hasIndex = [] {
        return Database::openApp("F0011992A.mdb")
            .scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = 'budgetrules_account'")
            .toInt() == 1;
    };
    // DROP INDEX fails on an index that is not there, so the tutorial file must have it to begin
    // with. The check that follows makes sure that an index found later was built by the open.
    Database::openApp("F0011992A.mdb").exec("DROP INDEX budgetrules_account");
    ASSERT_FALSE(hasIndex());
    ASSERT_EQ(open("001"), OpenResult::Opened);
    EXPECT_TRUE(hasIndex());
}

TEST_F(OpenYearTest, RefusalsLeaveTheSessionAsItWas)
{
    ASSERT_EQ(open("001"), OpenResult::Opened);
    // A copy, not a reference: it has to keep the values from before the refusals, whatever
    // happens to session() meanwhile.
    const Session before = session();

    {
        test::OtherRun other(app.path(), "002");   // another copy of the program has it open
        ASSERT_TRUE(other.holdsCompany());
        EXPECT_EQ(open("002"), OpenResult::InUse);
        EXPECT_EQ(test::companyUse("002"), "U");
        EXPECT_EQ(test::companyUse("001"), "U");
    }

    test::setCompanyUse("002", "A");
    // The order matters: the file must still exist to be found damaged, so it is cut to half its
    // size first and removed only afterwards, which turns the answer from Damaged to NoFile.
    QFile::resize(app.file("F0021992A.mdb"), QFileInfo(app.file("F0021992A.mdb")).size() / 2);
    EXPECT_EQ(open("002"), OpenResult::Damaged);
    app.remove("F0021992A.mdb");
    EXPECT_EQ(open("002"), OpenResult::NoFile);
    EXPECT_EQ(openFiscalYear(company("002"), nullptr, {}), OpenResult::NoFile);
    EXPECT_EQ(test::companyUse("002"), "A");
    EXPECT_EQ(test::companyUse("001"), "U");

    const Session& s = session();
    EXPECT_EQ(s.companyNumber, before.companyNumber);
    EXPECT_EQ(s.fyDatabaseFile, before.fyDatabaseFile);
    EXPECT_EQ(s.companyDatabaseFile, before.companyDatabaseFile);
    EXPECT_EQ(s.companyInUse, before.companyInUse);
    EXPECT_EQ(toolRefreshes, 1);

    // None of the refusals kept the company from others.
    EXPECT_FALSE(QFile::exists(app.file(CompanyLock::fileName("002"))));
}

TEST_F(OpenYearTest, TheOpenCompanyIsHeldUntilReleased)
{
    // A mark left by a copy that died holds nothing.
    test::setCompanyUse("002", "U");
    ASSERT_EQ(open("002"), OpenResult::Opened);
    EXPECT_FALSE(test::OtherRun(app.path(), "002").holdsCompany());

    ASSERT_EQ(open("001"), OpenResult::Opened);
    EXPECT_EQ(test::companyUse("002"), "A");
    EXPECT_TRUE(test::OtherRun(app.path(), "002").holdsCompany());
    EXPECT_FALSE(test::OtherRun(app.path(), "001").holdsCompany());

    session().companyInUse = "001";
    releaseCompany();
    EXPECT_FALSE(QFile::exists(app.file(CompanyLock::fileName("001"))));
    EXPECT_TRUE(test::OtherRun(app.path(), "001").holdsCompany());
}

// The company list held by another user's run (an import marking its month, for instance): the
// open fails before anything changes, the year open before stays open, and the company is
// neither marked nor held.
TEST_F(OpenYearTest, ACompanyListInUseLeavesTheOpenYearAsItWas)
{
    ASSERT_EQ(open("001"), OpenResult::Opened);
    const int refreshes = toolRefreshes;
    {
        // holder is declared before held, so the transaction ends before its connection closes.
        // Both last for the whole attempt and are gone before the checks below read company.mdb
        // again.
        Database holder = Database::openApp("company.mdb");
        Transaction held(holder);
        try {
            open("002");
            // Reached only when the open does not throw; without this line such a run would pass
            // unnoticed.
            ADD_FAILURE() << "opened";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.cause().startsWith("The file company.mdb is being changed by another user or program"))
                << e.what();
        }
    }
    const Session& s = session();
    EXPECT_EQ(s.companyNumber, "001");
    EXPECT_EQ(s.fyDatabaseFile, "F0011992A.mdb");
    EXPECT_EQ(toolRefreshes, refreshes);
    EXPECT_EQ(Database::openApp("company.mdb").scalar("SELECT CoUse FROM company WHERE CoNumber = '002'").toString(), "A");
    EXPECT_TRUE(CompanyLock::take("002").held());
}
