#pragma once
#include "views/ViewAmounts.h"

#include <QString>
#include <QStringList>

#include <QHash>
#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolBar;
class QWidget;

namespace orv::views {

class ViewChart;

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
