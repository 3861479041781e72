/*
 * Checks how a text list of cost centers is split into fields and imported into the year's
 * costcenter table. Each import test sets the session's field separator, writes F001CC.TXT with
 * writeList, calls runCenterListImport and then looks at the returned result, the stored rows and
 * the name the list file has afterwards. The separator and the file have to be in place before the
 * run, because it takes both from the session and the application folder. Messages come back in
 * the result and are not shown on the desktop.
 */
#include "OrgFixture.h"

#include "data/Files.h"
#include "organisation/CenterListImport.h"
#include "organisation/clsCenter.h"
#include "support/RecordingDesktop.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// Replaces any earlier list, since opening for writing truncates. The file is closed when f goes
// out of scope, so the text is on disk before the import reads it. The fatal assertion inside
// needs a function returning void.
void writeList(const TestAppFolder& app, const QByteArray& text)
{
    QFile f(app.file("F001CC.TXT"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

TEST(CenterRecord, SplitsLines)
{
    OrgYear year(4);
    struct Case {
        const char* sep;
        QString line, number, name;
    };
    // Quotes around a field are dropped, blanks are kept, and whatever follows a second separator
    // is ignored. A line without a separator is a number with an empty name.
    const Case cases[] = {
        {",", "0005,Lab", "0005", "Lab"},
        {",", "\"0005\",\"Lab\"", "0005", "Lab"},
        {",", "0005,", "0005", ""},
        {",", "0005", "0005", ""},
        {",", "0005,Lab,ignored", "0005", "Lab"},
        {",", "0005, Lab ", "0005", " Lab "},
        {";", "0005;Lab;x", "0005", "Lab"},
        {"\t", "0005\tLab", "0005", "Lab"},
        {",", "", "", ""},
        {",", "\",Lab", "", "Lab"},   // a lone quote gives an empty field, not the rest of the line
    };
    for (const Case& c : cases) {
        // The separator is session state and not an argument, so it must be set before
        // delimitedString runs.
        session().fieldSeparator = c.sep;
        // A new record for each line, so a field the line leaves out cannot show the value of the
        // case before.
        clsCenter center;
        center.delimitedString(c.line);
        EXPECT_EQ(center.CostCenter(), c.number) << c.line.toStdString();
        EXPECT_EQ(center.Cnome(), c.name) << c.line.toStdString();
    }
}

TEST(CenterListImport, SampleFile)
{
    OrgYear year(4);
    RecordingDesktop desk;
    OrgYear::center("0009", "W");   // already in the table
    session().fieldSeparator = ",";
    session().salaryAccount = "";
    // Ten lines, the blank one included. Five are added: 0005, 0006, 0007, 0008 and 0010. The
    // second 0005 and the stored 0009 are duplicates, and "5", the blank line and ABCD are errors,
    // which makes 2 + 3 = 5 not added.
    writeList(year.app, "0005,Lab\r\n\"0006\",\"Shop\"\r\n0007,\r\n0008\r\n5,Lab\r\n\r\n0005,Again\r\n0009,Old\r\n"
                        "0010, Spaced ,extra\r\nABCD,Letters\r\n");

    const CenterImportResult r = runCenterListImport();

    EXPECT_TRUE(r.completed);
    // A missing name becomes "Cost Center" and the number. The name of 0010 keeps its own blanks,
    // hence the two spaces after the number.
    EXPECT_EQ(r.added, QStringList({"0005 Lab", "0006 Shop", "0007 Cost Center 0007", "0008 Cost Center 0008",
                                    "0010  Spaced "}));
    // The window asks before the run; the run says nothing itself and hands back the counts.
    EXPECT_EQ(centerListImportQuestion(), "This importation requires your text file F001CC.TXT\r\nto be located in "
                                          "the application path.\r\nDo you wish to continue?");
    EXPECT_TRUE(desk.messages.isEmpty());
    ASSERT_EQ(r.messages.list.size(), 1);
    EXPECT_EQ(r.messages.list[0].text, "Number of input records: 10\r\nRecords not added: 5\r\n"
                                       "------------------------------------\r\nDuplicated cost centers: 2\r\n"
                                       "Error in input file: 3");
    EXPECT_EQ(r.messages.list[0].title, "Importing Cost Centers");

    Database db = OrgYear::fy();
    Recordset rs = db.query("SELECT * FROM costcenter WHERE costcenterno = '0005'");
    ASSERT_FALSE(rs.eof());
    // The first line for a number wins: "Again" came later and was counted as a duplicate.
    EXPECT_EQ(rs.text("CostCenterName"), "Lab");
    EXPECT_EQ(rs.text("CostCenterType"), "W");
    EXPECT_EQ(rs.text("SumCcenter"), "0000");
    EXPECT_EQ(rs.text("SumCCvirtual"), "0000");
    EXPECT_EQ(rs.text("SumMain"), "0000");
    EXPECT_EQ(rs.text("CurrencyId"), "001");
    EXPECT_EQ(rs.text("CostCenterAccount"), " ");
    // Three flags joined into one check: translation N, avgrate N and dailyrate Y.
    EXPECT_EQ(rs.text("translation") + rs.text("avgrate") + rs.text("dailyrate"), "NNY");
    EXPECT_EQ(rs.value("employees").toLongLong(), 0);
    EXPECT_EQ(rs.value("vacjul").toLongLong(), 0);
    // After the run the session holds one blank here, the same value the new row has in
    // CostCenterAccount.
    EXPECT_EQ(session().salaryAccount, " ");
    // A center already stored is left as it was; the list's name "Old" is not written over it.
    EXPECT_EQ(db.scalar("SELECT CostCenterName FROM costcenter WHERE costcenterno = '0009'").toString(), "Center 0009");

    // The file is kept as ".TX_"; a second run finds no list.
    EXPECT_FALSE(fileExists(year.app.file("F001CC.TXT")));
    EXPECT_TRUE(fileExists(year.app.file("F001CC.TX_")));
    const CenterImportResult again = runCenterListImport();
    EXPECT_FALSE(again.completed);
    ASSERT_EQ(again.messages.list.size(), 1);
    EXPECT_EQ(again.messages.list[0].text, "File F001CC not found in the application path!\r\nImportation will be cancelled.");
    EXPECT_EQ(again.messages.list[0].buttons, MsgButtons::OkCancel);
}

TEST(CenterListImport, TabFileEmptyFileAndNo)
{
    OrgYear year(4);
    RecordingDesktop desk;
    session().fieldSeparator = "\t";
    // The last line has no line end and must still be imported.
    writeList(year.app, "0005\tLab\n0006\tShop");
    EXPECT_EQ(runCenterListImport().added, QStringList({"0005 Lab", "0006 Shop"}));

    // The first run renamed its list, so this creates a new file beside the .TX_ copy.
    writeList(year.app, "");
    const CenterImportResult empty = runCenterListImport();
    // An empty list is a completed run with zero records, unlike a missing file, which gives
    // completed false.
    EXPECT_TRUE(empty.completed);
    ASSERT_EQ(empty.messages.list.size(), 1);
    const RunMessage& said = empty.messages.list[0];
    EXPECT_TRUE(said.text.startsWith("Number of input records: 0\r\n"));
    // Nothing added: the file keeps its name, and the copy of the first list stays.
    EXPECT_TRUE(fileExists(year.app.file("F001CC.TXT")));
    EXPECT_TRUE(said.text.endsWith("No cost center was added; the file F001CC.TXT keeps its name."));
    QFile kept(year.app.file("F001CC.TX_"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The old text proves that the empty run did not replace the copy.
    EXPECT_EQ(kept.readAll(), "0005\tLab\n0006\tShop");
    kept.close();
}

TEST(CenterListImport, DatabaseFailureStoresNothingAndSaysSo)
{
    OrgYear year(4);
    RecordingDesktop desk;
    session().fieldSeparator = ",";
    writeList(year.app, "0005,Lab\n0006,Shop\n");
    // A trigger that refuses the second center stands for a failing write.
    OrgYear::fy().exec("CREATE TRIGGER refuse BEFORE INSERT ON costcenter WHEN new.costcenterno = '0006'"
                       " BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // 0005 is accepted before the trigger refuses 0006, so the count of 0 below shows that the
    // first insert was undone as well.
    const CenterImportResult r = runCenterListImport();
    EXPECT_FALSE(r.completed);
    EXPECT_TRUE(r.added.isEmpty());
    ASSERT_EQ(r.messages.list.size(), 1);
    EXPECT_EQ(r.messages.list[0].kind, MsgIcon::Critical);
    // The trigger's own text has to reach the user, not just a general failure message.
    EXPECT_TRUE(r.messages.list[0].text.contains("disk full"));
    EXPECT_EQ(OrgYear::fy().scalar("SELECT count(*) FROM costcenter").toInt(), 0);
    // The list keeps its name after a failure, so the same import can be started again.
    EXPECT_TRUE(fileExists(year.app.file("F001CC.TXT")));
}
