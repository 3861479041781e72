/*
 * Runs createFiscalYear and checkFiscalYear on the tutorial company's 1992 Current year, asking
 * for a Revised year (R) or a next year (N). Results are read back from where they land: the new
 * year's database file, its fiscalyear row in company.mdb, and the session. The refusal and
 * failure tests look in the same places to show that nothing was left half done. A successful
 * creation moves the session to the new year, so a test that needs 1992 Current again must reopen
 * it first.
 */
#include "CompanyFixture.h"

#include "company/NewFiscalYear.h"

using namespace orv;
using namespace orv::test;

namespace {

class NewFiscalYearTest : public CompanyTest {
protected:
    static NewYearRequest request(const QString& status) { return tutorialYearRequest(status); }
};

} // namespace

TEST_F(NewFiscalYearTest, RevisedAndNextYear)
{
    // A revised year keeps 1992 and a next year moves to 1993. The file name joins company, year
    // and status: 001, 1992 and R give F0011992R.mdb.
    struct Case {
        const char* status;
        const char* file;
        const char* year;
        const char* word;
    };
    for (const Case c : {Case{"R", "F0011992R.mdb", "1992", "Revised"}, Case{"N", "F0011993N.mdb", "1993", "Next FY"}}) {
        SCOPED_TRACE(c.status);
        // The first pass leaves the session on 1992 Revised, so the second must return to Current
        // before asking for the next year.
        openYear("001", "1992", "A");
        ASSERT_EQ(createFiscalYear(request(c.status)), NewYearOutcome::Created);
        EXPECT_TRUE(exists(c.file));
        // The row holds the file name without its extension: the first nine characters of
        // F0011992R.mdb are F0011992R.
        EXPECT_EQ(yearField("001", c.year, c.status, "fyfilename").toString(), QString(c.file).left(9));
        EXPECT_EQ(yearField("001", c.year, c.status, "fymonthsprocessed").toInt(), 3);
        EXPECT_EQ(yearField("001", c.year, c.status, "Fymarflag").toInt(), -1);
        EXPECT_EQ(yearField("001", c.year, c.status, "Fyaprflag").toInt(), 0);
        EXPECT_EQ(yearField("001", c.year, c.status, "fylastupdated").toString(), "2004-05-17 09:30:00");
        const Session& s = session();
        EXPECT_EQ(s.fyDatabaseFile, c.file);
        EXPECT_EQ(s.fyStatus, c.status);
        EXPECT_EQ(s.fyStatusText, c.word);
        EXPECT_EQ(s.openFiscalYear, c.year);
        // Compared in lower case because the letter case of this name is not part of what is
        // checked.
        EXPECT_EQ(s.companyDatabaseFile.toLower(), "dbct001.mdb");
        EXPECT_EQ(s.budgetNumber, 0);
        // Always emptied; kept by the Keep boxes' design state.
        Database fy = Database::openApp(c.file);
        for (const char* t : {"corporate", "summary", "virtual", "costcentertots", "FLBDTIN"})
            EXPECT_EQ(count(fy, t), 0) << t;
        EXPECT_EQ(count(fy, "accounts"), 73);
        EXPECT_EQ(count(fy, "budgetrules"), 73);
        EXPECT_EQ(count(fy, "voucher"), 260);
        EXPECT_EQ(count(fy, "payroll"), 25);
        EXPECT_EQ(count(fy, "subject"), 14);
    }
    // The current year is untouched.
    EXPECT_EQ(statuses("001", "1992"), "AR");
    // The same table is empty in the new files, so the emptying reached only the copies.
    EXPECT_EQ(count("F0011992A.mdb", "FLBDTIN"), 89);
}

// With these Keep choices off, budget rules and payroll end empty, while subjects and groups keep
// their built-in rows. Accounts, cost centers, WEDRules and Bonus still come across filled.
TEST_F(NewFiscalYearTest, EmptiedTablesKeepTheBuiltInRows)
{
    NewYearRequest r = request("N");
    r.keep.budgetRules = r.keep.corpGroups = r.keep.persGroups = r.keep.subjects = r.keep.payroll = false;
    {
        Database fy = Database::openApp("F0011992A.mdb");
        // Nonzero amounts go into the source year first; otherwise the zeros expected in the new
        // year could simply have been copied.
        fy.exec("UPDATE CorpGroup SET grcorpajan = 50000, GrCorpBudYTD = 70000");
        fy.exec("UPDATE PersonalGroup SET grpersbdec = 50000");
    }
    ASSERT_EQ(createFiscalYear(r), NewYearOutcome::Created);
    Database fy = Database::openApp("F0011993N.mdb");
    EXPECT_EQ(count(fy, "budgetrules"), 0);
    EXPECT_EQ(count(fy, "payroll"), 0);
    EXPECT_EQ(fy.scalar("SELECT group_concat(subjectid) FROM subject").toString(), "0000000");
    // Detail rows follow their subject: only those whose subject id starts with the kept 0000000
    // may remain.
    EXPECT_EQ(count(fy, "instancesdetail", "substr(subjectid, 1, 7) <> '0000000'"), 0);
    EXPECT_EQ(fy.scalar("SELECT group_concat(GRcorpGroup) FROM CorpGroup").toString(), "001,002,003");
    EXPECT_EQ(fy.scalar("SELECT group_concat(GRpersGroup) FROM PersonalGroup").toString(), "001,002,003");
    EXPECT_EQ(count(fy, "CorpGroup", "grcorpajan <> 0 OR GrCorpBudYTD <> 0"), 0);
    EXPECT_EQ(count(fy, "PersonalGroup", "grpersbdec <> 0"), 0);
    EXPECT_EQ(count(fy, "accounts"), 73);
    EXPECT_EQ(count(fy, "costcenter"), 10);
    EXPECT_EQ(count(fy, "WEDRules"), 3);
    EXPECT_EQ(fy.scalar("SELECT group_concat(Bacc) FROM Bonus").toString(), "5120,5130");
}

TEST_F(NewFiscalYearTest, BonusAccountsAndBlankSalary)
{
    NewYearRequest r = request("R");
    // A blank account is a single space, and it must reach the row, the session and the Bonus
    // table as that space, not as an empty string.
    r.options.salaryAccount = " ";
    r.options.bonus1 = " ";
    r.options.bonus2 = "5200";
    r.bonusChecked = true;
    ASSERT_EQ(createFiscalYear(r), NewYearOutcome::Created);
    EXPECT_EQ(yearField("001", "1992", "R", "fySalaryAccount").toString(), " ");
    EXPECT_EQ(session().salaryAccount, " ");
    EXPECT_EQ(count("F0011992R.mdb", "Bonus", "Bacc = ' '"), 1);
    EXPECT_EQ(count("F0011992R.mdb", "Bonus", "Bacc = '5200'"), 1);
}

TEST_F(NewFiscalYearTest, RefusalsChangeNothing)
{
    ASSERT_EQ(createFiscalYear(request("R")), NewYearOutcome::Created);
    openYear("001", "1992", "A");
    {
        Database fy = Database::openApp("F0011992R.mdb");
        // Emptying accounts marks the existing file: a count of 0 later means it was left alone,
        // 73 that it was written afresh.
        fy.exec("DELETE FROM accounts");
    }
    // The file already there: the checks hand back the question for the window to ask.
    const NewYearCheck check = checkFiscalYear(request("R"));
    // An existing file is not a refusal in the check itself; it comes back as a question with no
    // messages. Creating without the answer is what gives Refused.
    EXPECT_FALSE(check.refused);
    EXPECT_TRUE(check.messages.isEmpty());
    ASSERT_TRUE(check.question);
    EXPECT_EQ(check.question->text, "Database for this Fiscal year already exist.Overwrite?");
    EXPECT_EQ(check.question->buttons, MsgButtons::OkCancel);
    EXPECT_EQ(check.question->kind, MsgIcon::None);
    EXPECT_EQ(check.question->title, "New Fiscal Year");
    // Not answered Ok: nothing changes.
    EXPECT_EQ(createFiscalYear(request("R")), NewYearOutcome::Refused);
    EXPECT_EQ(count("F0011992R.mdb", "accounts"), 0);
    EXPECT_EQ(statuses("001", "1992"), "AR");
    EXPECT_EQ(session().fyStatus, "A");

    // Overwriting, once allowed, replaces file and row.
    NewYearRequest allowed = request("R");
    // One allowed overwrite settles the single question, so the check no longer returns it and
    // creation goes ahead.
    allowed.overwritesAllowed = 1;
    EXPECT_FALSE(checkFiscalYear(allowed).question);
    EXPECT_EQ(createFiscalYear(allowed), NewYearOutcome::Created);
    EXPECT_EQ(count("F0011992R.mdb", "accounts"), 73);

    openYear("001", "1992", "A");
    // Without the current year's file there is nothing to build the next year from.
    app.remove("F0011992A.mdb");
    RunMessages said;
    EXPECT_EQ(createFiscalYear(request("N"), &said), NewYearOutcome::Refused);
    ASSERT_EQ(said.list.size(), 1);
    EXPECT_EQ(said.list[0].text, "Database for the this year does not exist.");
    EXPECT_EQ(said.list[0].kind, MsgIcon::Critical);
    EXPECT_EQ(said.list[0].title, "New Fiscal Year");
    // The error goes into the list the caller passed, and none is shown on the desk.
    EXPECT_TRUE(desk.messages.isEmpty());
    EXPECT_FALSE(exists("F0011993N.mdb"));
    EXPECT_EQ(statuses("001", "1993"), "");
}

TEST_F(NewFiscalYearTest, ARowWithoutItsFileIsReplacedWithoutAQuestion)
{
    {
        Database db = Database::openApp("company.mdb");
        // The values 'stale' and '07' differ from what creation writes, so finding F0011993N and
        // 01 afterwards proves that the old row did not survive.
        db.exec("INSERT INTO fiscalyear (fyconumber, fyFiscalyear, fystatus, fyfilename, fybegins) VALUES "
                "('001', '1993', 'N', 'stale', '07')");
    }
    ASSERT_EQ(createFiscalYear(request("N")), NewYearOutcome::Created);
    EXPECT_TRUE(desk.messages.isEmpty());
    EXPECT_EQ(yearField("001", "1993", "N", "fyfilename").toString(), "F0011993N");
    EXPECT_EQ(yearField("001", "1993", "N", "fybegins").toString(), "01");
}

TEST_F(NewFiscalYearTest, AFailedRowWriteLeavesNoFile)
{
    {
        // A company list that refuses the new row: the year's file must not stay behind.
        Database db = Database::openApp("company.mdb");
        // The trigger is stored in company.mdb itself, so it also fires on the connection
        // createFiscalYear uses, and its text must reach the user's message.
        db.exec("CREATE TRIGGER refuse BEFORE INSERT ON fiscalyear BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    RunMessages said;
    EXPECT_EQ(createFiscalYear(request("N"), &said), NewYearOutcome::Failed);
    ASSERT_EQ(said.list.size(), 1);
    EXPECT_EQ(said.list[0].kind, MsgIcon::Critical);
    EXPECT_TRUE(said.list[0].text.contains("refused"));
    EXPECT_FALSE(exists("F0011993N.mdb"));
    EXPECT_EQ(statuses("001", "1993"), "");
    EXPECT_EQ(session().fyStatus, "A");
    // Names starting with a dot are listed only with QDir::Hidden; this catches a hidden working
    // file left behind by the failed run.
    EXPECT_EQ(QDir(app.path()).entryList(QDir::Hidden | QDir::Files).filter(".F00").size(), 0);
}
