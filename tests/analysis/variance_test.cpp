#include "AnalysisFixture.h"
#include "analysis/Variance.h"

#include <limits>

using namespace orv;
using namespace orv::analysis;
using namespace orv::analysistest;

TEST(Variance, PercentIsCutDownwardsAndMarkedStrictlyAbove)
{
    struct Case {
        double actual, budget, percent;
        bool marked15, marked20, marked100;
    };
    const Case cases[] = {
        {120, 100, 20, true, false, false},     // equal to the threshold is not above
        {80, 100, -20, false, false, false},    // negative: never marked
        {4, 3, 33.33, true, true, false},
        {2, 3, -33.34, false, false, false},    // cut downwards
        {112.349, 100, 12.34, false, false, false},
        {87.655, 100, -12.35, false, false, false},
        {250, 0, 100, true, true, false},       // no budget, actual above 0
        {0, 0, 0, false, false, false},
        {-5, 0, 0, false, false, false},
        {-50, -100, -50, false, false, false},  // a negative budget keeps the sign rule
        {1e12, 0.01, 9999999999999900.0, true, true, true},   // no overflow on large amounts
    };
    for (const Case& c : cases) {
        const double p = variancePercent(money(c.actual), money(c.budget));
        EXPECT_DOUBLE_EQ(p, c.percent) << c.actual << " / " << c.budget;
        EXPECT_EQ(aboveLimit(p, 15), c.marked15) << c.actual;
        EXPECT_EQ(aboveLimit(p, 20), c.marked20) << c.actual;
        EXPECT_EQ(aboveLimit(p, 100), c.marked100) << c.actual;
    }
    EXPECT_EQ(plainNumberText(33.33), "33.33");
    EXPECT_EQ(plainNumberText(-20), "-20");
    EXPECT_EQ(plainNumberText(0), "0");
    session().decimalSep = ",";
    EXPECT_EQ(plainNumberText(-33.34), "-33,34");
    session().decimalSep.clear();
}

TEST(Variance, QuartersFollowTheFiscalYearAndWrap)
{
    struct Case {
        int firstMonth, quarter;
        std::array<int, 3> months;
    };
    for (const Case& c : {Case{1, 1, {1, 2, 3}}, Case{1, 4, {10, 11, 12}}, Case{4, 1, {4, 5, 6}}, Case{4, 4, {1, 2, 3}},
                          Case{10, 2, {1, 2, 3}}, Case{11, 1, {11, 12, 1}}})
        EXPECT_EQ(quarterMonths(c.quarter, c.firstMonth), c.months) << c.firstMonth << " q" << c.quarter;

    VarianceLine line;
    line.actual = months({{12, 100}, {1, 20}, {2, 5}, {4, 7}});
    line.budget = months({{12, 60}, {1, 30}, {2, 0}, {4, 0}});
    const QuarterFigures q = quarterFigures(line, 1, 12); // December to February
    EXPECT_EQ(q.actual, money(125));
    EXPECT_EQ(q.budget, money(90));
    EXPECT_DOUBLE_EQ(q.percent, 38.88);
    const QuarterFigures q2 = quarterFigures(line, 2, 12); // March to May: no budget, actual 7
    EXPECT_DOUBLE_EQ(q2.percent, 100);
}

TEST(Variance, AccountLinesCenterTotalsAndDescriptions)
{
    Year y;
    Year::clear();
    Year::center("100", "Sales");
    Year::center("200", "Plant");
    Year::rule("100", "5310", "Travel");
    Year::rule("100", "4110", "Product sales", "R");
    Year::rule("300", "5310", "Travel"); // its center does not exist
    Year::account("100", "5310", months({{1, 120}}), months({{1, 100}}), "002");
    Year::account("100", "5310", months({{1, 80}}), months({{1, 100}}), "001");
    Year::account("100", "4110", months({{2, 5}}), months({{2, 4}}));
    Year::account("100", "5999", {}, {}); // no rule
    Year::account("300", "5310", {}, {});
    Year::account("200", "4110", {}, {}); // the rule is another center's
    // A vendor number Null and one empty are two lines, each with its own amounts.
    Year::rule("100", "6100", "Rent");
    Year::account("100", "6100", months({{3, 7}}), {}, "null");
    Year::account("100", "6100", months({{3, 9}}), {}, "");
    Year::fy().exec("UPDATE accounts SET vendornumber = NULL WHERE vendornumber = 'null'");
    Year::centerTotals("100", "E", months({{1, 200}}), months({{1, 150}}), money(200), money(150));
    Year::centerTotals("100", "R", months({{2, 5}}), months({{2, 4}}), money(5), money(4));
    Database db = Year::fy();

    const QList<VarianceLine> lines = loadVarianceLines(db);
    ASSERT_EQ(lines.size(), 5);   // one line per vendor number; no rule or no center: not listed
    EXPECT_EQ(lines[0].title, "4110");
    EXPECT_EQ(lines[0].accountName, "Product sales");
    EXPECT_EQ(lines[1].title, "5310");
    EXPECT_EQ(lines[1].actual[0], money(80)); // vendor 001 before 002
    EXPECT_EQ(lines[2].actual[0], money(120));
    EXPECT_EQ(lines[2].ytdActual, money(120));
    EXPECT_EQ(lines[3].title, "6100");
    EXPECT_EQ(lines[3].actual[2], money(7));   // Null before the empty number
    EXPECT_EQ(lines[4].actual[2], money(9));

    QString label;
    const QList<VarianceLine> totals = loadCenterTotals(db, "100", &label);
    EXPECT_EQ(label, "Sales");
    ASSERT_EQ(totals.size(), 3);
    EXPECT_EQ(totals[0].title, "Total Expenses");
    EXPECT_EQ(totals[1].title, "Total Capital");
    EXPECT_EQ(totals[2].title, "Total Revenues");
    EXPECT_EQ(totals[0].ytdActual, money(200));
    EXPECT_EQ(totals[0].budget[0], money(150));
    EXPECT_EQ(totals[1].ytdActual, Currency());   // no capital row: zeros
    EXPECT_TRUE(totals[1].amountsMissing.isEmpty());
    EXPECT_EQ(totals[2].actual[1], money(5));
    loadCenterTotals(db, "300", &label);
    EXPECT_EQ(label, "Cost center not found! ");

    // A year whose totals are not built (a new year copied with its roll-ups emptied) says so
    // rather than give zeros for every class.
    db.exec("DELETE FROM costcentertots");
    for (const VarianceLine& t : loadCenterTotals(db, "100", &label)) EXPECT_FALSE(t.amountsMissing.isEmpty());

    EXPECT_EQ(describeAccount(db, "100", "4110").mode, "R");
    EXPECT_FALSE(describeAccount(db, "100", "5999").found);
}

TEST(Variance, TutorialYearAgreesWithItsRollups)
{
    Year y;
    Database db = Year::fy();
    const QList<VarianceLine> lines = loadVarianceLines(db);
    EXPECT_EQ(lines.size(), 73);   // every tutorial account has a rule and an existing center
    // The center totals are the sums of the center's lines of the class.
    for (const QString center : {"100", "200", "300"}) {
        QString name;
        const QList<VarianceLine> totals = loadCenterTotals(db, center, &name);
        Currency expenses, revenues, capital, march;
        for (const VarianceLine& l : lines) {
            if (l.center != center) continue;
            const QString mode = describeAccount(db, center, l.title).mode;
            (mode == "E" ? expenses : mode == "R" ? revenues : capital) += l.ytdActual;
            if (mode == "E") march += l.budget[2];
        }
        EXPECT_EQ(totals[0].ytdActual, expenses) << center.toStdString();
        EXPECT_EQ(totals[1].ytdActual, capital) << center.toStdString();
        EXPECT_EQ(totals[2].ytdActual, revenues) << center.toStdString();
        EXPECT_EQ(totals[0].budget[2], march);
    }
    // (100, 4110): January to March actual 119,792.54 + 112,312.44 + 120,972.43 against 116,812.50 a month.
    for (const VarianceLine& l : lines)
        if (l.center == "100" && l.title == "4110") {
            const QuarterFigures q = quarterFigures(l, 1, 1);
            EXPECT_EQ(q.actual, money(353077.41));
            EXPECT_EQ(q.budget, money(350437.50));
            EXPECT_DOUBLE_EQ(q.percent, 0.75);   // 2,639.91 / 350,437.50 = 0.7533 %
            EXPECT_DOUBLE_EQ(variancePercent(l.actual[0], l.budget[0]), 2.55);   // 2,980.04 / 116,812.50
        }
}

// A grid reads the amounts of the line it shows and of the 63 after it, from wherever it is
// scrolled. On years of the shapes real companies have, every line read so, at every place of a
// walk (first, middle, last, the year's last lines), is the line of one plain read of the year.
TEST(Variance, AmountsReadByKeyAgreeWithAPlainReadOnEveryShape)
{
    struct Shape {
        const char* name;
        void (*make)();
        qsizetype stride;   // the walks start at every stride-th line
    };
    const Shape shapes[] = {
        {"the tutorial year", [] {}, 1},
        {"75 vendor numbers per account", [] { Year::manyVendors(75); }, 1},
        {"long runs of accounts without a rule", [] { Year::accountsWithoutRules(); }, 1},
        {"every shape at once", [] { Year::manyVendors(75); Year::accountsWithoutRules(); }, 5},
        {"2,000 centers", [] { Year::manyCenters(2000); }, 61},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        Year y;
        shape.make();
        QStringList plain;
        for (const VarianceLine& l : Year::plainVarianceLines()) plain << Year::lineText(l);
        Database db = Year::fy();
        VarianceLineReader lines(db);
        VarianceLineKeys keys;
        while (lines.read(keys, 5000)) {}
        ASSERT_EQ(keys.size(), plain.size());
        VarianceAmountReader amounts(db);
        qsizetype wrong = 0;
        QString first;
        const auto walk = [&](qsizetype from) {
            QList<VarianceLineKeys::Key> some;
            for (qsizetype i = from; i < std::min(keys.size(), from + 64); ++i) some << keys.at(i);
            const QList<VarianceAmountReader::ReadLine> read = amounts.read(some);
            for (qsizetype i = 0; i < read.size(); ++i) {
                const QString got = read.at(i).found ? Year::lineText(read.at(i).line) : QString("not found");
                if (got == plain.at(from + i)) continue;
                if (first.isEmpty()) first = QString("line %1 (walk from %2): %3").arg(from + i).arg(from).arg(got);
                ++wrong;
            }
        };
        for (qsizetype from = 0; from < keys.size(); from += shape.stride) walk(from);
        walk(std::max<qsizetype>(0, keys.size() - 64));   // the view at Ctrl+End
        EXPECT_EQ(wrong, 0) << first.toStdString();
        const QList<VarianceLine> all = loadVarianceLines(db);
        ASSERT_EQ(all.size(), plain.size());
        for (qsizetype i = 0; i < all.size(); ++i) ASSERT_EQ(Year::lineText(all.at(i)), plain.at(i)) << i;
    }
}

// A line whose row has gone since its key was read is not found, never read from another row.
TEST(Variance, ALineWhoseRowHasGoneIsNotFound)
{
    Year y;
    Year::manyVendors(3);
    Database db = Year::fy();
    VarianceLineReader lines(db);
    VarianceLineKeys keys;
    while (lines.read(keys, 5000)) {}
    db.exec("DELETE FROM accounts WHERE ccenterno = ? AND accnumber = ? AND vendornumber = ?",
            {keys.at(1).center, keys.at(1).title, keys.at(1).vendor});
    VarianceAmountReader amounts(db);
    const QList<VarianceAmountReader::ReadLine> read = amounts.read({keys.at(0), keys.at(1), keys.at(2)});
    EXPECT_TRUE(read.at(0).found);
    EXPECT_FALSE(read.at(1).found);
    EXPECT_EQ(read.at(1).line.ytdActual, Currency());
    EXPECT_TRUE(read.at(2).found);
}
