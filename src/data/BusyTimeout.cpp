/*
 * Holds one process-wide wait that can be changed from any thread and is capped for callers on the
 * application's thread.
 */
#include "data/BusyTimeout.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <atomic>

namespace orv {

namespace {

std::atomic<int> busyTimeout{5000};

bool onApplicationThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    // Without an application object the full wait applies.
    return app && QThread::currentThread() == app->thread();
}

} // namespace

int setBusyTimeout(int milliseconds) { return busyTimeout.exchange(milliseconds); }

int busyTimeoutHere()
{
    const int wait = busyTimeout;
    return onApplicationThread() ? std::min(wait, WindowThreadBusyTimeout) : wait;
}

} // namespace orv
