// The budget rules report keeps its columns apart: the constant, printed to the right of its
// column, and the base account beside it read as two values ("-80" and "4110"), and no column
// cuts what it prints.
#include "../BudgetFixture.h"

#include "budget/ui/ARBudgetRules.h"
#include "platform/report/PdfExport.h"
#include "platform/report/ReportTestSupport.h"
#include "support/PrintedFit.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::budgettest;
using namespace orv::report;

namespace {

TEST(RulesReportLayout, ConstantAndBaseAccountStandApart)
{
    BudgetYear year;
    session().companyName = "Tutorial Company";
    session().logoFile = " ";
    year.rule("100", "4160", "B", "R", -80, "4110");
    year.rule("100", "4170", "B", "R", -12345.75, "123456");
    ARBudgetRules& r = ARBudgetRules::instance();
    r.run();
    ASSERT_GE(r.pageCount(), 1);
    const Document& d = *r.pages();
    QList<PageItem> constants, bases;
    for (const PageItem& it : d.pages[0].items) {
        if (it.name == "txtCalcConstant") constants << it;
        if (it.name == "txtBaseAccount") bases << it;
    }
    ASSERT_EQ(constants.size(), 2);
    ASSERT_EQ(bases.size(), 2);
    EXPECT_EQ(constants[0].text.trimmed(), "-80");
    EXPECT_EQ(bases[0].text.trimmed(), "4110");
    // The constant ends at its box's right edge; the base account starts at its box's left edge.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(constants[i].alignment & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        EXPECT_GE(bases[i].rect.left() - constants[i].rect.right(), 200) << "a 10 pt gap at least";
    }
    EXPECT_EQ(test::cutTexts(d, {"txtAccNumber", "txtCorporateGroup", "txtPersonalGroup", "txtCalcFlag",
                                 "txtVacationLink", "txtCalcMode", "txtCalcConstant", "txtBaseAccount",
                                 "txtSubjectId", "lblConstant", "lblBaseAccount", "lblSubject"})
                  .join("\n")
                  .toStdString(),
              "");

    // The headings print in their own size, none shrunk to fit its column.
    for (const char* heading : {"lblConstant", "lblBaseAccount", "lblSubject"}) {
        const auto it = test::itemNamed(d.pages[0], heading);
        ASSERT_TRUE(it) << heading;
        EXPECT_EQ(it->font.pointSizeF(), 8.5) << heading;
    }

    // On paper, a reader takes the two for separate words with a space between them.
    const QString pdf = QDir::temp().filePath("ARBudgetRules-columns.pdf");
    PdfExport e;
    e.fileName = pdf;
    e.exportPages(d);
    const QString text = test::runTool("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(text.contains(QRegularExpression("4160 .*-80  +4110"))) << text.toStdString();
}

} // namespace
