#pragma once
#include "analysis/Ranking.h"

#include <QString>
#include <QWidget>

class QChart;
class QChartView;
class QLabel;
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

} // namespace orv::analysisui
