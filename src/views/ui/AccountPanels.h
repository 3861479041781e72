#pragma once
#include "views/SummaryTree.h"
#include "views/ViewAmounts.h"

#include <QString>
#include <QStringList>

#include <QHash>
#include <QList>
#include <QWidget>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QEvent;
class QObject;
class QShowEvent;
class QToolBar;
class QVBoxLayout;
class QTreeWidget;
class QTreeWidgetItem;

namespace orv::views {

class ViewChart;
struct HistoryRow;

// The panels that the accounts window and the company-totals window share: display grids whose
// cells hold the stored values as plain text and show them in their column's display format,
// captioned grids, the monthly chart and the ratio panels.

// A display grid under its caption bar, both in one box.
struct CaptionedGrid {
    QWidget* box = nullptr;
    QTableWidget* grid = nullptr;
    QLabel* caption = nullptr;
};
CaptionedGrid makeCaptionedGrid(QWidget* parent, const QString& name, const QStringList& headings,
                                const QString& caption);

// A column's display format ("currency" in any letter case, "0000-000", or none), kept in the
// grid's header so that saved layouts carry it.
void setColumnFormat(QTableWidget* grid, int column, const QString& format);
QString columnFormat(const QTableWidget* grid, int column);
// A plain value shown in a display format; a value the format does not fit stays as it is.
QString formattedCell(const QString& plain, const QString& format);
// Adds a row of plain cell texts; each cell shows its column's display format.
int addPlainRow(QTableWidget* grid, const QStringList& cells);
// The plain text kept in a cell, and the text it shows.
QString plainCell(const QTableWidget* grid, int row, int column);
QString shownCell(const QTableWidget* grid, int row, int column);
// Formats every cell of a column anew after its format changed.
void reformatColumn(QTableWidget* grid, int column);

// A label that only carries a text for the window's code (placed out of sight, translated with
// the other captions).
QLabel* makeTextLabel(QWidget* parent, const QString& name, const QString& text);
// Text labels (name, text) made out of sight under parent and kept by name.
void addTextLabels(QWidget* parent, QHash<QString, QLabel*>& labels,
                   std::initializer_list<std::pair<const char*, const char*>> texts);
// The text of the label kept under name; empty when there is none.
QString textOfLabel(const QHash<QString, QLabel*>& labels, const QString& name);

// The monthly grid ("Month", "Actual", "Budget") and the history grid ("Year", "Actual",
// "Budget"): amounts in the last two columns, and their column widths.
void formatAmountGrids(QTableWidget* monthlyGrid, QTableWidget* historyGrid);
// The statistics grid's six rows: the texts of the labels Label12, Label14, Label25, Label16,
// Label26 and Label15, each with its value.
void fillStatisticsGrid(QTableWidget* grid, const QHash<QString, QLabel*>& labels, const std::array<QString, 6>& values);
void fillStatisticsGrid(QTableWidget* grid, const QHash<QString, QLabel*>& labels, const std::array<Currency, 6>& values);
// The statistics grid as wide as what it shows: its names column as wide as
// the longest of the six names (whether shown yet or not), its values as a total of the year or
// the longest value shown; the value column takes the rest of the grid's width. Called once the
// names have their texts (the window's language) and whenever the grid is filled.
void fitStatisticsGrid(QTableWidget* grid, const QHash<QString, QLabel*>& labels);
// The history grid's rows, its caption the text of Label17 when there is a history and of
// Label18 when there is none.
void fillHistoryGrid(QTableWidget* grid, QLabel* caption, const QHash<QString, QLabel*>& labels,
                     const std::optional<std::vector<HistoryRow>>& history);

// The key of a tree node (in the tree windows' first column).
inline constexpr int NodeKeyRole = Qt::UserRole;
// A search over the node texts (nodes in the tree's node order): the node found is shown and made
// current, and lastFound moves to its position. Returns the node, nullptr when none matched.
QTreeWidgetItem* findTreeNode(QTreeWidget* tree, const QList<QTreeWidgetItem*>& nodes, const QString& what,
                              SearchTool tool, int& lastFound);
class AccountTreeNodes;
// The same over an accounts tree whose account items are made as their centers are opened.
QTreeWidgetItem* findTreeNode(QTreeWidget* tree, AccountTreeNodes& nodes, const QString& what, SearchTool tool,
                              int& lastFound);
// The period of a drill-down from a row of the monthly grid: a month row (0 to 11) sets the
// session's explain month and monthMode, any other row (the total row) yearMode.
void setExplainPeriod(const QTableWidget* monthlyGrid, int row, const QString& monthMode, const QString& yearMode);
// Shows the notes of the account whose node and center node have these keys.
void openAccountNotes(const QString& nodeKey, const QString& parentKey, const QString& caller);
// Runs show(node) whenever the tree's current node changes, by mouse, keyboard or code, and when
// the current node is chosen again (a click on it, Enter or Space) while isShown(node) says the
// window does not show it: after a show that failed, a collapse, or a search that showed another
// node. A change to no node runs nothing. Nothing runs while *paused is true (the find tools,
// which select the node they found and show it themselves).
void followCurrentNode(QTreeWidget* tree, const bool* paused, std::function<void(QTreeWidgetItem*)> show,
                       std::function<bool(QTreeWidgetItem*)> isShown);
// The first placement of a tree window in the main window.
void placeTreeWindow(QWidget* window);

// The monthly grid's rows as plain cells: twelve month rows ("Month", "Actual", "Budget") and the
// total row titled totalTitle.
void fillAmountsGrid(QTableWidget* grid, const MonthlyGrid& months, const QString& totalTitle);
// The monthly chart from the first twelve rows of a monthly grid: the locale's short month name
// of each row's month and its actual and budget amounts.
void showMonthlyChart(ViewChart* chart, const QTableWidget* monthlyGrid);
// The tool bar of the tree windows: buttons "ID_…" (caption, tool tip) that report their ID to
// onClick and the search field ID_FindWhat after "Find Next"; and the account field ID_Account,
// for the window to lay out under the bar.
struct ViewToolBar {
    QToolBar* bar = nullptr;
    QHash<QString, QAction*> tools;
    QLineEdit* findWhat = nullptr;
    QLineEdit* account = nullptr;
};
ViewToolBar makeViewToolBar(QWidget* parent, const QString& printCaption, const QString& printTip,
                            const std::function<void(const QString&)>& onClick);

// The frame "Ratios" with the tab set SSActiveTabs1: the to-date ratio (MSChart3, Lblratiochart3)
// on the first tab, the whole-year ratio (MSChart2, Lblratiochart2) on the second.
struct RatioFrame {
    QGroupBox* frame = nullptr;
    QTabWidget* tabs = nullptr;
    ViewChart *yearChart = nullptr, *toDateChart = nullptr;
    QLabel *yearLabel = nullptr, *toDateLabel = nullptr;
};
RatioFrame makeRatioFrame(QWidget* parent);

// A ratio panel: the chart's two values and title, the label's percentage text.
void showRatioPanel(ViewChart* chart, QLabel* label, const Ratio& ratio);
// A cell of a grid as an amount (the plain text read with the session's separators).
Currency cellAmount(const QTableWidget* grid, int row, int column);

// The base of the accounts window and the company-totals window: the controls both have, under the
// names their code uses, and the steps that build, clear and caption them. Each window keeps its
// own layout: these steps make the controls in the order the window calls them. The window is
// placed when first shown; a right press on a row of the amounts grid makes it the current row and
// runs SSDBGrid1_RightClick with it.
class AccountTreeWindow : public QWidget {
    Q_OBJECT
public:
    // Position (from 1, in the tree's node order) of the node found by the last successful search.
    int lastFoundNode() const { return m_lastFoundNode; }

protected:
    explicit AccountTreeWindow(QWidget* parent);
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The drill-down from a row of the amounts grid.
    virtual void SSDBGrid1_RightClick(int row) = 0;

    QToolBar* SSActiveToolBars1 = nullptr;
    QHash<QString, QAction*> m_tools;
    QLineEdit* ID_FindWhat = nullptr;
    QLineEdit* ID_Account = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QList<QTreeWidgetItem*> m_nodes;   // in the tree's node order
    QTableWidget *SSDBGrid1 = nullptr, *SSDBGrid3 = nullptr, *SSDBGrid8 = nullptr;
    QHash<QTableWidget*, QLabel*> m_captions;
    QGroupBox *Frame2 = nullptr, *Frame3 = nullptr;
    ViewChart *MSChart1 = nullptr, *MSChart2 = nullptr, *MSChart3 = nullptr;
    QPushButton *Cmdbar = nullptr, *Cmdline = nullptr;
    QLabel *Label8 = nullptr, *Label11 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QLabel *Lblratiochart2 = nullptr, *Lblratiochart3 = nullptr;
    QTabWidget* SSActiveTabs1 = nullptr;
    QHash<QString, QLabel*> m_textLabels;
    int m_lastFoundNode = 0;
    bool m_placed = false;
    // The node whose account (or totals) the panels show; none after a show that failed, so that
    // choosing the node again shows it.
    QTreeWidgetItem* m_shownNode = nullptr;

    // The tool bar (see makeViewToolBar) at the top of root, the account field under it.
    void addToolBar(QWidget* window, QVBoxLayout* root, const QString& printCaption, const QString& printTip,
                    const std::function<void(const QString&)>& onClick);
    // The tree TreeView1: no header, nodes not editable.
    void makeTree(QWidget* parent, int minimumWidth);
    // A captioned grid under parent kept in target and m_captions; returns its box.
    QWidget* captioned(QWidget* parent, QTableWidget*& target, const char* name, const QStringList& headings,
                       const char* caption);
    // The statistics grid SSDBGrid8 ("Rule", "Value"); returns its box.
    QWidget* makeStatisticsGrid(QWidget* parent);
    // The frame "Ratios" (see makeRatioFrame).
    QGroupBox* makeRatios(QWidget* parent);
    // The amounts grid SSDBGrid1 over the history grid SSDBGrid3, the amounts' right clicks going
    // to rightClicks.
    QVBoxLayout* makeAmountGrids(QWidget* parent, QObject* rightClicks);
    // The graphic area Frame2 with the monthly chart MSChart1.
    QGroupBox* makeGraphic(QWidget* parent);
    // The grids' last columns take the rest of their width.
    void stretchLastColumns(std::initializer_list<QTableWidget*> grids);
    // The area out of sight that holds the texts the code shows elsewhere.
    static QWidget* makeHiddenArea(QWidget* window);
    // The amounts' caption with the open fiscal year.
    void showYearCaption();
    // Empties the charts, the ratio texts and the account field and disables the notes tool.
    void clearChartsAndTools();
    // Runs the find tools by search, "ID_Exit" closes the window and "ID_Help" shows the help;
    // false for any other tool.
    bool runCommonTool(QWidget* window, const QString& toolId, const std::function<void(SearchTool)>& search);

    // Setters of the translated texts: a text label, a grid's caption, a grid's column heading.
    std::function<void(const QString&)> labelText(const QString& name);
    std::function<void(const QString&)> gridCaption(QTableWidget* grid);
    static std::function<void(const QString&)> columnHeading(QTableWidget* grid, int column);
    // Translated texts from first on: the amounts' caption and headings, the history's caption and
    // headings (eight texts).
    void applyAmountTexts(int first);
    // Translated texts from first on: the graphic area's frame, labels and buttons (seven texts).
    void applyGraphicTexts(int first);
    // Translated texts from first on: the statistics Label12, Label14, Label16 and Label15.
    void applyStatisticsTexts(int first);
    // The translated tab captions of the ratios from first on (two texts).
    void applyRatioTabTexts(int first);
};

} // namespace orv::views
