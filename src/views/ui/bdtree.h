#pragma once
#include "views/SummaryTree.h"

#include <QHash>
#include <QList>
#include <QWidget>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace orv {

namespace views {
class ViewChart;
struct AccountRecord;
struct RuleRecord;
}

// "Working Cost Centers & Accounts": the budget of one account of one working cost center. A tree
// of the open year's cost centers and their accounts; choosing an account shows its twelve
// months, statistics, budget rule, ratios, history, charts and the contracts or subjects behind
// its budget. A right click on the amounts lists the vouchers of the selected month (or of the
// year on the total row). The window only reads.
class bdtree : public QWidget {
    Q_OBJECT
public:
    explicit bdtree(QWidget* parent = nullptr);

    // Position (from 1, in the tree's node order) of the node found by the last successful search.
    int lastFoundNode() const { return m_lastFoundNode; }
    // 2 while the list grid has the contracts layout, 6 while it has the subjects layout.
    int listMode() const { return m_listMode; }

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
    void showAccount(const QString& account, const QString& center, const QString& nodeText);
    void showAmountsAndRule(const QString& account, const QString& center, views::AccountRecord* record,
                            views::RuleRecord* rule);
    void showRatiosHistoryAndCharts(const QString& account, const QString& center, const views::AccountRecord& rec);
    void showLists(const QString& account, const QString& center, const QString& nodeText, const QString& flag,
                   const QString& subjectId);
    void clearAccountView();
    void printAccountsWindow();
    void printList();
    void applyPortugueseCaptions();
    void showNotes();
    void saveTemplateLayouts();
    void loadListLayout(int mode);
    QString label(const QString& name) const;

    QToolBar* SSActiveToolBars1;
    QHash<QString, QAction*> m_tools;
    QLineEdit* ID_FindWhat;
    QLineEdit* ID_Account;
    QSplitter* SSSplitter1;
    QTreeWidget* TreeView1;
    QList<QTreeWidgetItem*> m_nodes;   // in the tree's node order
    QTableWidget *SSDBGrid1, *SSDBGrid2, *SSDBGrid3, *SSDBGrid5, *SSDBGrid8, *SSDBGrid2a, *SSDBGrid6a;
    QHash<QTableWidget*, QLabel*> m_captions;
    QGroupBox *Frame1, *Frame2, *Frame3;
    views::ViewChart *MSChart1, *MSChart2, *MSChart3;
    QPushButton *Cmdbar, *Cmdline;
    QLabel *Label8, *Label11, *Label3, *Label4, *Lblratiochart2, *Lblratiochart3;
    QTabWidget* SSActiveTabs1;
    QHash<QString, QLabel*> m_textLabels;
    int m_lastFoundNode = 0;
    int m_listMode = 2;
    bool m_searching = false;
    // The account the panels show (empty when none): what the drill-down and the notes work on.
    QString m_shownAccount, m_shownCenter;
    bool m_placed = false;
};

} // namespace orv
