/*
 * Checks the deletion of a working cost center and the rebuild of center totals against the
 * database files of a test year. twoCenters fills the year file and the company file; the deletion
 * tests then read centerHoldings, call deleteWorkingCenter and compare the rows left in both
 * files. Accounts, rules and payroll go with the center, while contracts and their notes go only
 * when no other year file still holds it. The last test hands finishChartChanges a year file other
 * than the one the session names.
 */
#include "OrgFixture.h"

#include "data/Files.h"
#include "organisation/CenterDeletion.h"
#include "organisation/CostCenterRecord.h"
#include "platform/Progress.h"
#include "support/RecordingDesktop.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// Working centers 010 and 020 of company 001. 020 holds two accounts (two vendor slots), a rule
// linking subject group 0003, a payroll line, two account notes and two contracts with two
// notes; company 002 has a contract under the same number. 010's contract links subject
// 0003002 of that group, so only 0003001 is 020's alone.
void twoCenters()
{
    OrgYear::center("010", "W");
    OrgYear::center("020", "W");
    OrgYear::account("010", "100", {{1, units(1)}}, {});
    OrgYear::account("020", "300", {{1, units(2)}}, {});
    // A second row of account 300, under vendor slot 002. Rows are counted, not account numbers,
    // so the holdings say 2 accounts for this one number.
    OrgYear::account("020", "300", {{1, units(3)}}, {}, 0, "002");
    Database fy = OrgYear::fy();
    fy.exec("INSERT INTO budgetrules VALUES ('010', '100', 'Own', '001', '001', 'H', 'E', 'N', 0, '0000', '0000000')");
    fy.exec("INSERT INTO budgetrules VALUES ('020', '300', 'Courses', '001', '001', 'K', 'E', 'N', 0, '0000', '0003001')");
    // Payroll is emptied first, so the counts and lists checked later come only from the two lines
    // added here.
    fy.exec("DELETE FROM payroll");
    fy.exec("INSERT INTO payroll (PayCostCenter, PayEmployeeID, PayEmployeeName) VALUES ('020', 'E1', 'One'),"
            " ('010', 'E2', 'Two')");
    fy.exec("INSERT INTO Accnotes VALUES ('020', '300', '001', '19920105101010', 'a'),"
            " ('020', '300', '002', '19920105101011', 'b'), ('010', '100', '001', '19920105101012', 'c')");
    Database co = OrgYear::company();
    // Contracts 1 and 2 are the ones the deletion may take. Contract 3 differs from them in
    // company and contract 4 in center and account, so a condition that forgot the company or the
    // center would show.
    co.exec("INSERT INTO Contracts (ctcompany, ctcostcenter, ctaccount, ctvendor, Ctcontractno, ctsubject) VALUES"
            " ('001', '020', '300', '000007', '1', '0000000'), ('001', '020', '300', '000007', '2', '0000000'),"
            " ('002', '020', '300', '000007', '3', '0000000'), ('001', '010', '100', '000007', '4', '0003002')");
    co.exec("INSERT INTO CTnotes VALUES ('001', '020', '300', '000007', '1', '19920105101010', 'x'),"
            " ('001', '020', '300', '000007', '2', '19920105101010', 'y')");
}

// Used with group_concat, one string shows both which rows are left and how many: an account row
// of 020 left behind would turn "010" into a longer list.
QString column(Database& db, const QString& sql)
{
    return db.scalar(sql).toString();
}

} // namespace

TEST(CenterDeletion, TakesWhatTheCenterHoldsInOneTransaction)
{
    OrgYear year;
    twoCenters();
    const CenterCompany company{session().companyDatabaseFile, "001"};
    Database fy = OrgYear::fy();
    // Read before any deletion and kept as the reference for the state after the failed attempt.
    const CenterHoldings held = centerHoldings(fy, company, "020");
    EXPECT_EQ(describeHoldings(held).toStdString(), "2 accounts, 1 budget rule, 1 payroll line, 2 account notes, "
                                                    "2 contracts, 2 contract notes and 1 subject (0003-001)");

    // A step that fails undoes the steps before it, in both files.
    fy.exec("ALTER TABLE formula RENAME TO formula_away");
    // With formula renamed, the statement that needs it fails, and the deletion must end in a
    // DbError instead of stopping halfway.
    EXPECT_THROW(deleteWorkingCenter(fy, company, "020"), DbError);
    // The name has to be back before the second deletion, which would otherwise fail the same way.
    fy.exec("ALTER TABLE formula_away RENAME TO formula");
    EXPECT_EQ(describeHoldings(centerHoldings(fy, company, "020")), describeHoldings(held));
    // The holdings text does not mention the center's own row, so that row is checked apart.
    EXPECT_EQ(column(fy, "SELECT group_concat(costcenterno) FROM costcenter"), "010,020");

    deleteWorkingCenter(fy, company, "020");
    EXPECT_TRUE(centerHoldings(fy, company, "020").empty());
    EXPECT_EQ(column(fy, "SELECT group_concat(costcenterno) FROM costcenter"), "010");
    EXPECT_EQ(column(fy, "SELECT group_concat(ccenterno) FROM accounts"), "010");
    EXPECT_EQ(column(fy, "SELECT group_concat(CcenterNo) FROM budgetrules"), "010");
    EXPECT_EQ(column(fy, "SELECT group_concat(PayCostCenter) FROM payroll"), "010");
    EXPECT_EQ(column(fy, "SELECT group_concat(Costcenter) FROM Accnotes"), "010");
    // 0003002 survives because contract 4 of center 010 links it; 0003001 was linked by 020's rule
    // alone.
    EXPECT_EQ(column(fy, "SELECT group_concat(subjectid) FROM subject WHERE subjectid LIKE '0003%'"), "0003002");
    // Detail ids begin with the seven-character subject id. Cutting them to seven and taking
    // DISTINCT gives one entry per subject, however many detail rows it has.
    for (const char* detail : {"valuedetail", "instancesdetail"})
        EXPECT_EQ(column(fy, QString("SELECT group_concat(DISTINCT substr(subjectid, 1, 7)) FROM ") + detail +
                                 " WHERE subjectid LIKE '0003%'"),
                  "0003002")
            << detail;
    // Another company's contract under the same number is not the center's.
    Database co = OrgYear::company();
    // The key is company, center and contract number run together: 0010104 is 001, 010 and 4, and
    // 0020203 is 002, 020 and 3.
    EXPECT_EQ(column(co, "SELECT group_concat(k) FROM (SELECT ctcompany || ctcostcenter || Ctcontractno AS k"
                         " FROM Contracts ORDER BY 1)")
                  .toStdString(),
              "0010104,0020203");
    EXPECT_EQ(co.scalar("SELECT count(*) FROM CTnotes").toInt(), 0);
}

// Contracts and their notes live in the company's database, shared by its years: while another
// year's file still holds the center they stay, and that year's file is not touched.
TEST(CenterDeletion, LeavesTheContractsToAnotherYearHoldingTheCenter)
{
    OrgYear year;
    twoCenters();
    const CenterCompany company{session().companyDatabaseFile, "001"};
    // The copies are made after twoCenters has run, so both 1993 files hold center 020 too.
    for (const char* file : {"F0011993A.mdb", "F0011993N.mdb"})
        ASSERT_TRUE(QFile::copy(year.app.file(session().fyDatabaseFile), year.app.file(file)));
    // Clones the 1992 row through a temporary table, so columns not named here keep the original's
    // values. The first copy keeps its status and is reported as 1993 Current; the second gets
    // status N and is reported as 1993 Next FY.
    Database::openApp(companyListFileName())
        .exec("CREATE TEMP TABLE y AS SELECT * FROM fiscalyear WHERE fyfilename = 'F0011992A';"
              "UPDATE y SET fyFiscalyear = '1993', fyfilename = 'F0011993A'; INSERT INTO fiscalyear SELECT * FROM y;"
              "UPDATE y SET fystatus = 'N', fyfilename = 'F0011993N'; INSERT INTO fiscalyear SELECT * FROM y;");
    // A file that cannot be opened reads as empty, and two failed reads would compare equal; the
    // company file is therefore asserted not to be empty.
    const auto file = [](const QString& name) {
        QFile f(appFile(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray nextBefore = file("F0011993N.mdb");
    const QByteArray companyBefore = file(session().companyDatabaseFile);
    ASSERT_FALSE(companyBefore.isEmpty());

    Database fy = OrgYear::fy();
    const CenterHoldings held = deleteWorkingCenter(fy, company, "020");
    EXPECT_EQ(held.otherYears, QStringList({"1993 Current", "1993 Next FY"}));
    // The contracts and their notes are missing here because they stay; describeKept reports them.
    // Subject 0003001 still goes, since its only link was a rule in this year's file.
    EXPECT_EQ(describeHoldings(held).toStdString(),
              "2 accounts, 1 budget rule, 1 payroll line, 2 account notes and 1 subject (0003-001)");
    EXPECT_EQ(describeKept(held, "020").toStdString(), "Its 2 contracts and 2 contract notes stay: cost center 020 is "
                                                       "still in the fiscal years 1993 Current and 1993 Next FY.");
    EXPECT_EQ(column(fy, "SELECT group_concat(costcenterno) FROM costcenter"), "010");
    // Compared inside EXPECT_TRUE so that a failure prints the sentence and not the bytes of two
    // database files.
    EXPECT_TRUE(file("F0011993N.mdb") == nextBefore) << "the other year's file changed";
    EXPECT_TRUE(file(session().companyDatabaseFile) == companyBefore) << "the company database changed";
}

// The close step rebuilds the year it is given, whichever year the session names by then.
TEST(ChartEditorClose, RollupsAreRebuiltInTheYearGiven)
{
    OrgYear year;
    RecordingDesktop desk;
    twoCenters();
    const QString loaded = session().fyDatabaseFile;
    // From here the session names another file. A rebuild that followed the session would leave
    // the totals of the loaded year empty.
    session().fyDatabaseFile = "F0011992R.mdb";
    // With 0 as the second argument nothing is rebuilt and nothing is said; the 2 passed further
    // down starts the rebuild.
    EXPECT_TRUE(finishChartChanges(loaded, 0).isEmpty());
    EXPECT_TRUE(desk.messages.isEmpty());
    EXPECT_EQ(Database::openApp(loaded).scalar("SELECT count(*) FROM costcentertots").toInt(), 0);

    PlainProgressBar bar;
    const RunMessages said = finishChartChanges(loaded, 2, &bar);
    // One total row per center, although 020 has two account rows.
    EXPECT_EQ(Database::openApp(loaded).scalar("SELECT group_concat(costcenterno || typebudget) FROM costcentertots")
                  .toString(),
              "010E,020E");
    // The bar is scaled to the account rows of the year given: one of 010 and two of 020 make 3.
    EXPECT_EQ(bar.maximum(), Database::openApp(loaded).scalar("SELECT count(*) FROM accounts").toInt());
    EXPECT_EQ(bar.value(), bar.maximum());
    // The run says nothing itself; its window says what it hands back.
    EXPECT_TRUE(desk.messages.isEmpty());
    EXPECT_EQ(said.list, QList<RunMessage>({{MsgIcon::None, "Database update", "Database update successfully completed!", MsgButtons::Ok}}));
}
