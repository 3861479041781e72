// The import windows on both screens: the import window lies inside the area, and the wrong-entry
// editor it opens shows its columns and rows whole.
#include "support/LayoutSweep.h"

#include <QCheckBox>
#include <QTableView>

using namespace orv;

namespace {

class ExchangeWindowLayout : public test::LayoutSweep {};

TEST_P(ExchangeWindowLayout, WrongEntryEditorOpenedFromTheImportShowsWhole)
{
    ASSERT_NO_FATAL_FAILURE(openYear());
    run("ID_ImportExpenses");
    QWidget* import = main->childWindow("frmimport");
    ASSERT_TRUE(import);
    QStringList problems = problemsIn(import, "opened");
    QTest::mouseClick(test::child<QCheckBox>(import, "Check1"), Qt::LeftButton, {}, QPoint(4, 8));
    QTest::mouseClick(test::child<QPushButton>(import, "CmdWED"), Qt::LeftButton);
    processDeletes();
    QWidget* rules = main->childWindow("FrmWedRules");
    ASSERT_TRUE(rules);
    problems << problemsIn(rules, "opened from the import");
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
    for (QTableView* grid : rules->findChildren<QTableView*>()) {
        const QString hidden = test::hiddenCells(grid);
        EXPECT_TRUE(hidden.isEmpty()) << sizeName().toStdString() << ": " << hidden.toStdString();
    }
}

ORV_LAYOUT_SCREENS(ExchangeWindowLayout);

} // namespace
