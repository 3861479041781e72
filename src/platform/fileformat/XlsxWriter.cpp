/*
 * Assembles an .xlsx package as entries of a zip archive. Sheets go in first, either streamed
 * through the SheetXml that beginSheet() returns or added already packed, while format() hands out
 * the numbers their cells refer to. finish() then writes the parts that depend on the whole:
 * content types, relationships, the workbook's list of sheets and the styles. Sheets are tied
 * together by position alone: the n-th name belongs to sheet n.xml and to relationship rIdn. One
 * archive entry is open at a time, so starting anything new first ends the sheet in progress.
 */
#include "platform/fileformat/XlsxWriter.h"

#include "platform/fileformat/AppendBytes.h"

#include <QIODevice>
#include <charconv>
#include <cmath>

namespace orv::fileformat {

namespace {

const char kXmlHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const char kMain[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Serves both as the namespace of r:id and as the stem of relationship types, to which
// "/worksheet", "/styles" and "/officeDocument" are added.
const char kRels[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char kPackageRels[] = "http://schemas.openxmlformats.org/package/2006/relationships";

QByteArray escaped(const QString& text)
{
    QByteArray out;
    appendXmlEscaped(out, text);
    return out;
}

void appendNumber(QByteArray& out, double v)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    appendBytes(out, buf, r.ptr - buf);
}

QByteArray num(double v)
{
    QByteArray b;
    appendNumber(b, v);
    return b;
}

// Opaque alpha, then six hex digits padded with zeros: 255 gives FF0000FF.
QByteArray rgb(qint64 c) { return "FF" + QByteArray::number(c & 0xFFFFFF, 16).rightJustified(6, '0').toUpper(); }

} // namespace

XlsxWriter::XlsxWriter(QIODevice& out) : m_zip(out)
{
    m_buf.reserve(1 << 17);
    // The default format has to come first: cells of format 0 carry no style attribute, and
    // stylesXml() thereby makes the default font number 0.
    m_formats.push_back(CellFormat());   // the workbook's own, number 0
    m_formatNumbers.emplace(CellFormat(), 0);
}

int XlsxWriter::format(const CellFormat& f)
{
    if (auto known = m_formatNumbers.find(f); known != m_formatNumbers.end()) return known->second;
    // The number is the format's index in m_formats, and stylesXml() writes the cell formats in
    // that same order, so entries must not be moved or removed.
    const int n = int(m_formats.size());
    m_formats.push_back(f);
    m_formatNumbers.emplace(f, n);
    return n;
}

// Hands the collected XML to the archive's open entry, by default only from 64 KB on, so that
// small appends do not each cause a write.
void XlsxWriter::flush(bool force)
{
    if (!force && m_buf.size() < (1 << 16)) return;
    m_zip.write(m_buf);
    m_buf.clear();
}

// The returned reference is valid until the next beginSheet(), addSheet() or finish(), each of
// which ends this sheet and destroys the object.
SheetXml& XlsxWriter::beginSheet(const QString& name, const SheetSetup& setup)
{
    if (m_sheet) endSheet();
    m_sheetNames << name;
    m_zip.begin(QStringLiteral("xl/worksheets/sheet%1.xml").arg(m_sheetNames.size()));
    // Only a workbook's first sheet is marked as selected. The callback writes into whichever
    // entry is open, so no other entry may begin while the sheet is being filled; truncating the
    // buffer keeps its rows from being written twice.
    m_sheet = std::make_unique<SheetXml>(m_sheetNames.size() == 1, setup, [this](QByteArray& xml) {
        m_zip.write(xml);
        xml.truncate(0);
    });
    return *m_sheet;
}

void XlsxWriter::endSheet()
{
    // finish() does not drain, so the end of the sheet, and all of a small one, is still in
    // bytes() and is written here.
    m_sheet->finish();
    m_zip.write(m_sheet->bytes());
    m_sheet.reset();
}

std::shared_ptr<const XlsxWriter::PackedSheet> XlsxWriter::packSheet(QByteArray xml)
{
    // Touches nothing of the writer, so sheets can be packed on several threads. A failed pack is
    // recorded in the sheet and makes finish() return false once the sheet has been added.
    auto sheet = std::make_shared<PackedSheet>(std::move(xml));
    sheet->pack();
    return sheet;
}

void XlsxWriter::addSheet(const QString& name, std::shared_ptr<const PackedSheet> sheet)
{
    if (m_sheet) endSheet();
    // The part number comes from the count after the name is appended, so the order of the calls
    // sets the order of the sheets, however they were made.
    m_sheetNames << name;
    m_zip.add(QStringLiteral("xl/worksheets/sheet%1.xml").arg(m_sheetNames.size()), std::move(sheet));
}

QByteArray XlsxWriter::stylesXml() const
{
    // fonts and fills as the formats use them, each once
    std::map<std::tuple<bool, bool, double, qint64>, int> fonts;
    std::map<qint64, int> fills;
    std::map<QString, int> patterns;
    QByteArray fontXml, fillXml, patternXml, xfXml;
    auto fontOf = [&](const CellFormat& f) {
        // The size is settled before the lookup, so formats with size 0 and size 11 share one
        // font.
        const auto key = std::make_tuple(f.bold, f.italic, f.pointSize > 0 ? f.pointSize : 11.0, f.color);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        const int n = int(fonts.size());
        fonts.emplace(key, n);
        fontXml += "<font>";
        if (f.bold) fontXml += "<b/>";
        if (f.italic) fontXml += "<i/>";
        fontXml += "<sz val=\"" + num(std::get<2>(key)) + "\"/>";
        fontXml += f.color >= 0 ? "<color rgb=\"" + rgb(f.color) + "\"/>" : QByteArray("<color theme=\"1\"/>");
        fontXml += "<name val=\"Calibri\"/><family val=\"2\"/><scheme val=\"minor\"/></font>";
        return n;
    };
    auto fillOf = [&](qint64 c) {
        if (c < 0) return 0;
        if (auto it = fills.find(c); it != fills.end()) return it->second;
        // Fills 0 and 1 are the fixed "none" and "gray125" written below, so the first colour gets
        // number 2.
        const int n = int(fills.size()) + 2;   // after the two every workbook has
        fills.emplace(c, n);
        fillXml += "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"" + rgb(c) +
                   "\"/><bgColor indexed=\"64\"/></patternFill></fill>";
        return n;
    };
    auto patternOf = [&](const QString& p) {
        if (p.isEmpty()) return 0;
        // These patterns have built-in numbers and need no definition. Custom ones count from 164,
        // the first number free for them: the first new pattern gets 164, the second 165.
        if (p == QLatin1String("0")) return 1;
        if (p == QLatin1String("0.00")) return 2;
        if (p == QLatin1String("#,##0")) return 3;
        if (p == QLatin1String("#,##0.00")) return 4;
        if (auto it = patterns.find(p); it != patterns.end()) return it->second;
        const int n = 164 + int(patterns.size());
        patterns.emplace(p, n);
        patternXml += "<numFmt numFmtId=\"" + QByteArray::number(n) + "\" formatCode=\"" + escaped(p) + "\"/>";
        return n;
    };
    // This pass has to run before the document is put together, because it fills the fragments and
    // the maps whose sizes give the counts below.
    for (const CellFormat& f : m_formats) {
        const int font = fontOf(f), fill = fillOf(f.fill), pattern = patternOf(f.numberPattern);
        xfXml += "<xf numFmtId=\"" + QByteArray::number(pattern) + "\" fontId=\"" + QByteArray::number(font) +
                 "\" fillId=\"" + QByteArray::number(fill) + "\" borderId=\"0\" xfId=\"0\"";
        if (pattern) xfXml += " applyNumberFormat=\"1\"";
        if (font) xfXml += " applyFont=\"1\"";
        if (fill) xfXml += " applyFill=\"1\"";
        if (f.align == CellFormat::General) {
            xfXml += "/>";
            continue;
        }
        // Indexed by the Align value, so the order must match the enum.
        static const char* const names[] = {"general", "left", "center", "right"};
        xfXml += " applyAlignment=\"1\"><alignment horizontal=\"";
        xfXml += names[f.align];
        xfXml += "\"/></xf>";
    }
    QByteArray x = kXmlHead;
    x += "<styleSheet xmlns=\"";
    x += kMain;
    x += "\">";
    // The element is left out when there is no custom pattern, as it may not be empty.
    if (!patterns.empty())
        x += "<numFmts count=\"" + QByteArray::number(qulonglong(patterns.size())) + "\">" + patternXml + "</numFmts>";
    x += "<fonts count=\"" + QByteArray::number(qulonglong(fonts.size())) + "\">" + fontXml + "</fonts>";
    x += "<fills count=\"" + QByteArray::number(qulonglong(fills.size() + 2)) +
         "\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill>" +
         fillXml + "</fills>";
    x += "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>";
    // The single base style that xfId="0" in each cell format points to.
    x += "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>";
    x += "<cellXfs count=\"" + QByteArray::number(qulonglong(m_formats.size())) + "\">" + xfXml + "</cellXfs>";
    x += "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>";
    x += "<dxfs count=\"0\"/><tableStyles count=\"0\"/></styleSheet>";
    return x;
}

bool XlsxWriter::finish()
{
    if (m_sheet) endSheet();
    if (m_sheetNames.isEmpty()) {   // a workbook holds a sheet at least
        beginSheet(QStringLiteral("Sheet1"), SheetSetup());
        endSheet();
    }
    const int sheets = int(m_sheetNames.size());

    m_zip.begin(QStringLiteral("[Content_Types].xml"));
    m_buf += kXmlHead;
    m_buf += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
             "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
             "<Override PartName=\"/xl/workbook.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
             "<Override PartName=\"/xl/styles.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
    for (int i = 1; i <= sheets; ++i) {
        m_buf += "<Override PartName=\"/xl/worksheets/sheet" + QByteArray::number(i) +
                 ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        flush();
    }
    m_buf += "</Types>";
    // Forced, because the next begin() ends this entry and anything left in m_buf would land in
    // the following one.
    flush(true);

    m_zip.begin(QStringLiteral("_rels/.rels"));
    m_buf += kXmlHead;
    m_buf += "<Relationships xmlns=\"";
    m_buf += kPackageRels;
    m_buf += "\"><Relationship Id=\"rId1\" Type=\"";
    m_buf += kRels;
    m_buf += "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    flush(true);

    m_zip.begin(QStringLiteral("xl/workbook.xml"));
    m_buf += kXmlHead;
    m_buf += "<workbook xmlns=\"";
    m_buf += kMain;
    m_buf += "\" xmlns:r=\"";
    m_buf += kRels;
    m_buf += "\"><bookViews><workbookView/></bookViews><sheets>";
    for (int i = 0; i < sheets; ++i) {
        // The r:id has to match the Id written for the same sheet in workbook.xml.rels below.
        m_buf += "<sheet name=\"" + escaped(m_sheetNames[i]) + "\" sheetId=\"" + QByteArray::number(i + 1) +
                 "\" r:id=\"rId" + QByteArray::number(i + 1) + "\"/>";
        flush();
    }
    m_buf += "</sheets></workbook>";
    flush(true);

    m_zip.begin(QStringLiteral("xl/_rels/workbook.xml.rels"));
    m_buf += kXmlHead;
    m_buf += "<Relationships xmlns=\"";
    m_buf += kPackageRels;
    m_buf += "\">";
    for (int i = 1; i <= sheets; ++i) {
        m_buf += "<Relationship Id=\"rId" + QByteArray::number(i) + "\" Type=\"" + kRels +
                 "/worksheet\" Target=\"worksheets/sheet" + QByteArray::number(i) + ".xml\"/>";
        flush();
    }
    // The styles take the first id after the sheets: with three sheets, rId4.
    m_buf += "<Relationship Id=\"rId" + QByteArray::number(sheets + 1) + "\" Type=\"" + kRels +
             "/styles\" Target=\"styles.xml\"/></Relationships>";
    flush(true);

    // Written last, when no more formats can be added for the sheets, so the table covers every
    // number handed out.
    m_zip.begin(QStringLiteral("xl/styles.xml"));
    m_buf += stylesXml();
    flush(true);
    // Waits for the packing and writing steps still queued, so the result covers the whole
    // archive.
    return m_zip.finish();
}

} // namespace orv::fileformat
