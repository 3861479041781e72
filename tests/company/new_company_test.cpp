/*
 * Runs the making, changing and deleting of a company against real database files in the fixture's
 * folder. A company is made in two steps: prepareNewCompany() checks the entries and returns a
 * setup or a message, and createFiscalYear() then writes the files and rows and opens the result.
 * The tests look at each end of that path: the files, the rows of company.mdb, the session and the
 * company lock. Updating and deleting act on the company the session has open, so those tests
 * depend on what was opened last.
 */
#include "CompanyFixture.h"

#include "company/CompanyEditor.h"
#include "company/NewCompany.h"
#include "data/CompanyLock.h"
#include "company/NewFiscalYear.h"
#include "platform/Progress.h"
#include "support/OtherRun.h"

#include <QFile>
#include <QTemporaryDir>

using namespace orv;
using namespace orv::test;

namespace {

// Adds to the company fixture a folder for pictures, a set of entries that passes the check, and
// the two wizard steps in one call. Messages returned by the steps gather in said, apart from
// those the fixture collects in desk.
class NewCompanyTest : public CompanyTest {
protected:
    QTemporaryDir pictures;

    QString picture(const QString& name)
    {
        const QString path = pictures.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("BM picture " + name.toUtf8());
        return path;
    }

    // Entries that pass as they are, so a test changes only the field it is about. 007 has no row
    // in the fixture's company.mdb.
    NewCompanyEntries entries()
    {
        NewCompanyEntries e;
        e.number = "007";
        e.name = "SEVEN SEAS";
        e.accountSize = "4";
        e.budgetCurrency = "001";
        e.countryCurrency = "002";
        e.year = "2004";
        return e;
    }

    // The wizard's two pages with every default kept but the given entries.
    // What they had to say is added to said.
    NewYearOutcome createCompany(const NewCompanyEntries& e, bool keepPayroll = false)
    {
        // This must stay a local for the whole call, because the request made below points into
        // its setup. Without a setup the second step is not run and the outcome is Refused.
        const NewCompanyCheck check = prepareNewCompany(e);
        said.append(check.messages);
        if (!check.setup) return NewYearOutcome::Refused;
        return createFiscalYear(request(*check.setup, keepPayroll), &said);
    }
    // The second page's request for the company set up on the first.
    static NewYearRequest request(const NewCompanySetup& setup, bool keepPayroll = false)
    {
        NewYearRequest r;
        // Only the address is kept, so the setup must outlive the request. Both callers hold the
        // check result in a local until they are done.
        r.company = &setup;
        r.companyNumber = setup.number;
        r.companyName = setup.name;
        r.year = setup.currentFy;
        r.status = "A";
        r.options = FyOptionForm::newYearDefaults().fields(false);
        // The flags are given by position, and the last one is payroll. A field added to
        // KeepTables before it would silently shift the choice.
        r.keep = KeepTables{false, false, false, false, false, false, false, false, keepPayroll};
        return r;
    }
    RunMessages said;
};

} // namespace

TEST_F(NewCompanyTest, NextRefusesWrongEntries)
{
    MaskGrid wrong;
    wrong.loadEmpty();
    // A mask can not start on column 0 or 1, so a start of 1 fails the grid's check whatever its
    // length.
    wrong.setCell(0, MaskGrid::Start, "1");
    wrong.setCell(0, MaskGrid::Length, "3");
    struct Case {
        const char* name;
        std::function<void(NewCompanyEntries&)> change;
        const char* message;
    };
    // Each case spoils one entry of a good set. A null message stands for the mask's long text,
    // which is compared with MaskGrid's own.
    const Case cases[] = {
        {"short number", [](NewCompanyEntries& e) { e.number = "12"; }, "NC002 You need to enter a company number and name."},
        {"no number", [](NewCompanyEntries& e) { e.number = ""; }, "NC002 You need to enter a company number and name."},
        {"letters", [](NewCompanyEntries& e) { e.number = "1a2"; }, "NC002 You need to enter a company number and name."},
        {"no name", [](NewCompanyEntries& e) { e.name = ""; }, "NC002 You need to enter a company number and name."},
        {"no voucher format", [](NewCompanyEntries& e) { e.dateFormat = ""; }, "NC004 Format of the voucher date is not correct."},
        {"day not placed", [](NewCompanyEntries& e) { e.voucherDayPending = true; }, "NC004 Format of the voucher date is not correct."},
        {"tutorial number", [](NewCompanyEntries& e) { e.number = "001"; }, "NC001 This company already exists."},
        {"wrong mask",
         [&](NewCompanyEntries& e) {
             e.maskSupport = true;
             e.mask = &wrong;
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewCompanyEntries e = entries();
        c.change(e);
        const NewCompanyCheck check = prepareNewCompany(e);
        EXPECT_FALSE(check.setup.has_value());
        // A refused entry gives exactly one message and no setup.
        ASSERT_EQ(check.messages.list.size(), 1);
        const RunMessage& m = check.messages.list.first();
        if (c.message) {
            EXPECT_EQ(m.text, c.message);
            EXPECT_EQ(m.kind, MsgIcon::Critical);
            EXPECT_EQ(m.title, "New company");
        } else {
            EXPECT_EQ(m.text, MaskGrid::schemaWrongText());
        }
    }
    // The movement format is not checked.
    NewCompanyEntries e = entries();
    e.monthFormat = "";
    const NewCompanyCheck check = prepareNewCompany(e);
    EXPECT_TRUE(check.setup.has_value());
    EXPECT_TRUE(check.messages.isEmpty());
    EXPECT_TRUE(desk.messages.isEmpty());
    // Passing the check writes nothing: the company's row comes only with createFiscalYear().
    EXPECT_EQ(count("company.mdb", "company", "CoNumber = '007'"), 0);
}

TEST_F(NewCompanyTest, Company007FromTheTemplates)
{
    MaskGrid mask;
    mask.loadEmpty();
    mask.setAccountSizeText("4");
    mask.setCell(0, MaskGrid::Use, "1");
    // With an account size of 4, a start of 3 covers columns 3 and 4, so recalculate() gives a
    // length and a size of 2. The same numbers must turn up below in maskdef and in the session.
    mask.setCell(0, MaskGrid::Start, "3");
    mask.recalculate(0, MaskGrid::Start);
    NewCompanyEntries e = entries();
    e.translation = true;
    e.dailyRate = true;
    e.maskSupport = true;
    e.mask = &mask;
    e.logoPath = picture("Seas.BMP");

    ASSERT_EQ(createCompany(e), NewYearOutcome::Created);
    // With mask support on, a correct mask also gives a message, but one that does not stop the
    // creation.
    EXPECT_EQ(texts(said), QStringList{MaskGrid::schemaCorrectText()});
    EXPECT_TRUE(desk.messages.isEmpty());

    EXPECT_TRUE(exists("DBCT007.mdb"));
    EXPECT_TRUE(exists("F0072004A.mdb"));
    EXPECT_TRUE(exists("logo007.bmp"));
    {
        Database co = Database::openApp("DBCT007.mdb");   // keyed like every company database
        EXPECT_EQ(co.scalar("SELECT group_concat(VdID) FROM vendors").toString(), "000001");
        for (const char* t : {"Contracts", "CTnotes", "history"}) EXPECT_EQ(count(co, t), 0) << t;
        // The twelve flags start with the new number, then a two-digit sequence: 007, 01 and
        // "available" join to "00701available".
        EXPECT_EQ(co.scalar("SELECT group_concat(AudCo || Audseq || Auddesc, ',') FROM auditflags").toString(),
                  "00701available,00702available,00703available,00704available,00705available,00706available,"
                  "00707available,00708available,00709available,00710available,00711available,00712available");
        // Nine rows: the first carries the mask support switch, the second the segment typed
        // above, and the other seven are empty.
        EXPECT_EQ(co.scalar("SELECT group_concat(maskuse || ':' || maskstart || ':' || masksize || ':' || maskfiller, ',')"
                            " FROM maskdef")
                      .toString(),
                  "1:0:0:0,1:3:2:2,0:0:0:0,0:0:0:0,0:0:0:0,0:0:0:0,0:0:0:0,0:0:0:0,0:0:0:0");
    }
    {
        Database fy = Database::openApp("F0072004A.mdb");
        for (const char* t : {"accounts", "budgetrules", "costcenter", "formula", "WEDRules", "payroll", "voucher",
                              "Accnotes", "FLBDTIN", "summary", "mask"})
            EXPECT_EQ(count(fy, t), 0) << t;
        EXPECT_EQ(fy.scalar("SELECT group_concat(subjectid) FROM subject").toString(), "0000000");
        // These tables keep their rows but lose their values, unlike the ones above that must be
        // empty.
        EXPECT_EQ(count(fy, "scoreboard", "bmname <> 'Enter the name of an indicator' OR bmval <> 0"), 0);
        EXPECT_EQ(count(fy, "Bonus", "Bacc <> ' ' OR Bjun <> 0"), 0);
        EXPECT_EQ(count(fy, "Bonus"), 2);
        EXPECT_EQ(count(fy, "merit"), 2);
    }
    // The "U" mark moves to the company just opened, and the one open before goes back to "A".
    EXPECT_EQ(companyField("007", "CoUse").toString(), "U");
    EXPECT_EQ(companyField("001", "CoUse").toString(), "A");
    EXPECT_EQ(companyField("007", "CoLogoFile").toString(), "logo007.bmp");
    // Yes is stored as -1 and No as 0.
    EXPECT_EQ(companyField("007", "Codailyrate").toInt(), -1);
    EXPECT_EQ(companyField("007", "Coavgrate").toInt(), 0);
    EXPECT_EQ(companyField("007", "CoCurrentFY").toString(), "2004");
    EXPECT_EQ(statuses("007", "2004"), "A");
    EXPECT_EQ(yearField("007", "2004", "A", "fymonthsprocessed").toInt(), 0);

    // Creating the year also opens it, so the session must already describe the new company
    // without a further openYear().
    const Session& s = session();
    EXPECT_EQ(s.companyNumber, "007");
    EXPECT_EQ(s.companyInUse, "007");
    EXPECT_EQ(s.companyDatabaseFile, "DBCT007.mdb");
    EXPECT_EQ(s.fyDatabaseFile, "F0072004A.mdb");
    EXPECT_EQ(s.fyStatusText, "Current");
    EXPECT_EQ(s.accountSize, 4);
    EXPECT_EQ(s.maskSupport, 1);
    EXPECT_EQ(s.maskDefinition[1][1], 3);
    EXPECT_EQ(s.logoFile, "logo007.bmp");
    EXPECT_TRUE(s.dailyRateFlag);

    // The run holds the new company; the previous one is free for other copies of the program.
    EXPECT_FALSE(OtherRun(app.path(), "007").holdsCompany());
    EXPECT_TRUE(OtherRun(app.path(), "001").holdsCompany());
}

namespace {

// The tables and indexes of a database file and every row of its tables, in stored order.
QStringList layoutAndRows(const QString& file)
{
    // Gives one line per table, index and row, so two files can be compared as lists.
    Database db = Database::openApp(file);
    QStringList all, tables;
    for (Recordset rs = db.query("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"); !rs.eof(); rs.moveNext()) {
        all << rs.text(0) + " " + rs.text(1) + ": " + rs.text(2);
        // Indexes are listed with their SQL but have no rows of their own to read.
        if (rs.text(0) == "table") tables << rs.text(1);
    }
    for (const QString& table : tables)
        for (Recordset rs = db.query("SELECT * FROM \"" + table + "\" ORDER BY rowid"); !rs.eof(); rs.moveNext()) {
            QStringList row{table};
            // A null is written out, so that it does not pass for an empty text in the comparison.
            for (int i = 0; i < rs.fieldCount(); ++i) row << (rs.value(i).isNull() ? "<null>" : rs.text(i));
            all << row.join("|");
        }
    return all;
}

} // namespace

// With the tutorial company's year file gone (its close renames it), a new company's first year
// is copied from the empty year the program ships: it has the tables, indexes and rows of a
// first year made from the tutorial year, and it opens.
TEST_F(NewCompanyTest, WithoutTheTutorialYearTheFirstYearComesFromTheEmptyYear)
{
    // The yardstick must be made while the tutorial year is still in place. Both companies use the
    // same year and entries apart from the number, so their year files should match line for line.
    ASSERT_EQ(createCompany(entries()), NewYearOutcome::Created);
    const QStringList fromTutorial = layoutAndRows("F0072004A.mdb");

    ASSERT_TRUE(QFile::rename(app.file("F0011992A.mdb"), app.file("F0011992C.mdb")));
    NewCompanyEntries e = entries();
    e.number = "008";
    // Emptied so that the check below sees only the messages of the second creation.
    said = {};
    ASSERT_EQ(createCompany(e), NewYearOutcome::Created);
    EXPECT_EQ(texts(said), QStringList());
    EXPECT_TRUE(exists("F0082004A.mdb"));
    EXPECT_FALSE(exists("F0011992A.mdb"));
    const QStringList fromEmptyYear = layoutAndRows("F0082004A.mdb");
    EXPECT_EQ(fromEmptyYear.size(), fromTutorial.size());
    // The shorter size bounds the loop, since a size mismatch is reported without ending the test.
    // The first differing line does end it, as one extra row would make all later lines differ.
    for (int i = 0; i < qMin(fromEmptyYear.size(), fromTutorial.size()); ++i)
        ASSERT_EQ(fromEmptyYear[i].toStdString(), fromTutorial[i].toStdString()) << "line " << i;

    openYear("008", "2004", "A");
    EXPECT_EQ(session().fyDatabaseFile, "F0082004A.mdb");
    EXPECT_EQ(session().monthsProcessed, 0);
}

TEST_F(NewCompanyTest, PayrollIsKeptOnlyWhenAsked)
{
    // The counterpart of the test for 007, where the flag is off and payroll ends up empty.
    ASSERT_EQ(createCompany(entries(), true), NewYearOutcome::Created);
    EXPECT_EQ(count("F0072004A.mdb", "payroll"), 25);
}

// A company whose rows are gone but whose files are still there: the year's file and the company
// database are each overwritten only after an Ok of their own, asked in that order.
TEST_F(NewCompanyTest, EachFileAlreadyThereIsAskedFor)
{
    ASSERT_EQ(createCompany(entries()), NewYearOutcome::Created);
    // Creation left 007 open; the tutorial company is opened instead before the rows of 007 are
    // taken away.
    openYear("001", "1992", "A");
    {
        Database db = Database::openApp("company.mdb");
        // Whether a company exists is judged by its row, not its files: with the row gone the
        // check passes again, although DBCT007.mdb is still there.
        db.exec("DELETE FROM company WHERE CoNumber = '007'");
        db.exec("DELETE FROM fiscalyear WHERE fyconumber = '007'");
    }
    const NewCompanyCheck check = prepareNewCompany(entries());
    ASSERT_TRUE(check.setup);
    NewYearRequest r = request(*check.setup);
    // The number of Oks given so far. With 0 the first file is still to be asked for, with 1 the
    // second, and the wording is the same both times. Creating without enough Oks is refused and
    // writes no company row.
    for (int allowed : {0, 1}) {
        SCOPED_TRACE(allowed);
        r.overwritesAllowed = allowed;
        const NewYearCheck asked = checkFiscalYear(r);
        EXPECT_FALSE(asked.refused);
        ASSERT_TRUE(asked.question);
        EXPECT_EQ(asked.question->text, "Database for this Fiscal year already exist.Overwrite?");
        EXPECT_EQ(createFiscalYear(r), NewYearOutcome::Refused);
        EXPECT_EQ(count("company.mdb", "company", "CoNumber = '007'"), 0);
    }
    // One Ok for each of the two files, so nothing is left to ask.
    r.overwritesAllowed = 2;
    EXPECT_FALSE(checkFiscalYear(r).question);
    EXPECT_EQ(createFiscalYear(r), NewYearOutcome::Created);
    EXPECT_EQ(count("company.mdb", "company", "CoNumber = '007'"), 1);
    EXPECT_TRUE(desk.messages.isEmpty());
}

TEST_F(NewCompanyTest, NoDatabaseWithoutItsRow)
{
    {
        Database db = Database::openApp("company.mdb");
        // The trigger makes the insert of the year's row fail. Neither the new files nor the
        // company row may then remain, and the tutorial company must still be the open one.
        db.exec("CREATE TRIGGER refuse BEFORE INSERT ON fiscalyear BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    EXPECT_EQ(createCompany(entries()), NewYearOutcome::Failed);
    EXPECT_FALSE(exists("DBCT007.mdb"));
    EXPECT_FALSE(exists("F0072004A.mdb"));
    EXPECT_EQ(count("company.mdb", "company", "CoNumber = '007'"), 0);
    EXPECT_EQ(companyField("001", "CoUse").toString(), "U");
    EXPECT_EQ(session().companyNumber, "001");
}

TEST_F(NewCompanyTest, UpdateAndDeleteTheCompany)
{
    ASSERT_EQ(createCompany(entries()), NewYearOutcome::Created);
    CompanyEdit edit;
    edit.name = "Seven seas";
    edit.budgetCurrency = "001";
    edit.countryCurrency = "003";
    edit.translation = true;
    // With translation on and the daily rate off, the average rate is the one stored.
    edit.dailyRate = false;
    edit.dateFormat = "DD/MM/YYYY";
    edit.dayLoc = 0;
    edit.monthFormat = "DD/MM/YY";
    edit.monthLoc = 3;
    edit.hasPicture = true;
    edit.logoSource = picture("new.jpg");
    edit.maskSupport = 0;
    // Use, start, length and size, in that order. The first segment lands in maskDefinition[1],
    // since entry 0 holds the support switch; with that switch and the segments off, the nine
    // maskdef rows have a use of 0.
    edit.segments[0] = {0, 3, 2, 2};
    ASSERT_TRUE(updateCompany(edit).saved);
    EXPECT_EQ(companyField("007", "CoName").toString(), "Seven seas");
    EXPECT_EQ(companyField("007", "Coavgrate").toInt(), -1);
    EXPECT_EQ(companyField("007", "Codailyrate").toInt(), 0);
    EXPECT_EQ(companyField("007", "CoMonthLoc").toInt(), 3);
    EXPECT_EQ(companyField("007", "CoLogoFile").toString(), "logo007.jpg");
    EXPECT_TRUE(exists("logo007.jpg"));
    EXPECT_EQ(session().companyName, "Seven seas");
    EXPECT_TRUE(session().avgRateFlag);
    EXPECT_EQ(session().maskDefinition[1], (std::array<int, 4>{0, 3, 2, 2}));
    EXPECT_EQ(count("DBCT007.mdb", "maskdef", "maskuse = 0"), 9);

    // A picture already in the folder under the company's name is not copied onto itself.
    edit.logoSource = app.file("logo007.jpg");
    EXPECT_TRUE(updateCompany(edit).saved);
    EXPECT_TRUE(exists("logo007.jpg"));

    EXPECT_TRUE(refuseCompanyDeletion().isEmpty());
    EXPECT_EQ(companyDeletionQuestion(), "Are you sure you want to delete this Company");
    // Shows that the lock file is there while the company is open, so that its absence after the
    // deletion means something.
    EXPECT_TRUE(exists(CompanyLock::fileName("007")));
    const CompanyDeletion deletion = deleteCompany();
    ASSERT_TRUE(deletion.deleted);
    // The deleted company is held by nobody: another run may make a company of its number.
    EXPECT_FALSE(exists(CompanyLock::fileName("007")));
    EXPECT_TRUE(deletion.messages.isEmpty());
    EXPECT_TRUE(desk.messages.isEmpty());
    EXPECT_FALSE(exists("DBCT007.mdb"));
    EXPECT_FALSE(exists("F0072004A.mdb"));
    EXPECT_EQ(count("company.mdb", "company", "CoNumber = '007'"), 0);
    EXPECT_EQ(count("company.mdb", "fiscalyear", "fyconumber = '007'"), 0);
    // With the open company gone, the session is left with status "X" and single spaces, not empty
    // texts.
    EXPECT_EQ(session().fyStatus, "X");
    EXPECT_EQ(session().companyName, " ");
    EXPECT_EQ(session().openFiscalYear, " ");
    EXPECT_TRUE(exists("F0011992A.mdb"));
}

TEST_F(NewCompanyTest, TheTutorialCompanyIsNotDeleted)
{
    const RunMessages refusal = refuseCompanyDeletion();
    ASSERT_EQ(refusal.list.size(), 1);
    EXPECT_EQ(refusal.list[0].text, "Can not delete Tutorial company!");
    EXPECT_EQ(refusal.list[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(refusal.list[0].kind, MsgIcon::None);
    EXPECT_EQ(refusal.list[0].title, "Delete Company");
    // deleteCompany() refuses by itself too, so a caller that skips the question beforehand still
    // can not remove the tutorial company.
    EXPECT_FALSE(deleteCompany().deleted);
    EXPECT_TRUE(exists("DBCT001.mdb"));
    EXPECT_EQ(count("company.mdb", "fiscalyear", "fyconumber = '001'"), 1);
}

TEST_F(NewCompanyTest, UpdatingTheTutorialMaskRebuildsTheMaskTable)
{
    // The scope ties the bar to the mask totals for the rest of the test. It ends at the number of
    // accounts in the year, which shows that the rebuild went through them.
    PlainProgressBar bar;
    const ProgressScope bars(RunBars{.maskTotals = {&bar}});
    CompanyEdit edit;
    edit.name = session().companyName;
    edit.dateFormat = session().dateFormat;
    edit.dayLoc = session().dayLoc;
    edit.monthFormat = session().monthFormat;
    edit.maskSupport = 1;
    // Start 2 with length and size 3 turns the last three digits of a four-digit account into
    // zeros: 4120 would fall under 4000. The tutorial's accounts come down to two mask rows.
    edit.segments[0] = {1, 2, 3, 3};
    ASSERT_TRUE(updateCompany(edit).saved);
    Database fy = Database::openApp("F0011992A.mdb");
    EXPECT_EQ(bar.value(), fy.scalar("SELECT count(*) FROM accounts").toInt());
    EXPECT_EQ(fy.scalar("SELECT group_concat(accnumber) FROM (SELECT accnumber FROM mask ORDER BY accnumber)").toString(),
              "4000,5000");
    // The day's position was handed back unchanged in the edit. An edit carries the full settings,
    // so a caller that leaves dayLoc out would not be keeping the old value.
    EXPECT_EQ(companyField("001", "CoDayLoc").toInt(), 3);
}
