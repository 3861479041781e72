// The organisation windows on both screens: the cost-center editor fits the area with its whole
// vacation plan, the mask editor shows its eight masks, the account notes show a note beside the
// list, each window whole inside the area.
#include "platform/ui/WindowService.h"
#include "organisation/CenterMerge.h"
#include "organisation/ui/FrmAccNotes.h"
#include "organisation/ui/frmMergeRpt.h"
#include "support/LayoutSweep.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

using namespace orv;

namespace {

class OrganisationWindowLayout : public test::LayoutSweep {};

TEST_P(OrganisationWindowLayout, CostCenterAndMaskEditorsShowTheirGridsWhole)
{
    ASSERT_NO_FATAL_FAILURE(openYear());
    for (const auto& [command, name] : {std::pair{"ID_CostCenter", "frmaddCcenter"}, {"ID_Mask", "FrmeditMask"}}) {
        run(command);
        QWidget* w = main->childWindow(name);
        ASSERT_TRUE(w) << name;
        const QString hidden = test::hiddenCells(test::child<QTableView>(w, "SSDBGrid1"));
        EXPECT_TRUE(hidden.isEmpty()) << name << " " << sizeName().toStdString() << ": " << hidden.toStdString();
        const QStringList problems = problemsIn(w, "opened");
        EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
        closeAll();
    }
}

TEST_P(OrganisationWindowLayout, CostCenterEditorShowsACentersNumbersAndALongNameWhole)
{
    ASSERT_NO_FATAL_FAILURE(openYear());
    run("ID_CostCenter");
    QWidget* w = main->childWindow("frmaddCcenter");
    ASSERT_TRUE(w);
    // A working center with a long name, added as a person does.
    QTest::mouseClick(test::child<QPushButton>(w, "CmdaddCcenter"), Qt::LeftButton);
    QTest::keyClicks(test::child<QLineEdit>(w, "txtCenter"), "320");
    QTest::keyClicks(test::child<QLineEdit>(w, "Txtname"), "Information Technology");
    test::choose(test::child<QListWidget>(w, "LstCcenterType"), "Working");
    test::choose(test::child<QListWidget>(w, "LstSumCenters"), "800 Commercial");
    test::choose(test::child<QListWidget>(w, "LstVirtualCenters"), "900 Customer Facing");
    QTest::mouseClick(test::child<QPushButton>(w, "CmdSubCCenter"), Qt::LeftButton);
    processDeletes();
    auto* working = test::child<QListWidget>(w, "lstWorkCenters");
    ASSERT_EQ(working->findItems("320 Information Technology", Qt::MatchExactly).size(), 1)
        << w->findChild<QPlainTextEdit*>("TxtErros")->toPlainText().toStdString();
    // A center shown: its employees, vacation figures and salary account 5110.
    QTest::mouseClick(test::child<QPushButton>(w, "CmdfndCcenter"), Qt::LeftButton);
    test::choose(working, "100 Sales");
    processDeletes();
    EXPECT_EQ(test::child<QLineEdit>(w, "Txtsal")->text(), "5110");
    const QStringList problems = problemsIn(w, "a center shown");
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
}

TEST_P(OrganisationWindowLayout, AccountNotesShowTheNoteBesideTheList)
{
    ASSERT_NO_FATAL_FAILURE(openYear());
    // As the accounts window opens them for account 4110 of center 100.
    session().notesCaller = "W";
    auto* notes = ui::WindowService::instance()->showChildFor<FrmAccNotes>("W|A_1004110|R_100", [] { return new FrmAccNotes("A_1004110", "R_100"); });
    ASSERT_TRUE(notes);
    processDeletes();
    EXPECT_EQ(notes->noteAccount(), "4110");
    auto* note = test::child<QWidget>(notes, "Txtnote");
    EXPECT_GE(note->width(), 300) << sizeName().toStdString();
    EXPECT_GE(note->height(), 150) << sizeName().toStdString();
    const QStringList problems = problemsIn(notes, "opened");
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
}

// The merge report of two centers of the tutorial shows every budget rule of the merge (or as
// many as the screen holds, scrolling the rest) with all their columns.
TEST_P(OrganisationWindowLayout, MergeReportShowsTheRulesOfTheMerge)
{
    ASSERT_NO_FATAL_FAILURE(openYear());
    const MergeRequest request{{"100", "110"}, "100"};
    const MergePreview preview = previewMerge(request);
    ASSERT_GE(preview.rules.size(), 20);
    auto* report = new frmMergeRpt({"100 Sales", "110 Customer Service"}, request, preview);
    report->show();
    processDeletes();
    auto* rules = test::child<QTableView>(report, "SSDBGrid1");
    ASSERT_EQ(rules->model()->rowCount(), preview.rules.size());
    // As many rows as the screen's height leaves the report: the report takes that height.
    const int rowsShown = rules->viewport()->height() / rules->verticalHeader()->defaultSectionSize();
    EXPECT_GE(rowsShown, screen().height() > 800 ? 18 : 6) << sizeName().toStdString();
    EXPECT_GE(report->frameGeometry().height(), screen().height() - 100) << sizeName().toStdString();
    EXPECT_TRUE(screenRect().contains(report->frameGeometry())) << sizeName().toStdString();
    QStringList problems = problemsIn(report, "merge of two centers");
    const QString hidden = test::hiddenCells(rules, 0);
    if (!hidden.isEmpty()) problems << hidden;
    EXPECT_TRUE(problems.isEmpty()) << sizeName().toStdString() << ":\n" << problems.join("\n").toStdString();
    report->close();
    processDeletes();
}

ORV_LAYOUT_SCREENS(OrganisationWindowLayout);

} // namespace
