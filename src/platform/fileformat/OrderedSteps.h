#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace orv::fileformat {

// Steps run one after another, in the order given, on a thread of their own: a file writer packs
// and writes what it was given while its caller makes what comes next. A few steps wait at most
// (the caller waits for room), so what is held stays small. Going, it drops the steps still
// waiting and ends its thread.
class OrderedSteps {
public:
    explicit OrderedSteps(size_t mostWaiting = 8);
    ~OrderedSteps();
    OrderedSteps(const OrderedSteps&) = delete;
    OrderedSteps& operator=(const OrderedSteps&) = delete;

    void post(std::function<void()> step);
    // Waits until every step given has run: what they changed may then be read.
    void drain();
    // Drops the steps still waiting and ends the thread once the running one is done; a step
    // given later is dropped too. The owner stops the steps before it lets go of what they use.
    void stop();

private:
    void run();

    const size_t m_mostWaiting;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_steps;
    bool m_busy = false;   // a step is running
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace orv::fileformat
