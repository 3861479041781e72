#include "subjects/ui/FrmMinput.h"

#include "access/CommandAccess.h"
#include "access/ui/RequireCommand.h"
#include "common/InterfaceTexts.h"
#include "data/DbError.h"
#include "organisation/OwedRebuild.h"
#include "platform/ui/ColumnFit.h"
#include "platform/ui/ShowRunMessages.h"
#include "data/FailureMessage.h"
#include "data/Format.h"
#include "data/OpenYear.h"
#include "data/Session.h"
#include "platform/Desktop.h"
#include "platform/Progress.h"
#include "platform/ui/PrintScreen.h"
#include "platform/ui/RightPress.h"
#include "platform/ui/WindowProgress.h"
#include "platform/ui/WorkWindows.h"
#include "subjects/YearSessionScope.h"
#include "subjects/ui/SubjectWidgets.h"
#include "views/AccountView.h"
#include "views/ui/AccountTreeNodes.h"
#include "platform/ui/RangeFeed.h"
#include "data/CenterRanges.h"
#include "views/ui/AccountNotesLeaving.h"
#include "views/ui/AccountPanels.h"
#include "views/ui/frmExplain.h"
#include "platform/ui/GridRows.h"
#include "platform/ui/OpenWindows.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

namespace orv {

using manual::YearSessionScope;
using subjectui::cellText;

namespace {

QString ratioText(double r) { return formatNumber(r, QStringLiteral("####0.00")); }

QString nodeKey(const QTreeWidgetItem* node) { return node ? node->data(0, views::NodeKeyRole).toString() : QString(); }

// The tree is read in parts of this many accounts; so many parts before the window shows (some
// hundredths of a second of a large year).
constexpr int FirstNodes = 5000;   // read as the window opens
constexpr int NodesAPart = 5000;   // each later part, read beside the window

} // namespace

FrmMinput::FrmMinput(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmMinput"));
    setWindowTitle(Title);
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    // A load that fails (a database that can not be read) passes to the caller, which reports
    // it and opens nothing.
    Form_Load();
    m_bars = {std::make_unique<ui::WindowProgress>(ProgressBar1), std::make_unique<ui::WindowProgress>(ProgressBar2),
              std::make_unique<ui::WindowProgress>(ProgressBar3)};
}

FrmMinput::~FrmMinput() { stopReading(); }

QList<QWidget*> FrmMinput::companions() const
{
    return ui::openWindowsNamed({QStringLiteral("FrmAccNotes"), QStringLiteral("frmExplain")});
}

// One part of the tree's nodes. The nodes are made apart from the tree and handed to it a
// center at a time, once the center's accounts have all come: one by one, each would have the
// tree's view take notice of it.
// The first part of the tree now, the rest read beside the window (a large year in two ranges of
// centers at once) and added as they come, so that the window answers its user meanwhile. A
// failure of the first part passes to the caller.
void FrmMinput::startReading()
{
    const QString middle = middleCenterOfOpenYear(FirstNodes);
    auto first = std::make_shared<manual::HistoryAccountReader>(QString(), middle);
    QList<manual::TreeAccount> accounts;
    const bool more = first->read(accounts, FirstNodes);
    const bool last = !more && middle.isNull();
    addNodes(accounts, last);
    if (last) return;
    using Feed = ui::RangeFeed<QList<manual::TreeAccount>>;
    const auto reader = [](std::shared_ptr<manual::HistoryAccountReader> r) -> Feed::Reader {
        return [r](QList<manual::TreeAccount>& part) { return r->read(part, NodesAPart); };
    };
    m_feed = std::make_unique<Feed>(
        this, ui::addingParts<QList<manual::TreeAccount>>(
                  m_feed, [this](const DbError& e) { treeNotRead(e); },
                  [this](QList<manual::TreeAccount>&& part, bool last) { addNodes(part, last); },
                  [this] {
                      const auto held = std::exchange(m_afterReading, {});
                      for (const std::function<void()>& work : held) work();
                  }));
    m_feed->start(more ? reader(first) : Feed::Reader(),
                  middle.isNull() ? Feed::Reader() : reader(std::make_shared<manual::HistoryAccountReader>(middle, QString())));
}

// Accounts read, as nodes. The nodes are kept apart from the tree and handed to it a center at a
// time, once the center's accounts have all come (last: every account has come).
void FrmMinput::addNodes(const QList<manual::TreeAccount>& accounts, bool last)
{
    for (const manual::TreeAccount& a : accounts) {
        if (!m_accountNodes->isOpenCenter(a.center))
            m_accountNodes->addCenter(a.center, a.center + ' ' + a.centerName, manual::centerKey(a.center));
        m_accountNodes->addAccount(a.account, a.accountName);
    }
    TreeView1->addTopLevelItems(m_accountNodes->takeReadCenters(last));
    fitTreeWidth();
}

void FrmMinput::whenRead(std::function<void()> work)
{
    if (m_feed)
        m_afterReading << std::move(work);
    else
        work();
}

void FrmMinput::treeNotRead(const DbError& e)
{
    // The nodes read before the failure are not shown: a part of the tree could be taken for all of it.
    stopReading();
    clearManualAccount();
    TreeView1->clear();
    m_accountNodes->clear();
    m_lastFoundNode = 0;
    msgBox(e.message("The accounts of the open fiscal year can not be read.", "The tree of accounts is left empty."),
           MsgButtons::Ok, MsgIcon::Critical, Title);
}

void FrmMinput::stopReading()
{
    m_feed.reset();
    m_afterReading.clear();
    // The center still being read is no part of the tree: its nodes go with it.
    if (m_accountNodes) m_accountNodes->dropOpenCenter();
}

void FrmMinput::Form_Load()
{
    Session& s = session();
    if (s.language == 0) s.language = 2;
    m_year = s;
    Text11->setPlainText(helpText(QStringLiteral("HF007001")));
    SSDBGrid1Caption->setText(QStringLiteral("Amounts  FY: ") + s.openFiscalYear + s.fyStatus);
    if (s.language == 1 && loadFormTexts(QStringLiteral("HF037001")) == 0) applyManualCaptions();
    SSDBGrid3Caption->setText(Label17->text());
    ID_Notes->setEnabled(false);

    TreeView1->clear();
    m_accountNodes->clear();
    try {
        startReading();
    } catch (...) {
        stopReading();
        throw;
    }
    if (m_accountNodes->isEmpty()) return;
    m_treeFilled = true;
    setAccountButtons(false);
    m_budgetChanged = 0;
    if (s.monthsProcessed == 0) Frame4->setEnabled(false);
}

void FrmMinput::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_placed) return;
    m_placed = true;
    if (m_treeFilled)
        placeWindow(this, 1000, 150);
    else
        placeWindow(this, 500, 100);
    // Once the window has its size: the tree as wide as its entries need on one line where the
    // grids beside it keep the width they need, the grids the rest.
    QTimer::singleShot(0, this, [this] {
        auto* split = findChild<QSplitter*>(QStringLiteral("SSSplitter1"));
        if (!split || split->count() < 2) return;
        const int oneLine = m_widest + 2 * TreeView1->frameWidth() +
                            TreeView1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, TreeView1);
        const int room = split->width() - split->handleWidth() - split->widget(1)->minimumSizeHint().width();
        const int tree = std::max(TreeView1->minimumWidth(), std::min(oneLine, room));
        if (split->width() > tree) split->setSizes({tree, split->width() - tree - split->handleWidth()});
    });
}

void FrmMinput::setAccountButtons(bool enabled)
{
    ID_Notes->setEnabled(enabled);
    Cmdsplit->setEnabled(enabled);
    Cmdchange->setEnabled(enabled);
    Cmdflagoff->setEnabled(enabled);
    // A total is typed for the account shown, to be split back: with none shown it has no place.
    Txttot->setReadOnly(!enabled);
}

void FrmMinput::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    if (newBudgetPending()) {
        if (node == shownNode()) {   // the account typed into: nothing is left
            setAccountButtons(true);
            return;
        }
        const int target = m_accountNodes->indexOf(node);
        leaveAfterQuestion(
            [this, target] {
                if (QTreeWidgetItem* n = m_accountNodes->nodeAt(target)) {
                    setCurrentNode(n);
                    TreeView1_NodeClick(n);
                }
            },
            [this] { setCurrentNode(shownNode()); });
        return;
    }
    // The notes of the account shown are asked first: a note its user stays in keeps the account.
    if (node != shownNode() && !views::leaveAccountNotes(TreeView1, shownNode(), &m_searching)) return;
    clearManualAccount();
    orv::closeWindowNamed(QStringLiteral("frmExplain"));
    if (manual::isCenterKey(nodeKey(node))) {
        setAccountButtons(false);
        return;
    }
    showAccountNode(node);
}

void FrmMinput::showAccountNode(QTreeWidgetItem* node)
{
    const Session& s = session();
    setAccountButtons(true);
    showManualAccount(manual::centerOfKey(nodeKey(node->parent()), s.centerSize),
                      manual::accountOfKey(nodeKey(node), s.centerSize));
}

void FrmMinput::clearManualAccount()
{
    setAccountButtons(false);
    m_filling = true;
    for (QTableWidget* g : {SSDBGrid1, SSDBGrid2, SSDBGrid3, SSDBGrid5}) g->setRowCount(0);
    m_filling = false;
    for (QLineEdit* e : {Txttot, txtactbud, Txtactmoavg, Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10})
        e->clear();
    m_account = {};
}

void FrmMinput::showManualAccount(const QString& center, const QString& account)
{
    orv::closeWindowNamed(QStringLiteral("FrmAccNotes"));
    try {
        m_account = manual::ManualAccount::load(center, account, session().fyBegins);
    } catch (const std::exception& e) {
        // Nothing of the account is shown or acted on: its panels stay empty and its commands off.
        clearManualAccount();
        reportError(e, "The account " + account + " of cost center " + center + " can not be read.",
                    "The window shows no account.");
        return;
    }
    const manual::AccountFigures& f = m_account.figures();

    // Rules grid.
    SSDBGrid5->setRowCount(0);
    if (f.ruleFound)
        for (int i = 0; i < 8; ++i) ui::addGridRow(SSDBGrid5, {m_ruleTitles[i]->text(), f.ruleValues.value(i)});

    // Month grids in fiscal order, then the total row.
    m_filling = true;
    SSDBGrid1->setRowCount(0);
    SSDBGrid2->setRowCount(0);
    for (int k = 1; k <= 12; ++k) {
        const int m = m_account.monthOfRow(k);
        ui::addGridRow(SSDBGrid1, {QString::number(m), manual::plainAmount(f.actual[m - 1]), manual::plainAmount(f.budget[m - 1])});
        const int r = ui::addGridRow(SSDBGrid2, {QString::number(m), manual::plainAmount(f.budget[m - 1])});
        SSDBGrid2->item(r, 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    ui::addGridRow(SSDBGrid1, {QStringLiteral("Tot"), manual::plainAmount(m_account.totalActual()),
                       manual::plainAmount(m_account.totalBudget())});
    m_filling = false;

    // Metrics of both panels from the stored figures.
    Text8->setText(manual::plainAmount(f.monthlyAverage));
    lblmanualflag->setText(f.manualFlag ? QStringLiteral("MANUAL FLAG IS ON") : QStringLiteral("MANUAL FLAG IS OFF"));
    formatCurrentMetrics();
    formatNewMetrics();

    // History of the past years.
    SSDBGrid3->setRowCount(0);
    SSDBGrid3Caption->setText(f.historyFound ? Label17->text() : Label18->text());
    for (const manual::HistoryRow& h : f.history)
        ui::addGridRow(SSDBGrid3, {h.year, manual::plainAmount(h.actual), manual::plainAmount(h.budget)});
    // The columns as wide as the account's figures need, narrow months beside wide amounts.
    // The last column takes the rest of the grid's width.
    for (QTableWidget* g : {SSDBGrid1, SSDBGrid2, SSDBGrid3, SSDBGrid5}) {
        QList<int> columns;
        for (int c = 0; c + 1 < g->columnCount(); ++c) columns << c;
        if (!columns.isEmpty()) ui::fitColumnWidths(g, columns);
    }
}

void FrmMinput::formatCurrentMetrics()
{
    const manual::CurrentMetrics& m = m_account.current();
    Text3->setText(manual::currencyText(m.budgetYear));
    Text2->setText(manual::currencyText(m.monthlyAverage));
    Text1->setText(manual::currencyText(m.budgetToDate));
    Txtactmoavg->setText(manual::currencyText(m.actualToDate));
    Text4->setText(ratioText(m.toDateRatio));
    txtactbud->setText(ratioText(m.yearRatio));
}

void FrmMinput::formatNewMetrics()
{
    const manual::NewMetrics& m = m_account.newMetrics();
    Txttot->setText(manual::currencyText(m.total));
    Text7->setText(manual::currencyText(m.budgetYear));
    Text8->setText(manual::currencyText(manual::amountOfText(Text8->text())));
    Text6->setText(manual::currencyText(m.budgetToDate));
    Text5->setText(manual::currencyText(m_account.current().actualToDate));
    Text9->setText(ratioText(m.toDateRatio));
    Text10->setText(ratioText(m.yearRatio));
}

manual::Months FrmMinput::newBudgetRows() const
{
    manual::Months rows{};
    for (int k = 0; k < 12 && k < SSDBGrid2->rowCount(); ++k) rows[k] = manual::amountOfText(cellText(SSDBGrid2, k, 1));
    return rows;
}

void FrmMinput::showNewBudget(const manual::Months& byFiscalRow)
{
    m_account.setNewBudget(byFiscalRow, session().monthProcessed);
    formatNewMetrics();
}

void FrmMinput::SSDBGrid2_AfterUpdate() { showNewBudget(newBudgetRows()); }

void FrmMinput::Cmdsplit_Click()
{
    const manual::Months rows = manual::ManualAccount::splitBack(manual::amountOfText(Txttot->text()));
    m_filling = true;
    SSDBGrid2->setRowCount(0);
    for (int k = 1; k <= 12; ++k) {
        // Each row keeps the calendar month it is stored into.
        const int r = ui::addGridRow(SSDBGrid2, {QString::number(m_account.monthOfRow(k)), manual::plainAmount(rows[k - 1])});
        SSDBGrid2->item(r, 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_filling = false;
    showNewBudget(rows);
}

QTreeWidgetItem* FrmMinput::shownNode() const
{
    if (m_account.isEmpty()) return nullptr;
    return m_accountNodes->accountNode(m_account.center(), m_account.account());
}

void FrmMinput::setCurrentNode(QTreeWidgetItem* node)
{
    if (!node || TreeView1->currentItem() == node) return;
    m_searching = true;   // selected from code: the node's display is this window's own step
    TreeView1->setCurrentItem(node);
    m_searching = false;
}

bool FrmMinput::newBudgetPending() const
{
    if (totalTyped()) return true;
    return !m_account.isEmpty() && SSDBGrid2->rowCount() == 12 && m_account.differs(newBudgetRows());
}

bool FrmMinput::totalTyped() const
{
    // The window's own texts leave the box unmodified (setText); a total typed that shows another
    // amount than the new budget's is a new budget typed by the year.
    return !m_account.isEmpty() && Cmdsplit->isEnabled() && Txttot->isModified() &&
           manual::currencyText(manual::amountOfText(Txttot->text())) != manual::currencyText(m_account.newMetrics().total);
}

void FrmMinput::takeTypedTotal()
{
    if (totalTyped()) Cmdsplit_Click();
}

void FrmMinput::dropNewBudget()
{
    m_account.settle(newBudgetRows());
    formatNewMetrics();   // a total typed goes too
}

void FrmMinput::takeTypedCell()
{
    // A cell still being typed counts as typed: its editor hands its text to the grid first.
    QWidget* focus = QApplication::focusWidget();
    if (focus && SSDBGrid2->viewport()->isAncestorOf(focus)) {
        Q_EMIT SSDBGrid2->itemDelegate()->commitData(focus);
        Q_EMIT SSDBGrid2->itemDelegate()->closeEditor(focus);
    }
}

QString FrmMinput::newBudgetNotStored() const
{
    return QStringLiteral("The new budget typed for account %1 %2 of the fiscal year %3 %4 has not been stored.")
        .arg(m_account.center(), m_account.account(), m_year.openFiscalYear, statusWord(m_year.fyStatus));
}

ui::Unsaved FrmMinput::unsaved()
{
    takeTypedCell();
    if (!newBudgetPending()) return {};
    // A new budget is stored by Change Budget only: leaving it asks.
    return {newBudgetNotStored(), {}, true};
}

QString FrmMinput::storeUnsaved()
{
    QString refusal;
    bool stored = false;
    takeTypedTotal();
    {
        YearSessionScope year(m_year);
        stored = storeNewBudget(&refusal);
    }
    if (stored) return {};
    return refusal.isEmpty() ? newBudgetNotStored() : refusal;
}

void FrmMinput::dropUnsaved() { dropNewBudget(); }

bool FrmMinput::settleNewBudget(bool mayStay)
{
    takeTypedCell();
    if (!newBudgetPending()) return true;
    // A year no longer open can not be kept in a window.
    mayStay = mayStay && YearSessionScope::isOpen(m_year);
    const QString question = newBudgetNotStored() + QStringLiteral("\r\nDo you want to store it?");
    const MsgResult answer =
        msgBox(question, mayStay ? MsgButtons::YesNoCancel : MsgButtons::YesNo, MsgIcon::Question, Title);
    if (answer == MsgResult::Yes) {
        takeTypedTotal();
        bool stored = false;
        {
            YearSessionScope year(m_year);
            stored = storeNewBudget();
        }
        return stored || !mayStay;
    }
    if (answer == MsgResult::No) {
        dropNewBudget();   // dropped: not asked again
        return true;
    }
    return !mayStay;
}

void FrmMinput::leaveAfterQuestion(std::function<void()> leave, std::function<void()> stay)
{
    // The last move counts; one question for the moves of one click or key.
    m_leave = std::move(leave);
    m_stay = std::move(stay);
    if (m_questionDue) return;
    m_questionDue = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_questionDue = false;
            const std::function<void()> leave = std::exchange(m_leave, {});
            const std::function<void()> stay = std::exchange(m_stay, {});
            if (settleNewBudget(true)) {
                if (leave) leave();
            } else if (stay) {
                stay();
            }
        },
        Qt::QueuedConnection);
}

QString FrmMinput::accountGone(const QString& center, const QString& account)
{
    return QStringLiteral("Account %1 %2 is no longer in the fiscal year: nothing was changed.").arg(center, account);
}

void FrmMinput::reportAccountGone(const QString& center, const QString& account)
{
    msgBox(accountGone(center, account), MsgButtons::Ok, MsgIcon::Exclamation, Title);
}

// A store waits for the end of the tree's reading, which holds the year's file for reading.
void FrmMinput::Cmdchange_Click()
{
    whenRead([this] { storeNewBudget(); });
}

bool FrmMinput::storeNewBudget(QString* refusal)
{
    // Why nothing was stored: said at once, or handed to the close path, which says it with its question.
    const auto tell = [refusal](const QString& text, MsgIcon icon, const QString& title) {
        if (refusal)
            *refusal = text;
        else
            msgBox(text, MsgButtons::Ok, icon, title);
    };
    manual::StoreResult result = manual::StoreResult::NoAccount;
    try {
        result = m_account.store(newBudgetRows());
    } catch (const DbError& e) {
        tell(e.message(QStringLiteral("The new budget of account %1 %2 was not stored.").arg(m_account.center(), m_account.account()),
                       QStringLiteral("The window keeps it and asks about it again when you leave the account and when "
                                      "you close the window.")),
             MsgIcon::Critical, Title);
        return false;
    } catch (const std::exception& e) {
        tell(failureMessage(e, "The new budget was not stored.",
                            "The account is stored as it was before; the new budget stays on the screen."),
             MsgIcon::Critical, Title);
        return false;
    }
    switch (result) {
    case manual::StoreResult::NoMonthProcessed:
        tell(QStringLiteral("Warning.\r\n\r\nYou must have at least one month processed to .\r\nchange the budget. \r\n"),
             MsgIcon::Exclamation, Title);
        return false;
    case manual::StoreResult::NoAccount:
        return false;
    case manual::StoreResult::AccountGone:
        tell(accountGone(m_account.center(), m_account.account()), MsgIcon::Exclamation, Title);
        return false;
    case manual::StoreResult::Refused:
        tell(commandAccess(QStringLiteral("ID_Manual")).message, MsgIcon::Exclamation, QStringLiteral("Orvanta"));
        return false;
    case manual::StoreResult::Stored:
        break;
    }
    lblmanualflag->setText(QStringLiteral("MANUAL FLAG IS ON"));
    m_budgetChanged = 1;
    return true;
}

void FrmMinput::Cmdflagoff_Click()
{
    // As a store, once the tree has come.
    if (m_feed) {
        whenRead([this] { Cmdflagoff_Click(); });
        return;
    }
    if (m_account.isEmpty()) return;
    if (!requireCommand(QStringLiteral("ID_Manual"))) return;
    // The label says the flag is off only once the account's row says so.
    try {
        if (!m_account.clearFlag()) {
            reportAccountGone(m_account.center(), m_account.account());
            return;
        }
    } catch (const std::exception& e) {
        reportError(e, "The manual flag was not turned off.", "The account is stored as it was before.");
        return;
    }
    lblmanualflag->setText(QStringLiteral("MANUAL FLAG IS OFF"));
}

bool FrmMinput::eventFilter(QObject* watched, QEvent* event)
{
    // Right button on the amounts grid: the drill-down of the month row under the pointer.
    if (ui::drillOnRightPress(SSDBGrid1, watched, event, [this](int) { SSDBGrid1_RightClick(); })) return true;
    return QWidget::eventFilter(watched, event);
}

void FrmMinput::SSDBGrid1_RightClick()
{
    const int row = SSDBGrid1->currentRow();
    if (row < 0 || row >= 12 || row >= SSDBGrid1->rowCount()) return;
    if (m_account.isEmpty()) return;
    Session& s = session();
    s.explainMonth = views::explainMonthOf(cellText(SSDBGrid1, row, 0));
    s.explainCenter = m_account.center();
    s.explainAccount = m_account.account();
    s.explainMode = QStringLiteral("W");
    try {
        frmExplain::open();
    } catch (const std::exception& e) {
        reportError(e, "The entries of the month can not be shown.");
    }
}

void FrmMinput::find(views::SearchTool tool)
{
    // A search goes over the whole tree: asked for while the tree is still read, it is made once
    // the last node has come.
    if (m_feed) {
        whenRead([this, tool] { find(tool); });
        return;
    }
    const int found = m_accountNodes->search(ID_FindWhat->text(), tool, m_lastFoundNode);
    QTreeWidgetItem* node = found == 0 ? nullptr : m_accountNodes->nodeAt(found - 1);
    if (!node) return;
    const bool center = manual::isCenterKey(nodeKey(node));
    // An account found in place of the one typed into: the typing is not left unasked.
    if (!center && node != shownNode() && !settleNewBudget(true)) return;
    TreeView1->scrollToItem(node);
    m_searching = true;
    TreeView1->setCurrentItem(node);
    m_searching = false;
    m_lastFoundNode = found;
    if (center)
        setAccountButtons(false);
    else
        showAccountNode(node);
}

void FrmMinput::showNotes()
{
    // The notes of the account shown.
    if (m_account.isEmpty()) return;
    try {
        views::openAccountNotes(manual::accountKey(m_account.center(), m_account.account()),
                                manual::centerKey(m_account.center()), QStringLiteral("M"));
    } catch (const std::exception& e) {
        reportError(e, "The notes of the account can not be opened.");
    }
}

void FrmMinput::printManualWindow() { printScreen(this); }

void FrmMinput::reportError(const std::exception& e, const QString& notDone, const QString& kept)
{
    msgBox(failureMessage(e, notDone, kept), MsgButtons::Ok, MsgIcon::Critical, Title);
}

} // namespace orv
