#include "BudgetFixture.h"
#include "budget/Calculators.h"

using namespace orv;
using namespace orv::budgettest;

TEST(InstanceCalculator, ConstantTimesTheTotalLine)
{
    BudgetYear y;
    Database db = y.fy();
    // A rule number finds the line that ends in 00: 0000042 reads 000004200. This neighbour is
    // stored first, and using it would give 12.5 x 99 = 1237.50 instead of 125.
    db.exec("INSERT INTO instancesdetail VALUES ('000004201', 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99)");
    db.exec("INSERT INTO instancesdetail VALUES ('000004200', 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10)");
    db.exec("INSERT INTO instancesdetail VALUES ('000004300', 1.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
    // The worked example: 12.50 x 10 a month.
    y.account("100", "5350");
    y.rule("100", "5350", "I", "E", 12.5, " ", "0000042");
    // Option 2 takes and counts the actual; option 0 leaves and counts nothing; a manual
    // account is recalculated; an unknown type writes but counts nothing.
    y.account("100", "4150", months({{2, 70}}), flat(money("9")), true);
    y.rule("100", "4150", "I", "R", 3, " ", "0000043");
    y.account("100", "5351", {}, flat(money("9")));
    y.rule("100", "5351", "I", "X", 12.5, " ", "0000042");
    // No total line: 0; constant 0: 0; lower-case flag: untouched.
    y.account("100", "5352", {}, flat(money("9")));
    y.rule("100", "5352", "I", "C", 5, " ", "0000044");
    y.account("100", "5353", {}, flat(money("9")));
    y.rule("100", "5353", "I", "C", 0, " ", "0000042");
    y.account("100", "5354", {}, flat(money("9")));
    y.rule("100", "5354", "i", "C", 5, " ", "0000042");

    session().monthOption.fill(1);
    EXPECT_TRUE(calcInstances());
    EXPECT_EQ(y.budget("100", "5350"), flat(money("125")));
    // Only 5350 counts here, 12 x 125; 5351 holds the same budget.
    EXPECT_EQ(y.expenses(), money("1500"));
    EXPECT_EQ(y.budget("100", "5351"), flat(money("125")));
    EXPECT_EQ(y.budget("100", "5352"), Amounts{});
    EXPECT_EQ(y.budget("100", "5353"), Amounts{});
    EXPECT_EQ(y.budget("100", "5354"), flat(money("9")));
    EXPECT_EQ(y.capital(), Currency());

    y.options({{2, 2}, {3, 0}});
    // Cleared so that the total below is the second run's alone: 4.50 for January plus February's
    // actual 70. March is 0 because the first run had already replaced its 9.
    session().totalRevenues = Currency();
    EXPECT_TRUE(calcInstances());
    EXPECT_EQ(amountsText(y.budget("100", "4150")), amountsText(months({{1, 4.5}, {2, 70}})));
    EXPECT_EQ(y.revenues(), money("74.5"));
}

TEST(InstanceCalculator, StopsAtAnAccountWithoutRule)
{
    BudgetYear y;
    y.account("100", "5350");
    EXPECT_FALSE(calcInstances(&y.said));
    ASSERT_EQ(y.said.list.size(), 1);
    EXPECT_EQ(y.said.list[0].text, "CalcInst - can not access Budget Rules table");
}
