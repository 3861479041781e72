// The analysis windows, opened offscreen and driven through their controls.
#include "../AnalysisFixture.h"
#include "analysis/ui/AnalysisWidgets.h"
#include "analysis/ui/FrmContrib.h"
#include "analysis/ui/FrmTop20.h"
#include "analysis/ui/Frmscoreboard.h"
#include "analysis/ui/Frmvariance.h"
#include "analysis/ui/Frmwhatif.h"
#include "analysis/ui/ScoreboardModel.h"
#include "analysis/ui/VarianceGridModel.h"
#include "platform/report/ReportTestSupport.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/PrinterService.h"
#include "shell/ui/MDIbudget.h"
#include "support/ChartChecks.h"
#include "support/HeldFile.h"
#include "support/LargeYear.h"
#include "support/TestAppFolder.h"
#include "support/ui/ShownLines.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>

#include <optional>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

using namespace orv;
using namespace orv::analysistest;
using analysisui::currencyText;

namespace {

template <class T>
T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c) ADD_FAILURE() << "no control " << name;
    return c;
}

void click(QWidget* w, const char* name)
{
    QWidget* c = child<QWidget>(w, name);
    if (c) QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(qMin(8, c->width() / 2), c->height() / 2));
}

void clickCell(QTableView* grid, int row, int column, Qt::MouseButton button = Qt::LeftButton)
{
    const QModelIndex i = grid->model()->index(row, column);
    grid->scrollTo(i);
    QTest::mouseClick(grid->viewport(), button, {}, grid->visualRect(i).center());
}

QString cell(QAbstractItemModel* m, int row, int column, int role = Qt::DisplayRole)
{
    return m->index(row, column).data(role).toString();
}

// The editor a grid has open (a list's own, or a line edit), or nullptr.
QWidget* openEditor(QTableView* grid)
{
    for (QWidget* w : grid->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible()) return w;
    return nullptr;
}

// A PDF printed through the printer service, as text.
struct PrintCapture {
    QTemporaryDir dir;
    QString pdf = dir.filePath("print.pdf");
    PrintCapture() { ui::PrinterService::instance().setPrintToFile(pdf); }
    ~PrintCapture() { ui::PrinterService::instance().setPrintToFile({}); }
    QString text() const { return test::runTool("pdftotext", {"-layout", pdf, "-"}); }
};

} // namespace

TEST(AnalysisWindows, VarianceGridsChartsAndDrillDown)
{
    Year y;
    Year::clear();
    session().fyBegins = "04";
    Year::center("100", "Sales");
    Year::center("200", "Plant");
    Year::rule("100", "5310", "Travel");
    Year::rule("100", "5320", "Phone");
    Year::rule("200", "4110", "Product sales", "R");
    Year::account("100", "5310", months({{1, 120}, {4, 4}}), months({{1, 100}, {4, 3}}));
    Year::account("100", "5320", months({{1, 80}}), months({{1, 100}}));
    Year::account("200", "4110", months({{4, 250}}), {});
    Year::centerTotals("100", "E", months({{1, 200}, {4, 4}}), months({{1, 200}, {4, 3}}), money(204), money(203));

    Frmvariance w;
    w.show();
    QTableView* g1 = w.accountGrid();
    QTableView* g2 = w.centerGrid();
    auto* m1 = w.accountModel();
    ASSERT_EQ(m1->rowCount(), 3);
    EXPECT_EQ(w.windowTitle(), "Variances");
    EXPECT_EQ(cell(m1, 0, 1), "5310 Travel");
    // A year beginning in April opens on April's columns (18..21), and the month box says so.
    EXPECT_EQ(child<QComboBox>(&w, "CboMstart")->currentText(), "04");
    EXPECT_EQ(child<QComboBox>(&w, "Cboperc")->currentText(), "15");
    for (QTableView* g : {g1, g2}) {
        EXPECT_FALSE(g->isColumnHidden(18));
        EXPECT_FALSE(g->isColumnHidden(21));
        EXPECT_TRUE(g->isColumnHidden(6));
        EXPECT_TRUE(g->isColumnHidden(22));
    }
    EXPECT_TRUE(g1->isColumnHidden(54));
    EXPECT_EQ(cell(m1, 0, 21), "33.33");
    EXPECT_EQ(cell(m1, 0, 21, analysisui::VarianceGridModel::StyleRole), "above Limit");

    // The first account is current: its center, description and quarters (Q1 April-June, Q4 January-March).
    EXPECT_EQ(child<QLabel>(&w, "Lblcenter")->text(), "Sales");
    EXPECT_EQ(child<QLabel>(&w, "Lblaccname")->text(), "Travel");
    EXPECT_EQ(child<QLabel>(&w, "Lbltypeacc")->text(), "E");
    ASSERT_EQ(w.centerModel()->rowCount(), 3);
    EXPECT_EQ(cell(w.centerModel(), 0, 1), "Total Expenses");
    EXPECT_EQ(cell(w.centerModel(), 1, 1), "Total Capital");
    EXPECT_EQ(cell(w.centerModel(), 2, 1), "Total Revenues");
    EXPECT_EQ(cell(w.centerModel(), 0, 5), "0.49");   // 204 against 203
    EXPECT_EQ(child<QLabel>(&w, "lblpcq1")->text(), "33.33 %");
    EXPECT_EQ(child<QLabel>(&w, "Lblpcq4")->text(), "20 %");
    EXPECT_EQ(w.chartValues(4), qMakePair(120.0, 100.0));
    QApplication::processEvents();   // the charts lay themselves out on queued events
    w.grab().save(QDir::temp().filePath("Frmvariance.png"));
    for (int q = 1; q <= 4; ++q)
        test::expectWholeAxisLabels(test::chartIn(child<QWidget>(&w, QString("MSChart%1").arg(q).toLatin1().constData())),
                                    QString("quarter %1").arg(q), 1, {QString("Q%1").arg(q)});

    // A right click before any month is picked asks for the vouchers of the month shown.
    clickCell(g1, 0, 0, Qt::RightButton);
    EXPECT_EQ(session().explainMonth, "04");
    EXPECT_EQ(session().explainAccount, "5310");

    // Another account of another center: the center grid is rebuilt (zeros for a center without totals).
    clickCell(g1, 2, 0);
    EXPECT_EQ(child<QLabel>(&w, "Lblcenter")->text(), "Plant");
    EXPECT_EQ(child<QLabel>(&w, "Lbltypeacc")->text(), "R");
    EXPECT_EQ(cell(w.centerModel(), 0, 0), "200");
    EXPECT_EQ(cell(w.centerModel(), 0, 5), "0.00");
    EXPECT_EQ(cell(m1, 2, 21), "100");   // no budget, actual above 0
    EXPECT_EQ(child<QLabel>(&w, "lblpcq1")->text(), "100 %");

    // Thresholds restyle at once; keys do nothing in the boxes.
    auto* perc = child<QComboBox>(&w, "Cboperc");
    QTest::keyClick(perc, Qt::Key_Down);
    EXPECT_EQ(perc->currentText(), "15");
    perc->setCurrentIndex(perc->findText("100"));
    EXPECT_EQ(cell(m1, 2, 21, analysisui::VarianceGridModel::StyleRole), "Normal");
    perc->setCurrentIndex(perc->findText("95"));
    EXPECT_EQ(cell(m1, 2, 21, analysisui::VarianceGridModel::StyleRole), "above Limit");
    auto* month = child<QComboBox>(&w, "CboMstart");
    month->setCurrentIndex(0);
    month->setCurrentIndex(month->findText("01"));
    month->setCurrentIndex(2);
    EXPECT_FALSE(g1->isColumnHidden(14));
    EXPECT_TRUE(g2->isColumnHidden(18));
    month->setCurrentIndex(0);
    EXPECT_EQ(cell(m1, 1, 9), "-20");
    EXPECT_EQ(cell(m1, 1, 9, analysisui::VarianceGridModel::StyleRole), "Normal");

    // A right click asks for the vouchers of the month picked and of the row under the pointer,
    // which becomes the current row.
    clickCell(g1, 0, 0);
    clickCell(g1, 1, 1, Qt::RightButton);
    EXPECT_EQ(session().explainMonth, "01");
    EXPECT_EQ(session().explainCenter, "100");
    EXPECT_EQ(session().explainAccount, "5320");
    EXPECT_EQ(session().explainMode, "W");
    EXPECT_EQ(g1->currentIndex().row(), 1);
    EXPECT_EQ(child<QLabel>(&w, "Lblaccname")->text(), "Phone");

    // Resizing an account column resizes the center grid's; not the other way round.
    g1->horizontalHeader()->resizeSection(2, 230);
    EXPECT_EQ(g2->columnWidth(2), 230);
    g2->horizontalHeader()->resizeSection(3, 50);
    EXPECT_NE(g1->columnWidth(3), 50);

    click(&w, "Cmdpie");
    EXPECT_TRUE(w.pieCharts());
    click(&w, "Cmdbar");
    EXPECT_FALSE(w.pieCharts());

    PrintCapture print;
    click(&w, "Cmdp2");
    const QString text = print.text();
    EXPECT_TRUE(text.contains("Variances greater than 95%")) << text.toStdString();
    EXPECT_TRUE(text.contains("1992 Current"));
    EXPECT_TRUE(text.contains("5310 Travel"));
}

// A year larger than the part of it the window reads at a time: the window shows at once with
// the first lines and the first one current, the rest come while the events go on, and all of
// them are the lines the read of the year gives. Print Accounts asked for meanwhile prints them
// all once the last line has come.
TEST(AnalysisWindows, VarianceFillsALargeYearAPartAtATime)
{
    Year y;
    test::addLargeCenters(2, 2600);
    QStringList expected;
    const auto text = [](const analysis::VarianceLine& l) {
        return QStringList{l.center, l.title, l.accountName, l.ytdActual.toString(), l.ytdBudget.toString(),
                           l.actual[0].toString(), l.budget[11].toString()}
            .join('|');
    };
    {
        Database db = Year::fy();
        for (const analysis::VarianceLine& l : analysis::loadVarianceLines(db)) expected << text(l);
    }
    Frmvariance w;
    w.show();
    auto* m1 = w.accountModel();
    EXPECT_GT(m1->rowCount(), 0);
    ASSERT_LT(m1->rowCount(), expected.size());
    EXPECT_EQ(w.accountGrid()->currentIndex().row(), 0);
    EXPECT_FALSE(child<QLabel>(&w, "Lblcenter")->text().isEmpty());

    PrintCapture print;
    click(&w, "Cmdp2");
    EXPECT_FALSE(QFileInfo::exists(print.pdf));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m1->rowCount() >= expected.size(); }));
    QStringList shown;
    for (int row = 0; row < m1->rowCount(); ++row) shown << text(m1->line(row));
    EXPECT_EQ(shown, expected);
    QApplication::processEvents();
    EXPECT_TRUE(print.text().contains("7599 Large 7599")) << "the held print has all the lines";
    EXPECT_TRUE(y.desk.messages.isEmpty());
}

// The grid reads the amounts of the lines it shows. With the year held by another program a
// line read again (a new threshold) shows its texts at once and says its amounts are not read
// (the reason as their tool tip), without waiting for the file; the user is told once, in words
// naming the file, as every window says a held file; the amounts show once the file is let go.
TEST(AnalysisWindows, VarianceAmountsAreReadAsTheLinesShow)
{
    Year y;
    Year::clear();
    Year::center("100", "Sales");
    Year::rule("100", "5310", "Travel");
    Year::rule("100", "5320", "Phone");
    Year::account("100", "5310", months({{1, 120}}), months({{1, 100}}));
    Year::account("100", "5320", months({{1, 80}}), months({{1, 100}}));
    // Accounts without a rule between the two lines, more than a walk over the year for the
    // first line's amounts passes: the second line's are read when it is asked for.
    for (int i = 0; i < 200; ++i) Year::account("100", QString("5310-%1").arg(i, 3, 10, QChar('0')), {}, {});
    Frmvariance w;
    w.show();
    auto* m1 = w.accountModel();
    ASSERT_EQ(m1->rowCount(), 2);
    EXPECT_EQ(cell(m1, 1, 9), "-20");
    std::optional<QSignalSpy> changed;
    {
        test::HeldFile held(session().fyDatabaseFile);
        child<QComboBox>(&w, "Cboperc")->setCurrentIndex(3);
        changed.emplace(m1, &QAbstractItemModel::dataChanged);
        EXPECT_EQ(cell(m1, 0, 1), "5310 Travel");
        EXPECT_EQ(cell(m1, 1, 1), "5320 Phone");
        EXPECT_EQ(cell(m1, 1, 9), analysisui::VarianceGridModel::notReadText());
        EXPECT_EQ(cell(m1, 1, 9, analysisui::VarianceGridModel::StyleRole), "Normal");
        EXPECT_EQ(cell(m1, 0, 9), analysisui::VarianceGridModel::notReadText());
        EXPECT_TRUE(cell(m1, 0, 9, Qt::ToolTipRole).contains("can not be read now"));
        QApplication::processEvents();
        ASSERT_EQ(y.desk.messages.size(), 1) << y.desk.messageTexts().join(" | ").toStdString();
        const QString said = y.desk.lastMessage().text;
        EXPECT_TRUE(said.startsWith("The amounts of the open fiscal year can not be read now.")) << said.toStdString();
        EXPECT_TRUE(said.contains(session().fyDatabaseFile + " is being changed by another user or program"))
            << said.toStdString();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !changed->isEmpty(); }, 3000));
    EXPECT_EQ(cell(m1, 1, 9), "-20");
    EXPECT_EQ(cell(m1, 0, 9), "20");
    // Said once: the amounts asked for again while the file was held said nothing more.
    EXPECT_EQ(y.desk.messages.size(), 1) << y.desk.messageTexts().join(" | ").toStdString();
}

// Scrolled through by its keys on years of the shapes real companies have (the tutorial, 75
// vendor numbers per account, long runs of accounts without a rule, a thousand centers), the
// account grid shows at every stop each line of one plain read of the year, amounts included,
// down to the year's last lines.
TEST(AnalysisWindows, VarianceShowsEveryLineAsThePlainReadOnEveryShape)
{
    struct Shape {
        const char* name;
        void (*make)();
    };
    const Shape shapes[] = {
        {"the tutorial year", [] {}},
        {"75 vendor numbers per account", [] { Year::manyVendors(75); }},
        {"long runs of accounts without a rule", [] { Year::manyVendors(3); Year::accountsWithoutRules(); }},
        {"1,000 centers", [] { Year::manyCenters(1000); }},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        Year y;
        shape.make();
        analysisui::VarianceGridModel plain(true, [] { return 15.0; }, nullptr);
        plain.setLines(Year::plainVarianceLines());
        Frmvariance w;
        w.resize(1000, 700);
        w.show();
        auto* m1 = w.accountModel();
        ASSERT_TRUE(QTest::qWaitFor([&] { return m1->rowCount() >= plain.rowCount(); }, 20000));
        ASSERT_EQ(m1->rowCount(), plain.rowCount());
        QTableView* grid = w.accountGrid();
        int stops = 0;
        const QString difference = test::firstDifferenceWhileScrolling(
            grid,
            [&](int row) {
                QStringList texts;
                for (int c = 0; c < plain.columnCount(); ++c)
                    if (!grid->isColumnHidden(c)) texts << cell(&plain, row, c);
                return texts;
            },
            &stops);
        EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
        EXPECT_GT(stops, 2);
        EXPECT_TRUE(y.desk.messages.isEmpty());
    }
}

// A new fiscal year is copied with its totals emptied, to be built with its budget: the center
// grid says its totals are not built (why, as their tool tip) rather than show 0.00 beside the
// accounts' amounts.
TEST(AnalysisWindows, VarianceCenterTotalsNotBuiltAreSaidSo)
{
    // In English and in Portuguese, the mark in the interface's language.
    for (const auto& [language, mark] : {std::pair{2, QString("not built")}, std::pair{1, QString("não calculado")}}) {
        SCOPED_TRACE(language);
        Year y;
        session().language = language;
        Year::fy().exec("DELETE FROM costcentertots");
        Frmvariance w;
        w.show();
        auto* m1 = w.accountModel();
        auto* m2 = w.centerGrid()->model();
        ASSERT_GT(m1->rowCount(), 0);
        EXPECT_NE(cell(m1, 0, 2), analysisui::VarianceGridModel::notReadText());
        ASSERT_EQ(m2->rowCount(), 3);
        for (int row = 0; row < 3; ++row) {
            if (language == 2)
                EXPECT_EQ(cell(m2, row, 1), QStringList({"Total Expenses", "Total Capital", "Total Revenues"}).at(row));
            EXPECT_EQ(cell(m2, row, 2), mark);
            EXPECT_TRUE(cell(m2, row, 2, Qt::ToolTipRole).contains("not built")) << row;
        }
        EXPECT_TRUE(y.desk.messages.isEmpty());
    }
}

TEST(AnalysisWindows, WhatifRunAndProjection)
{
    Year y;
    Year::clear();
    Year::whatif("EA", 3, 1000, 12000);
    Year::whatif("ES", 3, 500, 6000);
    Year::whatif("EC", 3, 300, 3600);
    Year::whatif("RA", 3, 2000, 20000);
    Year::whatif("CA", 3, 100, 1000);
    session().helpFile = y.app.file("orvapp.hlp");

    Frmwhatif w;
    w.show();
    auto* g1 = child<QTableView>(&w, "SSDBGrid1");
    auto* g2 = child<QTableView>(&w, "SSDBGrid2");
    auto value = [](QTableView* g, int row, int column) { return g->model()->index(row, column).data(Qt::UserRole).toDouble(); };
    EXPECT_EQ(w.windowTitle(), "What If");
    ASSERT_EQ(g2->model()->rowCount(), 13);
    EXPECT_EQ(cell(g2->model(), 2, 0), "3");
    EXPECT_EQ(cell(g2->model(), 2, 2), currencyText(1000));
    EXPECT_DOUBLE_EQ(value(g2, 2, 4), 900);       // 2000 - 1000 - 100
    EXPECT_DOUBLE_EQ(value(g2, 12, 4), 7000);     // the year totals of the table
    EXPECT_DOUBLE_EQ(value(g1, 2, 2), 1000);
    EXPECT_EQ(child<QLabel>(&w, "SSDBGrid1Caption")->text(), "New budget based on the assumptions");
    EXPECT_FALSE(child<QPushButton>(&w, "Cmdshow5")->isEnabled());
    ASSERT_EQ(w.chartData().labels.size(), 12);
    EXPECT_EQ(w.chartData().labels.first(), "Jan");
    EXPECT_EQ(w.chartData().series.size(), 4);
    QApplication::processEvents();
    w.grab().save(QDir::temp().filePath("Frmwhatif.png"));
    test::expectWholeAxisLabels(test::chartIn(child<QWidget>(&w, "MSChart1")), "what-if", 12, test::monthAxisTexts());

    // Expense contracts down 20: contracts 300 -> 240, the class 1000 -> 940.
    auto* econ = child<QLineEdit>(&w, "TxtEcon");
    click(&w, "ChkECon");
    click(&w, "ChkEConDown");
    EXPECT_FALSE(child<QCheckBox>(&w, "ChkEconUp")->isChecked());
    QTest::keyClicks(econ, "2x-0");   // only digits and the decimal separator
    EXPECT_EQ(econ->text(), "20");
    click(&w, "Cmdrun");
    EXPECT_DOUBLE_EQ(value(g1, 2, 2), 940);
    EXPECT_DOUBLE_EQ(value(g1, 12, 2), 11280);
    EXPECT_DOUBLE_EQ(value(g2, 2, 2), 1000);   // the base stays
    EXPECT_TRUE(child<QPushButton>(&w, "Cmdshow5")->isEnabled());

    // The All box takes the class as a whole: the source lines are unchecked and disabled.
    click(&w, "ChkEall");
    EXPECT_FALSE(child<QCheckBox>(&w, "ChkECon")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(&w, "ChkECon")->isEnabled());
    EXPECT_TRUE(child<QCheckBox>(&w, "ChkEallup")->isChecked());
    QTest::keyClicks(child<QLineEdit>(&w, "TxtEall"), "150");
    click(&w, "ChkEallDown");
    click(&w, "Cmdrun");
    EXPECT_EQ(child<QLineEdit>(&w, "TxtEall")->text(), "100");   // down above 100 becomes 100
    EXPECT_DOUBLE_EQ(value(g1, 2, 2), 0);
    EXPECT_DOUBLE_EQ(value(g1, 2, 4), 1900);
    click(&w, "ChkEall");
    EXPECT_TRUE(child<QCheckBox>(&w, "ChkECon")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(&w, "ChkECon")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(&w, "ChkEallup")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(&w, "ChkEallDown")->isChecked());
    click(&w, "Cmdrun");   // nothing checked: the base budget
    for (int r = 0; r < 13; ++r) EXPECT_DOUBLE_EQ(value(g1, r, 4), value(g2, r, 4));

    // Five years with Year 3 down 100: years 3 to 5 fall to 0.
    QTest::keyClicks(child<QLineEdit>(&w, "Txtyear3"), "100");
    click(&w, "Chky3down");
    click(&w, "Cmdshow5");
    EXPECT_EQ(child<QLabel>(&w, "SSDBGrid1Caption")->text(), "Projected budget for 5 years");
    EXPECT_EQ(g1->model()->headerData(0, Qt::Horizontal).toString(), "Year");
    ASSERT_EQ(g1->model()->rowCount(), 6);
    EXPECT_EQ(cell(g1->model(), 0, 0), "1992");
    EXPECT_DOUBLE_EQ(value(g1, 1, 1), 20000);
    EXPECT_DOUBLE_EQ(value(g1, 2, 1), 0);
    EXPECT_DOUBLE_EQ(value(g1, 5, 1), 40000);
    EXPECT_EQ(w.chartRows(), 5);
    EXPECT_EQ(w.chartData().labels, (QStringList{"1992", "1993", "1994", "1995", "1996"}));

    // No series: Redraw leaves the chart; Balance alone: one series.
    const Frmwhatif::ChartData before = w.chartData();
    for (const char* s : {"Check1", "Check2", "Check3", "Check4"}) click(&w, s);
    click(&w, "Cmdredraw");
    EXPECT_EQ(w.chartData().series, before.series);
    click(&w, "Check4");
    click(&w, "Cmdredraw");
    EXPECT_EQ(w.chartData().series, QStringList{"Balance"});
    click(&w, "Cmdrun");   // back to months
    EXPECT_EQ(w.chartRows(), 12);
    EXPECT_EQ(child<QLabel>(&w, "SSDBGrid1Caption")->text(), "New budget based on the assumptions");

    click(&w, "Cmdhelp");
    ASSERT_FALSE(y.desk.helpCalls.isEmpty());
    EXPECT_EQ(y.desk.helpCalls.last().contextId, 0);
}

TEST(AnalysisWindows, ScoreboardScoresEditsAndSaves)
{
    Year y;
    session().helpFile = y.app.file("orvapp.hlp");
    Frmscoreboard w;
    w.show();
    QTableView* grid = w.grid();
    analysisui::ScoreboardModel* m = w.model();
    using Col = analysisui::ScoreboardModel::Column;
    const int style = analysisui::ScoreboardModel::StyleRole;
    ASSERT_EQ(m->rowCount(), 10);
    EXPECT_EQ(w.windowTitle(), "Orvanta Scoreborad");
    // Revenues to date in thousands (528.13801) above the best 480: green up, 10.03 % above.
    EXPECT_EQ(m->cell(0, Col::Score), "528.1380");
    EXPECT_EQ(cell(m, 0, Col::Status, style), "GreenUp");
    EXPECT_EQ(cell(m, 0, Col::Direction, style), "GreenUpRedDown");
    EXPECT_EQ(m->cell(0, Col::Deviation), "10.03");
    EXPECT_EQ(cell(m, 0, Col::Reference), "2 - Company Revenues");
    // Expenses (449.48475), good below: nearest the worst 260, above it: green up for direction 1.
    EXPECT_EQ(m->cell(1, Col::Score), "449.4848");
    EXPECT_EQ(cell(m, 1, Col::Status, style), "GreenUp");
    EXPECT_EQ(m->cell(1, Col::Deviation), "72.88");
    EXPECT_EQ(m->cell(7, Col::Score), "");   // no reference yet
    EXPECT_EQ(cell(m, 7, Col::Status, style), "");
    EXPECT_EQ(m->cell(7, Col::Deviation), "0.00");

    // Before the first click in the grid the direction column has no list.
    const QModelIndex direction = m->index(0, Col::Direction);
    grid->setCurrentIndex(direction);
    grid->edit(direction);
    ASSERT_TRUE(openEditor(grid));
    EXPECT_TRUE(qobject_cast<QLineEdit*>(openEditor(grid)));
    QTest::keyClick(openEditor(grid), Qt::Key_Escape);

    // Keys into the constant of a reference 8 row stop at center and account size (3 + 4);
    // Backspace still acts.
    clickCell(grid, 6, Col::Constant);
    grid->edit(m->index(6, Col::Constant));
    auto* constant = qobject_cast<QLineEdit*>(openEditor(grid));
    ASSERT_TRUE(constant);
    constant->end(false);
    QTest::keyClicks(constant, "9");
    EXPECT_EQ(constant->text(), "2005110");
    QTest::keyClick(constant, Qt::Key_Backspace);
    EXPECT_EQ(constant->text(), "200511");
    QTest::keyClick(constant, Qt::Key_Escape);
    // No key reaches the reference column.
    clickCell(grid, 0, Col::Reference);
    QTest::keyClicks(grid, "5");
    EXPECT_FALSE(openEditor(grid));

    // A new objective mode counts at once: best only (200), 449.48 above it, good below: red up.
    clickCell(grid, 1, Col::Objective);
    grid->edit(m->index(1, Col::Objective));
    auto* mode = qobject_cast<QComboBox*>(openEditor(grid));
    ASSERT_TRUE(mode);
    mode->setCurrentIndex(3);
    Q_EMIT mode->activated(3);
    EXPECT_EQ(cell(m, 1, Col::Status, style), "RedUp");
    EXPECT_EQ(m->cell(1, Col::Deviation), "124.74");
    // The factor takes digits, the separator and a leading minus only.
    clickCell(grid, 1, Col::Factor);
    grid->edit(m->index(1, Col::Factor));
    auto* factor = qobject_cast<QLineEdit*>(openEditor(grid));
    ASSERT_TRUE(factor);
    factor->clear();
    QTest::keyClicks(factor, "-1x0-00");
    EXPECT_EQ(factor->text(), "-1000");
    QTest::keyClick(factor, Qt::Key_Backspace);
    QTest::keyClick(factor, Qt::Key_Return);
    // Leaving the row writes it.
    clickCell(grid, 2, Col::Name);
    Database db = Year::fy();
    EXPECT_EQ(db.scalar("SELECT BmIndFlag FROM scoreboard WHERE BmID = '02'").toString(),
              "3 - Compare against the best value only");
    EXPECT_DOUBLE_EQ(db.scalar("SELECT BmVal FROM scoreboard WHERE BmID = '02'").toDouble(), -100);
    EXPECT_EQ(m->cell(1, Col::Score), "-4494.8475");
    EXPECT_EQ(cell(m, 1, Col::Status, style), "GreenDown");   // below the best, good below
    EXPECT_EQ(m->cell(1, Col::Deviation), "-2347.42");

    // A zero objective cannot divide: no status, and the standards typed are kept.
    clickCell(grid, 2, Col::Average);
    grid->edit(m->index(2, Col::Average));
    auto* average = qobject_cast<QLineEdit*>(openEditor(grid));
    ASSERT_TRUE(average);
    average->clear();
    QTest::keyClicks(average, "0");
    QTest::keyClick(average, Qt::Key_Return);
    clickCell(grid, 3, Col::Name);
    EXPECT_EQ(m->cell(2, Col::Deviation), "0.00");
    EXPECT_EQ(m->cell(2, Col::Worst), "110000");
    EXPECT_EQ(m->cell(2, Col::Best), "80000");
    EXPECT_DOUBLE_EQ(db.scalar("SELECT BmIndLow FROM scoreboard WHERE BmID = '03'").toDouble(), 110000);

    // After a click the direction column offers its list with the two pictures.
    clickCell(grid, 4, Col::Direction);
    grid->edit(m->index(4, Col::Direction));
    auto* list = qobject_cast<QComboBox*>(openEditor(grid));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->objectName(), "SSDBDropDown1");
    EXPECT_EQ(list->count(), 2);
    QTest::keyClick(list, Qt::Key_Escape);

    PrintCapture print;
    click(&w, "cmdprint");
    const QString printed = print.text();
    EXPECT_TRUE(printed.contains("Scoreboard 1992 Current")) << printed.toStdString();
    // Fifteen columns print on the paper turned, every score whole with its sign, with the
    // status pictures.
    EXPECT_TRUE(test::runTool("pdfinfo", {print.pdf}).contains(QRegularExpression("Page size:\\s+792 x 612")));
    const QStringList words = printed.split(QRegularExpression("\\s+"));
    for (int r = 0; r < m->rowCount(); ++r)
        for (const int c : {int(Col::Score), int(Col::Deviation)})
            if (!m->cell(r, c).isEmpty()) { EXPECT_TRUE(words.contains(m->cell(r, c))) << m->cell(r, c).toStdString(); }
    EXPECT_TRUE(words.contains("-4494.8475"));
    EXPECT_TRUE(test::runTool("pdfimages", {"-list", print.pdf}).contains("image"));
    click(&w, "Cmdhelp");
    ASSERT_FALSE(y.desk.helpCalls.isEmpty());
    EXPECT_EQ(y.desk.helpCalls.last().contextId, 5000);

    // Closing writes the row being edited.
    clickCell(grid, 5, Col::Name);
    grid->edit(m->index(5, Col::Name));
    auto* name = qobject_cast<QLineEdit*>(openEditor(grid));
    ASSERT_TRUE(name);
    name->selectAll();
    QTest::keyClicks(name, "Customer service revenues");
    QTest::keyClick(name, Qt::Key_Return);
    w.close();
    EXPECT_EQ(db.scalar("SELECT BMName FROM scoreboard WHERE BmID = '06'").toString(), "Customer service revenues");
}

// Typing into a scoreboard cell as a person does: click, edit, select all, type, Return.
static void typeIntoCell(QTableView* grid, int row, int column, const QString& keys)
{
    clickCell(grid, row, column);
    grid->edit(grid->model()->index(row, column));
    QWidget* editor = openEditor(grid);
    ASSERT_TRUE(editor);
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (auto* box = qobject_cast<QComboBox*>(editor)) line = box->lineEdit();
    ASSERT_TRUE(line);
    line->selectAll();
    QTest::keyClicks(line, keys);
    QTest::keyClick(line, Qt::Key_Return);
}

// A row that has no score or no objective shows no status and no deviation from an earlier
// score, and stores none; a negative objective measures the deviation by its size; a number
// takes one decimal separator.
TEST(AnalysisWindows, ScoreboardRowsScoredAgain)
{
    using Col = analysisui::ScoreboardModel::Column;
    const int style = analysisui::ScoreboardModel::StyleRole;
    struct Edit {
        int column;
        const char* keys;
    };
    struct Case {
        const char* name;
        QList<Edit> edits;          // on row 0: revenues to date in thousands, 528.1380
        const char* score, *status, *deviation;
        double storedDeviation;
        const char* storedColumn;   // a stored field to compare, and its value
        QVariant stored;
    };
    const QList<Case> cases = {
        {"standards all 0", {{Col::Worst, "0"}, {Col::Average, "0"}, {Col::Best, "0"}}, "528.1380", "", "0.00", 0,
         "BmIndHigh", 0.0},
        {"no pair for the company totals", {{Col::AB, "X"}}, "", "", "0.00", 0, "BmAB", "X"},
        {"negative objective, above it", {{Col::Worst, "-500"}, {Col::Average, "-400"}, {Col::Best, "-300"}},
         "528.1380", "GreenUp", "276.05", 276.05, "BmIndLow", -500.0},
        {"one separator", {{Col::Worst, "1.2.3"}}, "528.1380", "GreenUp", "10.03", 10.03, "BmIndLow", 1.23},
    };
    for (const Case& c : cases) {
        Year y;
        Frmscoreboard w;
        w.show();
        analysisui::ScoreboardModel* m = w.model();
        ASSERT_EQ(cell(m, 0, Col::Status, style), "GreenUp");
        for (const Edit& e : c.edits) typeIntoCell(w.grid(), 0, e.column, e.keys);
        clickCell(w.grid(), 1, Col::Name);   // leaving the row scores and writes it
        EXPECT_EQ(m->cell(0, Col::Score), c.score) << c.name;
        EXPECT_EQ(cell(m, 0, Col::Status, style), c.status) << c.name;
        EXPECT_EQ(m->cell(0, Col::Deviation), c.deviation) << c.name;
        Database db = Year::fy();
        EXPECT_NEAR(db.scalar("SELECT Bmperc FROM scoreboard WHERE BmID = '01'").toDouble(), c.storedDeviation, 1e-9)
            << c.name;
        EXPECT_EQ(db.scalar(QString("SELECT %1 FROM scoreboard WHERE BmID = '01'").arg(c.storedColumn)), c.stored)
            << c.name;
    }
}

// Keys at the length limit of the name (55) and of a constant (center and account, 3 + 4):
// Backspace, Delete and typing over a selection act; a further character is refused.
// A list cell shows its text on two lines, its editor on one: while an entry is chosen its
// text shows whole (not its tail cut mid-word), in English and in Portuguese, within the grid.
TEST(AnalysisWindows, ScoreboardListEditorsShowTheirTextWhole)
{
    using Col = analysisui::ScoreboardModel::Column;
    for (const int language : {2, 1}) {
        Year y;
        session().language = language;
        ui::GridLayout::setFolderOverride(y.app.path());
        Frmscoreboard w;
        w.show();
        QTableView* grid = w.grid();
        for (const int column : {int(Col::Objective), int(Col::Direction)}) {
            clickCell(grid, 1, column);
            grid->edit(w.model()->index(1, column));
            auto* list = qobject_cast<QComboBox*>(openEditor(grid));
            ASSERT_TRUE(list) << column;
            ASSERT_TRUE(list->lineEdit());
            for (int i = 0; i < list->count(); ++i) {
                list->setCurrentIndex(i);
                QLineEdit* line = list->lineEdit();
                const int needed = line->fontMetrics().horizontalAdvance(line->text()) + 4;   // and its margins
                EXPECT_GE(line->width(), needed) << language << " " << line->text().toStdString();
                EXPECT_GE(list->geometry().left(), 0);
                EXPECT_LE(list->geometry().right(), grid->viewport()->width());
            }
            QTest::keyClick(list, Qt::Key_Escape);
        }
    }
}

TEST(AnalysisWindows, ScoreboardLengthLimits)
{
    using Col = analysisui::ScoreboardModel::Column;
    Year y;
    Frmscoreboard w;
    w.show();
    QTableView* grid = w.grid();
    struct Case {
        int row, column;
        QString full;
        std::function<void(QLineEdit*)> keys;
        QString expected;
    };
    const QString name55(55, 'n');
    auto type = [](const char* text) { return [text](QLineEdit* e) { QTest::keyClicks(e, text); }; };
    auto key = [](Qt::Key k) { return [k](QLineEdit* e) { QTest::keyClick(e, k); }; };
    auto overAll = [](const char* text) {
        return [text](QLineEdit* e) {
            e->selectAll();
            QTest::keyClicks(e, text);
        };
    };
    auto overFirst = [](const char* text) {
        return [text](QLineEdit* e) {
            e->setSelection(0, 1);
            QTest::keyClicks(e, text);
        };
    };
    const Case cases[] = {
        {5, Col::Name, name55, type("x"), name55},
        {5, Col::Name, name55, key(Qt::Key_Backspace), QString(54, 'n')},
        {5, Col::Name, name55, [](QLineEdit* e) { e->home(false); QTest::keyClick(e, Qt::Key_Delete); }, QString(54, 'n')},
        {5, Col::Name, name55, overAll("Service"), "Service"},
        {5, Col::Name, name55, overFirst("m"), "m" + QString(54, 'n')},
        {5, Col::Name, name55, overFirst("mm"), "m" + QString(54, 'n')},
        {6, Col::Constant, "2005110", type("9"), "2005110"},
        {6, Col::Constant, "2005110", key(Qt::Key_Backspace), "200511"},
        {6, Col::Constant, "2005110", overFirst("1"), "1005110"},
        {6, Col::Constant, "2005110", overAll("1005"), "1005"},
    };
    for (const Case& c : cases) {
        clickCell(grid, c.row, c.column);
        grid->edit(w.model()->index(c.row, c.column));
        auto* line = qobject_cast<QLineEdit*>(openEditor(grid));
        ASSERT_TRUE(line);
        line->setText(c.full);
        line->end(false);
        c.keys(line);
        EXPECT_EQ(line->text(), c.expected) << c.full.toStdString();
        QTest::keyClick(line, Qt::Key_Escape);
    }
}

TEST(AnalysisWindows, Top20RankingByClassAndMeasure)
{
    Year y;
    ui::GridLayout::setFolderOverride(y.app.path());
    FrmTop20 w;
    w.show();
    QStandardItemModel* m = w.model();
    Database db = Year::fy();
    const int expenses = db.scalar("SELECT COUNT(*) FROM corporate WHERE acctype = 'E'").toInt();
    const int revenues = db.scalar("SELECT COUNT(*) FROM corporate WHERE acctype = 'R'").toInt();
    EXPECT_EQ(m->rowCount(), expenses);
    EXPECT_TRUE(QFileInfo::exists(y.app.file("orvgrid.grd")));
    EXPECT_EQ(child<QLabel>(&w, "SSDBGrid1Caption")->text(), "Ranking:  Expense accounts");
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), "Actual-Year to date");
    EXPECT_EQ(child<QLabel>(&w, "Label2")->text(), currencyText(449484.75));
    const QString sentence = child<QLabel>(&w, "Label1")->text();
    EXPECT_TRUE(sentence.contains(" Expense accounts represent(s) ")) << sentence.toStdString();
    EXPECT_TRUE(sentence.endsWith("% of all expenses"));
    EXPECT_EQ(w.chart()->title(), "Expense accounts");
    EXPECT_EQ(w.chart()->points().values.size(), qMin(20, expenses));
    EXPECT_FALSE(child<QPlainTextEdit>(&w, "Text1")->toPlainText().trimmed().isEmpty());

    // Revenues: the totals follow at once, the ranking at Run.
    click(&w, "Chkrev");
    EXPECT_FALSE(child<QCheckBox>(&w, "Chkexp")->isChecked());
    EXPECT_EQ(child<QLabel>(&w, "Label2")->text(), currencyText(528138.01));
    EXPECT_EQ(m->rowCount(), expenses);
    click(&w, "Cmrun");
    EXPECT_EQ(m->rowCount(), revenues);
    EXPECT_EQ(child<QLabel>(&w, "SSDBGrid1Caption")->text(), "Ranking:  Revenue accounts");
    EXPECT_TRUE(child<QLabel>(&w, "Label1")->text().endsWith(" of all revenues."));
    double shares = 0;
    for (int r = 0; r < m->rowCount(); ++r) shares += cell(m, r, 3).toDouble();
    EXPECT_NEAR(shares, 100, 0.05);

    // The deviation; checking Budget while it is on ends with Budget (the class stays).
    click(&w, "Chkvar");
    EXPECT_FALSE(child<QCheckBox>(&w, "Chkactual")->isChecked());
    click(&w, "Cmrun");
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), "Budget deviation");
    EXPECT_TRUE(child<QLabel>(&w, "Label1")->text() == " " ||
                child<QLabel>(&w, "Label1")->text().endsWith(" of the budget balance."));
    click(&w, "Chkbudget");
    EXPECT_FALSE(child<QCheckBox>(&w, "Chkactual")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(&w, "Chkbudget")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(&w, "Chkvar")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(&w, "Chkrev")->isChecked());
    click(&w, "Cmrun");
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), "Budget-Fiscal year");
    EXPECT_TRUE(child<QLabel>(&w, "Label1")->text() == " " ||
                child<QLabel>(&w, "Label1")->text().endsWith(" of all revenues."));

    // Keys do nothing in the grid; a right click lists the vouchers of the account under the pointer.
    click(&w, "Chkexp");
    click(&w, "Cmrun");
    clickCell(w.grid(), 1, 0);
    QTest::keyClick(w.grid(), Qt::Key_Down);
    EXPECT_EQ(w.grid()->currentIndex().row(), 1);
    clickCell(w.grid(), 3, 1, Qt::RightButton);
    EXPECT_EQ(session().explainMode, "G");
    EXPECT_EQ(session().explainAccount, cell(m, 3, 0));

    PrintCapture print;
    click(&w, "Cmdprtranking");
    EXPECT_TRUE(print.text().contains("1992 Current"));
    EXPECT_TRUE(print.text().contains(cell(m, 0, 1)));
    ui::GridLayout::setFolderOverride(orv::test::scratchFolder());
}

// The measure and class boxes: what the user checks last holds; only clearing the deviation
// itself goes back to the actual of the expenses.
TEST(AnalysisWindows, Top20MeasureChoiceHolds)
{
    Year y;
    ui::GridLayout::setFolderOverride(y.app.path());
    struct Case {
        QStringList clicks;
        const char* checked;   // Chkactual, Chkbudget, Chkvar, Chkexp, Chkrev as 1/0
        const char* caption;   // value column after Run
    };
    const Case cases[] = {
        {{"Chkvar", "Chkbudget"}, "01010", "Budget-Fiscal year"},
        {{"Chkvar", "Chkactual"}, "10010", "Actual-Year to date"},
        {{"Chkrev", "Chkvar", "Chkbudget"}, "01001", "Budget-Fiscal year"},
        {{"Chkrev", "Chkvar", "Chkactual"}, "10001", "Actual-Year to date"},
        {{"Chkrev", "Chkvar", "Chkvar"}, "10010", "Actual-Year to date"},
        {{"Chkbudget", "Chkvar", "Chkvar"}, "10010", "Actual-Year to date"},
        {{"Chkbudget", "Chkbudget"}, "10010", "Actual-Year to date"},
        {{"Chkactual"}, "01010", "Budget-Fiscal year"},
        {{"Chkbudget", "Chkvar"}, "00110", "Budget deviation"},
    };
    for (const Case& c : cases) {
        FrmTop20 w;
        w.show();
        for (const QString& box : c.clicks) click(&w, box.toLatin1().constData());
        QString checked;
        for (const char* box : {"Chkactual", "Chkbudget", "Chkvar", "Chkexp", "Chkrev"})
            checked += child<QCheckBox>(&w, box)->isChecked() ? '1' : '0';
        const std::string name = c.clicks.join(",").toStdString();
        EXPECT_EQ(checked, c.checked) << name;
        click(&w, "Cmrun");
        EXPECT_EQ(w.model()->headerData(2, Qt::Horizontal).toString(), c.caption) << name;
    }
    ui::GridLayout::setFolderOverride(orv::test::scratchFolder());
}

// The drill-down of a row is that of the ranking shown: an account typed after the last Run
// counts only from the next Run.
TEST(AnalysisWindows, ContributionDrillDownFollowsTheRanking)
{
    Year y;
    ui::GridLayout::setFolderOverride(y.app.path());
    FrmContrib w;
    w.show();
    auto* combo = child<QComboBox>(&w, "SSDBCombo1");
    auto typeAccount = [combo](const QString& account) {
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), account);
    };
    typeAccount("5310");
    click(&w, "Cmrun");
    ASSERT_GE(w.model()->rowCount(), 2);
    struct Case {
        const char* typed;   // typed without Run, nullptr for none
        bool run;
        const char* account; // drill-down account
    };
    const Case cases[] = {{nullptr, false, "5310"}, {"5110", false, "5310"}, {"5110", true, "5110"},
                          {"4110", false, "5110"}};
    for (const Case& c : cases) {
        if (c.typed) typeAccount(c.typed);
        if (c.run) click(&w, "Cmrun");
        ASSERT_GE(w.model()->rowCount(), 2);
        session().explainAccount.clear();
        clickCell(w.grid(), 1, 0);
        clickCell(w.grid(), 1, 0, Qt::RightButton);
        EXPECT_EQ(session().explainMode, "R");
        EXPECT_EQ(session().explainCenter, cell(w.model(), 1, 0));
        EXPECT_EQ(session().explainAccount, c.account) << (c.typed ? c.typed : "-");
    }
    ui::GridLayout::setFolderOverride(orv::test::scratchFolder());
}

TEST(AnalysisWindows, ContributionOfTheCenters)
{
    Year y;
    ui::GridLayout::setFolderOverride(y.app.path());
    FrmContrib w;
    w.show();
    QStandardItemModel* m = w.model();
    auto* combo = child<QComboBox>(&w, "SSDBCombo1");
    EXPECT_EQ(combo->currentText(), "5110");
    EXPECT_EQ(w.accountName(), "Salaries");
    EXPECT_EQ(child<QLabel>(&w, "SSDBGrid1Caption")->text(), "Ranking  Salaries");
    ASSERT_EQ(m->rowCount(), 6);
    double shares = 0;
    for (int r = 0; r < 6; ++r) shares += cell(m, r, 3).toDouble();
    EXPECT_NEAR(shares, 100, 0.03);
    EXPECT_GE(m->item(0, 2)->data(Qt::UserRole).toDouble(), m->item(1, 2)->data(Qt::UserRole).toDouble());
    EXPECT_EQ(w.chart()->points().values.size(), 6);
    EXPECT_EQ(w.chart()->title(), "Salaries");
    EXPECT_TRUE(QFileInfo::exists(FrmContrib::layoutFile()));

    // Summary centers by budget.
    auto* level = child<QListWidget>(&w, "Lstlevel");
    QTest::mouseClick(level->viewport(), Qt::LeftButton, {}, level->visualItemRect(level->item(1)).center());
    click(&w, "Chkbudget");
    EXPECT_FALSE(child<QCheckBox>(&w, "Chkactual")->isChecked());
    click(&w, "Cmrun");
    ASSERT_EQ(m->rowCount(), 2);
    QStringList names{cell(m, 0, 1), cell(m, 1, 1)};
    names.sort();
    EXPECT_EQ(names, (QStringList{"Commercial", "Operations"}));
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), "Budget-Fiscal year");

    // Another account chosen from the list; ranked at Run under its name.
    const int travel = combo->findText("5310");
    ASSERT_GE(travel, 0);
    combo->setCurrentIndex(travel);
    Q_EMIT combo->activated(travel);
    EXPECT_EQ(w.accountName(), "Travel");
    QTest::mouseClick(level->viewport(), Qt::LeftButton, {}, level->visualItemRect(level->item(0)).center());
    click(&w, "Cmrun");
    EXPECT_EQ(child<QLabel>(&w, "SSDBGrid1Caption")->text(), "Ranking  Travel");
    EXPECT_EQ(m->rowCount(), 6);   // every working center carries travel

    clickCell(w.grid(), 2, 0);
    clickCell(w.grid(), 2, 0, Qt::RightButton);
    EXPECT_EQ(session().explainMode, "R");
    EXPECT_EQ(session().explainCenter, cell(m, 2, 0));
    EXPECT_EQ(session().explainAccount, "5310");
    ui::GridLayout::setFolderOverride(orv::test::scratchFolder());
}

// The rankings show a stored half cent as the reports do, rounded half to even: 26,958.625 as
// 26,958.62, 26,958.635 as 26,958.64.
TEST(AnalysisWindows, RankingsRoundShownAmountsAsTheReports)
{
    Year y;
    ui::GridLayout::setFolderOverride(y.app.path());
    Database db = Year::fy();
    const QString center = db.scalar("SELECT MIN(ccenterno) FROM accounts WHERE accnumber = '5110'").toString();
    db.exec("UPDATE accounts SET yeartodateactual = 269586250 WHERE accnumber = '5110' AND ccenterno = ?", {center});
    db.exec("UPDATE corporate SET yeartodateactual = 269586350, yeartodatebudget = 269586250 WHERE accnumber = '5110'");
    const QString even = QLocale().toCurrencyString(26958.62);
    const QString up = QLocale().toCurrencyString(26958.64);
    const auto rowOf = [](QStandardItemModel* m, const QString& key) {
        for (int r = 0; r < m->rowCount(); ++r)
            if (cell(m, r, 0) == key) return r;
        return -1;
    };

    FrmContrib contrib;
    contrib.show();
    int r = rowOf(contrib.model(), center);
    ASSERT_GE(r, 0);
    EXPECT_EQ(cell(contrib.model(), r, 2), even);

    FrmTop20 top;
    top.show();
    r = rowOf(top.model(), "5110");
    ASSERT_GE(r, 0);
    EXPECT_EQ(cell(top.model(), r, 2), up);
    EXPECT_EQ(cell(top.model(), r, 4), even);
    ui::GridLayout::setFolderOverride(orv::test::scratchFolder());
}

// A right click in either ranking grid lists the vouchers of the row under the pointer, which
// becomes the current row: right after Run, over another current row, and again after a Run;
// below the last row it lists nothing.
TEST(AnalysisWindows, RankingRightClickActsOnTheRowUnderThePointer)
{
    Year y;
    ui::GridLayout::setFolderOverride(y.app.path());
    struct Window {
        const char* name;
        std::function<analysisui::RankingWindow*()> make;
        const char* mode;
        bool center;   // the row names a center (else an account)
    };
    const Window windows[] = {{"FrmTop20", [] { return new FrmTop20; }, "G", false},
                              {"FrmContrib", [] { return new FrmContrib; }, "R", true}};
    for (const Window& win : windows) {
        std::unique_ptr<analysisui::RankingWindow> w(win.make());
        w->show();
        QStandardItemModel* m = w->model();
        QTableView* grid = w->grid();
        ASSERT_GE(m->rowCount(), 4) << win.name;
        auto listed = [&] { return win.center ? session().explainCenter : session().explainAccount; };
        struct Step {
            const char* what;
            bool run;
            int leftRow;   // left-clicked first, -1 for none
            int rightRow;
        };
        const Step steps[] = {{"right after Run", true, -1, 2}, {"over another current row", false, 0, 3},
                              {"after a Run with a row current", true, -1, 1}};
        for (const Step& st : steps) {
            if (st.leftRow >= 0) clickCell(grid, st.leftRow, 0);
            if (st.run) click(w.get(), "Cmrun");
            session().explainCenter.clear();
            session().explainAccount.clear();
            session().explainMode.clear();
            clickCell(grid, st.rightRow, 1, Qt::RightButton);
            const std::string name = std::string(win.name) + ", " + st.what;
            EXPECT_EQ(session().explainMode, win.mode) << name;
            EXPECT_EQ(listed(), cell(m, st.rightRow, 0)) << name;
            EXPECT_EQ(grid->currentIndex().row(), st.rightRow) << name;
        }
        // Below the rows: nothing under the pointer, nothing listed.
        grid->resize(grid->width(), grid->rowViewportPosition(m->rowCount() - 1) + 200);
        const int below = grid->rowViewportPosition(m->rowCount() - 1) + grid->rowHeight(m->rowCount() - 1) + 20;
        ASSERT_LT(below, grid->viewport()->height()) << win.name;
        session().explainMode.clear();
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, QPoint(10, below));
        EXPECT_EQ(session().explainMode, "") << win.name;
    }
    ui::GridLayout::setFolderOverride(orv::test::scratchFolder());
}

// Run ranks the account in the box under its own name, picked from the list or typed; an account
// that does not exist is told and the ranking shown stays.
TEST(AnalysisWindows, ContributionNamesWhatWasRanked)
{
    Year y;
    ui::GridLayout::setFolderOverride(y.app.path());
    FrmContrib w;
    w.show();
    auto* combo = child<QComboBox>(&w, "SSDBCombo1");
    struct Case {
        const char* typed;
        const char* caption;   // grid caption and chart title after Run
        const char* message;   // "" for none
    };
    const Case cases[] = {
        {"5310", "Travel", ""},
        {"9999", "Travel", "Account \"9999\" does not exist.\r\nSolution: choose one from the list."},
        {"4110", "Product sales", ""},
        {"", "Product sales", "No account was chosen.\r\nSolution: choose one from the list."},
    };
    for (const Case& c : cases) {
        const int rowsBefore = w.model()->rowCount();
        y.desk.messages.clear();
        combo->lineEdit()->selectAll();
        if (*c.typed) QTest::keyClicks(combo->lineEdit(), c.typed);
        else QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
        click(&w, "Cmrun");
        EXPECT_EQ(child<QLabel>(&w, "SSDBGrid1Caption")->text(), QString("Ranking  ") + c.caption) << c.typed;
        EXPECT_EQ(w.chart()->title(), c.caption) << c.typed;
        if (*c.message) {
            ASSERT_EQ(y.desk.messages.size(), 1) << c.typed;
            EXPECT_EQ(y.desk.messages.at(0).text, c.message);
            EXPECT_EQ(y.desk.messages.at(0).title, "Ranking & Contribution");
            EXPECT_EQ(w.model()->rowCount(), rowsBefore) << c.typed;
        } else {
            EXPECT_TRUE(y.desk.messages.isEmpty()) << c.typed;
            EXPECT_GT(w.model()->rowCount(), 0) << c.typed;
        }
    }
    ui::GridLayout::setFolderOverride(orv::test::scratchFolder());
}

TEST(AnalysisWindows, MainWindowCommandsShowThemOnce)
{
    Year y;
    ui::GridLayout::setFolderOverride(y.app.path());
    QPointer<MDIbudget> main = new MDIbudget;
    main->show();
    session().loggedIn = true;
    session().userId = "ADMINIST";
    session().userRights.fill(true);
    session().fyStatus = "R";   // what-if belongs to a revised or next year
    main->loginWindow()->hide();
    const std::pair<const char*, const char*> commands[] = {{"ID_variance", "Frmvariance"}, {"ID_WhatIf", "Frmwhatif"},
                                                            {"ID_Score", "Frmscoreboard"}, {"ID_Top20", "FrmTop20"},
                                                            {"ID_Contrib", "FrmContrib"}};
    for (auto [id, name] : commands) {
        main->dispatch(id);
        QWidget* w = main->childWindow(name);
        ASSERT_TRUE(w) << id;
        main->dispatch(id);
        EXPECT_EQ(main->childWindow(name), w) << id;   // one instance
    }
    EXPECT_TRUE(y.desk.messages.isEmpty());
    delete main.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui::GridLayout::setFolderOverride(orv::test::scratchFolder());
}

TEST(AnalysisWindows, PortugueseCaptionBlocks)
{
    Year y;
    session().language = 1;
    ui::GridLayout::setFolderOverride(y.app.path());
    {
        Frmscoreboard w;
        EXPECT_EQ(child<QLabel>(&w, "Label2")->text(), "PAINEL DE INDICADORES");
        EXPECT_EQ(w.windowTitle(), "Orvanta Scoreborad");   // the window's own caption stays
        EXPECT_EQ(w.referenceTexts().at(1), "2 - Receitas da companhia");
        // The code is still the first character: the revenues indicator keeps its score.
        EXPECT_EQ(w.model()->cell(0, analysisui::ScoreboardModel::Score), "528.1380");
        EXPECT_EQ(cell(w.model(), 0, analysisui::ScoreboardModel::Reference), "2 - Receitas da companhia");
    }
    {
        Frmvariance w;
        EXPECT_EQ(w.windowTitle(), "Desvios Realizado x Orçado");
        EXPECT_EQ(w.accountModel()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Realizado até a data");
        EXPECT_EQ(w.centerModel()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Yeartodateactual");
    }
    {
        FrmTop20 w;
        EXPECT_EQ(w.windowTitle(), "As 20 Maiores Contas");
        EXPECT_EQ(child<QLabel>(&w, "SSDBGrid1Caption")->text(), "Ranking:  contas de despesa");
        EXPECT_TRUE(child<QLabel>(&w, "Label1")->text().endsWith(" de todas as despesas.")) << child<QLabel>(&w, "Label1")->text().toStdString();
    }
    ui::GridLayout::setFolderOverride(orv::test::scratchFolder());
}
