// The subject detail report over the tutorial year prints the descriptions of instances, usage
// and value whole ("Days per month"), clear of the texts around them, in whatever font the
// machine has.
#include "../SubjectsFixture.h"

#include "platform/report/PdfExport.h"
#include "platform/report/ReportTestSupport.h"
#include "subjects/ui/ARsubDet.h"
#include "support/PrintedFit.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::report;

namespace {

TEST(SubjectReportLayout, DescriptionsPrintWholeBesideTheirCaptions)
{
    test::TutorialYear y;
    // A description longer than a line wraps onto the second line it has (at whichever word
    // the font puts the break).
    y.fy().exec("UPDATE subject SET subvaldesc = 'Daily rate of a senior consultant, travel and expenses included'"
                " WHERE subjectid = '0001002'");
    ARsubDet r;
    r.run();
    ASSERT_GE(r.pageCount(), 1);
    const Document& d = *r.pages();
    const QStringList descriptions{"txtsubinsdesc", "txtsubusadesc", "txtsubvaldesc"};
    EXPECT_EQ(test::cutTexts(d, descriptions).join("\n").toStdString(), "");

    // No description box lies over another printed text.
    for (const Page& page : d.pages)
        for (const PageItem& desc : page.items) {
            if (desc.type != PageItem::Type::Text || !descriptions.contains(desc.name)) continue;
            for (const PageItem& other : page.items)
                if (other.type == PageItem::Type::Text && other.name != desc.name && !other.text.trimmed().isEmpty()) {
                    EXPECT_FALSE(desc.rect.intersects(other.rect))
                        << desc.name.toStdString() << " \"" << desc.text.toStdString() << "\" over "
                        << other.name.toStdString() << " \"" << other.text.toStdString() << "\"";
                }
        }

    // Their captions print in their own size, none shrunk to fit.
    for (const char* caption : {"Label51", "Label52", "Label53", "Label71", "Label73", "Label87"}) {
        const auto it = test::itemNamed(d.pages[0], caption);
        ASSERT_TRUE(it) << caption;
        EXPECT_EQ(it->font.pointSizeF(), 9) << caption;
    }

    const QString pdf = QDir::temp().filePath("ARsubDet-descriptions.pdf");
    PdfExport e;
    e.fileName = pdf;
    e.exportPages(d);
    // Every word of the descriptions is printed, wherever the font makes their lines break.
    const QString text = test::runTool("pdftotext", {"-layout", pdf, "-"});
    const QStringList printed = text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    for (const QString& description : {"Days per month", "Daily rate of a senior consultant, travel and expenses included"})
        for (const QString& word : description.split(' '))
            EXPECT_TRUE(printed.contains(word)) << word.toStdString() << " of \"" << description.toStdString() << "\" in\n" << text.toStdString();
}

} // namespace
