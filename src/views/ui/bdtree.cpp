#include "views/ui/bdtree.h"

#include "budget/ContractProjection.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "platform/Desktop.h"
#include "platform/ui/AmountFit.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/GridPrinter.h"
#include "platform/ui/GridRows.h"
#include "platform/ui/PrintScreen.h"
#include "common/InterfaceTexts.h"
#include "platform/ui/WorkWindows.h"
#include "views/AccountView.h"
#include "views/ui/AccountNotesLeaving.h"
#include "views/ui/AccountTreeNodes.h"
#include "platform/ui/RangeFeed.h"
#include "data/CenterRanges.h"
#include "views/ui/AccountPanels.h"
#include "views/ui/ViewWidgets.h"
#include "views/ui/frmExplain.h"
#include "platform/ui/TabChain.h"
#include "platform/ui/WrappedEntries.h"
#include "platform/ui/OpenWindows.h"

#include <QAction>
#include <QCloseEvent>
#include <QResizeEvent>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QStringBuilder>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace orv {

using namespace views;

namespace {

constexpr int Twips = 15;

// The accounts put in the tree before the window shows: some hundredths of a second of a large
// year; the rest come beside the window in parts of as many.
constexpr int FirstNodes = 5000;
constexpr int NodesAPart = 5000;

// A column of a template list layout: caption, width in twips, alignment, display format, shown.
struct TemplateColumn {
    const char* caption;
    int width;
    Qt::Alignment align;
    const char* format;
    bool shown;
};

const Qt::Alignment L = Qt::AlignLeft | Qt::AlignVCenter;
const Qt::Alignment R = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment C = Qt::AlignHCenter | Qt::AlignVCenter;

const TemplateColumn ContractColumns[] = {
    {"Vendor", 1323, L, "", true},           {"Contract #", 2170, L, "", true},
    {"Ttitle", 3625, L, "", true},           {"Start", 1376, L, "", true},
    {"End", 1376, L, "", true},              {"Cancel", 1376, L, "", true},
    {"Amount CT", 2275, R, "CURRENCY", true}, {"Cycle", 1244, C, "", true},
    {"Ist Mo.", 1244, C, "", true},          {"Split", 1005, C, "", true},
    {"Subject", 1773, C, "", true},          {"Amount SB", 2275, R, "Currency", true},
    {"Budget", 2646, R, "currency", true},   {"Frequency", 3200, L, "", false},
    {"Startmo", 3200, L, "", false},         {"SubYear", 3200, L, "", false},
    {"SubMonthEnd", 3200, L, "", false},     {"SubYearEnd", 3200, L, "", false},
    {"Date Correction", 3200, L, "", false}, {"Correction Perc", 3200, L, "", false},
    {"Correction Cycle", 3200, L, "", false}, {"Eco Index", 3200, L, "", false},
};

const TemplateColumn SubjectColumns[] = {
    {"Subject", 1746, L, "", true},    {"Name", 5424, L, "", true},          {"Instances", 1746, R, "", true},
    {"Usage", 1746, R, "", true},      {"Value", 2275, R, "CURRENCY", true}, {"Cycle", 1588, C, "", true},
    {"start mo.", 1349, C, "", true},  {"start year", 1376, C, "", true},    {"end mo.", 1349, C, "", true},
    {"end year", 1376, C, "", true},   {"renew", 1058, C, "", true},         {"Budget", 2672, R, "CURRENCY", true},
};

template <size_t N>
QStringList captionsOf(const TemplateColumn (&cols)[N])
{
    QStringList out;
    for (const TemplateColumn& c : cols) out << QString::fromLatin1(c.caption);
    return out;
}

template <size_t N>
void applyTemplate(QTableWidget* grid, const TemplateColumn (&cols)[N])
{
    for (int c = 0; c < int(N); ++c) {
        const TemplateColumn& col = cols[c];
        setColumnFormat(grid, c, QString::fromLatin1(col.format));
        grid->horizontalHeaderItem(c)->setData(Qt::TextAlignmentRole, int(col.align));
        grid->setColumnWidth(c, col.width / Twips);
        grid->setColumnHidden(c, !col.shown);
        // A payment or a value is one amount; the budget adds a year of them.
        if (QString::fromLatin1(col.format).compare("currency", Qt::CaseInsensitive) == 0)
            ui::fitAmountColumns(grid, {c}, qstrcmp(col.caption, "Budget") == 0 ? ui::AmountRange::Total
                                                                                : ui::AmountRange::Month);
    }
}

const char* const LayoutFiles[] = {"\\ovtree2.grd", "\\ovtree6.grd"};

} // namespace

bdtree::bdtree(QWidget* parent) : AccountTreeWindow(parent)
{
    setObjectName("bdtree");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Working Cost Centers & Accounts");
    buildWindow();
    Form_Load();
    // The rule titles wrap at spaces, never inside a word: the list is at least as wide as the
    // longest word of its titles (in the window's language) beside the widest code it shows. The
    // least width is known as the window opens and stays as accounts show.
    int word = 0;
    for (const char* name : {"Label30", "Label31", "Label32", "Label33", "Label34", "Label35", "Label36", "Label37", "Label38"})
        for (const QString& w : label(QString::fromLatin1(name)).split(' ', Qt::SkipEmptyParts))
            word = std::max(word, SSDBGrid5->fontMetrics().horizontalAdvance(w));
    const int margin = 2 * (SSDBGrid5->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, SSDBGrid5) + 1);
    const int values = std::max(SSDBGrid5->horizontalHeader()->sectionSizeHint(1),
                                SSDBGrid5->fontMetrics().horizontalAdvance(QStringLiteral("0000-000")) + margin + 2);
    SSDBGrid5->setMinimumWidth(word + margin + 2 + values + 2 * SSDBGrid5->frameWidth() +
                               SSDBGrid5->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, SSDBGrid5));
}

// ---- the window's controls

void bdtree::buildWindow()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    addToolBar(this, root, "Print", "Print contracts or subjects", [this](const QString& id) { toolClick(id); });

    SSSplitter1 = new QSplitter(Qt::Vertical, this);
    SSSplitter1->setObjectName("SSSplitter1");
    root->addWidget(SSSplitter1, 1);
    auto* upper = new QSplitter(Qt::Horizontal, SSSplitter1);

    makeTree(upper, 1965 / Twips);
    // The panels follow the current node however it moves (click, arrow keys); the search
    // selects its node and shows it itself.
    followCurrentNode(
        TreeView1, &m_searching, [this](QTreeWidgetItem* node) { TreeView1_NodeClick(node); },
        [this](QTreeWidgetItem* node) { return node == m_shownNode; });
    connect(TreeView1, &QTreeWidget::itemCollapsed, this, [this] { clearAccountView(); });

    auto* panels = new QWidget(upper);
    auto* grid = new QGridLayout(panels);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setVerticalSpacing(2);
    upper->setStretchFactor(1, 1);

    grid->addWidget(captioned(panels, SSDBGrid5, "SSDBGrid5", {"Rule", "Value"}, "Budget Rules"), 0, 0);
    grid->addWidget(makeStatisticsGrid(panels), 0, 1);
    // The values as wide as they are, the captions taking the rest of the list, on more lines
    // where it is narrow.
    ui::wrapStretchedColumn(SSDBGrid5, 0);
    ui::takeNoKeys(SSDBGrid5);

    grid->addWidget(makeRatios(panels), 0, 2);

    Frame1 = new QGroupBox(panels);
    Frame1->setObjectName("Frame1");
    auto* f1 = new QHBoxLayout(Frame1);
    // A narrow frame round the amounts and the chart: the window keeps within a small screen in a
    // font of tall lines.
    f1->setContentsMargins(6, 0, 6, 0);
    // The amounts take the frame's height for their thirteen rows; History, which keeps a few
    // years, stands under the chart.
    QVBoxLayout* amounts = makeAmountGrids(panels, this);
    QLayoutItem* history = amounts->takeAt(1);
    auto* chartAndHistory = new QVBoxLayout;
    chartAndHistory->addWidget(makeGraphic(Frame1), 1);
    chartAndHistory->addWidget(history->widget());
    delete history;
    f1->addLayout(amounts, 2);
    f1->addLayout(chartAndHistory, 3);
    // Tab as the frame reads: the amounts, then the chart and History under it.
    ui::chainTabOrder({SSDBGrid1, Frame2, SSDBGrid3});
    grid->addWidget(Frame1, 1, 0, 1, 3);
    grid->setRowStretch(1, 1);
    // The rules take the width the statistics and ratios do not need: their titles on fewer lines
    // show more rules in the height the amounts leave them.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 0);
    grid->setColumnStretch(2, 0);

    const CaptionedGrid list = makeCaptionedGrid(SSSplitter1, "SSDBGrid2", captionsOf(ContractColumns), "Contracts");
    SSDBGrid2 = list.grid;
    m_captions.insert(SSDBGrid2, list.caption);
    applyTemplate(SSDBGrid2, ContractColumns);
    // Each column as wide as its caption and what it shows, refitted as the list changes.
    ui::fitColumnsToContent(SSDBGrid2, 2);
    ui::dropKeys(SSDBGrid2, ui::sideArrow);
    // The splitter leaves the list a few rows; while it is empty its caption says so over its
    // heading, and the panels above take the height of a row (shareSplitterHeight gives them the
    // rest of what they ask).
    keepRowsShown(SSDBGrid2, 3, 0);
    SSSplitter1->setStretchFactor(0, 4);
    SSSplitter1->setStretchFactor(1, 1);
    upper->setSizes({230, 755});   // the tree wide enough for most account names
    stretchLastColumns({SSDBGrid1, SSDBGrid3, SSDBGrid8});
    // The twelve months and their total ask for the height of their rows and need no more; where
    // the window is short they keep a few, so that the window restored from maximised still fits
    // a small area. History keeps a few years. The rest of the height goes to the rules and
    // statistics above them.
    keepRowsShown(SSDBGrid1, 13);
    SSDBGrid1->setMaximumHeight(SSDBGrid1->minimumHeight());
    keepRowsShown(SSDBGrid1, 3);
    SSDBGrid1->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // The rules and statistics ask for the height of their rows (a title on more lines taller);
    // the six statistics take theirs and no more, the height of the rules beside them left empty
    // under them.
    for (QTableWidget* g : {SSDBGrid5, SSDBGrid8}) g->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    SSDBGrid8->setMinimumHeight(ui::heightForRows(SSDBGrid8, 6));
    SSDBGrid8->setMaximumHeight(SSDBGrid8->minimumHeight());
    // Its six rows always show: no room kept for a scroll bar beside them (fitStatisticsGrid).
    SSDBGrid8->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fitStatisticsGrid(SSDBGrid8, m_textLabels);
    SSDBGrid8->parentWidget()->layout()->setAlignment(SSDBGrid8, Qt::AlignTop);
    // Under the chart, History keeps the height of the years it holds (makeAmountGrids).
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 0);

    // Out of sight: the two template list layouts and the texts the code shows elsewhere.
    QWidget* hidden = makeHiddenArea(this);
    const CaptionedGrid contracts = makeCaptionedGrid(hidden, "SSDBGrid2a", captionsOf(ContractColumns), "Contracts");
    SSDBGrid2a = contracts.grid;
    m_captions.insert(SSDBGrid2a, contracts.caption);
    applyTemplate(SSDBGrid2a, ContractColumns);
    const CaptionedGrid subjects = makeCaptionedGrid(hidden, "SSDBGrid6a", captionsOf(SubjectColumns), "Subjects");
    SSDBGrid6a = subjects.grid;
    m_captions.insert(SSDBGrid6a, subjects.caption);
    applyTemplate(SSDBGrid6a, SubjectColumns);
    addTextLabels(hidden, m_textLabels, {
        {"Label1", "Contracts"},
        {"Label2", "There are no contracts associated with this account!"},
        {"Label5", "Contracts associated with this account"},
        {"Label6", "There are no subjects associated with this account"},
        {"Label7", "Subjects associated with this account"},
        {"Label17", "History"},
        {"Label18", "No History found!"},
        {"Label12", "Actual to date"},
        {"Label14", "Budget to date"},
        {"Label25", "Balance to date"},
        {"Label16", "Annual Budget"},
        {"Label26", "Balance"},
        {"Label15", "Actual Monthly average "},
        {"Label30", "Based on"},
        {"Label31", "Type of account"},
        {"Label32", "Corporate group"},
        {"Label33", "Personal group"},
        {"Label34", "Apply percentual of"},
        {"Label35", "Subject"},
        {"Label36", "Vacation Link"},
        {"Label37", "Uses account"},
        {"Label38", "Basic Amount $"},
    });
    m_accountNodes = std::make_unique<views::AccountTreeNodes>(TreeView1);
}

QString bdtree::label(const QString& name) const { return textOfLabel(m_textLabels, name); }

// ---- load

void bdtree::Form_Load()
{
    const Session& s = session();
    showYearCaption();
    if (s.language == 1 && loadFormTexts("HF022001") == 0) applyPortugueseCaptions();
    // The statistics take the width of their names in the window's language from the start.
    fitStatisticsGrid(SSDBGrid8, m_textLabels);

    TreeView1->clear();
    m_accountNodes->clear();
    try {
        startReading();
    } catch (const DbError& e) {
        treeNotRead(e);
    }
    m_listMode = 2;
    saveTemplateLayouts();
    m_tools.value("ID_Notes")->setEnabled(false);
    MSChart1->setVisible(false);
}

bdtree::~bdtree() { stopReading(); }

// The first part of the nodes now, the rest read beside the window and added as they come, so
// that the window answers its user meanwhile. A large year is read in two ranges of centers at
// once: matching each center's rules to its accounts takes longer than the window's own work on
// the nodes.
void bdtree::startReading()
{
    m_textPlaces.clear();
    const QString middle = middleCenterOfOpenYear(FirstNodes);
    auto first = std::make_shared<AccountTreeReader>(QString(), middle);
    AccountTreePart rows;
    rows.accounts.reserve(FirstNodes);
    const bool more = first->read(rows, FirstNodes);
    const bool last = !more && middle.isNull();
    addNodes(rows, last);
    if (last) return;
    using Feed = ui::RangeFeed<AccountTreePart>;
    const auto reader = [](std::shared_ptr<AccountTreeReader> r) -> Feed::Reader {
        return [r](AccountTreePart& part) {
            part.accounts.reserve(NodesAPart);
            return r->read(part, NodesAPart);
        };
    };
    m_feed = std::make_unique<Feed>(
        this, ui::addingParts<AccountTreePart>(
                  m_feed, [this](const DbError& e) { treeNotRead(e); },
                  [this](AccountTreePart&& part, bool last) { addNodes(part, last); },
                  [this] {
                      // A search asked for meanwhile is made over the whole tree.
                      if (!m_heldSearch) return;
                      const SearchTool tool = *m_heldSearch;
                      m_heldSearch.reset();
                      search(tool);
                  }));
    m_feed->start(more ? reader(first) : Feed::Reader(),
                  middle.isNull() ? Feed::Reader() : reader(std::make_shared<AccountTreeReader>(middle, QString())));
}

// Rows read, as nodes. The nodes are kept apart from the tree and handed to it a center at a
// time, once the center's accounts have all come (last: every row has come). The texts of a
// part are those of its reader's list, each placed among the nodes' texts once; the part's
// accounts are then kept as they came.
void bdtree::addNodes(AccountTreePart& part, bool last)
{
    std::vector<quint32>& places = m_textPlaces[part.reader];
    if (places.empty()) places.push_back(0);   // the null text
    places.resize(part.firstNewText);
    for (const QString& text : part.newTexts) places.push_back(m_accountNodes->placeText(text));
    for (AccountTreePart::Account& a : part.accounts) {
        a.number = places[a.number];
        a.name = places[a.name];
    }
    QList<AccountTreeNodes::PartCenter> centers;
    centers.reserve(part.centers.size());
    for (const AccountTreePart::Center& c : part.centers)
        centers << AccountTreeNodes::PartCenter{c.center, c.center + " " + c.centerName, centerNodeKey(c.center), c.endAccount};
    m_accountNodes->addPart(centers, std::move(part.accounts));
    TreeView1->addTopLevelItems(m_accountNodes->takeReadCenters(last));
    if (last) m_textPlaces.clear();
}

void bdtree::treeNotRead(const DbError& e)
{
    // The nodes read before the failure are not shown: a part of the tree could be taken for all of it.
    stopReading();
    TreeView1->clear();
    m_accountNodes->clear();
    m_shownNode = nullptr;
    msgBox(e.message("The accounts of the open fiscal year can not be read.", "The tree of accounts is left empty."),
           MsgButtons::Ok, MsgIcon::Critical, windowTitle());
}

void bdtree::stopReading()
{
    m_feed.reset();
    m_heldSearch.reset();
    m_textPlaces.clear();
    // The center still being read is no part of the tree: its nodes go with it.
    if (m_accountNodes) m_accountNodes->dropOpenCenter();
}

void bdtree::saveTemplateLayouts()
{
    QTableWidget* templates[] = {SSDBGrid2a, SSDBGrid6a};
    for (int i = 0; i < 2; ++i) {
        ui::GridLayout layout = ui::GridLayout::capture(*templates[i]);
        layout.caption = m_captions.value(templates[i])->text();
        // A folder that can not be written to leaves the list with the template's own layout.
        layout.save(ui::GridLayout::filePath(QString::fromLatin1(LayoutFiles[i])));
    }
}

void bdtree::loadListLayout(int mode)
{
    QTableWidget* source = mode == 6 ? SSDBGrid6a : SSDBGrid2a;
    std::optional<ui::GridLayout> layout =
        ui::GridLayout::load(ui::GridLayout::filePath(QString::fromLatin1(LayoutFiles[mode == 6 ? 1 : 0])));
    if (!layout) layout = ui::GridLayout::capture(*source);
    SSDBGrid2->setRowCount(0);
    SSDBGrid2->setColumnCount(int(layout->columns.size()));
    for (int c = 0; c < SSDBGrid2->columnCount(); ++c)
        if (!SSDBGrid2->horizontalHeaderItem(c)) SSDBGrid2->setHorizontalHeaderItem(c, new QTableWidgetItem);
    layout->apply(*SSDBGrid2);
    ui::fitColumnsToContent(SSDBGrid2, mode == 6 ? 1 : 2);   // the subject's name, the contract's title
    m_listMode = mode;
}

// ---- tree

void bdtree::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    const QString key = node->data(0, NodeKeyRole).toString();
    const bool centerNode = key.startsWith('R') || !node->parent();
    // Another account: the notes of the one shown go first, and a note its user stays in keeps
    // the view on the account it is for.
    if (!centerNode && !leaveAccountNotes(TreeView1, m_shownNode, &m_searching)) return;
    clearAccountView();
    closeWindowNamed("frmExplain");
    const Session& s = session();
    if (centerNode) {
        m_shownNode = node;   // a cost center shows nothing
        return;
    }
    const QString account = accountOfNode(key, s.centerSize);
    const QString center = centerOfNode(node->parent()->data(0, NodeKeyRole).toString(), s.centerSize);
    m_tools.value("ID_Notes")->setEnabled(true);
    if (showAccount(account, center, node->text(0))) m_shownNode = node;
    shareSplitterHeight();
}

void bdtree::clearAccountView()
{
    for (QTableWidget* g : {SSDBGrid1, SSDBGrid2, SSDBGrid3, SSDBGrid5, SSDBGrid8}) clearGrid(g);
    m_captions.value(SSDBGrid2)->setText(label("Label1"));
    clearChartsAndTools();
    m_shownAccount.clear();
    m_shownCenter.clear();
    m_shownNode = nullptr;
    shareSplitterHeight();
}

// The splitter's height shared as the views ask it: the panels above take the height their rules
// and amounts ask for, the list of contracts or subjects under them the rest up to the height of
// its rows, and never less than the rows it keeps (its heading alone while empty). Shared anew as
// the window changes size and as an account is shown; a handle the user drags holds until then.
void bdtree::shareSplitterHeight()
{
    const QList<int> sizes = SSSplitter1->sizes();
    if (sizes.size() != 2 || sizes[0] + sizes[1] <= 0) return;
    const int total = sizes[0] + sizes[1];
    QWidget* lower = SSSplitter1->widget(1);
    const int lowerLeast = lower->minimumSizeHint().expandedTo(lower->minimumSize()).height();
    // The list's rows whole under its caption, heading and a sideways scroll bar as they stand.
    const int lowerRows = lower->height() - SSDBGrid2->viewport()->height() + SSDBGrid2->verticalHeader()->length();
    const int upperAsked = SSSplitter1->widget(0)->sizeHint().height();
    const int lowerHeight = std::max(lowerLeast, std::min(std::max(lowerRows, lowerLeast), total - upperAsked));
    if (lowerHeight == sizes[1]) return;
    SSSplitter1->setSizes({total - lowerHeight, lowerHeight});
}

void bdtree::resizeEvent(QResizeEvent* event)
{
    AccountTreeWindow::resizeEvent(event);
    shareSplitterHeight();
}

void bdtree::search(SearchTool tool)
{
    // A search goes over the whole tree: asked for while the tree is still read, it is made
    // once the last node has come.
    if (m_feed) {
        m_heldSearch = tool;
        return;
    }
    m_searching = true;
    QTreeWidgetItem* node = findTreeNode(TreeView1, *m_accountNodes, ID_FindWhat->text(), tool, m_lastFoundNode);
    m_searching = false;
    if (!node) return;
    const QString key = node->data(0, NodeKeyRole).toString();
    if (key.startsWith('R') || !node->parent()) {
        m_tools.value("ID_Notes")->setEnabled(false);
        return;
    }
    if (!leaveAccountNotes(TreeView1, m_shownNode, &m_searching)) return;
    const Session& s = session();
    m_tools.value("ID_Notes")->setEnabled(true);
    if (showAccount(accountOfNode(key, s.centerSize),
                    centerOfNode(node->parent()->data(0, NodeKeyRole).toString(), s.centerSize), node->text(0)))
        m_shownNode = node;
}

// ---- showing one account

bool bdtree::showAccount(const QString& account, const QString& center, const QString& nodeText)
{
    ID_Account->setText(center + "  " + nodeText);
    m_shownAccount = account;
    m_shownCenter = center;
    try {
        AccountRecord rec;
        RuleRecord rule;
        showAmountsAndRule(account, center, &rec, &rule);
        showRatiosHistoryAndCharts(account, center, rec);
        showLists(account, center, nodeText, rule.flag, rule.subjectId);
        return true;
    } catch (const DbError& e) {
        // What was read before the failure is not shown, no account is named and its notes can
        // not be opened: the window shows no account rather than part of one.
        clearAccountView();
        ID_Account->clear();
        m_tools.value("ID_Notes")->setEnabled(false);
        msgBox(e.message("The account " + nodeText + " of cost center " + center + " can not be read.",
                         "The window shows no account."),
               MsgButtons::Ok, MsgIcon::Critical, windowTitle());
        return false;
    }
}

void bdtree::showAmountsAndRule(const QString& account, const QString& center, AccountRecord* record,
                                RuleRecord* ruleRecord)
{
    const Session& s = session();
    const AccountRecord& rec = *record = loadAccountRecord(center, account);
    clearGrid(SSDBGrid1);
    clearGrid(SSDBGrid8);
    if (rec.found) {
        fillAmountsGrid(SSDBGrid1, monthlyGrid(rec.amounts, monthValue(s.fyBegins)), "Tot");
        fillStatisticsGrid(SSDBGrid8, m_textLabels,
                           accountStatistics(rec.ytdActual, rec.ytdBudget, rec.budgetCy, rec.monthlyAverage));
    }

    const RuleRecord& rule = *ruleRecord = loadRuleRecord(center, account);
    if (!rule.found) return;
    clearGrid(SSDBGrid5);
    const auto values = ruleGridValues(rule, rec.manual);
    const QString titles[] = {"Label30", "Label31", "Label32", "Label33",
                              rule.flag == "I" ? "Label38" : "Label34", "Label35", "Label36", "Label37"};
    for (int i = 0; i < 8; ++i) addPlainRow(SSDBGrid5, {label(titles[i]), values[i]});
    ui::fitColumnWidths(SSDBGrid5, {1});
    ui::fitShownRowHeightsNow(SSDBGrid5);   // the rules wrapped at the width the values leave them
}

void bdtree::showRatiosHistoryAndCharts(const QString& account, const QString& center, const AccountRecord& rec)
{
    if (SSDBGrid1->rowCount() == 13) {
        for (ViewChart* c : {MSChart1, MSChart2, MSChart3}) c->setVisible(true);
        // The charts read the rows they need: no row of the amounts is made current for them.
        showMonthlyChart(MSChart1, SSDBGrid1);
        showRatioPanel(MSChart2, Lblratiochart2, ratioOf(cellAmount(SSDBGrid1, 12, 1), cellAmount(SSDBGrid1, 12, 2)));
        showRatioPanel(MSChart3, Lblratiochart3, ratioOf(rec.ytdActual, rec.ytdBudget));
    }

    clearGrid(SSDBGrid3);
    // An account row that has gone since the tree was built reads the history of vendor "001".
    const QString vendor = rec.found ? rec.vendor : QStringLiteral("001");
    const auto history = loadHistoryRows(center, account, vendor);
    fillHistoryGrid(SSDBGrid3, m_captions.value(SSDBGrid3), m_textLabels, history);
}

void bdtree::showLists(const QString& account, const QString& center, const QString& nodeText, const QString& flag,
                       const QString& subjectId)
{
    const Session& s = session();
    const QString tail = ":    " + center + " " + account + " " + nodeText.mid(account.size());
    QLabel* caption = m_captions.value(SSDBGrid2);
    const bool subjectsRule = isSubjectsRule(flag, s.fyAllowSubjects);
    const bool contractsRule = isContractsRule(flag, s.fyAllowContracts);

    std::vector<ContractListRow> contracts;
    if (contractsRule) {
        contracts = loadContractRows(center, account);
    }
    // A history rule that may take both contracts and subjects lists its contracts when it has
    // any, and the subjects of its group otherwise: the one grid shows one layout at a time.
    if (subjectsRule && !(contractsRule && !contracts.empty())) {
        loadListLayout(6);
        setColumnFormat(SSDBGrid2, 0, "0000-000");
        const auto rows = loadSubjectRows(subjectId);
        caption->setText(label(rows.empty() ? "Label6" : "Label7") + tail);
        for (const auto& r : rows) addPlainRow(SSDBGrid2, QStringList(r.begin(), r.end()));
        ui::fitColumnsToContent(SSDBGrid2, 1);   // the subject's name
        return;
    }
    loadListLayout(2);
    setColumnFormat(SSDBGrid2, 10, "0000-000");
    caption->setText(label("Label1"));
    if (!contractsRule) return;
    caption->setText(label(contracts.empty() ? "Label2" : "Label5") + tail);
    for (const ContractListRow& r : contracts) addPlainRow(SSDBGrid2, QStringList(r.cells.begin(), r.cells.end()));
    ui::fitColumnsToContent(SSDBGrid2, 2);   // the contract's title
}

// ---- drill-down, tools, printing

void bdtree::SSDBGrid1_RightClick(int row)
{
    // The vouchers of the account the panels show; without one there is nothing to drill into.
    if (m_shownAccount.isEmpty()) return;
    closeWindowNamed("frmExplain");
    Session& s = session();
    s.explainCenter = m_shownCenter;
    s.explainAccount = m_shownAccount;
    setExplainPeriod(SSDBGrid1, row, "W", "R");
    frmExplain::open();
}

void bdtree::toolClick(const QString& toolId)
{
    if (runCommonTool(this, toolId, [this](SearchTool tool) { search(tool); })) return;
    if (toolId == "ID_Notes")
        showNotes();
    else if (toolId == "ID_Screen")
        printAccountsWindow();
    else if (toolId == "ID_Print")
        printList();
}

void bdtree::showNotes()
{
    // The notes of the account the panels show (the tool is enabled only while one is).
    if (m_shownAccount.isEmpty()) return;
    openAccountNotes(accountNodeKey(m_shownCenter, m_shownAccount), centerNodeKey(m_shownCenter), "W");
}

void bdtree::printAccountsWindow() { printScreen(this); }

void bdtree::printList()
{
    const Session& s = session();
    ui::GridPrintInfo info;
    info.pageHeader = SSDBGrid3->horizontalHeaderItem(0)->text() + ": " + s.openFiscalYear + " " + s.fyStatusText + " "
        + m_captions.value(SSDBGrid2)->text();
    info.pageFooter = ui::GridPrinter::footer("Orvanta Printed on ");
    ui::GridPrinter::print(*SSDBGrid2, info, this);
}

QList<QWidget*> bdtree::companions() const
{
    return ui::openWindowsNamed({QStringLiteral("FrmAccNotes"), QStringLiteral("frmExplain")});
}

void bdtree::closeEvent(QCloseEvent* event)
{
    stopReading();
    event->accept();
}

// ---- Portuguese captions

void bdtree::applyPortugueseCaptions()
{
    applyFormText(0, [this](const QString& t) { setWindowTitle(t); });
    applyFormText(4, gridCaption(SSDBGrid5));
    applyAmountTexts(8);
    applyGraphicTexts(16);
    applyStatisticsTexts(24);
    applyFormText(30, gridCaption(SSDBGrid2a));
    for (int c = 0; c <= 12; ++c) applyFormText(31 + c, columnHeading(SSDBGrid2a, c));
    applyFormText(44, gridCaption(SSDBGrid6a));
    for (int c = 0; c <= 9; ++c) applyFormText(45 + c, columnHeading(SSDBGrid6a, c));
    const char* listLabels[] = {"Label1", "Label2", "Label5", "Label6", "Label7", "Label17", "Label18"};
    for (int i = 0; i < 7; ++i) applyFormText(55 + i, labelText(QString::fromLatin1(listLabels[i])));
    applyFormText(62, [this](const QString& t) { Frame3->setTitle(t); });
    applyRatioTabTexts(63);
    applyFormText(65, gridCaption(SSDBGrid8));
    applyFormText(66, labelText("Label25"));
    applyFormText(67, labelText("Label26"));
    for (int i = 0; i < 8; ++i) applyFormText(68 + i, labelText("Label" + QString::number(30 + i)));
}

} // namespace orv
