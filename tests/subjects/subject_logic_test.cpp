// The subject preview over the shared schedule, the detail-table summary, and the texts and key
// rules of the subject windows and reports.
#include "data/Session.h"
#include "subjects/SubjectDetail.h"
#include "subjects/SubjectPreview.h"
#include "subjects/SubjectText.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Feeds hand-made terms and fiscal years to the preview and compares its twelve rows and total
// with figures worked out by hand. A PreviewCase passes through terms() and year2004() into
// previewSubject(), while the detail test gives summarizeDetails() a grid that it changes in
// place. Both text tests call resetSession() first, because session() is shared and the last test
// leaves a comma as its decimal separator. The cases fill PreviewCase by position, so its fields
// must keep their order.
struct PreviewCase {
    const char* what;
    const char* fyBegins;
    const char* cycle;
    const char* start;   // yyyymm
    const char* end;     // yyyymm
    bool renew;
    double valuePercent; // every month
    bool cumulative;
    QList<int> months;   // the twelve month labels expected, fiscal order
    QList<double> amounts;
    double total;
};

// Each case budgets 2 instances x 3 usages x 50 = 300 for a month in which the subject occurs,
// before percentages; the expected amounts rest on these constants.
SubjectTerms terms(const PreviewCase& c)
{
    SubjectTerms t;
    t.cycle = c.cycle;
    t.startYear = QString(c.start).left(4);
    t.startMonth = QString(c.start).mid(4);
    t.endYear = QString(c.end).left(4);
    t.endMonth = QString(c.end).mid(4);
    t.renew = c.renew;
    t.instances = 2;
    t.usage = 3;
    t.value = 50;
    t.valuePercent.fill(c.valuePercent);
    t.cumulativeValue = c.cumulative;
    return t;
}

FiscalYearFrame year2004(const char* begins)
{
    FiscalYearFrame f;
    f.openFiscalYear = "2004";
    f.nextYear = "2005";
    f.fyBegins = begins;
    // The year ends in the month before it begins, padded to two digits: "01" gives 11 % 12 + 1 =
    // 12, "04" gives 14 % 12 + 1 = 3, so "03".
    f.fyEnds = QString::number((QString(begins).toInt() + 10) % 12 + 1).rightJustified(2, '0');
    return f;
}

const QList<int> JanToDec{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
const QList<int> AprToMar{4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3};

} // namespace

TEST(SubjectPreview, MonthsOfTheFiscalYearAsGenerationBudgetsThem)
{
    const QList<double> flat300(12, 300);
    // The cycle code is one less than the step in months: "02" from November 2003 falls on
    // February, May, August and November 2004, 4 x 300 = 1200. The subject ended in June 2003
    // counts in 2004 only when renewed, January to June again: 6 x 300 = 1800. The 10 % case is 2
    // x 3 x 55 = 330.
    const QList<PreviewCase> cases{
        {"monthly all year", "01", "00", "200401", "200512", false, 0, false, JanToDec, flat300, 3600},
        {"quarterly begun November 2003", "01", "02", "200311", "200512", false, 0, false, JanToDec,
         {0, 300, 0, 0, 300, 0, 0, 300, 0, 0, 300, 0}, 1200},
        {"ended June 2003", "01", "00", "200301", "200306", false, 0, false, JanToDec, QList<double>(12, 0), 0},
        {"ended June 2003, renewed", "01", "00", "200301", "200306", true, 0, false, JanToDec,
         {300, 300, 300, 300, 300, 300, 0, 0, 0, 0, 0, 0}, 1800},
        {"starts in a later year", "01", "00", "200501", "200512", false, 0, false, JanToDec, QList<double>(12, 0), 0},
        {"fiscal year from April", "04", "00", "200404", "200512", false, 0, false, AprToMar, flat300, 3600},
        {"value raised 10 % each month", "01", "00", "200401", "200512", false, 10, false, JanToDec,
         QList<double>(12, 330), 3960},
    };
    for (const PreviewCase& c : cases) {
        const SubjectPreview p = previewSubject(terms(c), year2004(c.fyBegins));
        ASSERT_EQ(p.rows.size(), 12) << c.what;
        QList<int> months;
        QList<double> amounts;
        for (const SubjectPreview::Row& r : p.rows) {
            months << r.month;
            amounts << r.amount.toDouble();
        }
        EXPECT_EQ(months, c.months) << c.what;
        EXPECT_EQ(amounts, c.amounts) << c.what;
        EXPECT_EQ(p.total.toDouble(), c.total) << c.what;
    }
}

// The subject occurs in January, April, July and October. valuePercent counts months from 0, and
// February's 50 % is still set when April's is added, so the last check expects exactly 50 more.
TEST(SubjectPreview, SeasonalPercentOfAMonthWithoutOccurrenceChangesNothing)
{
    SubjectTerms t;
    t.cycle = "02";
    t.startYear = "2004";
    t.startMonth = "01";
    t.endYear = "2004";
    t.endMonth = "12";
    t.instances = 1;
    t.usage = 1;
    t.value = 100;
    const SubjectPreview before = previewSubject(t, year2004("01"));
    t.valuePercent[1] = 50;   // February: no occurrence of a quarterly subject begun in January
    EXPECT_EQ(previewSubject(t, year2004("01")).total, before.total);
    t.valuePercent[3] = 50;   // April is one
    EXPECT_EQ(previewSubject(t, year2004("01")).total.toDouble(), before.total.toDouble() + 50);
}

// The months begin at 2 x 3 x 50 = 300 and go on from March at 2.2 x 3 x 50 = 330. June doubles
// that to 660 and September halves it to 165, each for its own month, as only cumulative[0] is
// set.
TEST(SubjectPreview, EditorRecordGivesItsTermsWithTheValueAsTyped)
{
    SubjectRecord s;
    s.cycle = "00";
    s.startMonth = "01";
    s.startYear = "2004";
    s.endMonth = "12";
    s.endYear = "2004";
    s.instances = 2;
    s.usage = 3;
    s.value = Currency::fromDouble(50);
    s.instancePercent[2] = 10;   // March on, the switch of instances being cumulative
    s.cumulative[0] = true;
    s.usagePercent[5] = 100;     // June only
    s.valuePercent[8] = -50;     // September only
    const SubjectPreview p = previewSubject(s, 50, year2004("01"));
    QList<double> amounts;
    for (const SubjectPreview::Row& r : p.rows) amounts << r.amount.toDouble();
    EXPECT_EQ(amounts, QList<double>({300, 300, 330, 330, 330, 660, 330, 330, 165, 330, 330, 330}));
    EXPECT_EQ(p.total.toDouble(), 4065);

    // The value as typed, every digit of it, not the four decimals the record keeps.
    SubjectRecord fine;
    // 1000 x 0.12345 x 12 = 1481.4; with the value cut to 0.1234 or rounded to 0.1235 the total
    // would be 1480.8 or 1482.
    fine.cycle = "00";
    fine.startMonth = "01";
    fine.startYear = "2004";
    fine.endMonth = "12";
    fine.endYear = "2004";
    fine.instances = 1000;
    fine.usage = 1;
    fine.value = Currency::fromDouble(0.12345);
    EXPECT_EQ(previewSubject(fine, 0.12345, year2004("01")).total.toDouble(), 1481.4);
}

TEST(SubjectDetail, MonthTotalsRatesAndVariations)
{
    // Value table: value 50 x usage 3 = base 150; line 1 holds 100 in January and 200 in
    // February, line 2 holds 50 in January.
    DetailGrid g{};
    g[1][1] = 100;
    g[1][2] = 200;
    g[2][1] = 50;
    g[0][1] = 999;   // whatever line 0 held
    DetailSummary s = summarizeDetails(g, 150);
    EXPECT_EQ(g[0][1], 150);
    EXPECT_EQ(g[0][2], 200);
    EXPECT_EQ(s.rate[1], 100);
    EXPECT_NEAR(s.rate[2], 133.3333, 1e-4);
    EXPECT_EQ(s.variation[1], 0);
    EXPECT_NEAR(s.variation[2], 33.3333, 1e-4);
    for (int m = 3; m <= 12; ++m) EXPECT_EQ(s.variation[m], -100) << m;

    // A zero base gives 0, never a division.
    s = summarizeDetails(g, 0);
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(s.rate[m], 0);
        EXPECT_EQ(s.variation[m], 0);
    }
}

TEST(SubjectText, CycleWordsFlagsAndNumbers)
{
    resetSession();
    // The word's number of months is the code plus one; a code past "11" or an empty one gives an
    // empty text.
    for (auto [code, word] : {std::pair{"00", "Monthly"}, {"01", "Bimonthly"}, {"02", "Quarterly"},
                              {"03", "Every 4 months"}, {"10", "Every 11 months"}, {"11", "Annual"}, {"12", ""}, {"", ""}})
        EXPECT_EQ(subjecttext::cycleWord(code), word) << code;
    EXPECT_EQ(subjecttext::cycleEntries().size(), 12);
    EXPECT_EQ(subjecttext::cycleEntries()[5], "05 Every 6 months");

    // The second argument puts only the true word in lower case; false still reads "False".
    EXPECT_EQ(subjecttext::reportFlag(true, true), "true");
    EXPECT_EQ(subjecttext::reportFlag(true), "True");
    EXPECT_EQ(subjecttext::reportFlag(false, true), "False");

    // The whole text must be a number: an empty text, a lone sign or a lone point gives no value,
    // which is not the same as 0.
    for (auto [text, value] : {std::pair{"12.5", std::optional<double>(12.5)}, {"-3", -3.0}, {"", std::nullopt},
                               {"-", std::nullopt}, {".", std::nullopt}, {"1x", std::nullopt}})
        EXPECT_EQ(subjecttext::numberOfText(text), value) << text;
}

TEST(SubjectText, TypedKeyRules)
{
    resetSession();
    session().decimalSep = ",";
    using subjecttext::idPartKey;
    const QChar bs(8);
    struct IdCase {
        QChar key;
        int length, full;
        KeyVerdict verdict;
    };
    // A full box refuses even a backspace and moves on, at 3 characters as at 4; with room left, a
    // letter is just discarded.
    for (const IdCase& c : {IdCase{'5', 0, 4, KeyVerdict::Accept}, IdCase{'a', 1, 4, KeyVerdict::Discard},
                            IdCase{bs, 2, 4, KeyVerdict::Accept}, IdCase{'5', 4, 4, KeyVerdict::DiscardAndMoveOn},
                            IdCase{'5', 3, 3, KeyVerdict::DiscardAndMoveOn}, IdCase{bs, 3, 3, KeyVerdict::DiscardAndMoveOn}})
        EXPECT_EQ(idPartKey(c.key, c.length, c.full), c.verdict) << int(c.key.unicode()) << " " << c.length;
    EXPECT_EQ(subjecttext::limitedTextKey(49, 50), KeyVerdict::Accept);
    EXPECT_EQ(subjecttext::limitedTextKey(50, 50), KeyVerdict::DiscardAndMoveOn);

    struct KeyCase {
        QChar key;
        QString text;
        bool base, signedCell, amount;
    };
    // With the comma as separator all three rules refuse the point. A minus passes signedCellKey()
    // after "" or "1" but not after "12", passes amountKey(), which sees the key alone, and never
    // passes baseNumberKey(). One expectation covers the three, so a failure names the key and
    // text, not the rule.
    for (const KeyCase& c : {KeyCase{'7', "", true, true, true}, KeyCase{',', "1", true, true, true},
                             KeyCase{'.', "1", false, false, false}, KeyCase{bs, "12", true, true, true},
                             KeyCase{'-', "", false, true, true}, KeyCase{'-', "1", false, true, true},
                             KeyCase{'-', "12", false, false, true}, KeyCase{'a', "", false, false, false}})
        EXPECT_TRUE(subjecttext::baseNumberKey(c.key) == c.base && subjecttext::signedCellKey(c.key, c.text) == c.signedCell &&
                    subjecttext::amountKey(c.key) == c.amount)
            << QString(c.key).toStdString() << " after '" << c.text.toStdString() << "'";
}
