#pragma once
#include "views/SummaryTree.h"
#include "views/ViewAmounts.h"

#include <QString>
#include <QStringList>

#include <QHash>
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
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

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
// The history grid's rows, its caption the text of Label17 when there is a history and of
// Label18 when there is none.
void fillHistoryGrid(QTableWidget* grid, QLabel* caption, const QHash<QString, QLabel*>& labels,
                     const std::optional<std::vector<HistoryRow>>& history);

// The key of a tree node (in the tree windows' first column).
inline constexpr int NodeKeyRole = Qt::UserRole;
// The tree's current node when it is selected, nullptr otherwise.
QTreeWidgetItem* selectedTreeNode(const QTreeWidget* tree);
// A search over the node texts (nodes in the tree's node order): the node found is shown and made
// current, and lastFound moves to its position. Returns the node, nullptr when none matched.
QTreeWidgetItem* findTreeNode(QTreeWidget* tree, const QList<QTreeWidgetItem*>& nodes, const QString& what,
                              SearchTool tool, int& lastFound);
// The period of a drill-down from the monthly grid's current row: a month row (0 to 11) sets the
// session's explain month and monthMode, any other row (the total row, or none) yearMode.
void setExplainPeriod(const QTableWidget* monthlyGrid, const QString& monthMode, const QString& yearMode);
// Whether event is a press of the right mouse button on the grid's cells.
bool isRightPressOn(const QTableWidget* grid, const QObject* watched, const QEvent* event);
// Shows the notes of an account node (one with a parent) for the caller ("T" company totals,
// "W" working centers); a node without a parent, or none, shows nothing.
void openAccountNotes(const QTreeWidgetItem* node, const QString& caller);
// Shows the notes of the account whose node and center node have these keys.
void openAccountNotes(const QString& nodeKey, const QString& parentKey, const QString& caller);
// Runs show(node) whenever the tree's current node changes, by mouse, keyboard or code, and when
// a node is clicked that is not the one shown last (after a collapse, or after the window's own
// find tools showed it); a change to no node runs nothing. Nothing runs while *paused is true
// (the find tools, which select the node they found and show it themselves).
void followCurrentNode(QTreeWidget* tree, const bool* paused, std::function<void(QTreeWidgetItem*)> show);
// The first placement of a tree window in the main window.
void placeTreeWindow(QWidget* window);

// The monthly grid's rows as plain cells: twelve month rows ("Month", "Actual", "Budget") and the
// total row titled totalTitle.
void fillAmountsGrid(QTableWidget* grid, const MonthlyGrid& months, const QString& totalTitle);
// The monthly chart from the first twelve rows of a monthly grid: the locale's short month name
// of each row's month and its actual and budget amounts.
void showMonthlyChart(ViewChart* chart, const QTableWidget* monthlyGrid);
// The tool bar of the tree windows: buttons "ID_…" (caption, tool tip) that report their ID to
// onClick, the search field ID_FindWhat after "Find Next" and the account field ID_Account last.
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

} // namespace orv::views
