// The budget report layouts on the tutorial year: reference texts, the effect of each report
// option, fiscal month order, actual amounts and group totals, mask rows, charts, group and
// forecast lines, Portuguese captions, the logo rule.
#include "ReportsFixture.h"

#include "data/Database.h"
#include "reports/ui/ARCCenterActBud.h"
#include "reports/ui/ARCCenterBudget.h"
#include "reports/ui/ARCorpActBud.h"
#include "reports/ui/ARCorpBudget.h"
#include "reports/ui/ARForecastCenter.h"
#include "reports/ui/ARGroupBudget.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/PdfExport.h"
#include "platform/report/ReportTestSupport.h"
#include "support/GoldenFile.h"

#include <QDir>
#include <QImage>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

// Runs the budget, actual, group and forecast reports in memory and reads back what each control
// printed, where it stood and how its line was filled. A test sets options in the shared session,
// calls run() and then looks at the pages by control name; a report takes the options at run(), so
// one instance can be run again after a change. Expected amounts are literals or sums taken from
// the year's database. The fixture sets the options anew before each test, but within a test they
// stay as last set.
class BudgetReports : public ReportsTutorialYear {
protected:
    // The query must yield a raw Currency integer, which counts ten-thousandths: 140500000 stands
    // for 14,050.00. Summing these integers in SQL keeps the expected total exact, with no
    // rounding before amountText formats it.
    static Currency sumOf(const QString& sql)
    {
        Database db = Database::openApp(session().fyDatabaseFile);
        return Currency::fromRaw(db.scalar(sql).toLongLong());
    }
    // Looks at the first page only, and gives an empty optional when the control printed nothing
    // there. The report must have run and produced a page, since page 0 is taken without a check.
    static std::optional<report::PageItem> first(const report::Report& r, const QString& control)
    {
        return itemNamed(r.pages()->pages[0], control);
    }
};

const QColor White(255, 255, 255);
// The session's 8454016 as red, green and blue. The number holds red in its lowest byte: 12632319
// is 192 * 65536 + 192 * 256 + 255, hence the QColor(255, 192, 192) expected for that bar below.
const QColor LightGreen(128, 255, 128);

} // namespace

TEST_F(BudgetReports, CostCenterBudgetMatchesItsReference)
{
    ARCCenterBudget r;
    r.run();
    expectMatchesGolden(textOf(r), "reports/ui/golden/ARCCenterBudget.txt");
}

TEST_F(BudgetReports, CorporateBudgetWithMaskTotalsMatchesItsReference)
{
    session().rptMask = "Y";
    ARCorpBudget r;
    r.run();
    expectMatchesGolden(textOf(r), "reports/ui/golden/ARCorpBudget-mask.txt");
}

TEST_F(BudgetReports, OptionEffectsOnTheCostCenterBudget)
{
    // One set of options and what the first printed line must then show. An empty note also
    // matches a label that was not printed, because value(0) of an empty list is an empty string.
    struct Case {
        int noCents;
        int thousands;
        const char* greenBar;
        const char* level;
        const char* levelText;
        const char* firstCenter;
        const char* firstAccount;
        const char* january;   // the first line's January amount
        const char* note;
        QColor shaded;         // the second line of a cost center
    };
    // The first four rows cross the two amount options on one amount, 14,050.00: without cents
    // 14,050, in thousands 14.05, with both 14. The next two change only the bar colour, and the
    // last three only the level.
    const Case cases[] = {
        {0, 0, "8454016", "W", "Working cost centers", "100", "5110", "14,050.00", "", LightGreen},
        {1, 0, "8454016", "W", "Working cost centers", "100", "5110", "14,050", "", LightGreen},
        {0, 1, "8454016", "W", "Working cost centers", "100", "5110", "14.05", "All amounts / 1000", LightGreen},
        {1, 1, "8454016", "W", "Working cost centers", "100", "5110", "14", "All amounts / 1000", LightGreen},
        {0, 0, "12632319", "W", "Working cost centers", "100", "5110", "14,050.00", "", QColor(255, 192, 192)},
        {0, 0, "16777215", "W", "Working cost centers", "100", "5110", "14,050.00", "", White},
        {0, 0, "8454016", "S", "Summary cost centers", "800", "5110", "25,250.00", "", LightGreen},
        {0, 0, "8454016", "V", "Virtual cost centers", "900", "5110", "34,200.00", "", LightGreen},
        // no level set yet (the generation window's Document button): the working accounts of
        // every class
        {0, 0, "8454016", "", "Working cost centers", "100", "4110", "116,812.50", "", LightGreen},
    };
    // The session outlives each pass, so all four options are assigned every time; one left out
    // would keep the value of the case before.
    for (const Case& c : cases) {
        Session& s = session();
        s.rptNoCents = c.noCents;
        s.rptThousands = c.thousands;
        s.rptGreenBar = c.greenBar;
        s.rptLevel = c.level;
        // A new report for each case, so that nothing kept from an earlier run, such as a running
        // line count, can shift the shading checked below.
        ARCCenterBudget r;
        r.run();
        const std::string at = std::string(c.level) + " noCents " + std::to_string(c.noCents) + " thousands " +
                               std::to_string(c.thousands) + " bar " + c.greenBar;
        ASSERT_GT(r.pageCount(), 0) << at;
        EXPECT_EQ(printed(r, "Label25").value(0), c.levelText) << at;
        EXPECT_EQ(printed(r, "Field3").value(0), c.firstCenter) << at;
        EXPECT_EQ(printed(r, "txtAccounts_AccNumber").value(0), c.firstAccount) << at;
        EXPECT_EQ(printed(r, "txtjanbud").value(0), c.january) << at;
        EXPECT_EQ(printed(r, "Label39").value(0), c.note) << at;   // from the first page on
        const QList<QColor> fills = detailFills(r);
        // Guards the three indexed reads that follow. Lines alternate from white, so the second is
        // the shaded one; with bar 16777215 the shade is itself white and all three match.
        ASSERT_GE(fills.size(), 3) << at;
        EXPECT_EQ(fills[0], White) << at;
        EXPECT_EQ(fills[1], c.shaded) << at;
        EXPECT_EQ(fills[2], White) << at;
    }
}

TEST_F(BudgetReports, CostCenterBudgetActualAmountsInAFiscalYearFromApril)
{
    Session& s = session();
    s.rptAmounts = "A";
    // Moves only the order of the months. The data stays that of a year processed from January to
    // March, so January still has an actual amount while April, now in first place, prints 0.00.
    s.fyBegins = "04";
    ARCCenterBudget r;
    r.run();
    const report::Page& p = r.pages()->pages[0];
    EXPECT_EQ(textsOf(p, "Label17"), QStringList{"Cost Center - Expense - Actual to date"});
    // April opens the first month line, October the second, March ends it
    const int margin = 1440;
    // Month controls are named by calendar month and placed by fiscal position, six to a line and
    // 1680 twips apart. With April first, October is position 7 and opens the second line; March
    // is position 12, five steps to the right of it.
    EXPECT_EQ(itemNamed(p, "lbl4")->rect.topLeft(), QPoint(margin + 200, margin + 1000));
    EXPECT_EQ(itemNamed(p, "Lbl10")->rect.topLeft(), QPoint(margin + 200, margin + 1200));
    EXPECT_EQ(itemNamed(p, "Lbl3")->rect.topLeft(), QPoint(margin + 200 + 5 * 1680, margin + 1200));
    const auto april = itemNamed(p, "txtaprBud");
    const auto january = itemNamed(p, "txtjanbud");
    EXPECT_EQ(april->rect.left(), margin + 200);
    // January is position 10 of a year from April, so it is the fourth amount on the second line:
    // three steps of 1680 from the left edge, and one line of 270 below April.
    EXPECT_EQ(january->rect.left(), margin + 200 + 3 * 1680);
    EXPECT_EQ(january->rect.top() - april->rect.top(), 270);
    // the actual months and the year to date actual of 100 / 5110
    EXPECT_EQ(january->text, "14,250.65");
    EXPECT_EQ(april->text, "0.00");
    EXPECT_EQ(printed(r, "txtBudgetcy").value(0), "42,574.96");
    // the cost center's total is the exact sum of its accounts' actual to date
    const Currency center100 = sumOf("SELECT SUM(a.yeartodateactual) FROM accounts a JOIN budgetrules b ON "
                                     "a.ccenterno = b.ccenterno AND a.accnumber = b.accnumber "
                                     "WHERE a.ccenterno = '100' AND b.calcmode = 'E'");
    EXPECT_EQ(printed(r, "txtbudgetcygrand").value(0), amountText(center100, false, "##,###,###,##0.00"));
    EXPECT_EQ(printed(r, "Label41").size(), printed(r, "Field3").size());   // one total per cost center
    // the table of contents: cost center, then account
    ASSERT_FALSE(r.pages()->toc.isEmpty());
    // The backslash, doubled only for C++, separates the levels of a contents entry.
    EXPECT_EQ(r.pages()->toc[0].text, "100 Sales\\5110 Salaries");

    // a budget run of the same instance is back on the budget columns
    s.rptAmounts = "B";
    r.run();
    EXPECT_EQ(printed(r, "txtBudgetcy").value(0), "192,941.50");
    EXPECT_EQ(printed(r, "Label17").value(0), "Cost Center - Expense - Budget");
}

// Two working centers' rules name account 5110 differently: at summary and virtual level each
// report reads the account once per center, named by the rule of the first center.
TEST_F(BudgetReports, SummaryAndVirtualLevelsReadAnAccountOnceWithOneName)
{
    Database db = Database::openApp(session().fyDatabaseFile);
    // Center 100 comes before 110 and keeps the name Salaries, so that is the name expected. A
    // query that joined every rule of the account would return 5110 twice for a center, or show
    // Wages.
    db.exec("UPDATE budgetrules SET AccName = 'Wages' WHERE CcenterNo = '110' AND AccNumber = '5110'");
    const std::vector<std::pair<const char*, std::function<QString(const QString&)>>> reports = {
        {"cost-center budget", &ARCCenterBudget::query},
        {"cost-center actual and budget", &ARCCenterActBud::query},
        {"forecast", &ARForecastCenter::query},
    };
    for (const auto& [name, query] : reports)
        for (const char* level : {"S", "V"}) {
            SCOPED_TRACE(std::string(name) + " at level " + level);
            // Counts rows for each center and account pair; a count of 2 means the account was
            // read once per differing rule.
            QMap<QString, int> lines;
            QSet<QString> names5110;
            int rows = 0;
            for (Recordset rs = db.query(query(level), {"E"}); !rs.eof(); rs.moveNext(), ++rows) {
                const QString key = rs.text("ccenterno") + "/" + rs.text("accnumber");
                lines[key] += 1;
                if (rs.text("accnumber") == "5110") names5110 << rs.text("AccName");
            }
            // Without this an empty result would pass the loop below, which has nothing to check
            // when no rows came back.
            EXPECT_GT(rows, 0);
            for (auto it = lines.cbegin(); it != lines.cend(); ++it) EXPECT_EQ(it.value(), 1) << it.key().toStdString();
            EXPECT_EQ(names5110, QSet<QString>({"Salaries"}));
        }

    // The printed lines and the center's sum count 5110 once.
    session().rptLevel = "S";
    ARCCenterBudget r;
    r.run();
    const QStringList accounts = printed(r, "txtAccounts_AccNumber");
    ASSERT_GE(accounts.size(), 2);
    EXPECT_EQ(accounts[0], "5110");
    EXPECT_NE(accounts[1], "5110");
    EXPECT_EQ(printed(r, "txtBudgetrules_AccName").value(0), "Salaries");
    // The IN test takes each summary row of center 800 once, however many centers have a rule for
    // the account. A join to budgetrules would repeat the row for each matching rule and inflate
    // the expected total.
    EXPECT_EQ(printed(r, "txtJangrand").value(0),
              amountText(sumOf("SELECT SUM(janbud) FROM summary WHERE ccenterno = '800' AND accnumber IN "
                               "(SELECT accnumber FROM budgetrules WHERE calcmode = 'E')"),
                         false, "##,###,###,##0.00"));
}

// The first center's rule of 5110 is of another class: at summary and virtual level the
// account is named, in each class, by the first rule of that class, and the rules are read by
// account number through their index, never all of them.
TEST_F(BudgetReports, SummaryAndVirtualLevelsNameAnAccountByTheFirstRuleOfItsClass)
{
    Database db = Database::openApp(session().fyDatabaseFile);
    // Account 5110 now belongs to two classes: R through center 100 and E through the other
    // centers' rules. Taking the first rule regardless of class would name the expense lines Wage
    // income.
    db.exec("UPDATE budgetrules SET AccName = 'Wage income', CalcMode = 'R' WHERE CcenterNo = '100' AND AccNumber = '5110'");
    const std::vector<std::pair<const char*, std::function<QString(const QString&)>>> reports = {
        {"cost-center budget", &ARCCenterBudget::query},
        {"cost-center actual and budget", &ARCCenterActBud::query},
        {"forecast", &ARForecastCenter::query},
    };
    for (const auto& [name, query] : reports)
        for (const char* level : {"S", "V"}) {
            SCOPED_TRACE(std::string(name) + " at level " + level);
            for (const char* type : {"E", "R"}) {
                QStringList names5110;
                for (Recordset rs = db.query(query(level), {type}); !rs.eof(); rs.moveNext())
                    if (rs.text("accnumber") == "5110") names5110 << rs.text("AccName");
                EXPECT_FALSE(names5110.isEmpty()) << type;
                // The list may hold one entry for each center that has the account, so the check
                // is that the number of entries with the expected name equals the number of all
                // entries.
                EXPECT_EQ(names5110.count(), int(names5110.count(type == QLatin1String("E") ? "Salaries" : "Wage income")))
                    << type << ": " << names5110.join(", ").toStdString();
            }
            QStringList plan;
            for (Recordset rs = db.query("EXPLAIN QUERY PLAN " + query(level), {"E"}); !rs.eof(); rs.moveNext())
                plan << rs.text("detail");
            // In SQLite's plan a SCAN line reads a whole table and MATERIALIZE builds a subquery's
            // full result first, while an index lookup is reported as SEARCH. No line of the first
            // two kinds may mention budgetrules.
            EXPECT_TRUE(plan.filter(QRegularExpression("^(SCAN|MATERIALIZE) .*budgetrules", QRegularExpression::CaseInsensitiveOption))
                            .isEmpty())
                << plan.join(" / ").toStdString();
        }
}

TEST_F(BudgetReports, CorporateBudgetActualWithMaskRowsAndShadingAcrossRuns)
{
    Session& s = session();
    s.rptMask = "Y";
    s.rptAmounts = "A";
    ARCorpBudget r;
    r.run();
    EXPECT_EQ(printed(r, "Label17").value(0), "Corporate - Expenses - Actual to date");
    const QStringList accounts = printed(r, "txtAccNumber");
    QStringList sorted = accounts;
    sorted.sort();
    // Mask rows have account numbers of their own and must fall in place among the accounts, so
    // the printed list has to be in string order already.
    EXPECT_EQ(accounts, sorted);
    EXPECT_EQ(accounts.size(), 15 + 5);   // the class's accounts and its mask rows
    const int mask = accounts.indexOf("5100");
    ASSERT_GE(mask, 0);
    // The same index works across the lists of different controls only because each detail line
    // prints all of them, mask rows included. A control skipped on some lines would shift the
    // later entries.
    EXPECT_EQ(printed(r, "txtBudgetrules_AccName")[mask], "Total for mask  1");
    EXPECT_EQ(printed(r, "txtBudgetcy")[mask], "317,984.96");   // the mask row's actual to date
    // the counter of the shading runs on: 20 lines, so the next run starts white again ...
    EXPECT_EQ(r.lineCounter(), 20);
    s.rptMask = "N";
    r.run();
    EXPECT_EQ(printed(r, "txtAccNumber").size(), 15);
    EXPECT_EQ(detailFills(r).value(0), White);
    // ... and after 15 lines the next run's first line is shaded
    r.run();
    EXPECT_EQ(detailFills(r).value(0), LightGreen);
}

TEST_F(BudgetReports, ActualAndBudgetBandsWithAverageAndChart)
{
    Session& s = session();
    ARCCenterActBud r;
    r.run();
    EXPECT_EQ(printed(r, "Label17").value(0), "Cost Center - Expense - Actual Vs. Budget");
    EXPECT_EQ(printed(r, "Label38").value(0), "Working cost centers");
    EXPECT_EQ(printed(r, "txtAmonthAvg").value(0), "14191.65");   // 42,574.96 over 3 months
    EXPECT_EQ(printed(r, "txtjanactual").value(0), "14250.65");
    EXPECT_EQ(r.pages()->toc.value(0).text, "100 Sales\\5110 Salaries");
    const auto chart = first(r, "MSChart1");
    ASSERT_TRUE(chart);
    // Series 0 holds the actual amounts in red and series 1 the budget in blue. Values are indexed
    // from zero, so value(4) of the budget is May.
    ASSERT_EQ(chart->chart->series.size(), 2);
    EXPECT_EQ(chart->chart->categories.value(0), "Jan");
    EXPECT_EQ(chart->chart->series[0].values.value(0), 14250.65);
    EXPECT_EQ(chart->chart->series[1].values.value(4), 16800.0);
    EXPECT_EQ(chart->chart->series[0].color, QColor(255, 0, 0));
    EXPECT_EQ(chart->chart->series[1].color, QColor(0, 0, 255));
    // The label belongs to the chart and is printed once on each page; it disappears with the
    // chart when graphics are switched off below.
    EXPECT_EQ(printed(r, "Label35"), QStringList(r.pageCount(), "Actual"));

    // The chart writes its month labels whole on the page and in the PDF (names or numbers).
    QTemporaryDir dir;
    report::PdfExport pdf;
    pdf.fileName = dir.filePath("actbud.pdf");
    pdf.exportPages(*r.pages());
    // Nothing checks this image. It goes to the system's temporary folder, so unlike the PDF in
    // dir it remains after the test.
    report::PageRenderer::render(*r.pages(), 0, 96).save(QDir::temp().filePath("ARCCenterActBud.png"));
    const QRect box = chart->rect;   // twips: 20 to the point, pdftotext's unit
    const QString axis = runTool("pdftotext", {"-f", "1", "-l", "1", "-x", QString::number(box.left() / 20), "-y",
                                               QString::number(box.top() / 20), "-W", QString::number(box.width() / 20),
                                               "-H", QString::number(box.height() / 20), pdf.fileName, "-"});
    // A shortened label may end in three dots, in the single ellipsis character U+2026 or in the
    // vertical one U+22EE, so all three are ruled out.
    EXPECT_FALSE(axis.contains("...") || axis.contains(QChar(0x2026)) || axis.contains(QChar(0x22EE))) << axis.toStdString();
    const QStringList words = axis.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    int names = 0, numbers = 0;
    for (int m = 1; m <= 12; ++m) {
        // The short names come from the default locale, which the fixture sets to US English.
        names += words.contains(QLocale().monthName(m, QLocale::ShortFormat));
        numbers += words.contains(QString::number(m));
    }
    // Six of the twelve labels are enough, so the axis may leave some out. Names and numbers are
    // counted apart and the larger count decides, so three of each would fail.
    EXPECT_GE(qMax(names, numbers), 6) << axis.toStdString();

    // amounts in thousands without cents; the chart keeps the full amounts; no charts
    s.rptThousands = 1;
    s.rptNoCents = 1;
    s.rptNoGraphics = 1;
    s.fyBegins = "07";
    s.monthsProcessed = 0;
    r.run();
    // 14,250.65 / 1000 rounds to 14, and the year to date 42,574.96 / 1000 = 42.57 to 43.
    EXPECT_EQ(printed(r, "txtjanactual").value(0), "14");
    EXPECT_EQ(printed(r, "txtyeartodateactual").value(0), "43");
    EXPECT_EQ(printed(r, "txtAmonthAvg").value(0), "");   // no processed month, no average
    EXPECT_FALSE(first(r, "MSChart1"));
    EXPECT_TRUE(printed(r, "Label35").isEmpty());
    EXPECT_EQ(printed(r, "Label39").value(0), "All amounts / 1000");
    // July heads the left block, January the right one
    const report::Page& p = r.pages()->pages[0];
    EXPECT_EQ(itemNamed(p, "Lbl7")->rect.left(), 1440 + 120);
    EXPECT_EQ(itemNamed(p, "Lbl1")->rect.left(), 1440 + 4200);
    EXPECT_EQ(itemNamed(p, "Lbl7")->rect.top(), itemNamed(p, "Lbl1")->rect.top());

    // Runs with the options set above still in force: thousands, no cents, no charts and a year
    // from July. The checks here therefore keep to headings, line count and contents, which expect
    // no amounts.
    ARCorpActBud c;
    c.run();
    EXPECT_EQ(printed(c, "Label17").value(0), "Corporate - Expense - Actual Vs. Budget");
    EXPECT_EQ(printed(c, "Label20").value(0), "Report  ARABMWCA");
    EXPECT_EQ(printed(c, "txtAccNumber").size(), 15);
    EXPECT_EQ(c.pages()->toc.value(0).text, "5110 Salaries");
}

TEST_F(BudgetReports, GroupBudgetsAndTheirTotals)
{
    Session& s = session();
    s.fyBegins = "10";
    ARGroupCorpBud corp;
    corp.run();
    EXPECT_EQ(printed(corp, "Label17").value(0), "Corporate Group - Monthly Expense Budget");
    EXPECT_EQ(printed(corp, "Field1"), QStringList({"001", "004", "005"}));
    // Group 001 prints a blank account and still takes its place in the list, so index 1 is group
    // 004 in this list, in the contents and in the totals below.
    EXPECT_EQ(printed(corp, "txtAccounts_AccNumber"), QStringList({" ", "5110", "5210"}));
    EXPECT_EQ(corp.pages()->toc.value(1).text, "004\\5110");
    // the total is the exact sum of the twelve months
    EXPECT_EQ(printed(corp, "txtbudgetcy").value(1),
              amountText(sumOf("SELECT grcorpbjan + grcorpbfeb + grcorpbmar + grcorpbapr + grcorpbmay + grcorpbjun + "
                               "grcorpbjul + grcorpbaug + grcorpbsep + grcorpboct + grcorpbnov + grcorpbdec "
                               "FROM CorpGroup WHERE GRcorpGroup = '004'"),
                         false, "#########0.00"));
    // October opens the first line
    const report::Page& p = corp.pages()->pages[0];
    EXPECT_EQ(itemNamed(p, "Lbl10")->rect.topLeft(), QPoint(1440 + 2880, 1440 + 1000));
    EXPECT_EQ(itemNamed(p, "Lbl1")->rect.topLeft(), QPoint(1440 + 2880 + 3 * 1440, 1440 + 1000));
    EXPECT_EQ(itemNamed(p, "lbl4")->rect.topLeft(), QPoint(1440 + 2880, 1440 + 1200));

    s.rptAccType = "R";
    ARGroupPersBud pers;
    pers.run();
    EXPECT_EQ(printed(pers, "Label17").value(0), "Personal Group - Monthly Revenue Budget");
    EXPECT_EQ(printed(pers, "Field1"), QStringList({"002", "006"}));
    EXPECT_FALSE(first(pers, "Label1"));   // no account column
    EXPECT_EQ(itemNamed(pers.pages()->pages[0], "txtoctBud")->rect.left(), 1440 + 2000);
    EXPECT_EQ(pers.pages()->toc.value(1).text, "006");
}

TEST_F(BudgetReports, ForecastOfTheTutorialYear)
{
    ARForecastCenter r;
    r.run();
    const report::Page& p = r.pages()->pages[0];
    QStringList headings, words;
    // Both lists name the controls from left to right, seven planned columns and then the year.
    // With the first quarter fully processed it takes a single column, and the second is opened
    // into its months ahead of its own total.
    for (const char* n : {"Lblcol01", "Lblcol02", "Lblcol03", "lblcol04", "Lblcol05", "Lblcol06", "Lblcol07", "lblYTD"})
        headings << textsOf(p, n).value(0);
    for (const char* n : {"Lblcol11", "Lblcol22", "Lblcol33", "Lblcol44", "Lblcol55", "Lblcol66", "Lblcol77", "Lblcol88"})
        words << textsOf(p, n).value(0);
    EXPECT_EQ(headings, QStringList({"Q1", "Apr", "May", "Jun", "Q2", "Q3", "Q4", "YTD"}));
    EXPECT_EQ(words, QStringList({"Actual", "Projected", "Projected", "Projected", "Projected", "Projected", "Projected",
                                  "Projected"}));
    // 100 / 5110: January to March actual, the rest budget, and the year the sum of the quarters
    QStringList line;
    for (const char* n : {"ValCol1", "ValCol2", "ValCol3", "Valcol4", "Valcol5", "ValCol6", "ValCol7", "ValCol8"})
        line << textsOf(p, n).value(0);
    // The quarter columns add up to the year: 42574.96 + 47650.00 + 51570.75 + 51570.75 =
    // 193366.46. The months April to June are already inside the 47650.00 and are not added again.
    EXPECT_EQ(line, QStringList({"42574.96", "14050.00", "16800.00", "16800.00", "47650.00", "51570.75", "51570.75",
                                 "193366.46"}));
    EXPECT_EQ(textsOf(p, "txtcostcentername").value(0), "Sales");
    EXPECT_EQ(r.pages()->toc.value(0).text, "100 Sales\\5110 Salaries");

    // every month processed: four actual quarters, the other columns empty
    session().monthProcessed.fill(true);
    r.run();
    const report::Page& q = r.pages()->pages[0];
    EXPECT_EQ(textsOf(q, "Lblcol05").value(0), "");
    EXPECT_EQ(textsOf(q, "Lblcol44").value(0), "Actual");
    EXPECT_EQ(textsOf(q, "Valcol5").value(0), "");
    EXPECT_EQ(textsOf(q, "ValCol1").value(0), "42574.96");
}

TEST_F(BudgetReports, PortugueseCaptionsAndShortBlocks)
{
    Session& s = session();
    s.language = 1;
    ARCCenterBudget r;
    r.run();
    EXPECT_EQ(r.pages()->title, "Centro de Custo - Orçamento Mensal");
    EXPECT_EQ(printed(r, "Label17").value(0), "Centro de Custo - Despesas");   // no amounts word in Portuguese
    EXPECT_EQ(printed(r, "Lbl1").value(0), "Janeiro");
    EXPECT_EQ(printed(r, "Label41").value(0), "Cost Center Total");
    ARCorpBudget c;
    c.run();
    EXPECT_EQ(printed(c, "Label17").value(0), "Corporativo - Despesas - Orçado");

    // a block of three texts translates only what it reaches
    {
        // The braces end the life of this database object before the report runs and reads the
        // changed text.
        Database lang = Database::openApp("language.mdb");
        // The block starts with the number of texts in two digits, and each text ends with #. Here
        // the first becomes the title, the second Label17 and the third Label5.
        lang.exec("UPDATE Portuguese SET texto = '03Custo#Custo - Despesas#Ano:#' WHERE textid = 'HF060001'");
    }
    r.run();
    EXPECT_EQ(r.pages()->title, "Custo");
    EXPECT_EQ(printed(r, "Label5").value(0), "Ano:");
    EXPECT_EQ(printed(r, "LblCo").value(0), "Company");
    // This same instance printed Janeiro in its first run, so January here shows that a run goes
    // back to the English captions before it translates.
    EXPECT_EQ(printed(r, "Lbl1").value(0), "January");
    // without its block every caption stays English
    {
        Database lang = Database::openApp("language.mdb");
        lang.exec("DELETE FROM Portuguese WHERE textid = 'HF060001'");
    }
    r.run();
    EXPECT_EQ(r.pages()->title, "Cost Center - Monthly Budget");
    EXPECT_EQ(printed(r, "Label17").value(0), "Cost Center - Expense - Budget");
}

TEST_F(BudgetReports, LogoAndPageFrame)
{
    Session& s = session();
    s.logoFile = "logo.png";   // named but missing
    ARGroupPersBud r;
    r.run();
    EXPECT_FALSE(first(r, "Image2"));
    EXPECT_EQ(first(r, "LblCo")->rect.left(), 1440 + 7560);
    // The run itself blanks the name of a logo it could not find, which is why the name has to be
    // set again before the second run.
    EXPECT_EQ(s.logoFile, " ");

    QImage logo(40, 40, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(app.file("logo.png")));
    s.logoFile = "logo.png";
    r.run();
    ASSERT_TRUE(first(r, "Image2"));
    // With a logo the company label starts at 6750, without one at 7560.
    EXPECT_EQ(first(r, "LblCo")->rect.left(), 1440 + 6750);
    EXPECT_EQ(printed(r, "Label16").value(0), "Tutorial Company");
    // The fiscal year followed by its status letter, both from the session.
    EXPECT_EQ(printed(r, "Label23").value(0), "1992A");
    EXPECT_EQ(printed(r, "Label21").value(0), "Page  1");
    // The time is the recording desktop's fixed clock and the notation that of the fixture's US
    // locale; with the real clock or the machine's own locale this text would vary.
    EXPECT_EQ(printed(r, "Label24").value(0), "Generated at: 4/6/92 10:15:00 AM");
    EXPECT_EQ(r.tools(), QStringList{"Export"});
}
