/*
 * Builds, fills and follows the panels that the account tree windows share. A grid cell carries
 * two texts, the plain one it was filled with and the one shown in its column's format; charts,
 * drilling and reformatting read the plain one. A column therefore gets its format before rows are
 * added, or is reformatted afterwards. AccountTreeWindow keeps the widgets in members, captions by
 * grid and tools by id, and later calls use these mostly unchecked, so the areas are made before
 * texts are applied or charts cleared.
 */
#include "views/ui/AccountPanels.h"

#include "platform/ui/GridRows.h"

#include "views/ui/AccountTreeNodes.h"

#include "platform/ui/NotStored.h"
#include "common/InterfaceTexts.h"
#include "data/DbError.h"
#include "data/Format.h"
#include "data/Session.h"
#include "organisation/ui/FrmAccNotes.h"
#include "platform/ui/WrappedEntries.h"
#include "platform/ui/AmountFit.h"
#include "platform/ui/WindowFit.h"
#include "platform/ui/DialogKeys.h"
#include "platform/Desktop.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/RightPress.h"
#include "platform/ui/WindowService.h"
#include "platform/ui/WorkWindows.h"
#include "views/AccountView.h"
#include "views/ui/ViewWidgets.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace orv::views {

namespace {
// The item role of a cell's unformatted text.
constexpr int PlainRole = Qt::UserRole + 1;
// Divides the window measures below into pixels: 600 / 15 is a column of 40 pixels.
constexpr int Twips = 15;
// In the order of the six values given to fillStatisticsGrid, index for index, which is not the
// order of the label numbers.
const char* const StatisticsLabels[] = {"Label12", "Label14", "Label25", "Label16", "Label26", "Label15"};
}

CaptionedGrid makeCaptionedGrid(QWidget* parent, const QString& name, const QStringList& headings,
                                const QString& caption)
{
    CaptionedGrid g;
    g.box = new QWidget(parent);
    g.box->setObjectName(name + "Box");
    auto* layout = new QVBoxLayout(g.box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    g.caption = makeGridCaption(g.box, name, caption);
    g.grid = makeViewGrid(g.box, name, headings);
    // stretchLastColumns turns the stretching on again for the grids it is given.
    g.grid->horizontalHeader()->setStretchLastSection(false);
    layout->addWidget(g.caption);
    layout->addWidget(g.grid, 1);
    return g;
}

// The format is kept on the column's header item, which is made here with the column's number as
// its text if the grid has none. It acts on rows added later; cells already there change only
// through reformatColumn. The right alignment of a currency column is passed on from the header to
// the cells by addPlainRow.
void setColumnFormat(QTableWidget* grid, int column, const QString& format)
{
    QTableWidgetItem* header = grid->horizontalHeaderItem(column);
    if (!header) {
        header = new QTableWidgetItem(QString::number(column + 1));
        grid->setHorizontalHeaderItem(column, header);
    }
    header->setData(ui::GridLayout::FormatRole, format);
    if (format.compare("currency", Qt::CaseInsensitive) == 0)
        header->setData(Qt::TextAlignmentRole, int(Qt::AlignRight | Qt::AlignVCenter));
}

// A column without a header item has an empty format, with which formattedCell hands the text back
// as it is.
QString columnFormat(const QTableWidget* grid, int column)
{
    const QTableWidgetItem* header = grid->horizontalHeaderItem(column);
    return header ? header->data(ui::GridLayout::FormatRole).toString() : QString();
}

QString formattedCell(const QString& plain, const QString& format)
{
    if (format.compare("currency", Qt::CaseInsensitive) == 0) {
        bool ok = false;
        const double v = parseNumber(plain, &ok);
        // A blank text is tested apart from ok, so that an empty cell stays empty whatever
        // parseNumber makes of it. A text that is no number is shown unchanged.
        return ok && !plain.trimmed().isEmpty() ? currencyText(v) : plain;
    }
    // Unlike "currency", this format is compared with its exact characters.
    if (format == "0000-000") return subjectIdText(plain);
    return plain;
}

// Cells beyond the grid's columns are dropped, and columns beyond the cells get no item, which
// plainCell and shownCell read as an empty text. The format is taken from the header at this
// moment. Returns the index of the new row.
int addPlainRow(QTableWidget* grid, const QStringList& cells)
{
    const int r = grid->rowCount();
    grid->insertRow(r);
    for (int c = 0; c < cells.size() && c < grid->columnCount(); ++c) {
        auto* item = new QTableWidgetItem(formattedCell(cells.at(c), columnFormat(grid, c)));
        item->setData(PlainRole, cells.at(c));
        if (const QTableWidgetItem* header = grid->horizontalHeaderItem(c)) {
            // An alignment that is missing or 0 leaves the cell with the default of its item.
            const QVariant align = header->data(Qt::TextAlignmentRole);
            if (align.isValid() && align.toInt() != 0) item->setTextAlignment(Qt::Alignment(align.toInt()));
        }
        grid->setItem(r, c, item);
    }
    return r;
}

// Empty for a missing item, and also for an item put in without PlainRole, that is, not by
// addPlainRow.
QString plainCell(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->data(PlainRole).toString() : QString();
}

QString shownCell(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

// Works from the plain text, not from the one shown, so a column can change its format repeatedly
// without losing digits. The alignment of the cells stays as it was when they were added.
void reformatColumn(QTableWidget* grid, int column)
{
    const QString format = columnFormat(grid, column);
    for (int r = 0; r < grid->rowCount(); ++r)
        if (QTableWidgetItem* item = grid->item(r, column))
            item->setText(formattedCell(item->data(PlainRole).toString(), format));
}

// The label is never meant to be seen: it holds a text under a name, which labelText can replace
// and textOfLabel reads.
QLabel* makeTextLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setVisible(false);
    return label;
}

// With the twelve rows of a MonthlyGrid, rows 0 to 11 are the months and row 12 is the total. The
// first column holds the calendar month's number, which showMonthlyChart and setExplainPeriod read
// back.
void fillAmountsGrid(QTableWidget* grid, const MonthlyGrid& months, const QString& totalTitle)
{
    clearGrid(grid);
    for (const MonthRow& r : months.rows)
        addPlainRow(grid, {QString::number(r.month), plainAmount(r.actual), plainAmount(r.budget)});
    addPlainRow(grid, {totalTitle, plainAmount(months.actualTotal), plainAmount(months.budgetTotal)});
}

void showRatioPanel(ViewChart* chart, QLabel* label, const Ratio& ratio) { showRatio(chart, label, ratio, ratio.label); }

// A text that is no number counts as a zero amount.
Currency cellAmount(const QTableWidget* grid, int row, int column)
{
    bool ok = false;
    const double v = parseNumber(plainCell(grid, row, column), &ok);
    return ok ? Currency::fromDouble(v) : Currency();
}

void showMonthlyChart(ViewChart* chart, const QTableWidget* monthlyGrid)
{
    QStringList labels;
    QList<double> actual, budget;
    // Stops before row 12, which holds the total and would dwarf the months. The chart takes the
    // fiscal order of the rows: a first row with month 7 makes July the first label.
    for (int r = 0; r < 12 && r < monthlyGrid->rowCount(); ++r) {
        labels << shortMonthName(plainCell(monthlyGrid, r, 0).toInt());
        actual << cellAmount(monthlyGrid, r, 1).toDouble();
        budget << cellAmount(monthlyGrid, r, 2).toDouble();
    }
    chart->setData(labels, {QStringLiteral("Actual"), QStringLiteral("Budget")}, {actual, budget});
}

// A tool's id is at once its object name, its key in tools and what onClick receives. Clicks are
// only passed on; runCommonTool or the window decides what they do.
ViewToolBar makeViewToolBar(QWidget* parent, const QString& printCaption, const QString& printTip,
                            const std::function<void(const QString&)>& onClick)
{
    ViewToolBar t;
    t.bar = new QToolBar(parent);
    t.bar->setObjectName("SSActiveToolBars1");
    t.bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto tool = [&](const QString& id, const QString& caption, const QString& tip) {
        QAction* a = t.bar->addAction(caption);
        a->setObjectName(id);
        a->setToolTip(tip.isEmpty() ? caption : tip);
        t.tools.insert(id, a);
        // The connection holds its own copies of onClick and id, since the originals are gone by
        // the time of a click; with the bar as context it ends when the bar does.
        QObject::connect(a, &QAction::triggered, t.bar, [onClick, id] { onClick(id); });
    };
    tool("ID_Notes", "Notes", "Add notes");
    tool("ID_Screen", "Screen", "Print screen image");
    tool("ID_Print", printCaption, printTip);
    tool("ID_Find", "Find", {});
    tool("ID_Previous", "Find Previous", {});
    tool("ID_Next", "Find Next", {});
    t.findWhat = new QLineEdit(t.bar);
    t.findWhat->setObjectName("ID_FindWhat");
    ui::markNotStored(t.findWhat);   // a text to find, no stored data
    t.findWhat->setPlaceholderText("Find What");
    t.findWhat->setMaximumWidth(150);
    t.bar->addWidget(t.findWhat);
    // Enter in the search box searches, as Find does.
    QObject::connect(t.findWhat, &QLineEdit::returnPressed, t.bar, [onClick] { onClick("ID_Find"); });
    tool("ID_Help", "Help", {});
    tool("ID_Exit", "Exit", {});
    // The account shown goes on a line of its own under the bar (the bar has no room for it on a
    // small screen): as wide as a center's and an account's number and a name of the stored length.
    t.account = new QLineEdit(parent);
    // A child of the window and not of the bar: the caller has to put it into a layout, as
    // addToolBar does.
    t.account->setObjectName("ID_Account");
    t.account->setReadOnly(true);
    fitForName(t.account, session().centerSize + session().accountSize + kNameLength + 3);
    return t;
}

RatioFrame makeRatioFrame(QWidget* parent)
{
    RatioFrame r;
    r.frame = new QGroupBox("Ratios", parent);
    r.frame->setObjectName("Frame3");
    auto* layout = new QVBoxLayout(r.frame);
    layout->setContentsMargins(6, 2, 6, 6);   // the charts take the height under the caption
    r.tabs = orv::tabs(r.frame, "SSActiveTabs1");
    // Chart and label come in as references to fields of r, so each call makes one tab and fills
    // in its two pointers.
    auto tab = [&](const char* panelName, ViewChart*& chart, const char* chartName, QLabel*& label,
                   const char* labelName, const char* caption, const char* tabCaption) {
        auto* panel = new QWidget(r.tabs);
        panel->setObjectName(QString::fromLatin1(panelName));
        auto* l = new QVBoxLayout(panel);
        l->setContentsMargins(2, 2, 2, 2);
        chart = new ViewChart(ViewChart::Kind::Pie, panel);
        chart->setObjectName(QString::fromLatin1(chartName));
        label = new QLabel(QString::fromLatin1(caption), panel);
        label->setObjectName(QString::fromLatin1(labelName));
        label->setAlignment(Qt::AlignCenter);
        l->addWidget(chart, 1);
        l->addWidget(label);
        r.tabs->addTab(panel, QString::fromLatin1(tabCaption));
    };
    // The tabs run to date first, year second, while the charts are numbered 3 and 2.
    // applyRatioTabTexts renames the tabs by these positions, so both must change together.
    tab("SSActiveTabPanel1", r.toDateChart, "MSChart3", r.toDateLabel, "Lblratiochart3",
        "Ratio Actual to date Vs Budget to date", "Actual x budget to date");
    tab("SSActiveTabPanel2", r.yearChart, "MSChart2", r.yearLabel, "Lblratiochart2", "Ratio Actual Vs Budget",
        "Actual x budget");
    layout->addWidget(r.tabs);
    return r;
}


// The name is both the key in labels and the label's object name. The strings are read as Latin-1,
// so a character beyond that set does not come through.
void addTextLabels(QWidget* parent, QHash<QString, QLabel*>& labels,
                   std::initializer_list<std::pair<const char*, const char*>> texts)
{
    for (const auto& [name, text] : texts)
        labels.insert(QString::fromLatin1(name), makeTextLabel(parent, QString::fromLatin1(name), QString::fromLatin1(text)));
}

// An unknown name gives an empty text, which lets fitStatisticsGrid measure a grid before its
// labels are made.
QString textOfLabel(const QHash<QString, QLabel*>& labels, const QString& name)
{
    const QLabel* l = labels.value(name);
    return l ? l->text() : QString();
}

// Sets up both grids alike: a narrow month or year column and two amount columns. It has to run
// before the grids are filled, because addPlainRow formats a cell when it adds it.
void formatAmountGrids(QTableWidget* monthlyGrid, QTableWidget* historyGrid)
{
    for (QTableWidget* g : {monthlyGrid, historyGrid}) {
        setColumnFormat(g, 1, "currency");
        setColumnFormat(g, 2, "currency");
        g->setColumnWidth(0, 600 / Twips);
        // The year's total row and the past years' sums: totals of twelve months.
        ui::fitAmountColumns(g, {1, 2}, ui::AmountRange::Total);
        ui::keepColumnsInView(g);
        // Its columns always show whole: the grid keeps no room for a sideways scroll bar.
        g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    // The history shows a few years, however the amounts above it share the height.
    keepRowsShown(historyGrid, 3);
}

// Appends its six rows without clearing, unlike fillAmountsGrid: a grid that already shows an
// account has to be emptied first. The names are copied from the labels, so a label changed later
// does not change the rows.
void fillStatisticsGrid(QTableWidget* grid, const QHash<QString, QLabel*>& labels, const std::array<QString, 6>& values)
{
    for (int i = 0; i < 6; ++i)
        addPlainRow(grid, {textOfLabel(labels, QString::fromLatin1(StatisticsLabels[i])), values[i]});
    fitStatisticsGrid(grid, labels);
}

// Gives the grid the least width at which names and values show whole. With names of 120 pixels,
// values of 90, a scroll bar of 16 and a frame of 1, that is 120 + 90 + 16 + 2 + 2 = 230.
void fitStatisticsGrid(QTableWidget* grid, const QHash<QString, QLabel*>& labels)
{
    const QHeaderView* header = grid->horizontalHeader();
    // QTableView makes sizeHintForColumn protected; called through the base class it is public
    // and, being virtual, still answers for the table.
    const auto* view = static_cast<const QAbstractItemView*>(grid);
    int names = std::max(header->sectionSizeHint(0), view->sizeHintForColumn(0));
    // The label texts are measured as well as the cells, so that a grid without rows is already
    // wide enough for the names it will get.
    for (const char* name : StatisticsLabels)
        names = std::max(names, ui::cellTextWidth(grid, textOfLabel(labels, QString::fromLatin1(name))));
    // The value column is stretched over the rest of the grid: its width is no measure of what
    // it needs, which is a total of the year or a longer value shown.
    const int values = std::max({header->sectionSizeHint(1), view->sizeHintForColumn(1),
                                 ui::cellTextWidth(grid, ui::widestAmountText(ui::AmountRange::Total))});
    grid->setColumnWidth(0, names);
    // Room for the up-and-down scroll bar, unless the grid holds its rows without one.
    const int bar = grid->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                        ? 0
                        : grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    const int least = names + values + bar + 2 * grid->frameWidth() + 2;
    if (least == grid->minimumWidth()) return;
    // Compared before the new minimum is set, as afterwards it could not be true. The window is
    // fitted again only for a wider grid; a narrower one lowers the minimum and leaves the window
    // alone.
    const bool wider = least > grid->minimumWidth();
    grid->setMinimumWidth(least);
    if (wider) ui::refitWindowOf(grid);
}

// Goes through the plain texts, so that the cells hold the same kind of PlainRole text as those of
// the other grids.
void fillStatisticsGrid(QTableWidget* grid, const QHash<QString, QLabel*>& labels, const std::array<Currency, 6>& values)
{
    std::array<QString, 6> plain;
    for (int i = 0; i < 6; ++i) plain[i] = plainAmount(values[i]);
    fillStatisticsGrid(grid, labels, plain);
}

// No value and an empty list differ: without a value the caption is that of Label18, with an empty
// list that of Label17, and neither adds a row. Rows are appended to what the grid holds.
void fillHistoryGrid(QTableWidget* grid, QLabel* caption, const QHash<QString, QLabel*>& labels,
                     const std::optional<std::vector<HistoryRow>>& history)
{
    caption->setText(textOfLabel(labels, history ? "Label17" : "Label18"));
    if (history)
        for (const HistoryRow& h : *history) addPlainRow(grid, {h.year, plainAmount(h.actual), plainAmount(h.budget)});
}

namespace {

// A node a search found: its center opened, made current and scrolled to.
QTreeWidgetItem* showFoundNode(QTreeWidget* tree, QTreeWidgetItem* node, int found, int& lastFound)
{
    if (node->parent()) node->parent()->setExpanded(true);
    // A change of the current node reaches a follower of the tree at once, so the account is shown
    // before lastFound takes the new position.
    tree->setCurrentItem(node);
    tree->scrollToItem(node);
    lastFound = found;
    return node;
}

} // namespace

// Positions count from 1 and the list from 0: found 3 is nodes.at(2). When nothing is found, null
// is returned and both the current node and lastFound stay, so the next search goes on from the
// same place.
QTreeWidgetItem* findTreeNode(QTreeWidget* tree, const QList<QTreeWidgetItem*>& nodes, const QString& what,
                              SearchTool tool, int& lastFound)
{
    QStringList texts;
    for (const QTreeWidgetItem* n : nodes) texts << n->text(0);
    const int found = searchNodes(texts, what, tool, lastFound);
    return found == 0 ? nullptr : showFoundNode(tree, nodes.at(found - 1), found, lastFound);
}

QTreeWidgetItem* findTreeNode(QTreeWidget* tree, AccountTreeNodes& nodes, const QString& what, SearchTool tool,
                              int& lastFound)
{
    const int found = nodes.search(what, tool, lastFound);
    // A position for which nodeAt gives no node is treated as not found, and lastFound is kept.
    QTreeWidgetItem* node = found == 0 ? nullptr : nodes.nodeAt(found - 1);
    return node ? showFoundNode(tree, node, found, lastFound) : nullptr;
}

// Rows 0 to 11 set the month and the month mode. Any other row, the total at 12 or -1 for none,
// sets the year mode and leaves explainMonth as it was. The month comes from the cell and not from
// the row: in a year starting in July, row 0 holds 7.
void setExplainPeriod(const QTableWidget* monthlyGrid, int row, const QString& monthMode, const QString& yearMode)
{
    Session& s = session();
    if (row >= 0 && row < 12) {
        s.explainMonth = explainMonthOf(plainCell(monthlyGrid, row, 0));
        s.explainMode = monthMode;
    } else {
        s.explainMode = yearMode;
    }
}

void openAccountNotes(const QString& key, const QString& parentKey, const QString& caller)
{
    try {
        // The notes window is made for one account of one caller's tree: notes open for another
        // are asked and closed first, never shown for this one.
        const QString purpose = caller + QLatin1Char('|') + key + QLatin1Char('|') + parentKey;
        ui::showWindowFor<FrmAccNotes>(purpose, [&] {
            // Set before the form is constructed, so that its constructor finds the new caller,
            // and only if a window is made: notes that stay open keep theirs.
            session().notesCaller = caller;
            return new FrmAccNotes(key, parentKey);
        });
    } catch (const DbError& e) {
        msgBox(e.message("The notes can not be read.", "The notes window is not opened."), MsgButtons::Ok,
               MsgIcon::Critical, "Account Notes");
    }
}

namespace {

// Shows the tree's current node whenever it changes, and again when the user chooses it anew (a
// click on it, Enter or Space) while the window does not show it: its show failed (a file held
// by another program), or the window has shown something else since (a collapse, a search that
// found a cost center).
class CurrentNodeFollower : public QObject {
public:
    // The tree is the parent, so the follower is deleted with it. paused is read anew at each
    // event, which lets its owner silence the follower for a while; the flag has to live as long
    // as the tree.
    CurrentNodeFollower(QTreeWidget* tree, const bool* paused, std::function<void(QTreeWidgetItem*)> show,
                        std::function<bool(QTreeWidgetItem*)> isShown)
        : QObject(tree), m_tree(tree), m_paused(paused), m_show(std::move(show)), m_isShown(std::move(isShown))
    {
        // The current node is null when the tree is emptied; nothing is shown then.
        connect(tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
            if (current && !*m_paused) m_show(current);
        });
        // Clicks only: a click on the node that was already current chooses it again (the click
        // whose press made it current has shown it through the change of the current node).
        connect(tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) {
            // The node noted at the press is forgotten after one click, so that it can not count
            // for a later one.
            const bool again = node == m_currentAtPress;
            m_currentAtPress = nullptr;
            if (again) chooseAgain(node);
        });
        // Mouse presses arrive at the viewport and keys at the tree itself, so both are watched.
        tree->viewport()->installEventFilter(this);
        tree->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_tree->viewport() && event->type() == QEvent::MouseButtonPress) {
            // The filter runs before the tree handles the press, so this is still the former
            // current node. With A current, a click on B notes A; B becomes current and is shown
            // by that change, and the click finds B unlike A and does nothing more. A second click
            // on B notes B and reaches chooseAgain.
            m_currentAtPress = m_tree->currentItem();
        } else if (watched == m_tree && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space)
                chooseAgain(m_tree->currentItem());
        }
        // The event is only looked at: the tree still handles it.
        return false;
    }

private:
    // The isShown test keeps a click or key on the account already displayed from loading it
    // again. The node is null when Enter or Space comes with no current node.
    void chooseAgain(QTreeWidgetItem* node)
    {
        if (node && !*m_paused && !m_isShown(node)) m_show(node);
    }

    QTreeWidget* m_tree;
    const bool* m_paused;
    std::function<void(QTreeWidgetItem*)> m_show;
    std::function<bool(QTreeWidgetItem*)> m_isShown;
    // Compared only: the node current when the last press came.
    const QTreeWidgetItem* m_currentAtPress = nullptr;
};

} // namespace

void followCurrentNode(QTreeWidget* tree, const bool* paused, std::function<void(QTreeWidgetItem*)> show,
                       std::function<bool(QTreeWidgetItem*)> isShown)
{
    // No pointer is kept, because the tree owns the follower.
    new CurrentNodeFollower(tree, paused, std::move(show), std::move(isShown));
}

void placeTreeWindow(QWidget* window)
{
    QWidget* frame = windowFrame(window);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame); sub && sub->mdiArea()) {
        // Its panels (tree, rules, statistics, amounts, history, chart and list) need room: in the
        // main window the window takes its whole area, the size it opened at if that is more.
        if (sub->isMaximized()) return;
        // The larger measure counts in each direction: an area of 1000 x 600 and a minimum hint of
        // 1100 x 500 give 1100 x 600, part of which then lies outside the area.
        sub->setGeometry(QRect(QPoint(0, 0), sub->mdiArea()->viewport()->size().expandedTo(sub->minimumSizeHint())));
        return;
    }
    // At least 14025 / 15 = 935 by 9450 / 15 = 630 pixels; a frame of 1000 x 500 becomes 1000 x
    // 630.
    frame->resize(QSize(14025 / Twips, 9450 / Twips).expandedTo(frame->size()));
    placeWindow(window, 500, 100);
}

// Fills the tool bar members and m_tools, in which clearChartsAndTools looks up the Notes tool, so
// it has to run before that. The account line goes into the layout directly under the bar.
void AccountTreeWindow::addToolBar(QWidget* window, QVBoxLayout* root, const QString& printCaption,
                                    const QString& printTip, const std::function<void(const QString&)>& onClick)
{
    const ViewToolBar tools = makeViewToolBar(window, printCaption, printTip, onClick);
    SSActiveToolBars1 = tools.bar;
    m_tools = tools.tools;
    ID_FindWhat = tools.findWhat;
    ID_Account = tools.account;
    root->addWidget(SSActiveToolBars1);
    root->addWidget(ID_Account);
    ui::setEscapeTool(window, m_tools.value("ID_Exit"));   // Escape exits, as the Exit tool does
}

void AccountTreeWindow::makeTree(QWidget* parent, int minimumWidth)
{
    TreeView1 = new QTreeWidget(parent);
    TreeView1->setObjectName("TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A center or account name longer than the tree is wide wraps onto more lines.
    ui::wrapEntries(TreeView1, 12);
    // Set after wrapEntries, and never below a minimum the tree already has.
    TreeView1->setMinimumWidth(qMax(minimumWidth, TreeView1->minimumWidth()));
}

// Hands out the grid through target and returns the box, which is what goes into a layout. The
// caption is recorded under its grid; gridCaption, showYearCaption and applyAmountTexts depend on
// that entry.
QWidget* AccountTreeWindow::captioned(QWidget* parent, QTableWidget*& target, const char* name,
                                       const QStringList& headings, const char* caption)
{
    const CaptionedGrid g = makeCaptionedGrid(parent, QString::fromLatin1(name), headings, QString::fromLatin1(caption));
    target = g.grid;
    m_captions.insert(g.grid, g.caption);
    return g.box;
}

QWidget* AccountTreeWindow::makeStatisticsGrid(QWidget* parent)
{
    QWidget* box = captioned(parent, SSDBGrid8, "SSDBGrid8", {"Rule", "Value"}, "Statistics");
    // Column 1 gets its format while the grid is still empty, and the first fit gives the grid its
    // width before an account is shown. fillStatisticsGrid fits it again for the real values.
    setColumnFormat(SSDBGrid8, 1, "currency");
    ui::fitAmountColumns(SSDBGrid8, {1}, ui::AmountRange::Total);
    fitStatisticsGrid(SSDBGrid8, m_textLabels);
    return box;
}

QGroupBox* AccountTreeWindow::makeRatios(QWidget* parent)
{
    const RatioFrame ratios = makeRatioFrame(parent);
    Frame3 = ratios.frame;
    SSActiveTabs1 = ratios.tabs;
    MSChart2 = ratios.yearChart;
    MSChart3 = ratios.toDateChart;
    Lblratiochart2 = ratios.yearLabel;
    Lblratiochart3 = ratios.toDateLabel;
    return Frame3;
}

// The layout returned has no parent yet: the caller adds it to one of its own. rightClicks is the
// object whose eventFilter gets the presses on the months; AccountTreeWindow::eventFilter is
// written for them.
QVBoxLayout* AccountTreeWindow::makeAmountGrids(QWidget* parent, QObject* rightClicks)
{
    auto* amounts = new QVBoxLayout;
    amounts->addWidget(captioned(parent, SSDBGrid1, "SSDBGrid1", {"Month", "Actual", "Budget"}, "Amounts"), 3);
    // History takes no share of the height beyond its years: the months take the rest.
    QWidget* history = captioned(parent, SSDBGrid3, "SSDBGrid3", {"Year", "Actual", "Budget"}, "History");
    history->setSizePolicy(history->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    amounts->addWidget(history, 0);
    formatAmountGrids(SSDBGrid1, SSDBGrid3);
    // History as tall as the years it holds (two at least where it has them, one while empty):
    // the months above take the room of the years it does not hold.
    ui::askHeightOfRowsHeld(SSDBGrid3, 2);
    // On the viewport, because that is where a table receives its mouse events.
    SSDBGrid1->viewport()->installEventFilter(rightClicks);
    return amounts;
}

QGroupBox* AccountTreeWindow::makeGraphic(QWidget* parent)
{
    const GraphicArea graphic = makeGraphicArea(parent);
    // makeGraphicArea hands its frame out as Frame1; here it is Frame2, and the object name is
    // changed to agree.
    Frame2 = graphic.Frame1;
    Frame2->setObjectName("Frame2");
    MSChart1 = graphic.MSChart1;
    Cmdbar = graphic.Cmdbar;
    Cmdline = graphic.Cmdline;
    Label8 = graphic.Label8;
    Label11 = graphic.Label11;
    Label3 = graphic.Label3;
    Label4 = graphic.Label4;
    return Frame2;
}

// Meant for grids whose columns are already set up, since the width is taken from the caption as
// it is now.
void AccountTreeWindow::stretchLastColumns(std::initializer_list<QTableWidget*> grids)
{
    for (QTableWidget* g : grids) {
        // The stretched column narrows down to what its caption needs, not to a default width:
        // in a narrow list it would run past the list's edge.
        QHeaderView* header = g->horizontalHeader();
        // The column shown last, which need not be the one numbered last; it is -1 for a header
        // without columns.
        const int last = header->logicalIndex(header->count() - 1);
        if (last >= 0) header->resizeSection(last, header->sectionSizeHint(last));
        header->setStretchLastSection(true);
    }
}

// Widgets made with this area as parent stay off the screen along with it, even if they are not
// hidden themselves.
QWidget* AccountTreeWindow::makeHiddenArea(QWidget* window)
{
    auto* hidden = new QWidget(window);
    hidden->setObjectName("HiddenArea");
    hidden->setVisible(false);
    return hidden;
}

// A caption with a fixed wording; applyAmountTexts replaces it with the form's text followed by
// the same year and status.
void AccountTreeWindow::showYearCaption()
{
    const Session& s = session();
    m_captions.value(SSDBGrid1)->setText("Amounts  FY: " + s.openFiscalYear + s.fyStatus);
}

AccountTreeWindow::AccountTreeWindow(QWidget* parent) : QWidget(parent) {}

void AccountTreeWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show places the window, so that one hidden and shown again stays where its
    // user put it. The flag is set before the placing, so a show event arising from that does not
    // place it again.
    if (m_placed) return;
    m_placed = true;
    placeTreeWindow(this);
}

// Works for the viewport of SSDBGrid1 once makeAmountGrids has been given this window as its
// rightClicks. A press that was drilled on ends here; other events go to the base class.
bool AccountTreeWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The month under the pointer (or the total row) is the one drilled into.
    if (ui::drillOnRightPress(SSDBGrid1, watched, event, [this](int row) { SSDBGrid1_RightClick(row); })) return true;
    return QWidget::eventFilter(watched, event);
}

// The state while no account is shown. The charts are hidden and not emptied, so their earlier
// data is still in them. The graphic area, the ratios and the tool bar have to exist by now, as
// their widgets are used without a check.
void AccountTreeWindow::clearChartsAndTools()
{
    for (ViewChart* c : {MSChart1, MSChart2, MSChart3}) c->setVisible(false);
    Lblratiochart2->clear();
    Lblratiochart3->clear();
    m_tools.value("ID_Notes")->setEnabled(false);
    ID_Account->setText(" ");
}

// Returns false for an id it does not handle, such as ID_Notes, ID_Screen and ID_Print, which the
// window then has to deal with itself. The search is passed in because each window has its own
// nodes and last position.
bool AccountTreeWindow::runCommonTool(QWidget* window, const QString& toolId,
                                       const std::function<void(SearchTool)>& search)
{
    if (toolId == "ID_Find") {
        search(SearchTool::Find);
    } else if (toolId == "ID_Next") {
        search(SearchTool::Next);
    } else if (toolId == "ID_Previous") {
        search(SearchTool::Previous);
    } else if (toolId == "ID_Exit") {
        window->close();
    } else if (toolId == "ID_Help") {
        desktop().showHelp(session().helpFile, 0);
    } else {
        return false;
    }
    return true;
}

// The label is looked up when the text arrives and not now, so it may be made in between, and a
// name without a label is passed over. The function uses this window and must not be called after
// it is gone.
std::function<void(const QString&)> AccountTreeWindow::labelText(const QString& name)
{
    return [this, name](const QString& t) {
        if (QLabel* l = m_textLabels.value(name)) l->setText(t);
    };
}

// The grid must come from captioned: its caption is used without a check.
std::function<void(const QString&)> AccountTreeWindow::gridCaption(QTableWidget* grid)
{
    return [this, grid](const QString& t) { m_captions.value(grid)->setText(t); };
}

// The column must have a header item by the time the text arrives, as it is used without a check.
std::function<void(const QString&)> AccountTreeWindow::columnHeading(QTableWidget* grid, int column)
{
    return [grid, column](const QString& t) { grid->horizontalHeaderItem(column)->setText(t); };
}

// Takes eight texts in a row. With first 10, text 10 is the caption of the amounts, 11 to 13 their
// headings, 14 the caption of the history and 15 to 17 its headings.
void AccountTreeWindow::applyAmountTexts(int first)
{
    const Session& s = session();
    applyFormText(first, [this, &s](const QString& t) {
        m_captions.value(SSDBGrid1)->setText(t + " " + s.openFiscalYear + s.fyStatus);
    });
    for (int c = 0; c < 3; ++c) applyFormText(first + 1 + c, columnHeading(SSDBGrid1, c));
    applyFormText(first + 4, gridCaption(SSDBGrid3));
    for (int c = 0; c < 3; ++c) applyFormText(first + 5 + c, columnHeading(SSDBGrid3, c));
}

// Takes the seven texts from first to first + 6; the order below is that of their numbers.
void AccountTreeWindow::applyGraphicTexts(int first)
{
    applyFormText(first, [this](const QString& t) { Frame2->setTitle(t); });
    applyFormText(first + 1, [this](const QString& t) { Label8->setText(t); });
    applyFormText(first + 2, [this](const QString& t) { Cmdline->setText(t); });
    applyFormText(first + 3, [this](const QString& t) { Cmdbar->setText(t); });
    applyFormText(first + 4, [this](const QString& t) { Label11->setText(t); });
    applyFormText(first + 5, [this](const QString& t) { Label3->setText(t); });
    applyFormText(first + 6, [this](const QString& t) { Label4->setText(t); });
}

// Four texts in a row, with Label16 before Label15; Label25 and Label26 are not among them. The
// grid copies these names when it is filled, so this has to come before fillStatisticsGrid.
void AccountTreeWindow::applyStatisticsTexts(int first)
{
    const char* names[] = {"Label12", "Label14", "Label16", "Label15"};
    for (int i = 0; i < 4; ++i) applyFormText(first + i, labelText(QString::fromLatin1(names[i])));
}

// Tab 0 is the ratio to date and tab 1 that of the year, as makeRatioFrame adds them.
void AccountTreeWindow::applyRatioTabTexts(int first)
{
    applyFormText(first, [this](const QString& t) { SSActiveTabs1->setTabText(0, t); });
    applyFormText(first + 1, [this](const QString& t) { SSActiveTabs1->setTabText(1, t); });
}

} // namespace orv::views
