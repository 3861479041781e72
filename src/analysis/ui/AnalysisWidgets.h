#pragma once
#include "analysis/Ranking.h"
#include "data/Format.h"
#include "platform/ui/Leaving.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <utility>

class QBarCategoryAxis;
class QChart;
class QValueAxis;
class QChartView;
class QCheckBox;
class QCloseEvent;
class QEvent;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QShowEvent;
class QStandardItem;
class QStandardItemModel;
class QTableView;

namespace orv::analysisui {

// The grids' "currency" format: the program's one currency text.
using orv::currencyText;

// Pixels of a length given in twips (15 twips to a pixel).
constexpr int twips(int t) { return t / 15; }

// The voucher drill-down window of the main window: closes an open one, then shows it anew
// (it reads the session's explain values when it loads). Nothing when there is no main window.
void showExplain();

// A grid's caption over it.
QLabel* gridCaption(const QString& gridName, const QString& text, QWidget* parent);

// Empties a chart before it is drawn again: its series go, its axes are hidden until keptAxes.
void clearChart(QChart* chart);

// A chart's bottom category axis and left value axis, shown: made at its first drawing and kept
// after, as axes made anew at each drawing leave their old labels on screen beside the new ones.
struct ChartAxes {
    QBarCategoryAxis* x = nullptr;
    QValueAxis* y = nullptr;
};
ChartAxes keptAxes(QChart* chart);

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
// The ranking grid's events: it takes no keys, and a right click on a row makes it the current
// row and calls onRow with it (nothing below the rows). Returns whether the event was taken.
bool rankingGridEvent(QTableView* grid, QObject* watched, QEvent* event, const std::function<void(int row)>& onRow);
// The loaded form texts (by position) over the buttons, frames and labels named.
void applyNamedTexts(QWidget* form, const QStringList& texts, std::initializer_list<std::pair<int, const char*>> named);

// The frame of the two ranking windows: the ranking grid over its model under its caption with
// its navigator, the ranking chart, the measure boxes, the help text and the buttons. The window
// is placed once when first shown; a right click on a grid row lists its vouchers (explainRow);
// the voucher list goes with the window (companions).
class RankingWindow : public QWidget, public ui::Leavable {
    Q_OBJECT
public:
    // The voucher list it opened: closed with it.
    QList<QWidget*> companions() const override;
    QTableView* grid() const { return m_grid; }
    QStandardItemModel* model() const { return m_model; }
    PointsChart* chart() const { return m_chart; }

protected:
    // Placed at leftTwips, topTwips from the main window's client area.
    RankingWindow(int leftTwips, int topTwips, QWidget* parent);

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Shows the vouchers behind a row of the grid.
    virtual void explainRow(int row) = 0;

    // The model with its column headings, the grid SSDBGrid1 over it, the grid's caption and the
    // navigator SSDBData1 captioned navigatorCaption, in that order.
    void makeRankingFrame(const QStringList& headings, const QString& navigatorCaption);
    // The measure boxes Chkactual (checked) and Chkbudget.
    void makeMeasureBoxes(QWidget* parent);
    // The read-only help text Text1.
    void makeHelpText();
    // The buttons run the ranking (run), print the grid or the screen and close the window; the
    // grid's keys and right clicks come to eventFilter.
    void connectRankingButtons(const RankingButtons& buttons, const std::function<void()>& run);
    // The designed grid layout from file (when there is one) and the amount column's caption.
    void restoreRankingLayout(const QString& file, const QString& amountCaption);
    // Form texts from first on: the headings of the first two columns, the captions of the actual
    // and budget measures and the navigator's caption (five texts).
    void applyRankingTexts(const QStringList& texts, int first);
    // The amount cell (its value kept for sorting) and the share cell of a ranking row.
    static QList<QStandardItem*> amountCells(double value, const QString& share);

    QTableView* m_grid = nullptr;
    QStandardItemModel* m_model = nullptr;
    QLabel* m_caption = nullptr;
    QWidget* m_navigator = nullptr;
    PointsChart* m_chart = nullptr;
    QCheckBox* m_chkActual = nullptr;
    QCheckBox* m_chkBudget = nullptr;
    QPlainTextEdit* m_help = nullptr;
    QString m_actualCaption = "Actual-Year to date";
    QString m_budgetCaption = "Budget-Fiscal year";

private:
    int m_leftTwips, m_topTwips;
    bool m_placed = false;
};

} // namespace orv::analysisui
