#include "views/ui/GroupViewWindow.h"

#include "data/CenterRanges.h"
#include "data/Session.h"
#include "organisation/ui/OrgWidgets.h"
#include "platform/Desktop.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/AmountFit.h"
#include "platform/ui/PrintScreen.h"
#include "platform/ui/RightPress.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/WorkWindows.h"
#include "views/ui/ViewWidgets.h"
#include "platform/ui/TabChain.h"
#include "platform/ui/GridNavigator.h"
#include "platform/ui/GridRows.h"
#include "platform/ui/WrappedEntries.h"
#include "platform/ui/OpenWindows.h"
#include "platform/ui/RangeFeed.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>

#include <memory>
#include <QVBoxLayout>

namespace orv {

using views::ViewChart;

namespace {

const QColor DifferentTypeBack(0xff, 0xff, 0x80);   // "DifferentAccountType": red on yellow
const QColor DifferentTypeText(0xc0, 0x00, 0x00);

// A group of a large year holds thousands of accounts: the first are read before the panel
// shows, the rest beside the window a part at a time.
constexpr qsizetype FirstAccounts = 1000;
constexpr qsizetype AccountsAPart = 2000;

QLineEdit* amountBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);   // what a box shows is never written back into the group table
    box->setAlignment(Qt::AlignRight);
    // A group's totals add the amounts of all its accounts.
    ui::fitAmountField(box, ui::AmountRange::Total);
    return box;
}

} // namespace

GroupViewWindow::GroupViewWindow(views::GroupKind kind, QWidget* parent) : QWidget(parent), m_kind(kind)
{
    const bool corp = kind == views::GroupKind::Corporate;
    setObjectName(corp ? "frmViewCgroup" : "frmViewPgroup");
    setWindowTitle(corp ? "Corporate groups" : "Personal groups");
    const Session& s = session();

    // Group list and its navigator.
    SSDBGrid4 = views::makeViewGrid(this, "SSDBGrid4",
                                    corp ? QStringList{"Group", "Account", "Account Name", "E/R/C"}
                                         : QStringList{"Group", "Group Name", "E/R/C"});
    m_caption4 = views::makeGridCaption(this, "SSDBGrid4", corp ? "Select group" : "Select Group");
    SSDBGrid4->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Narrow code columns leave the names room to show.
    SSDBGrid4->setColumnWidth(0, 55);
    if (corp) SSDBGrid4->setColumnWidth(1, 65);
    // The class as wide as its letter and caption; the name as its longest until the window shows,
    // then the rest of the list, wrapped (showEvent).
    QHeaderView* groupHeader = SSDBGrid4->horizontalHeader();
    groupHeader->setStretchLastSection(false);
    groupHeader->setSectionResizeMode(corp ? 3 : 2, QHeaderView::ResizeToContents);
    ui::boundContentFitting(SSDBGrid4);
    ui::dropKeys(SSDBGrid4, ui::sideArrow);
    auto* nav = new ui::GridNavigator(SSDBGrid4, corp ? "Corporate Groups" : "Personal Groups", this);
    SSDBData1 = nav;
    SSDBData1->setObjectName("SSDBData1");

    // Monthly grid and the amounts beside it.
    SSDBGrid1 = views::makeViewGrid(this, "SSDBGrid1", {"Month", "Actual", "Budget"});
    m_caption1 = views::makeGridCaption(this, "SSDBGrid1", "Amounts  FY: " + s.openFiscalYear + s.fyStatus);
    SSDBGrid1->setColumnWidth(0, 50);
    ui::fitAmountColumns(SSDBGrid1, {1, 2}, ui::AmountRange::Total);
    ui::keepColumnsInView(SSDBGrid1);
    // The amounts take the height of their thirteen rows (the months and the total), no less and
    // no more: the chart above them gives up its room first, and takes the height left.
    const QHeaderView* months = SSDBGrid1->verticalHeader();
    SSDBGrid1->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    const int monthRows = SSDBGrid1->horizontalHeader()->sizeHint().height() + 2 * SSDBGrid1->frameWidth() +
                          13 * std::max(months->defaultSectionSize(), months->minimumSectionSize());
    SSDBGrid1->setMinimumHeight(monthRows);
    SSDBGrid1->setMaximumHeight(monthRows);
    const auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        return l;
    };
    Label12 = label("Label12", "Actual to date:");
    Label14 = label("Label14", "Budget to date:");
    Label16 = label("Label16", "Budget");
    Label15 = label("Label15", "Actual Monthly average: ");
    Txtactmoavg = amountBox(this, "Txtactmoavg");
    Text1 = amountBox(this, "Text1");
    Text3 = amountBox(this, "Text3");
    Text2 = amountBox(this, "Text2");
    auto* boxes = new QGridLayout;
    boxes->addWidget(Label12, 0, 0);
    boxes->addWidget(Txtactmoavg, 0, 1);
    boxes->addWidget(Label14, 1, 0);
    boxes->addWidget(Text1, 1, 1);
    boxes->addWidget(Label16, 2, 0);
    boxes->addWidget(Text3, 2, 1);
    boxes->addWidget(Label15, 3, 0);
    boxes->addWidget(Text2, 3, 1);

    // Chart of the months.
    const views::GraphicArea area = views::makeGraphicArea(this);
    Frame1 = area.Frame1;
    MSChart1 = area.MSChart1;
    Cmdbar = area.Cmdbar;
    Cmdline = area.Cmdline;
    Label8 = area.Label8;
    Label11 = area.Label11;
    Label3 = area.Label3;
    Label4 = area.Label4;

    // Ratios.
    Label13 = label("Label13", "Ratios Actual Vs Budget");
    const auto ratio = [this](const char* chartName, ViewChart*& chart, const char* labelName, QLabel*& lbl) {
        chart = new ViewChart(ViewChart::Kind::Pie, this);
        chart->setObjectName(chartName);
        lbl = new QLabel(this);
        lbl->setObjectName(labelName);
        lbl->setAlignment(Qt::AlignCenter);
    };
    ratio("MSChart2", MSChart2, "Lblratiochart2", Lblratiochart2);
    ratio("MSChart3", MSChart3, "Lblratiochart3", Lblratiochart3);
    auto* ratios = new QGridLayout;
    ratios->addWidget(Label13, 0, 0, 1, 2, Qt::AlignCenter);
    ratios->addWidget(MSChart2, 1, 0);
    ratios->addWidget(MSChart3, 1, 1);
    ratios->addWidget(Lblratiochart2, 2, 0);
    ratios->addWidget(Lblratiochart3, 2, 1);

    // Accounts of the group.
    SSDBGrid5 = views::makeViewGrid(this, "SSDBGrid5", {"Cost Center", "Account", "E/R/C", "Account name"});
    // The center, account and class as wide as their captions and codes; the account name takes
    // the rest.
    for (int c = 0; c < 3; ++c) SSDBGrid5->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    ui::boundContentFitting(SSDBGrid5);
    m_caption5 = views::makeGridCaption(this, "SSDBGrid5", "Accounts in this group");
    ui::takeNoKeys(SSDBGrid5);
    SSDBGrid5->viewport()->installEventFilter(this);

    cmdprint = new QPushButton("&Print Screen", this);
    cmdprint->setObjectName("cmdprint");
    auto* Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(QApplication::windowIcon().pixmap(32, 32));

    // The groups, then the accounts of the chosen group under them: the two lists of a varying
    // length share one column, each asking for the height of all its rows. The groups have theirs
    // first, the accounts take the rest of the column's height; where both ask for more than the
    // column holds, each scrolls.
    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    left->addWidget(m_caption4);
    left->addWidget(SSDBGrid4);
    left->addWidget(SSDBData1);
    left->addSpacing(8);
    left->addWidget(m_caption5);
    left->addWidget(SSDBGrid5, 1);
    SSDBGrid4->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    SSDBGrid5->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // The groups no taller than their rows and never shorter than their first three, measured
    // again once the list changed its width (its names wrap anew) or its rows.
    SSDBGrid4->installEventFilter(this);
    // Once the rows of the moment are all in, and as the rows shown take the heights of their lines.
    ui::fitWhenContentChanges(SSDBGrid4, [this] { fitGroupsHeight(); });
    connect(SSDBGrid4->verticalHeader(), &QHeaderView::sectionResized, this,
            [this, due = std::make_shared<bool>(false)](int, int before, int now) {
                if (before == now || *due) return;
                *due = true;
                QTimer::singleShot(0, this, [this, due] {
                    *due = false;
                    fitGroupsHeight();
                });
            });
    // The logo and the print button close the lists' column, whose accounts give up the height:
    // the column beside it keeps all its height for the amounts, the chart and the months.
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Image1);
    bottom->addStretch(1);
    bottom->addWidget(cmdprint);
    left->addSpacing(6);
    left->addLayout(bottom);
    // Beside the lists: the amounts and the ratios in a row, under them the chart of the months
    // across the whole width, so that its twelve month names have the room to stand whole on a
    // small screen, taking the height the amounts of the months under it leave.
    auto* amounts = new QVBoxLayout;
    amounts->addLayout(boxes);
    amounts->addStretch(1);
    auto* right = new QGridLayout;
    right->addLayout(amounts, 0, 0);
    right->addLayout(ratios, 0, 1);
    right->addWidget(Frame1, 1, 0, 1, 2);
    right->addWidget(m_caption1, 2, 0, 1, 2);
    right->addWidget(SSDBGrid1, 3, 0, 1, 2);
    right->setRowStretch(1, 1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 4);
    columns->addLayout(right, 5);
    auto* root = new QVBoxLayout(this);
    root->addLayout(columns, 1);
    // The groups, their accounts and the print button under them, then the amounts, the two
    // ratios, the chart and the months.
    ui::chainTabOrder({SSDBGrid4, SSDBData1, SSDBGrid5, cmdprint, Txtactmoavg, Text1, Text3, Text2, MSChart2, MSChart3,
                       Frame1, SSDBGrid1});
    resize(1060, 640);

    connect(cmdprint, &QPushButton::clicked, this, [this] { printScreen(this); });

    // Load.
    if (s.language == 1 && loadFormTexts(corp ? "HF025001" : "HF026001") == 0) applyFormTexts();
    m_groups = views::loadGroups(kind);
    for (const views::GroupRow& g : m_groups)
        ui::addGridRow(SSDBGrid4, corp ? QStringList{g.id, g.account, g.name, g.groupClass}
                                          : QStringList{g.id, g.name, g.groupClass});
    ui::fitColumnWidths(SSDBGrid4, {nameColumn()});
    fitGroupsHeight();
    connect(SSDBGrid4, &QTableWidget::currentCellChanged, this, [this] { fillPanel(); });
    if (!m_groups.isEmpty()) SSDBGrid4->setCurrentCell(0, 0);
}

// The accounts still read stop with the window.
GroupViewWindow::~GroupViewWindow() = default;

int GroupViewWindow::nameColumn() const { return m_kind == views::GroupKind::Corporate ? 2 : 1; }

void GroupViewWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_placed) return;
    m_placed = true;
    // Centred on the screen.
    const QSize screen = desktop().screenSize();
    const QWidget* frame = windowFrame(this);
    placeWindowAt(this, QPoint(qMax(0, (screen.width() - frame->width()) / 2),
                               qMax(0, (screen.height() - frame->height()) / 2)));
    // The names of the groups and of the accounts take the room their lists leave them, a name
    // longer than that wrapping onto the lines it needs; set as the window shows, before its frame
    // is fitted to what it shows.
    ui::wrapStretchedColumn(SSDBGrid4, nameColumn());
    ui::wrapStretchedColumn(SSDBGrid5, 3);
}

QList<QWidget*> GroupViewWindow::companions() const { return ui::openWindowsNamed({QStringLiteral("frmExplain")}); }

void GroupViewWindow::applyFormTexts()
{
    const Session& s = session();
    const bool corp = m_kind == views::GroupKind::Corporate;
    // The personal list has one column fewer, so its texts after the list's headings come one
    // position earlier.
    const int d = corp ? 0 : 1;
    const auto heading = [](QTableWidget* grid, int column) {
        return [grid, column](const QString& t) { grid->horizontalHeaderItem(column)->setText(t); };
    };
    const auto caption = [](QLabel* l) { return [l](const QString& t) { l->setText(t); }; };
    applyFormText(0, [this](const QString& t) { setWindowTitle(t); });
    applyFormText(1, caption(m_caption4));
    applyFormText(2, heading(SSDBGrid4, 0));
    applyFormText(3, heading(SSDBGrid4, 1));
    if (corp) applyFormText(4, heading(SSDBGrid4, 2));
    applyFormText(5 - d, caption(Label13));
    applyFormText(6 - d, [&](const QString& t) { m_caption1->setText(t + " " + s.openFiscalYear + s.fyStatus); });
    for (int c = 0; c < 3; ++c) applyFormText(7 - d + c, heading(SSDBGrid1, c));
    applyFormText(10 - d, [this](const QString& t) { Frame1->setTitle(t); });
    applyFormText(11 - d, caption(Label8));
    applyFormText(12 - d, [this](const QString& t) { Cmdline->setText(t); });
    applyFormText(13 - d, [this](const QString& t) { Cmdbar->setText(t); });
    applyFormText(14 - d, caption(Label11));
    applyFormText(15 - d, caption(Label3));
    applyFormText(16 - d, caption(Label4));
    applyFormText(17 - d, caption(m_caption5));
    applyFormText(18 - d, heading(SSDBGrid5, 0));
    applyFormText(19 - d, heading(SSDBGrid5, 1));
    applyFormText(20 - d, heading(SSDBGrid5, 3));
    applyFormText(21 - d, caption(Label12));
    applyFormText(22 - d, caption(Label14));
    applyFormText(23 - d, caption(Label16));
    applyFormText(24 - d, caption(Label15));
    applyFormText(25 - d, [this](const QString& t) { cmdprint->setText(t); });
    applyFormText(26 - d, [this](const QString& t) {
        if (auto* l = SSDBData1->findChild<QLabel*>()) l->setText(t);
    });
}

void GroupViewWindow::fillPanel()
{
    const int row = SSDBGrid4->currentRow();
    if (row < 0 || row >= m_groups.size()) return;
    const Session& s = session();
    const views::GroupRow& group = m_groups.at(row);
    const views::GroupPanel p = views::groupAmounts(group, views::monthValue(s.fyBegins), s.monthsProcessed);

    views::fillMonthlyGrid(SSDBGrid1, p.grid);
    readAccounts(group);

    views::chartMonths(MSChart1, SSDBGrid1);
    views::showRatio(MSChart2, Lblratiochart2, p.yearRatio, p.yearRatio.label);
    views::showRatio(MSChart3, Lblratiochart3, p.toDateRatio, p.toDateRatio.label);

    Text3->setText(views::currencyText(p.budgetTotal));
    Text2->setText(views::currencyText(p.monthlyAverage));
    Text1->setText(views::currencyText(group.budgetToDate));
    Txtactmoavg->setText(views::currencyText(group.actualToDate));
}

void GroupViewWindow::readAccounts(const views::GroupRow& group)
{
    m_feed.reset();
    views::clearGrid(SSDBGrid5);
    // Another group's accounts from their first, wherever the list was scrolled to.
    SSDBGrid5->scrollToTop();
    // A large year is read in two ranges of centers at once.
    std::shared_ptr<views::GroupAccountReader> first, second;
    bool more = false;
    try {
        const QString middle = middleCenterOfOpenYear(FirstAccounts);
        first = std::make_shared<views::GroupAccountReader>(m_kind, group, QString(), middle);
        if (!middle.isNull()) second = std::make_shared<views::GroupAccountReader>(m_kind, group, middle, QString());
        QList<views::GroupAccount> part;
        more = first->read(part, FirstAccounts);
        addAccounts(part);
    } catch (const DbError& e) {
        // The group stays chosen, its accounts not shown.
        accountsNotRead(e);
        return;
    }
    // The rows shown as tall as their wrapped names; those of later parts as they come.
    ui::fitShownRowHeightsNow(SSDBGrid5);
    if (!more && !second) return;
    using Part = QList<views::GroupAccount>;
    using Feed = ui::RangeFeed<Part>;
    m_feed = std::make_unique<Feed>(this, ui::addingParts<Part>(
                                              m_feed, [this](const DbError& e) { accountsNotRead(e); },
                                              [this](Part&& part, bool) { addAccounts(part); }, [] {}));
    m_feed->start(more ? ui::partsFrom<Part>(first, AccountsAPart) : Feed::Reader(),
                  second ? ui::partsFrom<Part>(second, AccountsAPart) : Feed::Reader());
}

void GroupViewWindow::accountsNotRead(const DbError& e)
{
    // Part of the list could be taken for all of it: it is left empty.
    m_feed.reset();
    views::clearGrid(SSDBGrid5);
    msgBox(e.message("The accounts of the group can not be read.", "Their list is left empty."), MsgButtons::Ok,
           MsgIcon::Critical, windowTitle());
}

void GroupViewWindow::addAccounts(const QList<views::GroupAccount>& part)
{
    if (part.isEmpty()) return;
    // The part's rows made at once: a row at a time, the grid would lay its rows out for each.
    const int from = SSDBGrid5->rowCount();
    SSDBGrid5->setRowCount(from + int(part.size()));
    for (int i = 0; i < part.size(); ++i) {
        const views::GroupAccount& a = part.at(i);
        const QString cells[] = {a.center, a.account, a.mode, a.name};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (a.differentType) {
                item->setBackground(DifferentTypeBack);
                item->setForeground(DifferentTypeText);
            }
            SSDBGrid5->setItem(from + i, c, item);
        }
    }
}

void GroupViewWindow::fitGroupsHeight()
{
    ui::fitShownRowHeightsNow(SSDBGrid4);
    const QHeaderView* rows = SSDBGrid4->verticalHeader();
    const QScrollBar* sideways = SSDBGrid4->horizontalScrollBar();
    const int around = SSDBGrid4->horizontalHeader()->sizeHint().height() + 2 * SSDBGrid4->frameWidth() +
                       (sideways->isVisible() ? sideways->height() : 0);
    int first = 0;
    for (int r = 0; r < std::min(3, rows->count()); ++r) first += rows->sectionSize(r);
    SSDBGrid4->setMinimumHeight(around + first);
    SSDBGrid4->setMaximumHeight(around + rows->length());
}

bool GroupViewWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SSDBGrid4 && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] { fitGroupsHeight(); });
    // The vouchers of the row under the pointer.
    if (ui::drillOnRightPress(SSDBGrid5, watched, event, [this](int row) { drillDown(row); })) return true;
    return QWidget::eventFilter(watched, event);
}

void GroupViewWindow::drillDown(int row)
{
    Session& s = session();
    s.explainCenter = SSDBGrid5->item(row, 0)->text();
    s.explainAccount = SSDBGrid5->item(row, 1)->text();
    closeWindowNamed("frmExplain");
    s.explainMode = "R";
    views::showWindowNamed("frmExplain");
}

} // namespace orv
