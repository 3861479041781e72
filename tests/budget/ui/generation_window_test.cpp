#include "../BudgetFixture.h"
#include "budget/ui/ARgera.h"
#include "budget/ui/FrmbudCalc.h"
#include "platform/report/PdfExport.h"
#include "platform/report/ReportPreview.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace orv;
using namespace orv::budgettest;

namespace {

class GenerationWindow : public ::testing::Test {
protected:
    BudgetYear year;
    std::unique_ptr<FrmbudCalc> window;

    void open()
    {
        window = std::make_unique<FrmbudCalc>();
        window->show();
    }
    template <class W> W* get(const QString& name)
    {
        W* w = window->findChild<W*>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    QCheckBox* box(char kind, int m)
    {
        if (kind == 'Y') return get<QCheckBox>("Chkyes" + QString::number(m));
        if (kind == 'N') return get<QCheckBox>((m == 3 ? "chkno" : "Chkno") + QString::number(m));
        return get<QCheckBox>("Chkact" + QString::number(m));
    }
    // The ticked box of a month: "Y", "N", "A", "" (none) or several.
    QString ticked(int m)
    {
        QString t;
        if (box('Y', m)->isChecked()) t += "Y";
        if (box('N', m)->isChecked()) t += "N";
        if (box('A', m)->isChecked()) t += "A";
        return t;
    }
    void click(char kind, int m) { QTest::mouseClick(box(kind, m), Qt::LeftButton, {}, QPoint(4, 4)); }
};

} // namespace

TEST_F(GenerationWindow, LoadsWithEveryMonthCalculated)
{
    session().budgetNumber = 4;
    session().monthOption.fill(0);
    open();
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(ticked(m), "Y") << m;
    EXPECT_EQ(session().monthOption, (std::array<int, 12>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(get<QLabel>("lblorca")->text(), "Budget number 5");
    EXPECT_EQ(session().progressCaller, 1);
    EXPECT_TRUE(get<QPushButton>("Cmdlaunch")->isEnabled());
    EXPECT_FALSE(get<QPlainTextEdit>("Text6")->toPlainText().trimmed().isEmpty());
}

// One click on a month's boxes, from each state the handlers produce.
TEST_F(GenerationWindow, MonthOptionClicks)
{
    struct Case {
        const char* name;
        std::vector<std::pair<char, int>> before; // clicks that set up the state
        char click;
        QString ticked;
        int option;
        QString mark;
    };
    const std::vector<Case> cases = {
        {"Yes: untick", {}, 'Y', "N", 0, "N"},
        {"Yes -> No", {}, 'N', "N", 0, "N"},
        {"Yes -> Act", {}, 'A', "A", 2, "A"},
        {"No -> Yes", {{'N', 4}}, 'Y', "Y", 1, "Y"},
        {"No: untick", {{'N', 4}}, 'N', "Y", 1, "Y"},
        {"No -> Act", {{'N', 4}}, 'A', "A", 2, "A"},
        {"Act -> Yes: No shows, option 1", {{'A', 4}}, 'Y', "N", 1, "N"},
        {"Act -> No", {{'A', 4}}, 'N', "N", 0, "N"},
        {"Act: untick", {{'A', 4}}, 'A', "N", 0, "N"},
        {"Yes untick after an Act elsewhere", {{'A', 9}}, 'Y', "", 1, "A"},
        {"No untick after an Act elsewhere", {{'N', 4}, {'A', 9}}, 'N', "", 0, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        for (auto [kind, m] : c.before) click(kind, m);
        click(c.click, 4);
        EXPECT_EQ(ticked(4), c.ticked);
        EXPECT_EQ(session().monthOption[3], c.option);
        EXPECT_EQ(window->lastOptionMark(), c.mark);
    }
}

TEST_F(GenerationWindow, PropertyGridAndSystemTables)
{
    year.year("fybegins", "04");
    year.year("fyends", "03");
    open();
    QTableWidget* grid = get<QTableWidget>("SSDBGrid1");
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
    EXPECT_FALSE(text1->toPlainText().trimmed().isEmpty());
    tables->scrollToItem(tables->item(12, 0));
    QTest::mouseClick(tables->viewport(), Qt::LeftButton, {}, tables->visualItemRect(tables->item(12, 0)).center());
    EXPECT_EQ(text1->toPlainText(), "");
}

TEST_F(GenerationWindow, GenerateShowsTotalsAndDisablesItself)
{
    // Revenues 12,000, expenses 3,600, capital 2,400: net income 6,000.
    year.center("100");
    year.year("fyhstavgLfy", -1);
    for (auto [acc, mode, amount] : {std::tuple{"4110", "R", "12000"}, {"5310", "E", "3600"}, {"5910", "C", "2400"}}) {
        year.account("100", acc);
        year.rule("100", acc, "H", mode);
        year.history("100", acc, "2003", money(amount)); // a twelfth of it each month
    }
    year.desk.clock = QDateTime(QDate(2004, 6, 1), QTime(9, 0, 0));
    open();
    QTest::mouseClick(get<QPushButton>("Cmdlaunch"), Qt::LeftButton);

    const QLocale locale = QLocale::system();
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
    EXPECT_EQ(get<QProgressBar>("ProgressBar1")->value(), get<QProgressBar>("ProgressBar1")->maximum());

    // A loss shows red; a new window counts the run.
    year.history("100", "5310", "2002", money("1"));
    year.fy().exec("UPDATE budgetrules SET CalcMode = 'E' WHERE AccNumber = '4110'");
    open();
    EXPECT_EQ(get<QLabel>("lblorca")->text(), "Budget number 2");
    QTest::mouseClick(get<QPushButton>("Cmdlaunch"), Qt::LeftButton);
    EXPECT_TRUE(get<QLineEdit>("Text5")->styleSheet().contains("#FF0000"));
}

TEST_F(GenerationWindow, GenerationReportPrintsTheWindowsProperties)
{
    session().companyName = "Tutorial Company";
    session().logoFile = " ";
    open();
    ARgera& report = ARgera::instance();
    report.run();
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
    EXPECT_EQ(grid->currentRow(), 34);

    EXPECT_TRUE(texts.contains("Page  2"));

    const QString pdf = year.app.file("ARgera.pdf");
    report::PdfExport e;
    e.fileName = pdf;
    e.exportPages(*report.pages());
    QProcess p;
    p.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("This set of reports"));
    EXPECT_TRUE(text.contains("Fiscal Year 2004 R - Properties"));
}

TEST_F(GenerationWindow, DocumentShowsTheGenerationReportsLast)
{
    session().logoFile = " ";
    session().rptGreenBar = "1";
    open();
    QTest::mouseClick(get<QPushButton>("Command3"), Qt::LeftButton);
    EXPECT_EQ(session().rptGreenBar, "8454016");
    ASSERT_NE(ARgera::instance().preview(), nullptr);
    EXPECT_EQ(ARgera::instance().preview()->windowTitle(), "Generation Report");
    EXPECT_EQ(ARgera::instance().pageCount(), 2);
}
