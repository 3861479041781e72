#pragma once
#include "views/CenterTotals.h"

#include <QList>
#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace orv::views {
class ViewChart;
}

namespace orv {

// "Cost Centers": the rows of the cost-center totals (one per cost center and account class) in
// a selector; for the selected row its twelve months with a total row, a chart of the months,
// the ratios of the year and to date, and for a summary or virtual center the centers that roll
// up into it. Read-only.
class frmViewCenterTots : public QWidget {
    Q_OBJECT
public:
    explicit frmViewCenterTots(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyFormTexts();
    void rowChanged();

    QList<views::CenterTotalsRow> m_rows;
    bool m_placed = false;

    QTableWidget *SSDBGrid2, *SSDBGrid1, *SSDBGrid5;
    QLabel *m_caption2, *m_caption1, *m_caption5;
    QWidget* SSDBData1;
    QGroupBox *Frame1, *Frame3;
    views::ViewChart *MSChart1, *MSChart2, *MSChart3;
    QPushButton *Cmdbar, *Cmdline, *cmdprint;
    QLabel *Label8, *Label11, *Label3, *Label4;
    QLabel *Lblratiochart2, *Lblratiochart3;
};

} // namespace orv
