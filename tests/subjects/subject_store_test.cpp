// The subject table and the two detail tables of the tutorial year: new ids, the record round
// trip, a refused duplicate, and the 32 + 32 detail rows of a subject.
#include "SubjectsFixture.h"

#include "data/DbError.h"
#include "subjects/SubjectStore.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

// Writes subjects and their detail grids through the store into a tutorial year, then checks them
// both by loading them back and by plain SQL on the tables. A subject is one row under a
// seven-character id, four of group and three of number. Its details are 32 rows in each of two
// tables, under that id plus a two-digit line. The store calls take no database, so TutorialYear
// has to be set up before them.
TEST(SubjectStore, NewIdsAndStoredFlags)
{
    struct Case {
        QString group, number;
        SubjectIdCheck check;
    };
    for (const Case& c : {Case{"0012", "005", SubjectIdCheck::Ok}, Case{"0012", "5", SubjectIdCheck::Incomplete},
                          Case{"012", "005", SubjectIdCheck::Incomplete}, Case{"", "", SubjectIdCheck::Incomplete},
                          Case{"0000", "001", SubjectIdCheck::Reserved}, Case{"0001", "000", SubjectIdCheck::Reserved}})
        EXPECT_EQ(checkNewSubjectId(c.group, c.number), c.check) << c.group.toStdString() << "-" << c.number.toStdString();

    // A flag may be stored as text or as a number, with 1 or -1 for yes; a blank and a null both
    // read as no.
    for (auto [stored, yes] : {std::pair{QVariant("1"), true}, {QVariant("-1"), true}, {QVariant("True"), true},
                               {QVariant("Y"), true}, {QVariant(qint64(-1)), true}, {QVariant("0"), false},
                               {QVariant("False"), false}, {QVariant(" "), false}, {QVariant(), false}})
        EXPECT_EQ(subjectFlag(stored), yes) << stored.toString().toStdString();
}

TEST(SubjectStore, RecordRoundTripDuplicateAndDelete)
{
    TutorialYear y;
    const QList<SubjectRecord> all = subjects::listSubjects();
    ASSERT_EQ(all.size(), 14);
    // The record for "no subject" is listed first and is one of the 14.
    EXPECT_EQ(all[0].id, noSubjectId());
    EXPECT_EQ(all[1].id, "0001001");
    EXPECT_EQ(all[1].usagePercent[7], -50);   // August
    EXPECT_TRUE(all[1].currentFy);

    SubjectRecord s;
    s.id = "0012005";
    s.name = "Field trips";
    s.instances = 2;
    s.usage = 3;
    s.value = Currency::fromDouble(50);
    s.cycle = "02";
    s.startMonth = "11";
    s.startYear = "1991";
    s.endMonth = "12";
    s.endYear = "1993";
    s.renew = true;
    s.revisedFy = true;
    s.valuePercent[1] = 10;
    s.cumulative[2] = true;
    s.budget = Currency::fromDouble(1200);
    subjects::insertSubject(s);
    std::optional<SubjectRecord> back = subjects::loadSubject("0012005");
    // The checks below dereference back, which is undefined on an empty optional, so the test must
    // stop here if nothing was loaded.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "Field trips");
    EXPECT_EQ(back->longDescription, " ");   // empty texts are stored as a blank
    EXPECT_EQ(back->value, Currency::fromDouble(50));
    EXPECT_EQ(back->cycle, "02");
    EXPECT_TRUE(back->renew);
    EXPECT_FALSE(back->currentFy);
    EXPECT_TRUE(back->revisedFy);
    EXPECT_EQ(back->valuePercent[1], 10);
    EXPECT_TRUE(back->cumulative[2]);
    EXPECT_EQ(back->budget, Currency::fromDouble(1200));
    // Reads the raw columns: renew 1, current year 0, third cumulative switch 1 and a blank
    // reserve make "101 ". A NULL in one of them would make the whole text NULL, so this also
    // shows that the reserve column is filled.
    EXPECT_EQ(y.fyValue("SELECT subRenew || subcurrentfy || Subcum3 || subreserve1 FROM subject WHERE subjectid = ?",
                        {"0012005"})
                  .toString(),
              "101 ");

    // The key refuses a second subject with the same id; the first stays as it was.
    SubjectRecord twin = s;
    twin.name = "Twin";
    EXPECT_THROW(subjects::insertSubject(twin), DbError);
    // The refused insert must not have replaced the row: the name is the only difference between
    // the two records.
    EXPECT_EQ(subjects::loadSubject("0012005")->name, "Field trips");

    back->name = "Field trips abroad";
    back->usage = 4;
    subjects::updateSubject(*back);
    EXPECT_EQ(subjects::loadSubject("0012005")->name, "Field trips abroad");
    EXPECT_EQ(subjects::loadSubject("0012005")->usage, 4);

    subjects::deleteSubject("0012005");
    EXPECT_FALSE(subjects::loadSubject("0012005"));
}

TEST(SubjectStore, DetailRowsAreReplacedWholeAndReadByLine)
{
    TutorialYear y;
    DetailGrid inst{}, val{};
    inst[1][1] = 4;
    inst[2][1] = 1.5;
    inst[31][12] = 7;
    val[1][2] = 100;
    totalDetailLines(inst);
    EXPECT_EQ(inst[0][1], 5.5);
    subjects::saveDetails("0012005", inst, val);
    auto count = [&](const char* table, const char* id) {
        // A table name cannot be a bound parameter, so it goes into the text, while the id is
        // bound. The first seven characters of the key gather all lines of one subject.
        return y.fyValue(QString("SELECT COUNT(*) FROM %1 WHERE substr(subjectid, 1, 7) = ?").arg(table), {id}).toInt();
    };
    // Lines holding only zeros get their row too.
    EXPECT_EQ(count("instancesdetail", "0012005"), 32);
    EXPECT_EQ(count("valuedetail", "0012005"), 32);
    EXPECT_EQ(y.fyValue("SELECT det01 FROM instancesdetail WHERE subjectid = '001200500'").toDouble(), 5.5);
    EXPECT_EQ(y.fyValue("SELECT det12 FROM instancesdetail WHERE subjectid = '001200531'").toDouble(), 7);

    // Saving again replaces the rows rather than adding to them.
    inst[2][1] = 0;
    subjects::saveDetails("0012005", inst, val);
    EXPECT_EQ(count("instancesdetail", "0012005"), 32);

    // Line 0 is always worked out from the lines, whatever row "00" holds; missing rows are 0.
    Database db = y.fy();
    db.exec("UPDATE instancesdetail SET det01 = 999 WHERE subjectid = '001200500'");
    db.exec("DELETE FROM instancesdetail WHERE subjectid = '001200501'");
    const DetailGrid loaded = subjects::loadDetails(DetailTable::Instances, "0012005");
    EXPECT_EQ(loaded[1][1], 0);
    EXPECT_EQ(loaded[31][12], 7);
    EXPECT_EQ(loaded[0][1], 0);
    EXPECT_EQ(loaded[0][12], 7);
    EXPECT_EQ(subjects::loadDetails(DetailTable::Values, "0012005")[1][2], 100);
    // A subject with no rows loads zeros; the tutorial's instance tables load their lines.
    EXPECT_EQ(subjects::loadDetails(DetailTable::Values, "0099001")[0][1], 0);
    const DetailGrid tutorial = subjects::loadDetails(DetailTable::Instances, "0005001");
    EXPECT_GT(tutorial[0][1], 0);
    EXPECT_EQ(tutorial[0][1], tutorial[1][1] + tutorial[2][1]);

    subjects::deleteDetails("0012005");
    EXPECT_EQ(count("instancesdetail", "0012005"), 0);
    EXPECT_EQ(count("valuedetail", "0012005"), 0);
    // Deleting goes by subject id: the rows of another subject stay.
    EXPECT_EQ(count("instancesdetail", "0005001"), 32);
}
