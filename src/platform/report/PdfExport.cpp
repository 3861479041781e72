#include "platform/report/PdfExport.h"

#include "platform/fileformat/PdfFile.h"
#include "platform/report/ExportSupport.h"
#include "platform/report/PageRenderer.h"

#include <QPainter>

namespace orv::report {

QStringList PdfExport::exportPages(const Document& doc) const
{
    QStringList embeddedAnyway;
    if (fileName.isEmpty()) throw ExportError(ExportError::BadOption, QStringLiteral("No file name was given."));
    // The document goes to a file beside the chosen one as it is made, which takes its name once
    // complete: the file reports a write the disk cut short.
    writeFileThrough(fileName, [&](QIODevice& out) {
        constexpr int dpi = 1200;
        fileformat::PdfFile pdf(out, doc.setup.pageLayout(), dpi);
        pdf.setTitle(doc.title);
        pdf.setCreator(QStringLiteral("Orvanta"));
        pdf.setJpegQuality(jpegQuality);
        pdf.setNotEmbedded(noEmbedFonts.split(';', Qt::SkipEmptyParts));
        QPainter p;
        if (!p.begin(&pdf)) return false;
        for (int i = 0; i < doc.pages.size(); ++i) {
            if (i > 0) pdf.newPage();
            PageRenderer::paint(p, doc.pages[i], dpi);
        }
        const bool done = p.end() && pdf.ok();
        embeddedAnyway = pdf.embeddedAnyway();
        return done;
    });
    return embeddedAnyway;
}

} // namespace orv::report
