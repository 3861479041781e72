#pragma once
#include "platform/report/Document.h"

#include <QStringList>

namespace orv::report {

// Export filter: PDF, drawn as on paper, texts kept as text.
class PdfExport {
public:
    QString fileName;
    int acrobatVersion = 1;       // 0 Acrobat 2.1, 1 Acrobat 3.x, 2 Acrobat 4.x: all written as PDF 1.4 (1.6 with OpenType fonts)
    int jpegQuality = 75;         // pictures are stored at this JPEG quality (25 to 100)
    QString noEmbedFonts;         // "name;name;": families written by name only where their texts allow it

    // Returns the families of noEmbedFonts that a text needed embedded all the same (one with
    // characters beyond the Western set, which the reader's substitute may lack).
    QStringList exportPages(const Document& doc) const;
};

} // namespace orv::report
