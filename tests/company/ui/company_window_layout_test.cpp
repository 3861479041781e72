// The company windows on both screens: the mask grid of the new-company wizard and of the company
// editor shows its eight rows and all its columns, and the windows show whole inside the area.
#include "support/LayoutSweep.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiSubWindow>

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

TEST_P(CompanyWindowLayout, NewFiscalYearOpensAtItsOwnSizeWithFieldsAsWideAsTheirValues)
{
    ASSERT_NO_FATAL_FAILURE(openYear());
    run("ID_NewFiscalYear");
    QWidget* w = main->childWindow("FrmNewFy");
    ASSERT_TRUE(w);
    EXPECT_FALSE(qobject_cast<QMdiSubWindow*>(w->parentWidget())->isMaximized()) << sizeName().toStdString();
    // The year and the account numbers in fields of a few digits, not across the screen.
    for (const char* field : {"Txtyear", "Txtlastmo", "Txtsal", "Txtbonus1", "Txtbonus2"})
        EXPECT_LE(test::child<QLineEdit>(w, field)->width(), 200) << field << " " << sizeName().toStdString();
    const QStringList problems = problemsIn(w, "opened");
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
}

ORV_LAYOUT_SCREENS(CompanyWindowLayout);

} // namespace
