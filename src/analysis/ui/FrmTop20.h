#pragma once
#include "analysis/Ranking.h"
#include "analysis/ui/AnalysisWidgets.h"

class QCheckBox;
class QLabel;

namespace orv {

// The top 20 accounts: the corporate accounts of the expense or revenue class ranked by their
// actual to date, budget of the year or budget deviation, with their shares of the class
// total, a chart of the leading accounts and a sentence on how many make up about 80 %.
class FrmTop20 : public analysisui::RankingWindow {
    Q_OBJECT
public:
    explicit FrmTop20(QWidget* parent = nullptr);

    const analysis::Top20Ranking& ranking() const { return m_ranking; }
    // The layout file of the grid.
    static QString layoutFile();

protected:
    void explainRow(int row) override;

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

    QCheckBox* m_chkVar = nullptr;
    QCheckBox* m_chkExp = nullptr;
    QCheckBox* m_chkRev = nullptr;
    QLabel* m_totals[3] = {};
    QLabel* m_sentence = nullptr;

    QString m_rankClass = "E";
    QString m_typeText;
    QString m_shareSuffix;
    QString m_deviationCaption = "Budget deviation";
    QString m_representsText = "represent(s) ";
    QString m_expenseText = "Expense accounts";
    QString m_revenueText = "Revenue accounts";
    QString m_balanceSuffix = " of the budget balance.";
    QString m_revenueSuffix = " of all revenues.";
    QString m_expenseSuffix = " of all expenses";
    analysis::ClassTotals m_classTotals;
    analysis::Top20Ranking m_ranking;
};

} // namespace orv
