#include "platform/report/TiffExport.h"

#include "platform/report/ExportSupport.h"
#include "platform/report/PageRenderer.h"

#include <QFile>
#include <tiffio.h>

namespace orv::report {

void TiffExport::exportPages(const Document& doc) const
{
    if (fileName.isEmpty()) throw ExportError(ExportError::BadOption, QStringLiteral("No file name was given."));
    TIFF* tif = TIFFOpen(QFile::encodeName(fileName).constData(), "w");
    if (!tif) throw ExportError::cannotWrite(fileName);
    const int count = int(doc.pages.size());
    bool ok = true;
    for (int i = 0; i < count && ok; ++i) {
        const QImage img = PageRenderer::render(doc, i, dpi).convertToFormat(QImage::Format_RGB888);
        TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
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
        ok = ok && TIFFWriteDirectory(tif);
    }
    TIFFClose(tif);
    if (!ok) throw ExportError::cannotWrite(fileName);
}

} // namespace orv::report
