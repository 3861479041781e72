// The tree windows that show the account of their current node, after a read of it that failed
// (the year's file held by another program): the failure is said once, and once the file is free
// the same node chosen again (a click on it, Enter or Space) shows the account.
#include "support/TreeCenters.h"
#include "support/HeldFile.h"
#include "../AccountsFixture.h"

#include "data/BusyTimeout.h"
#include "data/Database.h"
#include "platform/ui/GridLayout.h"
#include "subjects/ui/FrmMinput.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"
#include "support/BusyTimeoutScope.h"
#include "views/ui/FrmViewCorp2.h"
#include "views/ui/bdtree.h"
#include "views/ui/frmViewsum.h"

#include <QApplication>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <memory>
#include <optional>

namespace orv::test {

namespace {

QTreeWidgetItem* nodeUnder(QTreeWidget* tree, const QString& text, const QString& parentPrefix)
{
    orv::test::openCenters(tree);
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == text && (*it)->parent() && (*it)->parent()->text(0).startsWith(parentPrefix)) return *it;
    ADD_FAILURE() << "no node " << text.toStdString();
    return nullptr;
}

void clickNode(QTreeWidget* tree, QTreeWidgetItem* item)
{
    item->parent()->setExpanded(true);
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

struct TreeShowAgain : TutorialAccounts {
    RecordingDesktop desk;
    QTemporaryDir layouts;
    BusyTimeoutScope shortWait;   // a held file is given up on at once
    TreeShowAgain()
    {
        ui::GridLayout::setFolderOverride(layouts.path());
        Session& s = session();
        s.userId = "ADMINIST";
        s.budgetCurrency = "001";
    }
    ~TreeShowAgain() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmExplain" || w->objectName() == "FrmAccNotes") delete w;
        ui::GridLayout::setFolderOverride(scratchFolder());
    }
};

} // namespace

TEST_F(TreeShowAgain, ANodeWhoseShowFailedIsShownWhenChosenAgain)
{
    struct Window {
        const char* name;
        std::function<QWidget*()> open;
        const char* node;
        const char* center;   // the start of its center node's text
    };
    const Window windows[] = {
        {"accounts", [] { return new bdtree; }, "4110 Product sales", "100"},
        {"company totals", [] { return new FrmViewCorp2; }, "4110 Product sales", "001"},
        {"summary centers", [] {
             session().summaryFilter = "A";
             return new frmViewsum;
         }, "4110 Product sales", "800"},
        {"manual input", [] {
             session().fyStatus = "R";
             return new FrmMinput;
         }, "5330 Office supplies", "100"},
    };
    struct Again {
        const char* how;
        std::function<void(QTreeWidget*, QTreeWidgetItem*)> choose;
    };
    const Again agains[] = {
        {"click", [](QTreeWidget* tree, QTreeWidgetItem* node) { clickNode(tree, node); }},
        {"Enter", [](QTreeWidget* tree, QTreeWidgetItem*) { QTest::keyClick(tree, Qt::Key_Return); }},
        {"Space", [](QTreeWidget* tree, QTreeWidgetItem*) { QTest::keyClick(tree, Qt::Key_Space); }},
    };
    for (const Window& win : windows) {
        for (const Again& again : agains) {
            SCOPED_TRACE(std::string(win.name) + ", " + again.how);
            openTutorialAccounts();
            desk.messages.clear();
            std::unique_ptr<QWidget> w(win.open());
            w->resize(1100, 720);
            w->show();
            QApplication::setActiveWindow(w.get());
            auto* tree = w->findChild<QTreeWidget*>("TreeView1");
            auto* amounts = w->findChild<QTableWidget*>("SSDBGrid1");
            ASSERT_TRUE(tree && amounts);
            QTreeWidgetItem* node = nodeUnder(tree, win.node, win.center);
            ASSERT_TRUE(node);
            {
                HeldFile held(session().fyDatabaseFile);
                clickNode(tree, node);
            }
            // One click, one message; nothing of the account shown.
            ASSERT_EQ(desk.messages.size(), 1);
            EXPECT_TRUE(desk.messages.first().text.contains("The window shows no account.")) << desk.messages.first().text.toStdString();
            EXPECT_EQ(tree->currentItem(), node);
            EXPECT_EQ(amounts->rowCount(), 0);

            again.choose(tree, node);
            QApplication::processEvents();
            EXPECT_EQ(desk.messages.size(), 1);
            EXPECT_EQ(amounts->rowCount(), 13);

            // Shown now: chosen once more, it is not read again (nothing changes, nothing is said).
            amounts->setRowCount(0);
            again.choose(tree, node);
            EXPECT_EQ(amounts->rowCount(), 0);
            EXPECT_EQ(desk.messages.size(), 1);
            w.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

} // namespace orv::test
