// The organisation windows on both screens: the cost-center editor fits the area with its whole
// vacation plan, the mask editor shows its eight masks, each window whole inside the area.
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

ORV_LAYOUT_SCREENS(OrganisationWindowLayout);

} // namespace
