#include "AnalysisFixture.h"
#include "analysis/Ranking.h"

using namespace orv;
using namespace orv::analysis;
using namespace orv::analysistest;

namespace {

// Corporate rows with these actual amounts, in the order given.
QList<CorporateRow> rowsOf(std::initializer_list<double> amounts)
{
    QList<CorporateRow> rows;
    int n = 0;
    for (double a : amounts) {
        ++n;
        rows << CorporateRow{QString::number(5000 + n), "Account", money(a), money(a), money(a)};
    }
    return rows;
}

} // namespace

TEST(Ranking, ShareSentenceCountsUpToEightyPercent)
{
    struct Case {
        const char* name;
        QList<CorporateRow> rows;
        double total;
        int shareCount;
        const char* sentence;
    };
    const Case cases[] = {
        {"30 55 75 85", rowsOf({30, 25, 20, 10, 15}), 100, 3, "3 Expense accounts represent(s) 75% of all expenses"},
        {"80.01 stops", rowsOf({50, 30.01, 10}), 100, 1, "1 Expense accounts represent(s) 50% of all expenses"},
        {"first alone 92", rowsOf({92, 5, 3}), 100, 1, "1 Expense accounts represent(s) 92% of all expenses"},
        {"twenty-five of 2", rowsOf({2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}), 100, 20,
         "20 Expense accounts represent(s) 40% of all expenses"},
        {"rounded down", rowsOf({79.996, 20.004}), 100, 1, "1 Expense accounts represent(s) 79% of all expenses"},
        {"total 0", rowsOf({10, -10}), 0, 0, " "},
        {"no rows", {}, 100, 0, " "},
    };
    for (const Case& c : cases) {
        const Top20Ranking r = rankTop20(c.rows, RankMeasure::Actual, money(c.total));
        EXPECT_EQ(r.shareCount, c.shareCount) << c.name;
        EXPECT_EQ(shareSentence(r, "Expense accounts", "represent(s) ", " of all expenses"), c.sentence) << c.name;
    }
}

TEST(Ranking, ChartPointsAndOther)
{
    struct Case {
        int rows;
        int points;
        double other;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{19, 19, 0}, Case{20, 20, 1}, Case{25, 20, 21}}) {
        QList<CenterAmount> rows;
        for (int i = 0; i < c.rows; ++i) rows << CenterAmount{QString::number(100 + i), money(c.rows - i)};
        const ContribRanking r = rankContrib(rows);
        const ChartPoints p = r.entries.chart();
        ASSERT_EQ(p.values.size(), c.points) << c.rows;
        if (c.points > 0) {
            EXPECT_EQ(p.labels.first(), "100");
            EXPECT_EQ(p.values.first(), money(c.rows));
        }
        if (c.rows >= 20) {
            EXPECT_EQ(p.labels.last(), "other");
            EXPECT_EQ(p.labels.at(18), "118");
            EXPECT_EQ(p.values.last(), money(c.other)) << c.rows;   // the twentieth row and all after it
        } else if (c.points > 0) {
            EXPECT_NE(p.labels.last(), "other");
        }
        EXPECT_DOUBLE_EQ(r.total, c.rows * (c.rows + 1) / 2.0);   // every row counts in the total
    }
    // Shares of 600, 300, 100 and with a negative amount; no total: no share.
    const ContribRanking r = rankContrib({{"100", money(600)}, {"200", money(300)}, {"300", money(100)}});
    EXPECT_EQ(shareText(600, r.total), "60.00");
    EXPECT_EQ(shareText(100, r.total), "10.00");
    const ContribRanking n = rankContrib({{"100", money(600)}, {"200", money(-100)}});
    EXPECT_EQ(shareText(-100, n.total), "-20.00");
    EXPECT_EQ(shareText(5, 0), "");
}

TEST(Ranking, QueriesOfTheTwoWindows)
{
    Year y;
    Year::clear();
    Year::corporate("5310", "Travel", "E", 300, 250, 1000);
    Year::corporate("5320", "Phone", "E", 99.99, 100, 600);    // deviation 0.01: left out
    Year::corporate("5330", "Supplies", "E", 99.98, 100, 600); // deviation 0.02: ranked
    Year::corporate("5340", "Courses", "E", 300, 400, 100);
    Year::corporate("4110", "Sales", "R", 900, 800, 3600);
    Database db = Year::fy();

    const ClassTotals t = loadClassTotals(db);
    EXPECT_EQ(t.expActual, money(799.97));
    EXPECT_EQ(t.expBalance, money(50.03));
    EXPECT_EQ(t.total(false, RankMeasure::Budget), money(3600));
    EXPECT_EQ(t.total(false, RankMeasure::Deviation), money(-100));

    struct Case {
        RankMeasure measure;
        const char* cls;
        QStringList order;
    };
    const Case cases[] = {
        {RankMeasure::Actual, "E", {"5310", "5340", "5320", "5330"}},   // equal amounts by account number
        {RankMeasure::Budget, "E", {"5310", "5320", "5330", "5340"}},
        {RankMeasure::Deviation, "E", {"5340", "5330", "5310"}},
        {RankMeasure::Actual, "R", {"4110"}},
        {RankMeasure::Actual, "C", {}},
    };
    for (const Case& c : cases) {
        QStringList order;
        for (const CorporateRow& r : top20Rows(db, c.measure, c.cls)) order << r.account;
        EXPECT_EQ(order, c.order) << c.cls << int(c.measure);
    }
    const QList<CorporateRow> dev = top20Rows(db, RankMeasure::Deviation, "E");
    const Top20Ranking r = rankTop20(dev, RankMeasure::Deviation, t.expBalance);
    EXPECT_EQ(r.entries.count, 3);
    EXPECT_EQ(dev[0].amount(RankMeasure::Deviation), money(100));
    EXPECT_EQ(dev[2].amount(RankMeasure::Deviation), money(-50));

    // Contribution: the level's table, the chosen account, largest first.
    Year::center("100", "Sales");
    Year::account("100", "5310", months({{1, 30}}), months({{1, 25}}));
    Year::account("200", "5310", months({{1, 70}}), months({{1, 5}}));
    Year::account("300", "5310", months({{1, 70}}), months({{1, 50}}));
    Year::amounts("summary", "800", "5310", months({{1, 100}}), {});
    QStringList centers;
    for (const CenterAmount& a : contribRows(db, CenterLevel::Working, "5310", RankMeasure::Actual)) centers << a.center;
    EXPECT_EQ(centers, (QStringList{"200", "300", "100"}));
    centers.clear();
    for (const CenterAmount& a : contribRows(db, CenterLevel::Working, "5310", RankMeasure::Budget)) centers << a.center;
    EXPECT_EQ(centers, (QStringList{"300", "100", "200"}));
    EXPECT_EQ(contribRows(db, CenterLevel::Summary, "5310", RankMeasure::Actual).size(), 1);
    EXPECT_TRUE(contribRows(db, CenterLevel::Virtual, "5310", RankMeasure::Actual).isEmpty());
    EXPECT_EQ(centerName(db, "100"), "Sales");
    EXPECT_EQ(centerName(db, "200"), "Cost center name not found!");

    // The first account: the salary account when corporate holds it, else the lowest number.
    EXPECT_EQ(firstContribAccount(db, "5320").name, "Phone");
    EXPECT_EQ(firstContribAccount(db, "5110").number, "4110");
    Year::clear();
    EXPECT_TRUE(firstContribAccount(db, "5110").number.isEmpty());
}

TEST(Ranking, TutorialYear)
{
    Year y;
    Database db = Year::fy();
    const ClassTotals t = loadClassTotals(db);
    EXPECT_EQ(t.expActual, money(449484.75));
    EXPECT_EQ(t.revActual, money(528138.01));
    const QList<CorporateRow> rows = top20Rows(db, RankMeasure::Actual, "E");
    const Top20Ranking r = rankTop20(rows, RankMeasure::Actual, t.expActual);
    Currency sum;
    for (const CorporateRow& row : rows) sum += row.ytdActual;
    EXPECT_EQ(sum, t.expActual);
    EXPECT_EQ(r.entries.count, rows.size());
    EXPECT_GT(r.shareCount, 0);
    EXPECT_LT(r.sharePercent, money(80.01));
    const ChartPoints p = r.entries.chart();
    EXPECT_EQ(p.values.size(), qMin(20, int(rows.size())));
    EXPECT_EQ(p.labels.first(), rows.first().account);

    // Salaries (5110) over the working centers: six centers carry it, shares add up to 100.
    const AccountChoice first = firstContribAccount(db, session().salaryAccount);
    EXPECT_EQ(first.number, "5110");
    const QList<CenterAmount> centers = contribRows(db, CenterLevel::Working, first.number, RankMeasure::Actual);
    EXPECT_EQ(centers.size(), 6);
    const ContribRanking c = rankContrib(centers);
    double shares = 0;
    for (const CenterAmount& a : centers) shares += shareText(a.amount.toDouble(), c.total).toDouble();
    EXPECT_NEAR(shares, 100, 0.03);
    EXPECT_EQ(contribRows(db, CenterLevel::Summary, "5110", RankMeasure::Actual).size(), 2);   // 800 and 850
}
