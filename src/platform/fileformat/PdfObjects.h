#pragma once
#include <QByteArray>
#include <vector>

class QIODevice;

namespace orv::fileformat {

// The objects of a PDF file written to a device one after another, each numbered, and the table
// of where each begins written at the end. Numbers can be taken before their objects are written,
// for objects that refer to ones made later.
class PdfObjects {
public:
    explicit PdfObjects(QIODevice& out);

    // A number for an object written later.
    int reserve();
    // Writes object `number` with the body given (a dictionary, an array, ...).
    void write(int number, const QByteArray& body);
    enum class Packing { None, Deflate };
    // Writes object `number` as a stream of `data`: `entries` are the dictionary's own entries
    // besides its length (and filter, when deflated here).
    void writeStream(int number, const QByteArray& entries, const QByteArray& data, Packing packing = Packing::Deflate);
    // Writes the table of objects and the trailer naming the catalog and the information
    // dictionary. Returns false when a write to the device failed at any time.
    bool finish(int catalog, int info);
    bool ok() const { return m_ok; }

private:
    void put(const QByteArray& bytes);
    void begin(int number);

    QIODevice& m_out;
    bool m_ok = true;
    qint64 m_written = 0;
    std::vector<qint64> m_offsets{0};   // by number; object 0 is the free list's head
};

// How numbers are written in a content stream: at most `decimals` decimals, none trailing.
void appendNumber(QByteArray& out, double value, int decimals = 2);
// A text string of the file (titles, names): UTF-16 with its byte order mark, in hex.
QByteArray pdfTextString(const QString& text);

} // namespace orv::fileformat
