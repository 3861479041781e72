/*
 * Tests the two exchanges of fiscal-year files, the replacement of the current year by the revised
 * one and the close that makes the next year current, on the tutorial company's 1992. A test makes
 * the years it needs, changes their files and rows by SQL, and runs the exchange on the year the
 * session has open. It then compares places that have to agree: the files in the folder, the
 * fiscalyear rows and the session. The refused and failed runs must leave files and rows as they
 * were.
 */
#include "CompanyFixture.h"

#include "company/NewFiscalYear.h"
#include "company/YearExchange.h"
#include "organisation/OwedRebuild.h"
#include "platform/Progress.h"

using namespace orv;
using namespace orv::test;

namespace {

// The letter that ends a year file's name is its row's status: F0011992A.mdb is the current 1992
// of company 001, R the revised and N the next year. A replacement keeps the former current year
// as B, a close as C.
class YearExchangeTest : public CompanyTest {
protected:
    // Creates the revised ("R") or next ("N") year of 1992 and leaves 1992 A open.
    void makeYear(const QString& status)
    {
        ASSERT_EQ(createFiscalYear(tutorialYearRequest(status)), NewYearOutcome::Created);
        openYear("001", "1992", "A");
    }
    static QString contractValues(const QString& where)
    {
        Database db = Database::openApp("dbct001.mdb");
        // Joins both columns so that one comparison covers them, as in 50000000/N. In SQL a NULL
        // in either column makes the whole text NULL, which then reads as an empty string.
        return db.scalar("SELECT ctamountContracted || '/' || ctincurrentfy FROM Contracts WHERE " + where).toString();
    }
};

} // namespace

TEST_F(YearExchangeTest, ReplaceTheCurrentYearByTheRevisedYear)
{
    makeYear("R");
    {
        Database db = Database::openApp("F0011992R.mdb");
        // Takes away the 12 accounts of cost center 300, so the revised year has 73 - 12 = 61 and
        // can be told from the current year with 73.
        db.exec("DELETE FROM accounts WHERE ccenterno = '300'");
        Database co = Database::openApp("dbct001.mdb");
        // The contracted amount and the current-year flag must take over these two values, giving
        // 50000000/N.
        co.exec("UPDATE Contracts SET ctamountrevised = 50000000, ctinrevisedfy = 'N' WHERE Ctcontractno = 'PM-0455'");
        // A contract of company 002 whose revised values differ from its current ones. An update
        // without regard to the company would turn its 10000/Y into 20000/N.
        co.exec("INSERT INTO Contracts (ctcompany, ctcostcenter, ctaccount, ctvendor, Ctcontractno, ctamountContracted,"
                " ctamountrevised, ctincurrentfy, ctinrevisedfy) VALUES ('002', '100', '5210', '000001', 'X', 10000,"
                " 20000, 'Y', 'N')");
    }
    openYear("001", "1992", "R");
    const YearRunResult replaced = replaceCurrentYear();
    ASSERT_TRUE(replaced.done);
    EXPECT_TRUE(replaced.messages.isEmpty()) << texts(replaced.messages).join("|").toStdString();
    // The run gives its messages back in the result and shows none itself.
    EXPECT_TRUE(desk.messages.isEmpty()) << desk.messageTexts().join("|").toStdString();

    EXPECT_FALSE(exists("F0011992R.mdb"));
    EXPECT_EQ(count("F0011992A.mdb", "accounts"), 73 - 12);   // what the revised year held
    EXPECT_EQ(count("F0011992B.mdb", "accounts"), 73);        // the former current year
    EXPECT_EQ(statuses("001", "1992"), "AB");
    EXPECT_EQ(yearField("001", "1992", "A", "fyfilename").toString(), "F0011992A");
    EXPECT_EQ(yearField("001", "1992", "B", "fyfilename").toString(), "F0011992B");
    EXPECT_EQ(yearField("001", "1992", "A", "fylastupdated").toString(), "2004-05-17 09:30:00");

    const Session& s = session();
    EXPECT_EQ(s.fyStatus, "A");
    EXPECT_EQ(s.fyStatusText, "Current");
    EXPECT_EQ(s.fyDatabaseFile, "F0011992A.mdb");
    EXPECT_EQ(s.openFiscalYear, "1992");
    EXPECT_EQ(s.currentFy, "1992");

    EXPECT_EQ(contractValues("Ctcontractno = 'PM-0455'"), "50000000/N");
    EXPECT_EQ(contractValues("Ctcontractno = 'X'"), "10000/Y");   // another company's contract
    Database co = Database::openApp("dbct001.mdb");
    // A contract with a NULL in either amount is not counted, since the comparison is then not
    // true.
    EXPECT_EQ(count(co, "Contracts", "ctcompany = '001' AND ctamountContracted <> ctamountrevised"), 0);

    // A second replacement replaces the older backup row.
    makeYear("R");
    openYear("001", "1992", "R");
    ASSERT_TRUE(replaceCurrentYear().done);
    EXPECT_EQ(statuses("001", "1992"), "AB");
    // The current year had 61 accounts after the first replacement. Finding them in the backup
    // shows that the older file with 73 was replaced too.
    EXPECT_EQ(count("F0011992B.mdb", "accounts"), 73 - 12);
}

TEST_F(YearExchangeTest, ReplaceStopsWithoutTheRevisedRow)
{
    makeYear("R");
    openYear("001", "1992", "R");
    {
        // The row goes after the year was opened, so the session still has a revised year that the
        // company list no longer knows.
        Database db = Database::openApp("company.mdb");
        db.exec("DELETE FROM fiscalyear WHERE fystatus = 'R'");
    }
    const YearRunResult stopped = replaceCurrentYear();
    EXPECT_FALSE(stopped.done);
    ASSERT_EQ(stopped.messages.list.size(), 1);
    EXPECT_EQ(stopped.messages.list[0].kind, MsgIcon::Critical);
    EXPECT_EQ(stopped.messages.list[0].title, "Replace current year");
    EXPECT_EQ(stopped.messages.list[0].text,
              "The current fiscal year was not replaced: nothing was changed.\r\n"
              "The company list has no revised year 1992 for company 001.");
    EXPECT_TRUE(exists("F0011992R.mdb"));
    EXPECT_FALSE(exists("F0011992B.mdb"));
    // Only A is left because the test itself deleted the R row; a backup row would show as B.
    EXPECT_EQ(statuses("001", "1992"), "A");
    EXPECT_EQ(session().fyStatus, "R");
}

TEST_F(YearExchangeTest, CloseWithTwelveMonthsProcessed)
{
    // Both extra years exist, so the close has to remove the revised year as well as move the next
    // one.
    makeYear("R");
    makeYear("N");
    PlainProgressBar bar1, bar2;
    {
        Database db = Database::openApp("company.mdb");
        db.exec("UPDATE fiscalyear SET fymonthsprocessed = 12 WHERE fystatus = 'A'");
        // An older closed row for the same year. The close must replace it, so that 1992 ends with
        // one C row naming F0011992C.
        db.exec("INSERT INTO fiscalyear (fyconumber, fyFiscalyear, fystatus, fyfilename) VALUES ('001', '1992', 'C', 'old')");
        Database co = Database::openApp("dbct001.mdb");
        // The close takes the flag from ctinnextfy, where the replacement takes it from
        // ctinrevisedfy.
        co.exec("UPDATE Contracts SET ctamountrevised = 1230000, ctinnextfy = 'N' WHERE Ctcontractno = 'PM-0455'");
        Database next = Database::openApp("F0011993N.mdb");
        // Gives the next year an actual that must be cleared and a budget that must stay at 20000.
        next.exec("UPDATE accounts SET janactual = 10000, janbud = 20000 WHERE ccenterno = '100' AND accnumber = '4110'");
    }
    openYear("001", "1992", "A");
    ASSERT_EQ(session().monthsProcessed, 12);
    EXPECT_TRUE(closeConditions().met());

    // Summed before the close, since F0011993N.mdb is gone afterwards and its content is then in
    // F0011993A.mdb.
    const qint64 nextBudget = Database::openApp("F0011993N.mdb").scalar("SELECT sum(budgetcy) FROM accounts").toLongLong();
    QList<int> steps;
    const YearRunResult closed = closeCurrentYear(YearCloseOptions{[&](int k) { steps << k; }, {&bar1, &bar2}, {}});
    ASSERT_TRUE(closed.done);
    EXPECT_EQ(steps, (QList<int>{1, 2, 3, 4, 5}));

    // Files
    for (const char* gone : {"F0011992A.mdb", "F0011992R.mdb", "F0011993N.mdb"}) EXPECT_FALSE(exists(gone)) << gone;
    for (const char* kept : {"F0011992B.mdb", "F0011992C.mdb", "F0011993A.mdb"}) EXPECT_TRUE(exists(kept)) << kept;
    EXPECT_EQ(count("F0011992C.mdb", "voucher"), 260);   // the old year as it was

    // Rows
    EXPECT_EQ(statuses("001", "1992"), "C");
    EXPECT_EQ(yearField("001", "1992", "C", "fyfilename").toString(), "F0011992C");
    EXPECT_EQ(statuses("001", "1993"), "A");
    EXPECT_EQ(yearField("001", "1993", "A", "fyfilename").toString(), "F0011993A");
    EXPECT_EQ(yearField("001", "1993", "A", "fymonthsprocessed").toInt(), 0);
    EXPECT_EQ(yearField("001", "1993", "A", "Fyjanflag").toInt(), 0);
    EXPECT_EQ(companyField("001", "CoCurrentFY").toString(), "1993");

    // The new current year: actuals cleared, budgets kept, vouchers gone, roll-ups rebuilt.
    {
        Database fy = Database::openApp("F0011993A.mdb");
        EXPECT_EQ(count(fy, "accounts", "janactual <> 0 OR decactual <> 0 OR yeartodateactual <> 0 OR "
                                        "yeartodatebudget <> 0 OR moavgytd <> 0"),
                  0);
        EXPECT_EQ(fy.scalar("SELECT sum(budgetcy) FROM accounts").toLongLong(), nextBudget);
        EXPECT_EQ(fy.scalar("SELECT janbud FROM accounts WHERE ccenterno = '100' AND accnumber = '4110'").toLongLong(),
                  20000);
        EXPECT_EQ(count(fy, "voucher"), 0);
        EXPECT_GT(count(fy, "summary"), 0);
        EXPECT_GT(count(fy, "mask"), 0);   // the tutorial company has mask support on
    }
    // History of the closed year, contracts of the new one.
    {
        Database co = Database::openApp("dbct001.mdb");
        EXPECT_GT(count(co, "history", "HSTfiscalyear = '1992'"), 0);
        EXPECT_EQ(count(co, "history", "HSTfiscalyear = '1991'"), 166);
        EXPECT_EQ(co.scalar("SELECT ctamountContracted || '/' || ctincurrentfy FROM Contracts WHERE Ctcontractno = "
                            "'PM-0455'")
                      .toString(),
                  "1230000/N");
    }
    EXPECT_GT(bar1.maximum(), 0);

    const Session& s = session();
    EXPECT_EQ(s.currentFy, "1993");
    EXPECT_EQ(s.openFiscalYear, "1993");
    EXPECT_EQ(s.fyStatus, "A");
    EXPECT_EQ(s.fyStatusText, "Current");
    EXPECT_EQ(s.fyDatabaseFile, "F0011993A.mdb");
    EXPECT_EQ(s.monthsProcessed, 0);
    EXPECT_EQ(s.nextYear, "1994");
    // The rebuilds of the new year end with both bars full.
    const int accounts = Database::openApp("F0011993A.mdb").scalar("SELECT count(*) FROM accounts").toInt();
    for (const PlainProgressBar* b : {&bar1, &bar2}) {
        EXPECT_EQ(b->maximum(), accounts);
        EXPECT_EQ(b->value(), accounts);
    }
    EXPECT_EQ(texts(closed.messages), QStringList{"Database update successfully completed!"});
    EXPECT_TRUE(desk.messages.isEmpty()) << desk.messageTexts().join("|").toStdString();
}

// A close whose totals can not be rebuilt tells that, and no success of the rebuild.
TEST_F(YearExchangeTest, CloseWhoseTotalsFailShowsNoSuccess)
{
    makeYear("N");
    {
        Database db = Database::openApp("company.mdb");
        db.exec("UPDATE fiscalyear SET fymonthsprocessed = 12 WHERE fystatus = 'A'");
        Database next = Database::openApp("F0011993N.mdb");
        // These triggers refuse new and changed mask rows. They stay in the file when it becomes
        // F0011993A.mdb, so the rebuild fails after the exchange itself has gone through.
        next.exec("CREATE TRIGGER refuse_mask BEFORE INSERT ON mask BEGIN SELECT RAISE(ABORT, 'no room'); END");
        next.exec("CREATE TRIGGER refuse_mask_update BEFORE UPDATE ON mask BEGIN SELECT RAISE(ABORT, 'no room'); END");
    }
    openYear("001", "1992", "A");
    session().maskSupport = 1;
    // The rebuild's question, asked through what the window hands the run: left to the new
    // year's next opening.
    QStringList asked;
    YearCloseOptions options;
    // With ask set, the question comes here and not to the desk, which must stay empty. Cancel
    // leaves the rebuild owed.
    options.ask = [&](const RunMessage& m) {
        asked << m.text;
        return MsgResult::Cancel;
    };
    const YearRunResult closed = closeCurrentYear(options);
    ASSERT_TRUE(closed.done);
    EXPECT_EQ(session().fyDatabaseFile, "F0011993A.mdb");
    EXPECT_FALSE(texts(closed.messages).contains("Database update successfully completed!"))
        << texts(closed.messages).join(" | ").toStdString();
    EXPECT_TRUE(desk.messages.isEmpty()) << desk.messageTexts().join(" | ").toStdString();
    // One question only: after Cancel the rebuild is not tried and asked about again.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith(
        "The fiscal year was closed, but the roll-up tables of the new current year could not be rebuilt."))
        << asked[0].toStdString();
    EXPECT_EQ(owedRebuild("F0011993A.mdb"), OwedRebuild::Rollups);
}

// A close that fails after the history was built undoes the history too: the message that
// the files and rows are as they were holds.
TEST_F(YearExchangeTest, CloseThatFailsLateLeavesTheHistory)
{
    makeYear("N");
    {
        Database db = Database::openApp("company.mdb");
        db.exec("UPDATE fiscalyear SET fymonthsprocessed = 12 WHERE fystatus = 'A'");
        Database co = Database::openApp("dbct001.mdb");
        // A 1992 row that exists before the close, under keys that are easy to find again. A
        // history build that cleared the year first would drop it, so finding it afterwards shows
        // that the undo also covers rows that were there before.
        co.exec("INSERT INTO history (hstcompany, hstccenterno, hstaccnumber, hstvendornumber, HSTfiscalyear,"
                " hstactual, hstbudget) VALUES ('001', '999', '9999', '001', '1992', 70000, 80000)");
        // The next year can not be made current: the step after the history fails.
        Database next = Database::openApp("F0011993N.mdb");
        next.exec("DROP TABLE voucher");
    }
    openYear("001", "1992", "A");
    // Opens the file anew at each call and reduces the table to its row count and two sums, so a
    // changed amount shows even when the number of rows is the same.
    auto history = [] {
        Database co = Database::openApp("dbct001.mdb");
        return co.scalar("SELECT count(*) || '/' || sum(hstactual) || '/' || sum(hstbudget) FROM history").toString();
    };
    const QString before = history();
    const YearRunResult stopped = closeCurrentYear();
    EXPECT_FALSE(stopped.done);
    ASSERT_EQ(stopped.messages.list.size(), 1);
    EXPECT_TRUE(stopped.messages.list[0].text.startsWith(
        "The fiscal year was not closed: its files and rows are as they were."))
        << stopped.messages.list[0].text.toStdString();
    EXPECT_EQ(history(), before);
    EXPECT_EQ(count("dbct001.mdb", "history", "hstccenterno = '999' AND HSTfiscalyear = '1992'"), 1);
    for (const char* kept : {"F0011992A.mdb", "F0011993N.mdb", "DBCT001.mdb"}) EXPECT_TRUE(exists(kept)) << kept;
    for (const char* gone : {"F0011992B.mdb", "F0011992C.mdb", "F0011993A.mdb"}) EXPECT_FALSE(exists(gone)) << gone;
    EXPECT_EQ(statuses("001", "1992"), "A");
    EXPECT_EQ(session().fyDatabaseFile, "F0011992A.mdb");
}

TEST_F(YearExchangeTest, CloseConditionsAndRefusal)
{
    EXPECT_FALSE(closeConditions().nextYearFile);
    EXPECT_FALSE(closeConditions().twelveMonths);
    // Making the next year is what meets the first condition; the month count is set separately
    // below.
    makeYear("N");
    EXPECT_TRUE(closeConditions().nextYearFile);
    {
        Database db = Database::openApp("company.mdb");
        // Only the row goes; the file F0011993N.mdb stays, so the close meets a next year that the
        // company list does not know.
        db.exec("DELETE FROM fiscalyear WHERE fystatus = 'N'");
    }
    // Set straight in the session, so that missing months can not be the reason for the refusal.
    session().monthsProcessed = 12;
    const YearRunResult refused = closeCurrentYear();
    EXPECT_FALSE(refused.done);
    ASSERT_EQ(refused.messages.list.size(), 1);
    EXPECT_EQ(refused.messages.list[0].title, "Close Current Fiscal Year");
    EXPECT_EQ(refused.messages.list[0].kind, MsgIcon::Critical);
    EXPECT_TRUE(exists("F0011992A.mdb"));
    EXPECT_TRUE(exists("F0011993N.mdb"));
    EXPECT_FALSE(exists("F0011992B.mdb"));
    EXPECT_FALSE(exists("F0011993A.mdb"));
    EXPECT_EQ(statuses("001", "1992"), "A");
    EXPECT_EQ(companyField("001", "CoCurrentFY").toString(), "1992");
}
