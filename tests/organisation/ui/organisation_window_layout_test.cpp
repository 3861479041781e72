// The organisation windows on both screens: the cost-center editor fits the area with its whole
// vacation plan, the mask editor shows its eight masks, the account notes show a note beside the
// list, each window whole inside the area.
#include "platform/ui/WindowService.h"
#include "organisation/ui/FrmAccNotes.h"
#include "support/LayoutSweep.h"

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

TEST_P(OrganisationWindowLayout, AccountNotesShowTheNoteBesideTheList)
{
    ASSERT_NO_FATAL_FAILURE(openYear());
    // As the accounts window opens them for account 4110 of center 100.
    session().notesCaller = "W";
    auto* notes = ui::WindowService::instance()->showChild<FrmAccNotes>([] { return new FrmAccNotes("A_1004110", "R_100"); });
    ASSERT_TRUE(notes);
    processDeletes();
    EXPECT_EQ(notes->noteAccount(), "4110");
    auto* note = test::child<QWidget>(notes, "Txtnote");
    EXPECT_GE(note->width(), 300) << sizeName().toStdString();
    EXPECT_GE(note->height(), 150) << sizeName().toStdString();
    const QStringList problems = problemsIn(notes, "opened");
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
}

ORV_LAYOUT_SCREENS(OrganisationWindowLayout);

} // namespace
