#include "platform/report/PdfExport.h"

#include "platform/report/ExportSupport.h"
#include "platform/report/PageRenderer.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

namespace orv::report {

namespace {

// A picture as it comes back from JPEG at the given quality (pictures with transparency stay).
QImage atJpegQuality(const QImage& img, int quality)
{
    if (img.hasAlphaChannel()) return img;
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    if (!img.save(&buf, "JPEG", quality)) return img;
    QImage back;
    return back.loadFromData(bytes, "JPEG") ? back : img;
}

} // namespace

void PdfExport::exportPages(const Document& doc) const
{
    if (fileName.isEmpty()) throw ExportError(ExportError::BadOption, QStringLiteral("No file name was given."));
    const int quality = qBound(1, jpegQuality, 100);
    // The document goes to a file beside the chosen one as it is made, which takes its name once
    // complete: the writer itself does not report a file the disk cut short, the file does.
    writeFileThrough(fileName, [&](QIODevice& out) {
        QPdfWriter writer(&out);
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_4);
        writer.setResolution(1200);
        writer.setPageLayout(doc.setup.pageLayout());
        writer.setTitle(doc.title);
        writer.setCreator(QStringLiteral("Orvanta"));
        QPainter p;
        if (!p.begin(&writer)) return false;
        const double dpi = writer.resolution();
        for (int i = 0; i < doc.pages.size(); ++i) {
            if (i > 0) writer.newPage();
            const Page& laid = doc.pages[i];
            bool pictures = false;
            for (int k = 0; k < laid.items.size() && quality < 100 && !pictures; ++k)
                pictures = laid.items.type(k) == PageItem::Type::Image;
            if (!pictures) {
                PageRenderer::paint(p, laid, dpi);
                continue;
            }
            Page page;
            for (PageItem it : laid.items) {
                if (it.type == PageItem::Type::Image) it.image = atJpegQuality(it.image, quality);
                page.items << it;
            }
            PageRenderer::paint(p, page, dpi);
        }
        return p.end();
    });
}

} // namespace orv::report
