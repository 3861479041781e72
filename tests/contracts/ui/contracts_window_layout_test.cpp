// The contract windows after a user's steps (an account and a vendor chosen, a contract chosen, its
// notes opened), seen on a 1280×1024 and on a 1024×768 screen: each lies inside the main window's
// area and shows all its controls, whole texts and the columns and rows of its tables.
#include "data/Session.h"
#include "shell/ui/MDIbudget.h"
#include "support/LanguageCases.h"
#include "support/LayoutSweep.h"
#include "support/WidgetDriving.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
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

// Picking fields of every input kind in the query manager leaves its commands where they stand
// and its field captions whole; a run fits the result columns to what they show.
TEST_P(ContractWindowLayout, QueryManagerKeepsItsCommandsWhereTheyStand)
{
    QWidget* w = run("ID_QueryManager");
    ASSERT_TRUE(w) << desktop.messageTexts().join("|").toStdString();
    EXPECT_EQ(problems("Frmquery1", "opened"), "");
    auto* fields = test::child<QTableWidget>(w, "SSDBGrid1");
    const auto places = [&] {
        QStringList out;
        for (const char* name : {"CmdAnd", "CmdOr", "Cmdleft", "Cmdrun", "Command1", "SSDBGrid1", "List1"}) {
            const QWidget* c = test::child<QWidget>(w, name);
            const QPoint at = c->mapTo(w, QPoint(0, 0));
            out << QString("%1 %2,%3 %4x%5").arg(name).arg(at.x()).arg(at.y()).arg(c->width()).arg(c->height());
        }
        return out.join("; ").toStdString();
    };
    const std::string before = places();
    // Account (a text), Automatic Renewal (yes or no), Date - End (year and month), First Month,
    // Payment Cycle, Type of Contract.
    for (int row : {0, 3, 10, 14, 23, 28}) {
        fields->scrollToItem(fields->item(row, 0));
        QTest::mouseClick(fields->viewport(), Qt::LeftButton, {}, fields->visualItemRect(fields->item(row, 0)).center());
        QApplication::processEvents();
        EXPECT_EQ(places(), before) << "after picking " << fields->item(row, 0)->text().toStdString();
        const int need = static_cast<QAbstractItemView*>(fields)->sizeHintForColumn(0);
        EXPECT_GE(fields->columnWidth(0) + 2, need) << "field captions cut";
        EXPECT_LE(fields->columnViewportPosition(0) + fields->columnWidth(0), fields->viewport()->width());
        if (row == 10) {
            EXPECT_EQ(problems("Frmquery1", "date field picked"), "");
        }
    }
    QTest::mouseClick(test::child<QPushButton>(w, "Cmdclear"), Qt::LeftButton);
    QTest::mouseClick(test::child<QPushButton>(w, "Cmdrun"), Qt::LeftButton);
    processDeletes();
    EXPECT_EQ(places(), before) << "after a run";
    EXPECT_EQ(problems("Frmquery1", "run"), "");
}

ORV_LAYOUT_SCREENS(ContractWindowLayout);

// The editor in the main window a desktop leaves under a window manager's title bar (openbox's
// 21 px), as first opened and maximised, with the first contract chosen, in both languages: the
// list shows every contract and the audit trail its twelve flags, without scrolling, where the
// window has the room (the room under Pay/Receive).
class ContractEditorRoom : public test::YearLayoutSweep {};

TEST_P(ContractEditorRoom, UnderATitleBarTheListAndTheAuditFlagsShowWhole)
{
    constexpr int titleBar = 21;
    main->setGeometry(QRect(QPoint(0, 0), screen() - QSize(0, titleBar)));
    settleLayout();
    QWidget* w = run("ID_contmaint");
    ASSERT_TRUE(w) << desktop.messageTexts().join("|").toStdString();
    auto* grid = test::child<QTableView>(w, "SSDBGrid1");
    ASSERT_GT(grid->model()->rowCount(), 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
    auto* flags = test::child<QAbstractScrollArea>(w, "Frame8Flags");
    for (const char* state : {"as first opened", "maximised"}) {
        if (std::string(state) == "maximised") qobject_cast<QMdiSubWindow*>(w->parentWidget())->showMaximized();
        settleLayout();
        EXPECT_EQ(test::wholeRowsShown(grid), grid->model()->rowCount()) << state << " " << sizeName().toStdString();
        EXPECT_EQ(flags->verticalScrollBar()->maximum(), 0) << state << " " << sizeName().toStdString();
        EXPECT_EQ(problems("Frmcontmaint", QString("a contract chosen, ") + state), "");
    }
}

ORV_LAYOUT_LANGUAGES(ContractEditorRoom);

// Over contracts whose numbers take their stored length, the editor's list of contracts shows
// the numbers whole without scrolling sideways: first, as wide as the longest.
class ContractListAtLimits : public test::YearLayoutSweep {};

TEST_P(ContractListAtLimits, EditorListShowsTheContractNumbersWithoutScrollingSideways)
{
    QWidget* w = run("ID_contmaint");
    ASSERT_TRUE(w) << desktop.messageTexts().join("|").toStdString();
    QApplication::processEvents();
    auto* grid = test::child<QTableView>(w, "SSDBGrid1");
    ASSERT_GT(grid->model()->rowCount(), 0);
    const int number = 3;
    const QHeaderView* header = grid->horizontalHeader();
    EXPECT_EQ(header->sectionViewportPosition(number), 0);
    EXPECT_LE(header->sectionSize(number), grid->viewport()->width());
    EXPECT_GE(header->sectionSize(number) + 2, static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(number));
    EXPECT_EQ(problems("Frmcontmaint", "opened"), "");
}

ORV_LAYOUT_LIMITS(ContractListAtLimits);

} // namespace
