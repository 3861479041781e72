#pragma once
#include "analysis/Ranking.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <utility>

class QChart;
class QChartView;
class QEvent;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace orv::analysisui {

// The locale's currency text of an amount (the grids' "currency" format).
QString currencyText(double amount);

// Pixels of a length given in twips (15 twips to a pixel).
constexpr int twips(int t) { return t / 15; }

// Moves a child window, once, to an offset (in twips) from the top left of the main window's
// client area: its frame when it is shown inside the main window, else the window itself.
void placeWindow(QWidget* window, int leftTwips, int topTwips);

// The voucher drill-down window of the main window: closes an open one, then shows it anew
// (it reads the session's explain values when it loads). Nothing when there is no main window.
void showExplain();
void closeExplain();

// Swallows every key pressed in a widget (lists that are used with the mouse, key-less grids).
void discardKeys(QWidget* widget);

// A grid's caption over it.
QLabel* gridCaption(const QString& gridName, const QString& text, QWidget* parent);

// A chart of labelled amounts (the rankings): one bar per point, the title above.
class PointsChart : public QWidget {
public:
    explicit PointsChart(const QString& name, QWidget* parent = nullptr);
    void setPoints(const QString& title, const analysis::ChartPoints& points);
    const analysis::ChartPoints& points() const { return m_points; }
    QString title() const;
    QChart* chart() const;

private:
    QChartView* m_view;
    analysis::ChartPoints m_points;
};

// ---- the parts the two ranking windows share

// A push button with an object name.
QPushButton* namedButton(const char* name, const QString& text, QWidget* parent);
// The ranking grid SSDBGrid1 over model: read only, one row selected at a time, no row headers,
// the first four columns (number, name, amount, percent) 70, 200, 140 and 70 pixels wide.
QTableView* makeRankingGrid(QStandardItemModel* model, QWidget* parent);
// The frame "Graphic area" (Frame1) around the ranking chart MSChart1, which *chart receives.
QGroupBox* makeGraphicFrame(PointsChart** chart, QWidget* parent);
// The row of buttons Cmrun, Cmdprtranking, cmdprint, Cmdclose and Cmdhelp.
struct RankingButtons {
    QPushButton *run, *printRanking, *printScreen, *close, *help;
    QHBoxLayout* row;
};
RankingButtons makeRankingButtons(QWidget* parent);
// The grid under its caption with its navigator below, beside the chart frame.
QHBoxLayout* rankingArea(QWidget* caption, QTableView* grid, QWidget* navigator, QWidget* chartFrame);
// Prints the ranking grid under its caption's text.
void printRanking(QTableView* grid, const QLabel* caption, QWidget* parent);
// The ranking grid's events: it takes no keys, and a right click on its cells calls onRow with
// the current row (when there is one). Returns whether the event was taken.
bool rankingGridEvent(QTableView* grid, QObject* watched, QEvent* event, const std::function<void(int row)>& onRow);
// The loaded form texts (by position) over the buttons, frames and labels named.
void applyNamedTexts(QWidget* form, const QStringList& texts, std::initializer_list<std::pair<int, const char*>> named);

} // namespace orv::analysisui
