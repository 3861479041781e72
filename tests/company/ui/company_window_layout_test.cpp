// The company windows on both screens: the mask grid of the new-company wizard and of the company
// editor shows its eight rows and all its columns, and the windows show whole inside the area.
#include "support/LayoutSweep.h"

#include <QCheckBox>

using namespace orv;

namespace {

class CompanyWindowLayout : public test::LayoutSweep {};

TEST_P(CompanyWindowLayout, MaskGridsShowEveryRowAndColumn)
{
    ASSERT_NO_FATAL_FAILURE(openYear());
    for (const auto& [command, name] : {std::pair{"ID_NewCo", "frmNewCo1"}, {"ID_updateco", "Frmeditco"}}) {
        run(command);
        QWidget* w = main->childWindow(name);
        ASSERT_TRUE(w) << name;
        // Masks on: the grid takes input.
        auto* mask = test::child<QCheckBox>(w, "ChkMask");
        if (!mask->isChecked()) QTest::mouseClick(mask, Qt::LeftButton, {}, QPoint(4, mask->height() / 2));
        processDeletes();
        const QString hidden = test::hiddenCells(test::child<QTableView>(w, "SSDBGrid1"));
        EXPECT_TRUE(hidden.isEmpty()) << name << " " << sizeName().toStdString() << ": " << hidden.toStdString();
        const QStringList problems = problemsIn(w, "masks on");
        EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
        closeAll();
    }
}

ORV_LAYOUT_SCREENS(CompanyWindowLayout);

} // namespace
