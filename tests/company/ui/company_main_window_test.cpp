#include "platform/ui/WindowService.h"
#include "../CompanyFixture.h"

#include "common/YearSettings.h"
#include "company/ui/FrmCloseFy.h"
#include "company/ui/FrmFiscalYear.h"
#include "company/ui/FrmNewFy.h"
#include "company/ui/Frmeditco.h"
#include "company/ui/frmNewCo1.h"
#include "shell/CommandCatalogue.h"
#include "shell/ui/MDIbudget.h"
#include "support/RunWaiting.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

// The company and fiscal-year commands through the main window, as a user runs them.
class CompanyMainWindowTest : public CompanyTest {
protected:
    QPointer<MDIbudget> main;

    void SetUp() override
    {
        CompanyTest::SetUp();
        main = new MDIbudget;
        main->show();
        // The main window takes the screen, as the start-up makes it: the windows open in it at
        // their size, none maximised.
        main->setGeometry(QRect(QPoint(0, 0), desk.screen));
        Session& s = session();
        s.loggedIn = true;
        s.userId = "ADMINIST";
        s.userRights.fill(true);
        main->loginWindow()->hide();
        main->setToolbar("Open Fiscal Year");
    }
    void TearDown() override
    {
        delete main.data();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <class W>
    W* child() const
    {
        return ui::WindowService::instance()->childWindow<W>();
    }
    bool enabled(const char* tool) const { return main->tool(tool)->isEnabled(); }
    QStringList openChildren() const
    {
        QStringList names;
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            if (sub->widget() && sub->isVisible()) names << sub->widget()->objectName();
        names.sort();
        return names;
    }
};

} // namespace

TEST_F(CompanyMainWindowTest, RevisedYearOpensGenerationAndANewCompanyComesAndGoes)
{
    EXPECT_FALSE(enabled("ID_BudgetCalc"));
    main->dispatch("ID_NewFiscalYear");
    QPointer<FrmNewFy> newFy = child<FrmNewFy>();
    ASSERT_TRUE(newFy);
    newFy->findChild<QPushButton*>("Cmdfinish")->click();
    ASSERT_TRUE(waitForRun(newFy));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->windowTitle(), "Orvanta (Tutorial Company-1992 Revised)");
    EXPECT_TRUE(enabled("ID_BudgetCalc"));
    EXPECT_EQ(openChildren(), (QStringList{"FrmFiscalYear", "frmCompany"}));
    // The year's properties are those of the new year, as its row holds them.
    const std::optional<FiscalYearRecord> revised = loadYearSettings();
    ASSERT_TRUE(revised);
    const auto* grid = child<FrmFiscalYear>()->findChild<QTableWidget*>("SSDBGrid1");
    ASSERT_GE(grid->rowCount(), 25);
    EXPECT_EQ(grid->item(0, 1)->text(), "1992");
    EXPECT_EQ(grid->item(1, 1)->text(), "Revised");
    EXPECT_EQ(grid->item(2, 1)->text(), revised->begins);
    EXPECT_EQ(grid->item(4, 1)->text(), revised->salaryAccount);
    EXPECT_EQ(grid->item(24, 1)->text(), QString::number(revised->monthsProcessed));

    // A new company through the wizard.
    main->dispatch("ID_NewCo");
    frmNewCo1* first = child<frmNewCo1>();
    ASSERT_TRUE(first);
    QTest::keyClicks(first->findChild<QLineEdit*>("txtco"), "007");
    QTest::keyClicks(first->findChild<QLineEdit*>("Txtname"), "seven");
    first->findChild<QPushButton*>("CmdNext")->click();
    EXPECT_EQ(openChildren(), (QStringList{"FrmFiscalYear", "FrmNewFy", "frmCompany"}));
    newFy = child<FrmNewFy>();
    newFy->findChild<QPushButton*>("Cmdfinish")->click();
    ASSERT_TRUE(waitForRun(newFy));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->windowTitle(), "Orvanta (SEVEN-2004 Current)");
    EXPECT_EQ(openChildren(), (QStringList{"FrmFiscalYear", "frmCompany"}));
    EXPECT_EQ(companyField("007", "CoUse").toString(), "U");

    // Edited and deleted.
    main->dispatch("ID_updateco");
    QPointer<Frmeditco> editor = child<Frmeditco>();
    ASSERT_TRUE(editor);
    editor->findChild<QLineEdit*>("Txtname")->setText("SEVEN SEAS");
    editor->findChild<QPushButton*>("Cmdchange")->click();
    ASSERT_TRUE(waitForRun(editor));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->windowTitle(), "Orvanta (SEVEN SEAS-2004 Current)");
    main->dispatch("ID_updateco");
    child<Frmeditco>()->findChild<QPushButton*>("Cmddel")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(desk.lastMessage().text, "Are you sure you want to delete this Company");
    EXPECT_EQ(main->windowTitle(), "Orvanta");
    EXPECT_TRUE(openChildren().isEmpty());
    EXPECT_FALSE(exists("DBCT007.mdb"));
    EXPECT_FALSE(enabled("ID_BudgetCalc"));
    // Every menu and tool is enabled as with no company open (the Finance menu among them).
    EXPECT_FALSE(enabled("ID_Finance"));
    EXPECT_FALSE(enabled("ID_Currency"));
    for (const MenuDef& menu : menuCatalogue()) {
        EXPECT_EQ(enabled(menu.id.toLatin1().constData()), menu.enabledAtStart) << menu.id.toStdString();
        for (const CommandDef& c : menuEntries(menu.id))
            if (!c.isSeparator() && main->tool(c.id)->isVisible()) {
                EXPECT_EQ(enabled(c.id.toLatin1().constData()), c.enabledAtStart) << c.id.toStdString();
            }
    }
}
