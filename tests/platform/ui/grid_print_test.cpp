// Grid print-outs through the printer service into a PDF, and grid layout files.
#include "platform/ui/GridLayout.h"
#include "platform/ui/GridPrinter.h"
#include "platform/ui/PrinterService.h"

#include "data/Session.h"
#include "platform/report/DateText.h"
#include "platform/report/ReportTestSupport.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::ui;

namespace {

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

TEST(GridPrint, PrintsHeaderFooterAndPageNumbersIntoThePdf)
{
    QTemporaryDir dir;
    test::RecordingDesktop desk;
    desk.clock = QDateTime(QDate(2004, 3, 9), QTime(14, 5, 9));
    resetSession();
    session().openFiscalYear = "2004";
    session().fyStatusText = "Current";
    Grid grid(100);
    grid.view.setColumnHidden(1, true);

    PrinterService& ps = PrinterService::instance();
    const QString pdf = dir.filePath("grid.pdf");
    ps.setPrintToFile(pdf);
    const GridPrintInfo info{GridPrinter::header("Subjects "), GridPrinter::footer("Orvanta Printed on ")};
    EXPECT_EQ(info.pageHeader, "Subjects 2004 Current");
    ASSERT_TRUE(GridPrinter::print(grid.view, info));
    ps.setPrintToFile({});

    const QString text = test::runTool("pdftotext", {"-layout", pdf, "-"});
    const QString date = QLocale().toString(QDate(2004, 3, 9), QLocale::ShortFormat);
    EXPECT_TRUE(text.contains("Subjects 2004 Current")) << text.toStdString();
    EXPECT_TRUE(text.contains("Orvanta Printed on " + date + " " + report::longTimeText(QTime(14, 5, 9)))) << text.toStdString();
    EXPECT_FALSE(text.contains("<date>"));
    EXPECT_TRUE(text.contains("S001"));
    EXPECT_TRUE(text.contains("S100"));
    EXPECT_FALSE(text.contains("Item name"));   // hidden column
    EXPECT_TRUE(text.contains(QRegularExpression("Page 1\\b")));
    const int pages = ps.lastPageCount();
    EXPECT_GE(pages, 2);
    EXPECT_TRUE(text.contains(QString("Page %1").arg(pages)));
    EXPECT_EQ(text.count("Subjects 2004 Current"), pages);   // the header on every page
}

TEST(GridPrint, LayoutKeepsEveryRowAcrossPages)
{
    Grid grid(250);
    const report::Document doc = GridPrinter::layout(grid.view, {"Header", "Page <page number>"}, PrinterService::instance().pageSetup(),
                                                     QDateTime::currentDateTime());
    int cells = 0;
    for (const report::Page& p : doc.pages) {
        for (const report::PageItem& it : p.items)
            if (it.text.startsWith('S') && it.text.size() == 4) ++cells;
        EXPECT_EQ(test::allTexts(p).last(), QString("Page %1").arg(&p - &doc.pages[0] + 1));
    }
    EXPECT_EQ(cells, 250);
}

TEST(GridLayoutFile, SavesAndRestoresTheColumns)
{
    QTemporaryDir dir;
    GridLayout::setFolderOverride(dir.path());
    const QString path = GridLayout::filePath("\\ovtree2.grd");
    EXPECT_EQ(path, dir.filePath("ovtree2.grd"));

    Grid designed(0);
    designed.model.setHeaderData(2, Qt::Horizontal, "####0.00", GridLayout::FormatRole);
    designed.view.setColumnWidth(0, 80);
    designed.view.setColumnWidth(2, 140);
    designed.view.setColumnHidden(1, true);
    GridLayout layout = GridLayout::capture(designed.view);
    layout.caption = "Contracts";
    ASSERT_TRUE(layout.save(path));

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
    EXPECT_FALSE(GridLayout::load(dir.filePath("missing.grd"), &error));
    EXPECT_FALSE(error.isEmpty());
    GridLayout::setFolderOverride(orv::test::scratchFolder());
}

TEST(GridLayoutFile, FolderFallsBackToTheUsersFolder)
{
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    EXPECT_EQ(GridLayout::folderFor(dir.path()), dir.path());
    const QString user = GridLayout::folderFor(dir.filePath("not/there"));
    EXPECT_EQ(user, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    EXPECT_TRUE(QFileInfo(user).isDir());
    QStandardPaths::setTestModeEnabled(false);
}
