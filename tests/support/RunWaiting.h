#pragma once
// Waiting for a window's long run, which goes on a worker thread while the window's thread
// shows what it tells.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTest>

namespace orv::test {

// Lets the events go until the window's run has ended and what it posted last is shown; false
// when it had not ended within the time.
template <class Window>
bool waitForRun(Window* w, int timeoutMs = 60000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (w->running() && !deadline.hasExpired()) QTest::qWait(2);
    QCoreApplication::processEvents();
    return !w->running();
}

// The same for a window that may close and go away when its run ends (a year operation that
// succeeded): a window gone counts as ended.
template <class Window>
bool waitForRun(const QPointer<Window>& w, int timeoutMs = 60000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (w && w->running() && !deadline.hasExpired()) QTest::qWait(2);
    QCoreApplication::processEvents();
    return !w || !w->running();
}

} // namespace orv::test
