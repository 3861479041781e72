// The view windows after a user's steps (an account chosen, a drill-down opened, the window
// restored from maximised), seen on a 1280×1024 and on a 1024×768 screen: each lies inside the
// main window's area and shows all its controls, whole texts and the columns and rows of its tables.
#include "data/Session.h"
#include "shell/ui/MDIbudget.h"
#include "support/LayoutCheck.h"
#include "support/MainWindowDriving.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"
#include "support/WidgetDriving.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

using namespace orv;

namespace {

class ViewWindowLayout : public ::testing::TestWithParam<QSize> {
protected:
    void SetUp() override
    {
        m_previousFolder = QDir::currentPath();
        QDir::setCurrent(app.path());
        desktop.screen = GetParam();
        main = test::openMainWindow();
        main->setGeometry(QRect(QPoint(0, 0), GetParam()));
        QCoreApplication::processEvents();
        ASSERT_NO_FATAL_FAILURE(openYear());
    }
    void TearDown() override
    {
        delete main.data();
        processDeletes();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !w->objectName().isEmpty()) delete w;
        processDeletes();
        QDir::setCurrent(m_previousFolder);
    }

    static void processDeletes()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // File > Open, the tutorial company, its current year, Open; the property windows it leaves are closed.
    void openYear()
    {
        main->tool("ID_Open")->trigger();
        QWidget* dialog = main->childWindow("openFY1");
        ASSERT_TRUE(dialog);
        test::child<QTableWidget>(dialog, "SSDBGrid1")->setCurrentCell(0, 0);
        test::choose(test::child<QListWidget>(dialog, "lstFY"), "1992 Current");
        QTest::mouseClick(test::child<QPushButton>(dialog, "Command1"), Qt::LeftButton);
        processDeletes();
        ASSERT_FALSE(main->childWindow("openFY1"));
        main->mdiArea()->closeAllSubWindows();
        processDeletes();
        desktop.messages.clear();
    }

    QWidget* run(const char* command)
    {
        QAction* a = main->tool(command);
        a->setEnabled(true);
        a->trigger();
        processDeletes();
        return main->mdiArea()->activeSubWindow() ? main->mdiArea()->activeSubWindow()->widget() : nullptr;
    }

    // What does not show of the named window in this state.
    std::string problems(const QString& name, const QString& state)
    {
        QApplication::processEvents();
        QWidget* w = main->childWindow(name);
        if (!w) return (name + " (" + state + "): not open").toStdString();
        const QString folder = qEnvironmentVariable("ORVANTA_GALLERY");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            main->grab().save(QDir(folder).filePath(QString("%1x%2-%3-%4.png")
                                                        .arg(GetParam().width()).arg(GetParam().height()).arg(name, state)));
        }
        const QStringList found = test::layoutProblems(w);
        if (found.isEmpty()) return {};
        return (name + " (" + state + "):\n" + found.join("\n")).toStdString();
    }

    test::TestAppFolder app;
    test::RecordingDesktop desktop;
    QPointer<MDIbudget> main;
    QString m_previousFolder;
};

QTreeWidgetItem* node(QTreeWidget* tree, const QString& text, const QString& parentPrefix)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == text && (*it)->parent() && (*it)->parent()->text(0).startsWith(parentPrefix)) return *it;
    return nullptr;
}

void clickNode(QTreeWidget* tree, QTreeWidgetItem* item)
{
    if (item->parent()) item->parent()->setExpanded(true);
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

TEST_P(ViewWindowLayout, AccountsWindowWithAnAccountChosenAndItsDrillDown)
{
    QWidget* w = run("ID_Accounts");
    ASSERT_TRUE(w);
    auto* tree = test::child<QTreeWidget>(w, "TreeView1");
    // An account with contracts, then one with subjects.
    QTreeWidgetItem* contracts = node(tree, "5220 Equipment maintenance", "200");
    ASSERT_TRUE(contracts);
    clickNode(tree, contracts);
    EXPECT_EQ(problems("bdtree", "contracts"), "");
    QTreeWidgetItem* subjects = node(tree, "5410 Professional fees", "300");
    ASSERT_TRUE(subjects);
    clickNode(tree, subjects);
    EXPECT_EQ(problems("bdtree", "subjects"), "");

    // A right click on a month opens its entries.
    auto* amounts = test::child<QTableWidget>(w, "SSDBGrid1");
    amounts->setCurrentCell(2, 0);
    QTest::mousePress(amounts->viewport(), Qt::RightButton, {}, amounts->visualItemRect(amounts->item(2, 0)).center());
    processDeletes();
    EXPECT_EQ(problems("frmExplain", "month"), "");
    QWidget* e = main->childWindow("frmExplain");
    ASSERT_TRUE(e);
    QTest::mouseClick(test::child<QPushButton>(e, "Cmdshow"), Qt::LeftButton);
    EXPECT_EQ(problems("frmExplain", "history shown"), "");
}

TEST_P(ViewWindowLayout, CompanyTotalsWithAClassChosen)
{
    QWidget* w = run("ID_ViewCorp");
    ASSERT_TRUE(w) << desktop.messageTexts().join("|").toStdString();
    auto* tree = test::child<QTreeWidget>(w, "TreeView1");
    ASSERT_GT(tree->topLevelItemCount(), 0);
    clickNode(tree, tree->topLevelItem(0)->child(0));
    EXPECT_EQ(problems("FrmViewCorp2", "class"), "");
    clickNode(tree, tree->topLevelItem(0)->child(5));
    EXPECT_EQ(problems("FrmViewCorp2", "account"), "");
}

TEST_P(ViewWindowLayout, CostCenterTotalsWithACenterChosen)
{
    QWidget* w = run("ID_ViewCostCenter");
    ASSERT_TRUE(w) << desktop.messageTexts().join("|").toStdString();
    auto* rows = test::child<QTableWidget>(w, "SSDBGrid2");
    ASSERT_GT(rows->rowCount(), 3);
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(rows->item(3, 4)).center());
    EXPECT_EQ(problems("frmViewCenterTots", "center"), "");
}

TEST_P(ViewWindowLayout, CashFlowRestoredFromMaximised)
{
    // The company totals maximised, its print tool opens the cash flow, maximised too; the user restores it.
    QWidget* corp = run("ID_ViewCorp");
    ASSERT_TRUE(corp) << desktop.messageTexts().join("|").toStdString();
    qobject_cast<QMdiSubWindow*>(corp->parentWidget())->showMaximized();
    QApplication::processEvents();
    test::child<QAction>(corp, "ID_Print")->trigger();
    processDeletes();
    QWidget* w = main->childWindow("Frmcashflow");
    ASSERT_TRUE(w);
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    EXPECT_EQ(problems("Frmcashflow", "maximised"), "");
    sub->showNormal();
    EXPECT_EQ(problems("Frmcashflow", "restored"), "");
}

INSTANTIATE_TEST_SUITE_P(Screens, ViewWindowLayout, ::testing::Values(QSize(1280, 1024), QSize(1024, 768)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

} // namespace
