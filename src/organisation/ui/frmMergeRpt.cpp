#include "organisation/ui/frmMergeRpt.h"

#include "data/DbError.h"
#include "data/OpenYear.h"
#include "data/Session.h"
#include "organisation/CenterMerge.h"
#include "organisation/ui/OrgWidgets.h"
#include "platform/Desktop.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/GridPrinter.h"
#include "platform/ui/GridRows.h"
#include "platform/ui/WindowService.h"
#include "platform/ui/WorkWindows.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/GridNavigator.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orv {

namespace {

const QString title = QStringLiteral("Merge Report");

QLineEdit* value(QWidget* parent, const char* name)
{
    auto* e = named(new QLineEdit(parent), name);
    e->setReadOnly(true);
    return e;
}

// The size a grid needs to show all its columns and rows, the scroll bar's width kept for when
// the screen can not hold them.
QSize wholeSize(const QTableWidget* grid)
{
    const int frame = 2 * grid->frameWidth();
    const int bar = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    return {grid->verticalHeader()->sizeHint().width() + grid->horizontalHeader()->length() + frame + bar,
            grid->horizontalHeader()->sizeHint().height() + grid->verticalHeader()->length() + frame};
}

void fillGrid(QTableWidget* grid, const QStringList& headers, const QList<QStringList>& rows)
{
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->setColumnCount(int(headers.size()));
    grid->setHorizontalHeaderLabels(headers);
    grid->setRowCount(int(rows.size()));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < headers.size(); ++c) grid->setItem(r, c, new QTableWidgetItem(rows[r].value(c)));
}

} // namespace

frmMergeRpt::frmMergeRpt(const QStringList& mergeEntries, const MergeRequest& request, const MergePreview& preview,
                         QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint), m_request(request)
{
    setObjectName("frmMergeRpt");
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    load(mergeEntries, preview);
}

frmMergeRpt::~frmMergeRpt() { unload(); }

void frmMergeRpt::load(const QStringList& mergeEntries, const MergePreview& preview)
{
    if (ui::WindowService* main = ui::WindowService::instance()) main->window()->setEnabled(false);

    auto* root = new QGridLayout(this);
    auto* members = new QGroupBox("Merging Cost Centers", this);
    Lstmergecenters = new QListWidget(members);
    Lstmergecenters->setObjectName("Lstmergecenters");
    auto* membersBox = new QVBoxLayout(members);
    membersBox->addWidget(Lstmergecenters);
    membersBox->setAlignment(Qt::AlignTop);   // the list as tall as its entries, at the top of its frame
    root->addWidget(members, 0, 0);

    auto* stats = new QGroupBox("Merge Statistics", this);
    // The statistics in two columns of four: the lists under them keep the height.
    auto* form = new QGridLayout(stats);
    QLineEdit* date = value(stats, "TxtMergeDate");
    QLineEdit* contracts = value(stats, "TxtTotalContracts");
    QLineEdit* converted = value(stats, "TxtContractsConverted");
    QLineEdit* accounts = value(stats, "TxtTotalAccounts");
    QLineEdit* merged = value(stats, "TxtAccountsMerged");
    QLineEdit* centers = value(stats, "TxtCentersMerged");
    QLineEdit* target = value(stats, "TxtTargetCenter");
    QLineEdit* from = value(stats, "TxtRulesFrom");
    const std::pair<const char*, QLineEdit*> figures[] = {
        {"Date of Merge", date},         {"Total # of contracts", contracts}, {"Contracts converted", converted},
        {"Total # of accounts", accounts}, {"Accounts merged", merged},       {"Cost Centers merged", centers},
        {"Target Cost Center", target},  {"Rules from", from}};
    for (int i = 0; i < 8; ++i) {
        const int row = i % 4, column = 2 * (i / 4);
        auto* caption = new QLabel(figures[i].first, stats);
        caption->setBuddy(figures[i].second);
        form->addWidget(caption, row, column);
        form->addWidget(figures[i].second, row, column + 1);
    }
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);
    root->addWidget(stats, 0, 1);

    // Grid k with its navigator, in a frame across row k of the window.
    const auto gridFrame = [&](int k, const QString& title, const QString& navigatorCaption) {
        auto* frame = new QGroupBox(title, this);
        auto* box = new QVBoxLayout(frame);
        auto* grid = new QTableWidget(frame);
        grid->setObjectName(QStringLiteral("SSDBGrid%1").arg(k));
        box->addWidget(grid);
        auto* navigator = new ui::GridNavigator(grid, navigatorCaption, frame);
        navigator->setObjectName(QStringLiteral("SSDBData%1").arg(k));
        box->addWidget(navigator);
        root->addWidget(frame, k, 0, 1, 2);
        return grid;
    };
    SSDBGrid1 = gridFrame(1, "Budget  Rules   ", "Accounts");
    SSDBGrid2 = gridFrame(2, "Contracts not converted", "Contracts");

    auto* buttons = new QHBoxLayout;
    Command2 = new QPushButton("&Print", this);
    Command2->setObjectName("Command2");
    Cmdundo = new QPushButton("&Undo Merge && Exit", this);
    Cmdundo->setObjectName("Cmdundo");
    Cmdundo->setToolTip("Cancel merge and restore databases");
    cmdexit = new QPushButton("Confirm && E&xit", this);
    cmdexit->setObjectName("cmdexit");
    buttons->addWidget(Command2);
    buttons->addStretch();
    buttons->addWidget(Cmdundo);
    buttons->addWidget(cmdexit);
    root->addLayout(buttons, 3, 0, 1, 2);
    // The rules take the height the other lists leave them.
    root->setRowStretch(1, 1);
    // Escape gives the merge up, as Undo does (and as the close box does).
    ui::setDialogKeys(this, nullptr, Cmdundo);
    connect(cmdexit, &QPushButton::clicked, this, &frmMergeRpt::cmdexit_Click);
    connect(Cmdundo, &QPushButton::clicked, this, &frmMergeRpt::Cmdundo_Click);
    connect(Command2, &QPushButton::clicked, this, &frmMergeRpt::Command2_Click);

    const MergeStatistics& st = preview.statistics;
    contracts->setText(QString::number(st.contracts));
    converted->setText(QString::number(st.contracts - st.contractsKept));
    accounts->setText(QString::number(st.rulesBefore));
    merged->setText(QString::number(st.rulesMerged));
    fillGrid(SSDBGrid1,
             {"Account", "CostCenter", "Account Name", "Corp Group", "Pers Group", "CalcFlag", "CalcMode", "Vac.Link",
              "Constant", "BaseAccount", "Subject"},
             preview.rules);
    fillGrid(SSDBGrid2, {"Costcenter", "Account", "Vendor", "Contract"}, preview.contractsKept);
    for (QTableWidget* grid : {SSDBGrid1, SSDBGrid2}) ui::fitColumnWidths(grid);
    from->setText(m_request.rulesFrom);
    Lstmergecenters->addItems(mergeEntries);
    date->setText(QLocale().toString(desktop().now().date(), QLocale::ShortFormat));
    centers->setText(QString::number(mergeEntries.size()));
    target->setText(mergeEntries.value(0).left(session().centerSize));
}

void frmMergeRpt::cmdexit_Click()
{
    const QString what = QStringLiteral("The merge of the cost centers");
    if (!m_run.mayStart(what)) return;
    // The merge is stored on a worker with its own connection while the report paints on and
    // takes no command.
    try {
        m_run.wait(what, [request = m_request, year = OpenYear::ofSession()] { mergeCostCenters(request, year); });
    } catch (const DbError& e) {
        msgBox(e.message("The merge could not be stored.", "Nothing was changed."), MsgButtons::Ok,
               MsgIcon::Critical, title);
        return;
    }
    m_settled = true;
    Q_EMIT mergeConfirmed();
    close();
}

void frmMergeRpt::Cmdundo_Click()
{
    // Nothing of the merge was stored: giving it up changes nothing.
    m_settled = true;
    Q_EMIT mergeUndone();
    close();
}

void frmMergeRpt::Command2_Click()
{
    ui::GridPrintInfo rules;
    rules.pageHeader = ui::GridPrinter::header("Merge Report ");
    rules.pageFooter = ui::GridPrinter::footer("Printed on ");
    ui::GridPrinter::print(*SSDBGrid1, rules, this);
    // The second print-out belongs to the same report: its print dialog suggests the same name.
    ui::GridPrintInfo contracts;
    contracts.title = rules.pageHeader;
    ui::GridPrinter::print(*SSDBGrid2, contracts, this);
}

void frmMergeRpt::unload()
{
    if (m_unloaded) return;
    m_unloaded = true;
    if (ui::WindowService* main = ui::WindowService::instance()) main->window()->setEnabled(true);
}

void frmMergeRpt::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_placed) return;
    m_placed = true;
    fitToLists();
    // Over the middle of the main window, on the screen.
    centreWindow(this);
}

void frmMergeRpt::fitToLists()
{
    // As large as the rules and contracts need to show whole, within the screen (its title bar and
    // edges aside); the lists scroll what the screen can not hold. A few contracts leave the
    // height to the rules.
    const QSize rules = wholeSize(SSDBGrid1), kept = wholeSize(SSDBGrid2);
    // The merging centers and the contracts kept as tall as their entries (a line at least):
    // the rules take the height they leave.
    SSDBGrid2->setMaximumHeight(std::max(kept.height(), ui::heightForRows(SSDBGrid2, 1)));
    const int entries = std::max(1, Lstmergecenters->count());
    Lstmergecenters->setMaximumHeight(entries * std::max(Lstmergecenters->sizeHintForRow(0), Lstmergecenters->fontMetrics().height()) + 2 * Lstmergecenters->frameWidth());
    const QSize screen = desktop().screenSize() - QSize(16, 64);
    SSDBGrid1->setMinimumWidth(std::min(std::max(rules.width(), kept.width()), screen.width() - 64));
    const int taller = std::max(0, rules.height() - SSDBGrid1->sizeHint().height()) +
                       std::max(0, kept.height() - SSDBGrid2->sizeHint().height());
    resize((sizeHint() + QSize(0, taller)).expandedTo(QSize(760, 640)).boundedTo(screen).expandedTo(minimumSizeHint()));
}

void frmMergeRpt::closeEvent(QCloseEvent* event)
{
    // The close path let the report go (it keeps it while the merge is being stored). A report
    // closed without Confirm or Undo gives the merge up as Undo does.
    if (!m_settled) {
        m_settled = true;
        Q_EMIT mergeUndone();
    }
    unload();
    event->accept();
}

} // namespace orv
