#include "subjects/ui/FrmMinput.h"

#include "data/OpenYear.h"
#include "organisation/OwedRebuild.h"
#include "platform/Desktop.h"
#include "platform/ui/ShowRunMessages.h"
#include "platform/ui/WindowProgress.h"
#include "platform/ui/WorkWindows.h"
#include "subjects/ManualInput.h"
#include "subjects/YearSessionScope.h"

#include <QAction>
#include <QCloseEvent>
#include <QToolBar>

// Manual input's leaving: the rebuild of the totals a stored change owes, run before the window
// goes, and the window's closing.
namespace orv {

using manual::YearSessionScope;

namespace {

const QString RebuildWhat = QStringLiteral("The rebuild of the budget totals");
const QString RebuildNotDone = QStringLiteral("The roll-up tables could not be rebuilt after the manual budget changes.");
const QString RebuildKept = QStringLiteral("The manual budgets are stored.");

} // namespace

bool FrmMinput::rebuildOwed() const { return m_budgetChanged == 1 && !m_rebuilt; }

void FrmMinput::exitWindow()
{
    // While the rebuild runs, the close path says that it keeps the window.
    if (m_run.running() || !rebuildOwed()) {
        close();
        return;
    }
    // The new budget typed is settled as the close path settles it (storing it may owe the rebuild
    // too); the window stays on Cancel.
    if (!ui::askToLeave({this})) return;
    rebuildThenClose();
}

void FrmMinput::rebuildThenClose()
{
    if (m_run.running()) return;
    if (!rebuildOwed()) {
        close();
        return;
    }
    if (!YearSessionScope::isOpen(m_year)) {
        // Under the session of the window's year, which the other windows must not see: on this
        // thread, as a run of the window.
        if (rebuildHere()) close();
        return;
    }
    if (!m_run.mayStart(RebuildWhat)) return;
    // The nodes still to come are not read for a window that goes.
    stopReading();
    const QList<ProgressBar*> bars{m_bars[0].get(), m_bars[1].get(), m_bars[2].get()};
    auto said = std::make_shared<RunMessages>();
    const auto rebuild = [bars, year = OpenYear::of(m_year), said] { *said = manual::rebuildTotals(year, bars); };
    // What the rebuild says, said while it still counts as running.
    const auto say = [said] {
        ui::showRunMessages(*said);
        *said = {};
    };
    // On a worker, while the window shows the bars moving; its commands are off meanwhile but Exit
    // (and Escape), which the close path answers.
    quietCommands(true);
    m_run.start(RebuildWhat, rebuild, [this](std::exception_ptr failure) { rebuildEnded(failure); }, say);
}

void FrmMinput::rebuildEnded(const std::exception_ptr& failure)
{
    quietCommands(false);
    try {
        // A rebuild that fails on the database is offered again; one the user leaves is owed by the
        // year, which rebuilds its roll-ups when it is next opened (the question says so).
        const RebuildTry tried = tryRebuild(
            m_year.fyDatabaseFile, [failure] { if (failure) std::rethrow_exception(failure); }, RebuildNotDone,
            RebuildKept, Title);
        if (!tried.rebuilt) {
            if (ui::askRunQuestion(tried.question) == MsgResult::Retry) {
                rebuildThenClose();
                return;
            }
            ui::showRunMessages(leaveRebuildOwed(m_year.fyDatabaseFile, Title));
        }
    } catch (const std::exception& e) {
        rebuildFailed(e);
        return;
    }
    for (const auto& bar : m_bars) bar->flush();
    m_rebuilt = true;
    close();
}

bool FrmMinput::rebuildHere()
{
    const QList<ProgressBar*> bars{m_bars[0].get(), m_bars[1].get(), m_bars[2].get()};
    RunMessages said;
    const auto rebuild = [bars, year = OpenYear::of(m_year), &said] { said = manual::rebuildTotals(year, bars); };
    const auto say = [&said] {
        ui::showRunMessages(said);
        said = {};
    };
    try {
        rebuildOrOwe(
            m_year.fyDatabaseFile,
            [&] {
                YearSessionScope year(m_year);
                m_run.runHere(RebuildWhat, rebuild, say);
            },
            RebuildNotDone, RebuildKept, Title, ui::askRunQuestion);
    } catch (const std::exception& e) {
        rebuildFailed(e);
        // A year no longer open can not be kept in a window.
        return true;
    }
    for (const auto& bar : m_bars) bar->flush();
    m_rebuilt = true;
    return true;
}

void FrmMinput::rebuildFailed(const std::exception& e)
{
    // The bars of a rebuild that was not kept start over; the window stays, so that closing it
    // runs the rebuild again.
    for (const auto& bar : m_bars) {
        bar->setValue(0);
        bar->flush();
    }
    reportError(e, "The totals of the accounts could not be rebuilt.", "The new budget of the account is stored.");
}

void FrmMinput::quietCommands(bool quiet)
{
    if (!quiet) {
        for (const QPointer<QWidget>& w : std::exchange(m_quietWidgets, {}))
            if (w) w->setEnabled(true);
        for (const QPointer<QAction>& a : std::exchange(m_quietTools, {}))
            if (a) a->setEnabled(true);
        return;
    }
    // Every control but the bars and the tool bar's Exit, each turned back on exactly when it
    // was turned off here.
    auto* bar = qobject_cast<QToolBar*>(ID_Exit->parent());
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != Frame5 && w != bar && w->isEnabled()) {
            w->setEnabled(false);
            m_quietWidgets << w;
        }
    if (!bar) return;
    for (QAction* a : bar->actions())
        if (a != ID_Exit && a->isEnabled()) {
            a->setEnabled(false);
            m_quietTools << a;
        }
    // The keys go to Exit, the one command left (a control turned off takes none): Escape there
    // is told that the rebuild keeps the window.
    if (QWidget* exit = bar->widgetForAction(ID_Exit)) exit->setFocus();
}

bool FrmMinput::startClosingWork(bool forCommand)
{
    if (m_run.running() || !rebuildOwed()) return false;
    msgBox(ui::closingWorkNotice(QStringLiteral("The budget totals are rebuilt after the new budgets"), forCommand),
           MsgButtons::Ok, MsgIcon::Information, Title);
    rebuildThenClose();
    return true;
}

void FrmMinput::closeEvent(QCloseEvent* event)
{
    // The new budget typed was settled by the close path (Leavable); a close that comes while the
    // rebuild runs is refused there (m_run).
    // A stored change owes the rebuild before the window may go: the window runs it once this
    // close is over and closes itself when it has ended. What closed it is told.
    if (ui::refuseCloseForOwedWork(event, this, *this, rebuildOwed())) return;
    // What follows is the window's going.
    m_leave = {};   // a move asked about later has nothing left to leave
    m_stay = {};
    stopReading();
    try {
        orv::closeWindowNamed(QStringLiteral("frmExplain"));
    } catch (...) {
        // Closing the entries window never keeps this window open.
    }
    event->accept();
}

} // namespace orv
