/*
 * Gathers entries into batches and passes full ones through a locked queue to one thread, which
 * fills the list and the tree in the order given. Emptied batches come back for reuse. The list
 * and tree are touched without the lock, so finish joins the thread before it writes the rest and
 * hands both over.
 */
#include "platform/report/ContentsWriter.h"

namespace orv::report {

namespace {
constexpr size_t BatchEntries = 4096;
} // namespace

ContentsWriter::~ContentsWriter() { stop(); }

void ContentsWriter::add(const QString& text, int page, int top)
{
    m_batch.push_back({text, page, top});
    ++m_count;
    if (m_batch.size() < BatchEntries) return;
    std::vector<TocEntry> next;
    {
        const std::lock_guard guard(m_lock);
        m_queue.push_back(std::move(m_batch));
        if (!m_spent.empty()) {
            next = std::move(m_spent.back());
            m_spent.pop_back();
        }
    }
    m_changed.notify_all();
    m_batch = std::move(next);
    m_batch.clear();
    if (!m_thread.joinable()) {
        try {
            m_thread = std::thread([this] { run(); });
        } catch (const std::exception&) {
            // no thread now: the entries are written here, when the layout ends
        }
    }
}

void ContentsWriter::write(const std::vector<TocEntry>& batch)
{
    for (const TocEntry& e : batch) {
        // Before the append, the list's size is the number this entry is about to get.
        m_tree.add(e.text, m_toc.size());
        m_toc.append(e);
    }
}

void ContentsWriter::run()
{
    for (;;) {
        std::vector<TocEntry> batch;
        {
            std::unique_lock guard(m_lock);
            m_changed.wait(guard, [this] { return m_ending || !m_queue.empty(); });
            // Ending alone does not stop the loop: batches still queued are written first.
            if (m_queue.empty() || m_error) return;
            batch = std::move(m_queue.front());
            m_queue.pop_front();
        }
        try {
            write(batch);
        } catch (...) {
            const std::lock_guard guard(m_lock);
            m_error = std::current_exception();
            return;
        }
        // Clearing keeps the vector's capacity, which is what makes it worth handing back.
        batch.clear();
        const std::lock_guard guard(m_lock);
        m_spent.push_back(std::move(batch));
    }
}

void ContentsWriter::stop()
{
    {
        const std::lock_guard guard(m_lock);
        m_ending = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void ContentsWriter::finish(TocList& toc, ContentsTree& tree)
{
    stop();
    // The thread has ended, so the error and queue are read without the lock.
    if (m_error) std::rethrow_exception(m_error);
    // what no thread wrote: every batch when there was none, and the last one given
    for (const std::vector<TocEntry>& batch : m_queue) write(batch);
    m_queue.clear();
    write(m_batch);
    m_batch.clear();
    m_toc.squeeze();
    toc = m_toc;
    // Dropping this share leaves the caller's list the only holder, so appending to it later need
    // not copy the entries.
    m_toc = TocList();
    tree = m_tree.take();
}

} // namespace orv::report
