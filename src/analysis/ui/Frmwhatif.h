#pragma once
#include "analysis/Whatif.h"

#include <QWidget>

class QCheckBox;
class QChart;
class QChartView;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace orv {

// What-if: percentage changes of the budget of the open year by class (expenses, revenues,
// capital) as a whole or by source (salary, contracts, history, subjects); Run shows the new
// monthly budget under the base budget and charts it, Show 5 years projects its year totals
// over five years. Reads the whatif table once, at opening; writes nothing.
class Frmwhatif : public QWidget {
    Q_OBJECT
public:
    explicit Frmwhatif(QWidget* parent = nullptr);

    const analysis::WhatifAmounts& baseAmounts() const { return m_base; }
    const analysis::WhatifAmounts& simulatedAmounts() const { return m_simulated; }
    int chartRows() const { return m_chartRows; }
    // The table the chart shows: row labels and, per series, its name and values.
    struct ChartData {
        QStringList labels;
        QStringList series;
        QList<QList<double>> values;   // by series
    };
    const ChartData& chartData() const { return m_chartData; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Line {
        int cls;
        int source;
        QCheckBox* box = nullptr;   // nullptr for the projection years
        QCheckBox* up = nullptr;
        QCheckBox* down = nullptr;
        QLineEdit* percent = nullptr;
    };
    void classSwitch(int cls, bool checked);
    void run();
    void projectFiveYears();
    void fillGrid(QStandardItemModel* model, const QList<analysis::WhatifRow>& rows);
    void fillBudgetAmountsGrid();
    void showBaseAsNewBudget();
    void fillNewBudgetGrid();
    void drawWhatifChart();
    void applyFormTexts();
    Line* line(int cls, int source);

    analysis::WhatifAmounts m_base{};
    analysis::WhatifAmounts m_simulated{};
    int m_chartRows = 12;
    ChartData m_chartData;

    QTableView* m_grid1 = nullptr;
    QTableView* m_grid2 = nullptr;
    QStandardItemModel* m_model1 = nullptr;
    QStandardItemModel* m_model2 = nullptr;
    QLabel* m_caption1 = nullptr;
    QLabel* m_caption2 = nullptr;
    QList<Line> m_lines;
    Line m_years[4];
    QCheckBox* m_series[4] = {};
    QChartView* m_chart = nullptr;
    QLabel* m_lblMes = nullptr;
    QLabel* m_lblAno = nullptr;
    QLabel* m_lbl5Years = nullptr;
    QLabel* m_lblBud = nullptr;
    QPushButton* m_cmdShow5 = nullptr;
    bool m_placed = false;
};

} // namespace orv
