/*
 * Runs posted steps in order on one thread while their first parts run side by side on helpers. A
 * step sits in m_steps until its turn and, if it has a first part, also in m_firsts until a thread
 * takes that part; firstDone then lets run() take the step. The queues change only under m_lock,
 * which is released while a first part or a step runs.
 */
#include "platform/fileformat/OrderedSteps.h"

#include <algorithm>

namespace orv::fileformat {

size_t OrderedSteps::helperCount()
{
    const unsigned cores = std::thread::hardware_concurrency();
    // An unknown core count reads as 0 and gives one helper; 4 cores give 3, and 8 give 4.
    return std::clamp<size_t>(cores > 1 ? cores - 1 : 1, 1, 4);
}

OrderedSteps::OrderedSteps(size_t mostWaiting, size_t mostBytes)
    : m_mostWaiting(std::max<size_t>(1, mostWaiting)), m_mostBytes(mostBytes)
{
    m_thread = std::thread([this] { run(); });
}

OrderedSteps::~OrderedSteps() { stop(); }

void OrderedSteps::stop()
{
    {
        const std::lock_guard guard(m_lock);
        m_stop = true;
        m_steps.clear();
        m_firsts.clear();
        m_bytes = 0;
    }
    m_partGiven.notify_all();
    m_stepReady.notify_all();
    m_roomMade.notify_all();
    // Once m_stop is set, post() returns before starting helpers, so m_helpers can be walked
    // without the lock. A step must not call stop(), as a thread cannot join itself.
    if (m_thread.joinable()) m_thread.join();
    for (std::thread& t : m_helpers)
        if (t.joinable()) t.join();
    m_helpers.clear();
}

void OrderedSteps::post(std::function<void()> step, size_t bytes) { post({}, std::move(step), bytes); }

void OrderedSteps::post(std::function<void()> first, std::function<void()> step, size_t bytes)
{
    auto s = std::make_shared<Step>();
    s->firstDone = !first;
    s->first = std::move(first);
    s->step = std::move(step);
    s->bytes = bytes;
    std::unique_lock guard(m_lock);
    // An empty queue admits a step of whatever size; otherwise one larger than m_mostBytes would
    // wait forever.
    m_roomMade.wait(guard, [this, bytes] {
        return m_stop || m_steps.empty() || (m_steps.size() < m_mostWaiting && m_bytes + bytes <= m_mostBytes);
    });
    if (m_stop) return;
    m_bytes += bytes;
    const bool part = !s->firstDone;
    // the helpers start with the first part given to do
    if (part && m_helpers.empty())
        for (size_t i = 0, n = helperCount(); i < n; ++i) m_helpers.emplace_back([this] { help(); });
    const bool next = m_steps.empty();
    m_steps.push_back(s);
    if (part) m_firsts.push_back(std::move(s));
    const bool wakeHelper = part && m_idleHelpers > 0;
    guard.unlock();
    if (wakeHelper) m_partGiven.notify_one();
    if (next) m_stepReady.notify_one();
}

void OrderedSteps::drain()
{
    std::unique_lock guard(m_lock);
    // The running step has already left m_steps, so an empty queue alone does not mean its work is
    // finished.
    m_roomMade.wait(guard, [this] { return (m_stop || m_steps.empty()) && !m_busy; });
}

void OrderedSteps::doFirst(std::unique_lock<std::mutex>& guard)
{
    // This reference keeps the step alive if stop() clears the queues while its part runs
    // unlocked.
    std::shared_ptr<Step> s = std::move(m_firsts.front());
    m_firsts.pop_front();
    guard.unlock();
    s->first();
    guard.lock();
    s->firstDone = true;
    // the thread in order waits for this part only when its step is the next
    if (!m_steps.empty() && m_steps.front() == s) m_stepReady.notify_one();
}

void OrderedSteps::help()
{
    std::unique_lock guard(m_lock);
    for (;;) {
        ++m_idleHelpers;
        m_partGiven.wait(guard, [this] { return m_stop || !m_firsts.empty(); });
        --m_idleHelpers;
        if (m_stop) return;
        doFirst(guard);
    }
}

void OrderedSteps::run()
{
    std::unique_lock guard(m_lock);
    for (;;) {
        // waiting for the part of the next step, this thread does a part itself while no helper
        // is free to
        m_stepReady.wait(guard, [this] {
            // An idle helper is left to take the part, which keeps this thread free for the next
            // step.
            return m_stop ||
                   (!m_steps.empty() && (m_steps.front()->firstDone || (!m_firsts.empty() && m_idleHelpers == 0)));
        });
        if (m_stop) return;
        if (!m_steps.front()->firstDone) {
            doFirst(guard);
            continue;
        }
        std::shared_ptr<Step> s = std::move(m_steps.front());
        m_steps.pop_front();
        m_bytes -= s->bytes;
        m_busy = true;
        guard.unlock();
        m_roomMade.notify_all();
        s->step();
        // What the step captured is released before m_busy clears, so drain() does not return
        // while it is still held.
        s.reset();
        guard.lock();
        m_busy = false;
        if (m_steps.empty()) m_roomMade.notify_all();
    }
}

} // namespace orv::fileformat
