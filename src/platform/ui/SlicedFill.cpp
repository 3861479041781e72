/*
 * Drives a fill from the event loop: start() runs the first steps and queues runSlice(), which
 * queues itself again until a step returns false and finish() calls back. Each start or stop
 * raises the run number, so a slice still queued for an earlier fill does nothing.
 */
#include "platform/ui/SlicedFill.h"

#include "data/DbError.h"

#include <QElapsedTimer>

namespace orv::ui {

void SlicedFill::start(std::function<bool()> step, int firstSteps, std::function<void()> ended,
                       std::function<void(const DbError&)> failed)
{
    stop();
    m_step = std::move(step);
    m_ended = std::move(ended);
    m_failed = std::move(failed);
    const unsigned run = ++m_run;
    bool more = true;
    try {
        for (int n = 0; more && n < firstSteps; ++n) more = m_step();
    } catch (...) {
        stop();
        throw;
    }
    // A short list may end here, and then ended runs before start() returns.
    if (!more) {
        finish();
        return;
    }
    QMetaObject::invokeMethod(m_context, [this, run] { runSlice(run); }, Qt::QueuedConnection);
}

void SlicedFill::runSlice(unsigned run)
{
    if (run != m_run || !m_step) return;
    QElapsedTimer clock;
    clock.start();
    bool more = true;
    try {
        // At least one step runs in each slice, however long it takes.
        do more = m_step();
        while (more && clock.elapsed() < PartMs);
    } catch (const DbError& e) {
        // Moved out first, as stop() clears the member.
        const auto failed = std::move(m_failed);
        stop();
        if (failed) failed(e);
        return;
    }
    if (!more) {
        finish();
        return;
    }
    QMetaObject::invokeMethod(m_context, [this, run] { runSlice(run); }, Qt::QueuedConnection);
}

void SlicedFill::finish()
{
    m_step = {};
    m_failed = {};
    // The members are emptied before the calls, so running() is already false within ended and
    // whenFilled() there runs its work at once.
    const auto ended = std::exchange(m_ended, {});
    const auto held = std::exchange(m_held, {});
    if (ended) ended();
    for (const auto& work : held) work();
}

void SlicedFill::whenFilled(std::function<void()> work)
{
    if (running())
        m_held << std::move(work);
    else
        work();
}

void SlicedFill::stop()
{
    ++m_run;
    m_step = {};
    m_ended = {};
    m_failed = {};
    m_held.clear();
}

} // namespace orv::ui
