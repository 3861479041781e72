// Manual budget input over the tutorial year: the tree of history accounts and its keys, one
// account's figures, the arithmetic of a typed or split budget, and the two writes.
#include "SubjectsFixture.h"

#include "data/Months.h"
#include "subjects/ManualInput.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;
using manual::Months;

namespace {

Currency money(const char* t) { return Currency::parse(QString::fromLatin1(t)); }

} // namespace

TEST(ManualInput, TreeListsHistoryAccountsWithPositionalKeys)
{
    TutorialYear y;
    const QList<manual::TreeAccount> accounts = manual::listHistoryAccounts();
    const qint64 expected = y.fyValue("SELECT COUNT(*) FROM accounts a JOIN budgetrules r ON r.CcenterNo = a.ccenterno"
                                      " AND r.AccNumber = a.accnumber JOIN costcenter c ON c.costcenterno = a.ccenterno"
                                      " WHERE r.CalcFlag = 'H'")
                                .toLongLong();
    ASSERT_EQ(accounts.size(), expected);
    ASSERT_GT(expected, 20);
    EXPECT_EQ(accounts[0].center, "100");
    EXPECT_EQ(accounts[0].centerName, "Sales");
    EXPECT_EQ(accounts[0].account, "4110");
    EXPECT_EQ(accounts[0].accountName, "Product sales");
    for (int i = 1; i < accounts.size(); ++i)
        EXPECT_LT(accounts[i - 1].center + accounts[i - 1].account, accounts[i].center + accounts[i].account);

    // A rule whose cost center is gone is not listed.
    y.fy().exec("DELETE FROM costcenter WHERE costcenterno = '310'");
    for (const manual::TreeAccount& a : manual::listHistoryAccounts()) EXPECT_NE(a.center, "310");

    // The account is never cut to the account size: an account of another length keeps its number.
    struct Case {
        int centerSize;
        QString center, account;
    };
    for (const Case& c : {Case{3, "100", "5310"}, Case{4, "0200", "531020"}, Case{2, "07", "123"}, Case{3, "100", "51101"},
                          Case{3, "100", "511"}}) {
        const QString key = manual::accountKey(c.center, c.account);
        EXPECT_EQ(manual::accountOfKey(key, c.centerSize), c.account);
        EXPECT_EQ(manual::centerOfKey(manual::centerKey(c.center), c.centerSize), c.center);
    }
    EXPECT_EQ(manual::accountKey("100", "5310"), "A_1005310");
    EXPECT_EQ(manual::centerKey("100"), "R_100");
}

// The tree is the join of the accounts with their history rules and their centers, in key
// order: an account without a rule, a rule of another flag, a center without its row and a rule
// without its account are kept or left as the join keeps or leaves them; a sub-account (another
// vendor number) under its account's rule is its account's node, as in the accounts window: the
// nodes are keyed by center and account, and each shows the account's row of vendor "001".
TEST(ManualInput, TreeIsTheJoinOfAccountsHistoryRulesAndCenters)
{
    TutorialYear y;
    Database fy = y.fy();
    fy.exec("INSERT INTO accounts (ccenterno, accnumber, vendornumber) VALUES ('100', '4110', '002')");
    fy.exec("INSERT INTO accounts (ccenterno, accnumber, vendornumber) VALUES ('100', '4999', '001')");
    fy.exec("INSERT INTO accounts (ccenterno, accnumber, vendornumber) VALUES ('999', '4110', '001')");
    fy.exec("INSERT INTO budgetrules (CcenterNo, AccNumber, AccName, CalcFlag) VALUES ('999', '4110', 'Lost', 'H')");
    fy.exec("INSERT INTO budgetrules (CcenterNo, AccNumber, AccName, CalcFlag) VALUES ('100', '4998', 'Unused', 'H')");
    fy.exec("UPDATE budgetrules SET CalcFlag = 'C' WHERE CcenterNo = '200' AND AccNumber = "
            "(SELECT min(AccNumber) FROM budgetrules WHERE CcenterNo = '200' AND CalcFlag = 'H')");
    QStringList expected;
    for (Recordset rs = fy.query("SELECT DISTINCT a.ccenterno, c.costcentername, a.accnumber, r.AccName FROM accounts a"
                                 " JOIN budgetrules r ON r.CcenterNo = a.ccenterno AND r.AccNumber = a.accnumber"
                                 " JOIN costcenter c ON c.costcenterno = a.ccenterno WHERE r.CalcFlag = 'H'"
                                 " ORDER BY a.ccenterno, a.accnumber");
         !rs.eof(); rs.moveNext())
        expected << QStringList{rs.text(0), rs.text(1), rs.text(2), rs.text(3)}.join('|');
    QStringList listed;
    for (const manual::TreeAccount& a : manual::listHistoryAccounts())
        listed << QStringList{a.center, a.centerName, a.account, a.accountName}.join('|');
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(listed.count(expected.value(0)), 1) << "the sub-account of 100 4110";
}

TEST(ManualInput, AccountFiguresRuleAndHistory)
{
    TutorialYear y;
    manual::AccountFigures f = manual::loadAccount("100", "5330");
    ASSERT_TRUE(f.found);
    EXPECT_FALSE(f.manualFlag);
    ASSERT_TRUE(f.ruleFound);
    ASSERT_EQ(f.ruleValues.size(), 8);
    EXPECT_EQ(f.ruleValues[0], "History");
    EXPECT_EQ(f.ruleValues[1], "Expense");
    EXPECT_EQ(f.ruleValues[3], "004");
    EXPECT_EQ(f.ruleValues.value(4), "-10");
    EXPECT_EQ(f.ruleValues.value(5), "0000000");
    Currency sum;
    for (Currency a : f.actual) sum += a;
    EXPECT_EQ(sum, f.actualToDate);
    // History: the two past years in key order; the open year and later ones are passed over.
    ASSERT_EQ(f.history.size(), 2);
    EXPECT_EQ(f.history[0].year, "1990");
    EXPECT_EQ(f.history[1].year, "1991");
    Database co = y.company();
    co.exec("INSERT INTO history VALUES ('001', '100', '5330', '001', '1992', 10000, 20000)");
    co.exec("INSERT INTO history VALUES ('001', '100', '5330', '001', '1993', 10000, 20000)");
    EXPECT_EQ(manual::loadAccount("100", "5330").history.size(), 2);

    // A first row of another vendor ends the list at once; history was found all the same.
    co.exec("INSERT INTO history VALUES ('001', '100', '5330', '000', '1980', 10000, 20000)");
    f = manual::loadAccount("100", "5330");
    EXPECT_TRUE(f.historyFound);
    EXPECT_TRUE(f.history.isEmpty());

    // No history at all.
    co.exec("DELETE FROM history WHERE hstccenterno = '100' AND hstaccnumber = '5330'");
    f = manual::loadAccount("100", "5330");
    EXPECT_FALSE(f.historyFound);

    // The account type word of each class.
    for (auto [mode, word] : {std::pair{"E", "Expense"}, {"R", "Revenue "}, {"C", "Capital"}, {"X", ""}, {" ", ""}})
        EXPECT_EQ(manual::accountTypeWord(mode), word) << mode;
}

TEST(ManualInput, AmountsReadBackFromShownTexts)
{
    TutorialYear y;
    struct Case {
        QString text;
        const char* amount;
        bool ok;
    };
    for (const Case& c : {Case{"$1,000.00", "1000", true}, Case{"($12.50)", "-12.5", true},
                          Case{"-83.3333", "-83.3333", true}, Case{"999.9996", "999.9996", true}, Case{"", "0", false},
                          Case{"abc", "0", false}, Case{".", "0", false}, Case{"7", "7", true}}) {
        bool ok = true;
        EXPECT_EQ(manual::amountOfText(c.text, &ok), money(c.amount)) << c.text.toStdString();
        EXPECT_EQ(ok, c.ok) << c.text.toStdString();
    }
    session().decimalSep = ",";
    session().thousandsSep = ".";
    EXPECT_EQ(manual::amountOfText("R$ 1.000,50"), money("1000.5"));
    EXPECT_EQ(manual::plainAmount(money("83.3333")), "83,3333");
    EXPECT_EQ(manual::plainAmount(money("3600")), "3600");
    EXPECT_EQ(manual::plainNumber(12.5), "12,5");
}

TEST(ManualInput, SplitAndNewBudgetFigures)
{
    TutorialYear y;
    struct Split {
        const char* total;
        const char* part;
    };
    for (const Split& s : {Split{"1000", "83.3333"}, Split{"1000.005", "83.3333"}, Split{"1000.015", "83.335"},
                           Split{"12", "1"}, Split{"0", "0"}, Split{"-120", "-10"}})
        EXPECT_EQ(manual::splitPart(money(s.total)), money(s.part)) << s.total;

    // Twelve parts of a split 1000.00 make 999.9996; the budget to date counts the processed
    // months by their calendar month.
    Months rows;
    rows.fill(money("83.3333"));
    std::array<bool, 12> processed{};
    processed[0] = processed[1] = processed[2] = true;   // January to March
    manual::NewBudget nb = manual::sumNewBudget(rows, 1, processed);
    EXPECT_EQ(nb.total, money("999.9996"));
    EXPECT_EQ(nb.toDate, money("249.9999"));

    // A year from April with April to June processed: rows 1 to 3.
    Months typed{};
    for (int k = 0; k < 12; ++k) typed[k] = Currency::fromDouble(k + 1);
    processed = {};
    processed[3] = processed[4] = processed[5] = true;
    nb = manual::sumNewBudget(typed, 4, processed);
    EXPECT_EQ(nb.toDate, money("6"));
    EXPECT_EQ(nb.total, money("78"));

    EXPECT_EQ(manual::percentOf(money("50"), money("200")), 25.0);
    EXPECT_EQ(manual::percentOf(money("50"), Currency()), 0.0);
}

TEST(ManualInput, StoredBudgetGoesToItsCalendarMonthsWithTheManualFlag)
{
    TutorialYear y;
    session().fyStatus = "R";   // manual input runs in a revised or next year
    Months rows{};
    for (int k = 0; k < 12; ++k) rows[k] = Currency::fromDouble(100 * (k + 1));
    // A year beginning in April: row 1 is April's budget, row 10 January's.
    ASSERT_TRUE(manual::storeManualBudget("100", "5330", rows, 4, money("7800"), money("600")));
    Database fy = y.fy();
    auto field = [&](const QString& column) {
        return fy.scalar("SELECT " + column + " FROM accounts WHERE ccenterno = '100' AND accnumber = '5330'");
    };
    EXPECT_EQ(field("aprbud").toLongLong(), 100 * 10000);
    EXPECT_EQ(field("janbud").toLongLong(), 1000 * 10000);
    EXPECT_EQ(field("marbud").toLongLong(), 1200 * 10000);
    EXPECT_EQ(field("budgetcy").toLongLong(), 7800 * 10000);
    EXPECT_EQ(field("yeartodatebudget").toLongLong(), 600 * 10000);
    EXPECT_EQ(field("manualflag").toLongLong(), -1);
    const qint64 actualBefore = field("janactual").toLongLong();
    EXPECT_NE(actualBefore, 0);

    ASSERT_TRUE(manual::clearManualFlag("100", "5330"));
    EXPECT_EQ(field("manualflag").toLongLong(), 0);
    EXPECT_EQ(field("janactual").toLongLong(), actualBefore);

    // An account without its row: nothing written.
    EXPECT_FALSE(manual::storeManualBudget("100", "9999", rows, 1, money("1"), money("1")));
    EXPECT_FALSE(manual::clearManualFlag("100", "9999"));
}
