/*
 * Checks the view layer's calculations and loaders without opening a window: monthly grids,
 * ratios, the summary tree and its searches, account and group panels, cost-center totals and cash
 * flow. The plain tests feed hand-made amounts to pure functions, so their expected figures can be
 * worked out by hand. The fixture tests read the tutorial year through the loaders, and some first
 * change its tables with SQL to reach a case the data lacks. Amounts are written in cents through
 * money, while raw Currency values count ten-thousandths. Session settings such as the decimal
 * separator and current year are shared state that shapes results, so tests that depend on them
 * set or reset them first.
 */
#include "views/CashFlow.h"
#include "views/CenterTotals.h"
#include "views/GroupView.h"
#include "views/SummaryAccount.h"
#include "views/SummaryTree.h"
#include "views/ViewAmounts.h"
#include "views/ViewsFixture.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::views;
using orv::test::money;

namespace {

// Keeps the order of the grid's rows, so one list comparison checks both which months are present
// and where the year starts.
QList<int> monthsOf(const MonthlyGrid& g)
{
    QList<int> out;
    for (const MonthRow& r : g.rows) out << r.month;
    return out;
}

QStringList textsOf(const QList<SummaryNode>& nodes)
{
    QStringList out;
    for (const SummaryNode& n : nodes) out << n.text;
    return out;
}

using BudgetViewsTutorial = test::TutorialViews;

} // namespace

// ---- monthly grid, amounts and ratios

TEST(BudgetViewsAmounts, MonthlyGridRunsInFiscalOrderAndSumsAllTwelveMonths)
{
    MonthAmounts a;
    for (int m = 0; m < 12; ++m) {
        // Each month gets a different amount so that a shifted row shows: with July first, the
        // first row must hold 7 dollars, money(700). Equal amounts would hide an error of order.
        a.actual[m] = money((m + 1) * 100);   // calendar month m + 1 holds m + 1 dollars
        a.budget[m] = money(1000);
    }
    struct Case {
        int first;
        QList<int> months;
    };
    // A start in July wraps from 12 to 1 in the middle of the year; January never wraps, and
    // December wraps right after the first row.
    for (const Case& c : {Case{7, {7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}},
                          Case{1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                          Case{12, {12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}}) {
        const MonthlyGrid g = monthlyGrid(a, c.first);
        EXPECT_EQ(monthsOf(g), c.months) << c.first;
        EXPECT_EQ(g.rows.first().actual, money(c.first * 100));
        EXPECT_EQ(g.actualTotal, money(7800));   // 1 + 2 + ... + 12 dollars, unprocessed months included
        EXPECT_EQ(g.budgetTotal, money(12000));
    }
    // Month texts come padded with a zero or a space, and both forms must give the plain number.
    EXPECT_EQ(monthValue("07"), 7);
    EXPECT_EQ(monthValue(" 4"), 4);
}

// The signs of the two amounts choose the case: both above zero give a percentage, one alone above
// zero fills the chart with its own side, and the rest chart nothing. Only two exact zeros carry
// the title "no data".
TEST(BudgetViewsAmounts, RatioCases)
{
    resetSession();   // the labels use the session's decimal separator
    struct Case {
        double actual, budget;
        Ratio::Case kind;
        // Shares of the chart in percent. When both amounts are above zero, first is the
        // percentage capped at 100 and second what remains: 50 of 200 gives 25 and 75, while 150
        // of 100 gives 100 and 0.
        double first, second;
        const char* label;
        const char* title;
    };
    const Case cases[] = {
        {150, 100, Ratio::Case::Both, 100, 0, "150.00%", ""},   // chart capped, label not
        {50, 200, Ratio::Case::Both, 25, 75, "25.00%", ""},
        {75, 100, Ratio::Case::Both, 75, 25, "75.00%", ""},
        {100, 100, Ratio::Case::Both, 100, 0, "100.00%", ""},
        {112.5, 100, Ratio::Case::Both, 100, 0, "112.50%", ""},
        {80, 0, Ratio::Case::ActualOnly, 100, 0, "100%", ""},
        {0, 80, Ratio::Case::BudgetOnly, 0, 100, "0%", ""},
        {-20, 100, Ratio::Case::BudgetOnly, 0, 100, "0%", ""},
        {0, 0, Ratio::Case::NoData, 0, 0, "0%", "no data"},
        // Neither above zero, not both zero: charted as nothing, never the previous selection.
        {-20, 0, Ratio::Case::Negative, 0, 0, "0%", ""},
        {-20, -50, Ratio::Case::Negative, 0, 0, "0%", ""},
    };
    for (const Case& c : cases) {
        const Ratio r = ratioOf(Currency::fromDouble(c.actual), Currency::fromDouble(c.budget));
        // All cases share the same expectations, so the trace tells which pair of amounts failed.
        SCOPED_TRACE(testing::Message() << c.actual << " / " << c.budget);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_DOUBLE_EQ(r.first, c.first);
        EXPECT_DOUBLE_EQ(r.second, c.second);
        EXPECT_EQ(r.label, c.label);
        EXPECT_EQ(r.title, c.title);
    }
}

TEST(BudgetViewsAmounts, CostCenterRatioLabels)
{
    resetSession();   // the labels use the session's decimal separator
    struct Case {
        double actual, budget;
        const char* fiscalYear;
        const char* toDate;
    };
    // The spelling is part of what is pinned: the fiscal-year label has a capital Y in "Year" when
    // the actual is zero and a small one when it is above zero. The to-date label does not vary.
    const Case cases[] = {
        {112.5, 100, "Fiscal year: 112.50%", "To date: 112.50%"},
        {150, 0, "Fiscal year: 100%", "To date: 100%"},
        {0, 100, "Fiscal Year: 0%", "To date: 0%"},
        {0, 0, "Fiscal Year: 0%", "To date: 0%"},
    };
    for (const Case& c : cases) {
        const Ratio r = ratioOf(Currency::fromDouble(c.actual), Currency::fromDouble(c.budget));
        EXPECT_EQ(fiscalYearRatioLabel(r), c.fiscalYear);
        EXPECT_EQ(toDateRatioLabel(r), c.toDate);
    }
}

TEST(BudgetViewsAmounts, PlainAmountTexts)
{
    resetSession();
    // Plain texts have no currency sign, no thousands separator and no trailing zeros: 123450
    // cents become 1234.5.
    EXPECT_EQ(plainAmount(money(123450)), "1234.5");
    EXPECT_EQ(plainAmount(money(-2000)), "-20");
    EXPECT_EQ(plainAmount(Currency()), "0");
    // The raw value counts ten-thousandths, so 12345 is 1.2345; all four decimals must survive,
    // not just the cents.
    EXPECT_EQ(plainAmount(Currency::fromRaw(12345)), "1.2345");
    session().decimalSep = ",";
    EXPECT_EQ(plainAmount(money(123450)), "1234,5");
    // Puts the decimal separator back, since the session outlives this test and a comma would
    // change the texts of later ones.
    resetSession();
}

// ---- summary tree and its searches

TEST_F(BudgetViewsTutorial, SummaryTreeByFilter)
{
    // Filter "A" takes summary and virtual centers together, "S" the summary ones and "V" the
    // virtual ones. Each center node is followed by its accounts, whose keys join a prefix, the
    // center and the account, as in S_8004110.
    const QList<SummaryNode> all = buildSummaryTree("A");
    QStringList centers;
    for (const SummaryNode& n : all)
        if (n.isCenter()) centers << n.key;
    EXPECT_EQ(centers, QStringList({"R_800", "R_850", "R_900"}));
    EXPECT_EQ(all.first().text, "800 Commercial");
    EXPECT_EQ(all.at(1).key, "S_8004110");
    EXPECT_EQ(all.at(1).text, "4110 Product sales");
    EXPECT_EQ(all.at(1).parentKey, "R_800");
    // 5110 has a rule in every working center, yet is listed once under each center it rolls into.
    EXPECT_EQ(textsOf(all).count("5110 Salaries"), 3);
    EXPECT_EQ(all.size(), 3 + 36 + 21);   // centers, summary rows, virtual rows

    // Under "S" neither the virtual center 900 nor a key starting with V_ may appear.
    for (const SummaryNode& n : buildSummaryTree("S")) EXPECT_TRUE(n.key.startsWith("R_8") || n.key.startsWith("S_")) << qPrintable(n.key);
    const QList<SummaryNode> virt = buildSummaryTree("V");
    EXPECT_EQ(virt.first().key, "R_900");
    EXPECT_EQ(virt.at(1).key, "V_9004110");
    // The one virtual center and its 21 account rows.
    EXPECT_EQ(virt.size(), 22);
}

TEST_F(BudgetViewsTutorial, SummaryTreeLeavesOutWhatCannotBeNamed)
{
    {
        // The block ends db before the tree is built from the changed tables.
        Database db = fy();
        // A summary center without rolled-up rows, and a rolled-up account without any budget rule.
        db.exec("INSERT INTO costcenter (costcenterno, CostCenterName, CostCenterType) VALUES ('860', 'Empty', 'S')");
        db.exec("INSERT INTO summary (ccenterno, accnumber) VALUES ('850', '9999')");
        // Only the center's record is deleted here, not its rolled-up rows, so those rows are left
        // without a center to hang under.
        db.exec("DELETE FROM costcenter WHERE CostCenterType = 'V'");
    }
    const QList<SummaryNode> nodes = buildSummaryTree("A");
    for (const SummaryNode& n : nodes) {
        EXPECT_NE(n.key, "R_860");
        EXPECT_FALSE(n.key.endsWith("9999")) << qPrintable(n.key);
        EXPECT_NE(n.key, "R_900");
    }
    EXPECT_TRUE(buildSummaryTree("V").isEmpty());   // no center qualifies: an empty tree
}

TEST_F(BudgetViewsTutorial, SummaryTreeNamesAnAccountByItsRuleInTheFirstCenter)
{
    {
        // The rule of the lowest center is stored last, and every center names the account apart.
        Database db = fy();
        db.exec("UPDATE budgetrules SET AccName = 'Salaries of ' || CcenterNo WHERE AccNumber = '5110'");
        // A temporary table belongs to its connection, so the copy, the delete and the insert must
        // all go through the same db.
        db.exec("CREATE TEMP TABLE r AS SELECT * FROM budgetrules WHERE CcenterNo = '100' AND AccNumber = '5110'");
        db.exec("DELETE FROM budgetrules WHERE CcenterNo = '100' AND AccNumber = '5110'");
        db.exec("INSERT INTO budgetrules SELECT * FROM r");
    }
    for (const char* filter : {"A", "S", "V"}) {
        const QStringList texts = textsOf(buildSummaryTree(filter));
        // Counts the nodes of the account under any name and those named by center 100; equal
        // counts mean that no branch took its name from another center.
        EXPECT_EQ(texts.filter("5110 ").count(), texts.count("5110 Salaries of 100")) << filter;
        // Without this, a tree that lacks the account altogether would pass the comparison above
        // as 0 against 0.
        EXPECT_GT(texts.count("5110 Salaries of 100"), 0) << filter;
    }
}

TEST(BudgetViewsSearch, SearchCases)
{
    // Positions count from 1, so 0 is free to mean that nothing was found. The account 4110 stands
    // at 2 and 5 to give Next and Previous somewhere to go.
    const QStringList texts{"800 Commercial", "4110 Product sales", "5130 Sales commissions", "900 Customer Facing",
                            "4110 Product sales", "5910 Computer equipment"};
    struct Case {
        const char* what;
        SearchTool tool;
        // Position of the last match, or 0 before any search. Next looks after it and Previous
        // before it, while Find ignores it.
        int lastFound;
        int expected;
    };
    const Case cases[] = {
        {"Sales", SearchTool::Find, 0, 3},      // case significant: "sales" of 4110 does not match
        {"sales", SearchTool::Find, 5, 2},      // Find always starts at the first node
        {"4110", SearchTool::Next, 2, 5},
        {"4110", SearchTool::Next, 5, 0},       // the last match already found: no wrap round
        {"4110", SearchTool::Previous, 5, 2},
        {"4110", SearchTool::Previous, 0, 0},   // before any search
        {"800", SearchTool::Next, 0, 1},        // Next before any search acts as Find
        {"equipment", SearchTool::Find, 0, 6},  // the last node is reached
        {"equipment", SearchTool::Next, 5, 6},
        {"", SearchTool::Find, 0, 0},
        {"Facing", SearchTool::Previous, 40, 4},   // a position beyond a rebuilt, shorter tree
        {"xyz", SearchTool::Find, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(searchNodes(texts, c.what, c.tool, c.lastFound), c.expected) << c.what << " " << int(c.tool) << " " << c.lastFound;
    // The second argument is the width of the center number: past the two-character prefix and
    // three digits of center, the rest is the account.
    EXPECT_EQ(accountOfNode("S_8004110", 3), "4110");
    EXPECT_EQ(accountOfNode("S_80041101", 3), "41101");   // never cut to the account size
    EXPECT_EQ(centerOfNode("R_800", 3), "800");
}

// ---- account panel of the summary browser

TEST_F(BudgetViewsTutorial, SummaryAccountOfSummaryAndVirtualCenters)
{
    const SummaryAccount a = loadSummaryAccount("4110", "800", "S");
    ASSERT_TRUE(a.found);
    EXPECT_EQ(a.months.actual[0], money(11979254));
    EXPECT_EQ(a.months.budget[0], money(11681250));
    EXPECT_EQ(a.months.actual[3], Currency());
    // Twelve times the January budget: 116,812.50 x 12 = 1,401,750.00.
    EXPECT_EQ(a.budgetCy, money(140175000));
    EXPECT_EQ(a.linked, QStringList({"100 Sales", "110 Customer Service"}));
    const QList<Currency> stats = summaryStatistics(a);
    // Stops the test here if the list is shorter, because the lines below index it up to 5.
    ASSERT_EQ(stats.size(), 6);
    EXPECT_EQ(stats[0], a.ytdActual);
    EXPECT_EQ(stats[2], a.ytdBudget - a.ytdActual);   // balance to date
    // Balance for the whole year: the year's budget, not the budget to date, less the actual to
    // date.
    EXPECT_EQ(stats[4], a.budgetCy - a.ytdActual);
    EXPECT_EQ(stats[5], a.monthlyAverage);
    // History of the years before the current one, ascending.
    EXPECT_TRUE(a.historyFound);
    ASSERT_EQ(a.history.size(), 2);
    EXPECT_EQ(a.history[0].year, "1990");
    EXPECT_EQ(a.history[0].actual, money(129000000));
    EXPECT_EQ(a.history[1].year, "1991");
    EXPECT_EQ(a.history[1].budget, money(135240000));

    // Any type but "S" reads the virtual table and the virtual links.
    const SummaryAccount v = loadSummaryAccount("4110", "900", "V");
    ASSERT_TRUE(v.found);
    EXPECT_EQ(v.linked, QStringList({"100 Sales", "110 Customer Service", "210 Maintenance"}));
    // The same account and center are not found as "S", because the type alone decides which table
    // is read.
    EXPECT_FALSE(loadSummaryAccount("4110", "900", "S").found);
}

TEST_F(BudgetViewsTutorial, SummaryAccountHistoryAndMissingRows)
{
    // The history ends before the session's current year, so moving that year back to 1991 drops
    // 1991 itself and leaves 1990.
    session().currentFy = "1991";
    EXPECT_EQ(loadSummaryAccount("4110", "800", "S").history.size(), 1);   // 1990 only
    {
        // The history is kept in the company database, whereas the roll-ups changed further down
        // are in the fiscal year's.
        Database co = company();
        co.exec("DELETE FROM history WHERE hstccenterno = '800' AND hstaccnumber = '4110'");
    }
    const SummaryAccount a = loadSummaryAccount("4110", "800", "S");
    EXPECT_FALSE(a.historyFound);
    EXPECT_TRUE(a.history.isEmpty());
    // The roll-up no longer holds the account (rebuilt after the tree was made).
    fy().exec("DELETE FROM summary WHERE ccenterno = '800' AND accnumber = '4120'");
    // A missing row is reported through found, so callers must check it before using the amounts.
    EXPECT_FALSE(loadSummaryAccount("4120", "800", "S").found);
}

// ---- group views

TEST(BudgetViewsGroups, PanelAmountsAverageAndRatios)
{
    GroupRow g;
    g.groupClass = "E";
    for (int m = 0; m < 3; ++m) g.months.actual[m] = money(30000);   // 900 in January to March
    for (int m = 0; m < 12; ++m) g.months.budget[m] = money(10000);
    // The to-date amounts are fields of their own, set here to disagree with the months, so a
    // panel that took one ratio from the other's amounts would fail.
    g.actualToDate = money(-2000);
    g.budgetToDate = money(10000);
    // Fiscal year starting in April, three months processed. The year ratio is 900 / 1200 = 75%,
    // and the average 900 / 3 = 300.
    const GroupPanel p = groupAmounts(g, 4, 3);
    EXPECT_EQ(monthsOf(p.grid), QList<int>({4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3}));
    EXPECT_EQ(p.grid.actualTotal, money(90000));
    EXPECT_EQ(p.budgetTotal, money(120000));
    EXPECT_DOUBLE_EQ(p.monthlyAverage, 300.0);   // by the months processed, not by 12
    EXPECT_EQ(p.yearRatio.label, "75.00%");
    EXPECT_EQ(p.toDateRatio.label, "0%");        // a negative actual with a budget: the budget-only case
    // With no month processed the average is 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(groupAmounts(g, 1, 0).monthlyAverage, 0.0);
}

TEST_F(BudgetViewsTutorial, GroupsAndTheirAccounts)
{
    const QList<GroupRow> corp = loadGroups(GroupKind::Corporate);
    ASSERT_EQ(corp.size(), 7);
    const GroupRow& sales = corp.at(5);
    EXPECT_EQ(sales.id, "006");
    EXPECT_EQ(sales.account, "4110");
    EXPECT_EQ(sales.name, "Sales revenue");
    EXPECT_EQ(sales.actualToDate, money(42562366));
    Currency q1;
    for (int m = 0; m < 3; ++m) q1 += sales.months.actual[m];
    // Three months are processed in the tutorial year, so the first quarter must equal the stored
    // actual to date.
    EXPECT_EQ(q1, sales.actualToDate);

    // The group was loaded before this change, yet the account's type must show it: groupAccounts
    // reads the rules when it is called.
    fy().exec("UPDATE budgetrules SET CalcMode = 'E' WHERE CcenterNo = '100' AND AccNumber = '4160'");
    const QList<GroupAccount> accounts = groupAccounts(GroupKind::Corporate, sales);
    ASSERT_EQ(accounts.size(), 2);
    EXPECT_EQ(accounts[0].account, "4110");
    EXPECT_FALSE(accounts[0].differentType);
    EXPECT_EQ(accounts[1].account, "4160");
    EXPECT_TRUE(accounts[1].differentType);   // an E account in an R group

    const QList<GroupRow> pers = loadGroups(GroupKind::Personal);
    ASSERT_EQ(pers.size(), 6);
    EXPECT_EQ(pers.at(5).name, "Service revenues");
    EXPECT_EQ(pers.at(5).actualToDate, money(9388977));
    QStringList ids;
    // Center and account joined, so 1004120 is account 4120 of center 100; a personal group can
    // span several centers.
    for (const GroupAccount& a : groupAccounts(GroupKind::Personal, pers.at(5))) ids << a.center + a.account;
    EXPECT_EQ(ids, QStringList({"1004120", "1104130", "1104150"}));
    // Membership comes from the budget rules, so a group row still held in memory yields no
    // accounts once its rules are gone.
    fy().exec("DELETE FROM budgetrules WHERE PersonalGroup = '006'");
    EXPECT_TRUE(groupAccounts(GroupKind::Personal, pers.at(5)).isEmpty());
}

// ---- cost-center totals

TEST_F(BudgetViewsTutorial, CenterTotalsRowsAndLinks)
{
    // Center 999 has totals but no center record. The amount is stored raw, so 30000 means 3.00.
    fy().exec("INSERT INTO costcentertots (costcenterno, typebudget, yeartodateactual) VALUES ('999', 'E', 30000)");
    const QList<CenterTotalsRow> rows = loadCenterTotals(3);
    ASSERT_EQ(rows.size(), 22);
    const CenterTotalsRow& sales = rows.first();
    EXPECT_EQ(sales.center, "100");
    // A center has a row for each account class, so a row is identified by center and class
    // together.
    EXPECT_EQ(sales.accountClass, "C");
    EXPECT_EQ(sales.centerName, "  Sales");
    EXPECT_EQ(sales.centerType, "W");
    EXPECT_DOUBLE_EQ(sales.monthlyAverage, sales.ytdActual.toDouble() / 3);
    const CenterTotalsRow& missing = rows.last();
    EXPECT_EQ(missing.center, "999");
    // A row without a center record stays in the list, with a single space for a name and an empty
    // type.
    EXPECT_EQ(missing.centerName, " ");
    EXPECT_EQ(missing.centerType, "");
    // 3.00 over the three months passed to the loader.
    EXPECT_DOUBLE_EQ(missing.monthlyAverage, 1.0);

    EXPECT_EQ(centerTotalsLinked("800", "S"), QStringList({"100 Sales", "110 Customer Service"}));
    EXPECT_EQ(centerTotalsLinked("900", "V"), QStringList({"100 Sales", "110 Customer Service", "210 Maintenance"}));
    // Only summary and virtual centers collect others; a working center, or one of unknown type,
    // links to nothing.
    EXPECT_TRUE(centerTotalsLinked("100", "W").isEmpty());
    EXPECT_TRUE(centerTotalsLinked("999", "").isEmpty());
}

// ---- cash flow

TEST(BudgetViewsCashFlow, SumsByClassInFiscalOrder)
{
    // Makes a group with amounts in one calendar month only, the other months staying zero, so
    // every expected sum can be traced to the groups listed below.
    const auto group = [](const char* cls, int month, qint64 actualCents, qint64 budgetCents) {
        GroupMonths g;
        g.groupClass = cls;
        g.actual[month - 1] = money(actualCents);
        g.budget[month - 1] = money(budgetCents);
        return g;
    };
    const CashFlow flow = cashFlowOf({group("R", 10, 50000, 60000), group("E", 10, 40000, 30000),
                                      group("C", 10, 20000, 10000), group("r", 11, 700, 0), group("X", 11, 300, 0),
                                      group("R", 1, 100, 100)},
                                     10);
    // Twelve months and the total row, which is always at index 12 whatever month the year starts
    // in.
    ASSERT_EQ(flow.actual.size(), 13);
    QStringList months;
    for (const CashFlowRow& r : flow.actual) months << r.month;
    EXPECT_EQ(months, QStringList({"10", "11", "12", "1", "2", "3", "4", "5", "6", "7", "8", "9", "TOT"}));
    // October: 500 - 400 - 200 leaves -100.
    EXPECT_EQ(flow.actual[0].revenues, money(50000));
    EXPECT_EQ(flow.actual[0].balance(), money(-10000));
    EXPECT_EQ(flow.budget[0].balance(), money(20000));
    // A lower-case "r" and an unknown class count as expenses.
    EXPECT_EQ(flow.actual[1].expenses, money(1000));
    EXPECT_EQ(flow.actual[1].revenues, Currency());
    // Revenues 50000 + 100, expenses 40000 + 1000 and capital 20000, which leaves 50100 - 41000 -
    // 20000 = -10900.
    const CashFlowRow& tot = flow.actual[12];
    EXPECT_EQ(tot.revenues, money(50100));
    EXPECT_EQ(tot.expenses, money(41000));
    EXPECT_EQ(tot.capital, money(20000));
    EXPECT_EQ(tot.balance(), money(-10900));

    const CashFlow empty = cashFlowOf({}, 1);
    // No groups still give the full set of rows, all zero, so a reader can index the total without
    // checking.
    ASSERT_EQ(empty.budget.size(), 13);
    for (const CashFlowRow& r : empty.budget) EXPECT_EQ(r.balance(), Currency());

    EXPECT_EQ(chartSeries(true, true, true, true), QList<int>({1, 2, 3, 4}));
    // Each flag that is on gives its position counted from 1; the second and fourth give 2 and 4.
    EXPECT_EQ(chartSeries(false, true, false, true), QList<int>({2, 4}));
    EXPECT_TRUE(chartSeries(false, false, false, false).isEmpty());
}

TEST_F(BudgetViewsTutorial, CashFlowOfTheTutorialYear)
{
    const CashFlow flow = loadCashFlow(1);
    const CashFlowRow& actual = flow.actual[12];
    EXPECT_EQ(actual.revenues, money(52813801));
    EXPECT_EQ(actual.expenses, money(44948475));
    EXPECT_EQ(actual.capital, money(2869593));
    EXPECT_EQ(actual.balance(), money(52813801 - 44948475 - 2869593));
    // Index 3 is April only because the year was loaded with January as its first month.
    EXPECT_EQ(flow.actual[3].revenues, Currency());   // April: nothing imported yet
    EXPECT_EQ(flow.budget[12].revenues, money(207389680));
    // 1,860,785.985 ends in half a cent, which money cannot express; the raw value shows that the
    // total is not rounded to cents.
    EXPECT_EQ(flow.budget[12].expenses, Currency::fromRaw(18607859850));
}
