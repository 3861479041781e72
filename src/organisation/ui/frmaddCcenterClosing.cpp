// The chart editor's leaving: what it holds (ui::Leavable), and the rebuild of the roll-ups its
// changes owe, run before the window goes and closing it once it has ended well.
#include "organisation/ui/frmaddCcenter.h"

#include "data/DbError.h"
#include "data/OpenYear.h"
#include "organisation/CostCenterRecord.h"
#include "organisation/OwedRebuild.h"
#include "organisation/ui/VacationPlanGrid.h"
#include "organisation/ui/frmMergeRpt.h"
#include "platform/Desktop.h"
#include "platform/ui/ShowRunMessages.h"
#include "platform/ui/WindowProgress.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <functional>
#include <memory>

namespace orv {

namespace {

const QString Title = QStringLiteral("Organization Chart Manager");
const QString RebuildWhat = QStringLiteral("The rebuild of the organisation chart's totals");
const QString RebuildNotDone =
    QStringLiteral("The roll-up tables could not be rebuilt after the changes to the organisation chart.");
const QString RebuildKept = QStringLiteral("The changes to the organisation chart are stored.");

} // namespace

// A window deleted without closing (the program ending) rebuilds here, on its own thread: it is
// going and has nothing more to show.
frmaddCcenter::~frmaddCcenter() { rebuildHere(); }

ui::Unsaved frmaddCcenter::unsaved()
{
    // Held while Submit could store it: a center being added or changed that differs from what
    // the fields showed when Add or Update began, or that was refused. A count being typed into
    // the vacation plan counts.
    SSDBGrid1->takeOpenEditor();
    const bool entering = m_mode == CenterEditMode::Add || m_mode == CenterEditMode::Change;
    if (!entering || !CmdSubCCenter->isEnabled()) return {};
    const QString refusal = m_refusal.now(entryKey());
    if (refusal.isEmpty() && fieldsToRecord() == m_entryBefore) return {};
    const bool adding = m_mode == CenterEditMode::Add;
    ui::Unsaved held{entryName() + (adding ? " has not been stored." : " have not been stored."), refusal, true};
    // What Submit would refuse, said before the user answers.
    try {
        held.checks = entryErrors().join("\r\n");
    } catch (const DbError&) {
        // the store says it when it is tried
    }
    return held;
}

QString frmaddCcenter::storeUnsaved() { return storeEntry(); }

void frmaddCcenter::dropUnsaved()
{
    // As Reset Options: the stored center stands as it is.
    m_refusal.clear();
    CmdCnlCcenter_Click();
}

int frmaddCcenter::rebuildOwed() const
{
    if (m_rebuilt) return 0;
    // A year that still owes the rebuild of an earlier close has it now, changed or not.
    return owedRebuild(m_yearFile) != OwedRebuild::None ? qMax(m_pendingWork, 1) : qMax(m_pendingWork, 0);
}

void frmaddCcenter::closeFrame()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void frmaddCcenter::Cmdexit_Click()
{
    // While the rebuild runs, the close path says that it keeps the window.
    if (m_run.running() || rebuildOwed() < 1) {
        closeFrame();
        return;
    }
    // The center typed is settled as the close path settles it; the window stays on Cancel.
    if (!ui::askToLeave({this})) return;
    rebuildThenClose();
}

void frmaddCcenter::rebuildThenClose()
{
    if (m_run.running()) return;
    const int pendingWork = rebuildOwed();
    if (pendingWork < 1) {
        closeFrame();
        return;
    }
    if (!m_run.mayStart(RebuildWhat)) return;
    // A merge not confirmed by now is given up: the editor goes.
    if (m_report) m_report->close();
    auto said = std::make_shared<RunMessages>();
    const auto rebuild = [year = OpenYear::ofSession(), yearFile = m_yearFile, pendingWork, bar = m_bar.get(), said] {
        *said = finishChartChanges(year, yearFile, pendingWork, bar);
    };
    // What the rebuild says, said while it still counts as running.
    const auto say = [this, said] {
        m_bar->flush();
        ui::showRunMessages(*said);
        *said = {};
    };
    // On a worker, while the window shows its bar moving; its commands are off meanwhile but Close
    // (and Escape), which the close path answers.
    quietCommands(true);
    m_run.start(RebuildWhat, rebuild, [this](std::exception_ptr failure) { rebuildEnded(failure); }, say);
}

void frmaddCcenter::rebuildEnded(const std::exception_ptr& failure)
{
    quietCommands(false);
    // A rebuild that fails on the database is offered again; one the user leaves is owed by the
    // year, which rebuilds its roll-ups when it is next opened (the question says so).
    const RebuildTry tried = tryRebuild(
        m_yearFile, [failure] { if (failure) std::rethrow_exception(failure); }, RebuildNotDone, RebuildKept, Title);
    if (!tried.rebuilt) {
        if (ui::askRunQuestion(tried.question) == MsgResult::Retry) {
            rebuildThenClose();
            return;
        }
        ui::showRunMessages(leaveRebuildOwed(m_yearFile, Title));
    }
    m_rebuilt = true;
    closeFrame();
}

void frmaddCcenter::rebuildHere()
{
    // A rebuild going on is let end by the run itself.
    if (m_run.running()) return;
    const int pendingWork = rebuildOwed();
    if (pendingWork < 1) return;
    m_rebuilt = true;
    RunMessages said;
    const auto rebuild = [year = OpenYear::ofSession(), yearFile = m_yearFile, pendingWork, bar = m_bar.get(), &said] {
        said = finishChartChanges(year, yearFile, pendingWork, bar);
    };
    const auto say = [&] {
        m_bar->flush();
        ui::showRunMessages(said);
        said = {};
    };
    rebuildOrOwe(
        m_yearFile, [&] { m_run.runHere(RebuildWhat, rebuild, say); }, RebuildNotDone, RebuildKept, Title,
        ui::askRunQuestion);
}

void frmaddCcenter::quietCommands(bool quiet)
{
    if (!quiet) {
        for (const QPointer<QWidget>& w : std::exchange(m_quietWidgets, {}))
            if (w) w->setEnabled(true);
        return;
    }
    // Every control but the bar and Close, each turned back on exactly when it was turned off here.
    const std::function<void(QWidget*)> quieten = [&](QWidget* parent) {
        for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w == Pbar1 || w == Cmdexit || !w->isEnabled()) continue;
            if (w->isAncestorOf(Cmdexit)) {
                quieten(w);
                continue;
            }
            w->setEnabled(false);
            m_quietWidgets << w;
        }
    };
    quieten(this);
}

bool frmaddCcenter::startClosingWork(bool forCommand)
{
    if (m_run.running() || rebuildOwed() < 1) return false;
    msgBox(ui::closingWorkNotice(QStringLiteral("The totals of the organisation chart are rebuilt after its changes"),
                                 forCommand),
           MsgButtons::Ok, MsgIcon::Information, Title);
    rebuildThenClose();
    return true;
}

void frmaddCcenter::closeEvent(QCloseEvent* event)
{
    // The close path has let the window go (an entry held was stored or given up, or the user was
    // asked; a close while the rebuild runs is refused there).
    // The changes owe the rebuild before the window may go: the window runs it once this close
    // is over and closes itself when it has ended. What closed it is told.
    if (ui::refuseCloseForOwedWork(event, this, *this, rebuildOwed() > 0)) return;
    // A merge not confirmed by now is given up; the editor going has nothing to give back.
    if (m_report) {
        m_report->disconnect(this);
        m_report->close();
    }
    event->accept();
}

} // namespace orv
