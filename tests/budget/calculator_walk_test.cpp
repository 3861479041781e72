#include "BudgetFixture.h"
#include "budget/Calculators.h"

#include <functional>

using namespace orv;
using namespace orv::budgettest;

// Accounts stored out of key order around an account without a rule: a calculator that walks
// in stored order ends at that account even where it reads its own accounts in key order (the
// account stored before the gap is written, the one stored after it is not, though its key is
// smaller); the based-on-account calculator walks in key order and ends there instead. The
// progress bar counts the accounts walked, the one without a rule included.
TEST(CalculatorWalk, EndsWhereItsOwnOrderMeetsAnAccountWithoutRule)
{
    struct Case {
        const char* name;
        const char* flag;
        std::function<bool(RunMessages*)> calculator;
        const char* written;     // the amount the calculator gives its accounts in every month
        const char* stopMessage;
    };
    const Case cases[] = {
        {"history", "H", [](RunMessages* said) { return calcHistory(said); }, "100", "Calchist - can not access Budget Rules table"},
        {"contracts", "C", [](RunMessages* said) { return calcContracts(said); }, "0", "Computing contracts - can not access Budget Rules table"},
        {"subjects", "K", [](RunMessages* said) { return calcSubject(said); }, "0", "Calchist - can not access Budget Rules table"},
        {"instances", "I", [](RunMessages* said) { return calcInstances(said); }, "0", "CalcInst - can not access Budget Rules table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BudgetYear y;
        y.year("fyhstavgLfy", -1);
        for (const char* acc : {"5330", "5320", "5310"}) {
            y.account("100", acc, {}, flat(money("5")));
            if (QString(acc) != "5320") {
                y.rule("100", acc, c.flag);
                y.history("100", acc, "2003", money("1200"));
            }
        }
        EXPECT_FALSE(c.calculator(&y.said));
        EXPECT_TRUE(y.desk.messages.isEmpty());
        ASSERT_EQ(y.said.list.size(), 1);
        EXPECT_EQ(y.said.list[0].text, c.stopMessage);
        EXPECT_EQ(amountsText(y.budget("100", "5330")), amountsText(flat(money(c.written))));
        EXPECT_EQ(amountsText(y.budget("100", "5310")), amountsText(flat(money("5"))));
        EXPECT_EQ(y.bar.maximum(), 3);
        EXPECT_EQ(y.bar.value(), 2);
    }

    BudgetYear y;
    y.account("100", "5330", {}, flat(money("5")));
    y.rule("100", "5330", "B", "E", 0, "5100");
    y.account("100", "5320", {}, flat(money("5"))); // no rule
    y.account("100", "5310", {}, flat(money("5")));
    y.rule("100", "5310", "B", "E", 0, "5100");
    y.account("100", "5100", {}, flat(money("7")));
    y.rule("100", "5100", "H");
    EXPECT_FALSE(calcBasedOnAccount(&y.said));
    ASSERT_EQ(y.said.list.size(), 1);
    EXPECT_EQ(y.said.list[0].text, "Calchist - can not access Budget Rules table");
    EXPECT_EQ(amountsText(y.budget("100", "5310")), amountsText(flat(money("7"))));
    EXPECT_EQ(amountsText(y.budget("100", "5330")), amountsText(flat(money("5"))));
    EXPECT_EQ(y.bar.maximum(), 4);
    EXPECT_EQ(y.bar.value(), 3); // 5100, 5310 and the account without a rule
}
