/*
 * Drives the budget generation window as a user would, by mouse and keyboard, on a test year. A
 * test first prepares the session and the year's accounts, rules and history, then open() builds a
 * window on them, and generate() clicks the button and waits for the worker's run to end. Results
 * are read back from the widgets, the session's month options, the year's database and the
 * messages the test desktop records. The last two tests go on to the shared generation report,
 * which takes its properties from the open window.
 */
#include "../BudgetFixture.h"
#include "budget/ui/ARgera.h"
#include "budget/ui/FrmbudCalc.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/PdfExport.h"
#include "platform/report/ReportPreview.h"
#include "support/RunWaiting.h"

#include <QCheckBox>
#include <QDir>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QCloseEvent>

using namespace orv;
using namespace orv::budgettest;

namespace {

// Holds the test year and the window on it, with helpers that find widgets by object name. A test
// may call open() again to get a window in its starting state on the same year.
class GenerationWindow : public ::testing::Test {
protected:
    // Declared before the window, so that the window is destroyed first and does not outlive the
    // year it works on.
    BudgetYear year;
    std::unique_ptr<FrmbudCalc> window;

    void open()
    {
        // The new window is built before the assignment destroys the previous one, so on a second
        // call both exist for a moment.
        window = std::make_unique<FrmbudCalc>();
        window->show();
    }
    template <class W> W* get(const QString& name)
    {
        // A missing widget is reported by its name and the null pointer is still returned:
        // ASSERT_TRUE can not be used in a function that returns a value.
        W* w = window->findChild<W*>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    // The kinds are 'Y', 'N' and, for anything else, the Act box; months count from 1 to 12.
    QCheckBox* box(char kind, int m)
    {
        if (kind == 'Y') return get<QCheckBox>("Chkyes" + QString::number(m));
        // Object names are matched with their case, and the No box of month 3 is the one spelled
        // in lower case.
        if (kind == 'N') return get<QCheckBox>((m == 3 ? "chkno" : "Chkno") + QString::number(m));
        return get<QCheckBox>("Chkact" + QString::number(m));
    }
    // The ticked box of a month: "Y", "N", "A", "" (none) or several.
    QString ticked(int m)
    {
        // The letters are added in a fixed order, so two ticked boxes give a text such as "YN",
        // which equals none of the one-letter values the tests expect.
        QString t;
        if (box('Y', m)->isChecked()) t += "Y";
        if (box('N', m)->isChecked()) t += "N";
        if (box('A', m)->isChecked()) t += "A";
        return t;
    }
    // Clicks near the top left corner, not at the default centre: a check box wider than its mark
    // and caption does not react in the empty part.
    void click(char kind, int m) { QTest::mouseClick(box(kind, m), Qt::LeftButton, {}, QPoint(4, 4)); }
    // Generate, clicked; the run ends on its worker.
    void generate()
    {
        QTest::mouseClick(get<QPushButton>("Cmdlaunch"), Qt::LeftButton);
        // A failed wait leaves only this helper; the calling test goes on to its own checks.
        ASSERT_TRUE(test::waitForRun(window.get()));
    }
};

} // namespace

TEST_F(GenerationWindow, LoadsWithEveryMonthCalculated)
{
    session().budgetNumber = 4;
    // Starts from options the window does not load with, so the twelve ones below can only come
    // from opening it.
    session().monthOption.fill(0);
    open();
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(ticked(m), "Y") << m;
    EXPECT_EQ(session().monthOption, (std::array<int, 12>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    // The label names the run to come, one more than the number in the session.
    EXPECT_EQ(get<QLabel>("lblorca")->text(), "Budget number 5");
    EXPECT_TRUE(get<QPushButton>("Cmdlaunch")->isEnabled());
    EXPECT_FALSE(get<QPlainTextEdit>("Text6")->toPlainText().trimmed().isEmpty());
}

// Clicks on a month's boxes, by mouse or by the space key, from each state: the month always
// shows exactly one ticked box, and the option is the one it shows.
TEST_F(GenerationWindow, MonthOptionClicks)
{
    // The click under test falls on month 4, whose option is at index 3 of the session's array;
    // the clicks before it may also touch month 9.
    struct Case {
        const char* name;
        std::vector<std::pair<char, int>> before; // clicks that set up the state
        char click;
        QString ticked;
        int option;
    };
    // Unticking Yes or Act falls back to No, and unticking No falls back to Yes, so a month is
    // never without a box. In the last case April goes from Yes (1) to Act (2), back to Yes (1),
    // and the final click on Yes leaves No (0).
    const std::vector<Case> cases = {
        {"Yes: untick", {}, 'Y', "N", 0},
        {"Yes -> No", {}, 'N', "N", 0},
        {"Yes -> Act", {}, 'A', "A", 2},
        {"No -> Yes", {{'N', 4}}, 'Y', "Y", 1},
        {"No: untick", {{'N', 4}}, 'N', "Y", 1},
        {"No -> Act", {{'N', 4}}, 'A', "A", 2},
        {"Act -> Yes", {{'A', 4}}, 'Y', "Y", 1},
        {"Act -> No", {{'A', 4}}, 'N', "N", 0},
        {"Act: untick", {{'A', 4}}, 'A', "N", 0},
        {"Yes untick after an Act elsewhere", {{'A', 9}}, 'Y', "N", 0},
        {"No untick after an Act elsewhere", {{'N', 4}, {'A', 9}}, 'N', "Y", 1},
        {"Act -> Yes -> Yes: untick", {{'A', 4}, {'Y', 4}}, 'Y', "N", 0},
    };
    const QString letter = "NYA"; // the box of option 0, 1, 2
    for (bool byKey : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (byKey ? " (space key)" : " (mouse)"));
            // Opening sets all twelve options back to Yes, so no case starts from the clicks of
            // the one before.
            open();
            for (auto [kind, m] : c.before) click(kind, m);
            if (byKey) {
                box(c.click, 4)->setFocus();
                // Sends press and release; a check box toggles on the release of the space key.
                QTest::keyClick(box(c.click, 4), Qt::Key_Space);
            } else {
                click(c.click, 4);
            }
            EXPECT_EQ(ticked(4), c.ticked);
            EXPECT_EQ(session().monthOption[3], c.option);
            // Checks the box against the option expected above by way of its letter: option 2 is
            // 'A'. A row of the table whose two expectations disagree fails here.
            EXPECT_EQ(ticked(4), QString(letter[c.option]));
            // When the last click of the setup was on month 9, its Act must have survived the
            // click on April.
            if (!c.before.empty() && c.before.back().second == 9) {
                EXPECT_EQ(ticked(9), "A");
            }
        }
    }
}

// Generate does to each month what its ticked box shows: Yes calculates, Act copies the actual
// amount, No leaves the budget as it stands.
TEST_F(GenerationWindow, GenerateUsesTheTickedBoxOfEachMonth)
{
    // April can end in three distinct amounts, so the result tells which option was applied: 500
    // is the actual amount, 7 the budget already there, and 100 the calculated twelfth of 1200.
    year.center("100");
    year.processed({1, 2, 3, 4});
    year.year("fyhstavgLfy", -1);
    year.account("100", "5310", months({{4, 500}}), flat(money("7")));
    year.rule("100", "5310", "H");
    year.history("100", "5310", "2003", money("1200")); // 100 a month
    struct Case {
        const char* name;
        std::vector<char> clicks; // on April's boxes
        const char* april;
    };
    const std::vector<Case> cases = {
        {"Act then Yes: calculated", {'A', 'Y'}, "100.0000"},
        {"Act: the actual amount", {'A'}, "500.0000"},
        {"No: unchanged", {'N'}, "7.0000"},
        {"Act then Act again: No, unchanged", {'A', 'A'}, "7.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The run before has written April's budget. Without this reset the No case would find the
        // 500 left by the Act case instead of 7. Amounts are stored as the raw integer of the
        // money type.
        year.fy().exec("UPDATE accounts SET " + budgetColumn(4) + " = ?", {qint64(money("7").raw())});
        open();
        for (char k : c.clicks) click(k, 4);
        generate();
        EXPECT_EQ(year.budget("100", "5310")[3].toString(4).toStdString(), c.april);
        // Index 4 is May, which keeps its Yes: it is calculated in every case, whatever was chosen
        // for April.
        EXPECT_EQ(year.budget("100", "5310")[4].toString(4).toStdString(), "100.0000");
    }
}

TEST_F(GenerationWindow, PropertyGridAndSystemTables)
{
    // A year from April to March, so that the order of the month rows differs from the calendar's.
    year.year("fybegins", "04");
    year.year("fyends", "03");
    open();
    QTableWidget* grid = get<QTableWidget>("SSDBGrid1");
    // 25 properties in rows 0 to 24, then twelve months in rows 25 to 36; with this year April is
    // in row 25 and March in row 36.
    ASSERT_EQ(grid->rowCount(), 37);
    EXPECT_EQ(grid->item(0, 1)->text(), "2004");
    EXPECT_EQ(grid->item(1, 1)->text(), "Revised");
    EXPECT_EQ(grid->item(10, 1)->text(), "2003");
    EXPECT_EQ(grid->item(25, 0)->text(), QLocale::system().monthName(4));
    EXPECT_EQ(grid->item(36, 0)->text(), QLocale::system().monthName(3));
    EXPECT_EQ(grid->item(36, 1)->text(), "True");

    QTableWidget* tables = get<QTableWidget>("SSDBGrid2");
    ASSERT_EQ(tables->rowCount(), 13);
    auto* text1 = get<QPlainTextEdit>("Text1");
    // The text must be there before the click, or the empty text expected afterwards would prove
    // nothing.
    EXPECT_FALSE(text1->toPlainText().trimmed().isEmpty());
    // The item's rectangle is relative to the viewport, so the row has to be scrolled into view
    // for the click to reach it.
    tables->scrollToItem(tables->item(12, 0));
    QTest::mouseClick(tables->viewport(), Qt::LeftButton, {}, tables->visualItemRect(tables->item(12, 0)).center());
    EXPECT_EQ(text1->toPlainText(), "");
}

TEST_F(GenerationWindow, GenerateShowsTotalsAndDisablesItself)
{
    // Revenues 12,000, expenses 3,600, capital 2,400: net income 6,000.
    year.center("100");
    year.year("fyhstavgLfy", -1);
    // One account for each mode, so that each total comes from a single account and a mix-up
    // between the fields shows.
    for (auto [acc, mode, amount] : {std::tuple{"4110", "R", "12000"}, {"5310", "E", "3600"}, {"5910", "C", "2400"}}) {
        year.account("100", acc);
        year.rule("100", acc, "H", mode);
        year.history("100", acc, "2003", money(amount)); // a twelfth of it each month
    }
    // A set clock makes the time stamps checked below independent of when the test runs.
    year.desk.clock = QDateTime(QDate(2004, 6, 1), QTime(9, 0, 0));
    open();
    generate();

    const QLocale locale = QLocale::system();
    // The fields do not follow the order of the sums above: Text2 has the expenses, Text3 the
    // revenues, Text4 the capital and Text5 the net income.
    EXPECT_EQ(get<QLineEdit>("Text2")->text(), locale.toCurrencyString(3600.0));
    EXPECT_EQ(get<QLineEdit>("Text3")->text(), locale.toCurrencyString(12000.0));
    EXPECT_EQ(get<QLineEdit>("Text4")->text(), locale.toCurrencyString(2400.0));
    EXPECT_EQ(get<QLineEdit>("Text5")->text(), locale.toCurrencyString(6000.0));
    EXPECT_TRUE(get<QLineEdit>("Text5")->styleSheet().contains("#C0FFFF"));
    EXPECT_FALSE(get<QPushButton>("Cmdlaunch")->isEnabled());
    for (const char* b : {"ChkP1", "ChkP2", "Chkp3", "Chkp5", "Chkp6", "Chkp7", "Check1", "Check2", "Check3"})
        EXPECT_TRUE(get<QCheckBox>(b)->isChecked()) << b;
    EXPECT_EQ(year.desk.lastMessage().text, "Budget generation successfully completed!");
    const QString stamp = QLocale::system().toString(year.desk.clock, QLocale::ShortFormat);
    EXPECT_EQ(get<QTableWidget>("SSDBGrid1")->item(22, 1)->text(), stamp);
    EXPECT_EQ(get<QTableWidget>("SSDBGrid1")->item(23, 1)->text(), stamp);
    // Compared with the bar's own maximum, so the check does not depend on how many steps a run
    // has.
    EXPECT_EQ(get<QProgressBar>("ProgressBar1")->value(), get<QProgressBar>("ProgressBar1")->maximum());

    // A loss shows red; a new window counts the run.
    year.history("100", "5310", "2002", money("1"));
    // With 4110 counted as an expense no revenue account is left, so the net income falls below
    // zero.
    year.fy().exec("UPDATE budgetrules SET CalcMode = 'E' WHERE AccNumber = '4110'");
    // A second run needs a new window, because Generate stays disabled after a successful one.
    open();
    EXPECT_EQ(get<QLabel>("lblorca")->text(), "Budget number 2");
    generate();
    EXPECT_TRUE(get<QLineEdit>("Text5")->styleSheet().contains("#FF0000"));
}

// A run whose account totals can not be written keeps nothing: the window then shows none of its
// steps, totals or progress, and Generate stays for another run, which shows its own.
TEST_F(GenerationWindow, ARunThatKeepsNothingLeavesNoStepOrTotalShown)
{
    year.center("100");
    year.year("fyhstavgLfy", -1);
    year.account("100", "5310");
    year.rule("100", "5310", "H");
    year.history("100", "5310", "2003", money("1200"));
    // The trigger is stored in the database file itself, so it makes inserts into whatif fail on
    // whichever connection the run uses.
    year.fy().exec("CREATE TRIGGER refuse_whatif BEFORE INSERT ON whatif BEGIN SELECT RAISE(ABORT, 'no room'); END");
    open();
    const QStringList steps{"ChkP1", "ChkP2", "Chkp3", "Chkp5", "Chkp6", "Chkp7", "Check1", "Check2", "Check3"};
    QStringList shownWithTheFailure;
    // Read while the message is up, since the field is empty again once the run has ended.
    year.desk.onMessage = [&](const test::RecordedMessage&) {
        // The totals of the calculators came before the account totals failed.
        shownWithTheFailure << get<QLineEdit>("Text2")->text();
    };
    generate();
    // The handler writes to a local list, so it is taken off before the second run brings its own
    // message.
    year.desk.onMessage = {};
    EXPECT_TRUE(year.desk.lastMessage().text.contains("Nothing of this run was kept")) << year.desk.lastMessage().text.toStdString();
    ASSERT_EQ(shownWithTheFailure.size(), 1);
    // The total had been shown, so the empty fields below were cleared and not merely never
    // filled.
    EXPECT_FALSE(shownWithTheFailure.first().isEmpty());
    for (const char* box : {"Text2", "Text3", "Text4", "Text5"}) EXPECT_EQ(get<QLineEdit>(box)->text(), "") << box;
    for (const QString& step : steps) EXPECT_FALSE(get<QCheckBox>(step)->isChecked()) << step.toStdString();
    EXPECT_EQ(get<QProgressBar>("ProgressBar1")->value(), 0);
    EXPECT_TRUE(get<QPushButton>("Cmdlaunch")->isEnabled());
    // May would be 100 after a run that was kept; 0 shows that the calculated amounts were not
    // stored.
    EXPECT_EQ(year.budget("100", "5310")[4].toString(4).toStdString(), "0.0000");

    year.fy().exec("DROP TRIGGER refuse_whatif");
    // Clicked in the same window, without open(): the failed run must not have used up its one
    // generation.
    generate();
    EXPECT_EQ(year.desk.lastMessage().text, "Budget generation successfully completed!");
    // Twelve months of 100, with nothing carried over from the totals of the failed run.
    EXPECT_EQ(get<QLineEdit>("Text2")->text(), QLocale::system().toCurrencyString(1200.0));
    for (const QString& step : steps) EXPECT_TRUE(get<QCheckBox>(step)->isChecked()) << step.toStdString();
}

// The run goes on its own thread while the window's thread goes on: its messages come up there,
// Generate, Document, Close and the month options wait, and the close box is refused.
TEST_F(GenerationWindow, TheWindowStaysAliveAndTakesNoSecondRunWhileGenerating)
{
    year.center("100");
    year.year("fyhstavgLfy", -1);
    year.account("100", "5310");
    year.rule("100", "5310", "H");
    year.history("100", "5310", "2003", money("1200"));   // 100 a month
    open();
    QStringList duringRun;
    int runs = 0;
    // Runs whenever a message comes up. What it finds wrong is gathered as text and compared with
    // an empty list after the run, so a failure prints every finding.
    year.desk.onMessage = [&](const test::RecordedMessage& m) {
        if (QThread::currentThread() != qApp->thread()) duringRun << "shown off the window's thread: " + m.text;
        // The state is examined at the success message only, which comes up while the window still
        // counts as running.
        if (m.text != "Budget generation successfully completed!") return;
        ++runs;
        if (!window->running()) duringRun << "not running";
        for (const char* name : {"Cmdlaunch", "Command3", "Cmdexit", "Chkno4"})
            if (get<QWidget>(name)->isEnabled()) duringRun << QString(name) + " enabled";
        // Generate is disabled here, so this click must do nothing; a second run would bring a
        // second success message and raise the count above 1.
        QTest::mouseClick(get<QPushButton>("Cmdlaunch"), Qt::LeftButton);
        // A close event starts out accepted, so it reads as refused only if the window ignores it.
        QCloseEvent close;
        QCoreApplication::sendEvent(window.get(), &close);
        if (close.isAccepted()) duringRun << "closed";
    };
    generate();
    EXPECT_EQ(duringRun, QStringList());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(year.budget("100", "5310")[4].toString(4).toStdString(), "100.0000");
    EXPECT_FALSE(get<QPushButton>("Cmdlaunch")->isEnabled());   // once per window
    for (const char* name : {"Command3", "Cmdexit", "Chkno4"}) EXPECT_TRUE(get<QWidget>(name)->isEnabled()) << name;
}

TEST_F(GenerationWindow, GenerationReportPrintsTheWindowsProperties)
{
    session().companyName = "Tutorial Company";
    session().logoFile = " ";
    open();
    ARgera& report = ARgera::instance();
    report.run();
    // The cover and the page of properties.
    ASSERT_EQ(report.pageCount(), 2);
    QStringList texts;
    for (const report::Page& p : report.pages()->pages)
        for (const report::PageItem& it : p.items)
            if (it.type == report::PageItem::Type::Text) texts << it.text;
    EXPECT_TRUE(texts.contains("Budget Generation Report"));
    EXPECT_TRUE(texts.contains("Fiscal Year 2004 R"));
    EXPECT_TRUE(texts.contains("Fiscal Year 2004 R - Properties"));
    EXPECT_TRUE(texts.contains("Tutorial Company"));
    QTableWidget* grid = get<QTableWidget>("SSDBGrid1");
    EXPECT_TRUE(texts.contains(grid->item(24, 0)->text()));  // the 25th property
    EXPECT_TRUE(texts.contains(grid->item(33, 0)->text()));  // the ninth month
    EXPECT_FALSE(texts.contains(grid->item(34, 0)->text())); // the tenth month is not printed
    // The report moves the grid's current row as it prints and stops at row 34, the first one it
    // leaves out.
    EXPECT_EQ(grid->currentRow(), 34);

    EXPECT_TRUE(texts.contains("Page  2"));

    const QString pdf = year.app.file("ARgera.pdf");
    report::PdfExport e;
    e.fileName = pdf;
    e.exportPages(*report.pages());
    QProcess p;
    // The external pdftotext tool must be installed; "-" sends the text to standard output. If it
    // can not start, the wait below returns false and the test stops.
    p.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("This set of reports"));
    EXPECT_TRUE(text.contains("Fiscal Year 2004 R - Properties"));

    // The cover's title (48 pt) and description (28 pt) print whole: each font shrinks until
    // its text fits its box, on the page image as in the PDF.
    const QString flat = text.simplified();
    // Runs of white space, line breaks included, were reduced to single spaces, so a title wrapped
    // over lines still matches.
    EXPECT_TRUE(flat.contains("Budget Generation Report")) << flat.toStdString();
    EXPECT_TRUE(flat.contains("This set of reports documents how this budget was calculated.")) << flat.toStdString();
    // The image is only for looking at; no check reads it.
    report::PageRenderer::render(*report.pages(), 0, 96).save(QDir::temp().filePath("ARgera_cover.png"));
    const report::Page& cover = report.pages()->pages[0];
    for (auto [name, designed] : {std::pair{"Label43", 48.0}, std::pair{"Label44", 28.0}}) {
        std::optional<report::PageItem> label;
        for (const report::PageItem& it : cover.items)
            if (it.name == name) label = it;
        ASSERT_TRUE(label) << name;
        // The size must lie below the designed one but not under half of it: from 24 up to less
        // than 48 points for the title, from 14 up to less than 28 for the description.
        EXPECT_LT(label->font.pointSizeF(), designed) << name;
        EXPECT_GE(label->font.pointSizeF(), designed / 2) << name;
        QFont twips = label->font;
        // A point is 20 twips, so a 30 point font becomes 600 pixels high, and the text is
        // measured in the same unit as the label's box.
        twips.setPixelSize(qRound(label->font.pointSizeF() * 20));
        // Wraps at the box's width but may grow past its height, which is why both are compared
        // below.
        const QRectF need = QFontMetricsF(twips).boundingRect(QRectF(label->rect), Qt::TextWordWrap | label->alignment, label->text);
        EXPECT_LE(need.height(), label->rect.height()) << name;
        EXPECT_LE(need.width(), label->rect.width()) << name;
    }
    // A label whose text fits keeps its designed size.
    for (const report::PageItem& it : cover.items)
        if (it.name == "Label26") { EXPECT_DOUBLE_EQ(it.font.pointSizeF(), 14.5); }
}

TEST_F(GenerationWindow, DocumentShowsTheGenerationReportsLast)
{
    session().logoFile = " ";
    // Differs from the value expected after the click, so the check shows that Document sets it.
    session().rptGreenBar = "1";
    open();
    QTest::mouseClick(get<QPushButton>("Command3"), Qt::LeftButton);
    EXPECT_EQ(session().rptGreenBar, "8454016");
    // The button runs the same shared report object, so its preview can be examined from here.
    ASSERT_NE(ARgera::instance().preview(), nullptr);
    EXPECT_EQ(ARgera::instance().preview()->windowTitle(), "Generation Report");
    EXPECT_EQ(ARgera::instance().pageCount(), 2);
}
