#pragma once
#include <QByteArray>
#include <QtGlobal>
#include <cstring>

namespace orv::fileformat {

// Bytes added at the end of a text a file is made of: its room grows as a list's does, and the
// bytes are copied in without the checks of an insertion (such a text is made of many short
// pieces: numbers, glyph codes, cell references).
inline void appendBytes(QByteArray& out, const char* bytes, qsizetype size)
{
    const qsizetype at = out.size();
    if (out.capacity() < at + size) out.reserve(qMax<qsizetype>(2 * out.capacity(), at + size));
    out.resize(at + size);
    std::memcpy(out.data() + at, bytes, size_t(size));
}

inline void appendBytes(QByteArray& out, const QByteArray& bytes) { appendBytes(out, bytes.constData(), bytes.size()); }

template <size_t N> inline void appendLiteral(QByteArray& out, const char (&text)[N]) { appendBytes(out, text, qsizetype(N - 1)); }

} // namespace orv::fileformat
