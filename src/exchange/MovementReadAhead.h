#pragma once
#include "exchange/ClsMovin.h"

#include <QString>

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace orv {

class TextLineReader;

// Reads and splits the lines of a movement file on a thread of its own, a few hundred lines
// ahead of the caller, who takes them in file order: an import then stages and posts one line
// while the next ones are being read. The reader must stay open and untouched until this object
// is gone.
class MovementReadAhead {
public:
    // One line of the file, split into its fields.
    struct Line {
        QString text;
        qint64 number = 0;          // 1 = the first line of the file
        ClsMovin movement;          // empty when the line has a lone double quote
        bool loneQuote = false;     // a field is a lone double quote: no line follows this one
    };

    // The lines are cut by format, which the object keeps; without one, by the session's as it
    // stands now (on the application's thread).
    MovementReadAhead(TextLineReader& reader, const MovementFormat& format);
    explicit MovementReadAhead(TextLineReader& reader);
    ~MovementReadAhead();
    MovementReadAhead(const MovementReadAhead&) = delete;
    MovementReadAhead& operator=(const MovementReadAhead&) = delete;

    // The next line, or nullptr after the last one. The line stays valid until the next call.
    // What the reading thread failed with is thrown here, in its place in the file.
    Line* next();

private:
    struct Batch {
        std::vector<Line> lines;
        size_t count = 0;
        bool filled = false;    // read, not yet handed back by the caller
        bool last = false;      // nothing follows this batch
        std::exception_ptr failure;
    };

    void readAll();

    TextLineReader& m_reader;
    const MovementFormat m_format;
    std::vector<Batch> m_batches;
    size_t m_current = 0;   // the batch the caller takes lines from
    size_t m_taken = 0;     // lines of it taken
    bool m_holding = false; // the caller holds the current batch
    bool m_ended = false;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace orv
