#pragma once
#include "analysis/Ranking.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace orv {

namespace analysisui {
class PointsChart;
}

// The top 20 accounts: the corporate accounts of the expense or revenue class ranked by their
// actual to date, budget of the year or budget deviation, with their shares of the class
// total, a chart of the leading accounts and a sentence on how many make up about 80 %.
class FrmTop20 : public QWidget {
    Q_OBJECT
public:
    explicit FrmTop20(QWidget* parent = nullptr);

    QTableView* grid() const { return m_grid; }
    QStandardItemModel* model() const { return m_model; }
    analysisui::PointsChart* chart() const { return m_chart; }
    const analysis::Top20Ranking& ranking() const { return m_ranking; }
    // The layout file of the grid.
    static QString layoutFile();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    analysis::RankMeasure measure() const;
    QString measureCaption() const;
    void showTotals(bool expenses);
    void chooseClass(bool expenses);
    void fillGrid();
    void buildRanking();
    void showRankingChart();
    void run();
    void applyFormTexts();

    QTableView* m_grid = nullptr;
    QStandardItemModel* m_model = nullptr;
    QLabel* m_caption = nullptr;
    analysisui::PointsChart* m_chart = nullptr;
    QCheckBox* m_chkActual = nullptr;
    QCheckBox* m_chkBudget = nullptr;
    QCheckBox* m_chkVar = nullptr;
    QCheckBox* m_chkExp = nullptr;
    QCheckBox* m_chkRev = nullptr;
    QLabel* m_totals[3] = {};
    QLabel* m_sentence = nullptr;
    QPlainTextEdit* m_help = nullptr;
    QWidget* m_navigator = nullptr;

    QString m_rankClass = "E";
    QString m_typeText;
    QString m_shareSuffix;
    QString m_actualCaption = "Actual-Year to date";
    QString m_budgetCaption = "Budget-Fiscal year";
    QString m_deviationCaption = "Budget deviation";
    QString m_representsText = "represent(s) ";
    QString m_expenseText = "Expense accounts";
    QString m_revenueText = "Revenue accounts";
    QString m_balanceSuffix = " of the budget balance.";
    QString m_revenueSuffix = " of all revenues.";
    QString m_expenseSuffix = " of all expenses";
    analysis::ClassTotals m_classTotals;
    analysis::Top20Ranking m_ranking;
    bool m_placed = false;
};

} // namespace orv
