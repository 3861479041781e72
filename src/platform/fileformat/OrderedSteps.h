#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace orv::fileformat {

// Steps run one after another, in the order given, on a thread of their own: a file writer packs
// and writes what it was given while its caller makes what comes next. A step may come with a
// part of its own to do first (packing a block) that needs nothing of the steps before it: those
// parts run side by side on a few helper threads as soon as they are given, and each step runs,
// in order, once its part is done. Steps wait up to a count and a number of bytes they hold (the
// caller waits for room), so what is held stays small, yet enough to keep the threads busy on a
// machine whose other work delays them. Going, it drops the steps still waiting and ends its
// threads.
class OrderedSteps {
public:
    explicit OrderedSteps(size_t mostWaiting = 1024, size_t mostBytes = 16 << 20);
    ~OrderedSteps();
    OrderedSteps(const OrderedSteps&) = delete;
    OrderedSteps& operator=(const OrderedSteps&) = delete;

    // `bytes`: what the step holds until it has run (a step larger than the room given waits
    // until the others have run).
    void post(std::function<void()> step, size_t bytes = 0);
    // `first` runs on any thread, apart from the other steps; `step` runs after it, in order.
    void post(std::function<void()> first, std::function<void()> step, size_t bytes = 0);
    // Waits until every step given has run: what they changed may then be read.
    void drain();
    // Drops the steps still waiting and ends the threads once the running parts are done; a step
    // given later is dropped too. The owner stops the steps before it lets go of what they use.
    void stop();

    // The helper threads a writer takes: the machine's cores but one, at most four.
    static size_t helperCount();

private:
    struct Step {
        std::function<void()> first, step;
        size_t bytes = 0;
        bool firstDone = false;
    };
    void run();
    void help();
    // Runs the part of a step waiting for one, the lock held on entry and on return.
    void doFirst(std::unique_lock<std::mutex>& guard);

    const size_t m_mostWaiting, m_mostBytes;
    size_t m_bytes = 0;    // held by the steps waiting
    std::mutex m_lock;
    // each waiter waits on its own: a helper for a part to do, the thread in order for its next
    // step, the caller for room or for the end
    std::condition_variable m_partGiven, m_stepReady, m_roomMade;
    std::deque<std::shared_ptr<Step>> m_steps;   // in order, the running one gone
    std::deque<std::shared_ptr<Step>> m_firsts;  // steps whose part no thread has taken yet
    size_t m_idleHelpers = 0;
    bool m_busy = false;   // a step is running
    bool m_stop = false;
    std::thread m_thread;
    std::vector<std::thread> m_helpers;
};

} // namespace orv::fileformat
