#pragma once
#include "platform/report/ContentsTree.h"
#include "platform/report/Document.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace orv::report {

// The table of contents of a document being laid out, and its tree, made from the entries as
// the layout gives them. A report with an entry for each of its lines gives hundreds of
// thousands: once a batch of them is given, they are written on a thread of their own while the
// layout goes on.
class ContentsWriter {
public:
    ContentsWriter() = default;
    ContentsWriter(const ContentsWriter&) = delete;
    ContentsWriter& operator=(const ContentsWriter&) = delete;
    ~ContentsWriter();

    void add(const QString& text, int page, int top);
    // The entries given so far.
    int count() const { return m_count; }
    // Waits until every entry given is written, then gives the list and its tree; an error met
    // writing them is thrown here.
    void finish(TocList& toc, ContentsTree& tree);

private:
    void write(const std::vector<TocEntry>& batch);
    void run();
    void stop();

    std::vector<TocEntry> m_batch;   // given, not handed over yet
    int m_count = 0;
    // written by the thread while it runs
    TocList m_toc;
    ContentsTreeBuilder m_tree;

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::vector<TocEntry>> m_queue;   // handed over, not written yet
    std::vector<std::vector<TocEntry>> m_spent;  // written, for the layout to fill again
    bool m_ending = false;
    std::exception_ptr m_error;
    std::thread m_thread;
};

} // namespace orv::report
