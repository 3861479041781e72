// The cost center totals on a 1280×1024 and on a 1024×768 screen: the list of centers is not cut
// while the window could be taller, nor while the monthly amounts under it keep room empty.
#include "shell/ui/MDIbudget.h"
#include "support/LayoutSweep.h"
#include "support/WidgetDriving.h"

#include <QMdiArea>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace orv;

namespace {

class CenterTotalsLayout : public test::YearLayoutSweep {};

int rowsHeight(const QTableWidget* grid)
{
    int height = 0;
    for (int r = 0; r < grid->rowCount(); ++r) height += grid->rowHeight(r);
    return height;
}

TEST_P(CenterTotalsLayout, TheCentersTakeTheRoomTheAmountsLeave)
{
    QWidget* w = run("ID_ViewCostCenter");
    ASSERT_TRUE(w) << desktop.messageTexts().join("|").toStdString();
    auto* centers = test::child<QTableWidget>(w, "SSDBGrid2");
    auto* amounts = test::child<QTableWidget>(w, "SSDBGrid1");
    ASSERT_EQ(amounts->rowCount(), 13);
    // A list that does not show all its rows has the window as tall as the area lets it be,
    // and the amounts under it keep no empty room.
    if (const QString cut = test::hiddenCells(centers, centers->rowCount()); !cut.isEmpty()) {
        const QWidget* frame = w->parentWidget();
        EXPECT_GE(frame->geometry().bottom() + 2, main->mdiArea()->viewport()->height())
            << sizeName().toStdString() << ": " << cut.toStdString();
        EXPECT_LE(amounts->viewport()->height() - rowsHeight(amounts), amounts->rowHeight(0))
            << sizeName().toStdString() << ": " << cut.toStdString();
    }
    EXPECT_EQ(problems("frmViewCenterTots", "opened"), "");
}

ORV_LAYOUT_SCREENS(CenterTotalsLayout);

} // namespace
