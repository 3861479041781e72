// The two subject reports over the tutorial year: blocks and lines, cycle words and flags,
// the seasonal grid in fiscal order, shading, logo, page text, Portuguese captions, and the
// pages exported to PDF.
#include "../SubjectsFixture.h"

#include "platform/report/PdfExport.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportTestSupport.h"
#include "platform/report/frmExport.h"
#include "subjects/ui/ARsubDet.h"
#include "subjects/ui/ARsubjects.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::report;
using namespace orv::test;

namespace {

QStringList allPages(const Document& d, const QString& name)
{
    QStringList out;
    for (const Page& p : d.pages) out << textsOf(p, name);
    return out;
}

std::optional<PageItem> firstItem(const Document& d, const QString& name)
{
    for (const Page& p : d.pages)
        if (auto it = itemNamed(p, name)) return it;
    return std::nullopt;
}

QList<QColor> detailFills(const Document& d)
{
    QList<QColor> out;
    for (const Page& p : d.pages)
        for (const PageItem& it : p.items)
            if (it.type == PageItem::Type::Fill && it.name == "Detail") out << it.fill;
    return out;
}

QString pdfText(const Document& d, const QString& path)
{
    PdfExport pdf;
    pdf.fileName = path;
    pdf.exportPages(d);
    return runTool("pdftotext", {"-layout", path, "-"});
}

} // namespace

TEST(SubjectReports, DetailReportBlocksFlagsSeasonalGridAndPdf)
{
    TutorialYear y;
    y.fy().exec("UPDATE subject SET subFreq = '11', subcurrentfy = '1', subrevisedfy = '1', subnextfy = '0',"
                " Subcum2 = '1' WHERE subjectid = '0002001'");
    ARsubDet r;
    r.run();
    ASSERT_GE(r.pageCount(), 1);
    const Document& d = *r.pages();
    EXPECT_EQ(d.title, "Subjects");
    const QStringList ids = allPages(d, "txtsubjectid");
    ASSERT_EQ(ids.size(), 13);   // every subject but the reserved one
    EXPECT_EQ(ids.first(), "0001-001");
    EXPECT_FALSE(ids.contains("0000-000"));
    ASSERT_EQ(d.toc.size(), 13);
    EXPECT_EQ(d.toc[0].text, "0001-001 Consulting days - standard");
    const QStringList cycles = allPages(d, "txtfreq");
    EXPECT_EQ(cycles[0], "Monthly");
    EXPECT_EQ(cycles[ids.indexOf("0002-001")], "Annual");
    const int audit = int(ids.indexOf("0002-001"));
    EXPECT_EQ(allPages(d, "txtsubcurrentfy")[audit], "true");
    EXPECT_EQ(allPages(d, "txtsubrevisedfy")[audit], "True");
    EXPECT_EQ(allPages(d, "txtsubnextfy")[audit], "False");
    EXPECT_EQ(allPages(d, "Lblacum2")[audit], "True");
    EXPECT_EQ(allPages(d, "Lblacum1")[audit], "False");
    EXPECT_EQ(allPages(d, "txtsubjectvalue")[0], "650.00");
    EXPECT_EQ(allPages(d, "txtsubbudget")[0], "216,450.00");
    // Shading: the first block white, the next one in the colour of rptGreenBar.
    const QList<QColor> fills = detailFills(d);
    ASSERT_GE(fills.size(), 2);
    EXPECT_EQ(fills[0], QColor(Qt::white));
    EXPECT_EQ(fills[1], QColor(128, 255, 128));
    EXPECT_EQ(textsOf(d.pages[0], "Label21"), QStringList{"Page  1"});
    EXPECT_EQ(textsOf(d.pages[0], "Label23"), QStringList{"1992A"});
    EXPECT_EQ(textsOf(d.pages[0], "Label26"), QStringList{"Tutorial Company"});
    EXPECT_EQ(r.tools(), QStringList{"Export"});
    // No logo: no picture, "Company" at 7540.
    EXPECT_FALSE(firstItem(d, "Image2"));
    EXPECT_EQ(firstItem(d, "LblCo")->rect.left(), 1440 + 7540);

    // The pages as PDF (kept beside the build's application folder for a look).
    const QString pdf = pdfText(d, QDir::temp().filePath("ARsubDet.pdf"));
    EXPECT_TRUE(pdf.contains("Consulting days - standard")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QRegularExpression("Cumulative:\\s*False")));   // the caption whole, colon included
    EXPECT_TRUE(pdf.contains("Calculated budget:"));
    EXPECT_TRUE(pdf.contains("Generated at:"));

    // A fiscal year from July: each block reads 07 08 09 10 on its first row, 03 04 05 06 last.
    session().fyBegins = "07";
    r.run();
    const Document& j = *r.pages();
    const int dx = 1440;
    EXPECT_EQ(firstItem(j, "lblinst07")->rect.left(), dx + 4320);
    EXPECT_EQ(firstItem(j, "txtSefinst07")->rect.left(), dx + 4690);
    EXPECT_EQ(firstItem(j, "lblinst10")->rect.left(), dx + 4320 + 3 * 2010);
    EXPECT_EQ(firstItem(j, "lblinst03")->rect.left(), dx + 4320);
    EXPECT_EQ(firstItem(j, "lblinst03")->rect.top() - firstItem(j, "lblinst07")->rect.top(), 2 * 270);
    EXPECT_EQ(firstItem(j, "lblval06")->rect.top() - firstItem(j, "lblval07")->rect.top(), 2 * 270);
    EXPECT_EQ(firstItem(j, "lblusa07")->rect.top() - firstItem(j, "lblinst07")->rect.top(), 1630 - 540);
    EXPECT_EQ(textsOf(j.pages[0], "lblinst07").value(0), "07");
}

// The detail report in Portuguese takes the subject reports' caption block but its texts of the
// instances and the amount, which it has no place for.
TEST(SubjectReports, DetailReportCaptionsInPortuguese)
{
    TutorialYear y;
    session().language = 1;
    ARsubDet r;
    r.run();
    session().language = 2;
    const Document& d = *r.pages();
    EXPECT_EQ(d.title, "Assuntos");
    const std::vector<std::pair<const char*, const char*>> captions{{"Label27", "Ano fiscal:"}, {"Label41", "Assunto"},
        {"Label42", "Nome"}, {"Label45", "Ciclo"}, {"Label46", "Início"}, {"Label47", "Fim"}};
    for (const auto& [name, text] : captions)
        EXPECT_EQ(textsOf(d.pages[0], name), QStringList{QString::fromUtf8(text)}) << name;
    for (const PageItem& it : d.pages[0].items)
        EXPECT_FALSE(it.text.contains(QString::fromUtf8("Ocorr")) || it.text.contains("Valor B$")) << it.name.toStdString();
}

TEST(SubjectReports, ListReportLinesCaptionsLogoAndExport)
{
    TutorialYear y;
    ARsubjects& r = ARsubjects::instance();
    r.run();
    const Document& d = *r.pages();
    const QStringList ids = allPages(d, "txtsubjectid");
    ASSERT_EQ(ids.size(), 14);
    EXPECT_EQ(ids.first(), "0000-000");   // the reserved subject prints too
    const int tax = int(ids.indexOf("0002-002"));
    EXPECT_EQ(allPages(d, "txtsubFreq")[tax], "02");   // the code, not a word
    EXPECT_EQ(allPages(d, "txtsubYear")[tax], "1991");
    EXPECT_EQ(allPages(d, "txtsubStart")[tax], "12");
    EXPECT_EQ(allPages(d, "txtsubjectvalue")[ids.indexOf("0002-001")], "18,000.00");
    EXPECT_EQ(textsOf(d.pages[0], "Label44"), QStringList{"Amount B$"});
    EXPECT_EQ(d.toc.size(), 14);

    // A logo in the application folder: the picture beside the company box, "Company" at 6730.
    QImage logo(60, 60, QImage::Format_RGB32);
    logo.fill(QColor(20, 60, 160));
    ASSERT_TRUE(logo.save(y.app.file("logo.png")));
    session().logoFile = "logo.png";
    r.run();
    EXPECT_EQ(itemNamed(r.pages()->pages[0], "Image2")->rect, QRect(1440 + 7830, 1440 + 90, 810, 810));
    EXPECT_EQ(itemNamed(r.pages()->pages[0], "LblCo")->rect.left(), 1440 + 6730);

    // Portuguese: the eleven texts of the caption block.
    session().language = 1;
    r.run();
    EXPECT_EQ(r.pages()->title, "Assuntos");
    EXPECT_EQ(textsOf(r.pages()->pages[0], "Label44"), QStringList{"Valor B$"});
    EXPECT_EQ(textsOf(r.pages()->pages[0], "Label47"), QStringList{"Fim"});
    session().language = 2;

    // The preview with its Export tool; a look at it; the pages as PDF.
    r.show();
    ReportPreview* view = r.preview();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), "Subjects");
    QAction* exportTool = view->tool("Export");
    ASSERT_NE(exportTool, nullptr);
    exportTool->trigger();
    int dialogs = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dlg = qobject_cast<frmExport*>(w); dlg && dlg->isVisible()) {
            EXPECT_EQ(dlg->pages(), r.pages());
            ++dialogs;
            dlg->close();
        }
    EXPECT_EQ(dialogs, 1);
    view->resize(1300, 900);
    QApplication::processEvents();
    EXPECT_TRUE(view->grab().save(QDir::temp().filePath("ARsubjects_preview.png")));
    const QString pdf = pdfText(*r.pages(), y.app.file("subjects.pdf"));
    EXPECT_TRUE(pdf.contains("Subject ID")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("Sales seminars"));
    EXPECT_TRUE(pdf.contains("0006-001"));
    view->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
