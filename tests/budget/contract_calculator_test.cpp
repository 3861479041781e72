#include "BudgetFixture.h"
#include "budget/Calculators.h"

using namespace orv;
using namespace orv::budgettest;

namespace {

void contract(const QString& center, const QString& account, const QString& number, double amount,
    const QString& revised = "Y", const QString& next = "N", double share = 0, const QString& subject = "0000000",
    const QString& firstPay = "01", const QString& cycle = "1")
{
    BudgetYear::company().exec(
        "INSERT INTO Contracts (ctcompany, ctcostcenter, ctaccount, ctvendor, Ctcontractno, ctamountContracted,"
        " ctamountrevised, ctCostcentershare, ctFirstMoPay, ctpaymentmode, ctecoindex, ctdatestarts, ctdateexpires,"
        " ctdatecancelled, ctincurrentfy, ctinrevisedfy, ctinnextfy, ctsubject, ctcorrectioncycle, ctcorrectionPerc,"
        " ctdatecorrection, ctshareflag)"
        " VALUES ('001', ?, ?, '000002', ?, 0, ?, ?, ?, ?, '000', '200001', '209912', '0', 'Y', ?, ?, ?, '12', 100,"
        " '0', 'N')",
        {center, account, number, qint64(money(amount).raw()), share, firstPay, cycle, revised, next, subject});
}

} // namespace

TEST(ContractCalculator, ContractsCountingInTheYearBudgetTheirAccounts)
{
    BudgetYear y;
    session().fyAllowContracts = true;
    session().fyManualFlag = true;
    // C: two contracts add up; one shared at 40 %; one that counts only in a next year.
    y.account("100", "5210", months({{2, 50}}), flat(money("9")), true);
    y.rule("100", "5210", "C");
    contract("100", "5210", "A", 1000, "Y", "N", 40);
    contract("100", "5210", "B", 100);
    contract("100", "5210", "N", 5000, "N", "Y");
    // The same account of another center is not this account's contract.
    contract("200", "5210", "X", 7777);
    // H with contracts allowed: the history budget plus the contracts.
    y.account("100", "5310", {}, flat(money("10")));
    y.rule("100", "5310", "H");
    contract("100", "5310", "T", 20);
    // H with a base account, and a manual H: not touched.
    y.account("100", "5320", {}, flat(money("10")));
    y.rule("100", "5320", "H", "E", 0, "5310");
    contract("100", "5320", "T", 20);
    y.account("100", "5330", {}, flat(money("10")), true);
    y.rule("100", "5330", "H");
    contract("100", "5330", "T", 20);
    // C without a contract: 0; revenue type.
    y.account("100", "4130", {}, flat(money("10")));
    y.rule("100", "4130", "C", "R");
    y.options({{2, 2}, {3, 0}});

    EXPECT_TRUE(calcContracts());
    Amounts c = flat(money("500")); // 400 + 100
    c[1] = money("50");
    c[2] = money("9");
    EXPECT_EQ(amountsText(y.budget("100", "5210")), amountsText(c)); // manual C is recalculated
    Amounts h = flat(money("30"));
    h[1] = Currency();
    h[2] = money("10");
    EXPECT_EQ(amountsText(y.budget("100", "5310")), amountsText(h));
    EXPECT_EQ(y.budget("100", "5320"), flat(money("10")));
    EXPECT_EQ(y.budget("100", "5330"), flat(money("10")));
    Amounts r{};
    r[2] = money("10");
    EXPECT_EQ(y.budget("100", "4130"), r);
    // The totals are the budgets stored: 10 x 500 + 50 + 9 and 10 x 30 + 0 + 10; the contract
    // account without a contract keeps March's 10.
    EXPECT_EQ(y.expenses(), money("5369"));
    EXPECT_EQ(y.revenues(), money("10"));

    // In a next year the next-year contract counts instead; without contracts on history
    // accounts the H account is left alone.
    session().fyStatus = "N";
    session().fyAllowContracts = false;
    session().monthOption.fill(1);
    session().totalExpenses = Currency();
    EXPECT_TRUE(calcContracts());
    EXPECT_EQ(y.budget("100", "5210"), flat(money("5000")));
    EXPECT_EQ(y.budget("100", "5310"), h);
}

TEST(ContractCalculator, LinkedSubjectGroup)
{
    BudgetYear y;
    // Group 1234: subjects 1234000 and 1234005 (monthly 10 and 5); 1235000 belongs to another group.
    Database db = y.fy();
    for (auto [id, value] : {std::pair{"1234000", 10.0}, {"1234005", 5.0}, {"1235000", 1000.0}})
        db.exec(
            "INSERT INTO subject (subjectid, subjectName, subjectInstances, subjectvalue, subFreq, subStart, subYear,"
            " SubMonthEnd, SubYearEnd, subjectusage, subRenew, Subcum1, Subcum2, Subcum3)"
            " VALUES (?, 'S', 1, ?, '00', '01', '2004', '12', '2004', 1, '0', '0', '0', '0')",
            {id, qint64(money(value).raw())});
    y.account("100", "5210");
    y.rule("100", "5210", "C");
    contract("100", "5210", "A", 100, "Y", "N", 50, "1234005", "01", "3");
    EXPECT_TRUE(calcContracts());
    // The contract every three months (50), the subjects posted monthly at their own cycle (7.5).
    EXPECT_EQ(amountsText(y.budget("100", "5210")),
        amountsText(months({{1, 57.5}, {2, 7.5}, {3, 7.5}, {4, 57.5}, {5, 7.5}, {6, 7.5}, {7, 57.5}, {8, 7.5}, {9, 7.5},
            {10, 57.5}, {11, 7.5}, {12, 7.5}})));
    EXPECT_EQ(y.expenses(), money("290"));
}

TEST(ContractCalculator, StopsAtAnAccountWithoutRule)
{
    BudgetYear y;
    y.account("100", "5210");
    EXPECT_FALSE(calcContracts(&y.said));
    ASSERT_EQ(y.said.list.size(), 1);
    EXPECT_EQ(y.said.list[0].text, "Computing contracts - can not access Budget Rules table");
    EXPECT_EQ(y.said.list[0].kind, MsgIcon::Critical);
}
