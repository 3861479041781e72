/*
 * Reads the rows of an SQLite statement on a second thread and hands them out one by one to the
 * caller of next. The reader fills a batch, waits for room in the queue of ready batches and
 * appends it; next takes batches from the front and returns used ones to be filled again. One lock
 * guards both lists and the stop, finished and error state, and one condition variable wakes
 * either side. The batch being filled and the batch being taken from each belong to one thread, so
 * rows are read and swapped without the lock.
 */
#include "platform/report/RowFeed.h"

#include "data/DbError.h"
#include "platform/report/BoundValue.h"

#include <sqlite3.h>

namespace orv::report {

namespace {
constexpr size_t BatchRows = 256;
constexpr size_t BatchesAhead = 8;   // what the reader may read ahead of the layout

// Whether text holds exactly the UTF-8 bytes given, when they are all ASCII (a text beyond
// ASCII is never taken for the same).
bool sameAsciiText(const QString& text, const char* utf8, int bytes)
{
    if (text.size() != bytes) return false;
    const QChar* chars = text.constData();
    for (int i = 0; i < bytes; ++i)
        if (chars[i].unicode() != uchar(utf8[i])) return false;
    return true;
}

void readValues(sqlite3_stmt* stmt, int columns, QVariantList& row, std::vector<QString>& lastTexts)
{
    row.resize(columns);
    if (lastTexts.size() != size_t(columns)) lastTexts.assign(size_t(columns), QString());
    // a row read before is written over: its values mostly keep their types
    QVariant* cells = row.data();
    for (int c = 0; c < columns; ++c) {
        sqlite3_value* v = sqlite3_column_value(stmt, c);
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER: putValue(cells[c], qlonglong(sqlite3_value_int64(v))); break;
        case SQLITE_FLOAT: putValue(cells[c], sqlite3_value_double(v)); break;
        case SQLITE_TEXT: {
            const auto* utf8 = reinterpret_cast<const char*>(sqlite3_value_text(v));
            const int bytes = sqlite3_value_bytes(v);
            QString& last = lastTexts[size_t(c)];
            // A null last text has size 0 and would match an empty column, so it is replaced to
            // give an empty text rather than a null one.
            if (!sameAsciiText(last, utf8, bytes) || (last.isNull() && bytes == 0)) last = QString::fromUtf8(utf8, bytes);
            putValue(cells[c], last);
            break;
        }
        case SQLITE_BLOB:
            cells[c] = QVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
            break;
        default: cells[c] = QVariant(); break;
        }
    }
}
} // namespace

RowFeed::RowFeed(sqlite3* db, sqlite3_stmt* stmt, int columns, const QString& sql)
    : m_db(db), m_stmt(stmt), m_columns(columns), m_sql(sql)
{
    m_reader = std::thread([this] { read(); });
}

RowFeed::~RowFeed()
{
    {
        // Set under the lock, so the reader cannot miss it between testing its condition and going
        // to sleep. It is looked at only between batches, so the join may wait for up to 256
        // steps.
        const std::lock_guard guard(m_lock);
        m_stop = true;
    }
    m_changed.notify_all();
    m_reader.join();
}

void RowFeed::read()
{
    for (;;) {
        Batch batch;
        {
            const std::lock_guard guard(m_lock);
            if (!m_spent.empty()) {
                batch = std::move(m_spent.back());
                m_spent.pop_back();
            }
        }
        // The rows stay in a reused batch, so count, not rows.size(), tells how many are valid.
        batch.count = 0;
        bool last = false;
        std::exception_ptr error;
        try {
            while (batch.count < BatchRows) {
                const int rc = sqlite3_step(m_stmt);
                if (rc == SQLITE_DONE) {
                    last = true;
                    break;
                }
                if (rc != SQLITE_ROW) throw DbError::fromEngine(m_db, m_sql);
                if (batch.count == batch.rows.size()) batch.rows.emplace_back();
                readValues(m_stmt, m_columns, batch.rows[batch.count], m_lastTexts);
                ++batch.count;
            }
        } catch (...) {
            // the rows read before the error are handed over first; a row read in part is not
            error = std::current_exception();
            last = true;
        }
        std::unique_lock guard(m_lock);
        m_changed.wait(guard, [this] { return m_stop || m_ready.size() < BatchesAhead; });
        if (m_stop) return;
        // With 512 rows the third batch meets the end at once: nothing is queued, but the finished
        // flag is still set.
        if (batch.count > 0) m_ready.push_back(std::move(batch));
        m_error = error;
        m_finished = last;
        guard.unlock();
        m_changed.notify_all();
        if (last) return;
    }
}

bool RowFeed::next(QVariantList& row)
{
    if (m_next >= m_taking.count) {
        std::unique_lock guard(m_lock);
        if (!m_taking.rows.empty()) m_spent.push_back(std::move(m_taking));
        m_taking = Batch();
        m_changed.wait(guard, [this] { return !m_ready.empty() || m_finished; });
        // Queued batches go out before the end or an error is reported; a later call reports the
        // same again.
        if (m_ready.empty()) {
            if (m_error) std::rethrow_exception(m_error);
            return false;
        }
        m_taking = std::move(m_ready.front());
        m_ready.pop_front();
        m_next = 0;
        guard.unlock();
        m_changed.notify_all();
    }
    // The caller's old values land in the batch and are overwritten when the reader fills it
    // again.
    row.swap(m_taking.rows[m_next++]);
    return true;
}

} // namespace orv::report
