// The subject windows after a user's steps (a value detail opened from the subject editor), seen
// on a 1280×1024 and on a 1024×768 screen: each lies inside the main window's area and shows all its
// controls, whole texts and the columns and rows of its tables.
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
#include <gtest/gtest.h>

using namespace orv;

namespace {

class SubjectWindowLayout : public test::YearLayoutSweep {};

TEST_P(SubjectWindowLayout, SubjectEditorAndItsDetailWindows)
{
    QWidget* w = run("ID_Subject");
    ASSERT_TRUE(w);
    EXPECT_EQ(problems("FrmNewSubject", "opened"), "");
    QTest::mouseClick(test::child<QPushButton>(w, "Cmddetailvalue"), Qt::LeftButton);
    processDeletes();
    EXPECT_EQ(problems("FrmDetvalue", "values"), "");
    QTest::mouseClick(test::child<QPushButton>(w, "Cmddetalinst"), Qt::LeftButton);
    processDeletes();
    EXPECT_EQ(problems("FrmDetInst", "instances"), "");
}

TEST_P(SubjectWindowLayout, ManualInputWithAnAccountChosen)
{
    session().fyStatus = "R";   // manual input runs in a revised year
    QWidget* w = run("ID_Manual");
    ASSERT_TRUE(w);
    EXPECT_EQ(problems("FrmMinput", "opened"), "");
    auto* tree = test::child<QTreeWidget>(w, "TreeView1");
    ASSERT_GT(tree->topLevelItemCount(), 0);
    QTreeWidgetItem* center = tree->topLevelItem(0);
    center->setExpanded(true);
    ASSERT_GT(center->childCount(), 0);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(center->child(0)).center());
    EXPECT_EQ(problems("FrmMinput", "account"), "");
    // The account names show whole in the tree, every branch open.
    for (int i = 0; i < tree->topLevelItemCount(); ++i) tree->topLevelItem(i)->setExpanded(true);
    QApplication::processEvents();
    EXPECT_EQ(test::cutEntries(tree).join("\n").toStdString(), "") << sizeName().toStdString();
}

ORV_LAYOUT_SCREENS(SubjectWindowLayout);

} // namespace
