#include "data/Database.h"
#include "data/Session.h"
#include "exchange/Posting.h"
#include "exchange/StagingTable.h"
#include "exchange/TranslationRate.h"
#include "ExchangeTestSupport.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

StagedRow staged(const QString& center, const QString& account, qint64 valor, qint64 dolares,
                 const QString& description = "Staged text", const QString& day = "15")
{
    StagedRow r;
    r.mes = "04";
    r.ccusto = center;
    r.conta = account;
    r.desconta = description;
    r.valor = Currency::fromRaw(valor);
    r.dolares = Currency::fromRaw(dolares);
    r.docum = "040001";
    r.dia = day;
    r.subconta = "001";
    r.budType = "H";
    r.chaveIn = center + account;
    r.accType = "E";
    return r;
}

qint64 april(Database& fy, const QString& center, const QString& account)
{
    return fy.scalar("SELECT apractual FROM accounts WHERE ccenterno = ? AND accnumber = ?", {center, account}).toLongLong();
}

QStringList rule(Database& fy, const QString& center, const QString& account)
{
    Recordset rs = fy.query("SELECT AccName, CalcFlag, CalcMode, CorporateGroup, PersonalGroup, SubjectId FROM budgetrules"
                            " WHERE CcenterNo = ? AND AccNumber = ?",
                            {center, account});
    if (rs.eof()) return {};
    QStringList r;
    for (int i = 0; i < 6; ++i) r << rs.text(i);
    return r;
}

struct PostingFixture : ::testing::Test {
    test::TestAppFolder app;
    Database fy{(test::openTutorialYear(), Database::openApp("F0011992A.mdb"))};
    int marked = 0;

    void stage(const std::vector<StagedRow>& rows)
    {
        fy.exec("DELETE FROM FLBDTIN");
        StagingTable table(fy);
        for (const StagedRow& r : rows) table.add(r);
    }
    PostingResult post(const PostingSettings& settings)
    {
        Database currency = Database::openApp("currency.mdb");
        CurrencyRates rates(currency);
        PostingResult result;
        postStagedMovements(fy, settings, rates, [&](bool flag) { marked += flag ? 10 : 1; }, result);
        return result;
    }
    static PostingSettings accountMode()
    {
        PostingSettings p;
        p.month = 3;   // April
        p.types.mode = AccountTypeSettings::Mode::Account;
        p.types.expenseCode = "5";
        p.types.revenueCode = "4";
        p.types.capitalCode = "9";
        session().accTypeStart = 1;
        session().accTypeLength = 1;
        return p;
    }
};

} // namespace

TEST_F(PostingFixture, FullImportPostsAmountsCreatesAccountsAndRules)
{
    fy.exec("UPDATE accounts SET apractual = 999 WHERE ccenterno = '300'");
    fy.exec("UPDATE accounts SET apractual = NULL WHERE ccenterno = '310'");
    fy.exec("UPDATE costcenter SET CostCenterAccount = '5998' WHERE costcenterno = '210'");
    fy.exec("DELETE FROM budgetrules WHERE CcenterNo = '100' AND AccNumber = '5310'");   // account without rule
    fy.exec("DELETE FROM accounts WHERE ccenterno = '210' AND accnumber = '5320'");      // rule without account
    stage({
        staged("100", "5110", 100000, 90000),
        staged("100", "5110", 50000, 40000),      // the same account: added to the first
        staged("100", "5999", 70000, 60000, "New expense"),
        staged("100", "5999", -10000, -10000),    // the new account of the row before, no second rule
        staged("300", "4999", 30000, 30000, "New revenue"),
        staged("300", "1234", 20000, 20000, "No type code"),
        staged("210", "5998", 10000, 10000, "Salary account"),
        staged("100", "5310", 5000, 5000),        // has an accounts row: no rule is made
        staged("210", "5320", 7000, 7000),        // new accounts row, its rule exists
        staged("110", "5330", 1000, 0),           // no dollars: nothing reaches the actual
    });
    const PostingResult r = post(accountMode());

    EXPECT_EQ(marked, 1);   // the month was marked not processed once
    EXPECT_EQ(r.rulesBefore, 72);
    EXPECT_EQ(april(fy, "100", "5110"), 130000);   // untranslated rows post their dollars
    EXPECT_EQ(april(fy, "100", "5999"), 50000);
    EXPECT_EQ(april(fy, "300", "4170"), 0);        // a full import clears the month first
    EXPECT_EQ(fy.scalar("SELECT count(*) FROM accounts WHERE apractual IS NULL").toLongLong(), 0);
    EXPECT_EQ(april(fy, "100", "5310"), 5000);
    EXPECT_EQ(april(fy, "210", "5320"), 7000);
    EXPECT_EQ(april(fy, "110", "5330"), 0);
    EXPECT_EQ(fy.scalar("SELECT janactual FROM accounts WHERE ccenterno = '100' AND accnumber = '5110'").toLongLong(),
              142506500);   // other months untouched

    ASSERT_EQ(r.newAccounts.size(), 4);
    EXPECT_EQ(r.newAccounts[0].account, "5999");
    EXPECT_EQ(r.newAccounts[0].name, "New expense");
    EXPECT_EQ(rule(fy, "100", "5999"), QStringList({"New expense", "H", "E", "001", "001", "0000000"}));
    EXPECT_EQ(rule(fy, "300", "4999"), QStringList({"New revenue", "H", "R", "002", "002", "0000000"}));
    EXPECT_EQ(rule(fy, "300", "1234"), QStringList({"No type code", "H", "E", "001", "001", "0000000"}));
    EXPECT_EQ(rule(fy, "210", "5998"), QStringList({"Salary account", "S", "E", "001", "001", "0000000"}));
    EXPECT_TRUE(rule(fy, "100", "5310").isEmpty());
    // A new accounts row starts from zero in every amount column.
    EXPECT_EQ(fy.scalar("SELECT janbud + budgetcy + yeartodateactual FROM accounts WHERE ccenterno = '100' AND"
                        " accnumber = '5999'").toLongLong(), 0);

    // Import totals: local amounts and budget-currency amounts, working centers in order.
    ASSERT_EQ(r.amounts.size(), 6);
    EXPECT_EQ(r.amounts[0].center, "100");
    EXPECT_EQ(r.amounts[0].local.raw(), 215000);
    EXPECT_EQ(r.amounts[0].budget.raw(), 185000);
    EXPECT_EQ(r.amounts[1].local.raw(), 1000);   // 110: the local amount only
    EXPECT_EQ(r.amounts[1].budget.raw(), 0);
    EXPECT_EQ(r.amounts[4].center, "300");
    EXPECT_EQ(r.amounts[4].local.raw(), 50000);
    EXPECT_TRUE(r.wrongEntries.isEmpty());
}

// Amounts are gathered per center and written when the center is closed; a center met again
// after it was closed adds to what was written, and an account created before is found again.
TEST_F(PostingFixture, ACenterMetAgainAddsToItsEarlierRuns)
{
    stage({
        staged("100", "5110", 100000, 100000),
        staged("300", "4170", 500, 500),
        staged("100", "5110", 20000, 20000),
        staged("100", "5999", 700, 700, "New expense"),
        staged("300", "4170", 300, 300),
        staged("100", "5999", 50, 50),
    });
    const PostingResult r = post(accountMode());
    EXPECT_EQ(april(fy, "100", "5110"), 120000);
    EXPECT_EQ(april(fy, "300", "4170"), 800);
    EXPECT_EQ(april(fy, "100", "5999"), 750);
    ASSERT_EQ(r.newAccounts.size(), 1);
    EXPECT_EQ(fy.scalar("SELECT count(*) FROM accounts WHERE ccenterno = '100' AND accnumber = '5999'").toLongLong(), 1);
    EXPECT_EQ(r.postedRows, 6);
    EXPECT_EQ(r.amounts[0].local.raw(), 120750);
    EXPECT_EQ(r.amounts[4].local.raw(), 800);

    // Rows that go round more centers than are held open: each center is closed and opened
    // again, and every round adds to what the earlier rounds wrote.
    std::vector<StagedRow> rounds;
    for (int round = 0; round < 4; ++round)
        for (int c = 0; c < 20; ++c) rounds.push_back(staged(QString("A%1").arg(c, 2, 10, QChar('0')), "5996", 10, 10));
    stage(rounds);
    const PostingResult many = post(accountMode());
    EXPECT_EQ(fy.scalar("SELECT count(*) FROM accounts WHERE accnumber = '5996' AND apractual = 40").toLongLong(), 20);
    EXPECT_EQ(many.newAccounts.size(), 20);
    EXPECT_EQ(april(fy, "100", "5110"), 0);   // the full import cleared what the first one wrote
}

TEST_F(PostingFixture, IncrementalImportAddsOnTop)
{
    stage({staged("100", "5110", 100000, 100000)});
    post(accountMode());
    PostingSettings more = accountMode();
    more.incremental = true;
    const PostingResult r = post(more);
    EXPECT_EQ(marked, 1);   // only the full import cleared the month
    EXPECT_EQ(april(fy, "100", "5110"), 200000);
    EXPECT_EQ(r.amounts[0].local.raw(), 200000);
    EXPECT_TRUE(r.newAccounts.isEmpty());
}

TEST_F(PostingFixture, SelectModeNamesAndTypes)
{
    stage({staged("100", "5410", 100, 100, "Staged name"), staged("100", "5998", 100, 100, "Staged name")});
    PostingSettings p = accountMode();
    p.types.mode = AccountTypeSettings::Mode::Select;
    p.types.listChoice = 1;
    p.accountNameMode = "N";   // the tutorial company names new rules from its account-name list
    const PostingResult r = post(p);
    EXPECT_EQ(rule(fy, "100", "5410"), QStringList({"Professional fees", "H", "R", "002", "002", "0000000"}));
    EXPECT_EQ(rule(fy, "100", "5998"), QStringList({"Staged name", "H", "R", "002", "002", "0000000"}));
    ASSERT_EQ(r.newAccounts.size(), 2);
    EXPECT_EQ(r.newAccounts[0].name, "Professional fees");
}

TEST_F(PostingFixture, TranslatesByRatesAndListsMissingRates)
{
    session().budgetCurrency = "001";
    fy.exec("UPDATE costcenter SET translation = 'Y', CurrencyId = '002', dailyrate = 'Y' WHERE costcenterno = '200'");
    const double rate = Database::openApp("currency.mdb")
                            .scalar("SELECT ExchangeRate FROM currencyrate WHERE CurrencyId = '002' AND CurrencyYear ="
                                    " '1992' AND CurrencyMonth = '04' AND CurrencyDay = '15'")
                            .toDouble();
    ASSERT_GT(rate, 0);
    stage({
        staged("200", "5310", 1000000, 1, "x", "15"),
        staged("200", "5330", 1000000, 1, "x", "18"),   // a Saturday: no daily rate
        staged("100", "5310", 1000000, 7, "x", "18"),   // center without translation
    });
    const PostingResult r = post(accountMode());
    EXPECT_EQ(april(fy, "200", "5310"), (Currency::fromRaw(1000000) * rate).raw());
    EXPECT_EQ(april(fy, "200", "5330"), 0);
    EXPECT_EQ(april(fy, "100", "5310"), 7);
    ASSERT_EQ(r.missingRates.size(), 1);
    EXPECT_EQ(r.missingRates[0].movement.account, "5330");
    EXPECT_EQ(r.missingRates[0].currencies, "002");
    EXPECT_EQ(r.missingRates[0].period, "1992-04-18");
    EXPECT_EQ(r.postedRows, 2);
    EXPECT_EQ(r.amounts[2].center, "200");
    EXPECT_EQ(r.amounts[2].local.raw(), 1000000);   // the row without a rate is not in the totals
}

TEST_F(PostingFixture, WrongEntriesAreListedOnceAndPosted)
{
    stage({
        staged("300", "5310", 20000, 20000, "x", "14"),   // rule 1: center 300 and account 5310
        staged("100", "5310", 30000, 30000, "x", "30"),   // rule 2: day after 28
        staged("100", "5320", 40000, 40000, "x", "02"),
    });
    PostingSettings p = accountMode();
    p.identifyWrongEntries = true;
    const PostingResult r = post(p);
    ASSERT_EQ(r.wrongEntries.size(), 2);
    EXPECT_EQ(r.wrongEntries[0].center, "300");
    EXPECT_EQ(r.wrongEntries[0].amount, "2");
    EXPECT_EQ(r.wrongEntries[1].day, "30");
    EXPECT_EQ(april(fy, "300", "5310"), 20000);
    EXPECT_EQ(r.ruleCopy.size(), 3);
}
