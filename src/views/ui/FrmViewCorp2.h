#pragma once
#include "data/Currency.h"
#include "views/SummaryTree.h"

#include <QHash>
#include <QList>
#include <QWidget>
#include <array>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace orv {

namespace views {
class ViewChart;
}

// "Company totals": the budget of the whole company. A tree of the company, its expense and
// revenue classes and every company-wide account (`corporate`, with masks also `mask`); choosing
// an account shows its twelve months, statistics, history, ratios and charts, choosing a class
// the same for the totals of its corporate groups. A right click on the amounts lists the
// vouchers of the account in the selected month in every cost center (or of the whole year on
// the total row). The window only reads.
class FrmViewCorp2 : public QWidget {
    Q_OBJECT
public:
    explicit FrmViewCorp2(QWidget* parent = nullptr);

    // " " while an account is shown, "C" while class totals are shown.
    QString displayMode() const { return m_displayMode; }
    int lastFoundNode() const { return m_lastFoundNode; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void Form_Load();
    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void SSDBGrid1_RightClick();
    void toolClick(const QString& toolId);
    void search(views::SearchTool tool);
    void showClassTotals(const QString& classLetter, const QString& nodeText);
    void showCompanyAccount(const QString& account, const QString& nodeText);
    void clearCompanyView();
    void applyCompanyCaptions();
    void showNotes();
    QTreeWidgetItem* selectedNode() const;

    QToolBar* SSActiveToolBars1;
    QHash<QString, QAction*> m_tools;
    QLineEdit* ID_FindWhat;
    QLineEdit* ID_Account;
    QTreeWidget* TreeView1;
    QList<QTreeWidgetItem*> m_nodes;   // in the tree's node order
    QTableWidget *SSDBGrid1, *SSDBGrid3, *SSDBGrid8;
    QHash<QTableWidget*, QLabel*> m_captions;
    QGroupBox *Frame2, *Frame3, *Frame4;
    views::ViewChart *MSChart1, *MSChart2, *MSChart3;
    std::array<views::ViewChart*, 4> m_quarterCharts{};   // quarters 1..4: MSChart7, 6, 5, 4
    QPushButton *Cmdbar, *Cmdline;
    QLabel *Label8, *Label11, *Label3, *Label4, *Lblratiochart2, *Lblratiochart3;
    QTabWidget *SSActiveTabs1, *SSActiveTabs2;
    QHash<QString, QLabel*> m_textLabels;
    QString m_displayMode = " ";
    Currency m_classYtdActual;
    Currency m_classYtdBudget;
    int m_lastFoundNode = 0;
    bool m_placed = false;
};

} // namespace orv
