// The shell's windows on both screens in the states a person brings them to: the repair window
// after a run, dialogs placed in the middle of the main window's area, a window of its own over
// the main window and on the screen.
#include "organisation/ui/frmMergeRpt.h"
#include "platform/ui/WorkWindows.h"
#include "shell/ui/FrmRepair.h"
#include "support/LayoutSweep.h"
#include "support/RunWaiting.h"

#include <QLabel>
#include <QMdiArea>
#include <QTableWidget>

using namespace orv;

namespace {

class ShellWindowLayout : public test::LayoutSweep {
protected:
    // The frame of a window in the area lies in its middle (a pixel or two either way for the rounding).
    void expectCentredInArea(const QString& name)
    {
        QWidget* w = main->childWindow(name);
        ASSERT_TRUE(w) << name.toStdString();
        QWidget* frame = windowFrame(w);
        const QPoint area = QRect(QPoint(0, 0), main->mdiArea()->viewport()->size()).center();
        EXPECT_LE((frame->geometry().center() - area).manhattanLength(), 4)
            << name.toStdString() << " at " << frame->x() << "," << frame->y() << " " << frame->width() << "x"
            << frame->height() << " in " << sizeName().toStdString();
    }
};

TEST_P(ShellWindowLayout, RepairShowsItsWholeResultAfterARun)
{
    ASSERT_NO_FATAL_FAILURE(openYear());
    run("ID_Repair");
    QWidget* repair = main->childWindow("FrmRepair");
    ASSERT_TRUE(repair);
    expectCentredInArea("FrmRepair");
    QTest::mouseClick(test::child<QPushButton>(repair, "Cmdcompact"), Qt::LeftButton);
    ASSERT_TRUE(test::waitForRun(qobject_cast<FrmRepair*>(repair)));
    processDeletes();
    auto* result = test::child<QLabel>(repair, "Label2");
    EXPECT_TRUE(result->text().startsWith("Databases compacted and repaired: ")) << result->text().toStdString();
    EXPECT_TRUE(result->isVisible());
    const QStringList problems = problemsIn(repair, "after compacting");
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
}

TEST_P(ShellWindowLayout, DialogsOpenInTheMiddleOfTheArea)
{
    for (const auto& [command, window] : {std::pair{"ID_Language", "DlgLanguage"}, {"ID_Open", "openFY1"},
                                          {"ID_About", "frmAbout"}, {"ID_Support", "Dlgsupport"}}) {
        run(command);
        expectCentredInArea(window);
        const QStringList problems = problemsIn(main->childWindow(window), "opened");
        EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
        closeAll();
    }
}

TEST_P(ShellWindowLayout, AWindowOfItsOwnOpensOverTheMainWindowOnTheScreen)
{
    ASSERT_NO_FATAL_FAILURE(openYear());
    // The merge report of the cost-center editor stands on its own.
    auto* report = new frmMergeRpt({"010 Center 010", "020 Center 020"}, {{"010", "020"}, "010"}, {});
    report->setAttribute(Qt::WA_DeleteOnClose);
    report->show();
    processDeletes();
    EXPECT_LE((report->frameGeometry().center() - main->frameGeometry().center()).manhattanLength(), 4)
        << report->x() << "," << report->y() << " in " << sizeName().toStdString();
    const QStringList problems = problemsIn(report, "after a merge");
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
    report->close();
}

// The year's window stands under the company's where its rows fit there, else beside it, from its
// top, where they show whole.
TEST_P(ShellWindowLayout, PropertyWindowsOfCompanyAndYearShowTheirRowsWithoutOverlapping)
{
    ASSERT_NO_FATAL_FAILURE(openYear());
    run("ID_Company");
    run("ID_FiscalYear");
    QWidget* company = main->childWindow("frmCompany");
    QWidget* year = main->childWindow("FrmFiscalYear");
    ASSERT_TRUE(company && year);
    const QRect companyFrame = windowFrame(company)->geometry();
    const QRect yearFrame = windowFrame(year)->geometry();
    EXPECT_FALSE(companyFrame.intersects(yearFrame)) << sizeName().toStdString();
    // The year's rows take the room beside or under the company's window: all of them, or down to
    // the area's bottom edge.
    auto* grid = year->findChild<QTableWidget*>();
    ASSERT_TRUE(grid);
    const int lastRowBottom = grid->rowViewportPosition(grid->rowCount() - 1) + grid->rowHeight(grid->rowCount() - 1);
    const int areaBottom = main->mdiArea()->viewport()->height();
    EXPECT_TRUE(lastRowBottom <= grid->viewport()->height() || yearFrame.bottom() >= areaBottom - 2)
        << "the year's window ends at " << yearFrame.bottom() << " of " << areaBottom << " with rows hidden, in "
        << sizeName().toStdString();
    QStringList problems = problemsIn(company, "with the year's properties");
    problems << problemsIn(year, "with the company's properties");
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
}

ORV_LAYOUT_SCREENS(ShellWindowLayout);

} // namespace
