#pragma once
#include "data/Currency.h"
#include "platform/ui/Leaving.h"
#include "views/SummaryTree.h"
#include "views/ui/AccountPanels.h"

#include <array>

class QGroupBox;
class QTabWidget;

namespace orv {

// "Company totals": the budget of the whole company. A tree of the company, its expense and
// revenue classes and every company-wide account (`corporate`, with masks also `mask`); choosing
// an account shows its twelve months, statistics, history, ratios and charts, choosing a class
// the same for the totals of its corporate groups. A right click on the amounts lists the
// vouchers of the account in the selected month in every cost center (or of the whole year on
// the total row). The window only reads.
class FrmViewCorp2 : public views::AccountTreeWindow, public ui::Leavable {
    Q_OBJECT
public:
    explicit FrmViewCorp2(QWidget* parent = nullptr);

    // " " while an account is shown, "C" while class totals are shown.
    QString displayMode() const { return m_displayMode; }

    // The close path: the notes, drill-down and print windows go first and close with this one;
    // one kept open (a note being written that its user did not let go) keeps this window open.
    // The window itself holds nothing unsaved.
    QList<QWidget*> companions() const override;

protected:
    void SSDBGrid1_RightClick(int row) override;

private:
    void buildWindow();
    void Form_Load();
    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void toolClick(const QString& toolId);
    void search(views::SearchTool tool);
    // False when what the node shows could not be read (the window then shows none of it and has
    // said why).
    bool showClassTotals(const QString& classLetter, const QString& nodeText);
    bool showCompanyAccount(const QString& account, const QString& nodeText);
    void clearCompanyView();
    void applyCompanyCaptions();
    void showNotes();

    // The tool bar, tree, amounts, history, statistics, ratios and graphic area are the shared
    // parts (AccountTreeWindow); these are the window's own.
    QGroupBox* Frame4;
    std::array<views::ViewChart*, 4> m_quarterCharts{};   // quarters 1..4: MSChart7, 6, 5, 4
    QTabWidget* SSActiveTabs2;
    QString m_displayMode = " ";
    bool m_searching = false;
    // The account the panels show (empty when none, or while class totals are shown): what the
    // drill-down and the notes work on.
    QString m_shownAccount;
    Currency m_classYtdActual;
    Currency m_classYtdBudget;
};

} // namespace orv
