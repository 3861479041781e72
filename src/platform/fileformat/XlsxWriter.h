#pragma once
#include "platform/fileformat/ZipWriter.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <tuple>
#include <vector>

class QIODevice;

namespace orv::fileformat {

// How a cell looks: its font, colours, alignment and number pattern.
struct CellFormat {
    bool bold = false;
    bool italic = false;
    double pointSize = 0;       // 0 = the workbook's size
    qint64 color = -1;          // 0xRRGGBB, -1 = black
    qint64 fill = -1;           // 0xRRGGBB, -1 = none
    enum Align { General, Left, Center, Right };
    Align align = General;
    QString numberPattern;      // as Excel writes it ("#,##0.00"); empty = general

    auto key() const { return std::tie(bold, italic, pointSize, color, fill, align, numberPattern); }
    bool operator<(const CellFormat& o) const { return key() < o.key(); }
};

// How a sheet prints.
struct SheetSetup {
    bool landscape = false;
    int paperSize = 9;          // Excel's number: 1 letter, 9 A4
    double margins[4] = {0.7, 0.7, 0.75, 0.75};   // left, right, top, bottom, in inches
};

// Writes an Excel workbook (.xlsx) to a device as it is made: sheets one after another, their
// rows in order, each row's cells by column. A sheet's XML is deflated into the file as it is
// written, so memory holds one row, the sheets' names and the formats used, whatever the size.
class XlsxWriter {
public:
    explicit XlsxWriter(QIODevice& out);

    // The number of a format for cells; the same format gives the same number.
    int format(const CellFormat& f);

    void beginSheet(const QString& name, const SheetSetup& setup);
    // Column widths, in pixels; before the sheet's first row.
    void setColumnWidth(int col, int pixels);
    // Starts a row (0-based, after the sheet's rows before); height in points, 0 = Excel's.
    void beginRow(int row, double height = 0);
    void number(int col, double value, int format);
    void text(int col, const QString& text, int format);
    // Rows (0-based) that begin a new printed page, given after the rows.
    void setPageBreaks(const std::vector<int>& rows);

    // Writes what is left; false when a write to the device failed (the device tells why).
    bool finish();

private:
    void endRow();
    void endSheet();
    void startSheetData();
    void flush(bool force = false);
    void cellRef(int col);
    void styleRef(int format);
    QByteArray stylesXml() const;

    ZipWriter m_zip;
    QByteArray m_buf;             // XML not yet handed to the archive
    QStringList m_sheetNames;
    bool m_inSheet = false;
    bool m_inData = false;        // the sheet's rows have begun
    bool m_inRow = false;
    int m_row = -1;
    QByteArray m_rowText;         // the row's number as cells name it
    std::vector<QByteArray> m_styleRefs;   // a cell's style attribute by format number
    SheetSetup m_setup;
    std::vector<int> m_breaks;
    std::map<int, int> m_widths;
    std::map<CellFormat, int> m_formatNumbers;
    std::vector<CellFormat> m_formats;
    std::vector<QByteArray> m_columnNames;
};

} // namespace orv::fileformat
