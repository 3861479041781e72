/*
 * Builds the XML of one worksheet as text appended to m_buf, in the order the spreadsheet schema
 * fixes. The constructor writes the head; the first beginRow(), or finish() if no row came, writes
 * the column widths and opens the row data; cells go straight into the buffer. Merges and page
 * breaks are only collected, because their elements follow the rows, and finish() writes them.
 * Rows and cells have to come in ascending order, since they are neither sorted nor checked here.
 */
#include "platform/fileformat/SheetXml.h"

#include "platform/fileformat/AppendBytes.h"

#include <charconv>
#include <cmath>

namespace orv::fileformat {

namespace {

const char kXmlHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const char kSheetHead[] = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                          "<sheetViews><sheetView";

constexpr qsizetype kDrainSize = 1 << 16;

void appendNumber(QByteArray& out, double v)
{
    // The shortest text that reads back as the same double takes at most 24 characters, so the
    // buffer suffices. to_chars ignores the locale, so the decimal sign is a point.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    appendBytes(out, buf, r.ptr - buf);
}

void appendInt(QByteArray& out, long long v)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    appendBytes(out, buf, r.ptr - buf);
}

// The letters of a column (0 = A), into a buffer; their count.
int columnName(int col, char* out)
{
    char rev[8];
    int n = 0;
    // Column letters count in base 26 without a zero digit, hence the 1 taken off at each step:
    // col 27 gives c = 28, so B, then c = 1, so A, reversed to AB.
    for (int c = col + 1; c > 0 && n < 8; c = (c - 1) / 26) rev[n++] = char('A' + (c - 1) % 26);
    for (int i = 0; i < n; ++i) out[i] = rev[n - 1 - i];
    return n;
}

} // namespace

void appendXmlEscaped(QByteArray& out, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // runs of plain characters are copied whole
    const char* run = utf8.constData();
    const char* const end = run + utf8.size();
    for (const char* p = run; p != end; ++p) {
        const char c = *p;
        // The cast lets UTF-8 bytes from 0x80 up pass where char is signed; they would otherwise
        // compare as negative and be dropped.
        const bool plain = c != '&' && c != '<' && c != '>' && c != '"' &&
                           (uchar(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r');
        if (plain) continue;
        appendBytes(out, run, p - run);
        // The run restarts behind the special character, so one without a case below vanishes from
        // the output.
        run = p + 1;
        switch (c) {
        case '&': appendLiteral(out, "&amp;"); break;
        case '<': appendLiteral(out, "&lt;"); break;
        case '>': appendLiteral(out, "&gt;"); break;
        case '"': appendLiteral(out, "&quot;"); break;
        default: break;   // a character XML cannot hold
        }
    }
    appendBytes(out, run, end - run);
}

SheetXml::SheetXml(bool selected, const SheetSetup& setup, std::function<void(QByteArray&)> drain)
    : m_drain(std::move(drain)), m_setup(setup)
{
    m_buf.reserve(1 << 14);
    appendLiteral(m_buf, kXmlHead);
    appendLiteral(m_buf, kSheetHead);
    if (selected) appendLiteral(m_buf, " tabSelected=\"1\"");
    appendLiteral(m_buf, " workbookViewId=\"0\"/></sheetViews><sheetFormatPr defaultRowHeight=\"15\"/>");
}

void SheetXml::setColumnWidth(int col, int pixels) { m_widths[col] = pixels; }

void SheetXml::startSheetData()
{
    // Only the first call writes anything, so widths set later never reach the XML: cols has to
    // stand before sheetData.
    if (m_inData) return;
    m_inData = true;
    if (!m_widths.empty()) {
        appendLiteral(m_buf, "<cols>");
        // The map gives the columns in ascending order. A width of 64 pixels becomes
        // floor(2340.57) / 256 = 9.140625.
        for (const auto& [col, pixels] : m_widths) {
            // Excel's width is in characters of 7 pixels, to 1/256
            const double width = std::floor(pixels * 256.0 / 7.0) / 256.0;
            appendLiteral(m_buf, "<col min=\"");
            appendInt(m_buf, col + 1);
            appendLiteral(m_buf, "\" max=\"");
            appendInt(m_buf, col + 1);
            appendLiteral(m_buf, "\" width=\"");
            appendNumber(m_buf, width);
            appendLiteral(m_buf, "\" customWidth=\"1\"/>");
        }
        appendLiteral(m_buf, "</cols>");
    }
    appendLiteral(m_buf, "<sheetData>");
}

void SheetXml::beginRow(int row, double height)
{
    startSheetData();
    endRow();
    m_row = row;
    m_rowText.setNum(row + 1);
    m_inRow = true;
    appendLiteral(m_buf, "<row r=\"");
    appendBytes(m_buf, m_rowText);
    m_buf += '"';
    if (height > 0) {
        appendLiteral(m_buf, " ht=\"");
        appendNumber(m_buf, height);
        appendLiteral(m_buf, "\" customHeight=\"1\"");
    }
    m_buf += '>';
}

void SheetXml::endRow()
{
    if (!m_inRow) return;
    appendLiteral(m_buf, "</row>");
    m_inRow = false;
    // The callback has to empty the buffer, or the same bytes would go out again later. As the
    // size is checked only here, one long row can exceed the limit.
    if (m_drain && m_buf.size() >= kDrainSize) m_drain(m_buf);
}

// Leaves the tag open for the style and type; number() and text() close it. Column 2 of row index
// 4 gives the reference C5.
void SheetXml::cellRef(int col)
{
    if (m_rowText.isEmpty()) m_rowText.setNum(m_row + 1);
    char name[8];
    const int n = columnName(col, name);
    appendLiteral(m_buf, "<c r=\"");
    appendBytes(m_buf, name, n);
    appendBytes(m_buf, m_rowText);
    m_buf += '"';
}

void SheetXml::styleRef(int format)
{
    // Format 0 is what a cell without this attribute gets anyway.
    if (format <= 0) return;
    appendLiteral(m_buf, " s=\"");
    appendInt(m_buf, format);
    m_buf += '"';
}

void SheetXml::number(int col, double value, int format)
{
    cellRef(col);
    styleRef(format);
    appendLiteral(m_buf, "><v>");
    appendNumber(m_buf, value);
    appendLiteral(m_buf, "</v></c>");
}

void SheetXml::text(int col, const QString& text, int format)
{
    cellRef(col);
    styleRef(format);
    // The string stands in the cell itself, not in a table shared by the workbook, so a sheet can
    // be made without the others.
    appendLiteral(m_buf, " t=\"inlineStr\"><is><t xml:space=\"preserve\">");
    appendXmlEscaped(m_buf, text);
    appendLiteral(m_buf, "</t></is></c>");
}

void SheetXml::setPageBreaks(const std::vector<int>& rows) { m_breaks = rows; }

void SheetXml::mergeCells(int row, int firstCol, int lastCol)
{
    if (lastCol > firstCol) m_merges.push_back({row, firstCol, lastCol});
}

void SheetXml::finish()
{
    startSheetData();
    endRow();
    appendLiteral(m_buf, "</sheetData>");
    if (!m_merges.empty()) {
        appendLiteral(m_buf, "<mergeCells count=\"");
        appendInt(m_buf, qint64(m_merges.size()));
        appendLiteral(m_buf, "\">");
        char letters[8];
        for (const Merge& merge : m_merges) {
            appendLiteral(m_buf, "<mergeCell ref=\"");
            // The letters are in place before appendBytes() runs, whatever the order of its
            // arguments. Row 4, columns 0 to 2, gives A5:C5.
            appendBytes(m_buf, letters, columnName(merge.firstCol, letters));
            appendInt(m_buf, merge.row + 1);
            appendLiteral(m_buf, ":");
            appendBytes(m_buf, letters, columnName(merge.lastCol, letters));
            appendInt(m_buf, merge.row + 1);
            appendLiteral(m_buf, "\"/>");
        }
        appendLiteral(m_buf, "</mergeCells>");
    }
    const double* m = m_setup.margins;
    appendLiteral(m_buf, "<pageMargins left=\"");
    appendNumber(m_buf, m[0]);
    appendLiteral(m_buf, "\" right=\"");
    appendNumber(m_buf, m[1]);
    appendLiteral(m_buf, "\" top=\"");
    appendNumber(m_buf, m[2]);
    appendLiteral(m_buf, "\" bottom=\"");
    appendNumber(m_buf, m[3]);
    appendLiteral(m_buf, "\" header=\"0.3\" footer=\"0.3\"/><pageSetup paperSize=\"");
    appendInt(m_buf, m_setup.paperSize);
    appendLiteral(m_buf, "\" orientation=\"");
    if (m_setup.landscape) appendLiteral(m_buf, "landscape\"/>");
    else appendLiteral(m_buf, "portrait\"/>");
    if (!m_breaks.empty()) {
        const QByteArray count = QByteArray::number(qulonglong(m_breaks.size()));
        m_buf += "<rowBreaks count=\"" + count + "\" manualBreakCount=\"" + count + "\">";
        for (int r : m_breaks) {
            appendLiteral(m_buf, "<brk id=\"");
            // A break's id is the 1-based number of the row above it, which equals the 0-based
            // index of the row that begins the page.
            appendInt(m_buf, r);
            appendLiteral(m_buf, "\" max=\"16383\" man=\"1\"/>");
        }
        appendLiteral(m_buf, "</rowBreaks>");
    }
    appendLiteral(m_buf, "</worksheet>");
}

} // namespace orv::fileformat
