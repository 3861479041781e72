#include "platform/report/PdfExport.h"

#include "platform/fileformat/OrderedSteps.h"
#include "platform/fileformat/PdfFile.h"
#include "platform/report/ExportSupport.h"
#include "platform/report/PageRenderer.h"

#include <QPainter>
#include <algorithm>

namespace orv::report {

QStringList PdfExport::exportPages(const Document& doc) const
{
    QStringList embeddedAnyway;
    if (fileName.isEmpty()) throw ExportError(ExportError::BadOption, QStringLiteral("No file name was given."));
    // The document goes to a file beside the chosen one as it is made, which takes its name once
    // complete: the file reports a write the disk cut short.
    writeFileThrough(fileName, [&](QIODevice& out) {
        static constexpr int dpi = 1200;
        fileformat::PdfFile pdf(out, doc.setup.pageLayout(), dpi);
        pdf.setTitle(doc.title);
        pdf.setCreator(QStringLiteral("Orvanta"));
        pdf.setJpegQuality(jpegQuality);
        pdf.setNotEmbedded(noEmbedFonts.split(';', Qt::SkipEmptyParts));
        bool done = false;
        if (std::none_of(doc.pages.begin(), doc.pages.end(), PageRenderer::hasCharts)) {
            // pages of fields and lines are drawn side by side on a few threads
            const int threads = int(fileformat::OrderedSteps::helperCount()) + 1;
            done = pdf.paintPages(int(doc.pages.size()), [&doc](QPainter& p, int i) { PageRenderer::paint(p, doc.pages[i], dpi); },
                                  threads);
        } else {
            // a chart is drawn by widgets of the application's thread: page after page there
            QPainter p;
            if (!p.begin(&pdf)) return false;
            for (int i = 0; i < doc.pages.size(); ++i) {
                if (i > 0) pdf.newPage();
                PageRenderer::paint(p, doc.pages[i], dpi);
            }
            done = p.end() && pdf.ok();
        }
        embeddedAnyway = pdf.embeddedAnyway();
        return done;
    });
    return embeddedAnyway;
}

} // namespace orv::report
