#pragma once
#include "data/DbError.h"

#include <QList>
#include <QObject>
#include <array>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace orv::ui {

// Reads a window's rows beside it on two threads at once, one a range of the rows (the first
// cost centers of a year, the last), and hands them to the window's thread a part at a time in
// their order: the parts of the second range wait until the first range has ended. A failure of
// either ends the reading. Destroying the feed stops its threads (a part being read is ended
// first) and drops the parts not yet handed over; finish() reads the rest at once instead. Part
// holds the rows of a part: a QList of them, or a list that keeps them packed.
template <class Part>
class RangeFeed {
public:
    // Reads the next part of a range into part, run on the range's thread: false once the
    // range's last row is read; a database failure is thrown as DbError.
    using Reader = std::function<bool(Part& part)>;
    // On the window's thread, for each part in order; last is true with the last part. A
    // failure comes alone (no part follows); the feed may be destroyed from within take.
    using Take = std::function<void(Part part, bool last, const DbError* failure)>;

    // context: the window, on whose thread the parts are handed over.
    RangeFeed(QObject* context, Take take) : m_context(context), m_take(std::move(take)) {}
    ~RangeFeed()
    {
        m_stop = true;
        joinThreads();
    }
    RangeFeed(const RangeFeed&) = delete;
    RangeFeed& operator=(const RangeFeed&) = delete;

    // Starts the ranges' threads; a range without a reader has ended (at least one must have one).
    void start(Reader first, Reader second)
    {
        Reader readers[] = {std::move(first), std::move(second)};
        for (int range = 0; range < 2; ++range) m_ranges[size_t(range)].readEnded = !readers[range];
        for (int range = 0; range < 2; ++range) {
            if (!readers[range]) continue;
            m_ranges[size_t(range)].thread = std::thread([this, range, read = std::move(readers[range])] {
                bool more = true;
                while (more && !m_stop) {
                    Part part;
                    std::shared_ptr<const DbError> failure;
                    try {
                        more = read(part);
                    } catch (const DbError& e) {
                        failure = std::make_shared<const DbError>(e);
                        more = false;
                    }
                    {
                        const std::lock_guard guard(m_lock);
                        Range& r = m_ranges[size_t(range)];
                        if (failure) r.failure = failure;
                        else r.ready.push_back(std::move(part));
                        r.readEnded = !more;
                    }
                    // Nothing is handed over once the feed (or its window) has gone.
                    QMetaObject::invokeMethod(
                        m_context, [this, alive = std::weak_ptr<int>(m_alive)] { if (alive.lock()) deliver(); },
                        Qt::QueuedConnection);
                }
            });
        }
    }

    // Waits until both ranges are read to their end and hands over every part not yet handed
    // over, now (a window about to write what it reads). Called on the window's thread.
    void finish()
    {
        joinThreads();
        deliver();
    }

private:
    struct Range {
        std::thread thread;
        std::deque<Part> ready;                  // read, not yet handed over
        std::shared_ptr<const DbError> failure;
        bool readEnded = false;                  // its last part is read (or it failed)
    };

    void joinThreads()
    {
        for (Range& r : m_ranges)
            if (r.thread.joinable()) r.thread.join();
    }

    // Hands over what has been read, in the rows' order: the first range's parts, then the
    // second's once the first has ended.
    void deliver()
    {
        if (m_done) return;
        QList<Part> parts;
        std::shared_ptr<const DbError> failure;
        bool ended = false;
        {
            const std::lock_guard guard(m_lock);
            failure = m_ranges[0].failure ? m_ranges[0].failure : m_ranges[1].failure;
            if (!failure) {
                for (int range = 0; range < 2; ++range) {
                    Range& r = m_ranges[size_t(range)];
                    while (!r.ready.empty()) {
                        parts << std::move(r.ready.front());
                        r.ready.pop_front();
                    }
                    if (!r.readEnded) break;   // the second range waits for the first's end
                }
                ended = m_ranges[0].readEnded && m_ranges[1].readEnded && m_ranges[0].ready.empty() &&
                        m_ranges[1].ready.empty();
            }
        }
        // Called from a copy: take may destroy the feed (and its own take) on the last part or a
        // failure; nothing of the feed is touched after that.
        const Take take = m_take;
        if (failure) {
            m_done = true;
            take({}, true, failure.get());
            return;
        }
        if (ended) m_done = true;
        if (ended && parts.isEmpty()) parts << Part();
        for (qsizetype i = 0; i < parts.size(); ++i) take(std::move(parts[i]), ended && i == parts.size() - 1, nullptr);
    }

    QObject* m_context;
    Take m_take;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    std::array<Range, 2> m_ranges;
    std::mutex m_lock;
    std::atomic<bool> m_stop{false};
    bool m_done = false;   // the last part (or a failure) was handed over
};

// A range's reader that takes up to size rows a part from source (whose read(part, limit) appends
// them and returns false once its last row is read); each part begins as empty.
template <class Part, class Source>
typename RangeFeed<Part>::Reader partsFrom(std::shared_ptr<Source> source, qsizetype size, const Part& empty = Part())
{
    return [source = std::move(source), size, empty](Part& part) {
        part = empty;
        return source->read(part, size);
    };
}

// The take of a window that adds each part as it comes: a failure goes to failed; after the last
// part the feed (the window's, held in feed) is ended, then ended runs.
template <class Part>
typename RangeFeed<Part>::Take addingParts(std::unique_ptr<RangeFeed<Part>>& feed,
                                          std::function<void(const DbError&)> failed,
                                          std::function<void(Part&& part, bool last)> add,
                                          std::function<void()> ended)
{
    return [&feed, failed, add, ended](Part part, bool last, const DbError* failure) {
        if (failure) {
            failed(*failure);
            return;
        }
        add(std::move(part), last);
        if (!last) return;
        feed.reset();
        ended();
    };
}

} // namespace orv::ui
