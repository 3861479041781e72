/*
 * Runs a function on a worker thread and its follow-up on the window's thread, and holds back
 * destruction until a worker still going has ended.
 */
#include "company/ui/YearRun.h"

#include <QCoreApplication>
#include <QThread>

namespace orv {

YearRun::~YearRun()
{
    QThread* worker = m_worker;
    if (!worker) return;
    // Otherwise the loop below could run the finished handler, which deletes the worker the loop
    // still reads.
    if (m_window) QObject::disconnect(worker, nullptr, m_window, nullptr);
    while (!worker->isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    worker->wait();
    delete worker;
}

bool YearRun::start(std::function<void()> work, std::function<void()> done)
{
    if (m_worker || !m_window) return false;
    m_worker = QThread::create(std::move(work));
    QObject::connect(m_worker, &QThread::finished, m_window, [this, done = std::move(done)] {
        m_worker->wait();
        delete m_worker;
        m_worker = nullptr;
        done();
    });
    m_worker->start();
    return true;
}

void YearRun::post(std::function<void()> f) const
{
    if (m_window) QMetaObject::invokeMethod(m_window, std::move(f), Qt::QueuedConnection);
}

} // namespace orv
