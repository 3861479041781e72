/*
 * Packs a block of bytes in a single libdeflate call, as a zlib or a raw deflate stream through
 * one common template, and computes CRC-32 sums.
 */
#include "platform/fileformat/WholeDeflate.h"

#include <libdeflate.h>

namespace orv::fileformat {

namespace {

struct Compressor {
    libdeflate_compressor* c = libdeflate_alloc_compressor(1);
    ~Compressor() { libdeflate_free_compressor(c); }
};

libdeflate_compressor* compressor()
{
    // A compressor must not serve two threads at once, so each thread gets its own, freed when the
    // thread ends.
    thread_local Compressor kept;
    return kept.c;
}

template <class Bound, class Compress> QByteArray deflated(const QByteArray& data, Bound bound, Compress compress)
{
    libdeflate_compressor* c = compressor();
    if (!c) return {};
    // The bound is the worst-case packed size, so one call suffices and the surplus is cut off
    // afterwards.
    QByteArray out(qsizetype(bound(c, size_t(data.size()))), Qt::Uninitialized);
    const size_t made = compress(c, data.constData(), size_t(data.size()), out.data(), size_t(out.size()));
    if (made == 0) return {};
    out.truncate(qsizetype(made));
    return out;
}

} // namespace

QByteArray zlibDeflated(const QByteArray& data) { return deflated(data, libdeflate_zlib_compress_bound, libdeflate_zlib_compress); }

QByteArray rawDeflated(const QByteArray& data)
{
    return deflated(data, libdeflate_deflate_compress_bound, libdeflate_deflate_compress);
}

quint32 crc32Of(const QByteArray& data) { return libdeflate_crc32(0, data.constData(), size_t(data.size())); }

} // namespace orv::fileformat
