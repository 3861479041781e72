// Contract notes with the contract's notes count, and vendors added while contracts are entered.
#include "contracts/ContractNotes.h"
#include "contracts/NewVendor.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "support/TestAppFolder.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace orv;

class ContractNotesAndVendors : public ::testing::Test {
protected:
    void SetUp() override
    {
        session().companyNumber = "001";
        session().companyDatabaseFile = "dbct001.mdb";
    }
    static Database company() { return Database::openApp(session().companyDatabaseFile); }
    test::TestAppFolder app;
    // A tutorial contract with one note.
    const ContractKey pm0612{"001", "210", "5220", "000003", "PM-0612"};
};

TEST_F(ContractNotesAndVendors, StampsAndCounts)
{
    EXPECT_EQ(noteStamp(QDateTime(QDate(2004, 3, 7), QTime(23, 59, 5))), "20040307235905");
    EXPECT_EQ(noteStampText("20040307235905"), "2004-03-07  23:59:05");
    EXPECT_EQ(notesCountText(3), " 3");
    EXPECT_EQ(notesCountText(0), " 0");

    Database db = company();
    ASSERT_EQ(contractNotes(db, pm0612).size(), 1);
    EXPECT_EQ(writeContractNote(db, pm0612, "19920504093000", ""), "19920504093000");
    EXPECT_EQ(changeNotesCount(db, pm0612, 1), 2);
    // the same contract and stamp again: a sequence after the stamp keeps the key unique, and
    // the stamp shows the same time
    EXPECT_EQ(writeContractNote(db, pm0612, "19920504093000", "again"), "19920504093000.2");
    EXPECT_EQ(writeContractNote(db, pm0612, "19920504093000", "third"), "19920504093000.3");
    EXPECT_EQ(noteStampText("19920504093000.3"), "1992-05-04  09:30:00");
    EXPECT_TRUE(deleteContractNote(db, pm0612, "19920504093000.2"));
    EXPECT_TRUE(deleteContractNote(db, pm0612, "19920504093000.3"));
    // a note of the same contract number on another account is not the contract's
    ContractKey otherAccount = pm0612;
    otherAccount.account = "5310";
    writeContractNote(db, otherAccount, "19920504093001", "elsewhere");
    const QList<ContractNote> notes = contractNotes(db, pm0612);
    ASSERT_EQ(notes.size(), 2);
    const auto written = std::find_if(notes.begin(), notes.end(), [](const ContractNote& n) { return n.stamp == "19920504093000"; });
    ASSERT_NE(written, notes.end());
    EXPECT_EQ(written->text, "");

    EXPECT_TRUE(deleteContractNote(db, pm0612, "19920504093000"));
    EXPECT_FALSE(deleteContractNote(db, pm0612, "19920504093000"));
    EXPECT_EQ(changeNotesCount(db, pm0612, -1), 1);
    EXPECT_EQ(changeNotesCount(db, otherAccount, 1), std::nullopt); // no such contract
}

TEST_F(ContractNotesAndVendors, NewVendorRows)
{
    Database db = company();
    NewVendorBoxes boxes;
    boxes[0] = "00009";
    EXPECT_FALSE(addNewVendor(db, boxes)); // five characters
    boxes[0] = "000002";
    EXPECT_FALSE(addNewVendor(db, boxes)); // taken
    EXPECT_EQ(db.scalar("SELECT vdname FROM vendors WHERE VdID = '000002'").toString(), "Landmark Properties Inc.");

    boxes[0] = "000009";
    boxes[1] = "Acme";
    boxes[6] = "Springfield";
    boxes[12] = "a@b.example";
    ASSERT_TRUE(addNewVendor(db, boxes));
    Recordset rs = db.query("SELECT * FROM vendors WHERE VdID = '000009'");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.text(0), "000009");
    EXPECT_EQ(rs.text("vdname"), "Acme ");
    EXPECT_EQ(rs.text("vdcity"), "Springfield ");
    EXPECT_EQ(rs.text("vdemail"), "a@b.example ");
    EXPECT_EQ(rs.text("vdphone"), " ");
    EXPECT_FALSE(addNewVendor(db, boxes)); // again: taken
}
