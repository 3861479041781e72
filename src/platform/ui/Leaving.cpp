#include "platform/ui/Leaving.h"

#include "platform/Desktop.h"
#include "platform/ui/WindowRun.h"
#include "platform/ui/WindowService.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QWidget>

namespace orv::ui {

QString leaveQuestion(const Unsaved& held, const QString& then)
{
    const QString said = held.refusal.isEmpty() ? held.what : held.refusal;
    return said + "\r\n\r\nStore the change now (Yes), discard it and " + then + " (No), or stay in the window (Cancel)?";
}

bool settleUnsaved(Leavable& leavable, const QString& title, const QString& then)
{
    Unsaved held = leavable.unsaved();
    if (held.holdsNothing()) return true;
    // Held but refused by nobody yet: stored as leaving its row would store it.
    if (held.refusal.isEmpty() && !held.askFirst) {
        held.refusal = leavable.storeUnsaved();
        if (held.refusal.isEmpty()) return true;
    }
    for (;;) {
        switch (msgBox(leaveQuestion(held, then), MsgButtons::YesNoCancel, MsgIcon::Question, title)) {
        case MsgResult::Yes:
            held.refusal = leavable.storeUnsaved();
            if (held.refusal.isEmpty()) return true;
            break;
        case MsgResult::No:
            leavable.dropUnsaved();
            return true;
        default:
            return false;
        }
    }
}

bool mayLeave(QWidget* window)
{
    if (!window) return true;
    // A window stays while its run goes on; the user is told which run.
    if (const WindowRun* run = WindowRun::of(window)) {
        WindowRun::refuseWhileRunning(QStringLiteral("Close the window"), window->windowTitle(), run);
        return false;
    }
    auto* leavable = dynamic_cast<Leavable*>(window);
    if (!leavable) return true;
    return leavable->leaveCompanions() &&
           settleUnsaved(*leavable, window->windowTitle(), QStringLiteral("close the window"));
}

namespace {

// Sends every close of a work window through mayLeave: a window of its own, or the window in a
// frame of the main window's area (the frame's close box closes its window first). The main
// window and the frames themselves are left to their own steps.
class ClosePath : public QObject {
public:
    explicit ClosePath(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Close || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (qobject_cast<QMdiSubWindow*>(w) || qobject_cast<QMainWindow*>(w)) return false;
        if (!w->isWindow() && !qobject_cast<QMdiSubWindow*>(w->parentWidget())) return false;
        if (mayLeave(w)) return false;
        event->ignore();
        return true;
    }
};

} // namespace

void installClosePath()
{
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new ClosePath(app));
}

} // namespace orv::ui
