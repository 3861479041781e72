/*
 * Builds the what-if window, with the base budget in the upper grid and the computed budget in the
 * lower one, beside the frames of percentages and a bar chart. Opening loads the base amounts once
 * and shows them in both grids. Run turns the entry lines into factors, applies them to the base
 * and keeps the result, which the five-year projection then starts from. The chart is drawn from
 * what the lower grid holds, so that grid must be filled before each drawing. m_chartRows, set
 * with each filling, tells the chart whether it is showing twelve months or five years.
 */
#include "analysis/ui/Frmwhatif.h"

#include "analysis/ui/AnalysisWidgets.h"
#include "budget/ui/BudgetWidgets.h"
#include "data/Months.h"
#include "data/Session.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/DialogKeys.h"
#include "platform/Desktop.h"
#include "platform/ui/ChartLabels.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/NotStored.h"
#include "platform/ui/TypedText.h"
#include "platform/ui/PrintScreen.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/WorkWindows.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QValueAxis>
#include <QVBoxLayout>

namespace orv {

using namespace analysisui;

namespace {

// The position in this list is the column number in both grids: 0 is the row label, 1 to 4 are the
// amounts. The series boxes and drawWhatifChart rely on this order, with series box s standing for
// column s + 1.
const QStringList& gridColumns()
{
    static const QStringList c{"Month", "Revenues", "Expenses", "Capital", "Balance"};
    return c;
}

// Both grids share this setup. They are read-only because their content is computed. The five
// columns must match the five items fillGrid appends to each row.
QTableView* budgetGrid(const char* name, QStandardItemModel* model, QWidget* parent)
{
    model->setColumnCount(5);
    model->setHorizontalHeaderLabels(gridColumns());
    auto* grid = new QTableView(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(18);
    // The grid asks for the room of all its columns and rows: its columns fit the captions and the
    // amounts they show (refitted whenever they are filled), and its layout gives it that room
    // before the frames and the chart beside it take the rest.
    grid->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    return grid;
}

// A digit, Backspace or the first character of the decimal separator.
bool percentKey(QChar c, const QString&)
{
    if (c.isDigit() || c == QChar(8)) return true;
    // A session without a separator falls back to a point, which also keeps at(0) below inside the
    // string.
    const QString sep = session().decimalSep.isEmpty() ? QStringLiteral(".") : session().decimalSep;
    return c == sep.at(0);
}

// The key filter has no place for a minus sign: the direction of a change comes from the Up and
// Down boxes of the line, not from the number.
QLineEdit* percentBox(const char* name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaximumWidth(70);
    ui::filterTypedKeys(e, ui::acceptWhen(percentKey));
    return e;
}

// One entry line of a frame as written in the tables of the constructor. The strings after the
// caption become object names, and applyFormTexts finds the controls by those names, so a spelling
// changed here must be changed in its list too. In the projection frame, box names a label instead
// of a check box.
struct LineDef {
    int source;
    const char* caption;
    const char* box;
    const char* up;
    const char* down;
    const char* percent;
};

} // namespace

// The order of the steps matters. The entry lines must exist before the class switches are
// connected, and all named controls before the form texts are applied. The grids are filled before
// the first chart is drawn from them.
Frmwhatif::Frmwhatif(QWidget* parent) : QWidget(parent)
{
    setObjectName("Frmwhatif");
    setWindowTitle("What If");

    // The models and grids numbered 2 hold the base budget; those numbered 1 hold the result,
    // which is either the monthly budget or the five-year projection.
    m_model2 = new QStandardItemModel(this);
    m_model1 = new QStandardItemModel(this);
    m_grid2 = budgetGrid("SSDBGrid2", m_model2, this);
    m_grid1 = budgetGrid("SSDBGrid1", m_model1, this);
    m_caption2 = gridCaption("SSDBGrid2", "Budget Amounts", this);
    m_caption1 = gridCaption("SSDBGrid1", {}, this);

    // Builds one frame and registers its lines. A class from 0 to 2 gets check boxes and its lines
    // go to m_lines, where line() finds them by class and source. Class -1 marks the projection
    // frame: its lines get a plain label and go to m_years by row, so it may list no more than the
    // four lines that array holds.
    auto frame = [this](const char* name, const QString& caption, int cls, const QList<LineDef>& defs) {
        auto* box = new QGroupBox(caption, this);
        box->setObjectName(QString::fromLatin1(name));
        auto* grid = new QGridLayout(box);
        int row = 0;
        for (const LineDef& d : defs) {
            Line l{cls, d.source};
            if (cls >= 0) {
                l.box = checkBox(box, d.box, QString::fromLatin1(d.caption));
                grid->addWidget(l.box, row, 0);
            } else {
                auto* label = new QLabel(QString::fromLatin1(d.caption), box);
                label->setObjectName(QString::fromLatin1(d.box));
                grid->addWidget(label, row, 0);
            }
            l.up = checkBox(box, d.up, {});
            l.down = checkBox(box, d.down, {});
            l.percent = percentBox(d.percent, box);
            // Up is the starting state. Down is still unchecked from its creation, so exactly one
            // of the two is set when the switch below is connected.
            l.up->setChecked(true);
            grid->addWidget(l.up, row, 1);
            grid->addWidget(l.down, row, 2);
            grid->addWidget(l.percent, row, 3);
            QCheckBox* up = l.up;
            QCheckBox* down = l.down;
            // The Up and Down boxes of a line act as one switch.
            connect(up, &QCheckBox::toggled, this, [down](bool on) { down->setChecked(!on); });
            // The two connections do not call each other endlessly, because toggled is emitted
            // only when the state really changes. Checking Down unchecks Up, whose signal asks
            // Down to be checked, which it already is.
            connect(down, &QCheckBox::toggled, this, [up](bool on) { up->setChecked(!on); });
            if (cls >= 0) m_lines << l;
            else m_years[row] = l;
            ++row;
        }
        return box;
    };
    QGroupBox* frame1 = frame("Frame1", "Expense------------------Up------Down----Percentage", 0,
                              {{0, "All", "ChkEall", "ChkEallup", "ChkEallDown", "TxtEall"},
                               {1, "Salary", "ChkEsal", "ChKESalUp", "ChkEsalDown", "TxtEsal"},
                               {2, "Contracts", "ChkECon", "ChkEconUp", "ChkEConDown", "TxtEcon"},
                               {3, "History", "ChkEhist", "ChkEHistUp", "ChkEhistDown", "TxtEHist"},
                               {4, "Subjects", "ChkEsub", "ChkEsubup", "ChKESubDown", "TxtEsub"}});
    QGroupBox* frame2 = frame("Frame2", "Revenue-----------------Up------Down---Percentage", 1,
                              {{0, "All", "ChkRall", "ChkRallup", "ChkRallDown", "TxtRall"},
                               {2, "Contracts", "ChkRcon", "ChkRconup", "ChkRcondown", "TxtRcon"},
                               {3, "History", "ChkRhist", "ChkRhistup", "ChkRHistDown", "TxtRhist"},
                               {4, "Subjects", "ChkRsub", "ChKRsubup", "ChkRsubdown", "TxtRSub"}});
    QGroupBox* frame3 = frame("Frame3", "Capital---------------------Up------Down---Percentage", 2,
                              {{0, "All", "ChkCall", "ChkCallup", "ChkCalldown", "TxtCall"},
                               {2, "Contracts", "ChkCcon", "ChkCconup", "Chkccondown", "Txtccon"},
                               {3, "History", "Chkchist", "Chkchistup", "Chkchistdown", "Txtchist"},
                               {4, "Subjects", "Chkcsub", "Chkcsubup", "Chkcsubdown", "Txtcsub"}});
    QGroupBox* frame6 = frame("Frame6", "Projection 5 years----Up------Down----Percentage", -1,
                              {{0, "Year 2", "Label1", "ChkY2up", "Chky2down", "Txtyear2"},
                               {0, "Year 3", "Label2", "Chky3up", "Chky3down", "Txtyear3"},
                               {0, "Year 4", "Label3", "Chky4up", "Chky4down", "Txtyear4"},
                               {0, "Year 5", "Label4", "Chky5up", "Chky5down", "Txtyear5"}});
    // Source 0 is the line for the whole class, and each of the three frames above lists one, so
    // line() can not return nullptr here.
    for (int cls = 0; cls < 3; ++cls)
        connect(line(cls, 0)->box, &QCheckBox::toggled, this, [this, cls](bool on) { classSwitch(cls, on); });

    auto* frame4 = new QGroupBox(this);
    frame4->setObjectName("Frame4");
    m_chart = new QChartView(new QChart, frame4);
    m_chart->setObjectName("MSChart1");
    m_chart->setRenderHint(QPainter::Antialiasing);
    // The chart takes the height the frames and the buttons leave it, at least 200 px: the window
    // fits a desktop's area under its title bar (1024x747) in a font of tall lines.
    m_chart->setMinimumSize(360, 200);
    (new QVBoxLayout(frame4))->addWidget(m_chart);

    auto* frame5 = new QGroupBox("Graphic Options", this);
    frame5->setObjectName("Frame5");
    auto* seriesLayout = new QHBoxLayout(frame5);
    // These names appear in the list of applyFormTexts. The text of a box also becomes the name of
    // its series in the chart, so a translated box gives a translated series.
    static const char* seriesNames[] = {"Check1", "Check2", "Check3", "Check4"};
    for (int s = 0; s < 4; ++s) {
        m_series[s] = checkBox(frame5, seriesNames[s], gridColumns().at(s + 1));
        m_series[s]->setChecked(true);
        seriesLayout->addWidget(m_series[s]);
    }

    QPushButton* cmdRedraw = button(this, "Cmdredraw", "Re&draw");
    QPushButton* cmdPrint = button(this, "cmdprint", "&Print Screen");
    QPushButton* cmdHelp = button(this, "Cmdhelp", "&Help");
    QPushButton* cmdRun = button(this, "Cmdrun", "&Run");
    m_cmdShow5 = button(this, "Cmdshow5", "&Show 5 years");
    QPushButton* cmdExit = button(this, "Cmdexit", "&Close");
    ui::setDialogKeys(this, nullptr, nullptr, cmdExit);   // Escape closes the window
    // The percentages are what-if parameters: the window stores nothing, every result is gone
    // when it closes.
    ui::markNotStored(this);
    // The projection starts from m_simulated, which holds no result until run() has filled it.
    // run() enables the button.
    m_cmdShow5->setEnabled(false);

    // Labels that only carry the texts copied into the new-budget grid's captions.
    auto hidden = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->hide();
        return l;
    };
    // They are children of the window, so applyFormTexts reaches them by name although they are
    // never shown. The grid fillings read the caption and the first column heading from them each
    // time.
    m_lblMes = hidden("Lblmes", "Month");
    m_lblAno = hidden("Lblano", "Year");
    m_lbl5Years = hidden("Lbl5years", "Projected budget for 5 years");
    m_lblBud = hidden("Lblbud", "New budget based on the assumptions");

    auto* left = new QVBoxLayout;
    left->addWidget(m_caption2);
    left->addWidget(m_grid2, 1);
    left->addWidget(m_caption1);
    left->addWidget(m_grid1, 1);
    auto* frames = new QGridLayout;
    frames->addWidget(frame1, 0, 0);
    frames->addWidget(frame2, 0, 1);
    frames->addWidget(frame3, 1, 0);
    frames->addWidget(frame6, 1, 1);
    // The series frame and the buttons along the bottom, under the frames and the chart (the
    // grids keep the whole height for their months and totals); the buttons in two rows of three,
    // in their order, as high as the series frame beside them.
    auto* buttons = new QGridLayout;
    const QList<QPushButton*> ordered{cmdRedraw, cmdPrint, cmdHelp, cmdRun, m_cmdShow5, cmdExit};
    // Index 4, the projection button, gives row 4 / 3 = 1 and column 4 % 3 = 1, the middle of the
    // second row.
    for (int i = 0; i < ordered.size(); ++i) buttons->addWidget(ordered[i], i / 3, i % 3);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(frame5);
    bottom->addStretch(1);
    bottom->addLayout(buttons);
    auto* right = new QVBoxLayout;
    right->addLayout(frames);
    right->addWidget(frame4, 1);
    right->addLayout(bottom);
    // The grids take the width their columns need; the frames and the chart the rest.
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    connect(cmdRun, &QPushButton::clicked, this, [this] { run(); });
    // projectFiveYears only fills the grid and sets the row count; the drawing must follow it, or
    // the chart would still show the months.
    connect(m_cmdShow5, &QPushButton::clicked, this, [this] {
        projectFiveYears();
        drawWhatifChart();
    });
    // Checking or unchecking a series box changes nothing by itself. The choice is read at the
    // next drawing, by this button, by Run or by the projection.
    connect(cmdRedraw, &QPushButton::clicked, this, [this] { drawWhatifChart(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { printScreen(this); });
    connect(cmdHelp, &QPushButton::clicked, this, [] { desktop().showHelp(session().helpFile, 0); });
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);

    // Opening.
    if (session().language == 1 && loadFormTexts("HF043001") == 0) applyFormTexts();
    m_base = analysis::loadWhatifAmounts();
    fillBudgetAmountsGrid();
    showBaseAsNewBudget();
    drawWhatifChart();
}

// The window is placed only the first time it is shown, so hiding and showing it again leaves it
// where the user moved it.
void Frmwhatif::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_placed) return;
    m_placed = true;
    placeWindow(this, 200, 200);
}

// Returns nullptr for a pair that has no line, such as salary for revenues. The pointer goes into
// m_lines and stays valid because the list grows only while the constructor builds the frames.
Frmwhatif::Line* Frmwhatif::line(int cls, int source)
{
    for (Line& l : m_lines)
        if (l.cls == cls && l.source == source) return &l;
    return nullptr;
}

// Keeps a class-wide change and changes by source from being chosen together. Checking the class
// line unchecks and disables the source lines of that class; unchecking it enables them again but
// does not bring back their former checks. Percentages already typed stay in their boxes.
void Frmwhatif::classSwitch(int cls, bool checked)
{
    for (Line& l : m_lines) {
        if (l.cls != cls || l.source == 0) continue;
        if (checked) l.box->setChecked(false);
        l.box->setEnabled(!checked);
    }
    // Either way the class line returns to Up, and the connected switch unchecks its Down box.
    line(cls, 0)->up->setChecked(true);
}

// Collects one factor for each class and source and computes the new budget from m_base, not from
// the previous result. Pressing Run twice with the same entries therefore does not add one change
// on top of the other.
void Frmwhatif::run()
{
    analysis::WhatifFactors factors;
    for (int cls = 0; cls < 3; ++cls)
        for (int source = 0; source < 5; ++source) {
            // The neutral factor is set first, so a pair without an entry line leaves its amounts
            // unchanged.
            factors[cls][source] = 1.0;
            Line* l = line(cls, source);
            if (!l) continue; // revenues and capital have no salary line
            QString text = l->percent->text();
            factors[cls][source] = analysis::lineFactor(l->box->isChecked(), l->up->isChecked(), text);
            // lineFactor works on a copy of the text. If it changes that copy, the box is made to
            // show the text that was really used.
            if (text != l->percent->text()) l->percent->setText(text);
        }
    m_simulated = analysis::runWhatif(m_base, factors);
    fillNewBudgetGrid();
    drawWhatifChart();
    m_cmdShow5->setEnabled(true);
}

// Replaces the monthly rows of the lower grid with five yearly ones. It starts from the result of
// the last Run, so percentages changed in the class frames since then do not count until Run is
// pressed again.
void Frmwhatif::projectFiveYears()
{
    // The first year has no entry line and keeps factor 1. Line n belongs to year n + 2 and fills
    // f[n + 1], so the Year 2 line, m_years[0], gives f[1].
    std::array<double, 5> f{1, 1, 1, 1, 1};
    for (int n = 0; n < 4; ++n) {
        QString text = m_years[n].percent->text();
        f[n + 1] = analysis::yearFactor(m_years[n].up->isChecked(), text);
        if (text != m_years[n].percent->text()) m_years[n].percent->setText(text);
    }
    m_caption1->setText(m_lbl5Years->text());
    m_model1->setHeaderData(0, Qt::Horizontal, m_lblAno->text());
    fillGrid(m_model1, analysis::projectFiveYears(m_simulated, f, session().openFiscalYear.trimmed().toInt()));
    m_chartRows = 5;
}

// Replaces the rows of a model and refits the grid that shows it. The items become the property of
// the model, which deletes the old ones when the row count drops to 0. The headings survive that,
// so translated ones are not lost.
void Frmwhatif::fillGrid(QStandardItemModel* model, const QList<analysis::WhatifRow>& rows)
{
    model->setRowCount(0);
    for (const analysis::WhatifRow& r : rows) {
        QList<QStandardItem*> items{new QStandardItem(r.label)};
        for (double v : {r.revenues, r.expenses, r.capital, r.balance}) {
            auto* item = new QStandardItem(currencyText(v));
            // The plain number is kept beside the formatted text, because the chart reads it back
            // from here and would otherwise have to parse a currency text.
            item->setData(v, Qt::UserRole);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            items << item;
        }
        model->appendRow(items);
    }
    // The amounts shown are known: each column as wide as its caption and its widest amount.
    QTableView* grid = model == m_model1 ? m_grid1 : m_grid2;
    ui::fitColumnWidths(grid);
}

void Frmwhatif::fillBudgetAmountsGrid()
{
    fillGrid(m_model2, analysis::budgetRows(m_base));
    m_chartRows = 12;
}

// Until the first Run the lower grid repeats the base budget, so the opening chart has rows to
// draw.
void Frmwhatif::showBaseAsNewBudget()
{
    m_caption1->setText(m_lblBud->text());
    m_model1->setHeaderData(0, Qt::Horizontal, m_lblMes->text());
    fillGrid(m_model1, analysis::budgetRows(m_base));
    m_chartRows = 12;
}

void Frmwhatif::fillNewBudgetGrid()
{
    // The caption and the first heading are set again at each filling, since a projection may have
    // replaced them with those for years.
    m_caption1->setText(m_lblBud->text());
    m_model1->setHeaderData(0, Qt::Horizontal, m_lblMes->text());
    fillGrid(m_model1, analysis::budgetRows(m_simulated));
    m_chartRows = 12;
}

// Charts the checked columns of the lower grid and keeps the same table in m_chartData. With no
// series checked it returns before touching either, so chartData() still describes the chart on
// the screen.
void Frmwhatif::drawWhatifChart()
{
    QList<int> columns;
    for (int s = 0; s < 4; ++s)
        if (m_series[s]->isChecked()) columns << s + 1;
    m_grid1->setCurrentIndex(m_model1->index(0, 0));
    if (columns.isEmpty()) return; // the chart keeps what it showed

    ChartData data;
    // The row count limits the chart to the months or years. Rows after the twelfth in a monthly
    // grid are left out, and a grid with fewer rows gives fewer categories.
    for (int r = 0; r < m_chartRows && r < m_model1->rowCount(); ++r) {
        const QString label = m_model1->item(r, 0)->text();
        // Twelve rows mean months, whose labels are numbers, so "3" becomes the short name of the
        // third month in the session's language. Year labels are used as they are.
        data.labels << (m_chartRows == 12 ? shortMonthName(label.toInt(), session().language) : label);
    }
    for (int c : columns) {
        data.series << m_series[c - 1]->text();
        QList<double> values;
        for (int r = 0; r < data.labels.size(); ++r) values << m_model1->item(r, c)->data(Qt::UserRole).toDouble();
        data.values << values;
    }
    m_chartData = data;

    QChart* chart = m_chart->chart();
    clearChart(chart);
    auto* series = new QBarSeries;
    // Both limits start at 0, so the range passed on always includes the zero line: values of 200
    // and 500 give 0 to 500, while -50 and 300 give -50 to 300.
    double low = 0, high = 0;
    for (int s = 0; s < data.series.size(); ++s) {
        auto* set = new QBarSet(data.series[s]);
        for (double v : data.values[s]) {
            *set << v;
            low = qMin(low, v);
            high = qMax(high, v);
        }
        series->append(set);
    }
    // The chart takes ownership of the series. The series must belong to the chart before the axes
    // can be attached to it.
    chart->addSeries(series);
    auto [x, y] = keptAxes(chart);
    ui::setReadableCategories(chart, x, data.labels);
    ui::setReadableRange(chart, y, low, high);
    series->attachAxis(x);
    series->attachAxis(y);
    m_grid1->setCurrentIndex(m_model1->index(0, 0));
}

// Puts the loaded texts on the window by position: 0 is the title, 1 to 6 the caption and headings
// of the upper grid, 7 to 12 those of the lower grid, and the rest go to controls by name. A list
// that is too short leaves the remaining controls with their built-in texts.
void Frmwhatif::applyFormTexts()
{
    const QStringList& t = session().formTexts;
    auto has = [&t](int k) { return k < t.size(); };
    if (has(0)) setWindowTitle(t.at(0));
    if (has(1)) m_caption2->setText(t.at(1));
    for (int c = 0; c < 5; ++c)
        if (has(2 + c)) m_model2->setHeaderData(c, Qt::Horizontal, t.at(2 + c));
    if (has(7)) m_caption1->setText(t.at(7));
    for (int c = 0; c < 5; ++c)
        if (has(8 + c)) m_model1->setHeaderData(c, Qt::Horizontal, t.at(8 + c));
    // The rest by control name, text k to the k-th name (empty: no control).
    static const char* names[] = {"Frame5", "Check1", "Check2", "Check3", "Check4", "Frame1", "ChkEall", "ChkEsal",
                                  "ChkECon", "ChkEhist", "ChkEsub", "Frame2", "ChkRall", "ChkRcon", "ChkRhist",
                                  "ChkRsub", "Frame3", "ChkCall", "ChkCcon", "Chkchist", "Chkcsub", "Frame6", "Label1",
                                  "Label2", "Label3", "Label4", "Cmdredraw", "cmdprint", "Cmdhelp", "Cmdrun",
                                  "Cmdshow5", "Cmdexit", "Lblmes", "Lblano", "Lbl5years", "Lblbud"};
    // The 36 names take texts 13 to 48; Lblmes, at index 32, takes text 45. The limit must follow
    // the length of the list.
    for (int i = 0; i < 36; ++i) {
        const int k = 13 + i;
        if (!has(k)) continue;
        QObject* o = findChild<QObject*>(QString::fromLatin1(names[i]));
        // The kind of control decides whether a text or a title is set. A name that finds no
        // control gives a null pointer, which fails all three casts and is skipped.
        if (auto* b = qobject_cast<QAbstractButton*>(o)) b->setText(t.at(k));
        else if (auto* g = qobject_cast<QGroupBox*>(o)) g->setTitle(t.at(k));
        else if (auto* l = qobject_cast<QLabel*>(o)) l->setText(t.at(k));
    }
}

} // namespace orv
