#pragma once
#include "platform/fileformat/AppendBytes.h"
#include "platform/fileformat/OrderedSteps.h"

#include <QByteArray>
#include <atomic>
#include <vector>

class QIODevice;

namespace orv::fileformat {

// The objects of a PDF file written to a device one after another, each numbered, and the table
// of where each begins written at the end. Numbers can be taken before their objects are written,
// for objects that refer to ones made later. Streams are packed side by side on a few threads and
// objects written on a thread of their own, in the order given, while the caller makes the next
// ones.
class PdfObjects {
public:
    explicit PdfObjects(QIODevice& out);

    // A number for an object written later.
    int reserve();
    // Writes object `number` with the body given (a dictionary, an array, ...).
    void write(int number, const QByteArray& body);
    // None: stored as given; Deflate: deflated here; Deflated: deflated by the caller already
    // (deflatedStream).
    enum class Packing { None, Deflate, Deflated };
    // Writes object `number` as a stream of `data`: `entries` are the dictionary's own entries
    // besides its length (and filter, when deflated).
    void writeStream(int number, const QByteArray& entries, const QByteArray& data, Packing packing = Packing::Deflate);
    // Writes the table of objects and the trailer naming the catalog and the information
    // dictionary. Returns false when a write to the device failed at any time.
    bool finish(int catalog, int info);
    // Whether every write to the device so far went through (those given and not yet written
    // count once finish has written them).
    bool ok() const { return m_ok; }

private:
    void put(const QByteArray& bytes);
    void begin(int number);
    void writeStreamNow(int number, const QByteArray& entries, const QByteArray& body, bool deflated);
    void writeTable(int catalog, int info, int count);

    QIODevice& m_out;
    std::atomic<bool> m_ok = true;
    int m_count = 0;                    // numbers taken
    // written by the steps, read once they are drained
    qint64 m_written = 0;
    std::vector<qint64> m_offsets{0};   // by number; object 0 is the free list's head
    OrderedSteps m_steps;               // goes first, before what its steps use
};

// The data deflated as a stream of the file holds it (zlib's format), at the level the file's
// streams are deflated at; a null array when that fails.
QByteArray deflatedStream(const QByteArray& data);
// How numbers are written in a content stream: at most `decimals` decimals, none trailing.
void appendNumber(QByteArray& out, double value, int decimals = 2);
// A text string of the file (titles, names): UTF-16 with its byte order mark, in hex.
QByteArray pdfTextString(const QString& text);

} // namespace orv::fileformat
