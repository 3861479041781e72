#include "subjects/ui/FrmMinput.h"

#include "access/CommandAccess.h"
#include "data/DbError.h"
#include "data/Format.h"
#include "data/Months.h"
#include "data/Session.h"
#include "organisation/MaskTotals.h"
#include "organisation/Rollups.h"
#include "organisation/ui/FrmAccNotes.h"
#include "platform/Desktop.h"
#include "platform/Progress.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/PrintScreen.h"
#include "platform/ui/WindowProgress.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/WindowService.h"
#include "platform/ui/WorkWindows.h"
#include "subjects/SubjectText.h"
#include "subjects/ui/SubjectWidgets.h"
#include "views/ui/AccountPanels.h"
#include "views/ui/frmExplain.h"
#include "platform/ui/TabChain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace orv {

using subjectui::addRow;
using subjectui::cellText;

namespace {

const QString Title = QStringLiteral("Budget - Manual Input");
constexpr int KeyRole = Qt::UserRole;

QLineEdit* metricBox(QWidget* parent, const char* name)
{
    auto* e = named(new QLineEdit(parent), name);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    // Room for an amount in the hundreds of millions.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("999,999,999.99")) + 14);
    return e;
}

QString ratioText(double r) { return formatNumber(r, QStringLiteral("####0.00")); }

QString nodeKey(const QTreeWidgetItem* node) { return node ? node->data(0, KeyRole).toString() : QString(); }

// The session of a window's year for the time of one step: when another year was opened since
// (the windows are closed after the switch), the year's own session stands in.
class WindowYear {
public:
    explicit WindowYear(const Session& year) : m_swapped(!isOpen(year))
    {
        if (!m_swapped) return;
        m_saved = session();
        session() = year;
    }
    ~WindowYear()
    {
        if (m_swapped) session() = m_saved;
    }
    WindowYear(const WindowYear&) = delete;
    WindowYear& operator=(const WindowYear&) = delete;

    static bool isOpen(const Session& year)
    {
        const Session& s = session();
        return s.appPath == year.appPath && s.fyDatabaseFile == year.fyDatabaseFile;
    }

private:
    bool m_swapped;
    Session m_saved;
};

} // namespace

FrmMinput::FrmMinput(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmMinput"));
    setWindowTitle(Title);
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    // A load that fails (a database that can not be read) passes to the caller, which reports
    // it and opens nothing.
    Form_Load();
    m_bars = {std::make_unique<ui::WindowProgress>(ProgressBar1), std::make_unique<ui::WindowProgress>(ProgressBar2),
              std::make_unique<ui::WindowProgress>(ProgressBar3)};
}

FrmMinput::~FrmMinput() = default;

void FrmMinput::buildControls()
{
    auto* root = new QVBoxLayout(this);

    // Tool bar.
    auto* bar = named(new QToolBar(this), "SSActiveToolBars1");
    auto tool = [&](const char* id, const QString& text, const QString& tip) {
        QAction* a = bar->addAction(text);
        a->setObjectName(QString::fromLatin1(id));
        a->setToolTip(tip);
        connect(a, &QAction::triggered, this, [this, a] { toolClick(a->objectName()); });
        return a;
    };
    ID_Notes = tool("ID_Notes", QStringLiteral("Notes"), QStringLiteral("Add notes"));
    ID_Screen = tool("ID_Screen", QStringLiteral("Screen"), QStringLiteral("Print screen image"));
    ID_Find = tool("ID_Find", QStringLiteral("Find"), QStringLiteral("Find"));
    ID_Previous = tool("ID_Previous", QStringLiteral("Find Previous"), QStringLiteral("Find Previous"));
    ID_Next = tool("ID_Next", QStringLiteral("Find Next"), QStringLiteral("Find Next"));
    ID_FindWhat = named(new QLineEdit(bar), "ID_FindWhat");
    ID_FindWhat->setMaximumWidth(180);
    bar->addWidget(ID_FindWhat);
    ID_Help = tool("ID_Help", QStringLiteral("Help"), QStringLiteral("Help"));
    ID_Exit = tool("ID_Exit", QStringLiteral("Exit"), QStringLiteral("Exit"));
    root->addWidget(bar);

    auto* body = new QHBoxLayout;
    root->addLayout(body, 1);

    // Splitter: the tree beside the amounts and history grids.
    auto* split = named(new QSplitter(Qt::Horizontal, this), "SSSplitter1");
    TreeView1 = named(new QTreeWidget(split), "TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* frame6 = named(new QWidget(split), "Frame6");
    auto* f6 = new QVBoxLayout(frame6);
    f6->setContentsMargins(0, 0, 0, 0);
    SSDBGrid1Caption = subjectui::makeGridCaption(frame6, "SSDBGrid1", QStringLiteral("Amounts"));
    SSDBGrid1 = subjectui::makeGrid(frame6, "SSDBGrid1", {"Month", "Actual", "Budget"});
    SSDBGrid3Caption = subjectui::makeGridCaption(frame6, "SSDBGrid3", QStringLiteral("History"));
    SSDBGrid3 = subjectui::makeGrid(frame6, "SSDBGrid3", {"Year", "Actual", "Budget"});
    for (QTableWidget* g : {SSDBGrid1, SSDBGrid3}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        auto* d = new subjectui::CellDelegate(g);
        d->setCurrencyColumn(1);
        d->setCurrencyColumn(2);
        g->setItemDelegate(d);
    }
    SSDBGrid1->viewport()->installEventFilter(this);
    f6->addWidget(SSDBGrid1Caption);
    f6->addWidget(SSDBGrid1, 3);
    f6->addWidget(SSDBGrid3Caption);
    f6->addWidget(SSDBGrid3, 1);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    auto* treeSide = new QVBoxLayout;
    treeSide->addWidget(split, 1);
    body->addLayout(treeSide, 1);

    // Input panel.
    auto* right = new QVBoxLayout;
    body->addLayout(right, 1);
    Frame4 = named(new QGroupBox(this), "Frame4");
    auto* f4 = new QGridLayout(Frame4);
    Cmdchange = named(new QPushButton(QStringLiteral("Change Budget"), Frame4), "Cmdchange");
    Cmdchange->setEnabled(false);
    Cmdsplit = named(new QPushButton(QStringLiteral("Split back"), Frame4), "Cmdsplit");
    Txttot = named(new QLineEdit(Frame4), "Txttot");
    Txttot->setAlignment(Qt::AlignRight);
    Txttot->setMinimumWidth(Txttot->fontMetrics().horizontalAdvance(QStringLiteral("999,999,999.99")) + 14);
    ui::filterTypedKeys(Txttot, ui::acceptWhen([](QChar c, const QString&) { return subjecttext::amountKey(c); }),
                        subjectui::subjectKeys(Txttot));

    auto metrics = [&](const char* frameName, const QString& title, std::array<QLabel**, 6> labels,
                       std::array<const char*, 6> labelNames, std::array<QLineEdit**, 6> boxes,
                       std::array<const char*, 6> boxNames) {
        auto* g = named(new QGroupBox(title, Frame4), frameName);
        auto* l = new QGridLayout(g);
        static const QString captions[6] = {"Actual to date:", "Budget to date:", "Budget:", "Actual Monthly average: ",
                                            "Actual to date vs Budget to date", "Actual vs Budget"};
        for (int i = 0; i < 6; ++i) {
            *labels[i] = named(new QLabel(captions[i], g), labelNames[i]);
            *boxes[i] = metricBox(g, boxNames[i]);
            l->addWidget(*labels[i], i, 0);
            l->addWidget(*boxes[i], i, 1);
        }
        return g;
    };
    Frame3 = metrics("Frame3", QStringLiteral("Metrics with current budget"),
                     {&Label12, &Label14, &Label16, &Label15, &Label3, &Label4},
                     {"Label12", "Label14", "Label16", "Label15", "Label3", "Label4"},
                     {&Txtactmoavg, &Text1, &Text3, &Text2, &Text4, &txtactbud},
                     {"Txtactmoavg", "Text1", "Text3", "Text2", "Text4", "txtactbud"});
    Frame1 = metrics("Frame1", QStringLiteral("Metrics with new budget"),
                     {&Label1, &Label2, &Label5, &Label6, &Label7, &Label8},
                     {"Label1", "Label2", "Label5", "Label6", "Label7", "Label8"},
                     {&Text5, &Text6, &Text7, &Text8, &Text9, &Text10},
                     {"Text5", "Text6", "Text7", "Text8", "Text9", "Text10"});
    Text8->setReadOnly(false);

    Text11 = named(new QPlainTextEdit(Frame4), "Text11");
    Text11->setReadOnly(true);
    Text11->setMinimumHeight(72);

    SSDBGrid2Caption = subjectui::makeGridCaption(Frame4, "SSDBGrid2", QStringLiteral("Enter new budget here"));
    SSDBGrid2 = subjectui::makeGrid(Frame4, "SSDBGrid2", {"Month", "New Budget"});
    {
        auto* d = new subjectui::CellDelegate(SSDBGrid2);
        d->setColumn(1, ui::acceptWhen([](QChar c, const QString&) { return subjecttext::amountKey(c); }),
                     [](const QString& typed) {
                         // A cell left empty, or holding no number, is stored as 0.
                         return subjecttext::numberOfText(typed) ? typed.trimmed() : QStringLiteral("0");
                     });
        d->setCurrencyColumn(1);
        SSDBGrid2->setItemDelegate(d);
    }
    connect(SSDBGrid2, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_filling && item->column() == 1) SSDBGrid2_AfterUpdate();
    });

    SSDBGrid5Caption = subjectui::makeGridCaption(Frame4, "SSDBGrid5", QStringLiteral("Budget Rules"));
    SSDBGrid5 = subjectui::makeGrid(Frame4, "SSDBGrid5", {"Rule", "Value"});
    SSDBGrid5->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SSDBGrid5->setMinimumHeight(8 * 20 + 26);
    SSDBGrid5->setColumnWidth(0, 150);
    subjectui::swallowKeys(SSDBGrid5);
    lblmanualflag = named(new QLabel(QStringLiteral("MANUAL FLAG  OFF"), Frame4), "lblmanualflag");
    lblmanualflag->setStyleSheet(QStringLiteral("QLabel { color: #a00000; font-weight: bold; }"));

    // New budget with its total and buttons, the rule and the flag on the left; the two metrics
    // panels on the right; the instructions below.
    SSDBGrid2->setFixedHeight(12 * 20 + 28);
    auto* left = new QVBoxLayout;
    left->addWidget(SSDBGrid2Caption);
    left->addWidget(SSDBGrid2);
    auto* totals = new QHBoxLayout;
    totals->addWidget(Txttot);
    totals->addWidget(Cmdsplit);
    left->addLayout(totals);
    left->addWidget(Cmdchange);
    left->addWidget(SSDBGrid5Caption);
    left->addWidget(SSDBGrid5, 1);
    left->addWidget(lblmanualflag);
    // The instructions under the metrics, beside the taller new-budget column: the panel fits a
    // small screen's height.
    auto* metricsColumn = new QVBoxLayout;
    metricsColumn->addWidget(Frame3);
    metricsColumn->addWidget(Frame1);
    metricsColumn->addWidget(Text11, 1);
    f4->addLayout(left, 0, 0);
    f4->addLayout(metricsColumn, 0, 1);
    // Down the new budget's column (grid, total, rules), then down the metrics beside it.
    ui::chainTabOrder({SSDBGrid2, Txttot, SSDBGrid5, Frame3, Frame1, Text11});
    f4->setRowStretch(0, 1);
    right->addWidget(Frame4, 1);

    // Updating frame and the flag button outside the input panel, under the tree and its grids.
    auto* bottom = new QHBoxLayout;
    Frame5 = named(new QGroupBox(QStringLiteral("Updating"), this), "Frame5");
    Frame5->setMaximumHeight(110);
    auto* f5 = new QVBoxLayout(Frame5);
    ProgressBar2 = named(new QProgressBar(Frame5), "ProgressBar2");
    ProgressBar1 = named(new QProgressBar(Frame5), "ProgressBar1");
    ProgressBar3 = named(new QProgressBar(Frame5), "ProgressBar3");
    for (QProgressBar* p : {ProgressBar2, ProgressBar1, ProgressBar3}) {
        p->setValue(0);
        p->setTextVisible(false);
        f5->addWidget(p);
    }
    Cmdflagoff = named(new QPushButton(QStringLiteral(" Set &Manual Flag Off"), this), "Cmdflagoff");
    Cmdflagoff->setEnabled(false);
    bottom->addWidget(Frame5, 1);
    bottom->addWidget(Cmdflagoff, 0, Qt::AlignBottom);
    treeSide->addLayout(bottom);

    // Text holders: captions shown elsewhere, kept out of sight.
    static const char* ruleTitles[8] = {"Based on", "Type of account", "Corporate group", "Personal group",
                                        "Apply percentual of", "Subject", "Vacation Link", "Uses account"};
    for (int i = 0; i < 8; ++i) {
        m_ruleTitles[i] = new QLabel(QString::fromLatin1(ruleTitles[i]), this);
        m_ruleTitles[i]->setObjectName("Label" + QString::number(30 + i));
        m_ruleTitles[i]->hide();
    }
    Label17 = named(new QLabel(QStringLiteral("History"), this), "Label17");
    Label18 = named(new QLabel(QStringLiteral("No History found!"), this), "Label18");
    Label11 = named(new QLabel(QStringLiteral("New Budget"), this), "Label11");
    Label13 = named(new QLabel(QStringLiteral("Split back"), this), "Label13");
    for (QLabel* l : {Label17, Label18, Label11, Label13}) l->hide();

    // The account shown follows the current node however it moves (click, arrow keys); the find
    // tools select their node and show it themselves.
    views::followCurrentNode(TreeView1, &m_searching, [this](QTreeWidgetItem* n) { TreeView1_NodeClick(n); });
    connect(TreeView1, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* node) {
        if (!newBudgetPending()) {
            clearManualAccount();
            return;
        }
        const qsizetype collapsed = m_nodes.indexOf(node);
        leaveAfterQuestion([this] { clearManualAccount(); },
                           [this, collapsed] {
                               if (QTreeWidgetItem* n = m_nodes.value(collapsed)) n->setExpanded(true);
                           });
    });
    connect(Cmdsplit, &QPushButton::clicked, this, [this] { Cmdsplit_Click(); });
    connect(Cmdchange, &QPushButton::clicked, this, [this] { Cmdchange_Click(); });
    connect(Cmdflagoff, &QPushButton::clicked, this, [this] { Cmdflagoff_Click(); });
    resize(1180, 720);
}

void FrmMinput::Form_Load()
{
    Session& s = session();
    if (s.language == 0) s.language = 2;
    m_year = s;
    Text11->setPlainText(helpText(QStringLiteral("HF007001")));
    SSDBGrid1Caption->setText(QStringLiteral("Amounts  FY: ") + s.openFiscalYear + s.fyStatus);
    if (s.language == 1 && loadFormTexts(QStringLiteral("HF037001")) == 0) applyManualCaptions();
    SSDBGrid3Caption->setText(Label17->text());
    ID_Notes->setEnabled(false);

    TreeView1->clear();
    m_nodes.clear();
    const QList<manual::TreeAccount> accounts = manual::listHistoryAccounts();
    if (accounts.isEmpty()) return;
    QTreeWidgetItem* centerNode = nullptr;
    QString lastCenter;
    for (const manual::TreeAccount& a : accounts) {
        if (!centerNode || a.center != lastCenter) {
            centerNode = new QTreeWidgetItem(TreeView1, {a.center + ' ' + a.centerName});
            centerNode->setData(0, KeyRole, manual::centerKey(a.center));
            m_nodes << centerNode;
            lastCenter = a.center;
        }
        auto* accountNode = new QTreeWidgetItem(centerNode, {a.account + ' ' + a.accountName});
        accountNode->setData(0, KeyRole, manual::accountKey(a.center, a.account));
        m_nodes << accountNode;
    }
    m_treeFilled = true;
    fitTreeWidth();
    setAccountButtons(false);
    m_budgetChanged = 0;
    if (s.monthsProcessed == 0) Frame4->setEnabled(false);
}

void FrmMinput::fitTreeWidth()
{
    // As wide as its widest entry at its depth, so that the account names show whole with every
    // branch open and the scroll bar beside them.
    int widest = 0;
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) {
        const int depth = (*it)->parent() ? 2 : 1;
        widest = std::max(widest, depth * TreeView1->indentation() +
                                      TreeView1->fontMetrics().horizontalAdvance((*it)->text(0)) + 8);
    }
    const int frame = 2 * TreeView1->frameWidth();
    const int bar = TreeView1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, TreeView1);
    TreeView1->setMinimumWidth(widest + frame + bar);
}

void FrmMinput::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_placed) return;
    m_placed = true;
    if (m_treeFilled)
        placeWindow(this, 1000, 150);
    else
        placeWindow(this, 500, 100);
    // Once the window has its size: the tree as wide as its entries need, the grids beside it
    // the rest.
    QTimer::singleShot(0, this, [this] {
        auto* split = findChild<QSplitter*>(QStringLiteral("SSSplitter1"));
        const int tree = TreeView1->minimumWidth();
        if (split && split->width() > tree) split->setSizes({tree, split->width() - tree - split->handleWidth()});
    });
}

void FrmMinput::setAccountButtons(bool enabled)
{
    ID_Notes->setEnabled(enabled);
    Cmdsplit->setEnabled(enabled);
    Cmdchange->setEnabled(enabled);
    Cmdflagoff->setEnabled(enabled);
}

void FrmMinput::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    if (newBudgetPending()) {
        if (node == shownNode()) {   // the account typed into: nothing is left
            setAccountButtons(true);
            return;
        }
        const qsizetype target = m_nodes.indexOf(node);
        leaveAfterQuestion(
            [this, target] {
                if (QTreeWidgetItem* n = m_nodes.value(target)) {
                    setCurrentNode(n);
                    TreeView1_NodeClick(n);
                }
            },
            [this] { setCurrentNode(shownNode()); });
        return;
    }
    clearManualAccount();
    subjectui::closeWindowNamed(QStringLiteral("frmExplain"));
    const QString key = nodeKey(node);
    if (key.startsWith('R')) {
        setAccountButtons(false);
        return;
    }
    const Session& s = session();
    const QString account = manual::accountOfKey(key, s.centerSize);
    const QString center = manual::centerOfKey(nodeKey(node->parent()), s.centerSize);
    setAccountButtons(true);
    showManualAccount(account, center);
}

void FrmMinput::clearManualAccount()
{
    Cmdsplit->setEnabled(false);
    Cmdchange->setEnabled(false);
    Cmdflagoff->setEnabled(false);
    ID_Notes->setEnabled(false);
    m_filling = true;
    for (QTableWidget* g : {SSDBGrid1, SSDBGrid2, SSDBGrid3, SSDBGrid5}) g->setRowCount(0);
    m_filling = false;
    for (QLineEdit* e : {Txttot, txtactbud, Txtactmoavg, Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10})
        e->clear();
    m_shownCenter.clear();
    m_shownAccount.clear();
}

void FrmMinput::showManualAccount(const QString& account, const QString& center)
{
    subjectui::closeWindowNamed(QStringLiteral("FrmAccNotes"));
    const Session& s = session();
    manual::AccountFigures f;
    try {
        f = manual::loadAccount(center, account);
    } catch (const std::exception& e) {
        reportError(e);
        return;
    }
    m_shownCenter = center;
    m_shownAccount = account;

    // Rules grid.
    SSDBGrid5->setRowCount(0);
    if (f.ruleFound)
        for (int i = 0; i < 8; ++i) addRow(SSDBGrid5, {m_ruleTitles[i]->text(), f.ruleValues.value(i)});

    // Month grids in fiscal order, then the total row.
    m_firstMonth = s.fyBegins.trimmed().toInt();
    if (m_firstMonth < 1 || m_firstMonth > 12) m_firstMonth = 1;
    m_filling = true;
    SSDBGrid1->setRowCount(0);
    SSDBGrid2->setRowCount(0);
    m_totalActual = Currency();
    Currency budgetTotal;
    for (int k = 1; k <= 12; ++k) {
        const int m = calendarMonth(k, m_firstMonth);
        addRow(SSDBGrid1, {QString::number(m), manual::plainAmount(f.actual[m - 1]), manual::plainAmount(f.budget[m - 1])});
        const int r = addRow(SSDBGrid2, {QString::number(m), manual::plainAmount(f.budget[m - 1])});
        SSDBGrid2->item(r, 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_totalActual += f.actual[m - 1];
        budgetTotal += f.budget[m - 1];
    }
    addRow(SSDBGrid1, {QStringLiteral("Tot"), manual::plainAmount(m_totalActual), manual::plainAmount(budgetTotal)});
    m_filling = false;
    m_shownRows = newBudgetRows();

    // Metrics of both panels from the stored figures.
    m_actualToDate = f.actualToDate;
    m_budgetToDate = f.budgetToDate;
    m_budgetYear = f.budgetYear;
    m_monthlyAverage = f.monthlyAverage;
    m_toDateRatio = manual::percentOf(f.actualToDate, f.budgetToDate);
    m_yearRatio = manual::percentOf(m_totalActual, budgetTotal);
    m_newTotal = budgetTotal;
    m_newYear = f.budgetYear;
    m_newToDate = f.budgetToDate;
    m_newToDateRatio = m_toDateRatio;
    m_newYearRatio = m_yearRatio;
    Text8->setText(manual::plainAmount(f.monthlyAverage));

    lblmanualflag->setText(f.manualFlag ? QStringLiteral("MANUAL FLAG IS ON") : QStringLiteral("MANUAL FLAG IS OFF"));
    formatCurrentMetrics();
    formatNewMetrics();

    // History of the past years.
    SSDBGrid3->setRowCount(0);
    SSDBGrid3Caption->setText(f.historyFound ? Label17->text() : Label18->text());
    for (const manual::HistoryRow& h : f.history)
        addRow(SSDBGrid3, {h.year, manual::plainAmount(h.actual), manual::plainAmount(h.budget)});
    // The columns as wide as the account's figures need, narrow months beside wide amounts.
    // The last column takes the rest of the grid's width.
    for (QTableWidget* g : {SSDBGrid1, SSDBGrid2, SSDBGrid3, SSDBGrid5})
        for (int c = 0; c + 1 < g->columnCount(); ++c) g->resizeColumnToContents(c);
}

void FrmMinput::formatCurrentMetrics()
{
    Text3->setText(manual::currencyText(m_budgetYear));
    Text2->setText(manual::currencyText(m_monthlyAverage));
    Text1->setText(manual::currencyText(m_budgetToDate));
    Txtactmoavg->setText(manual::currencyText(m_actualToDate));
    Text4->setText(ratioText(m_toDateRatio));
    txtactbud->setText(ratioText(m_yearRatio));
}

void FrmMinput::formatNewMetrics()
{
    Txttot->setText(manual::currencyText(m_newTotal));
    Text7->setText(manual::currencyText(m_newYear));
    Text8->setText(manual::currencyText(manual::amountOfText(Text8->text())));
    Text6->setText(manual::currencyText(m_newToDate));
    Text5->setText(manual::currencyText(m_actualToDate));
    Text9->setText(ratioText(m_newToDateRatio));
    Text10->setText(ratioText(m_newYearRatio));
}

manual::Months FrmMinput::newBudgetRows() const
{
    manual::Months rows{};
    for (int k = 0; k < 12 && k < SSDBGrid2->rowCount(); ++k) rows[k] = manual::amountOfText(cellText(SSDBGrid2, k, 1));
    return rows;
}

void FrmMinput::showNewBudget(const manual::Months& byFiscalRow)
{
    const manual::NewBudget nb = manual::sumNewBudget(byFiscalRow, m_firstMonth, session().monthProcessed);
    m_newTotal = nb.total;
    m_newYear = nb.total;
    m_newToDate = nb.toDate;
    m_newToDateRatio = manual::percentOf(m_actualToDate, nb.toDate);
    m_newYearRatio = manual::percentOf(m_totalActual, nb.total);
    formatNewMetrics();
}

void FrmMinput::SSDBGrid2_AfterUpdate() { showNewBudget(newBudgetRows()); }

void FrmMinput::Cmdsplit_Click()
{
    const Currency part = manual::splitPart(manual::amountOfText(Txttot->text()));
    m_filling = true;
    SSDBGrid2->setRowCount(0);
    manual::Months rows{};
    for (int k = 1; k <= 12; ++k) {
        // Each row keeps the calendar month it is stored into.
        const int r = addRow(SSDBGrid2, {QString::number(calendarMonth(k, m_firstMonth)), manual::plainAmount(part)});
        SSDBGrid2->item(r, 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rows[k - 1] = part;
    }
    m_filling = false;
    showNewBudget(rows);
}

bool FrmMinput::shownAccount(QString* center, QString* account) const
{
    if (m_shownAccount.isEmpty()) return false;
    *center = m_shownCenter;
    *account = m_shownAccount;
    return true;
}

QTreeWidgetItem* FrmMinput::shownNode() const
{
    if (m_shownAccount.isEmpty()) return nullptr;
    const QString key = manual::accountKey(m_shownCenter, m_shownAccount);
    for (QTreeWidgetItem* n : m_nodes)
        if (nodeKey(n) == key) return n;
    return nullptr;
}

void FrmMinput::setCurrentNode(QTreeWidgetItem* node)
{
    if (!node || TreeView1->currentItem() == node) return;
    m_searching = true;   // selected from code: the node's display is this window's own step
    TreeView1->setCurrentItem(node);
    m_searching = false;
}

bool FrmMinput::newBudgetPending() const
{
    return !m_shownAccount.isEmpty() && SSDBGrid2->rowCount() == 12 && newBudgetRows() != m_shownRows;
}

bool FrmMinput::settleNewBudget(bool mayStay)
{
    // A cell still being typed counts as typed: its editor hands its text to the grid first.
    QWidget* focus = QApplication::focusWidget();
    if (focus && SSDBGrid2->viewport()->isAncestorOf(focus)) {
        Q_EMIT SSDBGrid2->itemDelegate()->commitData(focus);
        Q_EMIT SSDBGrid2->itemDelegate()->closeEditor(focus);
    }
    if (!newBudgetPending()) return true;
    // A year no longer open can not be kept in a window.
    mayStay = mayStay && WindowYear::isOpen(m_year);
    const QString question =
        QStringLiteral("The new budget typed for account %1 %2 of the fiscal year %3 %4 has not been stored.\r\n"
                       "Do you want to store it?")
            .arg(m_shownCenter, m_shownAccount, m_year.openFiscalYear, statusWord(m_year.fyStatus));
    const MsgResult answer =
        msgBox(question, mayStay ? MsgButtons::YesNoCancel : MsgButtons::YesNo, MsgIcon::Question, Title);
    if (answer == MsgResult::Yes) {
        bool stored = false;
        {
            WindowYear year(m_year);
            stored = storeNewBudget();
        }
        return stored || !mayStay;
    }
    if (answer == MsgResult::No) {
        m_shownRows = newBudgetRows();   // dropped: not asked again
        return true;
    }
    return !mayStay;
}

void FrmMinput::leaveAfterQuestion(std::function<void()> leave, std::function<void()> stay)
{
    // The last move counts; one question for the moves of one click or key.
    m_leave = std::move(leave);
    m_stay = std::move(stay);
    if (m_questionDue) return;
    m_questionDue = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_questionDue = false;
            const std::function<void()> leave = std::exchange(m_leave, {});
            const std::function<void()> stay = std::exchange(m_stay, {});
            if (settleNewBudget(true)) {
                if (leave) leave();
            } else if (stay) {
                stay();
            }
        },
        Qt::QueuedConnection);
}

void FrmMinput::reportAccountGone(const QString& center, const QString& account)
{
    msgBox(QStringLiteral("Account %1 %2 is no longer in the fiscal year: nothing was changed.").arg(center, account),
           MsgButtons::Ok, MsgIcon::Exclamation, Title);
}

void FrmMinput::Cmdchange_Click() { storeNewBudget(); }

bool FrmMinput::storeNewBudget()
{
    const Session& s = session();
    if (s.monthsProcessed == 0) {
        msgBox(QStringLiteral("Warning.\r\n\r\nYou must have at least one month processed to .\r\nchange the budget. \r\n"),
               MsgButtons::Ok, MsgIcon::Exclamation, Title);
        return false;
    }
    QString center, account;
    if (!shownAccount(&center, &account)) return false;
    // The year budget and the budget to date are those of the amounts stored, to the
    // ten-thousandth.
    const manual::Months rows = newBudgetRows();
    const manual::NewBudget nb = manual::sumNewBudget(rows, m_firstMonth, s.monthProcessed);
    try {
        if (!manual::storeManualBudget(center, account, rows, m_firstMonth, nb.total, nb.toDate)) {
            reportAccountGone(center, account);
            return false;
        }
    } catch (const std::exception& e) {
        reportError(e);
        return false;
    }
    lblmanualflag->setText(QStringLiteral("MANUAL FLAG IS ON"));
    m_budgetChanged = 1;
    m_shownRows = rows;
    return true;
}

void FrmMinput::Cmdflagoff_Click()
{
    QString center, account;
    if (!shownAccount(&center, &account)) return;
    // The label says the flag is off only once the account's row says so.
    try {
        if (!manual::clearManualFlag(center, account)) {
            reportAccountGone(center, account);
            return;
        }
    } catch (const std::exception& e) {
        reportError(e);
        return;
    }
    lblmanualflag->setText(QStringLiteral("MANUAL FLAG IS OFF"));
}

bool FrmMinput::eventFilter(QObject* watched, QEvent* event)
{
    // Right button on the amounts grid: the drill-down of the current month row, taken before
    // the grid moves its current row to the row under the pointer.
    if (watched == SSDBGrid1->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
        SSDBGrid1_RightClick();
    return QWidget::eventFilter(watched, event);
}

void FrmMinput::SSDBGrid1_RightClick()
{
    const int row = SSDBGrid1->currentRow();
    if (row < 0 || row >= 12 || row >= SSDBGrid1->rowCount()) return;
    QString center, account;
    if (!shownAccount(&center, &account)) return;
    Session& s = session();
    QString month = cellText(SSDBGrid1, row, 0);
    if (month.size() == 1) month.prepend('0');
    s.explainMonth = month;
    s.explainCenter = center;
    s.explainAccount = account;
    s.explainMode = QStringLiteral("W");
    try {
        frmExplain::open();
    } catch (const std::exception& e) {
        reportError(e);
    }
}

void FrmMinput::find(int from, int to, int step)
{
    const QString what = ID_FindWhat->text();
    if (what.isEmpty()) return;
    for (int i = from; step > 0 ? i <= to : i >= to; i += step) {
        if (i < 1 || i > m_nodes.size()) break;
        QTreeWidgetItem* node = m_nodes[i - 1];
        if (!node->text(0).contains(what, Qt::CaseSensitive)) continue;
        const QString key = nodeKey(node);
        // An account found in place of the one typed into: the typing is not left unasked.
        if (!key.startsWith('R') && node != shownNode() && !settleNewBudget(true)) return;
        TreeView1->scrollToItem(node);
        m_searching = true;
        TreeView1->setCurrentItem(node);
        m_searching = false;
        m_lastFoundNode = i;
        if (key.startsWith('R')) {
            setAccountButtons(false);
        } else {
            const Session& s = session();
            setAccountButtons(true);
            showManualAccount(manual::accountOfKey(key, s.centerSize),
                              manual::centerOfKey(nodeKey(node->parent()), s.centerSize));
        }
        return;
    }
}

void FrmMinput::toolClick(const QString& id)
{
    const int last = int(m_nodes.size());
    if (id == QLatin1String("ID_Find")) {
        find(1, last, 1);
    } else if (id == QLatin1String("ID_Next")) {
        find(m_lastFoundNode + 1, last, 1);
    } else if (id == QLatin1String("ID_Previous")) {
        find(m_lastFoundNode - 1, 1, -1);
    } else if (id == QLatin1String("ID_Notes")) {
        session().notesCaller = QStringLiteral("M");
        // The notes of the account shown.
        if (m_shownAccount.isEmpty()) return;
        const QString key = manual::accountKey(m_shownCenter, m_shownAccount), parentKey = manual::centerKey(m_shownCenter);
        try {
            if (ui::WindowService* main = ui::WindowService::instance()) {
                main->showChild<FrmAccNotes>([&] { return new FrmAccNotes(key, parentKey); });
            } else if (!subjectui::openWindowNamed(QStringLiteral("FrmAccNotes"))) {
                auto* notes = new FrmAccNotes(key, parentKey);
                notes->setAttribute(Qt::WA_DeleteOnClose);
                notes->show();
            }
        } catch (const std::exception& e) {
            reportError(e);
        }
    } else if (id == QLatin1String("ID_Screen")) {
        printManualWindow();
    } else if (id == QLatin1String("ID_Help")) {
        desktop().showHelp(session().helpFile, 0);
    } else if (id == QLatin1String("ID_Exit")) {
        // The rebuild after a stored change runs as the window closes (closeEvent), however
        // it is closed.
        close();
    }
}

void FrmMinput::printManualWindow() { printScreen(this); }

void FrmMinput::reportError(const std::exception& e)
{
    if (const auto* db = dynamic_cast<const DbError*>(&e))
        msgBox(db->numberAndText(), MsgButtons::Ok, MsgIcon::Critical, Title);
    else
        msgBox(QString::fromUtf8(e.what()), MsgButtons::Ok, MsgIcon::Critical, Title);
}

bool FrmMinput::rebuildAfterChange()
{
    if (m_budgetChanged != 1 || m_rebuilt) return true;
    // The year changed is rebuilt, also when another year was opened since.
    const bool yearStillOpen = WindowYear::isOpen(m_year);
    const QList<ProgressBar*> bars{m_bars[0].get(), m_bars[1].get(), m_bars[2].get()};
    const auto rebuild = [bars] {
        // The roll-ups drive the three bars, the mask totals the first two. The mask totals go
        // first: the roll-ups end with their success message, which only a complete rebuild shows.
        const ProgressScope scope(RunBars{.rollups = bars, .maskTotals = bars.mid(0, 2)});
        if (session().maskSupport == 1) rebuildMaskTotals();
        rebuildRollups();
    };
    try {
        if (yearStillOpen) {
            // On a worker, while the window shows the bars moving and takes no command.
            m_run.wait(rebuild, {Frame5});
        } else {
            // Under the session of the window's year, which the other windows must not see: here.
            WindowYear year(m_year);
            m_run.runHere(rebuild);
        }
    } catch (const std::exception& e) {
        reportError(e);
        // The rebuild did not happen: the window stays, so that closing it runs it again;
        // a year no longer open can not be kept in a window.
        return !yearStillOpen;
    }
    for (const auto& bar : m_bars) bar->flush();
    m_rebuilt = true;
    return true;
}

void FrmMinput::closeEvent(QCloseEvent* event)
{
    // A close that comes while the rebuild runs waits for the close that started it (m_run
    // refuses it).
    if (!settleNewBudget(true)) {
        event->ignore();
        return;
    }
    m_leave = {};   // a move asked about later has nothing left to leave
    m_stay = {};
    if (!rebuildAfterChange()) {
        event->ignore();
        return;
    }
    try {
        subjectui::closeWindowNamed(QStringLiteral("frmExplain"));
    } catch (...) {
        // Closing the entries window never keeps this window open.
    }
    event->accept();
}

void FrmMinput::applyManualCaptions()
{
    const Session& s = session();
    auto column = [](QTableWidget* g, int c) {
        return [g, c](const QString& t) { g->horizontalHeaderItem(c)->setText(t); };
    };
    auto text = [](auto* w) { return [w](const QString& t) { w->setText(t); }; };
    auto title = [](QGroupBox* g) { return [g](const QString& t) { g->setTitle(t); }; };
    applyFormText(0, [this](const QString& t) { setWindowTitle(t); });
    applyFormText(3, text(SSDBGrid5Caption));
    applyFormText(4, text(SSDBGrid2Caption));
    applyFormText(7, [&](const QString& t) { SSDBGrid1Caption->setText(t + ' ' + s.openFiscalYear + s.fyStatus); });
    applyFormText(8, [&](const QString& t) {
        column(SSDBGrid2, 0)(t);
        column(SSDBGrid1, 0)(t);
    });
    applyFormText(9, column(SSDBGrid1, 1));
    applyFormText(10, [&](const QString& t) {
        column(SSDBGrid2, 1)(t);
        column(SSDBGrid1, 2)(t);
    });
    applyFormText(11, text(SSDBGrid3Caption));
    for (int c = 0; c < 3; ++c) applyFormText(12 + c, column(SSDBGrid3, c));
    applyFormText(15, text(Label11));
    applyFormText(17, text(Label13));
    applyFormText(18, title(Frame3));
    const std::array<QLabel*, 6> current{Label12, Label14, Label16, Label15, Label3, Label4};
    for (int i = 0; i < 6; ++i) applyFormText(19 + i, text(current[i]));
    applyFormText(25, title(Frame1));
    const std::array<QLabel*, 6> next{Label1, Label2, Label5, Label6, Label7, Label8};
    for (int i = 0; i < 6; ++i) applyFormText(26 + i, text(next[i]));
    applyFormText(32, title(Frame5));
    applyFormText(36, text(Cmdchange));
    applyFormText(37, text(Cmdflagoff));
    applyFormText(38, text(Label17));
    applyFormText(39, text(Label18));
    for (int i = 0; i < 8; ++i) applyFormText(40 + i, text(m_ruleTitles[i]));
}

} // namespace orv
