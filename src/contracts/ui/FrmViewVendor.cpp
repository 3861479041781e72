#include "contracts/ui/FrmViewVendor.h"

#include "budget/CalcSupport.h"
#include "contracts/VendorRecords.h"
#include "data/DbError.h"
#include "data/Format.h"
#include "data/Session.h"
#include "data/Months.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/DialogKeys.h"
#include "platform/Desktop.h"
#include "platform/ui/GridPrinter.h"
#include "platform/ui/NotStored.h"
#include "platform/ui/PrintScreen.h"
#include "reference/ui/ReferenceWidgets.h"
#include "common/InterfaceTexts.h"
#include "views/ui/ViewWidgets.h"
#include "platform/ui/TabChain.h"
#include "platform/ui/GridNavigator.h"
#include "platform/ui/GridRows.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orv {

namespace {

QString cell(const QTableWidget* g, int row, int column)
{
    const QTableWidgetItem* it = g->item(row, column);
    return it ? it->text() : QString();
}

QString amountText(Currency c) { return formatNumber(c, "##,###,###,##0.00"); }

bool isArrowOrTab(int key) { return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Tab; }

} // namespace

FrmViewVendor::FrmViewVendor(QWidget* parent) : QWidget(parent)
{
    setObjectName("FrmViewVendor");
    setWindowTitle("Budget by Vendor");
    setAttribute(Qt::WA_DeleteOnClose);

    SSDBGrid4Caption = label(this, "SSDBGrid4Caption", "Select a Vendor");
    SSDBGrid4 = refui::readOnlyGrid(this, "SSDBGrid4", {"Vendor ID", "Vendor name"});
    // The names as wide as the longest held, taking the width the years leave them: a name of the
    // stored length would take the years' width on a smaller screen.
    ui::fitColumnsToContent(SSDBGrid4, 1);
    // The navigator as narrow as its arrows and caption (small buttons, not four of a push
    // button's width): beside it the years take the width their columns need first.
    SSDBData1 = new ui::GridNavigator(SSDBGrid4, "Vendor database", this);
    SSDBData1->setObjectName("SSDBData1");

    SSDBGrid2Caption = label(this, "SSDBGrid2Caption", "Contracts");
    SSDBGrid2 = refui::readOnlyGrid(this, "SSDBGrid2",
                     {"Contract #", "Title", "Start", "End", "Cancel", "renew", "Cfy", "Rfy", "Nfy", "Amount CT", "Cycle",
                      "1st M", "Split", "Subject", "cost center", "account #"});
    ui::fitColumnsToContent(SSDBGrid2, 1);
    // The contracts ask for the width of their columns, which their row across the window gives.
    SSDBGrid2->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    SSDBGrid3Caption = label(this, "SSDBGrid3Caption", "Select a year");
    QStringList yearHeaders{"Fiscal Year", "status", "Budget"};
    for (int m = 1; m <= 12; ++m) yearHeaders << shortMonthName(m, session().language).toLower();
    SSDBGrid3 = refui::readOnlyGrid(this, "SSDBGrid3", yearHeaders);
    // Each column as wide as its caption and the amounts of the vendor shown, refitted as they change.
    ui::fitColumnsToContent(SSDBGrid3);
    SSDBGrid1Caption = label(this, "SSDBGrid1Caption", QString());
    SSDBGrid1 = refui::readOnlyGrid(this, "SSDBGrid1", {"Mo.", "Budget"});
    SSDBGrid1->setColumnWidth(0, 45);
    SSDBGrid1->horizontalHeader()->setStretchLastSection(true);
    SSDBGrid1->setMinimumWidth(200);
    MSChart1 = new views::ViewChart(views::ViewChart::Kind::Bar, this);
    MSChart1->setObjectName("MSChart1");

    Frame2 = new QGroupBox("Chart && Budget Options", this);
    Frame2->setObjectName("Frame2");
    // What the chart and the budget show: options of the view, no stored data.
    ui::markNotStored(Frame2);
    auto check = [this](const char* name, const QString& text) {
        auto* c = new QCheckBox(text, Frame2);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    ChkE = check("ChkE", "Expense");
    ChkR = check("ChkR", "Revenue");
    ChKC = check("ChKC", "Capital");
    Chk12M = check("Chk12M", "Use 12 months of fiscal year");
    Chk12Y = check("Chk12Y", "Use up to 12 fiscal years ");
    Label1 = label(Frame2, "Label1", "Max renewals:");
    Lstrenew = new QListWidget(Frame2);
    Lstrenew->setObjectName("Lstrenew");
    for (int i = 1; i <= 12; ++i) Lstrenew->addItem(QString::number(i));
    Lstrenew->setMaximumWidth(50);
    // The twelve counts asked for whole, no more room than they take (the years above them
    // need it on a low screen).
    ui::askHeightOfRowsHeld(Lstrenew, 12);
    Cmdbar = button(Frame2, "Cmdbar", "&Bar");
    Cmdline = button(Frame2, "Cmdline", "&Line");
    // The list beside the options' grid, not across its rows: a grid asks no more height of its
    // rows for what spans them, and the list would scroll in a frame as low as the options.
    auto* frameLayout = new QHBoxLayout(Frame2);
    // Close margins: the options and the commands under them no taller than the months beside.
    frameLayout->setContentsMargins(4, 2, 4, 2);
    auto* options = new QGridLayout;
    options->addWidget(ChkE, 0, 0);
    options->addWidget(ChkR, 1, 0);
    options->addWidget(ChKC, 2, 0);
    options->addWidget(Chk12M, 0, 1);
    options->addWidget(Chk12Y, 1, 1);
    options->addWidget(Label1, 0, 2, Qt::AlignRight | Qt::AlignTop);
    options->addWidget(Cmdbar, 2, 1);
    options->addWidget(Cmdline, 2, 2);
    options->setRowStretch(3, 1);
    frameLayout->addLayout(options, 1);
    frameLayout->addWidget(Lstrenew);
    // Down each column of options, the list of years last, as it stands at the right.
    ui::chainTabOrder({ChkE, ChkR, ChKC, Chk12M, Chk12Y, Cmdbar, Cmdline, Lstrenew});

    CmdprintG = button(this, "CmdprintG", "&Print Contracts", "Print grid of contracts");
    cmdprint = button(this, "cmdprint", "Print &Screen", "Print screen");
    Cmdhelp = button(this, "Cmdhelp", "&Help");
    Cmdexit = button(this, "Cmdexit", "&Close");
    ui::setDialogKeys(this, nullptr, nullptr, Cmdexit);   // Escape closes the window
    Label17 = label(this, "Label17", "There are no contracts associated with this vendor!");
    Label18 = label(this, "Label18", "Contracts associated with this vendor!");
    Label17->hide();
    Label18->hide();

    // The vendors beside their years, as wide as the years' columns, the vendors taking the width
    // left; under them the vendor's contracts across the window, as wide as their columns where
    // the window has the room: a grid of many columns beside the vendors would scroll sideways
    // while the row of the years leaves its width beside their columns empty.
    auto* top = new QHBoxLayout;
    auto* vendorsBox = new QVBoxLayout;
    vendorsBox->addWidget(SSDBGrid4Caption);
    vendorsBox->addWidget(SSDBGrid4, 1);
    vendorsBox->addWidget(SSDBData1);
    top->addLayout(vendorsBox, 1);
    auto* yearsBox = new QVBoxLayout;
    yearsBox->addWidget(SSDBGrid3Caption);
    yearsBox->addWidget(SSDBGrid3, 1);
    top->addLayout(yearsBox);
    // The vendors ask for no width of their own beyond their least: the years have theirs first.
    SSDBGrid4->setSizePolicy(QSizePolicy::Ignored, SSDBGrid4->sizePolicy().verticalPolicy());
    auto* middle = new QVBoxLayout;
    middle->addWidget(SSDBGrid2Caption);
    middle->addWidget(SSDBGrid2, 1);
    ui::chainTabOrder({SSDBGrid4, SSDBData1, SSDBGrid3, SSDBGrid2, SSDBGrid1});
    auto* bottom = new QHBoxLayout;
    auto* months = new QVBoxLayout;
    months->addWidget(SSDBGrid1Caption);
    months->addWidget(SSDBGrid1);
    // The vendors and their contracts ask for the height of their rows (at least three, above the
    // sideways scroll bar long names or many columns bring), none keeping room its rows do not
    // take. The months of the year chosen show whole, the twelve and their total: the years above
    // them give up their rows first.
    for (QTableWidget* g : {SSDBGrid4, SSDBGrid2}) ui::askHeightOfRowsHeld(g, 3);
    // The years take the height of their row, which the vendors beside them share.
    ui::askHeightOfRows(SSDBGrid3, 3, false);
    ui::askHeightOfRows(SSDBGrid1, 13, false);
    SSDBGrid1->setMaximumHeight(SSDBGrid1->minimumHeight());   // no room kept under the total
    // Under the vendors and their years the contracts take the height of their own rows: a
    // vendor's few contracts leave the room to the grids above rather than keep it empty.
    SSDBGrid2->setSizePolicy(SSDBGrid2->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    bottom->addLayout(months, 1);
    bottom->addWidget(MSChart1, 3);
    // The chart takes the height of the months beside it, asking none of its own.
    MSChart1->setSizePolicy(MSChart1->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    auto* right = new QVBoxLayout;
    right->addWidget(Frame2);
    // Two by two under the options, the height of the months beside them.
    auto* commands = new QGridLayout;
    commands->addWidget(CmdprintG, 0, 0);
    commands->addWidget(cmdprint, 0, 1);
    commands->addWidget(Cmdhelp, 1, 0);
    commands->addWidget(Cmdexit, 1, 1);
    right->addLayout(commands);
    right->addStretch();
    bottom->addLayout(right, 1);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top, 1);   // the height the months leave goes to the years and vendors
    root->addLayout(middle);
    root->addLayout(bottom);
    // Narrow margins round the three rows: the years and the months share a low screen.
    root->setContentsMargins(4, 4, 4, 4);
    root->setSpacing(4);
    resize(1000, 720);

    // Keys: the grids move only between rows.
    ui::dropKeys(SSDBGrid2, isArrowOrTab);
    ui::dropKeys(SSDBGrid3, isArrowOrTab);
    ui::dropKeys(SSDBGrid4, ui::sideArrow);

    connect(ChkE, &QCheckBox::clicked, this, [this](bool on) { chooseType(ChkE, "E", on); });
    connect(ChkR, &QCheckBox::clicked, this, [this](bool on) { chooseType(ChkR, "R", on); });
    connect(ChKC, &QCheckBox::clicked, this, [this](bool on) { chooseType(ChKC, "C", on); });
    connect(Chk12M, &QCheckBox::clicked, this, [this](bool on) {
        if (on) Chk12Y->setChecked(false);
    });
    connect(Chk12Y, &QCheckBox::clicked, this, [this](bool on) {
        if (on) Chk12M->setChecked(false);
    });
    connect(Cmdbar, &QPushButton::clicked, this, [this] { MSChart1->setKind(views::ViewChart::Kind::Bar); });
    connect(Cmdline, &QPushButton::clicked, this, [this] { MSChart1->setKind(views::ViewChart::Kind::Line); });
    connect(CmdprintG, &QPushButton::clicked, this, [this] { printContracts(); });
    connect(cmdprint, &QPushButton::clicked, this, [this] {
        QWidget* target = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
        printScreen(target);
    });
    connect(Cmdhelp, &QPushButton::clicked, this, [] { desktop().showHelp(session().helpFile, 0); });
    connect(Cmdexit, &QPushButton::clicked, this, &QWidget::close);
    connect(SSDBGrid4, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (row >= 0) vendorChanged();
    });
    connect(SSDBGrid3, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (row < 0) return;
        fillMonthGrid();
        drawVendorChart();
    });

    // Load.
    const Session& s = session();
    if (s.language == 1 && loadFormTexts("HF028001") == 0) applyFormTexts();
    m_yearLabels = vendorYearLabels(s.openFiscalYear);
    m_accountType = "E";
    ChkE->setChecked(true);
    Chk12M->setChecked(true);
    Lstrenew->setCurrentRow(4);
    QSignalBlocker block(SSDBGrid4);
    for (const QStringList& vendor : vendors::loadAll()) ui::addGridRow(SSDBGrid4, {vendor[0], vendor[1]});
}

void FrmViewVendor::applyFormTexts()
{
    const QStringList& t = session().formTexts;
    auto text = [&](int i, const std::function<void(const QString&)>& set) {
        if (i < t.size() && !t.at(i).isEmpty()) set(t.at(i));
    };
    auto header = [&](QTableWidget* g, int column) {
        return [g, column](const QString& s) { g->horizontalHeaderItem(column)->setText(s); };
    };
    auto caption = [](auto* w) { return [w](const QString& s) { w->setText(s); }; };
    text(0, [this](const QString& s) { setWindowTitle(s); });
    text(1, caption(SSDBGrid4Caption));
    text(2, header(SSDBGrid4, 0));
    text(3, header(SSDBGrid4, 1));
    text(4, caption(SSDBGrid3Caption));
    text(5, header(SSDBGrid3, 0));
    text(6, header(SSDBGrid3, 1));
    text(7, header(SSDBGrid3, 2));
    text(8, header(SSDBGrid1, 0));
    text(9, header(SSDBGrid1, 1));
    text(10, [this](const QString& s) { Frame2->setTitle(s); });
    text(11, caption(Chk12M));
    text(12, caption(Chk12Y));
    text(13, caption(Label1));
    text(14, caption(ChkE));
    text(15, caption(ChkR));
    text(16, caption(ChKC));
    text(17, caption(CmdprintG));
    text(18, caption(Cmdline));
    text(19, caption(Cmdbar));
    text(20, caption(Cmdhelp));
    text(21, caption(cmdprint));
    text(22, caption(Cmdexit));
    text(23, [this](const QString& s) { static_cast<ui::GridNavigator*>(SSDBData1)->setCaption(s); });
    text(24, caption(SSDBGrid2Caption));
    const int contractColumns[] = {0, 1, 2, 3, 5, 9, 10, 11, 12, 13, 14, 15};
    for (int i = 0; i < 12; ++i) text(25 + i, header(SSDBGrid2, contractColumns[i]));
    text(37, caption(Label17));
    text(38, caption(Label18));
    text(39, [this](const QString& s) { CmdprintG->setToolTip(s); });
    text(40, [this](const QString& s) { cmdprint->setToolTip(s); });
}

void FrmViewVendor::chooseType(QCheckBox* box, const QString& type, bool checked)
{
    if (!checked) return;
    m_accountType = type;
    for (QCheckBox* other : {ChkE, ChkR, ChKC})
        if (other != box) other->setChecked(false);
}

void FrmViewVendor::vendorChanged()
{
    SSDBGrid3->setRowCount(0);
    if (!ChkE->isChecked() && !ChkR->isChecked() && !ChKC->isChecked()) {
        ChkE->setChecked(true);
        m_accountType = "E";
    }
    m_budget = VendorBudget{};
    try {
        loadVendorContracts();
    } catch (const DbError& e) {
        // The vendor stays chosen, its contracts not shown (their list was emptied before the read).
        m_budget = VendorBudget{};
        msgBox(e.message("The contracts of the vendor can not be read.", "Their list is left empty."), MsgButtons::Ok,
               MsgIcon::Critical, windowTitle());
    }
    fillYearGrid();
    fillMonthGrid();
    drawVendorChart();
}

void FrmViewVendor::loadVendorContracts()
{
    SSDBGrid2->setRowCount(0);
    const Session& s = session();
    const QString vendor = cell(SSDBGrid4, SSDBGrid4->currentRow(), 0);
    const int maxRenewals = qMax(0, Lstrenew->currentRow()) + 1;
    const bool revisedAmounts = s.fyStatus == "N" || s.fyStatus == "R";
    const QList<QStringList> lines = listVendorContracts(s.companyNumber, vendor, m_accountType, revisedAmounts,
                                                         maxRenewals, FiscalYearFrame::fromSession(), m_budget);
    SSDBGrid2Caption->setText(lines.isEmpty() ? Label17->text() : Label18->text());
    for (const QStringList& line : lines) ui::addGridRow(SSDBGrid2, line, {9});
}

void FrmViewVendor::fillYearGrid()
{
    QSignalBlocker block(SSDBGrid3);
    SSDBGrid3->setRowCount(0);
    m_yearChartData.clear();
    for (int k = 0; k < 12; ++k) {
        const QString label = m_yearLabels.value(k);
        QStringList cells{label.left(4), label.mid(4, 1), amountText(m_budget[size_t(k)][12])};
        for (int m = 0; m < 12; ++m) cells << amountText(m_budget[size_t(k)][size_t(m)]);
        QList<int> right;
        for (int c = 2; c < 15; ++c) right << c;
        ui::addGridRow(SSDBGrid3, cells, right);
        m_yearChartData << qMakePair(label.mid(2, 3), m_budget[size_t(k)][12].toDouble());
    }
    SSDBGrid3->setCurrentCell(0, 0);
}

void FrmViewVendor::fillMonthGrid()
{
    const int row = SSDBGrid3->currentRow();
    if (row < 0) return;
    SSDBGrid1Caption->setText(cell(SSDBGrid3, row, 0) + cell(SSDBGrid3, row, 1));
    SSDBGrid1->setRowCount(0);
    const int first = calc::leadingInt(session().fyBegins);
    Currency total;
    for (int m = 1; m <= 12; ++m) {
        int month = first + m - 1;
        if (month > 12) month -= 12;
        const Currency amount = m_budget[size_t(row)][size_t(qBound(1, month, 12) - 1)];
        total += amount;
        ui::addGridRow(SSDBGrid1, {QString::number(month), amountText(amount)}, {1});
    }
    ui::addGridRow(SSDBGrid1, {"Tot", amountText(total)}, {1});
    SSDBGrid1->setCurrentCell(0, 0);
}

void FrmViewVendor::drawVendorChart()
{
    QStringList labels;
    QList<double> values;
    if (Chk12M->isChecked()) {
        const int row = SSDBGrid3->currentRow();
        if (row < 0) return;
        for (int r = 0; r < 12 && r < SSDBGrid1->rowCount(); ++r) {
            labels << shortMonthName(cell(SSDBGrid1, r, 0).toInt(), session().language);
            values << m_budget[size_t(row)][size_t(qBound(1, cell(SSDBGrid1, r, 0).toInt(), 12) - 1)].toDouble();
        }
    } else if (Chk12Y->isChecked()) {
        for (const auto& [label, value] : m_yearChartData) {
            labels << label;
            values << value;
        }
    } else {
        return;   // the chart keeps what it showed
    }
    MSChart1->setData(labels, {QStringLiteral("Budget")}, {values});
}

void FrmViewVendor::printContracts()
{
    const Session& s = session();
    const int row = SSDBGrid4->currentRow();
    ui::GridPrintInfo info;
    info.pageHeader = "Budget by Vendor: " + cell(SSDBGrid4, row, 0) + " " + cell(SSDBGrid4, row, 1) + QString(19, ' ') +
                      s.openFiscalYear + " " + s.fyStatusText;
    info.pageFooter = ui::GridPrinter::footer("Printed ");
    ui::GridPrinter::print(*SSDBGrid2, info, this);
}

} // namespace orv
