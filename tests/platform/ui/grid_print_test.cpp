// Grid print-outs through the printer service into a PDF, and grid layout files.
#include "platform/ui/GridLayout.h"
#include "platform/ui/GridPrinter.h"
#include "platform/ui/PrinterService.h"

#include "data/Session.h"
#include "platform/report/DateText.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/ReportTestSupport.h"
#include "support/PrintedPoints.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QPixmap>
#include <QHeaderView>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::ui;

namespace {

// A table of numbered rows for the printing and layout tests. Row r holds S and r + 1 padded to
// three digits, a fixed name, and r * 10: row 0 is "S001", "Item name", "0". The model is declared
// first so that it outlives the view showing it.
struct Grid {
    QStandardItemModel model;
    QTableView view;
    explicit Grid(int rows)
    {
        model.setHorizontalHeaderLabels({"Subject", "Name", "Value"});
        for (int r = 0; r < rows; ++r)
            model.appendRow({new QStandardItem(QString("S%1").arg(r + 1, 3, 10, QChar('0'))), new QStandardItem("Item name"),
                             new QStandardItem(QString::number(r * 10))});
        view.setModel(&model);
    }
};

} // namespace

// The print dialog suggests the document's name for a file printed to: a ranking's caption, with
// its colon and runs of blanks, becomes a name every file system takes.
TEST(GridPrint, DocumentNameIsAFileNameEveryFileSystemTakes)
{
    QTemporaryDir dir;
    test::RecordingDesktop desk;
    resetSession();
    // The header helper adds the session's fiscal year and status to its caption, so both are set
    // after the reset and before the header is built.
    session().openFiscalYear = "1992";
    session().fyStatusText = "Current";
    Grid grid(3);
    PrinterService& ps = PrinterService::instance();
    const QString pdf = dir.filePath("ranking.pdf");
    // The printer service is a single shared instance and keeps this path until it is given an
    // empty one, so it is cleared as soon as the print-out is done.
    ps.setPrintToFile(pdf);
    const GridPrintInfo info{GridPrinter::header("Ranking:  Expense accounts       "), GridPrinter::footer("Printed on ")};
    ASSERT_TRUE(GridPrinter::print(grid.view, info));
    ps.setPrintToFile({});
    const QString pdfInfo = test::runTool("pdfinfo", {pdf});
    // The colon goes, the two blanks after it become one, and so do the blanks ending the caption
    // before the year. The line break in the pattern makes sure nothing follows the status.
    EXPECT_TRUE(pdfInfo.contains(QRegularExpression("Title: +Ranking Expense accounts 1992 Current\\n"))) << pdfInfo.toStdString();
}

TEST(GridPrint, PrintsHeaderFooterAndPageNumbersIntoThePdf)
{
    QTemporaryDir dir;
    test::RecordingDesktop desk;
    // A fixed clock makes the date and time in the footer known beforehand; the expected text
    // below is built from the same values.
    desk.clock = QDateTime(QDate(2004, 3, 9), QTime(14, 5, 9));
    resetSession();
    session().openFiscalYear = "2004";
    session().fyStatusText = "Current";
    Grid grid(100);
    // Hidden before printing, so that the text of this column can be looked for in the PDF and
    // must be missing.
    grid.view.setColumnHidden(1, true);

    PrinterService& ps = PrinterService::instance();
    const QString pdf = dir.filePath("grid.pdf");
    ps.setPrintToFile(pdf);
    const GridPrintInfo info{GridPrinter::header("Subjects "), GridPrinter::footer("Orvanta Printed on ")};
    EXPECT_EQ(info.pageHeader, "Subjects 2004 Current");
    ASSERT_TRUE(GridPrinter::print(grid.view, info));
    ps.setPrintToFile({});

    // The final dash sends the extracted text to standard output, where it is read back.
    const QString text = test::runTool("pdftotext", {"-layout", pdf, "-"});
    const QString date = QLocale().toString(QDate(2004, 3, 9), QLocale::ShortFormat);
    EXPECT_TRUE(text.contains("Subjects 2004 Current")) << text.toStdString();
    EXPECT_TRUE(text.contains("Orvanta Printed on " + date + " " + report::longTimeText(QTime(14, 5, 9)))) << text.toStdString();
    // The placeholder itself must not reach the paper; it has to be replaced by the date.
    EXPECT_FALSE(text.contains("<date>"));
    EXPECT_TRUE(text.contains("S001"));
    EXPECT_TRUE(text.contains("S100"));
    EXPECT_FALSE(text.contains("Item name"));   // hidden column
    // The word boundary keeps "Page 10" from passing for page 1.
    EXPECT_TRUE(text.contains(QRegularExpression("Page 1\\b")));
    const int pages = ps.lastPageCount();
    EXPECT_GE(pages, 2);
    EXPECT_TRUE(text.contains(QString("Page %1").arg(pages)));
    EXPECT_EQ(text.count("Subjects 2004 Current"), pages);   // the header on every page
}

// Counts the subject cells in the laid-out document, without printing it, to show that page breaks
// neither lose nor repeat a row.
TEST(GridPrint, LayoutKeepsEveryRowAcrossPages)
{
    Grid grid(250);
    const report::Document doc = GridPrinter::layout(grid.view, {"Header", "Page <page number>"}, PrinterService::instance().pageSetup(),
                                                     QDateTime::currentDateTime());
    int cells = 0;
    for (const report::Page& p : doc.pages) {
        // Four characters beginning with S fit the subjects "S001" to "S250" but not the heading
        // "Subject", so headings do not enter the count.
        for (const report::PageItem& it : p.items)
            if (it.text.startsWith('S') && it.text.size() == 4) ++cells;
        // The distance from the first page gives the index, so the first page expects 0 + 1 = 1.
        // The loop must go by reference for this to hold. The page number is also required to be
        // the last text on its page.
        EXPECT_EQ(test::allTexts(p).last(), QString("Page %1").arg(&p - &doc.pages[0] + 1));
    }
    EXPECT_EQ(cells, 250);
}

// A grid wider than the paper upright (the scoreboard's fifteen columns) prints on the paper
// turned, scaled to the page width; every number prints whole with its sign, and the pictures
// of the cells print.
TEST(GridPrint, WideGridPrintsLandscapeWithWholeNumbersAndPictures)
{
    QTemporaryDir dir;
    test::RecordingDesktop desk;
    resetSession();
    QStandardItemModel model(0, 15);
    QStringList headings;
    for (int c = 0; c < 15; ++c) headings << QString("Column %1").arg(c + 1);
    model.setHorizontalHeaderLabels(headings);
    QPixmap green(16, 16);
    green.fill(QColor(0, 160, 0));
    QStringList numbers;
    for (int r = 0; r < 4; ++r) {
        QList<QStandardItem*> row;
        for (int c = 0; c < 15; ++c) {
            // Each cell gets its own number: row 0 begins with -1234567.8910 and column 1 of it
            // holds -1234568.8910. A number lost in print can therefore not be covered by an equal
            // one elsewhere.
            const QString n = QString::number(-(r + 1) * 1234567.891 - c, 'f', 4);
            if (c != 3) numbers << n;
            auto* item = new QStandardItem(c == 3 ? QString() : n);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == 3) item->setData(green, Qt::DecorationRole);   // a status picture alone in its cell
            row << item;
        }
        model.appendRow(row);
    }
    QTableView view;
    view.setModel(&model);
    // The numbers must print whole all the same, so a layout that kept to these screen widths
    // would fail.
    for (int c = 0; c < 15; ++c) view.setColumnWidth(c, 60);   // narrower than the numbers

    PrinterService& ps = PrinterService::instance();
    const report::Document doc = GridPrinter::layout(view, {"Scoreboard", "Page <page number>"}, ps.pageSetup(), QDateTime::currentDateTime());
    ASSERT_FALSE(doc.pages.isEmpty());
    const QSize sheet = doc.pageSizeTwips();
    EXPECT_GT(sheet.width(), sheet.height());
    // the columns end inside the right margin
    int right = 0, pictures = 0;
    for (const report::PageItem& it : doc.pages[0].items) {
        // The furthest right edge of everything on the page, texts and pictures alike, is held
        // against the margin below.
        right = qMax(right, it.rect.right());
        if (it.type == report::PageItem::Type::Image) ++pictures;
    }
    EXPECT_LE(right, sheet.width() - doc.setup.rightMargin);
    EXPECT_EQ(pictures, 4);
    // the picture is drawn in its cell
    const QImage page = report::PageRenderer::render(doc, 0, 96);
    page.save(QDir::temp().filePath("grid_print_wide.png"));
    std::optional<report::PageItem> picture;
    for (const report::PageItem& it : doc.pages[0].items)
        if (it.type == report::PageItem::Type::Image) picture = it;
    ASSERT_TRUE(picture);
    // Item rectangles are in twips, 1440 to the inch, and the image has 96 pixels to the inch, so
    // 1440 twips become pixel 96. The centre is sampled because it lies away from the picture's
    // edges.
    const QPoint centre(qRound(picture->rect.center().x() * 96 / 1440.0), qRound(picture->rect.center().y() * 96 / 1440.0));
    EXPECT_EQ(page.pixelColor(centre), QColor(0, 160, 0));

    const QString pdf = dir.filePath("wide.pdf");
    ps.setPrintToFile(pdf);
    ASSERT_TRUE(GridPrinter::print(view, {"Scoreboard", "Page <page number>"}));
    ps.setPrintToFile({});
    // PDF sizes are in points, 72 to the inch: 792 x 612 is 11 by 8.5 inches, Letter paper turned.
    EXPECT_TRUE(test::runTool("pdfinfo", {pdf}).contains(QRegularExpression("Page size:\\s+792 x 612"))) << test::runTool("pdfinfo", {pdf}).toStdString();
    // Splitting at blanks lets each number be compared as a whole word, so a missing sign or a cut
    // digit fails to match.
    const QStringList words = test::runTool("pdftotext", {"-layout", pdf, "-"}).split(QRegularExpression("\\s+"));
    for (const QString& n : numbers)
        EXPECT_TRUE(words.contains(n)) << n.toStdString();
    EXPECT_TRUE(test::runTool("pdfimages", {"-list", pdf}).contains("image")) << "no picture in the PDF";
}

// No grid prints smaller than 8 points: one too wide for the paper turned prints its columns on
// further pages after the same rows, each page beginning with the key columns; every cell prints
// once, inside the margins.
TEST(GridPrint, WideGridsPrintNoSmallerThanEightPointsOnFurtherPages)
{
    struct Case {
        int columns;
        int keyColumns;
        int longText;   // letters added to the texts of the second column
    };
    // Fifteen columns with one and with two key columns, forty columns, and three columns of which
    // one is very long: both many columns and a single wide one must lead to further pages.
    for (const Case& k : {Case{15, 1, 0}, Case{15, 2, 0}, Case{40, 1, 0}, Case{3, 1, 400}}) {
        SCOPED_TRACE(QString("%1 columns, %2 key, %3 letters more").arg(k.columns).arg(k.keyColumns).arg(k.longText).toStdString());
        // The text carries its row and column, as in "R0C1--1234567.8910", so a printed item can
        // be traced back to its cell.
        const auto cellText = [&k](int r, int c) {
            return QString("R%1C%2-%3").arg(r).arg(c).arg(-1234567.891, 0, 'f', 4) + (c == 1 ? QString(k.longText, 'x') : QString());
        };
        QTemporaryDir dir;
        test::RecordingDesktop desk;
        resetSession();
        QStandardItemModel model(0, k.columns);
        QStringList headings;
        for (int c = 0; c < k.columns; ++c) headings << QString("Column %1").arg(c + 1);
        model.setHorizontalHeaderLabels(headings);
        for (int r = 0; r < 60; ++r) {
            QList<QStandardItem*> row;
            for (int c = 0; c < k.columns; ++c) row << new QStandardItem(cellText(r, c));
            model.appendRow(row);
        }
        QTableView view;
        view.setModel(&model);
        const GridPrintInfo info{"Wide", "Page <page number>", k.keyColumns};

        PrinterService& ps = PrinterService::instance();
        const report::Document doc = GridPrinter::layout(view, info, ps.pageSetup(), QDateTime::currentDateTime());
        ASSERT_GE(doc.pages.size(), 2);
        const int right = doc.pageSizeTwips().width() - doc.setup.rightMargin;
        QHash<QString, int> printed;
        for (const report::Page& p : doc.pages) {
            QSet<int> keysOnPage;
            for (const report::PageItem& it : p.items) {
                EXPECT_LE(it.rect.right(), right);
                // Pictures and empty texts have no font size worth checking, but their edges have
                // been held to the margin above.
                if (it.type != report::PageItem::Type::Text || it.text.isEmpty()) continue;
                EXPECT_GE(it.font.pointSizeF(), 8.0) << it.text.toStdString();
                // Headings, the title and page numbers do not match this pattern and so are left
                // out of the cell counts.
                const QRegularExpressionMatch m = QRegularExpression("^R(\\d+)C(\\d+)-").match(it.text);
                if (!m.hasMatch()) continue;
                // Counted under the full text, so a shortened cell would be missing from its own
                // count in the check below.
                ++printed[it.text];
                // Row 59, column 1 becomes 5901; the numbers stay distinct because columns stay
                // below 100.
                if (m.captured(2).toInt() < k.keyColumns) keysOnPage << m.captured(1).toInt() * 100 + m.captured(2).toInt();
            }
            EXPECT_FALSE(keysOnPage.isEmpty()) << "a page without its key columns";
        }
        for (int r = 0; r < 60; ++r)
            for (int c = 0; c < k.columns; ++c) {
                // With 15 columns and 2 keys, columns 0 and 1 must appear more than once and
                // columns 2 to 14 not. The first check alone would accept a count of 0 for the
                // latter, so the second rules it out.
                const QString cell = cellText(r, c);
                // a key cell on every page of its rows, any other once
                EXPECT_EQ(printed.value(cell) > 1, c < k.keyColumns) << cell.toStdString() << " " << printed.value(cell);
                EXPECT_GE(printed.value(cell), 1) << cell.toStdString();
            }

        const QString pdf = dir.filePath("wide.pdf");
        ps.setPrintToFile(pdf);
        ASSERT_TRUE(GridPrinter::print(view, info));
        ps.setPrintToFile({});
        // Measures the printed file as well as the layout; the 0.05 below 8 points allows for
        // rounding in the PDF.
        EXPECT_GE(test::smallestPrintedPoints(pdf, "Page", 8), 7.95);
    }
}

// Captions wider than their columns' texts wrap within their boxes rather than turning or
// shrinking the print-out: in any font each prints whole, every word inside its box.
TEST(GridPrint, LongCaptionsWrapWholeInTheirBoxes)
{
    QStandardItemModel model(0, 3);
    model.setHorizontalHeaderLabels({"Average personnel cost per employee", "Budgeted travel cost per employee",
                                     "Actual travel cost per employee"});
    for (int r = 0; r < 5; ++r)
        model.appendRow({new QStandardItem("12.50"), new QStandardItem("3.75"), new QStandardItem("4.00")});
    QTableView view;
    view.setModel(&model);
    const report::Document doc = GridPrinter::layout(view, {"Costs", "Page <page number>"}, PrinterService::instance().pageSetup(),
                                                     QDateTime::currentDateTime());
    ASSERT_EQ(doc.pages.size(), 1);
    EXPECT_EQ(doc.setup.orientation, QPageLayout::Portrait);
    int captions = 0;
    for (const report::PageItem& it : doc.pages[0].items) {
        // Passes over the footer and the title, leaving the captions and the cell texts, which
        // must all keep the same size.
        if (it.type != report::PageItem::Type::Text || it.text.startsWith("Page") || it.text == "Costs") continue;
        EXPECT_EQ(it.font.pointSizeF(), 8.5) << it.text.toStdString();   // no shrinking
        if (!it.text.endsWith("per employee")) continue;
        ++captions;
        QFont f = it.font;
        // With 20 twips to the point, 8.5 points become a pixel size of 170, so the metrics
        // measure in twips like the boxes they are compared with.
        f.setPixelSize(qRound(f.pointSizeF() * report::TwipsPerPoint));
        const QFontMetrics fm(f);
        // a caption wider than its box wraps; one that fits may stay on its line
        if (fm.horizontalAdvance(it.text) > it.rect.width()) EXPECT_TRUE(it.wordWrap) << it.text.toStdString();
        // Wraps the caption into a box of the item's size. The result grows wider than the box for
        // a word too long for it and higher for too many lines, which the two checks below catch.
        const QRect lines = fm.boundingRect(QRect(QPoint(0, 0), it.rect.size()), Qt::TextWordWrap, it.text);
        EXPECT_LE(lines.width(), it.rect.width()) << it.text.toStdString();
        EXPECT_LE(lines.height(), it.rect.height()) << it.text.toStdString();
    }
    EXPECT_EQ(captions, 3);
}

TEST(GridLayoutFile, SavesAndRestoresTheColumns)
{
    QTemporaryDir dir;
    // The override sends the layout file into the temporary folder; the leading backslash of the
    // name is dropped when the path is built.
    GridLayout::setFolderOverride(dir.path());
    const QString path = GridLayout::filePath("\\ovtree2.grd");
    EXPECT_EQ(path, dir.filePath("ovtree2.grd"));

    // No rows are needed, since the test compares the columns' headings, formats, widths and
    // hidden state.
    Grid designed(0);
    designed.model.setHeaderData(2, Qt::Horizontal, "####0.00", GridLayout::FormatRole);
    designed.view.setColumnWidth(0, 80);
    designed.view.setColumnWidth(2, 140);
    designed.view.setColumnHidden(1, true);
    GridLayout layout = GridLayout::capture(designed.view);
    layout.caption = "Contracts";
    ASSERT_TRUE(layout.save(path));

    // Starts with a single column, so applying the layout has to add the other two and their
    // headings, not just set widths.
    QStandardItemModel model(0, 1);
    QTableView shown;
    shown.setModel(&model);
    const std::optional<GridLayout> loaded = GridLayout::load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->caption, "Contracts");
    loaded->apply(shown);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Value");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, GridLayout::FormatRole).toString(), "####0.00");
    EXPECT_EQ(shown.columnWidth(0), 80);
    EXPECT_EQ(shown.columnWidth(2), 140);
    EXPECT_TRUE(shown.isColumnHidden(1));

    QString error;
    // A missing file gives an empty result and a message, so callers can tell it from a layout
    // without columns.
    EXPECT_FALSE(GridLayout::load(dir.filePath("missing.grd"), &error));
    EXPECT_FALSE(error.isEmpty());

    // The same layout saved again leaves its file as it is; a changed one is written.
    const QDateTime old(QDate(2001, 1, 1), QTime(0, 0));
    {
        // The file must be open for its time to be set, and the block closes it again before the
        // next save. A time far in the past makes a later write show at once, without waiting for
        // the clock to move on.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(layout.save(path));
    EXPECT_EQ(QFileInfo(path).lastModified(), old);
    layout.caption = "Vendors";
    ASSERT_TRUE(layout.save(path));
    EXPECT_NE(QFileInfo(path).lastModified(), old);
    EXPECT_EQ(GridLayout::load(path)->caption, "Vendors");
    // The temporary folder vanishes with this test, so later tests are pointed back at the scratch
    // folder.
    GridLayout::setFolderOverride(orv::test::scratchFolder());
}
