#pragma once
#include "analysis/Ranking.h"
#include "analysis/ui/AnalysisWidgets.h"

class QComboBox;
class QListWidget;
class QStandardItemModel;

namespace orv {

// Ranking and contribution: the cost centers of one level (working, summary, virtual) that
// carry one account, largest amount first, with their shares of the sum over all of them and a
// chart of the leading centers.
class FrmContrib : public analysisui::RankingWindow {
    Q_OBJECT
public:
    explicit FrmContrib(QWidget* parent = nullptr);

    const analysis::ContribRanking& ranking() const { return m_contribution.ranking; }
    QString accountName() const { return m_accountName; }
    static QString layoutFile();

protected:
    void explainRow(int row) override;

private:
    analysis::RankMeasure measure() const;
    analysis::CenterLevel level() const;
    void buildRanking();
    void fillGrid();
    void showRankingChart();
    // The row of an account number in the account list, -1 when it is not there.
    int accountRow(const QString& number) const;
    void run();
    void applyFormTexts();

    QStandardItemModel* m_accounts = nullptr;
    QComboBox* m_combo = nullptr;
    QListWidget* m_level = nullptr;

    QString m_accountName;
    // The account the grid shows: the one typed or chosen when the ranking last ran.
    QString m_rankedAccount;
    // The rows, names and ranking of the last run.
    analysis::Contribution m_contribution;
};

} // namespace orv
