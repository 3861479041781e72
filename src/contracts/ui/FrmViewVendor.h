#pragma once
#include "contracts/VendorProjection.h"

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace orv {

namespace views {
class ViewChart;
}

// Budget by vendor: for one vendor of the open company, its contracts of one account type and what
// they amount to over twelve year columns (the open year budgeted and revised, then ten more
// years) and, for the chosen year, month by month, as grids and as a chart.
class FrmViewVendor : public QWidget {
    Q_OBJECT
public:
    explicit FrmViewVendor(QWidget* parent = nullptr);

    const VendorBudget& vendorBudget() const { return m_budget; }
    const QString& accountType() const { return m_accountType; }
    const QStringList& yearLabels() const { return m_yearLabels; }

private:
    void applyFormTexts();
    void vendorChanged();
    void loadVendorContracts();
    void fillYearGrid();
    void fillMonthGrid();
    void drawVendorChart();
    void chooseType(QCheckBox* box, const QString& type, bool checked);
    void printContracts();

    QTableWidget* SSDBGrid4;
    QLabel* SSDBGrid4Caption;
    QWidget* SSDBData1;
    QTableWidget* SSDBGrid2;
    QLabel* SSDBGrid2Caption;
    QTableWidget* SSDBGrid3;
    QLabel* SSDBGrid3Caption;
    QTableWidget* SSDBGrid1;
    QLabel* SSDBGrid1Caption;
    views::ViewChart* MSChart1;
    QGroupBox* Frame2;
    QCheckBox* ChkE;
    QCheckBox* ChkR;
    QCheckBox* ChKC;
    QCheckBox* Chk12M;
    QCheckBox* Chk12Y;
    QLabel* Label1;
    QListWidget* Lstrenew;
    QPushButton* Cmdbar;
    QPushButton* Cmdline;
    QPushButton* CmdprintG;
    QPushButton* cmdprint;
    QPushButton* Cmdhelp;
    QPushButton* Cmdexit;
    QLabel* Label17;
    QLabel* Label18;

    QString m_accountType = QStringLiteral("E");
    QStringList m_yearLabels;
    VendorBudget m_budget{};
    QList<QPair<QString, double>> m_yearChartData;
};

} // namespace orv
