/*
 * Checks the arithmetic of index rates and of monthly exchange-rate averages. Column n of an
 * accumulated row compounds the row's own month with the n - 1 months before it, across the year's
 * end if need be, and a month without a row counts as zero. The cases pair input rows with chosen
 * result rows, found by index, year and month. Exchange rates are averaged in their stored form
 * and turned round just for display.
 */
#include "data/IndexRates.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

struct Expect {
    QString indexId;
    int year;
    int month;
    std::array<double, 12> columns;   // indicerate01..indicerate12
};

struct RebuildCase {
    const char* name;
    std::vector<IndexRate> rows;
    std::vector<Expect> expected;
};

// Sets the leading columns one by one and the others to rest: fill({2.0}, 3.02) is 2.0 followed by
// eleven times 3.02. The head may hold at most 12 values.
std::array<double, 12> fill(std::initializer_list<double> head, double rest)
{
    std::array<double, 12> a{};
    a.fill(rest);
    int i = 0;
    for (double v : head) a[i++] = v;
    return a;
}

const std::vector<RebuildCase>& rebuildCases()
{
    // Rates are percentages and multiply: 1.02 * 1.01 = 1.0302 gives 3.02 in the first case. In
    // the gap case April alone is 0.5, March adds nothing, February makes 1.005 * 1.02 = 1.0251,
    // so 2.51, and January 1.0251 * 1.01 = 1.035351, so 3.5351. In the twelve-month case the rate
    // of 100 lies one month too far back and must not show.
    static const std::vector<RebuildCase> cases = {
        {"FebruaryAndMarchWithoutJanuary",
         {{"001", 2003, 2, 1.0}, {"001", 2003, 3, 2.0}},
         {{"001", 2003, 3, fill({2.0, 3.02, 3.02}, 3.02)}, {"001", 2003, 2, fill({1.0}, 1.0)}}},
        {"GapInMarchCountsAsZero",
         {{"001", 2003, 1, 1.0}, {"001", 2003, 2, 2.0}, {"001", 2003, 4, 0.5}},
         {{"001", 2003, 1, fill({1.0}, 1.0)},
          {"001", 2003, 2, fill({2.0}, 3.02)},
          {"001", 2003, 4, fill({0.5, 0.5, 2.51}, 3.5351)}}},
        {"JanuaryLooksBackIntoDecember",
         {{"002", 2002, 12, 2.0}, {"002", 2003, 1, 1.0}},
         {{"002", 2003, 1, fill({1.0}, 3.02)}, {"002", 2002, 12, fill({2.0}, 2.0)}}},
        {"OtherIndexesAndYearsDoNotMix",
         {{"001", 2003, 5, 1.0}, {"003", 2003, 4, 50.0}, {"001", 2002, 4, 50.0}},
         {{"001", 2003, 5, fill({1.0}, 1.0)}}},
        {"TwelveMonthsCompound",
         {{"004", 2004, 1, 1.0}, {"004", 2004, 2, 1.0}, {"004", 2004, 3, 1.0}, {"004", 2004, 4, 1.0},
          {"004", 2004, 5, 1.0}, {"004", 2004, 6, 1.0}, {"004", 2004, 7, 1.0}, {"004", 2004, 8, 1.0},
          {"004", 2004, 9, 1.0}, {"004", 2004, 10, 1.0}, {"004", 2004, 11, 1.0}, {"004", 2004, 12, 1.0},
          {"004", 2003, 12, 100.0}},
         {{"004", 2004, 12,
           {1.0, 2.01, 3.0301, 4.060401, 5.10100501, 6.1520150601, 7.213535210701, 8.28567056280801,
            9.3685272684360901, 10.462212541120451, 11.566834666531656, 12.682503013196972}}}},
        {"NegativeRate",
         {{"005", 2005, 6, -1.0}, {"005", 2005, 7, 2.0}},
         {{"005", 2005, 7, fill({2.0}, 0.98)}}},
    };
    return cases;
}

} // namespace

TEST(IndexRates, AccumulatedRatesOfEveryRow)
{
    for (const RebuildCase& c : rebuildCases()) {
        SCOPED_TRACE(c.name);
        // Results come back in the order of the input, so result[i] belongs to rows[i]; the lookup
        // below relies on it.
        const auto result = rebuildAccumulatedRates(c.rows);
        ASSERT_EQ(result.size(), c.rows.size());
        for (const Expect& e : c.expected) {
            size_t row = 0;
            while (row < c.rows.size() && !(c.rows[row].indexId == e.indexId && c.rows[row].year == e.year &&
                                            c.rows[row].month == e.month))
                ++row;
            // If no input row fits, the search ends at size(); stopping here keeps result[row]
            // within range.
            ASSERT_LT(row, c.rows.size());
            for (int col = 0; col < 12; ++col)
                EXPECT_NEAR(result[row][col], e.columns[col], 1e-9)
                    << e.indexId.toStdString() << " " << e.year << "-" << e.month << " indicerate" << col + 1;
        }
    }
}

TEST(IndexRates, MonthsBeforeCrossTheYear)
{
    EXPECT_EQ(monthsBefore(2003, 1, 1), (YearMonth{2002, 12}));
    // Eleven steps is the furthest a twelve-column row looks back: April 2003 less 11 months is
    // May 2002.
    EXPECT_EQ(monthsBefore(2003, 4, 11), (YearMonth{2002, 5}));
    EXPECT_EQ(monthsBefore(2003, 12, 11), (YearMonth{2003, 1}));
    EXPECT_EQ(monthsBefore(2003, 3, 0), (YearMonth{2003, 3}));
}

TEST(IndexRates, MonthAveragesAndRateDirection)
{
    struct AvgCase {
        std::vector<double> rates;
        double average;
        int days;
    };
    const AvgCase cases[] = {
        {{0.5, 0.5, 0.8}, 0.6, 3},
        {{1.2, 1.3, 1.5}, 4.0 / 3.0, 3},
        {{0.5, 0.25}, 0.375, 2},
        {{1.7}, 1.7, 1},
    };
    for (const AvgCase& c : cases) {
        const auto avg = monthAverage(c.rates);
        ASSERT_TRUE(avg.has_value());
        EXPECT_NEAR(avg->average, c.average, 1e-12);
        EXPECT_EQ(avg->days, c.days);
    }
    // A month without quotations has no average, which is kept apart from an average of zero.
    EXPECT_FALSE(monthAverage({}).has_value());

    // "1 USD equals x foreign currency": typed 4 is stored as 0.25 and shown as 4 again.
    EXPECT_DOUBLE_EQ(storedExchangeRate(4, 1), 0.25);
    EXPECT_DOUBLE_EQ(shownExchangeRate(0.25, 1), 4);
    EXPECT_DOUBLE_EQ(shownExchangeRate(0.25, 0), 0.25);
    EXPECT_DOUBLE_EQ(storedExchangeRate(1.3, 0), 1.3);
    // Typed 2 and 4 under "1 USD equals x": the average shown is 1 / mean of the stored values.
    const auto avg = monthAverage({storedExchangeRate(2, 1), storedExchangeRate(4, 1)});
    // Stored as 0.5 and 0.25, the mean is 0.375 and 1 / 0.375 = 2.667; averaging the typed 2 and 4
    // would give 3.
    EXPECT_NEAR(shownExchangeRate(avg->average, 1), 2.6666666666666665, 1e-12);
}
