#include "BudgetFixture.h"
#include "budget/Calculators.h"

using namespace orv;
using namespace orv::budgettest;

TEST(BasedOnAccountCalculator, BudgetOfTheBaseAccountScaledByTheConstant)
{
    struct Case {
        const char* name;
        double constant;
        const char* expected; // each option-1 month, base budget 500
    };
    const std::vector<Case> cases = {
        {"c = 0 takes the base unscaled", 0, "500"},
        {"c = 50 raises by half", 50, "750"},
        {"c = -20 lowers by a fifth", -20, "400"},
        {"c = -100 gives 0", -100, "0"},
        {"c = 12.5", 12.5, "562.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BudgetYear y;
        y.account("100", "5210", {}, flat(money("500")));
        y.rule("100", "5210", "C");
        y.account("100", "5360", {}, {});
        y.rule("100", "5360", "B", "E", c.constant, "5210");
        EXPECT_TRUE(calcBasedOnAccount());
        EXPECT_EQ(amountsText(y.budget("100", "5360")), amountsText(flat(money(c.expected))));
        EXPECT_EQ(y.expenses(), money(c.expected).mulDiv(12, 1));
    }
}

TEST(BasedOnAccountCalculator, MonthOptionsAndTheBudgetAsItStands)
{
    // The worked example: c = -20, base 500 a month; March takes the actual 430, April keeps 610.
    BudgetYear y;
    y.account("100", "5210", {}, flat(money("500")));
    y.rule("100", "5210", "C");
    y.account("100", "5360", months({{3, 430}}), months({{4, 610}}));
    y.rule("100", "5360", "B", "R", -20, "5210");
    y.options({{3, 2}, {4, 0}});
    EXPECT_TRUE(calcBasedOnAccount());
    Amounts expected = flat(money("400"));
    expected[2] = money("430");
    expected[3] = money("610");
    EXPECT_EQ(amountsText(y.budget("100", "5360")), amountsText(expected));
    EXPECT_EQ(y.revenues(), money("5040"));
}

TEST(BasedOnAccountCalculator, HistoryOfTheBaseAccount)
{
    struct Case {
        const char* name;
        bool avgLast, avgCurrent;
        const char* expected;
    };
    // Base found in 2 of 3 years (12,000 and 13,200: 1,000 + 1,100 summed, not averaged) and a
    // year-to-date actual of 3,000 over 4 processed months (750).
    const std::vector<Case> cases = {
        {"past years summed", true, false, "2100"},
        {"open year: year-to-date over months processed", false, true, "750"},
        {"both added", true, true, "2850"},
        {"neither", false, false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BudgetYear y;
        y.year("fyhstavgLfy", c.avgLast ? -1 : 0);
        y.year("fyhstavgcfy", c.avgCurrent ? -1 : 0);
        y.year("fymonthsprocessed", 4);
        y.account("100", "5320");
        y.rule("100", "5320", "H");
        y.totals("100", "5320", money("3000"), money("999"));
        y.history("100", "5320", "2003", money("12000"));
        y.history("100", "5320", "2001", money("13200"));
        y.account("100", "5380");
        y.rule("100", "5380", "H", "E", 0, "5320");
        EXPECT_TRUE(calcBasedOnAccount());
        EXPECT_EQ(amountsText(y.budget("100", "5380")), amountsText(flat(money(c.expected))));
        EXPECT_EQ(y.budget("100", "5320"), Amounts{}); // the base itself has no base account
    }
}

TEST(BasedOnAccountCalculator, KeyOrderMissingBaseManualAndBlankBase)
{
    BudgetYear y;
    y.year("fymanualflag", -1);
    // Stored out of key order: 5360 (base 5350) is met after 5350 (base 5210) in key order, so
    // it copies the budget 5350 receives in this run.
    y.account("100", "5360", months({{2, 33}}));
    y.rule("100", "5360", "B", "E", 0, "5350");
    y.account("100", "5350");
    y.rule("100", "5350", "B", "E", 100, "5210");
    y.account("100", "5210", {}, flat(money("10")));
    y.rule("100", "5210", "C");
    // Base absent from the center: option-1 months 0, option-2 months the actual.
    y.account("200", "5360", months({{2, 44}}), flat(money("9")));
    y.rule("200", "5360", "B", "E", 0, "5210");
    // Manual while the year respects manual entries: untouched.
    y.account("300", "5360", {}, flat(money("9")), true);
    y.rule("300", "5360", "B", "E", 0, "5210");
    y.account("300", "5210", {}, flat(money("1")));
    y.rule("300", "5210", "C");
    // A flag B without base account: untouched.
    y.account("300", "5370", {}, flat(money("9")));
    y.rule("300", "5370", "B", "E", 0, "  ");
    y.options({{2, 2}});

    EXPECT_TRUE(calcBasedOnAccount());
    Amounts a = flat(money("20"));
    a[1] = money("33");
    EXPECT_EQ(amountsText(y.budget("100", "5360")), amountsText(a));
    EXPECT_EQ(y.budget("100", "5350")[0], money("20"));
    Amounts none{};
    none[1] = money("44");
    EXPECT_EQ(amountsText(y.budget("200", "5360")), amountsText(none));
    EXPECT_EQ(y.budget("300", "5360"), flat(money("9")));
    EXPECT_EQ(y.budget("300", "5370"), flat(money("9")));

    // Without manual protection the manual account is recalculated and stays manual.
    y.year("fymanualflag", 0);
    EXPECT_TRUE(calcBasedOnAccount());
    EXPECT_EQ(y.budget("300", "5360")[0], money("1"));
    EXPECT_TRUE(y.manualFlag("300", "5360"));
}
