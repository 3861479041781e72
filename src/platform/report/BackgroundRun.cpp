#include "platform/report/BackgroundRun.h"

#include "platform/ui/WindowRun.h"

#include <QApplication>
#include <QThread>
#include <exception>

namespace orv::report {

namespace {
bool s_active = false;
} // namespace

bool backgroundRunActive() { return s_active; }

void runInBackground(const std::function<void()>& work)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || s_active || QThread::currentThread() != app->thread()) {
        work();
        return;
    }
    s_active = true;
    std::exception_ptr failure;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        ui::WindowRun run(nullptr);
        run.start(QStringLiteral("The layout of the report"), work, [&failure](std::exception_ptr e) { failure = e; });
        run.waitForEnd(QEventLoop::ExcludeUserInputEvents);
    }
    QApplication::restoreOverrideCursor();
    s_active = false;
    if (failure) std::rethrow_exception(failure);
}

} // namespace orv::report
