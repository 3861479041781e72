#pragma once
#include <QList>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace orv::views {
class ViewChart;
}

namespace orv {

// "Net income": the company's revenues, expenses, capital and balance by month of the open
// fiscal year, from the actual and from the budget amounts of the corporate groups, in two
// grids and two charts. The amounts are read once, at opening; the series boxes and Redraw
// change only the charts. Read-only.
class Frmcashflow : public QWidget {
    Q_OBJECT
public:
    explicit Frmcashflow(QWidget* parent = nullptr);

    int checkedCount() const { return m_checkedCount; }

private:
    void applyFormTexts();
    void drawCharts();

    int m_checkedCount = 0;
    QList<int> m_chartSeries;

    QTableWidget *SSDBGrid1, *SSDBGrid2;
    QLabel *m_caption1, *m_caption2;
    QGroupBox *Frame1, *Frame2, *Frame3;
    views::ViewChart *MSChart1, *MSChart2;
    QCheckBox *Check1, *Check2, *Check3, *Check4;
    QPushButton *Command1, *Command2, *Command3;
};

} // namespace orv
