/*
 * Drives the settings of the open fiscal year through load, form and save, then looks for the
 * result in the year row, the session and the year's own database file. The helper update() makes
 * that round trip once, and the tests change the form through the function they hand it. Saves
 * build on each other within a test, because each new load starts from what the last save left in
 * the row and the session.
 */
#include "CompanyFixture.h"

#include "company/YearSettingsUpdate.h"

using namespace orv;
using namespace orv::test;

namespace {

class YearSettingsUpdateTest : public CompanyTest {
protected:
    // Loads the open year as the update window does, lets the test change the form, saves.
    bool update(const std::function<void(FyOptionForm&)>& change)
    {
        // Without an updatable year there is nothing to fill the form from, so the helper returns
        // false and the caller's ASSERT_TRUE ends the test.
        const auto row = loadYearForUpdate().year;
        if (!row) return false;
        FyOptionForm f;
        f.load(row->fields, session().salaryAccount.trimmed());
        change(f);
        const YearSettingsSave save = saveYearSettings(f.fields(true));
        EXPECT_TRUE(save.messages.isEmpty()) << texts(save.messages).join("|").toStdString();
        return save.saved;
    }
    static QString centerAccounts()
    {
        // Joins the working centers as number=account pairs, so one comparison covers them all.
        // Accounts are not trimmed, which keeps stored blanks visible, and the inner query does
        // the sorting before group_concat joins the rows.
        Database fy = Database::openApp("F0011992A.mdb");
        return fy
            .scalar("SELECT group_concat(costcenterno || '=' || CostCenterAccount, ',') FROM (SELECT * FROM costcenter "
                    "WHERE CostCenterType = 'W' ORDER BY costcenterno)")
            .toString();
    }
};

} // namespace

TEST_F(YearSettingsUpdateTest, LoadsTheOpenYear)
{
    const auto row = loadYearForUpdate().year;
    ASSERT_TRUE(row);
    EXPECT_EQ(row->lastUpdated, "1991-12-16 10:30:00");
    FyOptionForm f;
    f.load(row->fields, "5110");
    EXPECT_TRUE(f.checked(FyBox::Pay));
    EXPECT_TRUE(f.checked(FyBox::SBonus));
    EXPECT_EQ(f.bonus1, "5120");
    EXPECT_TRUE(f.pastYearsEnabled());
    EXPECT_EQ(f.pastYearsText(), "2");
    EXPECT_TRUE(f.checked(FyBox::Sub));

    // With this status the load gives no year and one message. The message is returned to the
    // caller, and desk.messages stays empty.
    session().fyStatus = "N";
    const YearForUpdateRead missing = loadYearForUpdate();
    EXPECT_FALSE(missing.year);
    ASSERT_EQ(missing.messages.list.size(), 1);
    EXPECT_EQ(missing.messages.list[0].text, "NY003 This fiscal year can not be updated.");
    EXPECT_EQ(missing.messages.list[0].title, "Fiscal year update");
    EXPECT_EQ(missing.messages.list[0].kind, MsgIcon::Critical);
    EXPECT_TRUE(desk.messages.isEmpty());
}

TEST_F(YearSettingsUpdateTest, SavesTheOptionsAndBonusAccounts)
{
    // The month is a zero-based index: 3 is stored as "04", and the year then ends in the month
    // before, "03".
    ASSERT_TRUE(update([](FyOptionForm& f) {
        f.setFirstMonth(3);
        f.setChecked(FyBox::Hlfy, false);
        f.setChecked(FyBox::SBonus, false);
    }));
    EXPECT_EQ(yearField("001", "1992", "A", "fybegins").toString(), "04");
    EXPECT_EQ(yearField("001", "1992", "A", "fyends").toString(), "03");
    EXPECT_EQ(yearField("001", "1992", "A", "fyhstyears").toInt(), 0);
    // A cleared bonus account is stored as one blank, here and in the Bonus rows, and comes back
    // into the form as an empty string.
    EXPECT_EQ(yearField("001", "1992", "A", "fybonus1acc").toString(), " ");
    EXPECT_EQ(yearField("001", "1992", "A", "fylastupdated").toString(), "2004-05-17 09:30:00");
    EXPECT_EQ(count("F0011992A.mdb", "Bonus", "Bacc = ' '"), 2);
    EXPECT_EQ(session().fyBegins, "04");
    EXPECT_EQ(session().fyEnds, "03");
    EXPECT_EQ(session().fyHstYears, 0);

    // The next opening shows what was saved.
    const auto row = loadYearForUpdate().year;
    ASSERT_TRUE(row);
    FyOptionForm f;
    f.load(row->fields, "5110");
    EXPECT_EQ(f.firstMonthText(), "04");
    EXPECT_FALSE(f.checked(FyBox::SBonus));
    EXPECT_EQ(f.bonus1, "");
}

TEST_F(YearSettingsUpdateTest, SalaryAccountMovesWithTheWorkingCenters)
{
    {
        // Center 110 holds the salary account with blanks around it, 300 holds another account,
        // and 800 holds the salary account but is not among the working centers.
        Database fy = Database::openApp("F0011992A.mdb");
        fy.exec("UPDATE costcenter SET CostCenterAccount = ' 5110 ' WHERE costcenterno = '110'");
        fy.exec("UPDATE costcenter SET CostCenterAccount = '4100' WHERE costcenterno = '300'");
        fy.exec("UPDATE costcenter SET CostCenterAccount = '5110' WHERE costcenterno = '800'");
    }
    struct Case {
        const char* newAccount;
        const char* expect;
    };
    // The cases run in order on the same database, each replacing the account left by the one
    // before. Centers are matched without regard to outer blanks: " 5110" equals the old account,
    // so 110 keeps its blanks, while 5200 replaces them. 300 never matches and stays at 4100.
    const Case cases[] = {
        {" 5110", "100=5110,110= 5110 ,200=5110,210=5110,300=4100,310=5110"},   // only blanks changed
        {"5200", "100=5200,110=5200,200=5200,210=5200,300=4100,310=5200"},
        {"", "100= ,110= ,200= ,210= ,300=4100,310= "},
        {"5300", "100=5300,110=5300,200=5300,210=5300,300=4100,310=5300"},   // from blank
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newAccount);
        ASSERT_TRUE(update([&](FyOptionForm& f) { f.salaryAccount = c.newAccount; }));
        EXPECT_EQ(centerAccounts(), c.expect);
    }
    EXPECT_EQ(yearField("001", "1992", "A", "fySalaryAccount").toString(), "5300");
    EXPECT_EQ(session().salaryAccount, "5300");
    EXPECT_EQ(count("F0011992A.mdb", "costcenter", "costcenterno = '800' AND CostCenterAccount = '5110'"), 1);
}
