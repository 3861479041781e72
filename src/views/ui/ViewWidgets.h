#pragma once
#include "data/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QBarCategoryAxis;
class QChart;
class QGroupBox;
class QPushButton;
class QChartView;
class QLabel;
class QTableWidget;
class QValueAxis;

namespace orv::views {

struct Ratio;
struct MonthlyGrid;

// A chart of the budget views: categories along the axis with one or more series (bar or line),
// or two values as a pie (the ratio charts). The chart view inside takes the widget's space.
class ViewChart : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Bar, Line, Pie };

    explicit ViewChart(Kind kind, QWidget* parent = nullptr);

    // Categories and series: the values of series i are series[i], one per category. Series i
    // takes colour colorSlots[i] of the chart's colours (by default its place): a series keeps its
    // colour whichever others are shown with it.
    void setData(const QStringList& categories, const QStringList& seriesNames, const QList<QList<double>>& series,
                 const QList<int>& colorSlots = {});
    // The two values of a ratio chart.
    void setRatio(double first, double second);
    void setKind(Kind kind);
    void setTitle(const QString& title);
    // The chart's own legend of its series (the views that draw a legend beside the chart keep
    // it hidden). It writes every name whole: in a smaller size where the names do not fit across
    // the chart in the widget's font.
    void setLegendVisible(bool visible);

    Kind kind() const { return m_kind; }
    QString title() const { return m_title; }
    const QStringList& categories() const { return m_categories; }
    const QStringList& seriesNames() const { return m_names; }
    const QList<QList<double>>& seriesValues() const { return m_series; }

private:
    void redraw();
    // Gives the legend the largest size (down to 6 pt) in which its names fit across the chart.
    void fitLegend();
    QColor seriesColor(int i) const;

    QChartView* m_view;
    QChart* m_chart;
    QBarCategoryAxis* m_axisX = nullptr;
    QValueAxis* m_axisY = nullptr;
    Kind m_kind;
    QString m_title;
    QStringList m_categories;
    QStringList m_names;
    QList<QList<double>> m_series;
    QList<int> m_colorSlots;
};

// The "Graphic area" frame of a view (Frame1): the amounts chart MSChart1, the buttons "Bar"
// (Cmdbar) and "Line" (Cmdline) under "Graphic  options" (Label8), and the legend (Label11
// "Legend", Label3 "Actual" white on red, Label4 "Budget" white on blue). The buttons switch
// the chart between a bar and a line chart and change nothing else.
struct GraphicArea {
    QGroupBox* Frame1;
    ViewChart* MSChart1;
    QPushButton *Cmdbar, *Cmdline;
    QLabel *Label8, *Label11, *Label3, *Label4;
};
GraphicArea makeGraphicArea(QWidget* parent);

// Shows a ratio: the chart takes its two values and its title, the label the given text.
void showRatio(ViewChart* chart, QLabel* label, const Ratio& ratio, const QString& labelText);
// Fills a monthly grid (columns Month, Actual, Budget): twelve month rows, then "Tot".
void fillMonthlyGrid(QTableWidget* grid, const MonthlyGrid& months);
// The amounts chart of a view: the twelve month rows of a monthly grid (columns Month, Actual,
// Budget) as categories named by the locale's abbreviated month names, actual then budget.
void chartMonths(ViewChart* chart, const QTableWidget* grid);

// A read-only grid of a view with the given column headings: rows are selected whole and no cell
// can be edited.
QTableWidget* makeViewGrid(QWidget* parent, const QString& name, const QStringList& headings);
// The caption above a grid, named after it (name + "Caption").
QLabel* makeGridCaption(QWidget* parent, const QString& gridName, const QString& text);
// Sets an amount cell: shown in the locale's currency format, the amount kept in the cell's
// user data for charts.
void setAmountCell(QTableWidget* grid, int row, int column, Currency amount);
// Sets a cell that shows an amount in the locale's currency format, with no user data.
void setAmountText(QTableWidget* grid, int row, int column, Currency amount);
Currency amountCell(const QTableWidget* grid, int row, int column);
// Removes every row.
void clearGrid(QTableWidget* grid);
// Keeps the grid at least tall enough for its heading and that many rows, above its sideways
// scroll bar while that shows: a layout or splitter that shares its room never squeezes it to
// fewer. An empty grid keeps `rowsWhileEmpty` rows where given (an empty list under a splitter
// gives its rows to the views beside it). The least height follows the scroll bar and the rows
// as they change; a later call sets other numbers of rows.
void keepRowsShown(QTableWidget* grid, int rows, int rowsWhileEmpty = -1);

// Shows a work window of the main window's catalogue by name (nothing without a main window).
QWidget* showWindowNamed(const QString& name);

} // namespace orv::views
