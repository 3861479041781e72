#include "exchange/TextLineReader.h"

#include <cstring>

namespace orv {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned codes keep their
// Latin-1 (control) meaning.
constexpr char16_t cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr qsizetype chunkSize = 1 << 16;

} // namespace

QString fromWindows1252(const char* data, qsizetype size)
{
    QString text = QString::fromLatin1(data, size);
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 && u <= 0x9F) c = QChar(cp1252High[u - 0x80]);
    }
    return text;
}

namespace {

// Decodes a line into the caller's string, in its own buffer when that is not shared and
// large enough: a file read line after line then keeps one buffer.
void decodeLine(QString& line, const char* data, qsizetype size)
{
    if (!line.isDetached() || line.capacity() < size) {
        line = fromWindows1252(data, size);
        return;
    }
    line.resize(size);
    char16_t* out = reinterpret_cast<char16_t*>(line.data());
    // Widened byte by byte (Latin-1); the few Windows-1252 characters are put right afterwards.
    uchar any = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const uchar b = uchar(data[i]);
        out[i] = b;
        any |= b;
    }
    if (any & 0x80) {
        for (qsizetype i = 0; i < size; ++i)
            if (out[i] >= 0x80 && out[i] <= 0x9F) out[i] = cp1252High[out[i] - 0x80];
    }
}

} // namespace

bool TextLineReader::open(const QString& path, QString* error)
{
    m_file.setFileName(path);
    m_buffer.clear();
    m_pos = 0;
    m_eof = false;
    m_skipLf = false;
    m_lineNumber = 0;
    if (!m_file.open(QIODevice::ReadOnly)) {
        if (error) *error = m_file.errorString();
        return false;
    }
    return true;
}

bool TextLineReader::fill()
{
    if (m_eof) return false;
    m_buffer.remove(0, m_pos);
    m_pos = 0;
    const QByteArray more = m_file.read(chunkSize);
    if (more.isEmpty()) {
        m_eof = true;
        return false;
    }
    m_buffer.append(more);
    return true;
}

bool TextLineReader::readLine(QString& line)
{
    for (;;) {
        if (m_skipLf) {
            if (m_pos >= m_buffer.size() && !fill()) return false;
            if (m_buffer.at(m_pos) == '\n') ++m_pos;
            m_skipLf = false;
        }
        // The line ends at the first CR or LF.
        const qsizetype n = m_buffer.size();
        const char* from = m_buffer.constData() + m_pos;
        const size_t rest = size_t(n - m_pos);
        const auto* lf = static_cast<const char*>(std::memchr(from, '\n', rest));
        const size_t upTo = lf ? size_t(lf - from) : rest;
        const auto* cr = static_cast<const char*>(std::memchr(from, '\r', upTo));
        const qsizetype i = m_pos + qsizetype(cr ? size_t(cr - from) : upTo);
        if (i < n) {
            decodeLine(line, m_buffer.constData() + m_pos, i - m_pos);
            qsizetype end = i;
            if (m_buffer.at(end) == '\r') {
                if (end + 1 < n) {
                    if (m_buffer.at(end + 1) == '\n') ++end;
                } else {
                    m_skipLf = true;   // the LF of a CR LF may start the next chunk
                }
            }
            m_pos = end + 1;
            ++m_lineNumber;
            return true;
        }
        // No line end in the buffer: read more, or give the last line when the file has ended.
        if (!fill()) {
            if (m_pos >= m_buffer.size()) return false;
            line = fromWindows1252(m_buffer.constData() + m_pos, m_buffer.size() - m_pos);
            m_pos = m_buffer.size();
            ++m_lineNumber;
            return true;
        }
    }
}

} // namespace orv
