#pragma once
#include "platform/report/Document.h"

namespace orv::report {

// Export filter: Rich Text Format, written directly. Each line of a page becomes a paragraph
// with tab stops at the places of its texts, its space above keeping the vertical layout;
// pages end with a page break. Pictures, lines and backgrounds are not written.
class RtfExport {
public:
    QString fileName;

    QByteArray rtf(const Document& doc) const;
    void exportPages(const Document& doc) const;
};

} // namespace orv::report
