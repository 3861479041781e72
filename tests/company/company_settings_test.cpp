/*
 * Checks the small rules behind a company's settings by calling them directly, with no window or
 * database. Date formats are put together by button presses: each case replays one string of keys
 * into two builders, one tracking the day and one the month, so the text must agree while each
 * reports the place of its own part. The other tests follow the two translation rates through
 * switching on, changing and switching off, and put sample text through the number, name and logo
 * file rules.
 */
#include "company/CompanySettings.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Runs a builder through button presses: C clear, D day, M month, 2 year-2, 4 year-4, / sep.
void press(DateFormatBuilder& b, const char* keys)
{
    // A key with no case here is skipped without a word, so a mistyped key string shows up only as
    // a wrong format.
    for (const char* k = keys; *k; ++k) switch (*k) {
        case 'C': b.clear(); break;
        case 'D': b.day(); break;
        case 'M': b.month(); break;
        case '2': b.year2(); break;
        case '4': b.year4(); break;
        case '/': b.sep(); break;
        }
}

} // namespace

TEST(DateFormatBuilders, FormatsAndPositions)
{
    struct Case {
        const char* keys;
        const char* format;
        int voucherDayPos;
        int movementMonthPos;
    };
    // Positions count from 0: "C4MD" puts the month at 4 and the day at 6. A part that was never
    // placed also reports 0, as the day does in "CM2".
    const Case cases[] = {
        {"CM/D/2", "MM/DD/YY", 3, 0},
        {"CD/M/4", "DD/MM/YYYY", 0, 3},
        {"C4MD", "YYYYMMDD", 6, 4},
        {"CM2", "MMYY", 4, 0},
        {"C4/M/D", "YYYY/MM/DD", 8, 5},
        {"CM///D", "MM/DD", 3, 0},                 // a second "/" in a row is not taken
        {"CD/M/2/", "DD/MM/YY", 0, 3},              // at most two separators
        {"C", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        DateFormatBuilder voucher(DateFormatBuilder::Tracks::Day);
        DateFormatBuilder movement(DateFormatBuilder::Tracks::Month);
        press(voucher, c.keys);
        press(movement, c.keys);
        EXPECT_EQ(voucher.text(), c.format);
        EXPECT_EQ(voucher.position(), c.voucherDayPos);
        EXPECT_EQ(movement.text(), c.format);
        EXPECT_EQ(movement.position(), c.movementMonthPos);
    }
}

TEST(DateFormatBuilders, ButtonStates)
{
    DateFormatBuilder b(DateFormatBuilder::Tracks::Day);
    // A loaded format leaves the buttons off until clear() starts a new one.
    b.load("MM/DD/YY", 3, 2);
    EXPECT_FALSE(b.dayEnabled() || b.monthEnabled() || b.year2Enabled() || b.year4Enabled() || b.sepEnabled());
    b.clear();
    EXPECT_TRUE(b.dayEnabled() && b.monthEnabled() && b.year2Enabled() && b.year4Enabled());
    EXPECT_FALSE(b.sepEnabled());
    b.day();
    EXPECT_FALSE(b.dayEnabled());
    EXPECT_TRUE(b.sepEnabled());
    b.sep();
    EXPECT_FALSE(b.sepEnabled());
    // Either year button uses up both of them. The separator comes back because the text no longer
    // ends in one and only one has been used.
    b.year2();
    EXPECT_FALSE(b.year2Enabled());
    EXPECT_FALSE(b.year4Enabled());
    EXPECT_TRUE(b.sepEnabled());
    EXPECT_EQ(b.sepCount(), 1);
}

TEST(TranslationOptions, ExactlyOneRateWhileOn)
{
    TranslationOptions t;
    EXPECT_FALSE(t.ratesEnabled());
    t.setTranslation(true);
    EXPECT_TRUE(t.ratesEnabled());
    EXPECT_TRUE(t.dailyRate());
    EXPECT_FALSE(t.averageRate());
    // Setting one rate flips the other, so the test never sets the daily rate itself.
    t.setAverageRate(true);
    EXPECT_FALSE(t.dailyRate());
    EXPECT_TRUE(t.storedAverageRate());
    EXPECT_FALSE(t.storedDailyRate());
    t.setAverageRate(false);
    EXPECT_TRUE(t.dailyRate());
    EXPECT_TRUE(t.storedDailyRate());
    t.setTranslation(false);
    EXPECT_FALSE(t.ratesEnabled());
    EXPECT_TRUE(t.dailyRate());   // kept, but not stored
    EXPECT_FALSE(t.storedDailyRate());
    EXPECT_FALSE(t.storedAverageRate());
}

TEST(CompanyNumber, ThreeDigitsOnly)
{
    for (const char* ok : {"001", "007", "999"}) EXPECT_TRUE(isValidCompanyNumber(ok)) << ok;
    for (const char* bad : {"", "1", "12", "1234", "a12", "1 2", "-12"}) EXPECT_FALSE(isValidCompanyNumber(bad)) << bad;
    QString typed;
    // The filter judges one character at a time and knows nothing of length. The colon directly
    // follows '9' in character order, so it tests the upper bound.
    for (QChar c : QString("1a:23"))
        if (acceptCompanyNumberChar(c)) typed += c;
    EXPECT_EQ(typed, "123");
    EXPECT_EQ(companyNameChar('a'), QChar('A'));
    EXPECT_EQ(companyNameChar('z'), QChar('Z'));
    EXPECT_EQ(companyNameChar('1'), QChar('1'));
    QString name;
    for (QChar c : QString::fromUtf8("Agrícola São João ção ü ß")) name += companyNameChar(c);
    EXPECT_EQ(name, QString::fromUtf8("AGRÍCOLA SÃO JOÃO ÇÃO Ü ß"));   // a letter with no one-letter capital stays
}

TEST(CompanyLogo, OwnNamePerCompany)
{
    // Only the last ending of the picked file counts, in lower case: the second path gives "bmp",
    // not "mdb".
    EXPECT_EQ(companyLogoFileName("007", "/home/u/Pictures/Logo.JPG"), "logo007.jpg");
    EXPECT_EQ(companyLogoFileName("001", "/tmp/DBCT002.mdb.bmp"), "logo001.bmp");
}
