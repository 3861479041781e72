#include "platform/report/PdfExport.h"

#include "platform/report/ExportSupport.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/PdfFile.h"

#include <QPainter>

namespace orv::report {

void PdfExport::exportPages(const Document& doc) const
{
    if (fileName.isEmpty()) throw ExportError(ExportError::BadOption, QStringLiteral("No file name was given."));
    // The document goes to a file beside the chosen one as it is made, which takes its name once
    // complete: the file reports a write the disk cut short.
    writeFileThrough(fileName, [&](QIODevice& out) {
        constexpr int dpi = 1200;
        PdfFile pdf(out, doc.setup.pageLayout(), dpi);
        pdf.setTitle(doc.title);
        pdf.setCreator(QStringLiteral("Orvanta"));
        pdf.setJpegQuality(jpegQuality);
        QPainter p;
        if (!p.begin(&pdf)) return false;
        for (int i = 0; i < doc.pages.size(); ++i) {
            if (i > 0) pdf.newPage();
            PageRenderer::paint(p, doc.pages[i], dpi);
        }
        return p.end() && pdf.ok();
    });
}

} // namespace orv::report
