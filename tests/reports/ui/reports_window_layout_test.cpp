// The report manager and the preview of a report it runs, seen on a 1280×1024 and on a 1024×768
// screen: the manager lies inside the main window's area, the preview on the screen, and both show
// all their controls.
#include "data/Session.h"
#include "shell/ui/MDIbudget.h"
#include "support/LayoutSweep.h"
#include "support/WidgetDriving.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include "platform/report/ReportPreview.h"
#include <gtest/gtest.h>

using namespace orv;

namespace {

class ReportWindowLayout : public test::YearLayoutSweep {};

TEST_P(ReportWindowLayout, PreviewOfARunReport)
{
    QWidget* w = run("ID_ReportManager");
    ASSERT_TRUE(w) << desktop.messageTexts().join("|").toStdString();
    EXPECT_EQ(problems("FrmRptmanager", "opened"), "");
    auto* list = test::child<QListWidget>(w, "Lstrpts");
    list->setCurrentRow(1);
    QTest::mouseClick(test::child<QPushButton>(w, "Cmdrun"), Qt::LeftButton);
    processDeletes();
    report::ReportPreview* preview = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<report::ReportPreview*>(t); p && p->isVisible()) preview = p;
    ASSERT_TRUE(preview) << desktop.messageTexts().join("|").toStdString();
    const QRect screen = screenRect();
    EXPECT_TRUE(screen.contains(preview->frameGeometry()))
        << preview->x() << "," << preview->y() << " " << preview->width() << "x" << preview->height();
    EXPECT_EQ(test::layoutProblems(preview).join("\n").toStdString(), "");
    preview->close();
}

ORV_LAYOUT_SCREENS(ReportWindowLayout);

} // namespace
