#include "BudgetFixture.h"
#include "budget/Calculators.h"

using namespace orv;
using namespace orv::budgettest;

namespace {

// A monthly subject of the whole year 2004 worth value a month.
void subject(const QString& id, double value)
{
    BudgetYear::fy().exec(
        "INSERT INTO subject (subjectid, subjectName, subjectInstances, subjectvalue, subFreq, subStart,"
        " subYear, SubMonthEnd, SubYearEnd, subjectusage, subRenew, Subcum1, Subcum2, Subcum3)"
        " VALUES (?, 'S', 2, ?, '00', '01', '2004', '12', '2004', 1, '0', '0', '0', '0')",
        {id, qint64(money(value).raw())});
}

} // namespace

TEST(SubjectCalculator, SubjectGroupsOnSubjectAndHistoryAccounts)
{
    BudgetYear y;
    session().fyAllowSubjects = true;
    session().fyManualFlag = true;
    subject("0005000", 1); // group 0005: 2 + 10 + 100 a month (instances 2)
    subject("0005123", 5);
    subject("0005999", 50);
    subject("0006000", 1000); // another group
    // K: the group's amounts; the rule's number within the group does not matter; a manual K
    // account is left alone while the year respects manual entries.
    y.account("100", "5340", months({{2, 70}}), flat(money("9")));
    y.rule("100", "5340", "K", "E", 0, " ", "0005123");
    y.account("100", "5343", {}, flat(money("9")), true);
    y.rule("100", "5343", "K", "E", 0, " ", "0005123");
    // K without subject: option-1 months 0, nothing counted.
    y.account("100", "5341", {}, flat(money("9")));
    y.rule("100", "5341", "K", "E", 0, " ", "0000000");
    // K whose group has no subject.
    y.account("100", "5342", {}, flat(money("9")));
    y.rule("100", "5342", "K", "R", 0, " ", "0007001");
    // H: the amounts on top of the history budget; a manual H is left alone.
    y.account("100", "5410", {}, flat(money("9")));
    y.rule("100", "5410", "H", "C", 0, " ", "0006001");
    y.account("100", "5411", {}, flat(money("9")), true);
    y.rule("100", "5411", "H", "C", 0, " ", "0006001");
    y.options({{2, 2}, {3, 0}});

    EXPECT_TRUE(calcSubject());
    Amounts k = flat(money("112"));
    k[1] = money("70");
    k[2] = money("9");
    EXPECT_EQ(amountsText(y.budget("100", "5340")), amountsText(k));
    Amounts none{};
    none[2] = money("9");
    EXPECT_EQ(y.budget("100", "5341"), none);
    EXPECT_EQ(y.budget("100", "5342"), none);
    Amounts h = flat(money("2009"));
    h[1] = Currency();
    h[2] = money("9");
    EXPECT_EQ(amountsText(y.budget("100", "5410")), amountsText(h));
    EXPECT_EQ(y.budget("100", "5411"), flat(money("9")));
    EXPECT_EQ(y.budget("100", "5343"), flat(money("9")));
    // The totals are the budgets stored: 10 x 112 + 70 + 9 and 9 (E), 9 (R), 10 x 2009 + 9 (C).
    EXPECT_EQ(y.expenses(), money("1208"));
    EXPECT_EQ(y.revenues(), money("9"));
    EXPECT_EQ(y.capital(), money("20099"));

    // Without manual protection the manual K account is calculated.
    session().fyManualFlag = false;
    session().monthOption.fill(1);
    EXPECT_TRUE(calcSubject());
    EXPECT_EQ(y.budget("100", "5343"), flat(money("112")));

    // Without subjects on history accounts the H account keeps its budget.
    session().fyAllowSubjects = false;
    y.fy().exec("UPDATE accounts SET janbud = 1");
    EXPECT_TRUE(calcSubject());
    EXPECT_EQ(y.budget("100", "5410")[0], Currency::fromRaw(1));
}

TEST(SubjectCalculator, StopsAtAnAccountWithoutRule)
{
    BudgetYear y;
    y.account("100", "5340");
    EXPECT_FALSE(calcSubject(&y.said));
    ASSERT_EQ(y.said.list.size(), 1);
    EXPECT_EQ(y.said.list[0].text, "Calchist - can not access Budget Rules table");
}
