// The cost-center editor's vacation plan and the merge report in both languages on both screens:
// the plan's captions whole in view; the report's rules taking the height the two merging centers
// and the contracts kept leave them.
#include "data/Session.h"
#include "support/LanguageCases.h"

#include <QListWidget>
#include <QTableWidget>

using namespace orv;

namespace {

class CenterListsLayout : public test::YearLayoutSweep {};

QWidget* shownReport()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmMergeRpt" && w->isVisible()) return w;
    return nullptr;
}

TEST_P(CenterListsLayout, VacationPlanCaptionsAndMergeReportRules)
{
    session().fyStatus = "R";   // merges are made in a year that is not current
    QWidget* editor = run("ID_CostCenter");
    ASSERT_TRUE(editor);
    savePicture(QString("frmaddCcenter") + (GetParam().language == 1 ? "-pt" : "-en"), main);
    auto* plan = test::child<QTableWidget>(editor, "SSDBGrid1");
    EXPECT_EQ(test::cutCaptions(plan).join(", ").toStdString(), "");
    EXPECT_EQ(test::hiddenCells(plan, 0).toStdString(), "");
    ASSERT_TRUE(test::clickEntryStartingWith(test::child<QListWidget>(editor, "lstWorkCenters"), "100"));
    QTest::mouseClick(test::child<QPushButton>(editor, "CmdMerCcenter"), Qt::LeftButton);
    ASSERT_TRUE(test::clickEntryStartingWith(test::child<QListWidget>(editor, "lstWorkCenters"), "110"));
    QTest::mouseClick(test::child<QPushButton>(editor, "CmdSubCCenter"), Qt::LeftButton);
    processDeletes();
    QWidget* report = shownReport();
    ASSERT_TRUE(report) << desktop.messageTexts().join("|").toStdString();
    savePicture(QString("frmMergeRpt") + (GetParam().language == 1 ? "-pt" : "-en"), report);
    auto* rules = test::child<QTableWidget>(report, "SSDBGrid1");
    ASSERT_GT(rules->rowCount(), 20);
    const int wanted = screen().height() > 800 ? 20 : 12;
    EXPECT_GE(test::wholeRowsShown(rules), wanted) << "of " << rules->rowCount();
    // The merging centers' list no taller than its two entries.
    auto* members = test::child<QListWidget>(report, "Lstmergecenters");
    ASSERT_EQ(members->count(), 2);
    EXPECT_LE(members->height(), 2 * members->sizeHintForRow(0) + 2 * members->frameWidth() + 4);
    const QStringList problems = problemsIn(report, "merge of two centers");
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
    report->close();
    processDeletes();
}

ORV_LAYOUT_LANGUAGES(CenterListsLayout);

} // namespace
