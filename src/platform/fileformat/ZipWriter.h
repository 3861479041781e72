#pragma once
#include "platform/fileformat/OrderedSteps.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class QIODevice;

namespace orv::fileformat {

// Writes a zip archive to a device as it is made: each entry is deflated as its bytes come and
// only the names and sizes of the entries are held until the archive's directory is written at
// the end. Archives past 65,535 entries or 4 GB get the 64-bit directory records. An entry's
// bytes are gathered into blocks that are packed side by side on a few threads and written on a
// thread of their own, in the order given, while the caller makes the next bytes; a few blocks
// wait at most, so the memory stays small.
class ZipWriter {
public:
    explicit ZipWriter(QIODevice& out);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Starts an entry; the one before ends.
    void begin(const QString& name);
    void write(const char* data, qsizetype size);
    void write(const QByteArray& bytes) { write(bytes.constData(), bytes.size()); }
    // Bytes packed apart, on any thread: a whole entry (add), or a block of one.
    class Packed {
    public:
        // `lastOfEntry`: the block ends the entry's deflate stream (a whole entry does).
        explicit Packed(QByteArray data, bool lastOfEntry = true);
        // Deflates the bytes (and lets them go).
        void pack();

    private:
        friend class ZipWriter;
        QByteArray bytes;
        quint64 size = 0;
        bool last = true;
        QByteArray packed;
        quint32 crc = 0;
        bool ok = true;
    };
    // Adds an entry packed whole apart; the one before ends.
    void add(const QString& name, std::shared_ptr<const Packed> entry);
    // Ends the last entry and writes the directory. Returns false when a write to the device
    // failed at any time (the device tells why).
    bool finish();

private:
    struct Entry {
        QByteArray name;
        quint32 crc = 0;
        quint64 packed = 0;
        quint64 size = 0;
        quint64 offset = 0;
    };
    // An entry's bytes are packed in blocks of this size, and its last block when it ends.
    static constexpr qsizetype BlockSize = 256 << 10;
    void endEntry();
    void startEntry(const QByteArray& name);
    void postBlock(bool last);
    void putBlock(const Packed& block);
    void closeEntry();
    void writeDirectory();

    void put(const char* data, qsizetype size);
    void put(const QByteArray& bytes) { put(bytes.constData(), bytes.size()); }

    QIODevice& m_out;
    bool m_ok = true;
    bool m_open = false;   // an entry is being written
    quint64 m_written = 0;
    std::vector<Entry> m_entries;
    quint16 m_time = 0, m_date = 0;
    QByteArray m_pending;   // the open entry's bytes not yet given to be packed

    bool m_finished = false;   // the directory is written
    // the packing and writing; the members above that it changes are read once it is drained
    OrderedSteps m_steps;
};

} // namespace orv::fileformat
