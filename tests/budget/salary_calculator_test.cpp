#include "BudgetFixture.h"
#include "budget/Calculators.h"

using namespace orv;
using namespace orv::budgettest;

namespace {

void payroll(const QString& center, const QString& id, double salary, const QString& type, double increase,
    const QString& increaseMonth, const QString& begin, const QString& end)
{
    BudgetYear::fy().exec("INSERT INTO payroll (PayCostCenter, PayEmployeeID, PayEmployeeName, PayLocalSalary,"
                          " PayBudgetSalary, PaySalaryType, PayIncrease, PayStartMonth, PayVacationMonth,"
                          " payexchangerate, payincreasetype, paycurrency, paybeginpay, payendpay)"
                          " VALUES (?, ?, 'Employee', ?, ?, ?, ?, ?, '00', 1, 1, '001', ?, ?)",
        {center, id, qint64(money(salary).raw()), qint64(money(salary).raw()), type, increase, increaseMonth, begin,
            end});
}

void merit(std::initializer_list<std::pair<int, double>> percents)
{
    QVariantList v{"m1"};
    std::array<double, 12> p{};
    for (auto [m, x] : percents) p[m - 1] = x;
    for (double x : p) v << x;
    Database db = BudgetYear::fy();
    db.exec("INSERT INTO merit VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", v);
    // The pay-weeks row is never read.
    db.exec("INSERT INTO merit VALUES ('m2', 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50)");
}

void bonus(const QString& id, const QString& account, std::initializer_list<std::pair<int, double>> percents)
{
    QVariantList v{id, account};
    std::array<double, 12> p{};
    for (auto [m, x] : percents) p[m - 1] = x;
    for (double x : p) v << x;
    BudgetYear::fy().exec("INSERT INTO Bonus VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", v);
}

QPair<Currency, Currency> centerBase(const QString& center)
{
    Database db = BudgetYear::fy();
    Recordset rs
        = db.query("SELECT costcentersalaryacct, costcentersalarybud FROM costcenter WHERE costcenterno = ?", {center});
    return {rs.currency(0), rs.currency(1)};
}

} // namespace

TEST(SalaryCalculator, PayrollSumsByCalendarMonthInAJulyYear)
{
    BudgetYear y;
    session().fyBegins = "07";
    session().fyEnds = "06";
    y.year("fyimport", -1);
    for (const char* c : {"100", "200", "300", "400"}) {
        y.center(c);
        y.account(c, "5110", {}, flat(money("9")));
        y.rule(c, "5110", "S");
    }
    payroll("100", "E1", 1000, "M", 10, "01", "07", "06");    // paid all year, +10 % from January
    payroll("200", "E2", 12001.50, "A", 5, "08", "03", "05"); // 1,000.125 -> 1,000.12; August never paid
    payroll("200", "E3", 700, "M", 0, "01", "00", "12");      // first paid month never comes
    payroll("400", "E4", 500, "M", 0, "01", "09", "09");      // September only
    y.options({{3, 0}, {4, 2}});                              // payroll sums ignore the options

    EXPECT_TRUE(calcSalary());
    EXPECT_EQ(amountsText(y.budget("100", "5110")),
        amountsText(months({{1, 1100}, {2, 1100}, {3, 1100}, {4, 1100}, {5, 1100}, {6, 1100}, {7, 1000}, {8, 1000},
            {9, 1000}, {10, 1000}, {11, 1000}, {12, 1000}})));
    EXPECT_EQ(amountsText(y.budget("200", "5110")), amountsText(months({{3, 1000.12}, {4, 1000.12}, {5, 1000.12}})));
    EXPECT_EQ(y.budget("300", "5110"), Amounts{});
    EXPECT_EQ(amountsText(y.budget("400", "5110")), amountsText(months({{9, 500}})));
    EXPECT_EQ(centerBase("100"), qMakePair(Currency(), Currency()));
    // The salary accounts' rows count in the total as they stand, every month.
    EXPECT_EQ(y.expenses(), money("12600") + money("3000.36") + money("500"));
}

TEST(SalaryCalculator, SalaryReviewCompoundsFromItsMonth)
{
    BudgetYear y;
    y.year("fycurrent", -1);
    y.year("fymeritflag", -1);
    y.year("fybasemonth", "01");
    merit({{3, 10}, {7, 5}});
    y.center("100");
    y.account("100", "5110", months({{1, 1000}}), months({{1, 250}, {5, 7}}));
    y.rule("100", "5110", "S");
    y.options({{5, 0}}); // May keeps its budget, but the running salary still rises in it
    EXPECT_TRUE(calcSalary());
    EXPECT_EQ(amountsText(y.budget("100", "5110")),
        amountsText(months({{1, 1000}, {2, 1000}, {3, 1100}, {4, 1100}, {5, 7}, {6, 1100}, {7, 1155}, {8, 1155},
            {9, 1155}, {10, 1155}, {11, 1155}, {12, 1155}})));
    EXPECT_EQ(centerBase("100"), qMakePair(money("1000"), money("250")));
}

TEST(SalaryCalculator, SalaryBaseSources)
{
    struct Case {
        const char* name;
        const char* flag;
        const char* baseSalary; // "0" actual side, "1" budget side
        bool history;
        const char* expected; // each option-1 month of the salary account
        const char* baseMonth = "01";
    };
    // Salary account: actual Feb 1,300, monthly average 1,111.1111, ytd budget 4,500; history
    // of 2003: actual 24,000, budget 36,001.
    const std::vector<Case> cases = {
        {"current year, base month 2, actual", "fycurrent", "0", false, "1300", "02"},
        {"current year, base month 2, budget", "fycurrent", "1", false, "88", "02"},
        {"current averages, actual: the monthly average", "fyavgcurrent", "0", false, "1111.1111"},
        {"current averages, budget: the year-to-date budget over its three months", "fyavgcurrent", "1", false,
            "1500"},
        {"last year, actual: history / 12", "fyavglast", "0", true, "2000"},
        {"last year, budget: not rounded to cents", "fyavglast", "1", true, "3000.0833"},
        {"last year without history: 0", "fyavglast", "0", false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BudgetYear y;
        y.year(c.flag, -1);
        y.year("fybasesalary", c.baseSalary);
        y.year("fybasemonth", c.baseMonth);
        y.center("100");
        y.account("100", "5110", months({{2, 1300}}), months({{2, 88}}));
        y.rule("100", "5110", "S");
        y.fy().exec("UPDATE accounts SET moavgytd = ?, yeartodatebudget = ?",
            {qint64(money("1111.1111").raw()), qint64(money("4500").raw())});
        if (c.history) y.history("100", "5110", "2003", money("24000"), money("36001"));
        EXPECT_TRUE(calcSalary());
        EXPECT_EQ(amountsText(y.budget("100", "5110")), amountsText(flat(money(c.expected))));
    }
}

TEST(SalaryCalculator, SharesVacationLinkAndBonusAccounts)
{
    BudgetYear y;
    y.year("fybonus1acc", "5120");
    y.year("fybonus2acc", "5130");
    std::array<int, 12> vacation{};
    vacation[2] = 2;
    y.center("100", "5110", 10, vacation);
    y.center("200", "5110", 0, vacation);
    y.center("300", "5110", 5);
    // No salary source: the salary account's budget stands as it is (3,000 a month).
    y.account("100", "5110", {}, flat(money("3000")));
    y.rule("100", "5110", "S");
    struct Share {
        const char* account;
        double constant;
        bool vacationLink;
        Amounts expected;
    };
    const std::vector<Share> shares = {
        {"5140", 28, false, flat(money("840"))},
        {"5141", 100, false, flat(money("3000"))},
        {"5142", 150, false, Amounts{}},
        {"5143", 0, false, Amounts{}},
        {"5144", -5, false, Amounts{}},
        {"5150", 10, true, months({{3, 60}})},
    };
    for (const Share& s : shares) {
        y.account("100", s.account, {}, flat(money("1")));
        y.rule("100", s.account, "S", "E", s.constant, " ", "0000000", s.vacationLink);
    }
    // Bonus 1 with its row: 50 % in June and December (December keeps its budget, but counts).
    bonus("b1", "5120", {{6, 50}, {12, 50}});
    y.account("100", "5120", {}, flat(money("5")));
    y.rule("100", "5120", "S", "R");
    // Bonus 2 without its row: 0, nothing counted.
    y.account("100", "5130", {}, flat(money("5")));
    y.rule("100", "5130", "S", "C");
    // Vacation link without employees, and a center without salary account row.
    y.account("200", "5110", {}, flat(money("3000")));
    y.rule("200", "5110", "S", "X");
    y.account("200", "5150", {}, flat(money("1")));
    y.rule("200", "5150", "S", "X", 10, " ", "0000000", true);
    y.account("300", "5140", {}, flat(money("1")));
    y.rule("300", "5140", "S", "X", 28);
    y.options({{12, 0}});

    EXPECT_TRUE(calcSalary());
    for (const Share& s : shares) {
        Amounts expected = s.expected;
        expected[11] = money("1"); // December left as it was
        EXPECT_EQ(amountsText(y.budget("100", s.account)), amountsText(expected)) << s.account;
    }
    // Months without a percentage get 0; December keeps its budget.
    EXPECT_EQ(amountsText(y.budget("100", "5120")), amountsText(months({{6, 1500}, {12, 5}})));
    EXPECT_EQ(y.revenues(), money("1505")); // the budget stored, not December's 1,500 left out
    Amounts noBonus{};
    noBonus[11] = money("5");
    EXPECT_EQ(y.budget("100", "5130"), noBonus);
    EXPECT_EQ(y.capital(), money("5"));
    EXPECT_EQ(y.budget("200", "5150")[2], Currency());
    EXPECT_EQ(y.budget("300", "5140")[0], Currency());
    // Salary account (36,000) plus the shares as they stand, December's 1 included.
    EXPECT_EQ(y.expenses(), money("36000") + money("840") * 11 + money("3000") * 11 + money("60") + money("1") * 6);
    EXPECT_EQ(y.budget("100", "5110"), flat(money("3000")));
}

TEST(SalaryCalculator, RespectsManualEntries)
{
    for (const bool respect : {true, false}) {
        SCOPED_TRACE(respect ? "manual entries respected" : "manual entries recalculated");
        BudgetYear y;
        y.year("fymanualflag", respect ? -1 : 0);
        y.year("fycurrent", -1);
        y.year("fybasemonth", "01");
        y.center("100");
        y.center("200");
        // A manual salary account and a manual share of a calculated salary.
        y.account("100", "5110", months({{1, 1000}}), flat(money("7")), true);
        y.rule("100", "5110", "S");
        y.account("200", "5110", months({{1, 2000}}), {});
        y.rule("200", "5110", "S");
        y.account("200", "5140", {}, flat(money("7")), true);
        y.rule("200", "5140", "S", "E", 50);
        EXPECT_TRUE(calcSalary());
        EXPECT_EQ(y.budget("100", "5110"), respect ? flat(money("7")) : flat(money("1000")));
        EXPECT_EQ(y.budget("200", "5110"), flat(money("2000")));
        EXPECT_EQ(y.budget("200", "5140"), respect ? flat(money("7")) : flat(money("1000")));
        EXPECT_EQ(y.expenses(), respect ? money("24000") : money("48000"));
    }
}

TEST(SalaryCalculator, StopsOnMissingYearRuleOrCostCenter)
{
    {
        BudgetYear y;
        session().fyStatus = "N"; // no record for the next year
        EXPECT_FALSE(calcSalary(&y.said));
        ASSERT_EQ(y.said.list.size(), 1);
        EXPECT_EQ(y.said.list[0].text, "Calcsal - can not access Fiscal year table");
    }
    {
        BudgetYear y;
        y.account("100", "4110"); // a rule-less account of any kind stops the calculator
        EXPECT_FALSE(calcSalary(&y.said));
        ASSERT_EQ(y.said.list.size(), 1);
        EXPECT_EQ(y.said.list[0].text, "CalcSal - can not access Budget Rules table");
    }
    {
        BudgetYear y;
        y.account("100", "5140");
        y.rule("100", "5140", "S", "E", 28);
        EXPECT_FALSE(calcSalary(&y.said));
        ASSERT_EQ(y.said.list.size(), 1);
        EXPECT_EQ(y.said.list[0].text, "CalcSal - can not access Cost Center");
        EXPECT_EQ(y.said.list[0].kind, MsgIcon::Critical);
    }
    {
        // Accounts stored out of key order: the pass ends at the first account, in stored order,
        // whose center has no record; the one stored before it is written, the one stored after
        // it is not, though its key is smaller. The run totals count the account written alone
        // and the progress bar is left where the pass started.
        BudgetYear y;
        y.center("300");
        y.center("100");
        for (const char* c : {"300", "200", "100"}) {
            y.account(c, "5110", {}, flat(money("1000")));
            y.rule(c, "5110", "S");
            y.account(c, "5140", {}, flat(money("5")));
            y.rule(c, "5140", "S", "E", 10);
        }
        EXPECT_FALSE(calcSalary(&y.said));
        ASSERT_EQ(y.said.list.size(), 1);
        EXPECT_EQ(y.said.list[0].text, "CalcSal - can not access Cost Center");
        EXPECT_EQ(y.budget("300", "5140"), flat(money("100")));
        EXPECT_EQ(y.budget("200", "5140"), flat(money("5")));
        EXPECT_EQ(y.budget("100", "5140"), flat(money("5")));
        EXPECT_EQ(y.expenses(), money("12000") + money("1200"));
        EXPECT_EQ(y.bar.value(), 0);
    }
    {
        // A bonus account that is its center's salary account is only totalled.
        BudgetYear y;
        y.year("fybonus1acc", "5110");
        bonus("b1", "5110", {{1, 50}});
        y.center("100");
        y.account("100", "5110", {}, flat(money("10")));
        y.rule("100", "5110", "S");
        EXPECT_TRUE(calcSalary());
        EXPECT_EQ(y.budget("100", "5110"), flat(money("10")));
        EXPECT_EQ(y.expenses(), money("120"));
    }
}
