/*
 * Builds the parts the ranking windows share: the grid with its caption and navigator, the bar
 * chart, the buttons, and the RankingWindow base that ties them together. makeRankingFrame has to
 * run before connectRankingButtons, restoreRankingLayout and applyRankingTexts, which use the
 * grid, model or navigator without a check. Once connected, events of the grid pass through
 * eventFilter, which ends in explainRow when a row is drilled into. A chart is filled through
 * setPoints, which empties it first and uses its axes again.
 */
#include "analysis/ui/AnalysisWidgets.h"
#include "platform/ui/AmountFit.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/ChartLabels.h"

#include "budget/ui/BudgetWidgets.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/GridPrinter.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/NotStored.h"
#include "platform/ui/PrintScreen.h"
#include "platform/ui/RightPress.h"
#include "platform/ui/WindowService.h"
#include "platform/ui/TabChain.h"
#include "platform/ui/GridNavigator.h"
#include "platform/ui/WorkWindows.h"
#include "platform/ui/OpenWindows.h"
#include "platform/ui/TextBoxHeight.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QAbstractButton>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QValueAxis>
#include <QCategoryAxis>
#include <QVBoxLayout>

namespace orv::analysisui {

void showExplain()
{
    if (ui::WindowService* main = ui::WindowService::instance()) {
        // Made for the entries chosen now: one open for others goes first, or nothing is shown.
        if (main->closeChild("frmExplain")) main->showWindow("frmExplain");
    }
}

QLabel* gridCaption(const QString& gridName, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(gridName + "Caption");
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet("QLabel { background: #0a246a; color: white; padding: 2px; }");
    return label;
}

PointsChart::PointsChart(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    // The view takes ownership of the new chart, and the view itself belongs to this widget.
    m_view = new QChartView(new QChart, this);
    m_view->setObjectName(name + "View");
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->chart()->legend()->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

QChart* PointsChart::chart() const { return m_view->chart(); }

QString PointsChart::title() const { return m_view->chart()->title(); }

// Removing the series also deletes them, so no pointer to an old series may be used afterwards.
// The axes stay in the chart, only hidden, for keptAxes to find again.
void clearChart(QChart* chart)
{
    chart->removeAllSeries();
    for (QAbstractAxis* a : chart->axes()) a->setVisible(false);
}

// Returns the chart's first category axis and first value axis, adding one only where it is
// missing, so that filling a chart again and again does not pile up axes. The chart owns the axes
// it is given.
ChartAxes keptAxes(QChart* chart)
{
    ChartAxes axes;
    for (QAbstractAxis* a : chart->axes()) {
        // QCategoryAxis derives from QValueAxis, so the cast for y would accept it too; hence the
        // extra test below.
        if (!axes.x) axes.x = qobject_cast<QBarCategoryAxis*>(a);
        // The value axis, not the label axis a shorter form of its labels puts beside it.
        if (!axes.y && !qobject_cast<QCategoryAxis*>(a)) axes.y = qobject_cast<QValueAxis*>(a);
    }
    if (!axes.x) {
        axes.x = new QBarCategoryAxis;
        chart->addAxis(axes.x, Qt::AlignBottom);
    }
    if (!axes.y) {
        axes.y = new QValueAxis;
        chart->addAxis(axes.y, Qt::AlignLeft);
    }
    // clearChart hid every axis; only these two are shown again here.
    axes.x->setVisible(true);
    axes.y->setVisible(true);
    return axes;
}

void PointsChart::setPoints(const QString& title, const analysis::ChartPoints& points)
{
    m_points = points;
    QChart* c = m_view->chart();
    clearChart(c);
    c->setTitle(title);
    auto* set = new QBarSet(title);
    // Both ends start at 0, so the range always includes the zero line: values 50 and 80 give 0 to
    // 80, and -30 alone gives -30 to 0.
    double low = 0, high = 0;
    for (const Currency& v : points.values) {
        *set << v.toDouble();
        low = qMin(low, v.toDouble());
        high = qMax(high, v.toDouble());
    }
    auto* series = new QBarSeries;
    series->append(set);
    c->addSeries(series);
    // Categories must differ: a label met again (a center with two vendor rows) gets a blank more.
    QStringList labels;
    // A category axis drops a repeated label, and the bars after it would then stand over the
    // wrong names. Three labels "100" become "100", "100 " and "100  "; l is a copy, so the labels
    // in points stay as they were.
    for (QString l : points.labels) {
        while (labels.contains(l)) l += ' ';
        labels << l;
    }
    auto [x, y] = keptAxes(c);
    x->setTruncateLabels(false);
    QFont small = x->labelsFont();
    small.setPointSizeF(7.5);
    x->setLabelsFont(small);
    // Every label whole at the width the chart has (across, smaller, or upwards), written anew
    // as the chart's width changes.
    ui::setReadableCategories(c, x, labels);
    ui::setReadableRange(c, y, low, high);
    // An axis can be attached only when the series and the axis are both in the chart, so this
    // follows addSeries and keptAxes.
    series->attachAxis(x);
    series->attachAxis(y);
}

// ---- the ranking windows

QTableView* makeRankingGrid(QStandardItemModel* model, QWidget* parent)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName("SSDBGrid1");
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setTabKeyNavigation(false);   // the grid takes no key; Tab moves on
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(20);
    // Each column as wide as its caption and what it shows, fitted once the ranking is in; the
    // grid asks its layout for the width of all of them.
    grid->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    ui::fitColumnsToContent(grid);
    return grid;
}

// The frame owns the chart; the caller gets a pointer to it through chart, which must not be null.
QGroupBox* makeGraphicFrame(PointsChart** chart, QWidget* parent)
{
    auto* frame1 = new QGroupBox("Graphic area", parent);
    frame1->setObjectName("Frame1");
    *chart = new PointsChart("MSChart1", frame1);
    (*chart)->setMinimumSize(380, 300);
    (new QVBoxLayout(frame1))->addWidget(*chart);
    return frame1;
}

RankingButtons makeRankingButtons(QWidget* parent)
{
    RankingButtons b;
    b.run = button(parent, "Cmrun", "Run");
    b.printRanking = button(parent, "Cmdprtranking", "Print Ranking");
    b.printScreen = button(parent, "cmdprint", "Print screen");
    b.close = button(parent, "Cmdclose", "Close");
    b.help = button(parent, "Cmdhelp", "Help");
    // The row has no parent yet: the caller has to put it into a layout, while the buttons already
    // belong to parent.
    b.row = new QHBoxLayout;
    for (QPushButton* button : {b.run, b.printRanking, b.printScreen, b.close, b.help}) b.row->addWidget(button);
    b.row->addStretch(1);
    return b;
}

QHBoxLayout* rankingArea(QWidget* caption, QTableView* grid, QWidget* navigator, QWidget* chartFrame)
{
    auto* left = new QVBoxLayout;
    left->addWidget(caption);
    left->addWidget(grid, 1);
    left->addWidget(navigator);
    // The ranking takes the width its columns ask for (each as wide as its caption and values);
    // the chart beside it the rest.
    auto* middle = new QHBoxLayout;
    middle->addLayout(left);
    middle->addWidget(chartFrame, 1);
    return middle;
}

void printRanking(QTableView* grid, const QLabel* caption, QWidget* parent)
{
    ui::GridPrinter::print(*grid,
                           {ui::GridPrinter::header(caption->text() + QString(7, ' ')),
                            ui::GridPrinter::footer("Orvanta Printed on ")},
                           parent);
}

// A key press on the grid that does not move between controls is swallowed by returning true.
// Everything else, the viewport's events included, goes to drillOnRightPress, which is handed
// onRow.
bool rankingGridEvent(QTableView* grid, QObject* watched, QEvent* event, const std::function<void(int row)>& onRow)
{
    if (watched == grid && event->type() == QEvent::KeyPress && !ui::movesBetweenControls(static_cast<QKeyEvent*>(event)))
        return true;
    return ui::drillOnRightPress(grid, watched, event, onRow);
}

// Each pair gives an index into texts and the object name of the control that takes that text. A
// short list leaves the remaining controls with the texts they were built with, and a name that is
// not found is passed over. The index must not be negative, as only the upper end is checked.
void applyNamedTexts(QWidget* form, const QStringList& texts, std::initializer_list<std::pair<int, const char*>> named)
{
    for (auto [k, name] : named) {
        if (k >= texts.size()) continue;
        QObject* o = form->findChild<QObject*>(QString::fromLatin1(name));
        if (auto* b = qobject_cast<QAbstractButton*>(o)) b->setText(texts.at(k));
        else if (auto* g = qobject_cast<QGroupBox*>(o)) g->setTitle(texts.at(k));
        else if (auto* l = qobject_cast<QLabel*>(o)) l->setText(texts.at(k));
    }
}

RankingWindow::RankingWindow(int leftTwips, int topTwips, QWidget* parent)
    : QWidget(parent), m_leftTwips(leftTwips), m_topTwips(topTwips)
{
    ui::markNotStored(this);   // what a ranking shows and how: nothing of it is stored
}

void RankingWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Placed at the first show only, so a window hidden and shown again stays where the user moved
    // it.
    if (m_placed) return;
    m_placed = true;
    placeWindow(this, m_leftTwips, m_topTwips);
}

// The name is the one showExplain opens, so the two must change together.
QList<QWidget*> RankingWindow::companions() const { return ui::openWindowsNamed({QStringLiteral("frmExplain")}); }

bool RankingWindow::eventFilter(QObject* watched, QEvent* event)
{
    // m_grid is read for each event, so the filter may be installed only once makeRankingFrame has
    // set it.
    const bool taken = rankingGridEvent(m_grid, watched, event, [this](int row) { explainRow(row); });
    return taken || QWidget::eventFilter(watched, event);
}

// The number of headings sets the number of columns. At least three are needed, because
// restoreRankingLayout writes the amount heading into column 2. The caption starts empty.
void RankingWindow::makeRankingFrame(const QStringList& headings, const QString& navigatorCaption)
{
    m_model = new QStandardItemModel(0, int(headings.size()), this);
    m_model->setHorizontalHeaderLabels(headings);
    m_grid = makeRankingGrid(m_model, this);
    m_caption = gridCaption("SSDBGrid1", {}, this);
    auto* navigator = new ui::GridNavigator(m_grid, navigatorCaption, this);
    navigator->setObjectName("SSDBData1");
    m_navigator = navigator;
}

void RankingWindow::makeMeasureBoxes(QWidget* parent)
{
    m_chkActual = new QCheckBox("Actual - year to date", parent);
    m_chkActual->setObjectName("Chkactual");
    m_chkBudget = new QCheckBox("Budget - Fiscal year", parent);
    m_chkBudget->setObjectName("Chkbudget");
    // A new check box is unticked, so the window starts with the actual alone chosen.
    m_chkActual->setChecked(true);
}

void RankingWindow::makeHelpText()
{
    m_help = new QPlainTextEdit(this);
    m_help->setObjectName("Text1");
    m_help->setReadOnly(true);
    ui::fitHeightToText(m_help);
}

void RankingWindow::connectRankingButtons(const RankingButtons& buttons, const std::function<void()>& run)
{
    // The lambda keeps its own copy of run, so the caller's function object may go away; what run
    // refers to must live as long as the window.
    connect(buttons.run, &QPushButton::clicked, this, [run] { run(); });
    connect(buttons.printRanking, &QPushButton::clicked, this, [this] { printRanking(m_grid, m_caption, this); });
    connect(buttons.printScreen, &QPushButton::clicked, this, [this] { printScreen(this); });
    connect(buttons.close, &QPushButton::clicked, this, &QWidget::close);
    ui::setDialogKeys(this, nullptr, nullptr, buttons.close);   // Escape closes the window
    // Both are watched because key presses reach the grid itself while mouse presses reach its
    // viewport.
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
}

void RankingWindow::restoreRankingLayout(const QString& file, const QString& amountCaption)
{
    if (const std::optional<ui::GridLayout> layout = ui::GridLayout::load(file)) layout->apply(*m_grid);
    // Set after the layout, so the amount column carries amountCaption whatever heading the layout
    // left there. Without a saved layout the grid keeps the form it was built with.
    m_model->setHeaderData(2, Qt::Horizontal, amountCaption);
}

// Takes five texts in a row from first on: with first 4, texts 4 and 5 head the first two columns,
// 6 and 7 become the captions for actual and budget, and 8 goes to the navigator. The two captions
// are only kept here; the heading of column 2 does not change. Texts beyond the end of the list
// leave the present ones in place.
void RankingWindow::applyRankingTexts(const QStringList& t, int first)
{
    auto has = [&t](int k) { return k < t.size(); };
    if (has(first)) m_model->setHeaderData(0, Qt::Horizontal, t.at(first));
    if (has(first + 1)) m_model->setHeaderData(1, Qt::Horizontal, t.at(first + 1));
    if (has(first + 2)) m_actualCaption = t.at(first + 2);
    if (has(first + 3)) m_budgetCaption = t.at(first + 3);
    // The cast holds because makeRankingFrame puts a GridNavigator into m_navigator; another kind
    // of widget there would break it.
    if (has(first + 4)) static_cast<ui::GridNavigator*>(m_navigator)->setCaption(t.at(first + 4));
}

// Makes the amount cell and the share cell of one row, in column order. The items belong to no
// model yet, so the caller owns them until it adds them to one.
QList<QStandardItem*> RankingWindow::amountCells(double value, const QString& shareText)
{
    auto* amount = new QStandardItem(currencyText(value));
    // The plain number is kept beside the formatted text, so it can be read back without parsing
    // separators or losing decimals.
    amount->setData(value, Qt::UserRole);
    amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* share = new QStandardItem(shareText);
    share->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return {amount, share};
}

} // namespace orv::analysisui
