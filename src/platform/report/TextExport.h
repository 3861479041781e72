#pragma once
#include "platform/report/Document.h"

namespace orv::report {

// Export filter: plain text, one line per line of the page, the texts of a line separated by
// the delimiter; blank lines stand for the vertical space between lines and between pages.
class TextExport {
public:
    QString fileName;
    QString textDelimiter = QStringLiteral(",");
    bool suppressEmptyLines = false;
    bool unicode = false;   // UTF-16 with a byte-order mark; otherwise UTF-8

    // The text that would be written.
    QString text(const Document& doc) const;
    void exportPages(const Document& doc) const;
};

} // namespace orv::report
