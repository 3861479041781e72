#include "analysis/ui/Frmvariance.h"

#include "platform/ui/RangeFeed.h"
#include "data/CenterRanges.h"

#include "analysis/Variance.h"
#include "analysis/ui/AnalysisWidgets.h"
#include "analysis/ui/VarianceGridModel.h"
#include "budget/ui/BudgetWidgets.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "platform/Desktop.h"
#include "platform/ui/AmountFit.h"
#include "platform/ui/ChartLabels.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/GridPrinter.h"
#include "platform/ui/GridRows.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/PopupWidth.h"
#include "platform/ui/PrintScreen.h"
#include "platform/ui/RightPress.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/TabChain.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/GridNavigator.h"
#include "platform/ui/OpenWindows.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QValueAxis>
#include <QStyle>
#include <QVBoxLayout>


namespace orv {

using namespace analysisui;

namespace {

// The accounts rows read before the window shows: some thousandths of a second of a large year.
constexpr qsizetype FirstLines = 5000;
// The later rows are read on a thread of their own, this many at a time, each part added under
// the lines shown as it comes.
constexpr qsizetype LinesAPart = 20000;

QTableView* varianceGrid(const char* name, VarianceGridModel* model, QWidget* parent)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setModel(model);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setDefaultSectionSize(20);
    // A column's width is measured on the rows it shows, not on the first thousand of a large year.
    grid->horizontalHeader()->setResizeContentsPrecision(0);
    grid->verticalHeader()->hide();
    // The year's and the months' actual, budget and variance amounts, totals of many accounts:
    // each column as wide as the largest of them (the others: fitTextColumns).
    for (int c = 0; c < model->columnCount(); ++c) grid->setColumnWidth(c, grid->horizontalHeader()->minimumSectionSize());
    QList<int> amounts;
    for (int c = 2; c < 54; ++c)
        if (!VarianceGridModel::isPercentColumn(c)) amounts << c;
    ui::fitAmountColumns(grid, amounts, ui::AmountRange::Total);
    return grid;
}

// The columns that hold no amount (the center, the account and its name, the percentages) as
// wide as their captions and their widest cells in both grids, measured on the lines shown and
// those of the longest texts (ui::sampleRows: every month's columns, shown or not); the amount columns keep the
// width of the largest total. A percentage is worked out from amounts read as its line shows: it
// is measured on the lines shown, where the longest over the year would read every line's amounts. The two grids keep the same widths, so that the year's block beside
// the accounts shows whole as the window opens.
void fitTextColumns(QTableView* accounts, QTableView* totals)
{
    const int columns = accounts->model()->columnCount();
    for (int c = 0; c < columns; ++c) {
        if (ui::amountColumnLeast(accounts, c) > 0) continue;
        int need = 0;
        for (QTableView* grid : {accounts, totals}) {
            const QAbstractItemModel* model = grid->model();
            if (c >= model->columnCount()) continue;
            need = std::max(need, grid->horizontalHeader()->sectionSizeHint(c));
            const QList<int> rows = VarianceGridModel::isPercentColumn(c) ? ui::shownRows(grid) : ui::sampleRows(grid, c);
            for (int r : rows)
                need = std::max(need, ui::cellTextWidth(grid, model->index(r, c).data().toString()));
        }
        for (QTableView* grid : {accounts, totals})
            if (c < grid->model()->columnCount() && grid->columnWidth(c) != need) grid->setColumnWidth(c, need);
    }
}

} // namespace

Frmvariance::Frmvariance(QWidget* parent) : QWidget(parent)
{
    setObjectName("Frmvariance");
    setWindowTitle("Variances");
    auto threshold = [this] { return this->threshold(); };
    m_model1 = new VarianceGridModel(true, threshold, this);
    m_model2 = new VarianceGridModel(false, threshold, this);
    m_grid1 = varianceGrid("SSDBGrid1", m_model1, this);
    m_grid2 = varianceGrid("SSDBGrid2", m_model2, this);
    m_grid1->setColumnHidden(54, true);
    // The center's three class totals show whole above the horizontal scroll bar of the many columns.
    m_grid2->setFixedHeight(ui::heightForRows(m_grid2, 3) + m_grid2->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
    m_navigator = new ui::GridNavigator(m_grid1, "Accounts", this);
    m_navigator->setObjectName("SSDBData1");

    // Selection boxes: picked with the mouse only.
    m_cboMstart = new QComboBox(this);
    ui::fitPopupToEntries(m_cboMstart);
    m_cboMstart->setObjectName("CboMstart");
    for (int m = 1; m <= 12; ++m) m_cboMstart->addItem(QString::number(m).rightJustified(2, '0'));
    m_cboPerc = new QComboBox(this);
    ui::fitPopupToEntries(m_cboPerc);
    m_cboPerc->setObjectName("Cboperc");
    for (int p = 5; p <= 100; p += 5) m_cboPerc->addItem(QString::number(p));
    ui::takeNoKeys(m_cboMstart);
    ui::takeNoKeys(m_cboPerc);

    m_lblCenter = label(this, "Lblcenter", {});
    m_lblAccName = label(this, "Lblaccname", {});
    m_lblTypeAcc = label(this, "Lbltypeacc", {});
    for (QLabel* l : {m_lblCenter, m_lblAccName, m_lblTypeAcc}) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
    }
    QLabel* label9 = label(this, "Label9", "Cost center");
    QLabel* label10 = label(this, "Label10", "Account");
    QLabel* label6 = label(this, "Label6", "Month");
    QLabel* label7 = label(this, "Label7", "Variance % Greater than");

    auto* top = new QGridLayout;
    top->addWidget(label9, 0, 0);
    top->addWidget(m_lblCenter, 0, 1, 1, 2);
    top->addWidget(label6, 0, 3);
    top->addWidget(m_cboMstart, 0, 4);
    top->addWidget(label10, 1, 0);
    top->addWidget(m_lblAccName, 1, 1);
    top->addWidget(m_lblTypeAcc, 1, 2);
    top->addWidget(label7, 1, 3);
    top->addWidget(m_cboPerc, 1, 4);
    top->setColumnStretch(1, 1);

    // Quarter charts, legend, chart type.
    auto* charts = new QHBoxLayout;
    static const char* pctNames[] = {"lblpcq1", "lblpcq2", "Lblpcq3", "Lblpcq4"};
    QLabel* quarterLabels[4];
    for (int q = 0; q < 4; ++q) {
        auto* box = new QVBoxLayout;
        quarterLabels[q] = label(this, QString("Label%1").arg(q + 1), QString("Quarter %1").arg(q + 1));
        m_charts[q] = new QChartView(new QChart, this);
        m_charts[q]->setObjectName(QString("MSChart%1").arg(q + 1));
        m_charts[q]->chart()->legend()->hide();
        m_charts[q]->chart()->setMargins(QMargins(0, 0, 0, 0));
        m_charts[q]->setMinimumSize(150, 120);
        // As high as the legend and chart buttons beside them, their least height at most: the
        // accounts above take the rest.
        m_charts[q]->setSizePolicy(m_charts[q]->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
        m_pct[q] = label(this, pctNames[q], {});
        m_pct[q]->setAlignment(Qt::AlignCenter);
        box->addWidget(quarterLabels[q], 0, Qt::AlignHCenter);
        box->addWidget(m_charts[q], 1);
        box->addWidget(m_pct[q]);
        charts->addLayout(box, 1);
    }
    auto* legend = new QGroupBox("Legend", this);
    legend->setObjectName("Frame6");
    auto* legendLayout = new QVBoxLayout(legend);
    QLabel* label8 = label(legend, "Label8", "Actual");
    QLabel* label11 = label(legend, "Label11", "Budget");
    label8->setStyleSheet("QLabel { background: red; color: white; padding: 2px; }");
    label11->setStyleSheet("QLabel { background: blue; color: white; padding: 2px; }");
    legendLayout->addWidget(label8);
    legendLayout->addWidget(label11);
    QLabel* label5 = label(this, "Label5", "Graphics");
    m_cmdBar = button(this, "Cmdbar", "Bar");
    m_cmdPie = button(this, "Cmdpie", "Pie");
    auto* side = new QVBoxLayout;
    side->addWidget(legend);
    side->addWidget(label5);
    side->addWidget(m_cmdBar);
    side->addWidget(m_cmdPie);
    side->addStretch(1);
    charts->addLayout(side);

    m_cmdP1 = button(this, "Cmdp1", "&Print Cost Center");
    m_cmdP2 = button(this, "Cmdp2", "Print &Accounts");
    m_cmdP3 = button(this, "Cmdp3", "Print &Screen");
    m_cmdClose = button(this, "Cmdclose", "&Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {m_cmdP1, m_cmdP2, m_cmdP3, m_cmdClose}) buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // The accounts take the height the class totals, the charts and the buttons leave.
    layout->addWidget(m_grid1, 1);
    layout->addWidget(m_navigator);
    layout->addWidget(m_grid2);
    layout->addLayout(charts);
    layout->addLayout(buttons);
    resize(1000, 720);
    // Tab starts in the month and percentage boxes above the grids.
    ui::chainTabOrder({m_cboMstart, m_cboPerc, m_grid1, m_navigator, m_grid2});
    m_labels = {label9, label10, label7, label5, label6, label8, label11, quarterLabels[0], quarterLabels[1],
                quarterLabels[2], quarterLabels[3]};

    // Load step: the first part of the lines now, the rest read beside the window (readLines).
    readLines();
    m_thresholdReady = 0;
    m_cboPerc->setCurrentIndex(2);
    m_thresholdReady = 1;
    if (session().language == 1 && loadFormTexts("HF041001") == 0) applyFormTexts();
    fitTextColumns(m_grid1, m_grid2);
    m_shownCenter.clear();
    // Both grids show the first fiscal month, and the month box names it.
    const int firstMonth = session().fyBegins.toInt() >= 1 && session().fyBegins.toInt() <= 12 ? session().fyBegins.toInt() : 1;
    m_cboMstart->setCurrentIndex(firstMonth - 1);
    showMonthColumns(firstMonth);

    connect(m_cboMstart, &QComboBox::currentIndexChanged, this, [this] { showMonthColumns(m_cboMstart->currentText().toInt()); });
    connect(m_cboPerc, &QComboBox::currentIndexChanged, this, [this] {
        if (m_thresholdReady != 1) return;
        m_model1->refresh();
        m_model2->refresh();
    });
    // Amounts that can not be read (another program holds the year file) show "not read" until it
    // lets go; the user is told once, naming the file, after the cell being drawn is done with.
    m_model1->onReadRefused = [this](const DbError& e) {
        QTimer::singleShot(0, this, [this, e] {
            msgBox(e.message("The amounts of the open fiscal year can not be read now.",
                             "The lines show \"not read\" in place of their amounts, and show them once the file is free."),
                   MsgButtons::Ok, MsgIcon::Critical, windowTitle());
        });
    };
    connect(m_grid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { currentRowChanged(); });
    ui::followColumns(m_grid2, m_grid1);   // the center's totals under the accounts' columns
    connect(m_cmdBar, &QPushButton::clicked, this, [this] {
        m_pie = false;
        drawQuarterCharts();
    });
    connect(m_cmdPie, &QPushButton::clicked, this, [this] {
        m_pie = true;
        drawQuarterCharts();
    });
    connect(m_cmdP1, &QPushButton::clicked, this, [this] { printGrid(m_grid2); });
    connect(m_cmdP2, &QPushButton::clicked, this, [this] {
        // The list of accounts is printed whole: asked for while it is still read, it is
        // printed once the last line has come.
        if (m_feed)
            m_printHeld = true;
        else
            printGrid(m_grid1);
    });
    connect(m_cmdP3, &QPushButton::clicked, this, [this] { printScreen(this); });
    connect(m_cmdClose, &QPushButton::clicked, this, &QWidget::close);
    ui::setDialogKeys(this, nullptr, m_cmdClose);
    m_grid1->viewport()->installEventFilter(this);

    if (m_model1->rowCount() > 0) m_grid1->setCurrentIndex(m_model1->index(0, 0));
    m_opening = false;
}

// The reading of the lines after the first part: a thread of its own that reads a part at a time
// and hands each to the window. It ends, read to the end or not, when the feed goes (the window
// closed or gone).
Frmvariance::~Frmvariance() = default;

// The first part of the lines now, as the window opens (a failure ends the opening); the rest
// beside the window, a large year in two ranges of centers at once, so that the window answers its
// user while the year is read.
void Frmvariance::readLines()
{
    // The lines come by their keys; the grid reads the amounts of those it shows, from the year
    // opened now and kept open until the window closes.
    m_model1->setAmountReader(std::make_shared<analysis::VarianceAmountReader>());
    const QString middle = middleCenterOfOpenYear(FirstLines);
    auto first = std::make_shared<analysis::VarianceLineReader>(QString(), middle);
    analysis::VarianceLineKeys part;
    part.reserve(FirstLines);
    const bool more = first->read(part, FirstLines);
    m_model1->appendLines(std::move(part));
    if (!more && middle.isNull()) return;
    using Feed = ui::RangeFeed<analysis::VarianceLineKeys>;
    const auto reader = [](std::shared_ptr<analysis::VarianceLineReader> r) -> Feed::Reader {
        return [r](analysis::VarianceLineKeys& part) {
            part.reserve(LinesAPart);
            return r->read(part, LinesAPart);
        };
    };
    m_feed = std::make_unique<Feed>(
        this, ui::addingParts<analysis::VarianceLineKeys>(
                  m_feed, [this](const DbError& e) { linesNotRead(e); },
                  [this](analysis::VarianceLineKeys&& part, bool) { takeLines(std::move(part)); },
                  [this] { linesRead(); }));
    m_feed->start(more ? reader(first) : Feed::Reader(),
                  middle.isNull() ? Feed::Reader() : reader(std::make_shared<analysis::VarianceLineReader>(middle, QString())));
}

// A part of the lines read beside the window, added under those shown.
void Frmvariance::takeLines(analysis::VarianceLineKeys part)
{
    const bool firstLines = m_model1->rowCount() == 0 && !part.isEmpty();
    m_model1->appendLines(std::move(part));
    // The first line becomes the current one as soon as it has come.
    if (firstLines) m_grid1->setCurrentIndex(m_model1->index(0, 0));
}

// The last line has come: the columns, fitted to the first lines as the window opened, fit all of
// them; a print asked for meanwhile is made.
void Frmvariance::linesRead()
{
    fitTextColumns(m_grid1, m_grid2);
    if (m_printHeld) {
        m_printHeld = false;
        printGrid(m_grid1);
    }
}

// A failure empties the grid (part of the lines could be taken for all of them) and says so.
void Frmvariance::linesNotRead(const DbError& failure)
{
    m_feed.reset();
    m_printHeld = false;
    m_model1->setLines({});
    m_shownCenter.clear();
    m_model2->setLines({});
    for (QLabel* l : {m_lblCenter, m_lblAccName, m_lblTypeAcc}) l->clear();
    msgBox(failure.message("The accounts of the open fiscal year can not be read.", "The window shows no lines."),
           MsgButtons::Ok, MsgIcon::Critical, windowTitle());
}

double Frmvariance::threshold() const { return m_cboPerc->currentText().toDouble(); }

void Frmvariance::showMonthColumns(int month)
{
    if (month < 1 || month > 12) return;
    m_shownMonth = month;
    for (QTableView* grid : {m_grid1, m_grid2})
        for (int c = 6; c <= 53; ++c) grid->setColumnHidden(c, c < 4 * month + 2 || c > 4 * month + 5);
}

void Frmvariance::currentRowChanged()
{
    const QModelIndex current = m_grid1->currentIndex();
    if (!current.isValid()) return;
    try {
        const analysis::VarianceLine line = m_model1->line(current.row());
        const bool newCenter = line.center != m_shownCenter;
        if (newCenter) m_shownCenter = line.center;
        const QString account = line.title.left(session().accountSize);
        const analysis::LineDetails details = analysis::loadLineDetails(line.center, account, newCenter);
        if (newCenter) {
            m_model2->setLines(details.centerTotals);
            fitTextColumns(m_grid1, m_grid2);
            m_lblCenter->setText(details.centerLabel);
        }
        showAccountDescription(account, details.account);
    } catch (const DbError& e) {
        // Nothing of the line is shown, and the center is read again when a line of it is chosen.
        m_shownCenter.clear();
        m_model2->setLines({});
        m_lblCenter->clear();
        m_lblAccName->clear();
        m_lblTypeAcc->clear();
        msgBox(e.message("The details of the line can not be read.", "The window shows no details."), MsgButtons::Ok,
               MsgIcon::Critical, windowTitle());
    }
    drawQuarterCharts();
}

void Frmvariance::showAccountDescription(const QString& account, const analysis::AccountDescription& d)
{
    if (!d.found) {
        m_lblAccName->setText(account + "  " + "Description not found!");
        return;
    }
    m_lblAccName->setText(d.name);
    m_lblTypeAcc->setText(d.mode);
}

QPair<double, double> Frmvariance::chartValues(int quarter) const { return m_chartValues[quarter - 1]; }

void Frmvariance::drawQuarterCharts()
{
    for (int q = 1; q <= 4; ++q) drawChart(q);
}

void Frmvariance::drawChart(int q)
{
    const QModelIndex current = m_grid1->currentIndex();
    if (!current.isValid()) return;
    const int first = session().fyBegins.toInt() >= 1 && session().fyBegins.toInt() <= 12 ? session().fyBegins.toInt() : 1;
    const analysis::QuarterFigures f = analysis::quarterFigures(m_model1->line(current.row()), q, first);
    m_pct[q - 1]->setText(analysis::plainNumberText(f.percent) + " %");
    const double act = f.actual.toDouble(), bud = f.budget.toDouble();
    m_chartValues[q - 1] = {act, bud};

    QChart* chart = m_charts[q - 1]->chart();
    clearChart(chart);
    if (m_pie) {
        auto* pie = new QPieSeries;
        QPieSlice* a = pie->append("Actual", qAbs(act));
        QPieSlice* b = pie->append("Budget", qAbs(bud));
        a->setColor(Qt::red);
        b->setColor(Qt::blue);
        chart->addSeries(pie);
        return;
    }
    auto* series = new QBarSeries;
    auto* a = new QBarSet("Actual");
    auto* b = new QBarSet("Budget");
    *a << act;
    *b << bud;
    a->setColor(Qt::red);
    b->setColor(Qt::blue);
    series->append(a);
    series->append(b);
    chart->addSeries(series);
    auto [x, y] = keptAxes(chart);
    ui::setReadableCategories(chart, x, {QString("Q%1").arg(q)});
    ui::setReadableRange(chart, y, qMin(0.0, qMin(act, bud)), qMax(act, bud));
    series->attachAxis(x);
    series->attachAxis(y);
}

bool Frmvariance::eventFilter(QObject* watched, QEvent* event)
{
    // The row under the pointer becomes the current row and is the one drilled into.
    if (ui::drillOnRightPress(m_grid1, watched, event, [this](int) { drillDown(); })) return true;
    return QWidget::eventFilter(watched, event);
}

void Frmvariance::drillDown()
{
    const QModelIndex current = m_grid1->currentIndex();
    if (!current.isValid()) return;
    const analysis::VarianceLine line = m_model1->line(current.row());
    Session& s = session();
    s.explainMonth = QString::number(m_shownMonth).rightJustified(2, '0');
    s.explainCenter = line.center;
    s.explainAccount = line.title.left(s.accountSize);
    s.explainMode = "W";
    showExplain();
}

void Frmvariance::printGrid(QTableView* grid)
{
    const ui::GridPrintInfo info{ui::GridPrinter::header("Variances greater than " + m_cboPerc->currentText() + "%" +
                                                         QString(19, ' ')),
                                 ui::GridPrinter::footer("Orvanta Printed on ")};
    ui::GridPrinter::print(*grid, info, this);
}

void Frmvariance::applyFormTexts()
{
    const QStringList& t = session().formTexts;
    auto text = [&t](int k, const std::function<void(const QString&)>& set) {
        if (k < t.size()) set(t.at(k));
    };
    text(0, [this](const QString& s) { setWindowTitle(s); });
    // 1 Label9, 2 Label10, 3 Label7, 4 Label5, 7 Label6, 9 Label8, 10 Label11, 65..68 Label1..4
    const int labelTexts[] = {1, 2, 3, 4, 7, 9, 10, 65, 66, 67, 68};
    for (int i = 0; i < 11; ++i) text(labelTexts[i], [this, i](const QString& s) { m_labels[i]->setText(s); });
    text(5, [this](const QString& s) { m_cmdPie->setText(s); });
    text(6, [this](const QString& s) { m_cmdBar->setText(s); });
    text(8, [this](const QString& s) { findChild<QGroupBox*>("Frame6")->setTitle(s); });
    QStringList captions = accountGridCaptions();
    for (int c = 0; c < 54; ++c)
        if (11 + c < t.size()) captions[c] = t.at(11 + c);
    m_model1->setCaptions(captions);
    text(69, [this](const QString& s) { static_cast<ui::GridNavigator*>(m_navigator)->setCaption(s); });
    text(70, [this](const QString& s) { m_cmdP1->setText(s); });
    text(71, [this](const QString& s) { m_cmdP2->setText(s); });
    text(72, [this](const QString& s) { m_cmdP3->setText(s); });
    text(73, [this](const QString& s) { m_cmdClose->setText(s); });
    // 74, 75: what an amount shows while its line can not be read, and where it has none built.
    if (t.size() > 75)
        for (VarianceGridModel* m : {m_model1, m_model2}) m->setMarkTexts(t.at(74), t.at(75));
}

QList<QWidget*> Frmvariance::companions() const { return ui::openWindowsNamed({QStringLiteral("frmExplain")}); }

void Frmvariance::closeEvent(QCloseEvent* event)
{
    // The lines still to come are not read for a window that has gone; nor is a held print.
    m_feed.reset();
    m_printHeld = false;
    QWidget::closeEvent(event);
}

} // namespace orv
