#pragma once
#include "data/Format.h"
#include "platform/report/Document.h"

namespace orv::report {

// Export filter: an Excel workbook (.xlsx, whatever version is asked). Every text of the pages
// becomes a cell of its own, whatever the options: each text begins a row and a column where it
// begins (texts beginning within the border space of one another line up, unless they would then
// share a cell), and a caption goes to the column of the texts it heads (aligned alike over them,
// standing within their box, or standing over most of them however aligned), so that a column's
// values lie under its header. The ends of texts and the margins add boundaries only where they leave a gap of
// at least the minimum width or height, so a narrow field makes a narrow column, never a joined
// cell. Texts of amount fields are written as numbers, in columns wide enough to show them.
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
