// Amount texts under the report options, the colour bar's colours, fiscal month places, and
// the forecast's column plan.
#include "data/Format.h"
#include "data/Session.h"
#include "reports/ForecastPlan.h"
#include "reports/ReportFormat.h"
#include "reports/ReportLookups.h"
#include "support/TestAppFolder.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace orv;

namespace {

struct AmountCase {
    const char* amount;
    bool noCents;
    bool thousands;
    bool grouped;
    const char* expected;
};

} // namespace

TEST(ReportFormat, AmountTextUnderTheOptions)
{
    resetSession();
    session().decimalSep = ".";
    session().thousandsSep = ",";
    const AmountCase cases[] = {
        {"1234567.89", false, false, true, "1,234,567.89"},
        {"1234567.89", true, false, true, "1,234,568"},
        {"1234567.89", false, true, true, "1,234.57"},
        {"1234567.89", true, true, true, "1,235"},
        {"1234567.89", true, true, false, "1235"},
        {"1234.56", false, false, false, "1234.56"},
        {"1234.56", true, false, false, "1235"},
        {"1234.56", false, true, false, "1.23"},
        {"1234.56", true, true, false, "1"},
        {"1499.99", true, true, true, "1"},       // one rounding of the exact quotient
        {"1600", true, true, true, "2"},
        {"987.65", false, true, false, "0.99"},
        {"-150", false, false, false, "-150.00"},
        {"-1234.5", true, false, true, "-1,234"},  // half to even
        {"116812.50", true, false, true, "116,812"},
        {"0.004", false, false, false, "0.00"},    // no minus sign on a zero
        {"-0.004", false, false, false, "0.00"},
        {"0", true, false, false, "0"},
    };
    for (const AmountCase& c : cases) {
        const AmountFormats& f = c.grouped ? groupedAmountFormats() : plainAmountFormats();
        EXPECT_EQ(amountText(Currency::parse(c.amount), c.thousands, f.pick(c.noCents)), c.expected)
            << c.amount << " noCents " << c.noCents << " thousands " << c.thousands << " grouped " << c.grouped;
    }
    // the session's separators
    session().decimalSep = ",";
    session().thousandsSep = ".";
    EXPECT_EQ(amountText(Currency::parse("1234567.89"), false, groupedAmountFormats().cents), "1.234.567,89");
    resetSession();
}

TEST(ReportFormat, AmountLayoutPrintsAsTheNumberFormatting)
{
    // an amount laid out once by the pattern read beforehand prints as formatNumber prints it
    // rounded to the pattern, whatever the pattern and the separators
    const char* const patterns[] = {"##,###,###,##0", "##,###,###,##0.00", "#########0", "#########0.00", "000.0",
                                    "#,##0.0000", "#", "0.00000"};
    const char* const amounts[] = {"0", "0.00005", "-0.00005", "0.5", "1.5", "2.5", "-2.5", "999.995", "-1234567.8951",
                                   "123456789012.3456", "-92233720368547.5807", "1000", "100000.125"};
    const std::pair<const char*, const char*> separators[] = {{".", ","}, {",", "."}, {"", ""}, {"<d>", "'"}};
    for (auto [decimalSep, thousandsSep] : separators) {
        resetSession();
        session().decimalSep = decimalSep;
        session().thousandsSep = thousandsSep;
        for (const char* pattern : patterns)
            for (bool thousands : {false, true}) {
                const AmountLayout layout(pattern, thousands);
                for (const char* a : amounts) {
                    const Currency amount = Currency::parse(a);
                    // rounded once to the pattern's places (at most four), divided by 1000 when asked
                    const QString p = QString::fromLatin1(pattern);
                    const int dot = int(p.indexOf('.'));
                    int64_t step = 1;
                    for (int i = dot < 0 ? 0 : qMin(4, int(p.size()) - dot - 1); i < 4; ++i) step *= 10;
                    const int64_t units = divRoundHalfEven(amount.raw(), step * (thousands ? 1000 : 1));
                    const QString expected = formatNumber(Currency::fromRaw(units * step), p);
                    EXPECT_EQ(layout.text(amount), expected) << a << " " << pattern << " " << thousands << " " << decimalSep;
                    EXPECT_EQ(amountText(amount, thousands, p), expected);
                }
            }
    }
    resetSession();
}

TEST(ReportFormat, ColourBarAndMonthPlaces)
{
    const std::pair<int, int> colours[] = {{1, 8454016}, {2, 12632319}, {3, 16761024}, {4, 16777088},
                                           {5, 16777215}, {0, -1},      {6, -1}};
    for (auto [bar, number] : colours) EXPECT_EQ(greenBarColorNumber(bar), number) << bar;

    const std::pair<const char*, int> firsts[] = {{"04", 4}, {"1", 1}, {" 12", 12}, {"", 0}, {"x", 0}, {"4.6", 5}};
    for (auto [text, month] : firsts) EXPECT_EQ(firstMonthOf(text), month) << text;

    // first month, then the calendar month of positions 1 to 12
    const std::pair<int, std::array<int, 12>> places[] = {
        {1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {4, {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3}},
        {7, {7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}},
        {0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},   // not a month: position 1 places nothing
        {25, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& [first, months] : places)
        for (int i = 1; i <= 12; ++i) EXPECT_EQ(monthAtPosition(first, i), months[i - 1]) << first << " " << i;
}

namespace {

// A plan as text: "Q1A" a quarter with the actual word, "Q2P" projected, "m4A" month 4 of the
// fiscal year actual, in position order.
std::string planText(const QList<ForecastColumn>& plan)
{
    std::string out;
    int expected = 1;
    for (const ForecastColumn& c : plan) {
        if (c.position != expected++) out += "!";
        if (!out.empty()) out += " ";
        if (c.kind == ForecastColumn::Kind::Quarter) out += "Q" + std::to_string(c.quarter + 1);
        else out += "m" + std::to_string(3 * c.quarter + c.month);
        out += c.actual ? "A" : "P";
    }
    return out;
}

QuarterFlags processedUpTo(int months, int firstMonth = 1)
{
    std::array<bool, 12> byCalendar{};
    for (int k = 1; k <= months; ++k) byCalendar[(firstMonth - 1 + k - 1) % 12] = true;
    return quarterFlags(byCalendar, firstMonth);
}

} // namespace

TEST(ForecastPlan, ColumnsByProcessedMonths)
{
    const std::pair<int, const char*> cases[] = {
        {0, "m1P m2P m3P Q1P Q2P Q3P Q4P"},
        {1, "m1A m2P m3P Q1P Q2P Q3P Q4P"},
        {3, "Q1A m4P m5P m6P Q2P Q3P Q4P"},
        {4, "Q1A m4A m5P m6P Q2P Q3P Q4P"},
        {9, "Q1A Q2A Q3A m10P m11P m12P Q4P"},
        {11, "Q1A Q2A Q3A m10A m11A m12P Q4P"},
        {12, "Q1A Q2A Q3A Q4A"},   // positions 5 to 7 stay empty
    };
    for (auto [months, plan] : cases) EXPECT_EQ(planText(forecastPlan(processedUpTo(months))), plan) << months;

    // only the second month of the first quarter processed
    std::array<bool, 12> feb{};
    feb[1] = true;
    EXPECT_EQ(planText(forecastPlan(quarterFlags(feb, 1))), "m1P m2A m3P Q1P Q2P Q3P Q4P");
    // two quarters partly processed need more than seven columns: the later ones are left out
    std::array<bool, 12> gaps{};
    gaps[0] = gaps[3] = true;
    EXPECT_EQ(planText(forecastPlan(quarterFlags(gaps, 1))), "m1A m2P m3P Q1P m4A m5P m6P");
}

TEST(ForecastPlan, QuartersFollowTheFirstMonth)
{
    // a year beginning in November wraps to January in its second quarter
    EXPECT_EQ(quarterMonth(11, 0, 1), 11);
    EXPECT_EQ(quarterMonth(11, 0, 3), 1);
    EXPECT_EQ(quarterMonth(11, 1, 1), 2);
    EXPECT_EQ(quarterMonth(4, 3, 3), 3);
    EXPECT_EQ(quarterMonth(0, 0, 1), 0);
    // processed April and May of a year beginning in April
    std::array<bool, 12> byCalendar{};
    byCalendar[3] = byCalendar[4] = true;
    const QuarterFlags f = quarterFlags(byCalendar, 4);
    EXPECT_TRUE(f[0][0] && f[0][1] && !f[0][2]);
    EXPECT_EQ(planText(forecastPlan(f)), "m1A m2A m3P Q1P Q2P Q3P Q4P");
}

TEST(ForecastPlan, AmountsAreActualWhereProcessedAndBudgetElsewhere)
{
    std::array<Currency, 12> actual{}, budget{};
    for (int m = 0; m < 12; ++m) {
        actual[m] = Currency::fromDouble(100 * (m + 1));
        budget[m] = Currency::fromDouble(1000 * (m + 1));
    }
    // January to April processed: Q2 is April's actual plus May's and June's budgets
    const QuarterFlags flags = processedUpTo(4);
    const QuarterAmounts a = forecastAmounts(flags, 1, actual, budget);
    const QList<ForecastColumn> plan = forecastPlan(flags);
    QStringList shown;
    for (const ForecastColumn& c : plan) shown << columnAmount(c, a).toString(0);
    EXPECT_EQ(shown.join(' ').toStdString(), "600 400 5000 6000 11400 24000 33000");
    EXPECT_EQ(yearTotal(a).toString(0), "69000");   // 600 + 11400 + 24000 + 33000

    // when two quarters are partly processed the year total still holds every quarter
    std::array<bool, 12> gaps{};
    gaps[0] = gaps[3] = true;
    const QuarterFlags g = quarterFlags(gaps, 1);
    const QuarterAmounts b = forecastAmounts(g, 1, actual, budget);
    EXPECT_EQ(yearTotal(b).toString(0), QString::number(78000 - 1000 + 100 - 4000 + 400));
}

// The names and descriptions the report windows look up: the year's cost centers by number, and
// the report manager's twelve descriptions of the interface language (one blank where a text is
// missing).
TEST(ReportLookups, CenterNamesAndDescriptions)
{
    test::TestAppFolder app;
    session().fyDatabaseFile = "F0011992A.mdb";
    session().language = 2;
    const QHash<QString, QString> names = costCenterNames();
    EXPECT_EQ(names.size(), 10);
    EXPECT_EQ(names.value("100"), "Sales");
    EXPECT_EQ(names.value("000"), "Tutorial Company");
    EXPECT_FALSE(names.contains("999"));
    const QStringList descriptions = readReportDescriptions(14);
    ASSERT_EQ(descriptions.size(), 14);
    EXPECT_EQ(descriptions[8], "List of the contracts of the company by cost center and account.");
    EXPECT_EQ(descriptions[12], " ");   // "HF011013" is not a text
    // without the language database every description is one blank
    QFile::remove(session().appPath + "language.mdb");
    EXPECT_EQ(readReportDescriptions(2), QStringList({" ", " "}));
}
