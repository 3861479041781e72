#pragma once
// Waiting for a window's long run, which goes on a worker thread while the window's thread
// shows what it tells.
#include <QCoreApplication>
#include <QDeadlineTimer>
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

} // namespace orv::test
