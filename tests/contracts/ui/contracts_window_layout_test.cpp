// The contract windows after a user's steps (an account and a vendor chosen, a contract chosen, its
// notes opened), seen on a 1280×1024 and on a 1024×768 screen: each lies inside the main window's
// area and shows all its controls, whole texts and the columns and rows of its tables.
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

class ContractWindowLayout : public test::YearLayoutSweep {};

TEST_P(ContractWindowLayout, EntryWithAnAccountAndAVendorChosen)
{
    QWidget* w = run("ID_addcontracts");
    ASSERT_TRUE(w) << desktop.messageTexts().join("|").toStdString();
    EXPECT_EQ(problems("frmcontracts", "opened"), "");
    for (const char* name : {"SSDBGrid1", "SSDBGrid2"}) {
        auto* grid = test::child<QTableView>(w, name);
        ASSERT_GT(grid->model()->rowCount(), 0) << name;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
    }
    EXPECT_EQ(problems("frmcontracts", "chosen"), "");
    // New vendor opens the vendor entry beside it.
    QTest::mouseClick(test::child<QPushButton>(w, "Command5"), Qt::LeftButton);
    processDeletes();
    EXPECT_EQ(problems("FrmNewVendor", "opened"), "");
}

TEST_P(ContractWindowLayout, EditorWithAContractChosenAndItsNotes)
{
    QWidget* w = run("ID_contmaint");
    ASSERT_TRUE(w) << desktop.messageTexts().join("|").toStdString();
    EXPECT_EQ(problems("Frmcontmaint", "opened"), "");
    auto* grid = test::child<QTableView>(w, "SSDBGrid1");
    ASSERT_GT(grid->model()->rowCount(), 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
    EXPECT_EQ(problems("Frmcontmaint", "contract"), "");
    QTest::mouseClick(test::child<QPushButton>(w, "Command7"), Qt::LeftButton);
    processDeletes();
    QMdiSubWindow* notes = main->mdiArea()->activeSubWindow();
    ASSERT_TRUE(notes && notes->widget() != w);
    EXPECT_EQ(problems(notes->widget()->objectName(), "notes"), "");
}

TEST_P(ContractWindowLayout, VendorBudgetWithAVendorChosen)
{
    QWidget* w = run("ID_VendorBudget");
    ASSERT_TRUE(w) << desktop.messageTexts().join("|").toStdString();
    auto* vendors = test::child<QTableView>(w, "SSDBGrid4");
    ASSERT_GT(vendors->model()->rowCount(), 0);
    QTest::mouseClick(vendors->viewport(), Qt::LeftButton, {}, vendors->visualRect(vendors->model()->index(0, 0)).center());
    EXPECT_EQ(problems("FrmViewVendor", "vendor"), "");
}

ORV_LAYOUT_SCREENS(ContractWindowLayout);

} // namespace
