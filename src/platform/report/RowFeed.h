#pragma once
#include <QString>
#include <QVariantList>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace orv::report {

// The rows of a prepared statement, read on a thread of its own a batch at a time while the
// report lays out the rows before them: the engine's reading and the layout go on side by side.
// The statement and its connection are the feed's to use until the feed is gone (the
// connection may be one that takes no lock per call). The feed stops its thread when it goes,
// read to the end or not.
class RowFeed {
public:
    RowFeed(sqlite3* db, sqlite3_stmt* stmt, int columns, const QString& sql);
    ~RowFeed();
    RowFeed(const RowFeed&) = delete;
    RowFeed& operator=(const RowFeed&) = delete;

    // The next row into row, whose values before go back to the reader; false after the last. An error of the engine while reading is
    // thrown here, after the rows read before it (DbError).
    bool next(QVariantList& row);

private:
    // Rows read; a batch the layout has taken its rows from goes back to the reader, which reads
    // the next rows into the same rows: the values are let go on the thread that made them.
    struct Batch {
        std::vector<QVariantList> rows;
        size_t count = 0;
    };
    void read();

    sqlite3* m_db;
    sqlite3_stmt* m_stmt;
    int m_columns;
    QString m_sql;
    // per column, the last text read: a text met again on the next row (the group's number on
    // each of its lines) shares it rather than being made anew
    std::vector<QString> m_lastTexts;

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<Batch> m_ready;      // read, not yet taken
    std::vector<Batch> m_spent;     // taken, for the reader to read into again
    bool m_finished = false;        // the reader has read the last row (or failed)
    bool m_stop = false;            // the feed is going: the reader ends
    std::exception_ptr m_error;

    Batch m_taking;                 // the batch the rows are taken from
    size_t m_next = 0;
    std::thread m_reader;
};

} // namespace orv::report
