#pragma once
#include <QByteArray>
#include <QtGlobal>
#include <cstring>

namespace orv::fileformat {

// Bytes added at the end of a text a file is made of: its room grows as a list's does, and the
// bytes are copied in without the checks of an insertion (such a text is made of many short
// pieces: numbers, glyph codes, cell references).
// Room for `size` bytes more at the end of the text, to be written where the pointer given points.
inline char* appendSpace(QByteArray& out, qsizetype size)
{
    const qsizetype at = out.size();
    if (out.capacity() < at + size) out.reserve(qMax<qsizetype>(2 * out.capacity(), at + size));
    out.resize(at + size);
    return out.data() + at;
}

inline void appendBytes(QByteArray& out, const char* bytes, qsizetype size)
{
    if (size > 0) std::memcpy(appendSpace(out, size), bytes, size_t(size));
}

inline void appendBytes(QByteArray& out, const QByteArray& bytes) { appendBytes(out, bytes.constData(), bytes.size()); }

template <size_t N> inline void appendLiteral(QByteArray& out, const char (&text)[N]) { appendBytes(out, text, qsizetype(N - 1)); }

} // namespace orv::fileformat
