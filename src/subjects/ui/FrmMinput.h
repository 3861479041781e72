#pragma once
#include "data/Session.h"
#include "platform/ui/Leaving.h"
#include "platform/ui/WindowRun.h"
#include "subjects/ManualAccount.h"
#include "views/SummaryTree.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <array>
#include <exception>
#include <functional>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace orv {

class DbError;

namespace views {
class AccountTreeNodes;
}
namespace ui {
class WindowProgress;
template <class Part>
class RangeFeed;
}

// "Budget - Manual Input": the history-based accounts of the open year in a tree; for the chosen
// account its stored months, metrics, rule, manual flag and history, and a new budget typed by
// month or split from a yearly total, stored with the manual flag set (or the flag cleared).
// Closing it after a stored change (Exit or otherwise) rebuilds the roll-ups (and the mask
// totals) first, on a worker thread while the "Updating" bars show the progress: the window stays,
// painting and taking no command but Exit (which says the rebuild keeps it), and closes itself
// once the rebuild has ended.
class FrmMinput : public QWidget, public ui::Leavable {
    Q_OBJECT
public:
    explicit FrmMinput(QWidget* parent = nullptr);
    ~FrmMinput() override;

    // 1 once Change Budget has stored a new budget.
    int budgetChanged() const { return m_budgetChanged; }
    // True while the rebuild after a stored change runs.
    bool running() const { return m_run.running(); }

    // The close path: a new budget typed and not stored is asked about (Yes stores it, No drops it).
    ui::Unsaved unsaved() override;
    QString storeUnsaved() override;
    void dropUnsaved() override;
    // The rebuild owed by a stored change, started when a command closes the window among others.
    bool startClosingWork(bool forCommand) override;
    // The notes and voucher windows it opened: asked before it and closed with it.
    QList<QWidget*> companions() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static inline const QString Title = QStringLiteral("Budget - Manual Input");
    // Building and laying out the controls, and their captions in the user's language: in
    // FrmMinputControls.cpp.
    void buildControls();
    // Measures the entries added: the width that shows the widest so far on one line.
    void fitTreeWidth();
    void applyManualCaptions();

    void Form_Load();
    // One part of the tree's nodes (see Form_Load); false once the last has come.
    void startReading();
    void addNodes(const QList<manual::TreeAccount>& accounts, bool last);
    // Runs work now, or once the last account of the tree has come while it is read.
    void whenRead(std::function<void()> work);
    void treeNotRead(const DbError& e);
    void stopReading();
    void TreeView1_NodeClick(QTreeWidgetItem* node);
    // The account of an account node shown, its buttons enabled.
    void showAccountNode(QTreeWidgetItem* node);
    void clearManualAccount();
    void showManualAccount(const QString& center, const QString& account);
    void formatCurrentMetrics();
    void formatNewMetrics();
    void printManualWindow();
    void SSDBGrid1_RightClick();
    void SSDBGrid2_AfterUpdate();
    void Cmdsplit_Click();
    void Cmdchange_Click();
    void Cmdflagoff_Click();
    void showNotes();
    void find(views::SearchTool tool);
    void setAccountButtons(bool enabled);
    void showNewBudget(const manual::Months& byFiscalRow);
    manual::Months newBudgetRows() const;
    QTreeWidgetItem* shownNode() const;
    void setCurrentNode(QTreeWidgetItem* node);
    // Change Budget's store of the new budget; false when nothing was stored. Why is said, or put
    // into *refusal when one is given.
    bool storeNewBudget(QString* refusal = nullptr);
    // What is typed in the new budget's open cell goes into the grid.
    void takeTypedCell();
    // "The new budget typed for account … has not been stored."
    QString newBudgetNotStored() const;
    // A new budget typed and not stored differs from the one shown or stored last, or a total
    // typed and not split back yet differs from its total.
    bool newBudgetPending() const;
    bool totalTyped() const;
    // A total typed and not split back is split into the months, as Split back does.
    void takeTypedTotal();
    // The new budget typed (a total typed too) is given up: the stored one stands.
    void dropNewBudget();
    // Before the new budget typed is left (another account, a collapse, closing): a question
    // that names the account; Yes stores it, No drops it, Cancel (offered when the window may
    // stay) keeps it. True when it may be left.
    bool settleNewBudget(bool mayStay);
    // The question asked once the click or key that moves away is over; leave runs when the
    // budget may be left, stay when it is kept.
    void leaveAfterQuestion(std::function<void()> leave, std::function<void()> stay);
    static QString accountGone(const QString& center, const QString& account);
    void reportAccountGone(const QString& center, const QString& account);
    // A stored change owes the rebuild of the roll-ups (and the mask totals) before the window goes.
    bool rebuildOwed() const;
    // Exit and Escape: the new budget typed is settled as the close path settles it; then the rebuild
    // owed runs and the window closes itself when it has ended (rebuildThenClose).
    void exitWindow();
    // The rebuild owed as a run of the window on a worker, with the progress of the "Updating"
    // bars, its commands off but Exit meanwhile; the window closes once it has ended well and
    // stays, its commands back, when not. Nothing owed: the window closes.
    void rebuildThenClose();
    void rebuildEnded(const std::exception_ptr& failure);
    // The rebuild of a year no longer open, under its session on this thread; true when the window
    // may go.
    bool rebuildHere();
    void rebuildFailed(const std::exception& e);
    // The window's commands off (true) while the rebuild runs, or back as they were (false).
    void quietCommands(bool quiet);
    void reportError(const std::exception& e, const QString& notDone, const QString& kept = {});

    // Controls (named as the window's design names them).
    QAction *ID_Notes, *ID_Screen, *ID_Find, *ID_Previous, *ID_Next, *ID_Help, *ID_Exit;
    QLineEdit* ID_FindWhat;
    QTreeWidget* TreeView1;
    QTableWidget *SSDBGrid1, *SSDBGrid2, *SSDBGrid3, *SSDBGrid5;
    QLabel *SSDBGrid1Caption, *SSDBGrid2Caption, *SSDBGrid3Caption, *SSDBGrid5Caption;
    QGroupBox *Frame4, *Frame3, *Frame1, *Frame5;
    QPushButton *Cmdchange, *Cmdsplit, *Cmdflagoff;
    QLineEdit* Txttot;
    QLineEdit *Txtactmoavg, *Text1, *Text2, *Text3, *Text4, *txtactbud;
    QLineEdit *Text5, *Text6, *Text7, *Text8, *Text9, *Text10;
    QPlainTextEdit* Text11;
    QLabel* lblmanualflag;
    QProgressBar *ProgressBar1, *ProgressBar2, *ProgressBar3;
    QLabel *Label12, *Label14, *Label16, *Label15, *Label3, *Label4;   // current-budget metrics
    QLabel *Label1, *Label2, *Label5, *Label6, *Label7, *Label8;       // new-budget metrics
    std::array<QLabel*, 8> m_ruleTitles{};                             // Label30 .. Label37
    QLabel *Label17, *Label18, *Label11, *Label13;
    std::array<std::unique_ptr<ui::WindowProgress>, 3> m_bars;

    // Window state.
    std::unique_ptr<views::AccountTreeNodes> m_accountNodes;   // the tree's nodes, in node order
    int m_budgetChanged = 0;
    int m_lastFoundNode = 0;           // 1-based; 0 before any find
    bool m_treeFilled = false;
    bool m_placed = false;
    bool m_filling = false;
    bool m_searching = false;
    bool m_rebuilt = false;
    QList<QPointer<QWidget>> m_quietWidgets;
    QList<QPointer<QAction>> m_quietTools;
    // The account the panels show (none when empty): what every action works on.
    manual::ManualAccount m_account;
    // The session of the year the window works on (as it was loaded): the year that storing
    // and the rebuild are for, also when another year was opened since.
    Session m_year;
    std::function<void()> m_leave, m_stay;
    bool m_questionDue = false;
    // The reading of the tree while parts of it are still to come, and the widths of the texts
    // measured.
    std::unique_ptr<ui::RangeFeed<QList<manual::TreeAccount>>> m_feed;
    QList<std::function<void()>> m_afterReading;   // work held until the last account has come
    QHash<QString, int> m_measured;
    int m_widest = 0;
    ui::WindowRun m_run{this};   // the rebuild of the roll-ups on closing
};

} // namespace orv
