#include "platform/fileformat/OrderedSteps.h"

namespace orv::fileformat {

OrderedSteps::OrderedSteps(size_t mostWaiting) : m_mostWaiting(mostWaiting)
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
    }
    m_changed.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void OrderedSteps::post(std::function<void()> step)
{
    std::unique_lock guard(m_lock);
    m_changed.wait(guard, [this] { return m_stop || m_steps.size() < m_mostWaiting; });
    if (m_stop) return;
    m_steps.push_back(std::move(step));
    guard.unlock();
    m_changed.notify_all();
}

void OrderedSteps::drain()
{
    std::unique_lock guard(m_lock);
    m_changed.wait(guard, [this] { return (m_stop || m_steps.empty()) && !m_busy; });
}

void OrderedSteps::run()
{
    for (;;) {
        std::unique_lock guard(m_lock);
        m_changed.wait(guard, [this] { return m_stop || !m_steps.empty(); });
        if (m_stop) return;
        std::function<void()> step = std::move(m_steps.front());
        m_steps.pop_front();
        m_busy = true;
        guard.unlock();
        m_changed.notify_all();
        step();
        guard.lock();
        m_busy = false;
        guard.unlock();
        m_changed.notify_all();
    }
}

} // namespace orv::fileformat
