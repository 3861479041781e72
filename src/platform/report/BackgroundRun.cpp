#include "platform/report/BackgroundRun.h"

#include "platform/ui/WindowRun.h"
#include "platform/ui/WaitInput.h"

#include <QApplication>
#include <QThread>
#include <exception>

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
    std::exception_ptr failure;
    {
        ui::WindowRun run(window);
        if (!run.start(what, work, [&failure](std::exception_ptr e) { failure = e; })) return false;
        s_active = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const ui::InputWhileWaiting input(window);
        run.waitForEnd();
        QApplication::restoreOverrideCursor();
        s_active = false;
    }
    if (failure) std::rethrow_exception(failure);
    return true;
}

} // namespace orv::report
