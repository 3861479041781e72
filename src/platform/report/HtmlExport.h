#pragma once
#include "platform/report/Document.h"

namespace orv::report {

// Export filter: HTML pages. File names start with the prefix: "<prefix>.html" holds every
// page, or, for multi-page output, "<prefix>1.html", "<prefix>2.html", ... one page each.
// Pictures (and charts) go to the images folder as PNG files. Options add a style sheet
// "<prefix>.css", a table of contents "<prefix>_toc.html" (or "<prefix>_toc.xml"), a frameset
// "<prefix>_frames.html" with the contents beside the pages, or, instead of separate files, one
// MIME archive "<prefix>.mht" that holds them all.
class HtmlExport {
public:
    QString fileNamePrefix;
    QString htmlOutputPath;          // folder of the pages
    QString auxOutputPath;           // folder of the pictures
    QString charSet;                 // empty: utf-8
    QString title;
    int htmlVersion = 1;             // 0 HTML 3.2 (flowing tables), 1 dynamic HTML (placed as on paper)
    int tocFormat = 0;               // 0 none, 1 simple HTML, 2 dynamic HTML, 3 XML
    bool createCssFile = false;
    bool createFramesetPage = false;
    bool mimeArchive = false;
    bool multiPage = true;

    // The files written by the last export (full paths).
    QStringList writtenFiles() const { return m_written; }
    void exportPages(const Document& doc);

private:
    QStringList m_written;
};

} // namespace orv::report
