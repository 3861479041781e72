/*
 * Checks calcHistory, which derives a monthly budget from past years' yearly amounts and the open
 * year's months, against amounts worked out by hand. Each test builds its own BudgetYear with
 * accounts, rules and history, runs the calculator, then reads back stored budgets, class totals
 * or messages. Settings in both the year's record and the session steer the result, so they must
 * be in place before the call. The table covers the arithmetic, the second test which accounts and
 * months are written, the last where the calculator stops.
 */
#include "BudgetFixture.h"
#include "budget/Calculators.h"

using namespace orv;
using namespace orv::budgettest;

namespace {

struct HistoryCase {
    const char* name;
    bool avgLast;
    bool avgCurrent;
    // Month from which the open year counts, compared as two-digit text: "04" is April, while "4"
    // matches no month and yields 0.
    const char* historyStart;
    std::vector<std::pair<const char*, double>> pastYears; // (year, yearly amount)
    Amounts actual;
    // A percentage added to the average, so 10 multiplies it by 1.1; at -100 and below the result
    // stays at 0 and does not turn negative.
    double constant;
    const char* expected; // the monthly amount
    // First month of the fiscal year. It decides where counting from historyStart ends: April to
    // March with start "02" counts only February and March, (200 + 300) / 2 = 250.
    const char* fyBegins = "01";
    std::vector<int> processed = {1, 2, 3};
    // "1" averages budgets, past and open-year, in place of actuals.
    const char* baseHistory = "0";
    Amounts budget = {};
};

} // namespace

// Current year 2004, three past years looked at (2003, 2002, 2001).
TEST(HistoryCalculator, AveragesOfPastYearsAndTheOpenYear)
{
    // With both averages on, the years are weighted by months, not averaged as equals. The first
    // case is (12000 + 13200 + 3300) / (24 + 3) = 1055.5556, then 10 % more gives 1161.1112. The
    // last is (24000 + 3 x 3000) / 15 = 2200. In the half-to-even case 1000.005 and 1000.015
    // become 1000.00 and 1000.02, whose mean is 1000.01; rounding halves up would give 1000.015.
    const std::vector<HistoryCase> cases = {
        {"both averages, two of three years, c = 10 (the worked example)", true, true, "01",
            {{"2003", 12000}, {"2002", 13200}}, months({{1, 1000}, {2, 1100}, {3, 1200}}), 10, "1161.1112"},
        {"past years only, none found", true, false, "01", {}, months({{1, 500}}), 0, "0"},
        {"past years: the divisor is the number found", true, false, "01", {{"2003", 12000}, {"2001", 13200}}, {}, 0,
            "1050"},
        {"monthly amounts rounded half to even before summing", true, false, "01",
            {{"2003", 12000.06}, {"2002", 12000.18}}, {}, 0, "1000.01"},
        {"a negative sum is divided by the years found too", true, false, "01", {{"2003", -12000.18}, {"2002", 600}},
            {}, 0, "-475.01"},
        {"a sum of 0 over two years", true, false, "01", {{"2003", -600}, {"2002", 600}}, {}, 0, "0"},
        {"open year from April, year April to March, all processed: wraps to March", false, true, "04", {},
            months({{1, 100}, {2, 200}, {3, 300}, {4, 400}, {5, 500}, {6, 600}, {7, 700}, {8, 800}, {9, 900},
                {10, 1000}, {11, 1100}, {12, 1200}}),
            0, "650", "04", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"open year from February, year April to March: February and March", false, true, "02", {},
            months({{1, 100}, {2, 200}, {3, 300}, {4, 400}}), 0, "250", "04", {1, 2, 3, 4}},
        {"open year from April, year January to December: April to December", false, true, "04", {},
            months({{1, 100}, {2, 200}, {3, 300}, {4, 400}, {5, 500}, {6, 600}, {7, 700}, {8, 800}, {9, 900},
                {10, 1000}, {11, 1100}, {12, 1200}}),
            0, "800", "01", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"start month matching no month: nothing counts", false, true, "4", {}, months({{1, 100}}), 0, "0"},
        {"both averages without history: the open-year average", true, true, "01", {},
            months({{1, 300}, {2, 300}, {3, 400}}), 0, "333.3333"},
        {"only processed months count", false, true, "01", {}, months({{1, 300}, {2, 300}, {3, 400}, {4, 999}}), 0,
            "300", "01", {1, 2}},
        {"c = -25 lowers by a quarter", true, false, "01", {{"2003", 12000}}, {}, -25, "750"},
        {"c = -100 gives 0", true, false, "01", {{"2003", 12000}}, {}, -100, "0"},
        {"c = -150 gives 0", true, false, "01", {{"2003", 12000}}, {}, -150, "0"},
        {"budget base: history budget and budget months", true, true, "01", {{"2003", 24000}}, months({{1, 1}}), 0,
            "2200", "01", {1, 2, 3}, "1", flat(money("3000"))},
    };
    for (const HistoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        BudgetYear y;
        y.year("fyhstavgLfy", c.avgLast ? -1 : 0);
        y.year("fyhstavgcfy", c.avgCurrent ? -1 : 0);
        y.year("fyhststart", c.historyStart);
        y.year("fybasehistory", c.baseHistory);
        session().fyBegins = c.fyBegins;
        y.processed({});
        {
            // The processed months are set in the session and as flags in the year's record, so
            // the two agree; the session's array counts January as 0.
            Session& s = session();
            s.monthProcessed.fill(false);
            for (int m : c.processed) {
                s.monthProcessed[m - 1] = true;
                y.year("Fy" + monthAbbrev(m) + "flag", -1);
            }
            s.monthsProcessed = int(c.processed.size());
        }
        y.account("100", "5310", c.actual, c.budget);
        y.rule("100", "5310", "H", "E", c.constant);
        // The yearly amount is passed as history budget only for base "1"; otherwise that argument
        // is zero, so averaging it by mistake would miss the expected amount.
        for (auto [yr, amount] : c.pastYears)
            y.history("100", "5310", yr, money(amount), c.baseHistory == QString("1") ? money(amount) : Currency());
        EXPECT_TRUE(calcHistory(&y.said));
        // The average goes to all twelve months, the processed ones included.
        EXPECT_EQ(amountsText(y.budget("100", "5310")), amountsText(flat(money(c.expected))));
        EXPECT_EQ(y.expenses(), money(c.expected).mulDiv(12, 1));
        EXPECT_TRUE(y.said.isEmpty());
    }
}

// Five accounts, A to E, each meet a different reason to be written or left alone in one run.
TEST(HistoryCalculator, MonthOptionsManualEntriesAndBaseAccounts)
{
    BudgetYear y;
    y.year("fyhstavgLfy", -1);
    y.year("fymanualflag", -1);
    const Amounts before = flat(money("77"));
    // A: March takes the actual, April stays; the total counts the budget stored.
    y.account("100", "5310", months({{3, 430}}), before);
    y.rule("100", "5310", "H", "R");
    y.history("100", "5310", "2003", money("12000"));
    // B: manual while the year respects manual entries: untouched.
    y.account("100", "5320", {}, before, true);
    y.rule("100", "5320", "H");
    y.history("100", "5320", "2003", money("24000"));
    // C: a base account belongs to the based-on-account calculator.
    y.account("100", "5330", {}, before);
    y.rule("100", "5330", "H", "E", 0, "5310");
    // D: a blank base account is no base account; capital.
    y.account("100", "5910", {}, before);
    y.rule("100", "5910", "H", "C", 0, "   ");
    y.history("100", "5910", "2002", money("1200"));
    // E: other flags are not touched.
    y.account("100", "5210", {}, before);
    y.rule("100", "5210", "C");
    // Option 2 takes the month's actual and 0 keeps the stored budget; the other months are
    // calculated.
    y.options({{3, 2}, {4, 0}});

    EXPECT_TRUE(calcHistory());
    Amounts a = flat(money("1000"));
    a[2] = money("430");
    a[3] = money("77");
    EXPECT_EQ(amountsText(y.budget("100", "5310")), amountsText(a));
    EXPECT_EQ(y.revenues(), money("10507")); // 10 x 1000 + 430 + 77
    EXPECT_EQ(y.budget("100", "5320"), before);
    EXPECT_TRUE(y.manualFlag("100", "5320"));
    EXPECT_EQ(y.budget("100", "5330"), before);
    EXPECT_EQ(y.budget("100", "5910")[0], money("100"));
    EXPECT_EQ(y.capital(), money("1077")); // 10 x 100 + 0 + 77
    // The expense accounts here are all skipped, and the 77 a month they keep is not added to the
    // total, unlike the April that A keeps.
    EXPECT_EQ(y.expenses(), Currency());
    EXPECT_EQ(y.budget("100", "5210"), before);
    EXPECT_EQ(y.bar.value(), y.bar.maximum());
    // Skipped accounts count as progress too: the maximum is all five accounts, not the two
    // calculated.
    EXPECT_EQ(y.bar.maximum(), 5);

    // The year without manual protection recalculates the manual account and clears its flag.
    y.year("fymanualflag", 0);
    // Option 1 calculates every month, so March and April no longer differ from the rest.
    session().monthOption.fill(1);
    EXPECT_TRUE(calcHistory());
    EXPECT_EQ(y.budget("100", "5320")[0], money("2000"));
    EXPECT_FALSE(y.manualFlag("100", "5320"));
}

// A missing rule or year record ends the calculation with false and a single message, without
// undoing budgets already written.
TEST(HistoryCalculator, StopsAtAnAccountWithoutRuleOrYear)
{
    BudgetYear y;
    y.year("fyhstavgLfy", -1);
    y.account("100", "5310");
    y.rule("100", "5310", "H");
    y.history("100", "5310", "2003", money("1200"));
    y.account("100", "5320"); // no rule
    y.account("100", "5330");
    y.rule("100", "5330", "H");
    y.history("100", "5330", "2003", money("1200"));
    EXPECT_FALSE(calcHistory(&y.said));
    ASSERT_EQ(y.said.list.size(), 1);
    EXPECT_EQ(y.said.list[0].text, "Calchist - can not access Budget Rules table");
    EXPECT_EQ(y.said.list[0].kind, MsgIcon::Critical);
    EXPECT_EQ(y.said.list[0].title, "");
    EXPECT_EQ(y.said.list[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(y.budget("100", "5310")[0], money("100")); // written before the stop
    EXPECT_EQ(y.budget("100", "5330")[0], Currency());   // after it: unchanged

    // Account 5320 still has no rule, yet only the year's message is expected: the missing year
    // ends the run before that account is reached.
    session().openFiscalYear = "2005"; // no record for this year
    // Emptied so that the size check below counts the second call alone.
    y.said = {};
    EXPECT_FALSE(calcHistory(&y.said));
    ASSERT_EQ(y.said.list.size(), 1);
    EXPECT_EQ(y.said.list[0].text, "Calchist - can not access Fiscal Year table");
}
