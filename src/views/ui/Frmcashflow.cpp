/*
 * Shows the monthly cash flow in two grids, actual and budget amounts, each with a bar chart
 * beside it. The constructor builds the widgets, puts in the translated texts when they load,
 * fills the grids and draws the charts once. The charts take their figures, month names and legend
 * from the grid cells and headings, so texts and rows must be in place before drawing. Ticking an
 * option only changes a count; the charts follow when the redraw button runs drawCharts again.
 */
#include "views/ui/Frmcashflow.h"

#include "data/Session.h"
#include "platform/ui/AmountFit.h"
#include "platform/ui/NotStored.h"
#include "platform/ui/PrintScreen.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/WorkWindows.h"
#include "views/CashFlow.h"
#include "views/ViewAmounts.h"
#include "views/ui/ViewWidgets.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/GridRows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace orv {

using views::ViewChart;

namespace {

// The order matters beyond the headings: column n holds series n of a row, takes chart colour n -
// 1, and receives its translated heading by position.
const QStringList Columns{"Month", "Revenues", "Expenses", "Capital", "Balance"};

// Clears the grid first, so a second fill replaces the rows instead of adding to them. The month
// goes into column 0 as it comes, and chartGrid later reads it back as a number.
void fillRows(QTableWidget* grid, const QList<views::CashFlowRow>& rows)
{
    views::clearGrid(grid);
    for (const views::CashFlowRow& row : rows) {
        const int r = ui::addGridRow(grid, {row.month});
        for (int series = 1; series <= 4; ++series) views::setAmountCell(grid, r, series, views::seriesValue(row, series));
    }
}

// The chart of a grid's twelve month rows: the month names, then one series per grid column
// listed, each in the colour of its column whichever columns are listed.
void chartGrid(ViewChart* chart, const QTableWidget* grid, const QList<int>& columns)
{
    // Colours follow the column, not the place in the list: columns 2 and 4 give colours 1 and 3,
    // so Expenses looks the same with or without Revenues beside it.
    QList<int> colors;
    for (int c : columns) colors << c - 1;
    QStringList months;
    QStringList names;
    // One list per requested column is made up front, so that series[k] exists when the loop below
    // appends to it.
    QList<QList<double>> series(columns.size());
    // Stops after twelve rows, so a row after the months never becomes a bar; a shorter grid gives
    // fewer months, and an empty one gives empty lists.
    for (int r = 0; r < 12 && r < grid->rowCount(); ++r) {
        months << views::shortMonthName(grid->item(r, 0)->text().toInt());
        for (int k = 0; k < columns.size(); ++k) series[k] << views::amountCell(grid, r, columns.at(k)).toDouble();
    }
    // The legend names come from the headings as they stand now, translated or not.
    for (int c : columns) names << grid->horizontalHeaderItem(c)->text();
    chart->setData(months, names, series, colors);
}

} // namespace

Frmcashflow::Frmcashflow(QWidget* parent) : QWidget(parent)
{
    setObjectName("Frmcashflow");
    setWindowTitle("Net income");
    const Session& s = session();

    SSDBGrid1 = views::makeViewGrid(this, "SSDBGrid1", Columns);
    m_caption1 = views::makeGridCaption(this, "SSDBGrid1", "Actual Amounts");
    SSDBGrid2 = views::makeViewGrid(this, "SSDBGrid2", Columns);
    m_caption2 = views::makeGridCaption(this, "SSDBGrid2", "Budget Amounts");
    for (QTableWidget* grid : {SSDBGrid1, SSDBGrid2}) {
        grid->setColumnWidth(0, 46);
        // Each series adds the amounts of a class over the whole company.
        ui::fitAmountColumns(grid, {1, 2, 3, 4}, ui::AmountRange::Total);
        // The five columns show whole at any size of the window; the charts take what is left.
        ui::keepColumnsInView(grid);
    }

    // The frame and chart pointers are taken by reference, so the call itself sets the window's
    // members. The chart is a child of its frame and is deleted with it.
    const auto chartFrame = [this](QGroupBox*& frame, const char* frameName, const QString& caption, ViewChart*& chart,
                                   const char* chartName) {
        frame = new QGroupBox(caption, this);
        frame->setObjectName(frameName);
        chart = new ViewChart(ViewChart::Kind::Bar, frame);
        chart->setObjectName(chartName);
        auto* l = new QVBoxLayout(frame);
        l->setContentsMargins(4, 4, 4, 4);
        l->addWidget(chart);
        chart->setMinimumHeight(200);
        chart->setLegendVisible(true);
    };
    chartFrame(Frame1, "Frame1", "Actual", MSChart1, "MSChart1");
    chartFrame(Frame2, "Frame2", "Budget", MSChart2, "MSChart2");

    Frame3 = new QGroupBox("Graphic Options", this);
    Frame3->setObjectName("Frame3");
    ui::markNotStored(Frame3);   // what the charts show, no stored data
    // The box is ticked before the connection is made, and clicked is sent for a user's click but
    // not for setChecked. Code that ticks a box itself must therefore also correct m_checkedCount.
    const auto check = [this](const char* name, const QString& text) {
        auto* box = new QCheckBox(text, Frame3);
        box->setObjectName(name);
        box->setChecked(true);
        // The box has already changed when clicked arrives, so isChecked() gives the new state:
        // unticking one of four boxes takes the count to 3.
        connect(box, &QCheckBox::clicked, this, [this, box] { m_checkedCount += box->isChecked() ? 1 : -1; });
        return box;
    };
    Check1 = check("Check1", "Revenues");
    Check2 = check("Check2", "Expenses");
    Check3 = check("Check3", "Capital");
    Check4 = check("Check4", "Balance");
    // Two by two: the options stand under the charts, in a few lines.
    auto* options = new QGridLayout(Frame3);
    const QList<QCheckBox*> boxes{Check1, Check2, Check3, Check4};
    // Fills row by row: i = 2 (Capital) lands in row 1, column 0.
    for (int i = 0; i < boxes.size(); ++i) options->addWidget(boxes.at(i), i / 2, i % 2);

    const auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        return b;
    };
    Command1 = button("Command1", "&Redraw");
    Command2 = button("Command2", "&Print Screen");
    Command3 = button("Command3", "&Cancel");

    auto* grids = new QVBoxLayout;
    grids->setSpacing(0);
    grids->addWidget(m_caption1);
    grids->addWidget(SSDBGrid1, 1);
    grids->addSpacing(8);
    grids->addWidget(m_caption2);
    grids->addWidget(SSDBGrid2, 1);
    // The options and the buttons stand under the charts rather than beside them: the charts
    // take all the width the grids leave, for their months and their legends' names.
    auto* commands = new QVBoxLayout;
    commands->addStretch(1);
    commands->addWidget(Command1);
    commands->addWidget(Command2);
    commands->addWidget(Command3);
    auto* below = new QHBoxLayout;
    below->addWidget(Frame3, 1);
    below->addLayout(commands);
    auto* charts = new QVBoxLayout;
    charts->addWidget(Frame1, 1);
    charts->addWidget(Frame2, 1);
    charts->addLayout(below);
    auto* root = new QHBoxLayout(this);
    root->addLayout(grids, 6);
    root->addLayout(charts, 5);
    resize(1180, 660);

    connect(Command1, &QPushButton::clicked, this, [this] { drawCharts(); });
    connect(Command2, &QPushButton::clicked, this, [this] { printScreen(this); });
    connect(Command3, &QPushButton::clicked, this, [this] { close(); });
    ui::setDialogKeys(this, nullptr, Command3);

    // Load.
    if (s.language == 1 && loadFormTexts("HF040001") == 0) applyFormTexts();
    const views::CashFlow flow = views::loadCashFlow(views::monthValue(s.fyBegins));
    fillRows(SSDBGrid1, flow.actual);
    fillRows(SSDBGrid2, flow.budget);
    // Matches the four boxes ticked above; from here on the count moves only by clicks.
    m_checkedCount = 4;
    drawCharts();
}

// Texts are fetched by fixed position: title 0, first grid 1 to 6, second grid 7 to 12, options 13
// to 17, buttons 18 to 20. The widgets must already exist.
void Frmcashflow::applyFormTexts()
{
    const Session& s = session();
    // The returned function keeps its own copies of grid and column, so it stays usable after
    // heading has returned.
    const auto heading = [](QTableWidget* grid, int column) {
        return [grid, column](const QString& t) { grid->horizontalHeaderItem(column)->setText(t); };
    };
    applyFormText(0, [this](const QString& t) { setWindowTitle(t); });
    // The charts' frames keep their own "Actual" and "Budget": the block names no frame.
    applyFormText(1, [&](const QString& t) { m_caption1->setText(t + " " + s.openFiscalYear + s.fyStatus); });
    for (int c = 0; c < 5; ++c) applyFormText(2 + c, heading(SSDBGrid1, c));
    applyFormText(7, [&](const QString& t) { m_caption2->setText(t + " " + s.openFiscalYear + s.fyStatus); });
    for (int c = 0; c < 5; ++c) applyFormText(8 + c, heading(SSDBGrid2, c));
    applyFormText(13, [this](const QString& t) { Frame3->setTitle(t); });
    const QList<QCheckBox*> checks{Check1, Check2, Check3, Check4};
    // i is held by reference here, so the function must be called before the loop moves on.
    for (int i = 0; i < 4; ++i) applyFormText(14 + i, [&](const QString& t) { checks.at(i)->setText(t); });
    const QList<QPushButton*> buttons{Command1, Command2, Command3};
    for (int i = 0; i < 3; ++i) applyFormText(18 + i, [&](const QString& t) { buttons.at(i)->setText(t); });
}

void Frmcashflow::drawCharts()
{
    // The list holds grid column numbers, and its first m_checkedCount entries are the ones drawn.
    // With a count of 2 and a list starting 1, 4, both charts show Revenues and Balance.
    m_chartSeries = views::chartSeries(Check1->isChecked(), Check2->isChecked(), Check3->isChecked(), Check4->isChecked());
    const int k = m_checkedCount;
    if (k < 1 || k > 4) return;   // nothing ticked: the charts keep what they show
    const QList<int> columns = m_chartSeries.mid(0, k);
    chartGrid(MSChart1, SSDBGrid1, columns);
    chartGrid(MSChart2, SSDBGrid2, columns);
}

} // namespace orv
