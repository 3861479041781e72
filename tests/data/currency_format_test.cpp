/*
 * Checks money amounts held as whole ten-thousandths, and the texts made from them. Arithmetic,
 * parsing and currency texts are expected to round a tie to the even neighbour. Number patterns
 * are tested apart, because their separators come from the shared session, which that test resets
 * before and after its work.
 */
#include "data/Currency.h"
#include "data/Format.h"
#include "data/Session.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace orv;

TEST(Currency, RoundsHalfToEven)
{
    // 1.00005 is 10000.5 ten-thousandths and goes down to the even 10000, while 1.00015 is 10001.5
    // and goes up to 10002. Doubles cannot hold these decimals exactly, yet the tie must still be
    // recognised.
    struct Case { double value; int64_t raw; };
    const Case cases[] = {
        {1.00005, 10000}, {1.00015, 10002}, {1.00025, 10002}, {-1.00005, -10000}, {-1.00015, -10002},
        {0.1, 1000}, {1234.5678, 12345678}, {2.00004999, 20000},
    };
    for (const Case& c : cases) EXPECT_EQ(Currency::fromDouble(c.value).raw(), c.raw) << c.value;

    // Products and quotients become amounts by the same rule.
    EXPECT_EQ((Currency::fromRaw(10001) * 0.5).raw(), 5000);    // 0.50005 -> 0.5000
    EXPECT_EQ((Currency::fromRaw(10003) * 0.5).raw(), 5002);    // 0.50015 -> 0.5002
    EXPECT_EQ((Currency::fromRaw(100000) / 3.0).raw(), 33333);
    EXPECT_EQ(Currency::fromRaw(5).mulDiv(1, 2).raw(), 2);       // 2.5 -> 2
    EXPECT_EQ(Currency::fromRaw(7).mulDiv(1, 2).raw(), 4);       // 3.5 -> 4
    EXPECT_EQ(Currency::fromRaw(-7).mulDiv(1, 2).raw(), -4);

    // Sums stay exact where doubles drift.
    Currency sum;
    // Each 0.1 is exactly 1000 raw, so ten of them make 10000; the same sum in doubles ends just
    // below 1.
    for (int i = 0; i < 10; ++i) sum += Currency::fromDouble(0.1);
    EXPECT_EQ(sum, Currency::fromDouble(1.0));

    // 1.2345 is below the half cent and not a tie; the next two, 1.2350 and 1.2250, are ties and
    // go to the even cent.
    EXPECT_EQ(Currency::fromRaw(12345).toString(2), "1.23");
    EXPECT_EQ(Currency::fromRaw(12350).toString(2), "1.24");
    EXPECT_EQ(Currency::fromRaw(12250).toString(2), "1.22");
    EXPECT_EQ(Currency::fromRaw(-5000).toString(2), "-0.50");
}

TEST(Currency, Parses)
{
    bool ok = false;
    EXPECT_EQ(Currency::parse("1,234.56", &ok).raw(), 12345600);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Currency::parse("-0.00005", &ok).raw(), 0);
    EXPECT_EQ(Currency::parse("0.00015", &ok).raw(), 2);
    // The decimal separator is passed first, then the thousands separator.
    EXPECT_EQ(Currency::parse("1.234,5", &ok, ',', '.').raw(), 12345000);
    Currency::parse("12a", &ok);
    EXPECT_FALSE(ok);
    Currency::parse("", &ok);
    EXPECT_FALSE(ok);
}

TEST(Format, PatternsHonourSeparators)
{
    resetSession();
    struct Case { double value; const char* pattern; const char* us; const char* eu; };
    // Patterns are written with a point and commas whatever the session uses. A value that rounds
    // to zero loses its minus sign, and 999.999 carries into a new group. 0.12345 gives 0.1235,
    // where half to even on the decimal digits would give 0.1234.
    const Case cases[] = {
        {1234.5, "####0.00", "1234.50", "1234,50"},
        {1234567.891, "##,###,###,##0.00", "1,234,567.89", "1.234.567,89"},
        {-1234567.891, "##,###,###,##0.00", "-1,234,567.89", "-1.234.567,89"},
        {0.5, "#########0.00", "0.50", "0,50"},
        {1.234567, "#####0.00000", "1.23457", "1,23457"},
        {12.5, "##0.00", "12.50", "12,50"},
        {0.12345, "########0.0000", "0.1235", "0,1235"},
        {1234.6, "#########0", "1235", "1235"},
        {-0.001, "0.00", "0.00", "0,00"},
        {999.999, "##,###,###,##0.00", "1,000.00", "1.000,00"},
    };
    for (const Case& c : cases) {
        session().decimalSep = ".";
        session().thousandsSep = ",";
        EXPECT_EQ(formatNumber(c.value, c.pattern), c.us) << c.pattern;
        session().decimalSep = ",";
        session().thousandsSep = ".";
        EXPECT_EQ(formatNumber(c.value, c.pattern), c.eu) << c.pattern;
    }
    session().decimalSep = ".";
    session().thousandsSep = ",";
    EXPECT_EQ(formatNumber(Currency::fromRaw(12345678), "##,###,###,##0.00"), "1,234.57");
    resetSession();
}

// Shown amounts take the locale's currency form, rounded to the cent half to even as the reports
// round them, from an exact amount or a computed one alike.
TEST(Format, CurrencyTextRoundsHalfToEven)
{
    const QLocale locale;
    struct Case { int64_t raw; double shown; };
    const Case cases[] = {
        {269586250, 26958.62}, {269586350, 26958.64}, {269586150, 26958.62}, {269586251, 26958.63},
        {-269586250, -26958.62}, {87011750000000, 8701175000.00}, {50, 0.00}, {150, 0.02},
    };
    for (const Case& c : cases) {
        const Currency amount = Currency::fromRaw(c.raw);
        EXPECT_EQ(currencyText(amount), locale.toCurrencyString(c.shown)) << c.raw;
        // The computed amount must meet the same ties: raw 269586350 is 26958.635, which a double
        // holds only approximately, and still has to show 26958.64.
        EXPECT_EQ(currencyText(amount.toDouble()), locale.toCurrencyString(c.shown)) << c.raw;
    }
}
