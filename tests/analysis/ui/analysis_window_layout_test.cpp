// The analysis windows after a user's steps (a row chosen), seen on a 1280×1024 and on a 1024×768
// screen: each lies inside the main window's area and shows all its controls, whole texts and the
// columns and rows of its tables.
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
#include <gtest/gtest.h>

using namespace orv;

namespace {

class AnalysisWindowLayout : public test::YearLayoutSweep {};

TEST_P(AnalysisWindowLayout, VarianceWithARowChosen)
{
    QWidget* w = run("ID_variance");
    ASSERT_TRUE(w) << desktop.messageTexts().join("|").toStdString();
    EXPECT_EQ(problems("Frmvariance", "opened"), "");
    QTableView* rows = nullptr;
    for (QTableView* t : w->findChildren<QTableView*>())
        if (t->model() && t->model()->rowCount() > 3 && (!rows || t->height() > rows->height())) rows = t;
    ASSERT_TRUE(rows);
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(rows->model()->index(2, 0)).center());
    EXPECT_EQ(problems("Frmvariance", "row"), "");
}

ORV_LAYOUT_SCREENS(AnalysisWindowLayout);

} // namespace
