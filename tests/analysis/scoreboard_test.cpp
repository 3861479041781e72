#include "AnalysisFixture.h"
#include "analysis/Scoreboard.h"

#include <optional>

using namespace orv;
using namespace orv::analysis;
using namespace orv::analysistest;

TEST(Scoreboard, ObjectiveDeviationAndPictures)
{
    struct Case {
        const char *worst, *average, *best, *score, *mode;
        int outcome;
        double deviation;
        const char *picture0, *picture1;
    };
    const Case cases[] = {
        {"10", "20", "30", "27", "0", 2, -10, "GreenDown", "RedDown"},   // nearest the best, below it
        {"10", "20", "30", "25", "0", 3, 25, "YellowUp", "YellowUp"},    // best and average tie: the average
        {"10", "20", "30", "15", "0", 5, 50, "RedUp", "GreenUp"},        // average and worst tie: the worst
        {"10", "20", "30", "35", "0", 1, 16.666666666666668, "GreenUp", "RedUp"},
        {"10", "20", "30", "5", "0", 6, -50, "RedDown", "GreenDown"},
        {"10", "20", "30", "18", "", 4, -10, "YellowDown", "YellowDown"}, // empty mode counts as 0
        {"20", "20", "20", "25", "0", 3, 25, "YellowUp", "YellowUp"},    // three equal standards: the average
        {"10", "0", "0", "8", "1", 6, -20, "RedDown", "GreenDown"},      // worst only
        {"10", "0", "0", "12", "1 - Compare", 1, 20, "GreenUp", "RedUp"},
        {"10", "20", "30", "30", "3", 1, 0, "GreenUp", "RedUp"},         // at the objective counts as above
        {"-10", "-20", "-30", "-5", "1", 1, 50, "GreenUp", "RedUp"},     // negative objective: above it is +
        {"-10", "-20", "-30", "-15", "1", 6, -50, "RedDown", "GreenDown"}, // and below it is -
        {"0", "0", "0", "25", "0", 0, 0, "", ""},                        // no standards: no objective
        {"", "20", "30", "25", "0", 0, 0, "", ""},                       // a standard that is no number
        {"10", "20", "0", "25", "3", 0, 0, "", ""},                      // objective 0 cannot divide
    };
    for (const Case& c : cases) {
        const Objective o = findObjective(c.worst, c.average, c.best, c.score, c.mode);
        EXPECT_EQ(o.outcome, c.outcome) << c.score << " mode " << c.mode;
        EXPECT_DOUBLE_EQ(o.deviation, c.deviation) << c.score << " mode " << c.mode;
        EXPECT_EQ(statusStyle(o.outcome, 0), c.picture0);
        EXPECT_EQ(statusStyle(o.outcome, 1), c.picture1);
    }
    const Objective bad = findObjective("x", "20", "", "1", "0");
    EXPECT_TRUE(bad.failed);
    EXPECT_EQ(bad.notNumber, (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(directionFlag(directionTexts().at(0)), 0);
    EXPECT_EQ(directionFlag(directionTexts().at(1)), 1);
    EXPECT_EQ(directionFlag(""), 1);
    EXPECT_EQ(directionStyle(0), "GreenUpRedDown");
    EXPECT_EQ(directionStyle(1), "GreenDownRedUp");
}

TEST(Scoreboard, ScoresOfEveryReference)
{
    Year y;
    Year::clear();
    Year::corporate("5310", "Travel", "E", 300, 250, 1000);
    Year::corporate("5320", "Phone", "E", 100, 150, 600);
    Year::corporate("4110", "Sales", "R", 900, 800, 3600);
    Year::corporate("5910", "Computers", "C", 50, 50, 200);
    Year::group(true, "004", 120, 110, 40);
    Year::group(false, "004", 70, 60, 10);
    Year::centerTotals("100", "E", {}, {}, money(400), money(390), money(1500));
    Year::centerTotals("100", "R", {}, {}, money(900), money(800), money(3600));
    Year::center("100", "Sales", "W");
    Year::center("800", "Commercial", "S");
    Year::center("900", "Facing", "V");
    Year::center("000", "Company", "M");
    Year::account("100", "5310", months({{1, 30}}), months({{1, 25}, {6, 5}}));
    Year::amounts("summary", "800", "5310", months({{1, 60}}), months({{1, 50}}));
    Year::amounts("virtual", "900", "5310", months({{1, 90}}), months({{1, 80}}));
    Year::account("100", "5320", months({{1, 11}}), months({{1, 10}}), "002"); // vendor other than 001
    Database db = Year::fy();
    const CompanyTotals totals = loadCompanyTotals(db);
    EXPECT_DOUBLE_EQ(totals.expActual, 400);
    EXPECT_DOUBLE_EQ(totals.expBudgetYear, 1600);
    EXPECT_DOUBLE_EQ(totals.revBudgetToDate, 800);

    struct Case {
        const char *factor, *reference, *ab, *yt, *constant;
        std::optional<double> score;
    };
    const std::optional<double> none;
    const Case cases[] = {
        {"10", "1 - Company Expenses", "A", "Y", " ", 40},
        {"10", "1", "A", "T", "", 40},          // A with T is the actual to date as well
        {"10", "1", "B", "Y", "", 40},
        {"10", "1", "B", "T", "", 160},
        {"10", "2", "a", "Y", "", none},        // lower case: no score written
        {"10", "2", "B", "X", "", none},
        {"0", "2", "A", "Y", "", 0},            // factor 0
        {"", "2", "A", "Y", "", 0},             // factor empty
        {"x", "1", "A", "Y", "", 0},            // factor not a number
        {"0.5", "3", "A", "Y", "5310", 600},
        {"2", "3", "B", "T", " 5310 ", 500},    // the constant is trimmed
        {"2", "3", "B", "Y", "5310", 125},
        {"2", "3", "x", "x", "5310", 125},      // any other pair: budget to date
        {"2", "3", "A", "Y", "9999", 0},        // no such account
        {"2", "3", "A", "Y", " ", 0},           // empty constant
        {"0", "3", "A", "Y", "5310", 0},
        {"1", "4", "A", "Y", "004", 120},
        {"1", "4", "B", "Y", "004", 110},
        {"2", "4", "B", "T", "004", 240},       // twelve budget months, each divided
        {"1", "5", "A", "T", "004", 70},        // personal group: its own columns
        {"1", "5", "B", "T", "004", 120},
        {"1", "4", "A", "Y", "009", 0},
        {"1", "6", "A", "Y", "100", 400},
        {"1", "7", "B", "T", "100", 3600},
        {"1", "6", "A", "Y", "200", 0},
        {"1", "8", "A", "Y", "1005310", 30},    // working center: vendor 001
        {"1", "8", "B", "T", "1005310", 30},
        {"1", "8", "B", "Y", "1005310", 25},
        {"1", "8", "A", "Y", "1005320", 0},     // only a vendor other than 001
        {"1", "8", "A", "Y", "8005310", 60},    // summary
        {"1", "8", "B", "T", "9005310", 80},    // virtual
        {"1", "8", "A", "Y", "0005310", 0},     // main center: no amounts by account
        {"1", "8", "A", "Y", "7005310", 0},     // no such center
        {"1", "0", "A", "Y", "", none},         // no reference chosen
        {"1", "", "A", "Y", "", none},
    };
    for (const Case& c : cases) {
        const std::optional<double> s = indicatorScore({c.factor, c.reference, c.ab, c.yt, c.constant}, totals);
        ASSERT_EQ(s.has_value(), c.score.has_value()) << c.reference << " " << c.constant;
        if (s) {
            EXPECT_DOUBLE_EQ(*s, *c.score) << c.reference << " " << c.ab << c.yt << " " << c.constant;
        }
    }
}

TEST(Scoreboard, TutorialIndicators)
{
    Year y;
    Database db = Year::fy();
    const CompanyTotals totals = loadCompanyTotals(db);
    // Class totals to date: E 449,484.75, R 528,138.01.
    EXPECT_NEAR(totals.expActual, 449484.75, 1e-6);
    EXPECT_NEAR(totals.revActual, 528138.01, 1e-6);
    EXPECT_NEAR(totals.expBudgetYear, 1860785.985, 1e-6);
    struct Row {
        QString id;
        double score;
        int outcome;
    };
    QList<Row> rows;
    for (Recordset rs = db.query("SELECT * FROM scoreboard ORDER BY BmID"); !rs.eof(); rs.moveNext()) {
        const std::optional<double> s = indicatorScore(
            {rs.text("BmVal"), rs.text("Bmreference"), rs.text("BmAB"), rs.text("BmYT"), rs.text("BmConstant")}, totals);
        const Objective o = findObjective(rs.text("BmIndLow"), rs.text("BmIndAvg"), rs.text("BmIndHigh"),
                                          s ? QString::number(*s, 'f', 10) : QString(), rs.text("BmIndFlag"));
        rows << Row{rs.text("BmID"), s.value_or(-1), o.outcome};
    }
    ASSERT_EQ(rows.size(), 10);
    EXPECT_NEAR(rows[0].score, 528.13801, 1e-9);   // revenues to date in thousands
    EXPECT_EQ(rows[0].outcome, 1);                  // above the best (480)
    EXPECT_NEAR(rows[1].score, 449.48475, 1e-9);
    EXPECT_EQ(rows[1].outcome, 5);                  // expenses: the worst (260) is nearest, at or above it
    EXPECT_GT(rows[2].score, 0);                    // travel budget of the year (corporate 5310)
    EXPECT_GT(rows[4].score, 0);                    // Sales center expenses
    EXPECT_GT(rows[6].score, 0);                    // Production salaries (200 / 5110, vendor 001)
    EXPECT_NEAR(rows[6].score,
                Year::fy().scalar("SELECT yeartodateactual FROM accounts WHERE ccenterno = '200' AND accnumber = '5110'")
                        .toDouble() / 10000,
                1e-9);
    for (int i = 7; i < 10; ++i) {
        EXPECT_EQ(rows[i].score, -1) << rows[i].id.toStdString();   // not set up: no score
        EXPECT_EQ(rows[i].outcome, 0);
    }
}

TEST(Scoreboard, IndicatorsReadAndStoredBack)
{
    Year y;
    Year::clear();
    Year::fy().exec("INSERT INTO scoreboard (BmID, BMName, BmVal, BmAB, BmIndLow) VALUES ('02', 'Margin', 1000, 'A', NULL)");
    Year::fy().exec("INSERT INTO scoreboard (BmID, BMName, BmVal, BmIndLow) VALUES ('01', 'Costs', NULL, 2.5)");

    // Stored order, and a number column that holds nothing reads as nothing rather than 0.
    ScoreboardData d = loadScoreboard();
    ASSERT_EQ(d.indicators.size(), 2);
    EXPECT_EQ(d.indicators[0].id, "02");
    EXPECT_EQ(d.indicators[0].factor, 1000);
    EXPECT_FALSE(d.indicators[0].worst.has_value());
    EXPECT_EQ(d.indicators[1].id, "01");
    EXPECT_FALSE(d.indicators[1].factor.has_value());
    EXPECT_EQ(d.indicators[1].worst, 2.5);

    // Empty texts are stored as a blank, empty numbers as 0, and only the indicator's own row changes.
    IndicatorRecord changed = d.indicators[0];
    changed.name.clear();
    changed.ab.clear();
    changed.factor.reset();
    changed.best = 7;
    saveIndicator(changed);
    Database db = Year::fy();
    Recordset rs = db.query("SELECT BMName, BmAB, BmVal, BmIndHigh FROM scoreboard WHERE BmID = '02'");
    EXPECT_EQ(rs.text(0), " ");
    EXPECT_EQ(rs.text(1), " ");
    EXPECT_EQ(rs.real(2), 0);
    EXPECT_EQ(rs.real(3), 7);
    EXPECT_EQ(db.scalar("SELECT BMName FROM scoreboard WHERE BmID = '01'").toString(), "Costs");
}
