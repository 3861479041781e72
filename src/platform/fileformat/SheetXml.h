#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <vector>

namespace orv::fileformat {

// How a sheet prints.
struct SheetSetup {
    bool landscape = false;
    int paperSize = 9;          // Excel's number: 1 letter, 9 A4
    double margins[4] = {0.7, 0.7, 0.75, 0.75};   // left, right, top, bottom, in inches
};

// The XML of one worksheet of a workbook, made row by row: its columns' widths, its rows in
// order, each row's cells by column, and how it prints. A sheet is made apart from the workbook
// (the sheets of a workbook can be made side by side); cells name their format by the number
// the workbook gave it.
class SheetXml {
public:
    // `selected`: the sheet the workbook opens on. `drain`, when given, takes the XML made so far
    // whenever a row ends past a few tens of kilobytes, so that a large sheet is not held whole.
    SheetXml(bool selected, const SheetSetup& setup, std::function<void(QByteArray&)> drain = {});

    // Column widths, in pixels; before the sheet's first row.
    void setColumnWidth(int col, int pixels);
    // Starts a row (0-based, after the sheet's rows before); height in points, 0 = Excel's.
    void beginRow(int row, double height = 0);
    void number(int col, double value, int format);
    void text(int col, const QString& text, int format);
    // Rows (0-based) that begin a new printed page, given after the rows.
    void setPageBreaks(const std::vector<int>& rows);
    // Merges the cells of a row from one column to another (0-based), the first holding the text.
    void mergeCells(int row, int firstCol, int lastCol);
    // Ends the sheet; its XML, or what is left of it, is then in bytes().
    void finish();
    QByteArray& bytes() { return m_buf; }

private:
    void endRow();
    void startSheetData();
    void cellRef(int col);
    void styleRef(int format);

    QByteArray m_buf;
    std::function<void(QByteArray&)> m_drain;
    SheetSetup m_setup;
    bool m_inData = false;        // the sheet's rows have begun
    bool m_inRow = false;
    int m_row = -1;
    QByteArray m_rowText;         // the row's number as cells name it
    std::vector<int> m_breaks;
    struct Merge {
        int row, firstCol, lastCol;
    };
    std::vector<Merge> m_merges;
    std::map<int, int> m_widths;
};

// XML text: the five marked characters escaped, characters XML cannot hold left out.
void appendXmlEscaped(QByteArray& out, const QString& text);

} // namespace orv::fileformat
