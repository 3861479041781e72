#pragma once
#include "platform/fileformat/SheetXml.h"
#include "platform/fileformat/ZipWriter.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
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

// Writes an Excel workbook (.xlsx) to a device as it is made: sheets one after another, each
// written as it is made or made apart whole. A sheet's XML is deflated into the file as it
// comes, so memory holds a few rows or sheets, the sheets' names and the formats used, whatever
// the size.
class XlsxWriter {
public:
    explicit XlsxWriter(QIODevice& out);

    // The number of a format for cells; the same format gives the same number.
    int format(const CellFormat& f);

    // Starts a sheet written as it is made: its rows go into the file as they come, so a large
    // sheet is not held whole. The sheet given is filled until the next sheet or the end.
    SheetXml& beginSheet(const QString& name, const SheetSetup& setup);
    // A sheet made whole apart (the XML of a finished SheetXml), packed on the thread that made
    // it, and added in its place.
    using PackedSheet = ZipWriter::Packed;
    static std::shared_ptr<const PackedSheet> packSheet(QByteArray xml);
    void addSheet(const QString& name, std::shared_ptr<const PackedSheet> sheet);
    // The sheets begun or added so far.
    int sheetCount() const { return int(m_sheetNames.size()); }

    // Writes what is left; false when a write to the device failed (the device tells why).
    bool finish();

private:
    void endSheet();
    void flush(bool force = false);
    QByteArray stylesXml() const;

    ZipWriter m_zip;
    QByteArray m_buf;             // XML not yet handed to the archive
    QStringList m_sheetNames;
    std::unique_ptr<SheetXml> m_sheet;   // the sheet being written
    std::map<CellFormat, int> m_formatNumbers;
    std::vector<CellFormat> m_formats;
};

} // namespace orv::fileformat
