#pragma once
#include "analysis/VarianceLineKeys.h"
#include "analysis/Variance.h"
#include "data/DbError.h"
#include "platform/ui/Leaving.h"

#include <QWidget>
#include <memory>

class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace orv {

namespace ui {
template <class Part>
class RangeFeed;
}
namespace analysisui {
class VarianceGridModel;
}

// Variances: actual against budget for every account of every cost center, year to date and
// month by month, with the percentages above a chosen threshold marked; under the accounts the
// class totals of the current account's cost center, and four quarter charts of the current
// account. A right click on an account row lists the vouchers of its center and account in the
// month shown. Reads the open fiscal-year database; writes nothing.
class Frmvariance : public QWidget, public ui::Leavable {
    Q_OBJECT
public:
    explicit Frmvariance(QWidget* parent = nullptr);
    ~Frmvariance() override;

    // The voucher list it opened: closed with it.
    QList<QWidget*> companions() const override;

    QTableView* accountGrid() const { return m_grid1; }
    QTableView* centerGrid() const { return m_grid2; }
    analysisui::VarianceGridModel* accountModel() const { return m_model1; }
    analysisui::VarianceGridModel* centerModel() const { return m_model2; }
    // The amounts a quarter chart shows (actual, budget) and whether the charts are pies.
    QPair<double, double> chartValues(int quarter) const;
    bool pieCharts() const { return m_pie; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readLines();
    void takeLines(analysis::VarianceLineKeys part);
    void linesRead();
    void linesNotRead(const DbError& failure);
    void showMonthColumns(int month);
    void currentRowChanged();
    void showAccountDescription(const QString& account, const analysis::AccountDescription& d);
    void drawQuarterCharts();
    void drawChart(int quarter);
    void drillDown();
    void printGrid(QTableView* grid);
    void applyFormTexts();
    double threshold() const;

    QTableView* m_grid1 = nullptr;
    QTableView* m_grid2 = nullptr;
    analysisui::VarianceGridModel* m_model1 = nullptr;
    analysisui::VarianceGridModel* m_model2 = nullptr;
    QComboBox* m_cboMstart = nullptr;
    QComboBox* m_cboPerc = nullptr;
    QLabel* m_lblCenter = nullptr;
    QLabel* m_lblAccName = nullptr;
    QLabel* m_lblTypeAcc = nullptr;
    QList<QLabel*> m_labels;   // the designed labels by name, for the caption block
    QChartView* m_charts[4] = {};
    QLabel* m_pct[4] = {};
    QPair<double, double> m_chartValues[4];
    QPushButton* m_cmdP1 = nullptr;
    QPushButton* m_cmdP2 = nullptr;
    QPushButton* m_cmdP3 = nullptr;
    QPushButton* m_cmdClose = nullptr;
    QPushButton* m_cmdBar = nullptr;
    QPushButton* m_cmdPie = nullptr;
    QWidget* m_navigator = nullptr;
    // The reading of the lines while parts of them are still to come (see readLines).
    std::unique_ptr<ui::RangeFeed<analysis::VarianceLineKeys>> m_feed;   // the lines read beside the window
    bool m_opening = true;      // the constructor has not ended
    bool m_printHeld = false;   // the accounts are printed once they have all come
    QString m_shownCenter;
    int m_shownMonth = 1;   // the calendar month whose columns the grids show
    int m_thresholdReady = 0;
    bool m_pie = false;
};

} // namespace orv
