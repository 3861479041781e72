// The PDF file the reports are exported to, read back by a real reader: texts where they were
// laid out and searchable, shapes at their places, pictures stored once, failures reported.
#include "platform/report/ReportTestSupport.h"

#include "platform/fileformat/PdfFile.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/PdfExport.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::report;
using namespace orv::fileformat;
using orv::test::runTool;

namespace {

// Callers pass only the horizontal alignment; Qt::AlignVCenter is always added, so each text is
// centred in the height of its box. The rectangle is in twips, 1440 to the inch.
PageItem textItem(const QRect& twips, const QString& text, int alignment, bool bold = false)
{
    PageItem it;
    it.type = PageItem::Type::Text;
    it.rect = twips;
    it.text = text;
    it.font = QFont("Arial", 10);
    it.font.setBold(bold);
    it.alignment = alignment | Qt::AlignVCenter;
    return it;
}

// The box is measured from the top left of the sheet, so a larger y is further down. An item at
// 1440 twips is therefore expected at 72.
struct Word {
    QString text;
    QRectF box;   // points
};

// The words of page 1 with their boxes, as the reader finds them.
QList<Word> words(const QString& pdf)
{
    // Captures 1 to 4 are the corners and 5 is the text. The text is taken as it stands in the
    // HTML, so a character such as an ampersand would stay escaped; the tests use none.
    static const QRegularExpression word(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    QList<Word> out;
    const QString html = runTool("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    // When the tool does not run, its marker text holds no word element, so the list comes back
    // empty and the size checks in the tests fail.
    for (auto m = word.globalMatch(html); m.hasNext();) {
        const auto w = m.next();
        out.append({w.captured(5), QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                                          QPointF(w.captured(3).toDouble(), w.captured(4).toDouble()))});
    }
    return out;
}

class PdfFileTest : public ::testing::Test {
protected:
    // Each call writes the same out.pdf, so a returned path holds the latest export only. A test
    // that exports twice must read the first result before the second call.
    QString exported(const Document& doc, int jpegQuality = 75)
    {
        PdfExport pdf;
        pdf.fileName = dir.filePath("out.pdf");
        pdf.jpegQuality = jpegQuality;
        pdf.exportPages(doc);
        return pdf.fileName;
    }
    // GoogleTest builds a new fixture for each test, so files are not shared between tests, and
    // the directory is removed with the fixture.
    QTemporaryDir dir;
};

TEST_F(PdfFileTest, TextsStandWhereTheyWereLaidOutAndAreFoundByTheirCharacters)
{
    Document doc;
    doc.title = "Orçamento anual";
    Page page;
    // twips: a point is 20
    page.items << textItem(QRect(1440, 1440, 4000, 300), "Direção de Operações", Qt::AlignLeft)
               << textItem(QRect(1440, 2000, 4000, 300), "234,567,890.12", Qt::AlignRight)
               << textItem(QRect(1440, 2600, 4000, 300), "Total", Qt::AlignHCenter, true);
    doc.pages << page;
    const QString pdf = exported(doc);

    const QList<Word> found = words(pdf);
    QStringList texts;
    for (const Word& w : found) texts << w.text;
    EXPECT_EQ(texts, QStringList({"Direção", "de", "Operações", "234,567,890.12", "Total"}));
    // The reader splits at spaces, so the first text takes indices 0 to 2, the figure is 3 and
    // "Total" is 4. Stopping here on a wrong count keeps the indexing below within the list.
    ASSERT_EQ(found.size(), 5);
    // left-aligned from its box's left edge, right-aligned to its right edge, centred between
    EXPECT_NEAR(found[0].box.left(), 72.0, 1.0);
    // The box spans 4000 twips, or 200 points, so its right edge is at 72 + 200 = 272 and its
    // middle at 172.
    EXPECT_NEAR(found[3].box.right(), 72.0 + 200.0, 1.0);
    EXPECT_NEAR((found[4].box.left() + found[4].box.right()) / 2, 72.0 + 100.0, 1.0);
    // within their boxes' heights, in the order they were laid out
    EXPECT_GT(found[0].box.top(), 72.0 - 1);
    // A box 300 twips high is 15 points; one more point of slack is left at either end. The second
    // text starts at 2000 / 20 = 100 points.
    EXPECT_LT(found[0].box.bottom(), 72.0 + 15 + 1);
    EXPECT_GT(found[3].box.top(), 100.0 - 1);
    EXPECT_LT(found[3].box.bottom(), 100.0 + 15 + 1);

    // every font is in the file, and the title is the document's
    const QString fonts = runTool("pdffonts", {pdf});
    // The pattern reads the embedded, subset and Unicode columns of pdffonts: the first and last
    // must be yes, the middle may be either. Two rows are expected, the regular face and the bold
    // one.
    EXPECT_EQ(fonts.count(QRegularExpression("\\byes\\s+(yes|no)\\s+yes\\b")), 2) << fonts.toStdString();
    EXPECT_TRUE(runTool("pdfinfo", {pdf}).contains("Orçamento anual"));
}

TEST_F(PdfFileTest, FillsFramesAndLinesStandAtTheirPlacesOnTheSheet)
{
    Document doc;
    Page page;
    PageItem fill;
    fill.type = PageItem::Type::Fill;
    fill.rect = QRect(1440, 1440, 2880, 1440);   // 1 inch from the top left, 2 by 1 inches
    fill.fill = QColor(0, 160, 0);
    PageItem line;
    line.type = PageItem::Type::Line;
    line.line = QLine(1440, 4320, 4320, 4320);   // 3 inches down, 2 inches long
    line.penWidth = 60;
    line.color = QColor(200, 0, 0);
    page.items << fill << line;
    doc.pages << page;
    const QString pdf = exported(doc);

    // At 72 dots to the inch a pixel is a point, so twips divided by 20 give pixel positions. With
    // -singlefile the tool adds no page number to the name, which makes it sheet.png.
    runTool("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, dir.filePath("sheet")});
    const QImage sheet(dir.filePath("sheet.png"));
    ASSERT_FALSE(sheet.isNull());
    EXPECT_EQ(sheet.width(), 612);   // letter
    // The fill covers x 72 to 216 and y 72 to 144, so (144, 108) is its centre. The next two
    // samples lie 12 pixels outside its left and top edges and must be bare paper.
    EXPECT_EQ(QColor(sheet.pixel(144, 108)).rgb(), QColor(0, 160, 0).rgb());
    EXPECT_EQ(QColor(sheet.pixel(60, 108)).rgb(), QColor(Qt::white).rgb());
    EXPECT_EQ(QColor(sheet.pixel(144, 60)).rgb(), QColor(Qt::white).rgb());
    // The line runs at y = 4320 / 20 = 216 from x 72 to 216, and this is its midpoint. The sample
    // 14 pixels lower shows that the stroke does not spread that far.
    EXPECT_EQ(QColor(sheet.pixel(144, 216)).red(), 200);
    EXPECT_EQ(QColor(sheet.pixel(144, 230)).rgb(), QColor(Qt::white).rgb());
}

TEST_F(PdfFileTest, APictureOnEveryPageIsStoredOnceAtTheQualityAsked)
{
    QImage logo(40, 40, QImage::Format_RGB32);
    logo.fill(QColor(30, 90, 200));
    Document doc;
    for (int p = 0; p < 3; ++p) {
        Page page;
        PageItem it;
        it.type = PageItem::Type::Image;
        it.rect = QRect(1440, 1440, 800, 800);
        it.image = logo;
        page.items << it << textItem(QRect(1440, 3000, 3000, 300), QString("Page %1").arg(p + 1), Qt::AlignLeft);
        doc.pages << page;
    }
    struct Case {
        int quality;
        QString encoding;
    };
    // The same pages are exported at two qualities: 75 must give a JPEG stream, while at 100
    // pdfimages must report "image", its word for a picture not held in a JPEG or similar format.
    for (const Case& c : {Case{75, "jpeg"}, Case{100, "image"}}) {
        const QString list = runTool("pdfimages", {"-list", exported(doc, c.quality)});
        // The first two lines are the column heads and the rule under them. What remains is one
        // row for each time a picture is drawn, even when the stored object is the same.
        const QStringList rows = list.split('\n', Qt::SkipEmptyParts).mid(2);
        ASSERT_EQ(rows.size(), 3) << list.toStdString();   // drawn on three pages
        QSet<QString> objects;
        for (const QString& row : rows) {
            const QStringList cells = row.simplified().split(' ');
            objects << cells.value(10);   // the object number
            EXPECT_EQ(cells.value(8), c.encoding) << row.toStdString();
        }
        // Three rows naming one object number mean the pages share a single stored picture; a copy
        // for each page would give three numbers.
        EXPECT_EQ(objects.size(), 1) << list.toStdString();
    }
}

TEST_F(PdfFileTest, ALineWrittenWithoutLayoutStandsWhereThePainterLaysItOut)
{
    struct Line {
        const char* family;
        int pixels;
        bool bold;
        int alignment;
        QString text;
    };
    const QList<Line> lines = {
        {"Arial", 167, false, Qt::AlignLeft | Qt::AlignVCenter, "Direção de Operações"},
        {"Arial", 167, true, Qt::AlignRight | Qt::AlignVCenter, "-234,567,890.12"},
        {"Times New Roman", 133, false, Qt::AlignHCenter | Qt::AlignTop, "Total Annual Budget"},
        {"Courier New", 200, false, Qt::AlignRight | Qt::AlignBottom, "Wide  apart"},
        {"DejaVu Sans", 150, true, Qt::AlignHCenter | Qt::AlignBottom, "Ação (1992)"},
    };
    // Both runs use the same fonts, boxes and texts and differ only in the call that draws, so the
    // painter's own layout serves as the reference for drawLine.
    auto write = [&](const QString& name, bool direct) {
        QFile out(dir.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        PdfFile pdf(out, PageSetup().pageLayout(), 1200);
        QPainter p(&pdf);
        double top = 1200;
        for (const Line& l : lines) {
            QFont font(l.family);
            font.setPixelSize(l.pixels);
            font.setBold(l.bold);
            // Hinting and shaping are turned off for both runs, so neither grid fitting nor
            // shaping rules move the painter's glyphs away from plain widths.
            font.setHintingPreference(QFont::PreferNoHinting);
            font.setStyleStrategy(QFont::PreferNoShaping);
            const QRectF box(1200, top, 6000, 400);
            // Boxes are 400 units high and start 500 apart, so neighbouring lines stay clear of
            // each other whichever vertical alignment they have.
            top += 500;
            if (direct) {
                EXPECT_TRUE(pdf.drawLine(p, box, l.alignment, l.text, font, Qt::black)) << l.text.toStdString();
            } else {
                p.setFont(font);
                p.drawText(box, l.alignment | Qt::TextSingleLine, l.text);
            }
        }
        p.end();
        // The painter, the PDF and the file are all destroyed on return, so the file is flushed
        // and closed before the reader opens it.
        return out.fileName();
    };
    const QList<Word> laidOut = words(write("painter.pdf", false)), direct = words(write("direct.pdf", true));
    ASSERT_EQ(direct.size(), laidOut.size());
    // The five texts hold 3 + 1 + 3 + 2 + 2 words. Without this fixed count, two equally empty
    // results would pass as a match.
    ASSERT_EQ(direct.size(), 11);
    for (int i = 0; i < direct.size(); ++i) {
        EXPECT_EQ(direct[i].text, laidOut[i].text);
        // One unit at 1200 to the inch is 72 / 1200 = 0.06 points, so the tolerance is less than a
        // single unit.
        EXPECT_NEAR(direct[i].box.left(), laidOut[i].box.left(), 0.05) << direct[i].text.toStdString();
        EXPECT_NEAR(direct[i].box.right(), laidOut[i].box.right(), 0.05) << direct[i].text.toStdString();
        EXPECT_NEAR(direct[i].box.top(), laidOut[i].box.top(), 0.05) << direct[i].text.toStdString();
    }
}

TEST_F(PdfFileTest, AWriteTheDeviceRefusesIsReported)
{
    // On Linux this device opens normally and refuses every write for lack of space. Unbuffered
    // mode passes each write straight on, so the refusal is not held back in QFile's buffer.
    QFile full("/dev/full");
    ASSERT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    PdfFile pdf(full, PageSetup().pageLayout(), 1200);
    QPainter p;
    ASSERT_TRUE(p.begin(&pdf));
    p.drawText(QPointF(100, 100), "Lost");
    // Beginning has to succeed; the failure must then show both in the painter's result and in the
    // state the PDF keeps.
    EXPECT_FALSE(p.end());
    EXPECT_FALSE(pdf.ok());
}

} // namespace

TEST_F(PdfFileTest, PagesDrawnSideBySideMakeTheFileOfPagesDrawnOneAfterAnother)
{
    // Fonts, a picture and a transparency that first appear on later pages, and texts each page
    // has its own: whichever thread draws a page, the file numbers what it adds in page order.
    QImage logo(16, 16, QImage::Format_RGB32);
    logo.fill(QColor(30, 90, 200));
    Document doc;
    for (int p = 0; p < 40; ++p) {
        Page page;
        for (int line = 0; line < 20; ++line) {
            PageItem it = textItem(QRect(1440, 1440 + line * 300, 4000, 280), QString("Line %1 of page %2").arg(line).arg(p),
                                   Qt::AlignLeft, p >= 20 && line % 3 == 0);
            it.font.setItalic(p >= 21 && line == 1);
            page.items << it;
        }
        if (p == 25 || p == 33) {
            PageItem it;
            it.type = PageItem::Type::Image;
            it.rect = QRect(6000, 1440, 800, 800);
            it.image = logo;
            page.items << it;
        }
        if (p >= 30) {
            PageItem fill;
            fill.type = PageItem::Type::Fill;
            fill.rect = QRect(6000, 3000, 800, 800);
            fill.fill = QColor(200, 0, 0, 128);
            page.items << fill;
        }
        // Page indices 0, 7, 14, 21, 28 and 35 get the Greek capital, the others "Total", so
        // neighbouring pages need different glyphs of the same font.
        page.items << textItem(QRect(1440, 9000, 4000, 280), p % 7 ? QString("Total") : QString::fromUtf8("Ωmega"), Qt::AlignRight);
        doc.pages << page;
    }
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    constexpr int dpi = 1200;
    // The bytes are returned with no further call on the PDF, so each branch must have completed
    // the file itself: paintPages in one, ending the painter in the other.
    auto file = [&](bool sideBySide) {
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        PdfFile pdf(out, layout, dpi);
        pdf.setTitle("Report");
        if (sideBySide) {
            EXPECT_TRUE(pdf.paintPages(int(doc.pages.size()), [&](QPainter& p, int i) { PageRenderer::paint(p, doc.pages[i], dpi); }, 4));
        } else {
            QPainter p(&pdf);
            for (int i = 0; i < doc.pages.size(); ++i) {
                // The first page is there once the painter begins, so a new one is asked for only
                // before the 39 that follow.
                if (i > 0) pdf.newPage();
                PageRenderer::paint(p, doc.pages[i], dpi);
            }
            EXPECT_TRUE(p.end());
        }
        return bytes;
    };
    // the moment each was made aside
    auto timeless = [](const QByteArray& bytes) {
        static const QRegularExpression made("/CreationDate \\(D:[0-9]+\\)");
        // Latin-1 turns each byte into one character, so compressed streams are compared without
        // loss and only the date is blanked.
        return QString::fromLatin1(bytes).replace(made, "/CreationDate ()");
    };
    const QByteArray oneAfterAnother = file(false);
    // Thread timing can differ from run to run, so the comparison is repeated. Comparing inside
    // EXPECT_TRUE keeps whole files out of a failure message.
    for (int run = 0; run < 3; ++run) EXPECT_TRUE(timeless(file(true)) == timeless(oneAfterAnother)) << "run " << run;

    QFile written(dir.filePath("sides.pdf"));
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    written.write(oneAfterAnother);
    written.close();
    const QString text = runTool("pdftotext", {"-f", "40", "-l", "40", written.fileName(), "-"});
    EXPECT_TRUE(text.contains("Line 19 of page 39")) << text.toStdString();
}
