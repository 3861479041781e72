#pragma once
#include <QByteArray>

namespace orv::fileformat {

// Deflates a whole block of bytes at once, at the fastest level (the bytes of an export shrink
// well at any level; the export's time is in this), with a compressor each thread keeps for the
// blocks after. Both return a null array when the bytes could not be packed.
// In zlib's format, as a PDF stream holds it:
QByteArray zlibDeflated(const QByteArray& data);
// As raw deflate, a whole stream, as a zip entry holds it:
QByteArray rawDeflated(const QByteArray& data);
// The CRC-32 of bytes, as zip entries check them.
quint32 crc32Of(const QByteArray& data);

} // namespace orv::fileformat
