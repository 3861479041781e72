#include "platform/ui/WindowService.h"
#include "../CompanyFixture.h"

#include "common/YearSettings.h"
#include "company/ui/FrmCloseFy.h"
#include "company/ui/FrmFiscalYear.h"
#include "company/ui/FrmNewFy.h"
#include "company/ui/Frmeditco.h"
#include "company/ui/frmNewCo1.h"
#include "company/ui/frmReplacefy.h"
#include "shell/CommandCatalogue.h"
#include "shell/ui/MDIbudget.h"
#include "data/BusyTimeout.h"
#include "platform/ui/WindowRun.h"
#include "support/HeldFile.h"
#include "support/RunWaiting.h"
#include "support/WidgetDriving.h"
#include "support/BusyTimeoutScope.h"

#include <QAction>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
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

// New Fiscal Year, Revised Current, Finish with the Fiscal Year Update window open: every other
// window is asked and closed before the run begins, so that nothing can be ticked in it while the
// run goes on (another program holds the company list, so the run lasts). A window opened during
// the run (the corporate groups, a new group typed) belongs to 1992 Current: at the run's end the
// user is told that its group was not stored, and it goes; the group is in neither year. The
// Current row keeps its settings and the Revised row takes those of New Fiscal Year.
TEST_F(CompanyMainWindowTest, ANewYearClosesTheOtherWindowsBeforeItsRunAndStoresNothingTypedForTheYearLeft)
{
    for (const char* id : {"ID_FiscalYear", "ID_Company", "ID_UpdateFy"}) main->dispatch(id);
    QPointer<QWidget> update = main->childWindow("FrmFyUpdate");
    ASSERT_TRUE(update);
    main->dispatch("ID_NewFiscalYear");
    QPointer<FrmNewFy> newFy = child<FrmNewFy>();
    ASSERT_TRUE(newFy);
    const bool newYearAllows = newFy->findChild<QCheckBox*>("Chkcon")->isChecked();
    ASSERT_EQ(yearField("001", "1992", "A", "fyallowcontracts").toInt(), 0);
    desk.messages.clear();

    Database holder = Database::openApp("company.mdb");
    holder.exec("BEGIN IMMEDIATE");
    newFy->findChild<QPushButton*>("Cmdfinish")->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(newFy->running());
    EXPECT_TRUE(update.isNull() || !update->isVisible()) << "the Fiscal Year Update window stayed open for the run";
    EXPECT_EQ(openChildren(), QStringList{"FrmNewFy"});
    // What the user does while the run goes on.
    if (update && update->isVisible()) update->findChild<QCheckBox*>("Chkcon")->click();
    main->dispatch("ID_CorporateGroups");
    QWidget* groups = main->childWindow("frmCgroup");
    ASSERT_TRUE(groups);
    auto* grid = groups->findChild<QTableWidget*>("SSDBGrid1");
    ASSERT_TRUE(grid);
    typeIntoGridCell(grid, grid->rowCount() - 1, 0, "099");
    ASSERT_TRUE(newFy->running());
    holder.exec("ROLLBACK");
    ASSERT_TRUE(waitForRun(newFy));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(main->windowTitle(), "Orvanta (Tutorial Company-1992 Revised)");
    EXPECT_EQ(openChildren(), (QStringList{"FrmFiscalYear", "frmCompany"}));
    const QString said = desk.messageTexts().join(" | ");
    EXPECT_TRUE(said.contains("was not stored") && said.contains("1992 Current") && said.contains("1992 Revised"))
        << said.toStdString();
    EXPECT_EQ(yearField("001", "1992", "A", "fyallowcontracts").toInt(), 0);
    EXPECT_EQ(yearField("001", "1992", "R", "fyallowcontracts").toInt() != 0, newYearAllows);
    for (const char* file : {"F0011992A.mdb", "F0011992R.mdb"})
        EXPECT_EQ(count(file, "CorpGroup", "GRcorpGroup = '099'"), 0) << file;
}

// File > New company with File > New Fiscal Year open: Next shows the New Fiscal Year window made
// for the new company, never the one open for the open company's year. That one is closed first;
// Finish makes company 007 and no next year of company 001. Cancel on the wizard's second page
// leaves no frame of the wizard behind.
TEST_F(CompanyMainWindowTest, ANewCompanysNextMakesItsOwnPageRatherThanRaisingTheOpenNewFiscalYear)
{
    for (const bool finish : {false, true}) {
        SCOPED_TRACE(finish ? "Finish" : "Cancel");
        main->dispatch("ID_NewFiscalYear");
        QPointer<FrmNewFy> yearWindow = child<FrmNewFy>();
        ASSERT_TRUE(yearWindow);
        ASSERT_FALSE(yearWindow->newCompanyMode());
        main->dispatch("ID_NewCo");
        frmNewCo1* first = child<frmNewCo1>();
        ASSERT_TRUE(first);
        QTest::keyClicks(first->findChild<QLineEdit*>("txtco"), "007");
        QTest::keyClicks(first->findChild<QLineEdit*>("Txtname"), "seven");
        first->findChild<QPushButton*>("CmdNext")->click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QPointer<FrmNewFy> page = child<FrmNewFy>();
        ASSERT_TRUE(page);
        EXPECT_TRUE(yearWindow.isNull() || !yearWindow->isVisible()) << "the year's window stayed open";
        EXPECT_NE(page.data(), yearWindow.data());
        EXPECT_TRUE(page->newCompanyMode());
        EXPECT_EQ(page->txtco->text(), "007");
        EXPECT_EQ(ui::windowPurpose(page), FrmNewFy::newCompanyPurpose());
        EXPECT_EQ(main->mdiArea()->activeSubWindow(), page->parentWidget());
        if (!finish) {
            page->findChild<QPushButton*>("Cmdcancel")->click();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(openChildren().isEmpty()) << openChildren().join(", ").toStdString();
            EXPECT_EQ(child<frmNewCo1>(), nullptr);
            EXPECT_EQ(session().newFyMode.trimmed(), "");
            continue;
        }
        page->findChild<QPushButton*>("Cmdfinish")->click();
        ASSERT_TRUE(waitForRun(page));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(companyField("007", "CoUse").toString(), "U");
        EXPECT_EQ(main->windowTitle(), "Orvanta (SEVEN-2004 Current)");
        EXPECT_FALSE(exists("F0011993N.mdb"));
        EXPECT_EQ(statuses("001", "1993"), "");

        // Delete company refused (another program holds the company list): the property windows
        // closed for it show the company again, and the editor the user was in stays in front.
        main->dispatch("ID_updateco");
        QPointer<Frmeditco> editor = child<Frmeditco>();
        ASSERT_TRUE(editor);
        desk.messages.clear();
        {
            const BusyTimeoutScope shortWait;
            const HeldFile held("company.mdb");
            editor->findChild<QPushButton*>("Cmddel")->click();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_EQ(companyField("007", "CoUse").toString(), "U") << desk.messageTexts().join(" | ").toStdString();
        EXPECT_EQ(openChildren(), (QStringList{"FrmFiscalYear", "Frmeditco", "frmCompany"}));
        ASSERT_TRUE(editor);
        EXPECT_EQ(main->mdiArea()->activeSubWindow(), editor->parentWidget());
    }
}

// Replace and Close of the year through the main window: once the run succeeded the caption
// names the year it left open and both property windows show it, as after a new year.
TEST_F(CompanyMainWindowTest, AReplacedOrClosedYearShowsItsPropertyWindows)
{
    main->dispatch("ID_NewFiscalYear");
    QPointer<FrmNewFy> newFy = child<FrmNewFy>();
    ASSERT_TRUE(newFy);
    newFy->findChild<QPushButton*>("Cmdfinish")->click();
    ASSERT_TRUE(waitForRun(newFy));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(main->windowTitle(), "Orvanta (Tutorial Company-1992 Revised)");

    main->dispatch("ID_ReplaceCFY");
    QPointer<QWidget> replace = main->childWindow("frmReplacefy");
    ASSERT_TRUE(replace);
    replace->findChild<QPushButton*>("CmdCont")->click();
    ASSERT_TRUE(waitForRun(QPointer<frmReplacefy>(qobject_cast<frmReplacefy*>(replace.data()))));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->windowTitle(), "Orvanta (Tutorial Company-1992 Current)");
    EXPECT_EQ(openChildren(), (QStringList{"FrmFiscalYear", "frmCompany"}));
    EXPECT_EQ(statuses("001", "1992"), "AB");

    ASSERT_EQ(createFiscalYear(tutorialYearRequest("N")), NewYearOutcome::Created);
    {
        Database db = Database::openApp("company.mdb");
        db.exec("UPDATE fiscalyear SET fymonthsprocessed = 12 WHERE fystatus = 'A'");
    }
    openYear("001", "1992", "A");
    main->setToolbar("Open Fiscal Year");
    desk.messages.clear();
    main->dispatch("ID_CloseCFY");
    QPointer<FrmCloseFy> close = child<FrmCloseFy>();
    ASSERT_TRUE(close);
    close->findChild<QPushButton*>("Cmdcontinue")->click();
    ASSERT_TRUE(waitForRun(close));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(desk.messageTexts(), QStringList{"Database update successfully completed!"});
    EXPECT_EQ(main->windowTitle(), "Orvanta (Tutorial Company-1993 Current)");
    EXPECT_EQ(openChildren(), (QStringList{"FrmFiscalYear", "frmCompany"}));
}

// A close refused by a held file changes nothing and leaves the window as it was before the run:
// Continue and Cancel back on, the step boxes clear, the property windows shown again.
TEST_F(CompanyMainWindowTest, AYearCloseRefusedByAHeldFileLeavesContinueOn)
{
    ASSERT_EQ(createFiscalYear(tutorialYearRequest("N")), NewYearOutcome::Created);
    {
        Database db = Database::openApp("company.mdb");
        db.exec("UPDATE fiscalyear SET fymonthsprocessed = 12 WHERE fystatus = 'A'");
    }
    openYear("001", "1992", "A");
    main->setToolbar("Open Fiscal Year");
    main->dispatch("ID_FiscalYear");
    main->dispatch("ID_Company");
    main->dispatch("ID_CloseCFY");
    QPointer<FrmCloseFy> close = child<FrmCloseFy>();
    ASSERT_TRUE(close);
    auto* cont = close->findChild<QPushButton*>("Cmdcontinue");
    ASSERT_TRUE(cont->isEnabled());
    {
        const BusyTimeoutScope shortWait;
        HeldFile held("DBCT001.mdb");
        cont->click();
        ASSERT_TRUE(waitForRun(close));
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(desk.messages.isEmpty());
    EXPECT_TRUE(desk.messages.first().text.contains("not closed")) << desk.messageTexts().join("\n").toStdString();
    EXPECT_EQ(statuses("001", "1992"), "A");
    EXPECT_EQ(statuses("001", "1993"), "N");
    ASSERT_TRUE(close && close->isVisible());
    EXPECT_TRUE(close->findChild<QCheckBox*>("Check1")->isChecked());
    EXPECT_TRUE(close->findChild<QCheckBox*>("Check2")->isChecked());
    EXPECT_TRUE(cont->isEnabled());
    EXPECT_TRUE(close->findChild<QPushButton*>("Cmdcancel")->isEnabled());
    EXPECT_EQ(openChildren(), (QStringList{"FrmCloseFy", "FrmFiscalYear", "frmCompany"}));
}

namespace {

// A year operation as the user runs it: its command, its window and the button that runs it.
struct YearOperation {
    const char* command;
    const char* window;
    const char* button;
};

const QList<YearOperation> yearOperations{
    {"ID_NewFiscalYear", "FrmNewFy", "Cmdfinish"},
    {"ID_ReplaceCFY", "frmReplacefy", "CmdCont"},
    {"ID_CloseCFY", "FrmCloseFy", "Cmdcontinue"},
    {"ID_updateco", "Frmeditco", "Cmdchange"},
};

class YearOperationRefused : public CompanyMainWindowTest, public ::testing::WithParamInterface<int> {};

} // namespace

// Each year operation refused in its run (every file of the folder held by another program)
// leaves its window as it was before the run: every control on or off as before, and the windows
// that were open (the property windows, which Replace and Close close for their run) open again.
TEST_P(YearOperationRefused, LeavesItsWindowAsBefore)
{
    const YearOperation& op = yearOperations.at(GetParam());
    const QString command = op.command;
    // Replace needs the revised year open; Close the next year and twelve months processed.
    if (command == "ID_ReplaceCFY") {
        ASSERT_EQ(createFiscalYear(tutorialYearRequest("R")), NewYearOutcome::Created);
        openYear("001", "1992", "R");
    } else if (command == "ID_CloseCFY") {
        ASSERT_EQ(createFiscalYear(tutorialYearRequest("N")), NewYearOutcome::Created);
        {
            Database db = Database::openApp("company.mdb");
            db.exec("UPDATE fiscalyear SET fymonthsprocessed = 12 WHERE fystatus = 'A'");
        }
        openYear("001", "1992", "A");
    }
    main->setToolbar("Open Fiscal Year");
    for (const char* id : {"ID_FiscalYear", "ID_Company", op.command}) main->dispatch(id);
    QWidget* w = main->childWindow(op.window);
    ASSERT_TRUE(w);
    // The company editor updates a changed name.
    if (auto* name = w->findChild<QLineEdit*>("Txtname"); name && command == "ID_updateco")
        QTest::keyClicks(name, "X");
    const auto controls = [w] {
        QStringList out;
        for (QWidget* c : w->findChildren<QWidget*>())
            if (!c->objectName().isEmpty() && !c->objectName().startsWith("qt_"))
                out << c->objectName() + (c->isEnabled() ? " on" : " off");
        return out;
    };
    const auto settle = [] {
        const QDeadlineTimer deadline(60000);
        while (ui::WindowRun::current() && !deadline.hasExpired()) QTest::qWait(2);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const QStringList before = controls();
    const QStringList windowsBefore = openChildren();
    desk.messages.clear();
    {
        const BusyTimeoutScope shortWait;
        std::vector<std::unique_ptr<HeldFile>> holds;
        for (const QString& file : QDir(app.path()).entryList({"*.mdb"}, QDir::Files))
            holds.push_back(std::make_unique<HeldFile>(file));
        w->findChild<QPushButton*>(op.button)->click();
        settle();
    }
    settle();
    EXPECT_FALSE(desk.messages.isEmpty());
    ASSERT_EQ(main->childWindow(op.window), w) << "the window went: " << desk.messageTexts().join(" | ").toStdString();
    EXPECT_EQ(controls().join(", ").toStdString(), before.join(", ").toStdString());
    EXPECT_EQ(openChildren(), windowsBefore);
}

INSTANTIATE_TEST_SUITE_P(EachOperation, YearOperationRefused, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(yearOperations.at(info.param).window);
                         });
