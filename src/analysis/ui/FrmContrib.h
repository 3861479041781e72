#pragma once
#include "analysis/Ranking.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QStandardItemModel;
class QTableView;

namespace orv {

namespace analysisui {
class PointsChart;
}

// Ranking and contribution: the cost centers of one level (working, summary, virtual) that
// carry one account, largest amount first, with their shares of the sum over all of them and a
// chart of the leading centers.
class FrmContrib : public QWidget {
    Q_OBJECT
public:
    explicit FrmContrib(QWidget* parent = nullptr);

    QTableView* grid() const { return m_grid; }
    QStandardItemModel* model() const { return m_model; }
    analysisui::PointsChart* chart() const { return m_chart; }
    const analysis::ContribRanking& ranking() const { return m_ranking; }
    QString accountName() const { return m_accountName; }
    static QString layoutFile();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    analysis::RankMeasure measure() const;
    analysis::CenterLevel level() const;
    void buildRanking();
    void fillGrid();
    void showRankingChart();
    void run();
    void applyFormTexts();

    QTableView* m_grid = nullptr;
    QStandardItemModel* m_model = nullptr;
    QStandardItemModel* m_accounts = nullptr;
    QWidget* m_caption = nullptr;
    QWidget* m_navigator = nullptr;
    analysisui::PointsChart* m_chart = nullptr;
    QComboBox* m_combo = nullptr;
    QListWidget* m_level = nullptr;
    QCheckBox* m_chkActual = nullptr;
    QCheckBox* m_chkBudget = nullptr;
    QPlainTextEdit* m_help = nullptr;

    QString m_accountName;
    // The account the grid shows: the one typed or chosen when the ranking last ran.
    QString m_rankedAccount;
    QString m_actualCaption = "Actual-Year to date";
    QString m_budgetCaption = "Budget-Fiscal year";
    analysis::ContribRanking m_ranking;
    bool m_placed = false;
};

} // namespace orv
