#pragma once
#include "platform/report/Document.h"

namespace orv::report {

// Export filter: a multi-page TIFF picture, one page per report page (RGB, LZW-compressed).
class TiffExport {
public:
    QString fileName;
    int dpi = 200;

    void exportPages(const Document& doc) const;
};

} // namespace orv::report
