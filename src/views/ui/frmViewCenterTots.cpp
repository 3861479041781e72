#include "views/ui/frmViewCenterTots.h"

#include "data/DbError.h"
#include "data/Session.h"
#include "organisation/ui/OrgWidgets.h"
#include "platform/Desktop.h"
#include "platform/ui/AmountFit.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/PrintScreen.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/WorkWindows.h"
#include "views/ui/ViewWidgets.h"
#include "platform/ui/GridNavigator.h"
#include "platform/ui/TabChain.h"
#include "platform/ui/GridRows.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orv {

using views::ViewChart;

frmViewCenterTots::frmViewCenterTots(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmViewCenterTots");
    setWindowTitle("Cost Centers");
    const Session& s = session();

    // Selector.
    SSDBGrid2 = views::makeViewGrid(this, "SSDBGrid2",
                                    {"Cost Center", "Type", "Name", "E/R/C", "Year To Date Actual", "Year To Date Budget",
                                     "Total Budget ", "Avg. Actual"});
    m_caption2 = views::makeGridCaption(this, "SSDBGrid2", "Select a Cost Center");
    SSDBGrid2->setSelectionBehavior(QAbstractItemView::SelectItems);
    SSDBGrid2->horizontalHeader()->setStretchLastSection(false);
    // Up and down move through the rows; left, right and typing do nothing.
    ui::dropKeys(SSDBGrid2, ui::sideArrow);
    SSDBData1 = new ui::GridNavigator(SSDBGrid2, "Cost Centers", this);
    SSDBData1->setObjectName("SSDBData1");

    // Monthly grid and linked centers.
    SSDBGrid1 = views::makeViewGrid(this, "SSDBGrid1", {"Month", "Actual", "Budget"});
    m_caption1 = views::makeGridCaption(this, "SSDBGrid1", "Amounts  FY: " + s.openFiscalYear + s.fyStatus);
    SSDBGrid1->setColumnWidth(0, 50);
    ui::fitAmountColumns(SSDBGrid1, {1, 2}, ui::AmountRange::Total);
    ui::keepColumnsInView(SSDBGrid1);
    SSDBGrid5 = views::makeViewGrid(this, "SSDBGrid5", {"Costcenter"});
    m_caption5 = views::makeGridCaption(this, "SSDBGrid5", "Linked Cost Centers");
    // The twelve months with their total row, and a few linked centers, show whole.
    views::keepRowsShown(SSDBGrid1, 13);
    // The amounts need no more than their thirteen rows; the linked centers ask for the height of
    // their rows (three at least) and no more: the charts beside them stand as high as the
    // amounts, and the list of centers above takes the rest of the height.
    SSDBGrid1->setMaximumHeight(SSDBGrid1->minimumHeight());
    ui::askHeightOfRowsHeld(SSDBGrid5, 3);
    SSDBGrid5->setSizePolicy(SSDBGrid5->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    ui::takeNoKeys(SSDBGrid5);

    const views::GraphicArea area = views::makeGraphicArea(this);
    Frame1 = area.Frame1;
    MSChart1 = area.MSChart1;
    Cmdbar = area.Cmdbar;
    Cmdline = area.Cmdline;
    Label8 = area.Label8;
    Label11 = area.Label11;
    Label3 = area.Label3;
    Label4 = area.Label4;

    Frame3 = new QGroupBox("Ratios Actual Vs Budget", this);
    Frame3->setObjectName("Frame3");
    const auto ratio = [this](const char* chartName, ViewChart*& chart, const char* labelName, QLabel*& lbl,
                              const QString& tip) {
        chart = new ViewChart(ViewChart::Kind::Pie, Frame3);
        chart->setObjectName(chartName);
        lbl = new QLabel(Frame3);
        lbl->setObjectName(labelName);
        lbl->setToolTip(tip);
        lbl->setAlignment(Qt::AlignCenter);
    };
    ratio("MSChart2", MSChart2, "Lblratiochart2", Lblratiochart2, "Ratio Actual to date Vs Budget");
    ratio("MSChart3", MSChart3, "Lblratiochart3", Lblratiochart3, "Ratio Actual to date Vs Budget to date");
    auto* ratios = new QGridLayout(Frame3);
    ratios->setContentsMargins(4, 4, 4, 4);
    ratios->addWidget(MSChart2, 0, 0);
    ratios->addWidget(MSChart3, 0, 1);
    ratios->addWidget(Lblratiochart2, 1, 0);
    ratios->addWidget(Lblratiochart3, 1, 1);

    // The charts stand as high as the amounts and the linked centers beside them, asking for no
    // height of their own beyond their least: the list of centers takes the rest.
    for (QWidget* chart : {static_cast<QWidget*>(MSChart1), static_cast<QWidget*>(MSChart2), static_cast<QWidget*>(MSChart3)})
        chart->setSizePolicy(chart->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);

    cmdprint = new QPushButton("&Print Screen", this);
    cmdprint->setObjectName("cmdprint");
    cmdprint->setToolTip("Print screen");

    auto* top = new QVBoxLayout;
    top->setSpacing(0);
    top->addWidget(m_caption2);
    top->addWidget(SSDBGrid2, 1);
    top->addWidget(SSDBData1);
    // The amounts alone in their column: the linked centers stand under the ratios, so that the
    // row under the list of centers is no taller than the thirteen months.
    auto* amounts = new QVBoxLayout;
    amounts->setSpacing(0);
    amounts->addWidget(m_caption1);
    amounts->addWidget(SSDBGrid1, 3);
    amounts->addStretch(1);
    auto* linked = new QVBoxLayout;
    linked->setSpacing(0);
    linked->addWidget(m_caption5);
    linked->addWidget(SSDBGrid5, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(Frame3, 1);
    right->addLayout(linked);
    right->addWidget(cmdprint, 0, Qt::AlignRight);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(amounts, 3);
    bottom->addWidget(Frame1, 5);
    bottom->addLayout(right, 3);
    auto* root = new QVBoxLayout(this);
    // The list of centers takes the height the amounts, the chart and the ratios do not need.
    root->addLayout(top, 1);
    root->addLayout(bottom, 0);
    // Tab as the window reads: the list and its navigator, the amounts, the chart, the ratios and
    // the linked centers under them, the print button.
    ui::chainTabOrder({SSDBGrid2, SSDBData1, SSDBGrid1, Frame1, Frame3, SSDBGrid5, cmdprint});
    resize(1060, 660);

    connect(cmdprint, &QPushButton::clicked, this, [this] { printScreen(this); });

    // Load.
    if (s.language == 1 && loadFormTexts("HF029001") == 0) applyFormTexts();
    m_rows = views::loadCenterTotals(s.monthsProcessed);
    // The rows are made at once, rather than the grid growing by one row at a time, and their
    // cells set without a notice of each to the list, not shown yet.
    SSDBGrid2->setRowCount(int(m_rows.size()));
    {
        const QSignalBlocker quiet(SSDBGrid2->model());
        for (int row = 0; row < m_rows.size(); ++row) {
            const views::CenterTotalsRow& r = m_rows.at(row);
            const QString texts[] = {r.center, r.centerType, r.centerName, r.accountClass};
            for (int c = 0; c < 4; ++c) SSDBGrid2->setItem(row, c, new QTableWidgetItem(texts[c]));
            views::setAmountCell(SSDBGrid2, row, 4, r.ytdActual);
            views::setAmountCell(SSDBGrid2, row, 5, r.ytdBudget);
            views::setAmountCell(SSDBGrid2, row, 6, r.budgetCy);
            views::setAmountText(SSDBGrid2, row, 7, Currency::fromDouble(r.monthlyAverage));
        }
    }
    // Each column as wide as its caption in the language shown and the centers' values, the
    // center's name taking the room left over (the list was filled without a word to the grid).
    ui::fitColumnsToContent(SSDBGrid2, 2);
    connect(SSDBGrid2, &QTableWidget::currentCellChanged, this, [this] { rowChanged(); });
    if (!m_rows.isEmpty()) SSDBGrid2->setCurrentCell(0, 0);
}

void frmViewCenterTots::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_placed) return;
    m_placed = true;
    // Centred across the screen, 1000 twips below the top of the main window's working area.
    const int width = windowFrame(this)->width();
    placeWindow(this, qMax(0, (desktop().screenSize().width() - width) / 2) * 15, 1000);
    // Taller, as far as the area lets it, while the list of centers has rows it does not show.
    auto* sub = qobject_cast<QMdiSubWindow*>(windowFrame(this));
    if (!sub || !sub->mdiArea() || sub->isMaximized()) return;
    layout()->activate();
    int rows = 0;
    for (int r = 0; r < SSDBGrid2->rowCount(); ++r) rows += SSDBGrid2->rowHeight(r);
    const int missing = rows - SSDBGrid2->viewport()->height();
    const int below = sub->mdiArea()->viewport()->height() - 1 - sub->geometry().bottom();
    if (missing > 0 && below > 0) sub->resize(sub->width(), sub->height() + std::min(missing + 2, below));
}

void frmViewCenterTots::applyFormTexts()
{
    const Session& s = session();
    const auto heading = [](QTableWidget* grid, int column) {
        return [grid, column](const QString& t) { grid->horizontalHeaderItem(column)->setText(t); };
    };
    const auto caption = [](QLabel* l) { return [l](const QString& t) { l->setText(t); }; };
    applyFormText(0, [this](const QString& t) { setWindowTitle(t); });
    applyFormText(1, caption(m_caption2));
    for (int c = 0; c < 3; ++c) applyFormText(2 + c, heading(SSDBGrid2, c));
    for (int c = 0; c < 4; ++c) applyFormText(5 + c, heading(SSDBGrid2, 4 + c));
    applyFormText(9, caption(m_caption5));
    applyFormText(10, [&](const QString& t) { m_caption1->setText(t + " " + s.openFiscalYear + s.fyStatus); });
    for (int c = 0; c < 3; ++c) applyFormText(11 + c, heading(SSDBGrid1, c));
    applyFormText(14, [this](const QString& t) { Frame1->setTitle(t); });
    applyFormText(15, caption(Label8));
    applyFormText(16, [this](const QString& t) { Cmdline->setText(t); });
    applyFormText(17, [this](const QString& t) { Cmdbar->setText(t); });
    applyFormText(18, caption(Label11));
    applyFormText(19, caption(Label3));
    applyFormText(20, caption(Label4));
    applyFormText(21, [this](const QString& t) { Frame3->setTitle(t); });
    applyFormText(22, [this](const QString& t) {
        if (auto* l = SSDBData1->findChild<QLabel*>()) l->setText(t);
    });
    applyFormText(23, [this](const QString& t) { cmdprint->setText(t); });
}

void frmViewCenterTots::rowChanged()
{
    const int row = SSDBGrid2->currentRow();
    if (row < 0 || row >= m_rows.size()) return;
    const views::CenterTotalsRow& r = m_rows.at(row);

    const views::MonthlyGrid months = views::monthlyGrid(r.months, views::monthValue(session().fyBegins));
    views::fillMonthlyGrid(SSDBGrid1, months);

    views::clearGrid(SSDBGrid5);
    try {
        for (const QString& linked : views::centerTotalsLinked(r.center, r.centerType)) ui::addGridRow(SSDBGrid5, {linked});
    } catch (const DbError& e) {
        // The center stays chosen, its linked centers not shown.
        msgBox(e.message("The linked cost centers can not be read.", "Their list is left empty."), MsgButtons::Ok,
               MsgIcon::Critical, windowTitle());
    }

    views::chartMonths(MSChart1, SSDBGrid1);
    const views::Ratio year = views::ratioOf(months.actualTotal, months.budgetTotal);
    views::showRatio(MSChart2, Lblratiochart2, year, views::fiscalYearRatioLabel(year));
    const views::Ratio toDate = views::ratioOf(r.ytdActual, r.ytdBudget);
    views::showRatio(MSChart3, Lblratiochart3, toDate, views::toDateRatioLabel(toDate));
}

} // namespace orv
