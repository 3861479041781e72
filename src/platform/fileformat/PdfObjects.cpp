#include "platform/fileformat/PdfObjects.h"

#include <QIODevice>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <zlib.h>
#include <memory>

namespace orv::fileformat {

namespace {

// Page contents are mostly positioned glyph numbers: the fastest level packs them nearly as well
// as the default one, in a third of the time.
constexpr int kDeflateLevel = 1;

} // namespace

QByteArray deflatedStream(const QByteArray& data)
{
    // A deflater for each thread, kept for the streams after: making one takes room of some
    // hundreds of kilobytes, which a file of many small pages would take and give back each time.
    struct Deflater {
        z_stream z{};
        bool ready = false;
        Deflater() { ready = deflateInit(&z, kDeflateLevel) == Z_OK; }
        ~Deflater()
        {
            if (ready) deflateEnd(&z);
        }
    };
    thread_local Deflater deflater;
    z_stream& z = deflater.z;
    if (!deflater.ready || deflateReset(&z) != Z_OK || data.size() > qsizetype(std::numeric_limits<uInt>::max() / 2))
        return {};
    QByteArray packed(qsizetype(deflateBound(&z, uLong(data.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = uInt(packed.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) return {};
    packed.truncate(packed.size() - qsizetype(z.avail_out));
    return packed;
}

PdfObjects::PdfObjects(QIODevice& out) : m_out(out)
{
    // the header, and a comment of high bytes that tells readers the file holds binary data
    put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

int PdfObjects::reserve() { return ++m_count; }

void PdfObjects::begin(int number)
{
    if (size_t(number) >= m_offsets.size()) m_offsets.resize(size_t(number) + 1, -1);
    m_offsets[size_t(number)] = m_written;
    put(QByteArray::number(number) + " 0 obj\n");
}

void PdfObjects::write(int number, const QByteArray& body)
{
    m_steps.post(
        [this, number, body] {
            begin(number);
            put(body);
            put("\nendobj\n");
        },
        size_t(body.size()));
}

void PdfObjects::writeStream(int number, const QByteArray& entries, const QByteArray& data, Packing packing)
{
    // The stream is packed beside the others on a helper thread, and written in its turn.
    struct Packed {
        QByteArray data;
        bool deflated = false;
    };
    auto packed = std::make_shared<Packed>();
    packed->data = data;
    packed->deflated = packing == Packing::Deflated;
    std::function<void()> pack;
    if (packing == Packing::Deflate)
        pack = [packed] {
            QByteArray d = deflatedStream(packed->data);
            if (d.isNull()) return;
            packed->data = std::move(d);
            packed->deflated = true;
        };
    m_steps.post(
        std::move(pack), [this, number, entries, packed] { writeStreamNow(number, entries, packed->data, packed->deflated); },
        size_t(data.size()));
}

void PdfObjects::writeStreamNow(int number, const QByteArray& entries, const QByteArray& body, bool deflated)
{
    begin(number);
    QByteArray dict = "<< " + entries;
    if (deflated) dict += " /Filter /FlateDecode";
    dict += " /Length " + QByteArray::number(body.size()) + " >>\nstream\n";
    put(dict);
    put(body);
    put("\nendstream\nendobj\n");
}

bool PdfObjects::finish(int catalog, int info)
{
    m_steps.post([this, catalog, info, count = m_count] { writeTable(catalog, info, count); });
    m_steps.drain();
    return m_ok;
}

void PdfObjects::writeTable(int catalog, int info, int count)
{
    m_offsets.resize(size_t(count) + 1, -1);
    const qint64 table = m_written;
    QByteArray xref = "xref\n0 " + QByteArray::number(qulonglong(m_offsets.size())) + "\n0000000000 65535 f \n";
    xref.reserve(xref.size() + qsizetype(m_offsets.size()) * 20);
    char line[32];
    for (size_t i = 1; i < m_offsets.size(); ++i) {
        // an object taken but never written is listed as free
        if (m_offsets[i] < 0) {
            xref += "0000000000 65535 f \n";
            continue;
        }
        std::snprintf(line, sizeof line, "%010lld 00000 n \n", static_cast<long long>(m_offsets[i]));
        xref += line;
    }
    xref += "trailer\n<< /Size " + QByteArray::number(qulonglong(m_offsets.size())) + " /Root " +
            QByteArray::number(catalog) + " 0 R /Info " + QByteArray::number(info) + " 0 R >>\nstartxref\n" +
            QByteArray::number(table) + "\n%%EOF\n";
    put(xref);
}

void PdfObjects::put(const QByteArray& bytes)
{
    if (!m_ok) return;
    if (m_out.write(bytes) != bytes.size()) m_ok = false;
    m_written += bytes.size();
}

void appendNumber(QByteArray& out, double value, int decimals)
{
    static constexpr long long kScale[] = {1, 10, 100, 1000, 10000};
    decimals = qBound(0, decimals, 4);
    const long long scale = kScale[decimals];
    long long n = std::llround(value * double(scale));
    // the number made whole in a buffer, then added at once
    char buf[40];
    char* end = buf;
    if (n < 0) {
        *end++ = '-';
        n = -n;
    }
    end = std::to_chars(end, buf + sizeof buf, n / scale).ptr;
    long long fraction = n % scale;
    if (fraction != 0) {
        while (fraction % 10 == 0) {
            fraction /= 10;
            --decimals;
        }
        *end++ = '.';
        for (int i = decimals - 1; i >= 0; --i) {
            end[i] = char('0' + fraction % 10);
            fraction /= 10;
        }
        end += decimals;
    }
    appendBytes(out, buf, end - buf);
}

QByteArray pdfTextString(const QString& text)
{
    QByteArray hex = "<FEFF";
    for (QChar c : text) {
        char buf[5];
        std::snprintf(buf, sizeof buf, "%04X", unsigned(c.unicode()));
        hex.append(buf, 4);
    }
    return hex + '>';
}

} // namespace orv::fileformat
