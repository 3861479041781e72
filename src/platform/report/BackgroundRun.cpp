#include "platform/report/BackgroundRun.h"

#include "platform/ui/WindowRun.h"

#include <QApplication>
#include <QScopeGuard>
#include <QThread>

namespace orv::report {

namespace {

bool s_active = false;

} // namespace

bool backgroundRunActive() { return s_active; }

bool runInBackground(QWidget* window, const QString& what, const std::function<void()>& work)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || s_active || QThread::currentThread() != app->thread()) {
        work();
        return true;
    }
    ui::WindowRun run(window);
    if (!run.mayStart(what)) return false;
    s_active = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto over = qScopeGuard([] {
        QApplication::restoreOverrideCursor();
        s_active = false;
    });
    // Waited for as every run its caller waits for: the window's controls, the menus, the tools
    // and the other windows are off meanwhile (nothing there can be chosen), and are back as they
    // were afterwards; input meanwhile is answered at once or dropped.
    run.wait(what, work);
    return true;
}

} // namespace orv::report
