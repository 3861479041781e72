#include "platform/report/BackgroundRun.h"

#include <QApplication>
#include <QEventLoop>
#include <QThread>
#include <exception>
#include <memory>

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
    std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    thread->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // the loop may also be left by the application quitting: the work is still waited for
    thread->wait();
    QApplication::restoreOverrideCursor();
    s_active = false;
    if (failure) std::rethrow_exception(failure);
}

} // namespace orv::report
