/*
 * Checks the what-if arithmetic on the budget in the order it is used: percentage texts become
 * factors, factors turn a base table of amounts into a simulated one, and that table feeds the
 * twelve-month rows and the five-year projection. Amounts are indexed by class, source and slot,
 * where slot 12 + m is the budget of month m and slot 25 the budget of the year. Three tests work
 * in memory; the last two load the table from a fixture database, so the fixture has to be set up
 * first.
 */
#include "AnalysisFixture.h"
#include "analysis/Whatif.h"
#include "budget/AccountTotals.h"
#include "data/Months.h"

using namespace orv;
using namespace orv::analysis;
using namespace orv::analysistest;

namespace {

enum { E = 0, R = 1, C = 2 };
// Con is written out because C already names a class in the enum above, and both enums are
// unscoped in the same namespace. Index A carries the amount of the whole class, while S and Con
// are parts contained in it.
enum { A = 0, S = 1, Con = 2, H = 3, K = 4 };

WhatifFactors ones()
{
    // Every factor is filled in because a 0 would wipe its amount out; a test then moves single
    // factors away from the neutral 1.
    WhatifFactors f;
    for (auto& c : f) c.fill(1.0);
    return f;
}

} // namespace

TEST(Whatif, LineAndYearFactors)
{
    struct Case {
        bool checked, up;
        const char* text;
        double factor;
        const char* textAfter;
    };
    const Case lines[] = {
        {false, true, "10", 1, "10"},   // an unchecked line has no effect
        {true, true, "10", 1.1, "10"},
        {true, false, "20", 0.8, "20"},
        {true, true, "150", 2.5, "150"}, // up has no limit
        {true, false, "150", 0, "100"},  // down above 100 becomes 100
        {true, true, "0", 1, "0"},
        {true, true, "", 1, ""},
        {true, false, "1.2.3", 1, "1.2.3"}, // not one number: no effect
    };
    for (const Case& c : lines) {
        // The functions may rewrite the text they are given, so each case passes its own copy and
        // looks at it afterwards: 150 down gives factor 0 and leaves "100".
        QString text = c.text;
        EXPECT_DOUBLE_EQ(lineFactor(c.checked, c.up, text), c.factor) << c.text;
        EXPECT_EQ(text, c.textAfter);
    }
    // The checked value is there only to fit Case; yearFactor is not given it.
    const Case years[] = {
        {true, true, "", 1, ""},      {true, true, "  ", 1, "  "}, {true, true, "10", 1.1, "10"},
        {true, false, "100", 0, "100"}, {true, false, "150", 0, "100"}, {true, false, "0", 1, "0"},
    };
    for (const Case& c : years) {
        QString text = c.text;
        EXPECT_DOUBLE_EQ(yearFactor(c.up, text), c.factor) << c.text;
        EXPECT_EQ(text, c.textAfter);
    }
}

TEST(Whatif, RunChangesClassesWholeOrBySource)
{
    WhatifAmounts base{};
    base[E][A][12 + 3] = money(1000); // March budget
    base[E][Con][12 + 3] = money(300);
    base[E][S][12 + 3] = money(500);
    base[E][A][25] = money(12000);
    base[E][Con][25] = money(3600);
    base[R][A][25] = money(20000);
    base[C][A][25] = money(1000);

    struct Case {
        const char* name;
        int cls, source;
        double factor;
        double march, total, contractsMarch;
    };
    // Changing a part moves the class total by the same difference: contracts at 0.8 lose 60 of
    // their 300 in March, so 1000 becomes 940, and 720 of 3600 in the year, so 12000 becomes
    // 11280. A factor on A scales the total alone, which is why the contracts stay at 300 in the
    // second case.
    const Case cases[] = {
        {"none", E, A, 1, 1000, 12000, 300},
        {"expenses all up 10", E, A, 1.1, 1100, 13200, 300},
        {"expense contracts down 20", E, Con, 0.8, 940, 11280, 240},
        {"expense contracts down 100", E, Con, 0, 700, 8400, 0},
        {"expense contracts up 150", E, Con, 2.5, 1450, 17400, 750},
    };
    for (const Case& c : cases) {
        WhatifFactors f = ones();
        f[c.cls][c.source] = c.factor;
        const WhatifAmounts sim = runWhatif(base, f);
        EXPECT_EQ(sim[E][A][15], money(c.march)) << c.name;
        EXPECT_EQ(sim[E][A][25], money(c.total)) << c.name;
        EXPECT_EQ(sim[E][Con][15], money(c.contractsMarch)) << c.name;
        EXPECT_EQ(sim[R][A][25], money(20000)) << c.name; // other classes unchanged
        const QList<WhatifRow> rows = budgetRows(sim);
        ASSERT_EQ(rows.size(), 13);
        EXPECT_EQ(rows[2].label, "3");
        EXPECT_DOUBLE_EQ(rows[2].expenses, c.march);
        // The balance is revenues less expenses and capital: with contracts at 0.8 it is 20000 -
        // 11280 - 1000 = 7720.
        EXPECT_DOUBLE_EQ(rows[12].balance, 20000 - c.total - 1000) << c.name; // the table's year total
    }
    // Products are rounded to four decimals, half to even; a second Run starts from the base again.
    base[R][A][12 + 1] = Currency::fromRaw(5); // 0.0005
    WhatifFactors f = ones();
    f[R][A] = 1.5;
    const WhatifAmounts once = runWhatif(base, f);
    EXPECT_EQ(once[R][A][13].raw(), 8);   // 7.5 ten-thousandths to even
    EXPECT_EQ(runWhatif(base, f), once);
}

TEST(Whatif, FiveYearProjection)
{
    WhatifAmounts sim{};
    sim[R][A][25] = money(1000);
    sim[E][A][25] = money(600);
    sim[C][A][25] = money(100);
    struct Case {
        const char* name;
        std::array<double, 5> f;
        std::array<double, 5> revenues;
        double revenueSum, balanceYear3;
    };
    // Each factor applies to the result of the year before: 1000 * 1.1 * 1.1 = 1210, which later
    // factors of 1 keep. After a 0 in year 3 the factors 0.5 and 2 have nothing left to work on.
    const Case cases[] = {
        {"all empty", {1, 1, 1, 1, 1}, {1000, 1000, 1000, 1000, 1000}, 5000, 300},
        {"year 3 down 100", {1, 1.1, 0, 0.5, 2}, {1000, 1100, 0, 0, 0}, 2100, 0},
        {"year 2 and 3 up 10", {1, 1.1, 1.1, 1, 1}, {1000, 1100, 1210, 1210, 1210}, 5730, 363},
    };
    for (const Case& c : cases) {
        const QList<WhatifRow> rows = projectFiveYears(sim, c.f, 2004);
        ASSERT_EQ(rows.size(), 6);
        EXPECT_EQ(rows[0].label, "2004");
        EXPECT_EQ(rows[4].label, "2008");
        EXPECT_EQ(rows[5].label, "Tot");
        for (int n = 0; n < 5; ++n) EXPECT_NEAR(rows[n].revenues, c.revenues[n], 1e-9) << c.name << " year " << n + 1;
        EXPECT_DOUBLE_EQ(rows[5].revenues, c.revenueSum) << c.name;
        EXPECT_NEAR(rows[2].balance, c.balanceYear3, 1e-9) << c.name;
    }
    // Rows show the unrounded products; the carried values and the sums are rounded.
    sim[R][A][25] = Currency::fromRaw(10001); // 1.0001
    const QList<WhatifRow> rows = projectFiveYears(sim, {1, 0.5, 1, 1, 1}, 2004);
    EXPECT_DOUBLE_EQ(rows[1].revenues, 0.50005);
    EXPECT_DOUBLE_EQ(rows[2].revenues, 0.5);   // 0.50005 carried as 0.5000 (to even)
    // The sum adds the rounded yearly values, giving 3.0001; adding the figures the rows show
    // would give 3.00015.
    EXPECT_DOUBLE_EQ(rows[5].revenues, 1.0001 + 0.5 * 4);
    EXPECT_EQ(shortMonthName(1, 2), "Jan");
    EXPECT_EQ(shortMonthName(2, 1), "Fev");
}

TEST(Whatif, LoadsTheTableInStoredOrder)
{
    Year y;
    Year::clear();
    Year::whatif("RA", 1, 50, 600);
    Year::whatif("EC", 2, 30, 360);
    Year::whatif("XK", 2, 7, 84);   // class letter unknown: stays with class E, source K
    Year::whatif("E?", 3, 9, 9);    // source letter unknown: stays with source K
    Database db = Year::fy();
    const WhatifAmounts t = loadWhatifAmounts(db);
    EXPECT_EQ(t[R][A][13], money(50));
    EXPECT_EQ(t[R][A][25], money(600));
    EXPECT_EQ(t[E][Con][14], money(30));
    // A row replaces the whole entry of its class and source instead of adding to it: XK put 7
    // into February, and the later row, which has only March, leaves February at 0.
    EXPECT_EQ(t[E][K][14], Currency());   // overwritten by the last row
    EXPECT_EQ(t[E][K][15], money(9));
    EXPECT_EQ(t[C][A][25], Currency());   // no row: zeros
}

TEST(Whatif, TutorialYearFromTheAccountTotals)
{
    Year y;
    recomputeAccountTotals();   // rebuilds the whatif table as a generation leaves it
    Database db = Year::fy();
    const WhatifAmounts base = loadWhatifAmounts(db);
    const QList<WhatifRow> rows = budgetRows(base);
    // Year totals of the classes (budgetcy): E 1,860,785.985, R 2,073,896.80, C 119,950.80.
    EXPECT_DOUBLE_EQ(rows[12].expenses, 1860785.985);
    EXPECT_DOUBLE_EQ(rows[12].revenues, 2073896.80);
    EXPECT_DOUBLE_EQ(rows[12].capital, 119950.80);
    EXPECT_NEAR(rows[12].balance, 2073896.80 - 1860785.985 - 119950.80, 1e-6);
    double months = 0;
    for (int m = 0; m < 12; ++m) months += rows[m].expenses;
    EXPECT_NEAR(months, 1860785.985, 1e-6);

    // Salary up 10 % only: the expense class grows by a tenth of its salary part.
    WhatifFactors f = ones();
    f[E][S] = 1.1;
    const WhatifAmounts sim = runWhatif(base, f);
    const Currency salary = base[E][S][25];
    // Without a salary amount the next check would hold even if the factor did nothing.
    EXPECT_GT(salary, Currency());
    // The tolerance is thirteen steps of the fourth decimal, because a run rounds its products to
    // four decimals.
    EXPECT_NEAR(sim[E][A][25].toDouble(), (base[E][A][25] + salary * 0.1).toDouble(), 0.0013);
    EXPECT_EQ(sim[R][A][25], base[R][A][25]);
}
