#pragma once
#include "views/SummaryTree.h"
#include "platform/ui/Leaving.h"
#include "views/ui/AccountPanels.h"

#include <QHash>

#include <memory>
#include <vector>
#include <optional>


class QGroupBox;
class QSplitter;
class QTableWidget;

namespace orv {

class DbError;

namespace ui {
template <class Part>
class RangeFeed;
}
namespace views {
class AccountTreeNodes;
struct AccountTreePart;
struct AccountRecord;
struct RuleRecord;
}

// "Working Cost Centers & Accounts": the budget of one account of one working cost center. A tree
// of the open year's cost centers and their accounts; choosing an account shows its twelve
// months, statistics, budget rule, ratios, history, charts and the contracts or subjects behind
// its budget. A right click on the amounts lists the vouchers of the selected month (or of the
// year on the total row). The window only reads.
class bdtree : public views::AccountTreeWindow, public ui::Leavable {
    Q_OBJECT
public:
    explicit bdtree(QWidget* parent = nullptr);
    ~bdtree() override;

    // The close path: the notes window goes first; one kept open (a note being written that its
    // user did not let go) keeps this window open. The window itself holds nothing unsaved.
    QList<QWidget*> companions() const override;

    // 2 while the list grid has the contracts layout, 6 while it has the subjects layout.
    int listMode() const { return m_listMode; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void SSDBGrid1_RightClick(int row) override;

private:
    void buildWindow();
    void Form_Load();
    void startReading();
    void addNodes(views::AccountTreePart& part, bool last);
    void treeNotRead(const DbError& e);
    void stopReading();
    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void toolClick(const QString& toolId);
    void search(views::SearchTool tool);
    // False when the account could not be read (the window then shows none and has said why).
    bool showAccount(const QString& account, const QString& center, const QString& nodeText);
    void showAmountsAndRule(const QString& account, const QString& center, views::AccountRecord* record,
                            views::RuleRecord* rule);
    void showRatiosHistoryAndCharts(const QString& account, const QString& center, const views::AccountRecord& rec);
    void showLists(const QString& account, const QString& center, const QString& nodeText, const QString& flag,
                   const QString& subjectId);
    void clearAccountView();
    void shareSplitterHeight();
    void printAccountsWindow();
    void printList();
    void applyPortugueseCaptions();
    void showNotes();
    void saveTemplateLayouts();
    void loadListLayout(int mode);
    QString label(const QString& name) const;

    // The tool bar, tree, amounts, history, statistics, ratios and graphic area are the shared
    // parts (AccountTreeWindow); these are the window's own.
    QSplitter* SSSplitter1;
    QTableWidget *SSDBGrid2, *SSDBGrid5, *SSDBGrid2a, *SSDBGrid6a;
    QGroupBox* Frame1;
    int m_listMode = 2;
    bool m_searching = false;
    // The account the panels show (empty when none): what the drill-down and the notes work on.
    QString m_shownAccount, m_shownCenter;
    // The reading of the tree while parts of it are still to come (see startReading), and a
    // search asked for meanwhile.
    std::unique_ptr<ui::RangeFeed<views::AccountTreePart>> m_feed;
    // For each reader, the place among the nodes' texts of each place of its list.
    QHash<const void*, std::vector<quint32>> m_textPlaces;
    std::unique_ptr<views::AccountTreeNodes> m_accountNodes;   // the tree's nodes, in node order
    std::optional<views::SearchTool> m_heldSearch;
};

} // namespace orv
