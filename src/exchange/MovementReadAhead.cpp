#include "exchange/MovementReadAhead.h"

#include "exchange/TextLineReader.h"

namespace orv {

namespace {

// Three batches: one the caller works through, one ready after it, one being read.
constexpr size_t batchCount = 3;
constexpr size_t batchLines = 256;

} // namespace

MovementReadAhead::MovementReadAhead(TextLineReader& reader, const MovementFormat& format)
    : m_reader(reader), m_format(format), m_batches(batchCount)
{
    for (Batch& b : m_batches) b.lines.resize(batchLines);
    m_thread = std::thread([this] { readAll(); });
}

MovementReadAhead::MovementReadAhead(TextLineReader& reader) : MovementReadAhead(reader, MovementFormat::ofSession()) {}

MovementReadAhead::~MovementReadAhead()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void MovementReadAhead::readAll()
{
    for (size_t b = 0;; b = (b + 1) % m_batches.size()) {
        Batch& batch = m_batches[b];
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] { return m_stop || !batch.filled; });
            if (m_stop) return;
        }
        // Filled without the lock: the caller does not touch a batch until it is marked filled.
        batch.count = 0;
        batch.last = false;
        batch.failure = nullptr;
        try {
            while (batch.count < batch.lines.size()) {
                Line& line = batch.lines[batch.count];
                if (!m_reader.readLine(line.text)) {
                    batch.last = true;
                    break;
                }
                line.number = m_reader.lineNumber();
                ++batch.count;
                line.loneQuote = false;
                try {
                    line.movement.delimitedString(line.text, m_format);
                } catch (const MovementLineError&) {
                    // The import ends at this line: nothing after it is read.
                    line.loneQuote = true;
                    batch.last = true;
                    break;
                }
            }
        } catch (...) {
            batch.failure = std::current_exception();
            batch.last = true;
        }
        {
            std::lock_guard lock(m_mutex);
            batch.filled = true;
        }
        m_changed.notify_all();
        if (batch.last) return;
    }
}

MovementReadAhead::Line* MovementReadAhead::next()
{
    while (!m_ended) {
        Batch& batch = m_batches[m_current];
        if (!m_holding) {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] { return batch.filled; });
            m_holding = true;
            m_taken = 0;
        }
        if (m_taken < batch.count) return &batch.lines[m_taken++];
        // The batch is worked through: its failure comes after its lines, then it goes back to
        // the reading thread.
        m_holding = false;
        m_ended = batch.last;
        const std::exception_ptr failure = batch.failure;
        {
            std::lock_guard lock(m_mutex);
            batch.filled = false;
        }
        m_changed.notify_all();
        if (failure) std::rethrow_exception(failure);
        m_current = (m_current + 1) % m_batches.size();
    }
    return nullptr;
}

} // namespace orv
