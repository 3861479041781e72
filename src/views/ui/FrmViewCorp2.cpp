#include "views/ui/FrmViewCorp2.h"

#include "platform/ui/GridRows.h"

#include "data/DbError.h"
#include "data/FailureMessage.h"
#include "data/Session.h"
#include "platform/Desktop.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/PrintScreen.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/WorkWindows.h"
#include "views/AccountView.h"
#include "views/CompanyTotals.h"
#include "views/ui/AccountNotesLeaving.h"
#include "views/ui/AccountPanels.h"
#include "views/ui/ViewWidgets.h"
#include "views/ui/frmExplain.h"
#include "platform/ui/OpenWindows.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orv {

using namespace views;

FrmViewCorp2::FrmViewCorp2(QWidget* parent) : AccountTreeWindow(parent)
{
    setObjectName("FrmViewCorp2");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Company totals");
    buildWindow();
    Form_Load();
}

void FrmViewCorp2::buildWindow()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    addToolBar(this, root, "Net Income", "View Revenues && Expenses", [this](const QString& id) { toolClick(id); });

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName("SSSplitter1");
    root->addWidget(splitter, 1);
    makeTree(splitter, 130);
    // The panels follow the current node however it moves (click, arrow keys); the search
    // selects its node and shows it itself.
    followCurrentNode(
        TreeView1, &m_searching, [this](QTreeWidgetItem* node) { TreeView1_NodeClick(node); },
        [this](QTreeWidgetItem* node) { return node == m_shownNode; });
    connect(TreeView1, &QTreeWidget::itemCollapsed, this, [this] { clearCompanyView(); });

    auto* panels = new QWidget(splitter);
    splitter->setStretchFactor(1, 1);
    auto* grid = new QGridLayout(panels);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->addWidget(makeStatisticsGrid(panels), 0, 0);
    grid->addWidget(makeRatios(panels), 0, 1);

    Frame4 = new QGroupBox("Quarters", panels);
    Frame4->setObjectName("Frame4");
    auto* f4 = new QVBoxLayout(Frame4);
    SSActiveTabs2 = orv::tabs(Frame4, "SSActiveTabs2");
    const char* quarterCharts[] = {"MSChart7", "MSChart6", "MSChart5", "MSChart4"};
    for (int q = 0; q < 4; ++q) {
        auto* chart = new ViewChart(ViewChart::Kind::Bar, SSActiveTabs2);
        chart->setObjectName(QString::fromLatin1(quarterCharts[q]));
        m_quarterCharts[q] = chart;
        SSActiveTabs2->addTab(chart, QString::number(q + 1));
    }
    f4->addWidget(SSActiveTabs2);
    grid->addWidget(Frame4, 0, 2);

    grid->addLayout(makeAmountGrids(panels, this), 1, 0);
    // The six statistics take the height of their rows, no more: the twelve months and the total
    // under them show whole where the window has the room.
    SSDBGrid8->setMaximumHeight(ui::heightForRows(SSDBGrid8, 6));
    grid->addWidget(makeGraphic(panels), 1, 1, 1, 2);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    splitter->setSizes({230, 755});   // the tree wide enough for most account names
    stretchLastColumns({SSDBGrid1, SSDBGrid3, SSDBGrid8});

    addTextLabels(makeHiddenArea(this), m_textLabels,
                  {
                      {"Label12", "Actual to date"}, {"Label14", "Budget to date"}, {"Label25", "Balance to date"},
                      {"Label16", "Annual Budget"},  {"Label26", "Balance"},        {"Label15", "Actual Monthly average "},
                      {"Label17", "History"},        {"Label18", "No history found!"},
                  });
}

// ---- load

void FrmViewCorp2::Form_Load()
{
    const Session& s = session();
    showYearCaption();
    if (s.language == 1 && loadFormTexts("HF039001") == 0) applyCompanyCaptions();
    // The statistics take the width of their names in the window's language from the start.
    fitStatisticsGrid(SSDBGrid8, m_textLabels);

    TreeView1->clear();
    m_nodes.clear();
    auto* company = new QTreeWidgetItem(TreeView1, {s.companyNumber + " " + s.companyName});
    company->setData(0, NodeKeyRole, companyNodeKey(s.companyName));
    m_nodes << company;
    auto child = [&](const QString& key, const QString& text) {
        auto* node = new QTreeWidgetItem(company, {text});
        node->setData(0, NodeKeyRole, key);
        m_nodes << node;
    };
    child(expenseClassKey(), "ALL EXPENSES");
    child(revenueClassKey(), "ALL REVENUES");
    try {
        for (const CompanyTreeRow& r : loadCompanyTreeRows(s.maskSupport == 1))
            child(companyAccountKey(r.account), r.account + " " + r.name);
    } catch (const DbError& e) {
        // The accounts read before the failure are not shown: a part of the list could be taken for all of it.
        while (company->childCount() > 2) {
            m_nodes.removeAll(company->child(2));
            delete company->takeChild(2);
        }
        msgBox(e.message("The accounts of the open fiscal year can not be read.",
                         "The tree shows the company's classes of accounts only."),
               MsgButtons::Ok, MsgIcon::Critical, windowTitle());
    }
    m_tools.value("ID_Notes")->setEnabled(false);
    for (ViewChart* c : {MSChart1}) c->setVisible(false);
}

// ---- tree

void FrmViewCorp2::clearCompanyView()
{
    for (QTableWidget* g : {SSDBGrid1, SSDBGrid3, SSDBGrid8}) clearGrid(g);
    clearChartsAndTools();
    for (ViewChart* c : m_quarterCharts) c->setVisible(false);
    m_shownAccount.clear();
    m_shownNode = nullptr;
}

void FrmViewCorp2::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    const QString key = node->data(0, NodeKeyRole).toString();
    // An account or the totals of a class: the notes of the account shown go first, and a note
    // its user stays in keeps the view on the account it is for.
    if (!key.startsWith("C_") && !leaveAccountNotes(TreeView1, m_shownNode, &m_searching)) return;
    clearCompanyView();
    closeWindowNamed("frmExplain");
    const QString account = key.mid(2);
    bool shown = true;   // the company's own node shows nothing
    if (!key.startsWith('C')) {
        m_tools.value("ID_Notes")->setEnabled(true);
        m_displayMode = " ";
        shown = showCompanyAccount(account, node->text(0));
    } else if (!key.startsWith("C_")) {
        shown = showClassTotals(key.mid(1, 1), node->text(0));
    }
    if (shown) m_shownNode = node;
}

void FrmViewCorp2::search(SearchTool tool)
{
    m_searching = true;
    QTreeWidgetItem* node = findTreeNode(TreeView1, m_nodes, ID_FindWhat->text(), tool, m_lastFoundNode);
    m_searching = false;
    if (!node) return;
    const QString key = node->data(0, NodeKeyRole).toString();
    if (!key.startsWith("C_") && !leaveAccountNotes(TreeView1, m_shownNode, &m_searching)) return;
    if (!key.startsWith('C')) {
        m_tools.value("ID_Notes")->setEnabled(true);
        m_displayMode = " ";
        if (showCompanyAccount(key.mid(2), node->text(0))) m_shownNode = node;
    } else if (key.startsWith("C_")) {
        m_tools.value("ID_Notes")->setEnabled(false);
    } else {
        m_tools.value("ID_Notes")->setEnabled(false);
        m_displayMode = "C";
        if (showClassTotals(key.mid(1, 1), node->text(0))) m_shownNode = node;
    }
}

// ---- class totals

bool FrmViewCorp2::showClassTotals(const QString& classLetter, const QString& nodeText)
{
    const Session& s = session();
    m_shownAccount.clear();
    ClassTotals totals;
    try {
        totals = loadClassTotals(classLetter);
    } catch (const DbError& e) {
        clearCompanyView();
        ID_Account->clear();
        msgBox(e.message("The totals of " + nodeText + " can not be read.", "The window shows no totals."),
               MsgButtons::Ok, MsgIcon::Critical, windowTitle());
        return false;
    }
    m_classYtdActual = totals.ytdActual;
    m_classYtdBudget = totals.ytdBudget;
    fillAmountsGrid(SSDBGrid1, monthlyGrid(totals.months, monthValue(s.fyBegins)), "TOT");
    clearGrid(SSDBGrid3);
    clearGrid(SSDBGrid8);
    fillStatisticsGrid(SSDBGrid8, m_textLabels, classStatistics(totals, s.monthsProcessed));
    m_displayMode = "C";
    return showCompanyAccount("0", nodeText);
}

// ---- one company-wide account (or the charts of a class)

bool FrmViewCorp2::showCompanyAccount(const QString& account, const QString& nodeText)
{
    const Session& s = session();
    ID_Account->setText(nodeText);
    QString step;
    try {
        CompanyAccountRecord rec;
        if (m_displayMode != "C") {
            rec = loadCompanyAccount(account);
            if (!rec.found) return true;   // gone since the tree was made: the panels stay empty
            m_shownAccount = account;
            fillAmountsGrid(SSDBGrid1, monthlyGrid(rec.amounts, monthValue(s.fyBegins)), "Tot");
            const QString zeroCenter(s.centerSize, '0');
            step = "A";
            clearGrid(SSDBGrid8);
            fillStatisticsGrid(SSDBGrid8, m_textLabels,
                               accountStatistics(rec.ytdActual, rec.ytdBudget, rec.budgetCy, rec.monthlyAverage));
            clearGrid(SSDBGrid3);
            const auto history = loadHistoryRows(zeroCenter, rec.account, "001");
            fillHistoryGrid(SSDBGrid3, m_captions.value(SSDBGrid3), m_textLabels, history);
        }
        for (ViewChart* c : {MSChart1, MSChart2, MSChart3}) c->setVisible(true);
        for (ViewChart* c : m_quarterCharts) c->setVisible(true);

        step = "B";
        // The charts read the rows they need: no row of the amounts is made current for them, as
        // a highlighted row would look chosen by the user.
        showMonthlyChart(MSChart1, SSDBGrid1);
        step = "C";
        showRatioPanel(MSChart2, Lblratiochart2, ratioOf(cellAmount(SSDBGrid1, 12, 1), cellAmount(SSDBGrid1, 12, 2)));
        step = "D";
        if (m_displayMode == "C")
            showRatioPanel(MSChart3, Lblratiochart3, ratioOf(m_classYtdActual, m_classYtdBudget));
        else
            showRatioPanel(MSChart3, Lblratiochart3, ratioOf(rec.ytdActual, rec.ytdBudget));

        MonthlyGrid shown;
        for (int r = 0; r < 12; ++r) shown.rows << MonthRow{0, cellAmount(SSDBGrid1, r, 1), cellAmount(SSDBGrid1, r, 2)};
        const auto quarters = quarterSums(shown);
        const char* letters[] = {"F", "G", "H", "I"};
        for (int q = 0; q < 4; ++q) {
            step = QString::fromLatin1(letters[q]);
            m_quarterCharts[q]->setData({QString::number(q + 1)}, {"Actual", "Budget"},
                                        {{quarters[q].first.toDouble()}, {quarters[q].second.toDouble()}});
        }
        return true;
    } catch (const std::exception& e) {
        // What was read before the failure is not shown, and no account is named or acted on.
        clearCompanyView();
        ID_Account->clear();
        m_tools.value("ID_Notes")->setEnabled(false);
        msgBox(failureMessage(e, companyViewFailure(step), "The window shows no account."), MsgButtons::Ok,
               MsgIcon::Critical, QString());
        return false;
    }
}

// ---- drill-down, tools

void FrmViewCorp2::SSDBGrid1_RightClick(int row)
{
    // The vouchers of the account the panels show; without one there is nothing to drill into.
    if (m_shownAccount.isEmpty()) return;
    closeWindowNamed("frmExplain");
    Session& s = session();
    s.explainAccount = m_shownAccount;
    setExplainPeriod(SSDBGrid1, row, "T", "G");
    frmExplain::open();
}

void FrmViewCorp2::toolClick(const QString& toolId)
{
    if (runCommonTool(this, toolId, [this](SearchTool tool) { search(tool); })) return;
    if (toolId == "ID_Notes")
        showNotes();
    else if (toolId == "ID_Screen")
        printScreen(this);
    else if (toolId == "ID_Print")
        showWindowNamed("Frmcashflow");
}

void FrmViewCorp2::showNotes()
{
    // The notes of the account the panels show (the tool is enabled only while one is).
    if (m_shownAccount.isEmpty()) return;
    openAccountNotes(companyAccountKey(m_shownAccount), companyNodeKey(session().companyName), "T");
}

QList<QWidget*> FrmViewCorp2::companions() const
{
    return ui::openWindowsNamed({QStringLiteral("FrmAccNotes"), QStringLiteral("frmExplain"), QStringLiteral("Frmcashflow")});
}

// ---- Portuguese captions

void FrmViewCorp2::applyCompanyCaptions()
{
    applyFormText(0, [this](const QString& t) { setWindowTitle(t); });
    applyStatisticsTexts(4);
    applyFormText(8, [this](const QString& t) { Frame3->setTitle(t); });
    applyAmountTexts(12);
    applyGraphicTexts(20);
    applyFormText(32, labelText("Label17"));
    applyFormText(33, labelText("Label18"));
    applyFormText(34, [this](const QString& t) { Frame4->setTitle(t); });
    applyRatioTabTexts(36);
    applyFormText(38, gridCaption(SSDBGrid8));
    applyFormText(39, labelText("Label25"));
    applyFormText(40, labelText("Label26"));
    applyFormText(35, [this](const QString& t) { Frame3->setTitle(t); });
}

} // namespace orv
