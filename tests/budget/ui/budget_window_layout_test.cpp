// The budget windows on both screens: the bonus and salary-review windows show the twelve months
// and the total, the rules editor its columns, each window whole inside the area.
#include "support/LayoutSweep.h"

#include <QTableView>

using namespace orv;

namespace {

class BudgetWindowLayout : public test::LayoutSweep {};

TEST_P(BudgetWindowLayout, PercentWindowsAndRulesShowEveryColumn)
{
    ASSERT_NO_FATAL_FAILURE(openYear());
    session().fyStatus = "R";   // the budget commands run in a revised year
    for (const auto& [command, name] :
         {std::pair{"ID_Bonus", "Frmbonus"}, {"ID_Merit", "FrmMerit"}, {"ID_BudgetRules", "frmBdrules"}}) {
        run(command);
        QWidget* w = main->childWindow(name);
        ASSERT_TRUE(w) << name;
        auto* grid = test::child<QTableView>(w, "SSDBGrid1");
        // Columns only: the rules are many and scroll.
        const QString hidden = test::hiddenCells(grid, 0);
        EXPECT_TRUE(hidden.isEmpty()) << name << " " << sizeName().toStdString() << ": " << hidden.toStdString();
        const QStringList problems = problemsIn(w, "opened");
        EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
        closeAll();
    }
}

ORV_LAYOUT_SCREENS(BudgetWindowLayout);

} // namespace
