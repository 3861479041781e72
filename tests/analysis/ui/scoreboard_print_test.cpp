// The scoreboard printed as a person prints it, by its Print button, into a PDF.
#include "../AnalysisFixture.h"
#include "analysis/ui/Frmscoreboard.h"
#include "analysis/ui/ScoreboardModel.h"
#include "platform/report/ReportTestSupport.h"
#include "platform/ui/PrinterService.h"
#include "support/PrintedPoints.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace orv;
using namespace orv::analysistest;

// No text of the print-out is smaller than 8 points: the fifteen columns print on the paper
// turned, those that do not fit on further pages after the same rows, every page beginning with
// the indicator's number and name; every score and deviation prints whole.
TEST(ScoreboardPrint, PrintsNoSmallerThanEightPointsWithTheIndicatorOnEveryPage)
{
    using Col = analysisui::ScoreboardModel::Column;
    Year y;
    Frmscoreboard w;
    w.show();
    const analysisui::ScoreboardModel* m = w.model();
    ASSERT_EQ(m->rowCount(), 10);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("scoreboard.pdf");
    ui::PrinterService::instance().setPrintToFile(pdf);
    QTest::mouseClick(w.findChild<QPushButton*>("cmdprint"), Qt::LeftButton);
    ui::PrinterService::instance().setPrintToFile({});

    const QString info = test::runTool("pdfinfo", {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+792 x 612"))) << info.toStdString();
    EXPECT_GE(test::smallestPrintedPoints(pdf, "Page", 8), 7.95);

    const int pages = QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt();
    ASSERT_GE(pages, 1);
    QStringList words;
    for (int p = 1; p <= pages; ++p) {
        const QString page = test::runTool("pdftotext", {"-f", QString::number(p), "-l", QString::number(p), "-layout", pdf, "-"});
        EXPECT_TRUE(page.contains("Scoreboard 1992 Current")) << p;
        for (int r = 0; r < m->rowCount(); ++r)
            EXPECT_TRUE(page.contains(QRegularExpression(QString("\\b%1\\s+%2").arg(m->cell(r, Col::Id), QRegularExpression::escape(m->cell(r, Col::Name))))))
                << "page " << p << " row " << r << "\n" << page.toStdString();
        words << page.split(QRegularExpression("\\s+"));
    }
    for (int r = 0; r < m->rowCount(); ++r)
        for (const int c : {int(Col::Score), int(Col::Deviation), int(Col::Worst)})
            if (!m->cell(r, c).isEmpty()) {
                EXPECT_TRUE(words.contains(m->cell(r, c))) << m->cell(r, c).toStdString();
            }
}
