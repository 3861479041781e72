#include "platform/fileformat/ZipWriter.h"

#include <QDateTime>
#include <QIODevice>
#include <QtEndian>
#include <limits>
#include <zlib.h>

namespace orv::fileformat {

namespace {

constexpr quint32 kLocalHeader = 0x04034b50;
constexpr quint32 kDescriptor = 0x08074b50;
constexpr quint32 kCentralHeader = 0x02014b50;
constexpr quint32 kEnd = 0x06054b50;
constexpr quint32 kEnd64 = 0x06064b50;
constexpr quint32 kEnd64Locator = 0x07064b50;
constexpr quint16 kFlags = 0x0808;   // sizes in a descriptor after the data; names in UTF-8
constexpr quint16 kDeflated = 8;

// A number into the archive's bytes, least significant byte first.
template <class T> void appendLittleEndian(QByteArray& b, T v)
{
    v = qToLittleEndian(v);
    b.append(reinterpret_cast<const char*>(&v), sizeof v);
}
void le16(QByteArray& b, quint16 v) { appendLittleEndian(b, v); }
void le32(QByteArray& b, quint32 v) { appendLittleEndian(b, v); }
void le64(QByteArray& b, quint64 v) { appendLittleEndian(b, v); }

quint32 clamp32(quint64 v) { return v >= 0xFFFFFFFFu ? 0xFFFFFFFFu : quint32(v); }

} // namespace

namespace {

// A deflater for each thread that packs, kept for the blocks after: raw deflate (no zlib
// header), as zip entries hold it, at the fastest level: the texts of a workbook shrink well at
// any level, and the export's time is in this.
struct Deflater {
    z_stream z{};
    bool ready = false;
    Deflater() { ready = deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK; }
    ~Deflater()
    {
        if (ready) deflateEnd(&z);
    }
};

} // namespace

ZipWriter::Packed::Packed(QByteArray data, bool lastOfEntry) : bytes(std::move(data)), size(quint64(bytes.size())), last(lastOfEntry) {}

// A block that does not end its entry ends on a byte boundary (a sync flush), so that the blocks
// of an entry, put one after another, make one deflate stream; the last one ends it.
void ZipWriter::Packed::pack()
{
    thread_local Deflater deflater;
    z_stream& z = deflater.z;
    if (!deflater.ready || deflateReset(&z) != Z_OK || size > std::numeric_limits<uInt>::max() / 2) {
        ok = false;
        return;
    }
    crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(size)));
    packed.resize(qsizetype(deflateBound(&z, uLong(size))) + 16);
    z.next_in = reinterpret_cast<Bytef*>(bytes.data());
    z.avail_in = uInt(size);
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = uInt(packed.size());
    const int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    ok = last ? rc == Z_STREAM_END : rc == Z_OK && z.avail_out > 0;
    packed.truncate(packed.size() - qsizetype(z.avail_out));
    bytes = QByteArray();
}

ZipWriter::ZipWriter(QIODevice& out) : m_out(out)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    m_date = quint16(((qMax(1980, d.year()) - 1980) << 9) | (d.month() << 5) | d.day());
    m_time = quint16((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2));
}

ZipWriter::~ZipWriter()
{
    // an archive not finished is left as it is: the steps still waiting are dropped
    m_steps.stop();
}

void ZipWriter::put(const char* data, qsizetype size)
{
    if (size <= 0) return;
    if (m_ok && m_out.write(data, size) != size) m_ok = false;
    m_written += quint64(size);
}

void ZipWriter::begin(const QString& name)
{
    if (m_finished) return;
    if (m_open) endEntry();
    m_open = true;
    m_steps.post([this, n = name.toUtf8()] { startEntry(n); });
}

void ZipWriter::startEntry(const QByteArray& name)
{
    Entry e;
    e.name = name;
    e.offset = m_written;
    QByteArray h;
    le32(h, kLocalHeader);
    le16(h, 20);
    le16(h, kFlags);
    le16(h, kDeflated);
    le16(h, m_time);
    le16(h, m_date);
    le32(h, 0);   // crc and sizes follow the data
    le32(h, 0);
    le32(h, 0);
    le16(h, quint16(e.name.size()));
    le16(h, 0);
    h += e.name;
    put(h);
    m_entries.push_back(std::move(e));
}

void ZipWriter::write(const char* data, qsizetype size)
{
    if (!m_open) return;
    while (size > 0) {
        if (m_pending.isEmpty()) m_pending.reserve(BlockSize);
        const qsizetype part = qMin(size, BlockSize - m_pending.size());
        m_pending.append(data, part);
        data += part;
        size -= part;
        if (m_pending.size() >= BlockSize) postBlock(false);
    }
}

void ZipWriter::postBlock(bool last)
{
    auto block = std::make_shared<Packed>(std::move(m_pending), last);
    m_pending = QByteArray();
    const auto bytes = size_t(block->size);
    m_steps.post([block] { block->pack(); }, [this, block] { putBlock(*block); }, bytes);
}

void ZipWriter::add(const QString& name, std::shared_ptr<const Packed> entry)
{
    if (m_finished) return;
    if (m_open) endEntry();
    const auto bytes = size_t(entry->packed.size());
    m_steps.post(
        [this, n = name.toUtf8(), entry] {
            startEntry(n);
            putBlock(*entry);
            closeEntry();
        },
        bytes);
}

void ZipWriter::putBlock(const Packed& block)
{
    Entry& e = m_entries.back();
    e.crc = quint32(crc32_combine(e.crc, block.crc, z_off_t(block.size)));
    e.size += block.size;
    e.packed += quint64(block.packed.size());
    if (!block.ok) m_ok = false;
    put(block.packed);
}

void ZipWriter::endEntry()
{
    m_open = false;
    postBlock(true);
    m_steps.post([this] { closeEntry(); });
}

void ZipWriter::closeEntry()
{
    const Entry& e = m_entries.back();
    QByteArray d;
    le32(d, kDescriptor);
    le32(d, e.crc);
    if (e.packed >= 0xFFFFFFFFu || e.size >= 0xFFFFFFFFu) m_ok = false;   // an entry of 4 GB: not written here
    le32(d, clamp32(e.packed));
    le32(d, clamp32(e.size));
    put(d);
}

bool ZipWriter::finish()
{
    if (m_finished) return m_ok;
    if (m_open) endEntry();
    m_finished = true;
    m_steps.post([this] { writeDirectory(); });
    m_steps.drain();
    return m_ok;
}

void ZipWriter::writeDirectory()
{
    const quint64 dirStart = m_written;
    bool wide = m_entries.size() >= 0xFFFF;
    for (const Entry& e : m_entries) {
        const bool farOff = e.offset >= 0xFFFFFFFFu;
        wide = wide || farOff;
        QByteArray c;
        le32(c, kCentralHeader);
        le16(c, farOff ? 45 : 20);
        le16(c, farOff ? 45 : 20);
        le16(c, kFlags);
        le16(c, kDeflated);
        le16(c, m_time);
        le16(c, m_date);
        le32(c, e.crc);
        le32(c, clamp32(e.packed));
        le32(c, clamp32(e.size));
        le16(c, quint16(e.name.size()));
        le16(c, farOff ? 12 : 0);
        le16(c, 0);   // comment
        le16(c, 0);   // disk
        le16(c, 0);   // internal attributes
        le32(c, 0);   // external attributes
        le32(c, clamp32(e.offset));
        c += e.name;
        if (farOff) {
            le16(c, 0x0001);   // the 64-bit field: the local header's offset only
            le16(c, 8);
            le64(c, e.offset);
        }
        put(c);
    }
    const quint64 dirSize = m_written - dirStart;
    wide = wide || dirStart >= 0xFFFFFFFFu;
    QByteArray end;
    if (wide) {
        const quint64 end64 = m_written;
        le32(end, kEnd64);
        le64(end, 44);
        le16(end, 45);
        le16(end, 45);
        le32(end, 0);
        le32(end, 0);
        le64(end, m_entries.size());
        le64(end, m_entries.size());
        le64(end, dirSize);
        le64(end, dirStart);
        le32(end, kEnd64Locator);
        le32(end, 0);
        le64(end, end64);
        le32(end, 1);
    }
    const quint16 count = m_entries.size() >= 0xFFFF ? 0xFFFF : quint16(m_entries.size());
    le32(end, kEnd);
    le16(end, 0);
    le16(end, 0);
    le16(end, count);
    le16(end, count);
    le32(end, clamp32(dirSize));
    le32(end, clamp32(dirStart));
    le16(end, 0);
    put(end);
}

} // namespace orv::fileformat
