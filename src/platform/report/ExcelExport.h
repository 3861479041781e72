#pragma once
#include "data/Format.h"
#include "platform/report/Document.h"

namespace orv::report {

// Export filter: an Excel workbook (.xlsx, whatever version is asked). The texts of the pages
// become cells: every text has a cell of its own, begun where the text begins (texts within the
// border space of one another on one line of the sheet, or in one column, line up); the ends of
// texts and the margins add boundaries where they leave gaps of at least the minimum width or
// height. Texts of amount fields are written as numbers.
class ExcelExport {
public:
    QString fileName;
    int fileVersion = 8;              // 2, 3, 4, 5, 7 or 8: every version is written as .xlsx
    bool autoRowHeight = true;        // leave row heights to Excel (else the layout's heights)
    int borderSpace = 59;             // twips
    bool doubleBoundaries = true;     // right edges of texts are boundaries too
    bool generatePageBreaks = true;   // a page break where each report page begins
    int minColumnWidth = 1011;        // twips
    int minRowHeight = 128;           // twips
    bool multiSheet = true;           // one worksheet per page
    bool showMarginSpace = true;      // keep the page margins as empty cells
    bool trimEmptySpace = true;       // leave out empty rows and columns
    // The separators the pages' numbers were printed with, taken where the export is made (on
    // the application's thread): the pages may be written on a thread of their own.
    NumberSeparators separators = NumberSeparators::ofSession();

    void exportPages(const Document& doc) const;
};

} // namespace orv::report
