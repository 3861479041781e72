#include "data/Database.h"
#include "data/Session.h"
#include "exchange/ImportRun.h"
#include "organisation/MaskTotals.h"
#include "organisation/OwedRebuild.h"
#include "organisation/Rollups.h"
#include "platform/Progress.h"
#include "support/RecordingDesktop.h"
#include "ExchangeTestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// Eight lines of April (tab separated, tutorial amounts in hundredths): two imported, five
// dropped by the checks, one refused by the staging.
const QByteArray smallFile =
    "04/10/92\t100\t5110\tSalaries\t1010\tBank\t040001\t04/10/92\t1000\t10.00\tE\r\n"
    "05/10/92\t100\t5110\tSalaries\t1010\tBank\t050001\t05/10/92\t2000\t20.00\tE\r\n"   // another month
    "04/10/92\t999\t5110\tSalaries\t1010\tBank\t040002\t04/10/92\t3000\t30.00\tE\r\n"   // unknown center
    "04/10/92\t999\t5110\tSalaries\t1010\tBank\t040003\t04/10/92\t4000\t40.00\tE\r\n"   // same center: counted once
    "04/10/92\t000\t5110\tSalaries\t1010\tBank\t040004\t04/10/92\t5000\t50.00\tE\r\n"   // the main center
    "04/10/92\t100\t5110\tSalaries\t1010\tBank\t040005\t04/10/92\t6000\tx\tE\r\n"       // dollars not a number
    "\r\n"                                                                               // blank line
    "04/11/92\t100\t1120\tCustomers\t4110\tProduct sales\t040006\t04/11/92\t7000\t70.00\tR\r\n";

ImportSettings aprilSettings(const QString& file)
{
    ImportSettings st;
    st.file = file;
    st.month = 3;
    st.types.mode = AccountTypeSettings::Mode::Account;
    st.types.expenseCode = "5";
    st.types.revenueCode = "4";
    st.expenseTicked = st.revenueTicked = true;
    return st;
}

qint64 count(const QString& sql, const QVariantList& params = {}) { return test::fyScalar(sql, params).toLongLong(); }

qint64 april(const QString& center, const QString& account)
{
    return count("SELECT apractual FROM accounts WHERE ccenterno = ? AND accnumber = ?", {center, account});
}

QString aprilVouchersInStoredOrder()
{
    return test::fyScalar("SELECT group_concat(Docum || ' ' || Conta, ',') FROM"
                          " (SELECT Docum, Conta FROM voucher WHERE mes = '04' ORDER BY rowid)")
        .toString();
}

bool aprilFlag()
{
    Database co = Database::openApp("company.mdb");
    return co.scalar("SELECT Fyaprflag FROM fiscalyear WHERE fyconumber = '001' AND fyFiscalyear = '1992'").toLongLong() != 0;
}

struct ImportFixture : ::testing::Test {
    test::TestAppFolder app;
    test::RecordingDesktop desktop;
    PlainProgressBar bar;
    ImportFixture()
    {
        test::openTutorialYear();
        session().decimalSep = ".";
    }
};

} // namespace

TEST_F(ImportFixture, SmallFileCountersStagingPostingMonthAndVouchers)
{
    const QString file = test::writeFile(app, "small.txt", smallFile);
    ImportSettings settings = aprilSettings(file);
    settings.progress = &bar;
    const ImportResult r = ImportRun().run(settings);
    ASSERT_EQ(r.status, ImportStatus::Completed) << r.errorText.toStdString();
    EXPECT_EQ(r.recordsRead, 8);
    EXPECT_EQ(r.recordsImported, 2);
    EXPECT_EQ(r.recordsDiscarded, 6);
    EXPECT_EQ(r.missingCenters, 2);   // 999 once, the blank line once
    QStringList vouchers;
    for (const ListedMovement& m : r.discarded) vouchers << m.voucher;
    EXPECT_EQ(vouchers, QStringList({"050001", "040002", "040003", "040004", "", "040005"}));
    EXPECT_EQ(r.discarded[0].amount, "20");
    EXPECT_EQ(count("SELECT count(*) FROM FLBDTIN"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM FLBDTIN WHERE Conta = '4110' AND valor = 700000"), 1);
    EXPECT_EQ(april("100", "5110"), 100000);
    EXPECT_EQ(april("100", "4110"), 700000);
    EXPECT_TRUE(aprilFlag());
    EXPECT_EQ(session().monthsProcessed, 4);
    EXPECT_TRUE(session().monthProcessed[3]);
    EXPECT_EQ(count("SELECT count(*) FROM voucher WHERE mes = '04'"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM voucher WHERE mes = '03'"), 89);
    // The staged rows follow the vouchers already kept, in the order of the file.
    EXPECT_EQ(aprilVouchersInStoredOrder(), "040001 5110,040006 4110");
    EXPECT_EQ(count("SELECT count(*) FROM voucher WHERE mes <> '04' AND rowid > (SELECT min(rowid) FROM voucher"
                    " WHERE mes = '04')"),
              0);
    // The totals of the accounts follow the month.
    EXPECT_EQ(count("SELECT yeartodateactual FROM accounts WHERE ccenterno = '100' AND accnumber = '5110'"),
              142506500 + 141426500 + 141816600 + 100000);
    EXPECT_GT(bar.maximum(), 0);
    // The run says nothing itself: its messages are in its result, for its window to say.
    EXPECT_TRUE(desktop.messages.isEmpty());
    ASSERT_FALSE(r.messages.isEmpty());
    EXPECT_EQ(r.messages.list.first(),
              (RunMessage{MsgIcon::None, "Database update", "Database update successfully completed!", MsgButtons::Ok}));
    EXPECT_EQ(r.messages.list.last(), (RunMessage{MsgIcon::Information, "Importing...", "Data import completed.", MsgButtons::Ok}));

    // Again, incremental: added on top, the month's vouchers kept beside the new ones.
    ImportSettings incremental = aprilSettings(file);
    incremental.incremental = true;
    ASSERT_EQ(ImportRun().run(incremental).status, ImportStatus::Completed);
    EXPECT_EQ(april("100", "5110"), 200000);
    EXPECT_EQ(count("SELECT count(*) FROM voucher WHERE mes = '04'"), 4);
    EXPECT_EQ(aprilVouchersInStoredOrder(), "040001 5110,040006 4110,040001 5110,040006 4110");
    EXPECT_EQ(count("SELECT yeartodateactual FROM accounts WHERE ccenterno = '100' AND accnumber = '5110'"),
              142506500 + 141426500 + 141816600 + 200000);

    // Again, full: the month is rebuilt from this file alone; accounts the file does not name
    // lose what they held in the month, and their totals follow.
    {
        Database fy = Database::openApp("F0011992A.mdb");
        fy.exec("UPDATE accounts SET apractual = 999 WHERE ccenterno = '200' AND accnumber = '5310'");
        fy.exec("UPDATE accounts SET apractual = NULL WHERE ccenterno = '200' AND accnumber = '5320'");
    }
    // The month already holds an import: the run asks first, and replaces it on Yes.
    ImportSettings full = aprilSettings(file);
    const ImportResult asked = ImportRun().run(full);
    ASSERT_EQ(asked.status, ImportStatus::NeedsAnswer);
    ASSERT_TRUE(asked.question);
    EXPECT_EQ(asked.question->topic, ImportQuestion::Topic::ReplaceMonth);
    EXPECT_EQ(asked.question->message.buttons, MsgButtons::YesNo);
    EXPECT_TRUE(asked.question->message.text.startsWith("Month 04 is already processed (4 vouchers)."))
        << asked.question->message.text.toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM voucher WHERE mes = '04'"), 4);
    ImportRun::answerYes(full, *asked.question);
    ASSERT_EQ(ImportRun().run(full).status, ImportStatus::Completed);
    EXPECT_EQ(april("100", "5110"), 100000);
    EXPECT_EQ(count("SELECT count(*) FROM accounts WHERE apractual IS NULL"), 0);
    EXPECT_EQ(april("200", "5310"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM accounts WHERE yeartodateactual <> janactual + febactual + maractual"
                    " + apractual + mayactual + junactual + julactual + augactual + sepactual + octactual"
                    " + novactual + decactual"),
              0);
    EXPECT_EQ(count("SELECT count(*) FROM voucher WHERE mes = '04'"), 2);
    EXPECT_EQ(session().monthsProcessed, 4);
}

TEST_F(ImportFixture, MissingCentersCountEachChangeToAnUnknownCenter)
{
    // A leading blank line names no center (the line before the first is taken as empty);
    // 999 on lines 3 and 5, around a known center, is counted twice.
    const QByteArray lines = "\r\n"
                             "04/10/92\t100\t5110\tSalaries\t1010\tBank\t040001\t04/10/92\t1000\t10.00\tE\r\n"
                             "04/10/92\t999\t5110\tSalaries\t1010\tBank\t040002\t04/10/92\t1000\t10.00\tE\r\n"
                             "04/10/92\t100\t5110\tSalaries\t1010\tBank\t040003\t04/10/92\t1000\t10.00\tE\r\n"
                             "04/10/92\t999\t5110\tSalaries\t1010\tBank\t040004\t04/10/92\t1000\t10.00\tE\r\n";
    const ImportResult r = ImportRun().run(aprilSettings(test::writeFile(app, "centers.txt", lines)));
    ASSERT_EQ(r.status, ImportStatus::Completed) << r.errorText.toStdString();
    EXPECT_EQ(r.recordsRead, 5);
    EXPECT_EQ(r.recordsImported, 2);
    EXPECT_EQ(r.recordsDiscarded, 3);
    EXPECT_EQ(r.missingCenters, 2);
}

TEST_F(ImportFixture, RefusalsChangeNothing)
{
    const QString file = test::writeFile(app, "small.txt", smallFile);
    // The year keeps its amounts, vouchers and marks. The staging table keeps the March rows
    // until a run has opened its file: that run empties it first, on its own, and a run that
    // then fails leaves no row of its own there.
    qint64 staged = 89;
    auto unchanged = [&](const char* what) {
        EXPECT_EQ(count("SELECT count(*) FROM FLBDTIN"), staged) << what;
        EXPECT_EQ(count("SELECT count(*) FROM voucher"), 260) << what;
        EXPECT_FALSE(aprilFlag()) << what;
        EXPECT_EQ(session().monthsProcessed, 3) << what;
    };

    ImportSettings noMonth = aprilSettings(file);
    noMonth.month = -1;
    const ImportResult withoutMonth = ImportRun().run(noMonth);
    EXPECT_EQ(withoutMonth.status, ImportStatus::NoMonth);
    ASSERT_EQ(withoutMonth.messages.list.size(), 1);
    EXPECT_EQ(withoutMonth.messages.list[0],
              (RunMessage{MsgIcon::Exclamation, "Importing...", "Choose the month you are importing.", MsgButtons::Ok}));
    unchanged("no month");

    // Criteria that cannot be right: the question handed back, answered No.
    ImportSettings wrong = aprilSettings(file);
    wrong.expenseTicked = wrong.revenueTicked = false;
    const ImportResult asked = ImportRun().run(wrong);
    EXPECT_EQ(asked.status, ImportStatus::NeedsAnswer);
    ASSERT_TRUE(asked.question);
    EXPECT_EQ(asked.question->message.buttons, MsgButtons::YesNo);
    EXPECT_TRUE(asked.question->message.text.startsWith(
        "Your criteria to define account type does not seem to be correct!\r\n\r\n"));
    unchanged("criteria asked");
    const ImportResult declined = ImportRun::answerNo(asked);
    EXPECT_EQ(declined.status, ImportStatus::CriteriaDeclined);
    EXPECT_EQ(declined.types.expenseCode, " ");   // unticked code boxes are blanked
    unchanged("criteria declined");

    // A file that breaks off on a bad line: everything of it is rolled back.
    const QString broken = test::writeFile(app, "broken.txt", smallFile.left(smallFile.indexOf("\r\n") + 2) + "04/10/92\t\"\t5110\r\n");
    const ImportResult failed = ImportRun().run(aprilSettings(broken));
    EXPECT_EQ(failed.status, ImportStatus::Failed);
    EXPECT_EQ(failed.recordsRead, 2);
    ASSERT_EQ(failed.messages.list.size(), 1);
    EXPECT_EQ(failed.messages.list[0].kind, MsgIcon::Critical);
    EXPECT_TRUE(failed.messages.list[0].text.contains("Line 2"));
    EXPECT_EQ(april("100", "5110"), 0);
    staged = 0;
    unchanged("bad line");

    EXPECT_EQ(ImportRun().run(aprilSettings(app.file("missing.txt"))).status, ImportStatus::Failed);
    EXPECT_EQ(ImportRun().run(aprilSettings("")).status, ImportStatus::Failed);
    unchanged("no file");

    // The open year has no record in the company list.
    session().openFiscalYear = "1991";
    const ImportResult noRecord = ImportRun().run(aprilSettings(file));
    EXPECT_EQ(noRecord.status, ImportStatus::NoYearRecord);
    ASSERT_EQ(noRecord.messages.list.size(), 1);
    EXPECT_EQ(noRecord.messages.list[0].text,
              "Could not find record for fiscal year: 1991\r\nCan not complete importation of data. ");
    EXPECT_EQ(noRecord.messages.list[0].title, "Importing movement...");
    session().openFiscalYear = "1992";
    unchanged("no year record");

    {
        Database fy = Database::openApp("F0011992A.mdb");
        fy.exec("DELETE FROM costcenter WHERE costcenterno <> '000'");
    }
    const ImportResult noCenters = ImportRun().run(aprilSettings(file));
    EXPECT_EQ(noCenters.status, ImportStatus::NoCostCenters);
    ASSERT_EQ(noCenters.messages.list.size(), 1);
    EXPECT_EQ(noCenters.messages.list[0].text,
              "No Working Cost Centers found for this fiscal year!\r\nPlease define cost centers before importing movement.");
    EXPECT_TRUE(desktop.messages.isEmpty());   // the checks said nothing themselves
    unchanged("no cost centers");
}

TEST_F(ImportFixture, WrongCriteriaAnsweredYesSwitchToSelectMode)
{
    const QString file = test::writeFile(app, "small.txt", smallFile);
    ImportSettings wrong = aprilSettings(file);
    wrong.startText = "4";   // start 4 + 1 digit passes the end of a 4-digit account
    ImportResult checked;
    ASSERT_FALSE(ImportRun().check(wrong, checked));
    ASSERT_TRUE(checked.question);
    EXPECT_EQ(checked.question->topic, ImportQuestion::Topic::Criteria);
    ImportRun::answerYes(wrong, *checked.question);
    const ImportResult r = ImportRun().run(wrong);
    ASSERT_EQ(r.status, ImportStatus::Completed);
    EXPECT_TRUE(r.switchedToSelect);
    EXPECT_EQ(r.types.mode, AccountTypeSettings::Mode::Select);
    EXPECT_EQ(r.types.expenseCode, "4");   // the first character of the last usable account
    EXPECT_TRUE(ImportRun::criteriaSound([] {
        ImportSettings s;
        s.startText = "3";
        s.expenseTicked = true;
        return s;
    }()));
}

TEST_F(ImportFixture, TutorialAprilFileImportsCleanly)
{
    Session& s = session();
    s.maskSupport = 1;
    s.maskDefinition[0] = {1, 0, 0, 0};
    s.maskDefinition[1] = {1, 3, 2, 2};
    s.maskDefinition[2] = {1, 2, 1, 3};
    ImportSettings st = aprilSettings(app.file("MOV001-199204.txt"));
    st.identifyWrongEntries = true;
    const qint64 before = count("SELECT sum(apractual) FROM accounts");
    const ImportResult r = ImportRun().run(st);
    ASSERT_EQ(r.status, ImportStatus::Completed) << r.errorText.toStdString();
    EXPECT_EQ(r.recordsRead, 44);
    EXPECT_EQ(r.recordsImported, 44);
    EXPECT_EQ(r.recordsDiscarded, 0);
    EXPECT_EQ(r.missingCenters, 0);
    EXPECT_TRUE(r.posting.newAccounts.isEmpty());
    EXPECT_EQ(r.posting.wrongEntries.size(), 3);
    EXPECT_TRUE(r.posting.missingRates.isEmpty());
    EXPECT_EQ(before, 0);
    const qint64 staged = count("SELECT sum(Dolares) FROM FLBDTIN");
    EXPECT_EQ(count("SELECT sum(apractual) FROM accounts"), staged);
    EXPECT_EQ(count("SELECT sum(apractual) FROM costcentertots WHERE costcenterno IN "
                    "(SELECT costcenterno FROM costcenter WHERE CostCenterType = 'W')"),
              staged);
    EXPECT_GT(count("SELECT count(*) FROM summary WHERE apractual <> 0"), 0);
    EXPECT_GT(count("SELECT count(*) FROM mask WHERE apractual <> 0"), 0);
    EXPECT_TRUE(aprilFlag());
    EXPECT_EQ(s.monthsProcessed, 4);
    ASSERT_FALSE(r.messages.isEmpty());
    EXPECT_EQ(r.messages.list.first().text, "Database update successfully completed!");
    EXPECT_EQ(r.messages.list.last().text, "Data import completed.");
}

// The totals and roll-ups are rebuilt in the import's transaction; when they fail, only their
// changes are undone: the movements, vouchers and the month's mark are kept, and the message
// says that the totals were not rebuilt.
TEST_F(ImportFixture, ARebuildThatFailsKeepsTheImportedMovements)
{
    {
        Database fy = Database::openApp("F0011992A.mdb");
        fy.exec("CREATE TRIGGER refuse_summary BEFORE INSERT ON summary BEGIN SELECT RAISE(ABORT, 'no room'); END");
    }
    const qint64 totalsBefore = count("SELECT sum(yeartodateactual) FROM accounts");
    const ImportResult r = ImportRun().run(aprilSettings(test::writeFile(app, "small.txt", smallFile)));
    EXPECT_EQ(r.status, ImportStatus::RebuildFailed);
    EXPECT_TRUE(r.errorText.contains("no room")) << r.errorText.toStdString();
    // What failed, why, what was kept, and the engine's number and text last.
    ASSERT_EQ(r.messages.list.size(), 1);
    EXPECT_EQ(r.messages.list[0].kind, MsgIcon::Critical);
    EXPECT_EQ(r.messages.list[0].text.toStdString(), "The totals and roll-ups of the year could not be rebuilt.\r\n"
                                                        "The values do not meet a rule of the file F0011992A.mdb.\r\n"
                                                        "The movements of the file are imported and stored.\r\n"
                                                        "The roll-up tables will be rebuilt when the fiscal year"
                                                        " F0011992A.mdb is next opened.\r\n"
                                                        "1811 - no room");
    // The year owes the account totals and the roll-ups until then.
    EXPECT_EQ(owedRebuild("F0011992A.mdb"), OwedRebuild::AccountTotals);

    EXPECT_EQ(april("100", "5110"), 100000);
    EXPECT_EQ(count("SELECT count(*) FROM voucher WHERE mes = '04'"), 2);
    EXPECT_TRUE(aprilFlag());
    EXPECT_EQ(session().monthsProcessed, 4);
    EXPECT_EQ(count("SELECT sum(yeartodateactual) FROM accounts"), totalsBefore);   // the totals' writes undone
}

// The roll-ups and mask totals the run gathers in its walk over the accounts are those a rebuild
// of its own makes from the accounts the run leaves, amounts stored in any form included (a
// month held as text or as a fraction, a Null month, a padded calculation mode).
TEST_F(ImportFixture, RollupsOfTheRunEqualAFreshRebuild)
{
    session().maskSupport = 1;
    {
        Database fy = Database::openApp("F0011992A.mdb");
        fy.exec("UPDATE accounts SET janactual = '1,250' WHERE ccenterno = '100' AND accnumber = '5110'");
        fy.exec("UPDATE accounts SET febactual = 3.7, marbud = NULL WHERE ccenterno = '200' AND accnumber = '5310'");
        fy.exec("UPDATE budgetrules SET CalcMode = ' R ' WHERE CcenterNo = '200' AND AccNumber = '5310'");
    }
    ASSERT_EQ(ImportRun().run(aprilSettings(test::writeFile(app, "small.txt", smallFile))).status,
              ImportStatus::Completed);
    const auto tables = [] {
        Database fy = Database::openApp("F0011992A.mdb");
        QStringList all;
        for (const char* t : {"summary", "virtual", "corporate", "costcentertots", "CorpGroup", "PersonalGroup", "mask"}) {
            all << t;
            for (Recordset rs = fy.query(QString("SELECT * FROM ") + t + " ORDER BY rowid"); !rs.eof(); rs.moveNext()) {
                QStringList row;
                for (int i = 0; i < rs.fieldCount(); ++i) row << (rs.value(i).isNull() ? "<null>" : rs.text(i));
                all << row.join("|");
            }
        }
        return all;
    };
    const QStringList ofTheRun = tables();
    rebuildMaskTotals();
    EXPECT_FALSE(rebuildRollups().isEmpty());
    const QStringList rebuilt = tables();
    ASSERT_EQ(ofTheRun.size(), rebuilt.size());
    for (int i = 0; i < rebuilt.size(); ++i) EXPECT_EQ(ofTheRun[i].toStdString(), rebuilt[i].toStdString());
}
