// Each export filter writes a file that a real reader accepts and finds the report's texts in.
#include "platform/report/ReportTestSupport.h"

#include "data/Currency.h"
#include "platform/report/ExcelExport.h"
#include "platform/report/ExportSupport.h"
#include "platform/report/HtmlExport.h"
#include "platform/report/PdfExport.h"
#include "platform/report/RtfExport.h"
#include "platform/report/TextExport.h"
#include "platform/report/TiffExport.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::report;
using orv::test::runTool;

namespace {

// Two pages: a title, 30 lines of a name and an amount (20 to a page), "Page  n" below.
PageCollection sampleReport()
{
    // Layout and handlers are set before run(), which makes the pages. They are used after r is
    // destroyed.
    test::TestReport r;
    r.caption = "Export Test";
    QList<QVariantList> rows;
    // Raw amounts count ten-thousandths: 12345000 reads back as 1,234.50 in row 1, and 370350000
    // as 37,035.00 in row 30. Names are padded to two digits, so that a search for "Row 01" cannot
    // match a later row.
    for (int i = 1; i <= 30; ++i)
        rows.append({QString("Row %1").arg(i, 2, 10, QChar('0')), QVariant::fromValue(Currency::fromRaw(12345000LL * i))});
    r.setRows({"name", "amount"}, rows);
    r.layout = [](test::TestReport& rep) {
        rep.pageHeader().height = 400;
        Label& t = rep.pageHeader().addLabel("title", 0, 0, 6000, 360, "Export Test Report");
        t.setBold();
        t.setFontSize(12);
        // The logo stands in the page header, so it comes once on each page; the HTML tests count
        // two pictures for the two pages.
        Image& logo = rep.pageHeader().addImage("logo", 7000, 0, 400, 400);
        logo.picture = QImage(40, 40, QImage::Format_RGB32);
        // One flat colour keeps the PNG file under 1000 bytes, which HtmlFilesAreWrittenAllOrNone
        // relies on.
        logo.picture.fill(QColor(30, 90, 200));
        rep.detail().height = 600;
        rep.detail().addField("name", 0, 0, 2000, 300, "name");
        Field& a = rep.detail().addField("amount", 3000, 0, 2000, 300, "amount");
        a.currency = true;
        a.outputFormat = "##,###,###,##0.00";
        a.alignment = Qt::AlignRight | Qt::AlignVCenter;
        // Runs as a detail line is formatted, so the entry takes that row's name. The contents
        // file shows "Row 30" alone as its link text, without the "Rows" before the backslash.
        rep.detail().onFormat = [&rep] { rep.addTocEntry("Rows\\" + rep.text("name")); };
        rep.pageFooter().height = 300;
        Label& page = rep.pageFooter().addLabel("page", 0, 0, 2000, 300, "Page");
        // The page number differs from page to page, so the caption is written anew before each
        // footer prints.
        rep.pageFooter().onBeforePrint = [&rep, &page] { page.caption = "Page  " + QString::number(rep.pageNumber()); };
    };
    r.run();
    return r.pages();
}

// A file that cannot be opened gives empty bytes, so a missing export shows up as a failed check
// on its content.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The cells of every sheet as openpyxl reads them: {sheet: [[row, col, value, is_number]...]}
QJsonObject xlsxCells(const QString& path)
{
    // With -c, Python puts the path in sys.argv[1]. Each sheet title maps to an object with
    // "cells", empty ones left out, and "breaks", the count of manual row breaks.
    const QString script = QStringLiteral(
        "import json,sys,openpyxl\n"
        "wb=openpyxl.load_workbook(sys.argv[1])\n"
        "out={}\n"
        "for ws in wb.worksheets:\n"
        "  out[ws.title]={'cells':[[c.row,c.column,c.value,isinstance(c.value,(int,float))] for r in ws.iter_rows() for c in r if c.value is not None],"
        "'breaks':len(ws.row_breaks.brk)}\n"
        "print(json.dumps(out))\n");
    // Output that is no JSON object becomes an empty object, which then fails the callers' checks
    // on the sheets.
    return QJsonDocument::fromJson(runTool(test::python(), {"-c", script, path}).toUtf8()).object();
}

} // namespace

// Each test gets a fixture of its own, so its files go to a fresh temporary folder that is removed
// afterwards.
class ReportExports : public ::testing::Test {
protected:
    // 30 rows at 20 to a page make two pages. A failed ASSERT here keeps the test body from
    // running, so no test works on a wrong sample.
    void SetUp() override { doc = sampleReport(); ASSERT_EQ(doc->pages.size(), 2); }
    QString file(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
    PageCollection doc;
};

TEST_F(ReportExports, PdfKeepsTheTextsAsText)
{
    PdfExport pdf;
    pdf.fileName = file("report.pdf");   // used as given
    pdf.exportPages(*doc);
    // The "-" sends the text to standard output, where runTool picks it up. Text drawn as shapes
    // or as a picture would not come out here.
    const QString text = runTool("pdftotext", {"-layout", pdf.fileName, "-"});
    EXPECT_TRUE(text.contains("Export Test Report")) << text.toStdString();
    EXPECT_TRUE(text.contains("Row 01"));
    EXPECT_TRUE(text.contains("Row 30"));
    // The amount of row 30, so the last line of the second page is covered with its thousands
    // separator.
    EXPECT_TRUE(text.contains("37,035.00")) << text.toStdString();
    EXPECT_TRUE(text.contains("Page  2") || text.contains("Page 2"));
    EXPECT_EQ(runTool("pdfinfo", {pdf.fileName}).contains(QRegularExpression("Pages:\\s+2")), true);
}

TEST_F(ReportExports, ExcelWritesCellsWithAmountsAsNumbers)
{
    ExcelExport xls;
    xls.fileName = file("report.xlsx");
    xls.exportPages(*doc);
    QJsonObject sheets = xlsxCells(xls.fileName);
    ASSERT_EQ(sheets.keys(), QStringList({"Page 1", "Page 2"}));
    // "Row 01" and its amount share a row; the amount is a number
    bool found = false;
    const QJsonArray cells = sheets["Page 1"].toObject()["cells"].toArray();
    for (const QJsonValue& v : cells) {
        const QJsonArray c = v.toArray();
        // toString() gives an empty string for a number, so amount cells are passed over here.
        if (c[2].toString() != "Row 01") continue;
        for (const QJsonValue& w : cells) {
            const QJsonArray d = w.toArray();
            // Same row, further right and numeric: an amount written as the text "1,234.50" would
            // have false in d[3] and leave found unset.
            if (d[0] == c[0] && d[1].toInt() > c[1].toInt() && d[3].toBool()) {
                EXPECT_DOUBLE_EQ(d[2].toDouble(), 1234.5);
                found = true;
            }
        }
    }
    EXPECT_TRUE(found);

    // one sheet: both pages, a page break between them
    xls.multiSheet = false;
    // A new name keeps the second export apart from the first, as the same filter object is used
    // again with only multiSheet changed.
    xls.fileName = file("one.xlsx");
    xls.exportPages(*doc);
    sheets = xlsxCells(xls.fileName);
    ASSERT_EQ(sheets.size(), 1);
    const QJsonObject only = sheets.begin().value().toObject();
    QStringList texts;
    // Going through QVariant turns numbers into text too, where QJsonValue::toString() would give
    // an empty string.
    for (const QJsonValue& v : only["cells"].toArray()) texts << v.toArray()[2].toVariant().toString();
    EXPECT_TRUE(texts.contains("Row 01"));
    EXPECT_TRUE(texts.contains("Row 30"));
    EXPECT_EQ(only["breaks"].toInt(), 1);
}

TEST_F(ReportExports, ExcelKeepsEachFieldInACellOfItsOwnWhateverTheMinimumWidth)
{
    // name at 0 and amount at 3000: a narrow minimum or a wide one, with the ends of texts as
    // boundaries or not, the name and the amount keep a cell each, the amount a number
    for (const int minWidth : {0, 1011, 4000, 20000})
        for (const bool ends : {false, true}) {
            SCOPED_TRACE(QString("minimum %1, ends %2").arg(minWidth).arg(ends).toStdString());
            ExcelExport xls;
            xls.showMarginSpace = false;
            xls.doubleBoundaries = ends;
            xls.minColumnWidth = minWidth;
            xls.fileName = file(QString("min%1-%2.xlsx").arg(minWidth).arg(ends));
            xls.exportPages(*doc);
            const QJsonArray cells = xlsxCells(xls.fileName)["Page 1"].toObject()["cells"].toArray();
            // Collects the whole worksheet row that holds "Row 01". openpyxl gives the cells of a
            // row from left to right, so the name comes at 0 and the amount at 1.
            QJsonArray row01;
            for (const QJsonValue& v : cells)
                if (v.toArray()[2].toVariant().toString() == "Row 01")
                    for (const QJsonValue& w : cells)
                        if (w.toArray()[0] == v.toArray()[0]) row01.append(w);
            // Exactly two cells: one would mean that name and amount were merged, more that
            // something else fell in their row. It must hold before row01[1] is read.
            ASSERT_EQ(row01.size(), 2) << QJsonDocument(row01).toJson().toStdString();
            EXPECT_TRUE(row01[1].toArray()[3].toBool());
            EXPECT_DOUBLE_EQ(row01[1].toArray()[2].toDouble(), 1234.5);
        }
}

TEST_F(ReportExports, RtfIsReadByUnrtf)
{
    RtfExport rtf;
    rtf.fileName = file("report.rtf");
    rtf.exportPages(*doc);
    const QString text = runTool("unrtf", {"--text", rtf.fileName});
    EXPECT_TRUE(text.contains("Export Test Report")) << text.toStdString();
    EXPECT_TRUE(text.contains("Row 01"));
    // RTF carries the amount as formatted text, so it is looked for with its separators, not as a
    // number.
    EXPECT_TRUE(text.contains("1,234.50"));
    EXPECT_TRUE(text.contains("Row 30"));
}

TEST_F(ReportExports, TiffHasOnePicturePerPage)
{
    TiffExport tif;
    tif.fileName = file("report.tif");
    tif.exportPages(*doc);
    // tiffinfo prints one "TIFF Directory" heading for each picture in the file, so counting the
    // headings counts the pages.
    const QString info = runTool("tiffinfo", {tif.fileName});
    EXPECT_EQ(info.count("TIFF Directory"), 2) << info.toStdString();
}

TEST_F(ReportExports, TextLinesWithTheDelimiter)
{
    TextExport txt;
    txt.fileName = file("report.txt");
    txt.textDelimiter = ";";
    txt.exportPages(*doc);
    QString text = QString::fromUtf8(readAll(txt.fileName));
    // The line breaks on both sides show that the delimiter stands only between the two fields,
    // not before the first or after the last.
    EXPECT_TRUE(text.contains("\nRow 01;1,234.50\n"));
    EXPECT_TRUE(text.contains("\n\n"));   // the space between lines and pages

    // The same file name is used again: the new export must replace the old file, or the byte
    // order mark would not come first.
    txt.suppressEmptyLines = true;
    txt.textDelimiter = "";
    txt.unicode = true;
    txt.exportPages(*doc);
    const QByteArray bytes = readAll(txt.fileName);
    // FF FE marks UTF-16 with the low byte first. The ASSERT also guards the next line, which
    // skips two bytes and would go wrong on an empty file.
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    // With an empty delimiter the fields join directly: "Row 01" and "1,234.50" give "Row
    // 011,234.50".
    EXPECT_TRUE(text.contains("\nRow 011,234.50\n"));
    EXPECT_FALSE(text.contains("\n\n"));
}

TEST_F(ReportExports, HtmlPagesContentsAndArchive)
{
    HtmlExport html;
    html.fileNamePrefix = "rep";
    html.htmlOutputPath = file("html");
    // A folder below the page folder, so pages must refer to their pictures by the relative path
    // images/.
    html.auxOutputPath = file("html/images");
    html.tocFormat = 1;
    html.createCssFile = true;
    html.createFramesetPage = true;
    html.exportPages(*doc);
    for (const char* name : {"rep1.html", "rep2.html", "rep.css", "rep_toc.html", "rep_frames.html", "images/rep_img1.png"})
        EXPECT_TRUE(QFile::exists(file(QString("html/") + name))) << name;
    const QString page1 = QString::fromUtf8(readAll(file("html/rep1.html")));
    EXPECT_TRUE(page1.contains("Row 01"));
    EXPECT_TRUE(page1.contains("src=\"images/rep_img1.png\""));
    EXPECT_TRUE(page1.contains("href=\"rep.css\""));
    const QString toc = QString::fromUtf8(readAll(file("html/rep_toc.html")));
    // Row 30 is on the second page, so its entry must lead to that page's file and anchor and open
    // in the frame named "page".
    EXPECT_TRUE(toc.contains("href=\"rep2.html#page2\" target=\"page\">Row 30<"));

    // one page of HTML 3.2 with an XML contents file
    HtmlExport flat;
    flat.fileNamePrefix = "flat";
    flat.htmlOutputPath = file("flat");
    flat.htmlVersion = 0;
    flat.multiPage = false;
    flat.tocFormat = 3;
    flat.exportPages(*doc);
    // The exact list shows that both pages went into one file, that pictures land beside it when
    // no auxOutputPath is set, and that no style sheet or frameset came along.
    EXPECT_EQ(QDir(file("flat")).entryList(QDir::Files), QStringList({"flat.html", "flat_img1.png", "flat_img2.png", "flat_toc.xml"}));
    EXPECT_TRUE(QString::fromUtf8(readAll(file("flat/flat.html"))).contains("Row 30"));

    // a MIME archive: one file, nothing beside it
    HtmlExport mht;
    mht.fileNamePrefix = "arch";
    mht.htmlOutputPath = file("mht");
    QDir().mkpath(mht.htmlOutputPath);
    mht.mimeArchive = true;
    mht.exportPages(*doc);
    // Pictures are parts of the archive, so a loose picture file in the folder would fail this
    // check.
    EXPECT_EQ(QDir(file("mht")).entryList(QDir::Files), QStringList{"arch.mht"});
    const QByteArray archive = readAll(file("mht/arch.mht"));
    EXPECT_TRUE(archive.startsWith("MIME-Version: 1.0"));
    EXPECT_EQ(archive.count("Content-Location:"), 4);   // two pages, two pictures

    // an unknown character set is refused before anything is written
    HtmlExport bad;
    bad.fileNamePrefix = "bad";
    bad.htmlOutputPath = file("bad");
    bad.charSet = "no-such-charset";
    EXPECT_THROW(bad.exportPages(*doc), ExportError);
    EXPECT_FALSE(QFile::exists(file("bad/bad1.html")));
}

TEST_F(ReportExports, HtmlFilesAreWrittenAllOrNone)
{
    // the pictures fit on the disk, the pages do not: no picture is left without its page
    HtmlExport html;
    html.fileNamePrefix = "rep";
    html.htmlOutputPath = file("html");
    html.createCssFile = true;
    {
        // The limit of 1000 lies between the size of a picture and that of a page; the last two
        // checks of this test hold the sample to that. The inner block lifts the limit before the
        // second export.
        test::FullDisk full(1000);
        EXPECT_THROW(html.exportPages(*doc), ExportError);
    }
    // Hidden files are listed too, so a leftover temporary file with a leading dot would be found.
    // Joined into one string, the names show in the failure message.
    EXPECT_EQ(QDir(file("html")).entryList(QDir::Files | QDir::Hidden).join(", "), "");
    EXPECT_TRUE(html.writtenFiles().isEmpty());
    // The same object exports again after its failure, so nothing of the failed run may stand in
    // the way.
    html.exportPages(*doc);
    EXPECT_EQ(QDir(file("html")).entryList(QDir::Files), QStringList({"rep.css", "rep1.html", "rep2.html", "rep_img1.png", "rep_img2.png"}));
    EXPECT_LT(QFileInfo(file("html/rep_img1.png")).size(), 1000);
    EXPECT_GT(QFileInfo(file("html/rep1.html")).size(), 1000);
}

TEST_F(ReportExports, AFileThatCannotBeWrittenIsAnError)
{
    const QString missing = file("no/such/folder/out");
    // Runs one export and gives the number of its ExportError, or 0 if nothing was thrown, so a
    // silent failure differs from 75. Any other exception passes through and fails the test.
    auto number = [&](auto&& exportFn) {
        try {
            exportFn();
        } catch (const ExportError& e) {
            return e.number();
        }
        return 0;
    };
    PdfExport pdf;
    pdf.fileName = missing;
    ExcelExport xls;
    xls.fileName = missing;
    RtfExport rtf;
    rtf.fileName = missing;
    TiffExport tif;
    tif.fileName = missing;
    TextExport txt;
    txt.fileName = missing;
    // The five single-file filters must report the same number, so a caller can treat a file that
    // cannot be written alike for each format.
    EXPECT_EQ(number([&] { pdf.exportPages(*doc); }), 75);
    EXPECT_EQ(number([&] { xls.exportPages(*doc); }), 75);
    EXPECT_EQ(number([&] { rtf.exportPages(*doc); }), 75);
    EXPECT_EQ(number([&] { tif.exportPages(*doc); }), 75);
    EXPECT_EQ(number([&] { txt.exportPages(*doc); }), 75);
}
