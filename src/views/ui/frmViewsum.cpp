/*
 * Builds a window with a tree of centers and their accounts, and a panel of grids, charts and
 * ratios for the selected account. The constructor creates the widgets, applies translated texts
 * and builds the tree; after that an account reaches the panel through nodeClicked or search,
 * which both end in selectAccountNode and showSummaryAccount. The choice of centers lives in the
 * session as summaryFilter, and buildTree reads it there. m_shownNode and the two shown keys
 * record what the panel holds; clearDisplay resets them together with the widgets.
 */
#include "views/ui/frmViewsum.h"

#include "platform/ui/NotStored.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "organisation/ui/FrmAccNotes.h"
#include "views/ui/AccountNotesLeaving.h"
#include "platform/ui/WrappedEntries.h"
#include "platform/ui/AmountFit.h"
#include "platform/ui/DialogKeys.h"
#include "platform/ui/NamedWidget.h"
#include "platform/Desktop.h"
#include "platform/ui/PrintScreen.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/WindowService.h"
#include "platform/ui/WorkWindows.h"
#include "views/SummaryAccount.h"
#include "views/SummaryTree.h"
#include "views/ui/AccountPanels.h"
#include "views/ui/ViewWidgets.h"
#include "platform/ui/TabChain.h"
#include "platform/ui/GridRows.h"
#include "platform/ui/OpenWindows.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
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

using views::ViewChart;

namespace {

constexpr int KeyRole = Qt::UserRole;

// The key sits in column 0 under KeyRole, where buildTree puts it. A key that starts with R marks
// a center; for an account the first character is the center type. The node must not be null.
QString keyOf(const QTreeWidgetItem* node) { return node->data(0, KeyRole).toString(); }

// Such a label is never seen: it only holds a text that applyFormTexts can replace and
// showSummaryAccount reads back, so both languages take the same path. The parent owns it.
QLabel* hiddenLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->hide();
    return l;
}

} // namespace

// The order matters: all widgets must exist before applyFormTexts writes to them, and buildTree
// comes last because it ends in clearDisplay, which touches the grids, the charts, the ratio
// labels and the Notes action.
frmViewsum::frmViewsum(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmViewsum");
    setWindowTitle(m_summaryCaption);
    const Session& s = session();

    // Tool bar.
    SSActiveToolBars1 = new QToolBar(this);
    SSActiveToolBars1->setObjectName("SSActiveToolBars1");
    SSActiveToolBars1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The id becomes the action's object name and serves twice: toolClicked chooses the command by
    // it, and buildTree, clearDisplay and others find the Notes action by it. Those lookups use
    // the result without a null test, so ID_Notes must keep its name here and there.
    const auto tool = [this](const char* id, const QString& caption, const QString& tip) {
        QAction* a = SSActiveToolBars1->addAction(caption);
        a->setObjectName(id);
        if (!tip.isEmpty()) a->setToolTip(tip);
        connect(a, &QAction::triggered, this, [this, a] { toolClicked(a->objectName()); });
        return a;
    };
    tool("ID_Notes", "Notes", "Add notes");
    tool("ID_Screen", "Screen", "Print screen image");
    SSActiveToolBars1->addSeparator();
    tool("ID_Find", "Find", {});
    tool("ID_Previous", "Find Previous", {});
    tool("ID_Next", "Find Next", {});
    m_findWhat = new QLineEdit(SSActiveToolBars1);
    m_findWhat->setObjectName("ID_FindWhat");
    ui::markNotStored(m_findWhat);   // a text to find, no stored data
    m_findWhat->setPlaceholderText("Find&What");
    m_findWhat->setToolTip("Find&What");
    m_findWhat->setMaximumWidth(160);
    SSActiveToolBars1->addWidget(m_findWhat);
    // Enter in the search box searches, as Find does.
    connect(m_findWhat, &QLineEdit::returnPressed, this, [this] { toolClicked("ID_Find"); });
    SSActiveToolBars1->addSeparator();
    tool("ID_All", "All", "Select summary and virtual cost centers");
    tool("ID_Sum", "Sum", "Select summary cost centers");
    tool("ID_Virtual", "Virtual", "Select virtual cost centers");
    SSActiveToolBars1->addSeparator();
    tool("ID_Help", "Help", {});
    ui::setEscapeTool(this, tool("ID_Exit", "Exit", {}));   // Escape exits, as the Exit tool does
    // The account shown, on a line of its own under the bar: as wide as a center's and an
    // account's number and a name of the stored length.
    m_account = new QLineEdit(this);
    m_account->setObjectName("ID_Account");
    m_account->setReadOnly(true);
    fitForName(m_account, session().centerSize + session().accountSize + kNameLength + 3);

    // Tree of centers and accounts.
    auto* treePane = new QWidget(this);
    Label9 = new QLabel("Cost center", treePane);
    Label9->setObjectName("Label9");
    Label10 = new QLabel("Account", treePane);
    Label10->setObjectName("Label10");
    TreeView1 = new QTreeWidget(treePane);
    TreeView1->setObjectName("TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A center or account name longer than the tree is wide wraps onto more lines.
    ui::wrapEntries(TreeView1, 12);
    // The selection stays highlighted when the tree loses the focus.
    QPalette palette = TreeView1->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    TreeView1->setPalette(palette);
    auto* treeHead = new QHBoxLayout;
    treeHead->addWidget(Label9);
    treeHead->addStretch(1);
    treeHead->addWidget(Label10);
    auto* treeLayout = new QVBoxLayout(treePane);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->addLayout(treeHead);
    treeLayout->addWidget(TreeView1);

    // The three grids.
    m_gridsFrame = new QGroupBox(this);
    SSDBGrid1 = views::makeViewGrid(m_gridsFrame, "SSDBGrid1", {"Month", "Actual", "Budget"});
    m_caption1 = views::makeGridCaption(m_gridsFrame, "SSDBGrid1", "Amounts  FY: ");
    SSDBGrid3 = views::makeViewGrid(m_gridsFrame, "SSDBGrid3", {"Year", "Actual", "Budget"});
    m_caption3 = views::makeGridCaption(m_gridsFrame, "SSDBGrid3", "History");
    SSDBGrid8 = views::makeViewGrid(m_gridsFrame, "SSDBGrid8", {"Rule", "Value"});
    m_caption8 = views::makeGridCaption(m_gridsFrame, "SSDBGrid8", "Statistics");
    auto* gridsLayout = new QVBoxLayout(m_gridsFrame);
    gridsLayout->setContentsMargins(4, 4, 4, 4);
    gridsLayout->setSpacing(0);
    // The months (twelve and the total) and the six statistics show whole; the past years take
    // the height left, at least three of them.
    gridsLayout->addWidget(m_caption1);
    gridsLayout->addWidget(SSDBGrid1);
    gridsLayout->addSpacing(6);
    gridsLayout->addWidget(m_caption8);
    gridsLayout->addWidget(SSDBGrid8);
    gridsLayout->addSpacing(6);
    gridsLayout->addWidget(m_caption3);
    gridsLayout->addWidget(SSDBGrid3, 1);
    SSDBGrid1->setFixedHeight(ui::heightForRows(SSDBGrid1, 13));
    SSDBGrid8->setFixedHeight(ui::heightForRows(SSDBGrid8, 6));
    SSDBGrid3->setMinimumHeight(ui::heightForRows(SSDBGrid3, 3));
    ui::chainTabOrder({SSDBGrid1, SSDBGrid8, SSDBGrid3});   // top to bottom, as laid out
    SSDBGrid1->setColumnWidth(0, 50);
    SSDBGrid8->setColumnWidth(0, 170);
    // The month grid's total row, the statistics and the past years: totals of many amounts.
    ui::fitAmountColumns(SSDBGrid1, {1, 2}, ui::AmountRange::Total);
    ui::fitAmountColumns(SSDBGrid8, {1}, ui::AmountRange::Total);
    ui::fitAmountColumns(SSDBGrid3, {1, 2}, ui::AmountRange::Total);
    for (QTableWidget* g : {SSDBGrid1, SSDBGrid8, SSDBGrid3}) ui::keepColumnsInView(g);

    // Graphic area.
    const views::GraphicArea area = views::makeGraphicArea(this);
    // The pointers are copied into members because the form texts are applied to these widgets
    // later, and showSummaryAccount draws the months in MSChart1.
    Frame1 = area.Frame1;
    MSChart1 = area.MSChart1;
    Cmdbar = area.Cmdbar;
    Cmdline = area.Cmdline;
    Label8 = area.Label8;
    Label11 = area.Label11;
    Label3 = area.Label3;
    Label4 = area.Label4;

    // Ratios.
    m_ratiosFrame = new QGroupBox("Ratios", this);
    m_ratiosFrame->setObjectName("FrameRatios");
    Label13 = new QLabel("Ratios Actual Vs Budget", m_ratiosFrame);
    Label13->setObjectName("Label13");
    SSActiveTabs1 = orv::tabs(m_ratiosFrame, "SSActiveTabs1");
    // chart and label are references to the members, so one call both creates the widgets and sets
    // the pointers that showSummaryAccount fills later. Each page holds a pie with its ratio text
    // below.
    const auto ratioTab = [this](const char* chartName, ViewChart*& chart, const char* labelName, QLabel*& label,
                                 const QString& labelText, const QString& tabText) {
        auto* page = new QWidget(SSActiveTabs1);
        chart = new ViewChart(ViewChart::Kind::Pie, page);
        chart->setObjectName(chartName);
        label = new QLabel(page);
        label->setObjectName(labelName);
        label->setToolTip(labelText);
        label->setAlignment(Qt::AlignCenter);
        auto* l = new QVBoxLayout(page);
        l->setContentsMargins(2, 2, 2, 2);
        l->addWidget(chart, 1);
        l->addWidget(label);
        SSActiveTabs1->addTab(page, tabText);
    };
    // The tabs do not follow the chart numbers: MSChart3, the ratio to date, comes first and is
    // the tab in front at the start; MSChart2, the ratio of the whole year, comes second.
    ratioTab("MSChart3", MSChart3, "Lblratiochart3", Lblratiochart3, "Ratio Actual to date Vs Budget to date",
             "Actual x budget to date");
    ratioTab("MSChart2", MSChart2, "Lblratiochart2", Lblratiochart2, "Ratio Actual Vs Budget", "Actual x budget");
    auto* ratiosLayout = new QVBoxLayout(m_ratiosFrame);
    ratiosLayout->setContentsMargins(4, 4, 4, 4);
    ratiosLayout->addWidget(Label13);
    ratiosLayout->addWidget(SSActiveTabs1, 1);

    // Linked centers.
    m_linkedFrame = new QGroupBox(this);
    SSDBGrid5 = views::makeViewGrid(m_linkedFrame, "SSDBGrid5", {"Linked cost centers"});
    m_caption5 = views::makeGridCaption(m_linkedFrame, "SSDBGrid5", "Linked Cost Centers");
    ui::takeNoKeys(SSDBGrid5);
    auto* linkedLayout = new QVBoxLayout(m_linkedFrame);
    linkedLayout->setContentsMargins(4, 4, 4, 4);
    linkedLayout->setSpacing(0);
    linkedLayout->addWidget(m_caption5);
    linkedLayout->addWidget(SSDBGrid5);
    SSDBGrid5->setMinimumHeight(ui::heightForRows(SSDBGrid5, 3));   // three linked centers whole

    // Row titles of the statistics and captions of the history, read by the account panel.
    Label12 = hiddenLabel(this, "Label12", "Actual to date:");
    Label14 = hiddenLabel(this, "Label14", "Budget to date:");
    Label25 = hiddenLabel(this, "Label25", "Balance to date");
    Label16 = hiddenLabel(this, "Label16", "Budget:");
    Label26 = hiddenLabel(this, "Label26", "Balance");
    Label15 = hiddenLabel(this, "Label15", "Actual Monthly average: ");
    // Label17 and Label18 are the two possible captions of the history grid, with and without
    // history. They start empty and get their English texts further down.
    Label17 = hiddenLabel(this, "Label17", {});
    Label18 = hiddenLabel(this, "Label18", {});

    // Five panes: the tree, the grids, and beside them the chart, the ratios and the linked centers.
    SSSplitter1 = new QSplitter(Qt::Horizontal, this);
    SSSplitter1->setObjectName("SSSplitter1");
    auto* right = new QSplitter(Qt::Vertical, SSSplitter1);
    right->addWidget(Frame1);
    right->addWidget(m_ratiosFrame);
    right->addWidget(m_linkedFrame);
    right->setStretchFactor(0, 3);
    right->setStretchFactor(1, 2);
    right->setStretchFactor(2, 1);
    SSSplitter1->addWidget(treePane);
    SSSplitter1->addWidget(m_gridsFrame);
    SSSplitter1->addWidget(right);
    SSSplitter1->setStretchFactor(0, 2);
    SSSplitter1->setStretchFactor(1, 2);
    SSSplitter1->setStretchFactor(2, 3);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    root->addWidget(SSActiveToolBars1);
    root->addWidget(m_account);
    root->addWidget(SSSplitter1, 1);
    resize(1000, 620);

    // The panel follows the current node however it moves (click, arrow keys); the search
    // selects its node and shows it itself.
    views::followCurrentNode(
        TreeView1, &m_searching, [this](QTreeWidgetItem* node) { nodeClicked(node); },
        [this](QTreeWidgetItem* node) { return node == m_shownNode; });
    // Collapsing any center empties the panel, even if the account shown belongs to another one.
    // m_shownNode becomes null with it, so that account no longer counts as shown.
    connect(TreeView1, &QTreeWidget::itemCollapsed, this, [this] { clearDisplay(); });

    // Load.
    Label18->setText("No History found!");
    // The English texts are set before applyFormTexts, which may replace them; in the reverse
    // order they would overwrite the translation.
    Label17->setText("History");
    m_caption1->setText("Amounts  FY: " + s.openFiscalYear + s.fyStatus);
    // Only language 1, Portuguese, loads a text block, and a result other than 0 leaves the
    // English texts in place.
    if (s.language == 1 && loadFormTexts("HF024001") == 0) applyFormTexts();
    // The command that opens the view has chosen which centers it lists; both kinds when none did.
    const QString filter = session().summaryFilter;
    if (filter != "S" && filter != "V" && filter != "A") session().summaryFilter = "A";
    buildTree();
}

void frmViewsum::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A show event comes each time the window is shown again. Placing it only the first time keeps
    // the position its user has since given it.
    if (m_placed) return;
    m_placed = true;
    placeWindow(this, 300, 200);
}

// Needs the block read by loadFormTexts beforehand. The numbers are positions in that block, so a
// text added or moved there must be matched here.
void frmViewsum::applyFormTexts()
{
    const Session& s = session();
    // The grid and the column are captured by value because the returned function runs after
    // heading has ended; captured references would be dangling by then. The caption helper below
    // does the same with its label.
    const auto heading = [](QTableWidget* grid, int column) {
        return [grid, column](const QString& t) { grid->horizontalHeaderItem(column)->setText(t); };
    };
    const auto caption = [](QLabel* l) { return [l](const QString& t) { l->setText(t); }; };
    // Kept in a member instead of set as the title, since buildTree sets the title anew at each
    // change of filter and needs this text again when it leaves the virtual centers.
    applyFormText(0, [this](const QString& t) { m_summaryCaption = t; });
    applyFormText(1, caption(Label9));
    applyFormText(2, caption(Label10));
    applyFormText(3, caption(Label13));
    applyFormText(4, caption(m_caption5));
    applyFormText(5, caption(m_caption8));
    applyFormText(6, heading(SSDBGrid8, 0));
    applyFormText(7, heading(SSDBGrid8, 1));
    // The block's text holds no year, so the fiscal year and its status are appended again;
    // setting the text alone would drop them from the caption.
    applyFormText(8, [&](const QString& t) { m_caption1->setText(t + " " + s.openFiscalYear + s.fyStatus); });
    // Texts 9, 10 and 11 go to columns 0, 1 and 2 of the month grid; in the same way 13, 14 and 15
    // go to the history grid.
    for (int c = 0; c < 3; ++c) applyFormText(9 + c, heading(SSDBGrid1, c));
    applyFormText(12, caption(m_caption3));
    for (int c = 0; c < 3; ++c) applyFormText(13 + c, heading(SSDBGrid3, c));
    applyFormText(16, [this](const QString& t) { Frame1->setTitle(t); });
    applyFormText(17, caption(Label8));
    applyFormText(18, [this](const QString& t) { Cmdline->setText(t); });
    applyFormText(19, [this](const QString& t) { Cmdbar->setText(t); });
    applyFormText(20, caption(Label11));
    applyFormText(21, caption(Label3));
    applyFormText(22, caption(Label4));
    applyFormText(23, [this](const QString& t) { m_ratiosFrame->setTitle(t); });
    // These fill the hidden labels in the order of the block, which is not the order of the rows:
    // text 28 goes to Label25, yet that title stands third in the statistics. The row order is set
    // in showSummaryAccount alone.
    applyFormText(24, caption(Label12));
    applyFormText(25, caption(Label14));
    applyFormText(26, caption(Label16));
    applyFormText(27, caption(Label15));
    applyFormText(28, caption(Label25));
    applyFormText(29, caption(Label17));
    applyFormText(30, caption(Label18));
}

void frmViewsum::buildTree()
{
    const Session& s = session();
    // The caption names the centers listed: the virtual ones alone, or the summary ones (with the
    // virtual ones when both are listed).
    setWindowTitle(s.summaryFilter == "V" ? (s.language == 1 ? "Centros de custo Virtuais" : "Virtual Cost Centers")
                                          : m_summaryCaption);
    const QList<views::SummaryNode> nodes = views::buildSummaryTree(s.summaryFilter);
    TreeView1->clear();
    // The tree owns its items and has just deleted them, so the pointers kept here must go too.
    m_nodes.clear();
    // Holds the center last met. Each account is hung under it, so the list must name a center
    // before its accounts; selectAccountNode relies on every account having a parent.
    QTreeWidgetItem* center = nullptr;
    for (const views::SummaryNode& n : nodes) {
        QTreeWidgetItem* item = nullptr;
        if (n.isCenter()) {
            item = center = new QTreeWidgetItem(TreeView1, {n.text});
        } else {
            item = new QTreeWidgetItem(center, {n.text});
        }
        item->setData(0, KeyRole, n.key);
        // Centers and accounts go into one flat list, in the order of the build. search turns a
        // position in it back into a node, so nothing may be skipped.
        m_nodes << item;
    }
    TreeView1->collapseAll();
    SSActiveToolBars1->findChild<QAction*>("ID_Notes")->setEnabled(false);
    // Also needed for m_shownNode, which may still point to an item that clear() deleted above.
    clearDisplay();
}

// Puts the panel back to showing no account: before another is shown, when a center is collapsed,
// after a rebuild and after a failed read. With the shown key empty openNotes does nothing. The
// caption of the history grid is left as it is.
void frmViewsum::clearDisplay()
{
    for (QTableWidget* grid : {SSDBGrid1, SSDBGrid3, SSDBGrid8, SSDBGrid5}) views::clearGrid(grid);
    for (ViewChart* chart : {MSChart1, MSChart2, MSChart3}) chart->hide();
    Lblratiochart2->setText({});
    Lblratiochart3->setText({});
    SSActiveToolBars1->findChild<QAction*>("ID_Notes")->setEnabled(false);
    m_account->setText(" ");
    m_shownKey.clear();
    m_shownParentKey.clear();
    m_shownNode = nullptr;
}

// Also called by the search box with the id of Find, so Enter and the tool share one path. An
// unknown id does nothing.
void frmViewsum::toolClicked(const QString& id)
{
    if (id == "ID_Notes") {
        openNotes();
    } else if (id == "ID_Screen") {
        printScreen(this);
    } else if (id == "ID_Find") {
        // The header does not know the SearchTool type, so the value travels as an int and search
        // casts it back.
        search(int(views::SearchTool::Find));
    } else if (id == "ID_Next") {
        search(int(views::SearchTool::Next));
    } else if (id == "ID_Previous") {
        search(int(views::SearchTool::Previous));
    } else if (id == "ID_All") {
        setFilter("A");
    } else if (id == "ID_Sum") {
        setFilter("S");
    } else if (id == "ID_Virtual") {
        setFilter("V");
    } else if (id == "ID_Help") {
        desktop().showHelp(session().helpFile, 0);
    } else if (id == "ID_Exit") {
        close();
    }
}

// The filter is stored in the session, not in the window, so a view opened later starts with it
// unless the command that opens it sets another. It must be stored before the rebuild, which reads
// it.
void frmViewsum::setFilter(const QString& filter)
{
    session().summaryFilter = filter;
    buildTree();
}

// The notes have to be left before clearDisplay, because that call sets m_shownNode to null and
// the account being left would be unknown. For a center the notes are not asked about at all.
void frmViewsum::nodeClicked(QTreeWidgetItem* node)
{
    if (!node) return;
    // Another account: the notes of the one shown go first, and a note its user stays in keeps
    // the view on the account it is for.
    if (!keyOf(node).startsWith('R') && !views::leaveAccountNotes(TreeView1, m_shownNode, &m_searching)) return;
    clearDisplay();
    if (keyOf(node).startsWith('R')) {
        SSActiveToolBars1->findChild<QAction*>("ID_Notes")->setEnabled(false);
        m_shownNode = node;   // a center shows nothing
        return;
    }
    selectAccountNode(node);
}

// Takes account nodes only: it reads the parent's key without a test, and a center has no parent.
// Callers sort out the R keys first.
void frmViewsum::selectAccountNode(QTreeWidgetItem* node)
{
    const Session& s = session();
    const QString key = keyOf(node);
    m_centerType = key.left(1);
    // The keys are set before the read on purpose. If the read fails, showSummaryAccount calls
    // clearDisplay, which empties them and disables Notes again; set afterwards, they would name
    // an account the panel does not show.
    m_shownKey = key;
    m_shownParentKey = keyOf(node->parent());
    SSActiveToolBars1->findChild<QAction*>("ID_Notes")->setEnabled(true);
    if (showSummaryAccount(views::accountOfNode(key, s.centerSize),
                           views::centerOfNode(keyOf(node->parent()), s.centerSize), m_centerType, node->text(0)))
        m_shownNode = node;
}

void frmViewsum::search(int tool)
{
    const QString what = m_findWhat->text();
    QStringList texts;
    // The texts are gathered in the order of m_nodes, so a position found in them is a position in
    // that list. Nodes in collapsed centers are searched as well.
    for (const QTreeWidgetItem* n : m_nodes) texts << n->text(0);
    // The result counts from 1, with 0 for no match: 1 means m_nodes.at(0), 5 means m_nodes.at(4).
    // The last match is passed along so that Next and Previous have a place to go on from.
    const int found = views::searchNodes(texts, what, views::SearchTool(tool), m_lastFoundIndex);
    if (found == 0) return;
    QTreeWidgetItem* node = m_nodes.at(found - 1);
    // Only an account has a parent to open; a center found stands at the top level already.
    if (node->parent()) node->parent()->setExpanded(true);
    TreeView1->scrollToItem(node);
    // Changing the current node would make the tree's follower show it too. The flag is up just
    // for this call, so the account is loaded once, by the code below.
    m_searching = true;
    TreeView1->setCurrentItem(node);
    m_searching = false;
    m_lastFoundIndex = found;
    if (keyOf(node).startsWith('R')) {
        SSActiveToolBars1->findChild<QAction*>("ID_Notes")->setEnabled(false);
        return;
    }
    // The tree has already moved to the node found when the notes are asked about. If they can not
    // be left, the panel keeps its account, though m_lastFoundIndex has advanced.
    if (!views::leaveAccountNotes(TreeView1, m_shownNode, &m_searching)) return;
    selectAccountNode(node);
}

// The notes window is looked up by name at each call, so no pointer is kept that would dangle once
// that window is closed.
QList<QWidget*> frmViewsum::companions() const { return ui::openWindowsNamed({QStringLiteral("FrmAccNotes")}); }

void frmViewsum::openNotes()
{
    // The notes of the account the panel shows (the tool is enabled only while one is).
    if (m_shownKey.isEmpty()) return;
    views::openAccountNotes(m_shownKey, m_shownParentKey, "S");
}

// Fills the widgets only; the shown node and its keys are the business of selectAccountNode. An
// account that is no longer found still returns true, with an empty panel, because the read itself
// succeeded.
bool frmViewsum::showSummaryAccount(const QString& account, const QString& center, const QString& centerType,
                                    const QString& nodeText)
{
    const Session& s = session();
    m_account->setText(center + "  " + nodeText);

    views::SummaryAccount a;
    try {
        a = views::loadSummaryAccount(account, center, centerType);
    } catch (const DbError& e) {
        // Nothing of the account is shown, named or acted on.
        clearDisplay();
        m_account->clear();
        msgBox(e.message("The account " + nodeText + " of cost center " + center + " can not be read.",
                         "The window shows no account."),
               MsgButtons::Ok, MsgIcon::Critical, windowTitle());
        // On false the caller leaves m_shownNode null, as clearDisplay set it, so the same node
        // can be chosen again for another try.
        return false;
    }
    // nodeClicked has cleared the grids already, but search has not. Rows are appended below, so
    // without this the linked centers, statistics and history of two accounts would stand in one
    // list.
    for (QTableWidget* grid : {SSDBGrid1, SSDBGrid3, SSDBGrid8, SSDBGrid5}) views::clearGrid(grid);
    if (!a.found) {
        // The roll-up was rebuilt since the tree was made and no longer holds the account:
        // the panel stays empty.
        for (ViewChart* chart : {MSChart1, MSChart2, MSChart3}) chart->hide();
        Lblratiochart2->setText({});
        Lblratiochart3->setText({});
        m_caption3->setText(Label18->text());
        return true;
    }

    // Besides the rows, the result carries the totals of actual and budget that the ratio of the
    // year uses below.
    const views::MonthlyGrid months = views::monthlyGrid(a.months, views::monthValue(s.fyBegins));
    views::fillMonthlyGrid(SSDBGrid1, months);

    // Values and titles are paired by position: summaryStatistics must return at least six
    // amounts, in the order actual, budget and balance to date, then budget, balance and monthly
    // average. A new statistic needs a title here and one more row in the grid's fixed height, set
    // in the constructor.
    const QList<Currency> stats = views::summaryStatistics(a);
    const QList<QLabel*> titles{Label12, Label14, Label25, Label16, Label26, Label15};
    for (int i = 0; i < titles.size(); ++i) {
        const int r = ui::addGridRow(SSDBGrid8, {titles.at(i)->text()});
        views::setAmountCell(SSDBGrid8, r, 1, stats.at(i));
    }

    for (const QString& linked : a.linked) ui::addGridRow(SSDBGrid5, {linked});

    for (ViewChart* chart : {MSChart1, MSChart2, MSChart3}) chart->show();
    // The chart is drawn from the cells of the month grid, so the grid has to be filled first.
    views::chartMonths(MSChart1, SSDBGrid1);
    // The ratio of the year compares the totals of the month grid; the one to date below uses the
    // account's own amounts to date.
    const views::Ratio year = views::ratioOf(months.actualTotal, months.budgetTotal);
    views::showRatio(MSChart2, Lblratiochart2, year, year.label);
    const views::Ratio toDate = views::ratioOf(a.ytdActual, a.ytdBudget);
    views::showRatio(MSChart3, Lblratiochart3, toDate, toDate.label);

    m_caption3->setText(a.historyFound ? Label17->text() : Label18->text());
    // Each year becomes a row with its actual in column 1 and its budget in column 2; with no
    // history the loop adds nothing.
    for (const views::HistoryYear& h : a.history) {
        const int r = ui::addGridRow(SSDBGrid3, {h.year});
        views::setAmountCell(SSDBGrid3, r, 1, h.actual);
        views::setAmountCell(SSDBGrid3, r, 2, h.budget);
    }
    return true;
}

} // namespace orv
