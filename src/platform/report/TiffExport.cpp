/*
 * Renders the pages of a document one by one and packs them into a single TIFF picture in memory,
 * which is then written to the file in one go. libtiff does its input and output through the small
 * callbacks, whose handle is the QBuffer owned by exportPages. The picture must be closed before
 * its bytes are used.
 */
#include "platform/report/TiffExport.h"

#include "platform/report/ExportSupport.h"
#include "platform/report/PageRenderer.h"

#include <QBuffer>
#include <cstdio>
#include <tiffio.h>

namespace orv::report {

namespace {

// The picture is made in memory and then written whole: the library's own file writing would
// leave a file cut short by a full disk in place.
QBuffer& bufferOf(thandle_t h) { return *static_cast<QBuffer*>(h); }
tmsize_t readBuffer(thandle_t h, void* data, tmsize_t size) { return bufferOf(h).read(static_cast<char*>(data), size); }
tmsize_t writeBuffer(thandle_t h, void* data, tmsize_t size) { return bufferOf(h).write(static_cast<const char*>(data), size); }
// toff_t is unsigned, so the offset is turned back into a signed number: a step back of 8 from the
// end arrives as a huge value and becomes -8 again.
toff_t seekBuffer(thandle_t h, toff_t offset, int whence)
{
    QBuffer& b = bufferOf(h);
    const qint64 base = whence == SEEK_CUR ? b.pos() : whence == SEEK_END ? b.size() : 0;
    return b.seek(base + qint64(offset)) ? toff_t(b.pos()) : toff_t(-1);
}
// Reports success and leaves the buffer alone, as it belongs to exportPages.
int closeBuffer(thandle_t) { return 0; }
toff_t sizeOfBuffer(thandle_t h) { return toff_t(bufferOf(h).size()); }
// Zero tells the library that there is no memory mapping, so it goes through readBuffer.
int mapBuffer(thandle_t, void**, toff_t*) { return 0; }
void unmapBuffer(thandle_t, void*, toff_t) {}

} // namespace

void TiffExport::exportPages(const Document& doc) const
{
    if (fileName.isEmpty()) throw ExportError(ExportError::BadOption, QStringLiteral("No file name was given."));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    TIFF* tif = TIFFClientOpen("report", "wm", &buffer, readBuffer, writeBuffer, seekBuffer, closeBuffer, sizeOfBuffer,
                               mapBuffer, unmapBuffer);
    if (!tif) throw ExportError::cannotWrite(fileName);
    const int count = int(doc.pages.size());
    bool ok = true;
    for (int i = 0; i < count && ok; ++i) {
        // Three bytes per pixel, matching the 8 bits and 3 samples declared below, so a scan line
        // of the image can be handed over as it is.
        const QImage img = PageRenderer::render(doc, i, dpi).convertToFormat(QImage::Format_RGB888);
        TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        // Pages count from 0: the first of three is written as 0 of 3.
        TIFFSetField(tif, TIFFTAG_PAGENUMBER, uint16_t(i), uint16_t(count));
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(img.width()));
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(img.height()));
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(3));
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, uint32_t(-1)));
        TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(tif, TIFFTAG_XRESOLUTION, float(dpi));
        TIFFSetField(tif, TIFFTAG_YRESOLUTION, float(dpi));
        if (!doc.title.isEmpty()) TIFFSetField(tif, TIFFTAG_DOCUMENTNAME, doc.title.toUtf8().constData());
        TIFFSetField(tif, TIFFTAG_SOFTWARE, "Orvanta");
        for (int y = 0; y < img.height() && ok; ++y)
            ok = TIFFWriteScanline(tif, const_cast<uchar*>(img.constScanLine(y)), uint32_t(y), 0) >= 0;
        // Ends the page and starts an empty directory, which is why the tags are set anew for each
        // page.
        ok = ok && TIFFWriteDirectory(tif);
    }
    // Closing writes out what the library still holds and frees its handle, so it comes before the
    // check of ok and before bytes is written.
    TIFFClose(tif);
    if (!ok) throw ExportError::cannotWrite(fileName);
    writeFile(fileName, bytes);
}

} // namespace orv::report
