// Enter and Escape in the dialogs shown in the main window's area, driven from the keyboard with
// the focus where a user leaves it: Enter presses the default button (or the focused one),
// Escape cancels.
#include "company/ui/Frmeditco.h"
#include "company/ui/frmReplacefy.h"
#include "contracts/ui/FrmNewVendor.h"
#include "data/Database.h"
#include "data/Files.h"
#include "data/Session.h"
#include "platform/ui/WindowService.h"
#include "shell/Users.h"
#include "shell/ui/Dlgsecadmin.h"
#include "shell/ui/Dlgsecuser.h"
#include "shell/ui/MDIbudget.h"
#include "support/MainWindowDriving.h"
#include "support/OpenYearDriving.h"
#include "support/RecordingDesktop.h"
#include "support/RunWaiting.h"
#include "support/TabOrder.h"
#include "support/TestAppFolder.h"
#include "views/ui/frmExplain.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// Fixture of the keyboard tests: it opens the main window on an application folder and a recording
// desktop of its own, and its helpers show a window by its menu command and press a key in one
// control. TearDown closes the main window before the members go, so the folder and the desktop
// outlive it.
class DialogKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = test::openMainWindow();
        main->showMaximized();
        // Qt gives a focus widget only inside the active window. Without this line
        // QApplication::focusWidget() could be null, and the tests that send their key to the
        // focused control would have no target.
        QApplication::setActiveWindow(main);
    }
    void TearDown() override { test::closeMainWindow(main.data()); }

    static void processDeletes()
    {
        QCoreApplication::processEvents();
        // processEvents alone does not carry out a deleteLater posted at this loop level. The
        // deferred deletions are sent by hand, so that a window closed by a key is really gone
        // before childWindow is asked for it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Runs a command and gives the window it shows, its frame maximised in the area.
    QWidget* show(const char* command, const char* window)
    {
        main->tool(command)->trigger();
        processDeletes();
        QWidget* w = main->childWindow(window);
        // An EXPECT, as the ASSERT macros need a function that returns nothing. The caller
        // therefore gets null on failure and has to test for it.
        EXPECT_TRUE(w) << window;
        // The frame is found as the active one of the area, which is right only straight after the
        // command has shown its window. The test of w keeps a failed command from maximising
        // another frame or reading a null one.
        if (w) main->mdiArea()->activeSubWindow()->showMaximized();
        return w;
    }

    // Gives a control focus and presses a key in it.
    static void press(QWidget* control, Qt::Key key)
    {
        // The key is sent straight to the control, and Qt passes it on to the parents when the
        // control does not accept it, which is how it reaches a dialog. The control must not be
        // null, and it may be deleted by the time this returns, so callers look windows up again
        // by name.
        control->setFocus();
        QTest::keyClick(control, key);
        processDeletes();
    }

    test::TestAppFolder app;
    test::RecordingDesktop desktop;
    // A QPointer, so it turns null by itself if the main window is destroyed during a test.
    QPointer<MDIbudget> main;
};

} // namespace

// Runs the dialog once for each row from a session without a year. Escape, or Enter on the focused
// Cancel button, has to leave the session without one; Enter elsewhere has to set the year's file
// and show FrmFiscalYear.
TEST_F(DialogKeysTest, OpenFiscalYearTakesEnterAsOpenAndEscapeAsCancel)
{
    struct Case {
        const char* name;
        const char* focus;   // the control that has focus
        Qt::Key key;
        bool opens;
    };
    // "Enter on Cancel" is the one Enter row that opens nothing: there the focused button wins
    // over the default one.
    const Case cases[] = {
        {"Escape in the companies", "SSDBGrid1", Qt::Key_Escape, false},
        {"Escape in the years", "lstFY", Qt::Key_Escape, false},
        {"Enter on Cancel", "Command2", Qt::Key_Return, false},
        {"Enter in the companies", "SSDBGrid1", Qt::Key_Return, true},
        {"Enter in the years", "lstFY", Qt::Key_Enter, true},
        {"Enter in the status box", "Txtfystatus", Qt::Key_Return, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The year is cleared for each row. Otherwise the fifth row would find F0011992A.mdb left
        // by the fourth and pass even if its Enter did nothing.
        session().fyOpened = false;
        session().fyDatabaseFile.clear();
        QWidget* dialog = show("ID_Open", "openFY1");
        ASSERT_TRUE(dialog);
        // The dialog pointer may dangle after this call, so the checks below go through the main
        // window and the session.
        press(dialog->findChild<QWidget*>(c.focus), c.key);
        EXPECT_FALSE(main->childWindow("openFY1"));
        EXPECT_EQ(session().fyDatabaseFile, c.opens ? "F0011992A.mdb" : "");
        EXPECT_EQ(bool(main->childWindow("FrmFiscalYear")), c.opens);
        EXPECT_TRUE(desktop.messages.isEmpty()) << desktop.messageTexts().join("|").toStdString();
        // A row that opens the year leaves FrmFiscalYear behind. It is closed here, or the check
        // for it in the next row would be met by the old window.
        main->mdiArea()->closeAllSubWindows();
        processDeletes();
    }
}

// Tab leaves the company list for the years and Shift+Tab comes back; the arrows across the list
// do nothing, as the list moves between companies only.
TEST_F(DialogKeysTest, OpenFiscalYearLetsTabOutOfTheCompanies)
{
    QWidget* dialog = show("ID_Open", "openFY1");
    ASSERT_TRUE(dialog);
    auto* companies = dialog->findChild<QTableWidget*>("SSDBGrid1");
    auto* years = dialog->findChild<QListWidget*>("lstFY");
    companies->setFocus();
    // The grid starts in column 0, so a list that moved between cells would be in another column
    // after this key.
    QTest::keyClick(companies, Qt::Key_Right);
    EXPECT_EQ(companies->currentColumn(), 0);
    // A Qt table by default takes Tab to walk through its own cells, which would hold the focus in
    // the list.
    QTest::keyClick(companies, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), years);
    // Shift+Tab reaches a Qt widget as Key_Backtab with the Shift modifier, not as Key_Tab, so the
    // key is sent in that form.
    QTest::keyClick(years, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), companies);
}

// Escape must drop the language picked in the grid. Both places that could have taken it are
// checked: the session in memory and the stored System row.
TEST_F(DialogKeysTest, LanguageDialogTakesEscapeAsCancel)
{
    // Opens the database anew at each call, so the second reading shows what is stored then and
    // not a value kept from the first.
    const auto stored = [] { return Database::openApp("language.mdb").scalar("SELECT syslang FROM System").toString(); };
    const QString before = stored();
    // Set in memory only, so the stored value need not be 2. If Escape took the picked row, the
    // session would no longer hold 2.
    session().language = 2;
    QWidget* dialog = show("ID_Language", "DlgLanguage");
    ASSERT_TRUE(dialog);
    auto* grid = dialog->findChild<QTableWidget*>("SSDBGrid1");
    ASSERT_EQ(grid->currentRow(), 0);   // Portuguese picked, not stored
    press(grid, Qt::Key_Escape);
    EXPECT_FALSE(main->childWindow("DlgLanguage"));
    EXPECT_EQ(session().language, 2);
    EXPECT_EQ(stored(), before);
}

namespace {

// The stored salary account of the tutorial's current year.
QString storedSalaryAccount()
{
    // Company, year and status together pick the row: with the revised year added, number and year
    // alone would not tell the two apart. The value is trimmed so that it can be compared with the
    // text typed, such as "4200".
    return Database::openApp(companyListFileName())
        .scalar("SELECT fySalaryAccount FROM fiscalyear WHERE fyconumber = ? AND fyFiscalyear = ? AND fystatus = ?",
                {"001", "1992", "A"})
        .toString()
        .trimmed();
}

// Whether the tutorial company translates its amounts, as stored.
bool storedTranslation()
{
    return Database::openApp(companyListFileName())
        .scalar("SELECT CoTransFlag FROM company WHERE CoNumber = ?", {"001"})
        .toBool();
}

// Replaces the text of a box by key presses, as a user would, and leaves the focus in it, which
// decides where the case's key goes later. A failed ASSERT here ends only this helper: the test is
// marked failed but the caller goes on.
void type(QWidget* window, const char* box, const QString& text)
{
    auto* edit = window->findChild<QLineEdit*>(box);
    ASSERT_TRUE(edit) << box;
    edit->setFocus();
    // Without the selection the keys would be added to the text already in the box.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

void click(QWidget* window, const char* button)
{
    // Looked up as QAbstractButton, the common base of push buttons and check boxes, so one helper
    // serves both.
    auto* b = window->findChild<QAbstractButton*>(button);
    ASSERT_TRUE(b) << button;
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace

// Every form of the main window's area that has a button to do its work and one to cancel:
// opened as the user opens it, left as the user leaves it, and then Enter or Escape pressed
// where the focus is. Enter presses the default button; Escape does what Cancel or Close does,
// which in the security windows first leaves an entry begun and only then closes the window.
TEST_F(DialogKeysTest, FormsTakeEnterAsTheirDefaultButtonAndEscapeAsCancel)
{
    // Has to come before the loop, as several rows open "1992 Revised".
    test::addRevisedYear(app);
    UserRecord clerk;
    clerk.userId = "CLERKONE";
    clerk.userName = "Clerk One";
    clerk.active = true;
    ASSERT_TRUE(addUser(clerk, "OLDPASSW"));
    // Both values are read before any row runs and are copied into the checks, which compare the
    // stored state with them afterwards.
    const QString salary = storedSalaryAccount();
    const bool translation = storedTranslation();

    using Window = QPointer<QWidget>;
    // One row of the table: the year and command that bring up the window, what is done in it, the
    // key, and what must be true afterwards. prepare and check may be null. A check may
    // dereference its window only in a row where the window stays open, as otherwise the pointer
    // is null by then.
    struct Case {
        const char* name;
        const char* year;   // the year open when the command runs
        const char* command;
        const char* window;
        std::function<void(QWidget*)> prepare;   // what the user did in the window before the key
        Qt::Key key;
        bool staysOpen;
        const char* message;   // the start of the first message, or "" for none
        std::function<void(Window)> check;   // what the key left behind
    };
    // ID_Security shows Dlgsecadmin or Dlgsecuser according to the user of the session, so the
    // rows for Dlgsecuser need the clerk logged in.
    const auto asClerk = [] {
        UserRecord me;
        ASSERT_EQ(checkLogin("CLERKONE", "OLDPASSW", &me), LoginCheck::Ok);
        loadUserIntoSession(me);
    };
    // Puts the session back to the administrator with every right, for the rows that follow those
    // of the clerk.
    const auto asAdmin = [] {
        session().userId = "ADMINIST";
        session().userRights.fill(true);
    };
    // The order of the rows matters, as they share one folder. Rows that must leave the data alone
    // come before the row that changes it: the salary account is compared with its first value
    // before "4200" is stored, NEWCLERK must be absent before it is added, and the clerk logs in
    // with OLDPASSW before it is replaced.
    const Case cases[] = {
        {"New company, Escape", "1992 Current", "ID_NewCo", "frmNewCo1", nullptr, Qt::Key_Escape, false, "", nullptr},
        {"New company, Enter is Next, and Escape on the year's page cancels both", "1992 Current", "ID_NewCo",
         "frmNewCo1",
         [](QWidget* w) {
             type(w, "txtco", "777");
             type(w, "Txtname", "Keys Ltd");
         },
         Qt::Key_Return, false, "",
         [this](Window) {
             // Enter has led on to the year's page. This check runs before the loop asks whether
             // frmNewCo1 is still open, so the Escape sent below counts towards that result too.
             QWidget* page = main->childWindow("FrmNewFy");
             ASSERT_TRUE(page && page->isVisible());
             EXPECT_EQ(session().newFyMode, "NC");
             // The key goes to the focused control if that lies in the page, and else to the page
             // itself, so that it cannot land in another window.
             QTest::keyClick(page->isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget() : page,
                             Qt::Key_Escape);
             processDeletes();
             EXPECT_FALSE(main->childWindow("FrmNewFy"));
             EXPECT_EQ(session().newFyMode, "  ");
         }},
        {"New year, Escape", "1992 Current", "ID_NewFiscalYear", "FrmNewFy", nullptr, Qt::Key_Escape, false, "",
         [](Window) { EXPECT_EQ(session().newFyMode, "  "); }},
        {"New year, Enter is Finish", "1992 Current", "ID_NewFiscalYear", "FrmNewFy",
         [this](QWidget*) { desktop.answers << MsgResult::Cancel; }, Qt::Key_Return, true,
         "Database for this Fiscal year already exist.Overwrite?", nullptr},
        {"Year update, Escape asks about the options changed, No keeps the row", "1992 Current", "ID_UpdateFy",
         "FrmFyUpdate",
         [this](QWidget* w) {
             type(w, "Txtsal", "4200");
             // The answer is queued before the key, because the question comes up while the key is
             // being handled.
             desktop.answers << MsgResult::No;
         },
         Qt::Key_Escape, false, "The changed settings of fiscal year 1992 Current are not saved.",
         [salary](Window) { EXPECT_EQ(storedSalaryAccount(), salary); }},
        {"Year update, Enter in a box is Update", "1992 Current", "ID_UpdateFy", "FrmFyUpdate",
         [](QWidget* w) { type(w, "Txtsal", "4200"); }, Qt::Key_Return, false, "",
         [](Window) { EXPECT_EQ(storedSalaryAccount(), "4200"); }},
        {"Payroll import, Escape", "1992 Revised", "ID_PayrollImport", "FrmInPayroll", nullptr, Qt::Key_Escape, false,
         "", nullptr},
        {"Generation, Escape closes", "1992 Revised", "ID_BudgetCalc", "FrmbudCalc", nullptr, Qt::Key_Escape, false, "",
         nullptr},
        {"Report manager, Escape closes", "1992 Current", "ID_ReportManager", "FrmRptmanager", nullptr, Qt::Key_Escape,
         false, "", nullptr},
        {"Budget export, Escape", "1992 Revised", "ID_Export", "FrmExportBudget", nullptr, Qt::Key_Escape, false, "",
         nullptr},
        {"Replace, Escape", "1992 Revised", "ID_ReplaceCFY", "frmReplacefy", nullptr, Qt::Key_Escape, false, "",
         [](Window) { EXPECT_EQ(session().fyStatus, "R"); }},
        {"Year close, Escape", "1992 Current", "ID_CloseCFY", "FrmCloseFy", nullptr, Qt::Key_Escape, false, "", nullptr},
        {"Year close, Enter runs nothing until a button is chosen", "1992 Current", "ID_CloseCFY", "FrmCloseFy",
         nullptr, Qt::Key_Return, true, "", [](Window) { EXPECT_EQ(session().fyStatus, "A"); }},
        {"Replace, Enter runs nothing until a button is chosen", "1992 Revised", "ID_ReplaceCFY", "frmReplacefy",
         nullptr, Qt::Key_Return, true, "", [](Window) { EXPECT_EQ(session().fyStatus, "R"); }},
        {"Company editor, Escape asks about the change and No keeps the row", "1992 Current", "ID_updateco",
         "Frmeditco",
         [this](QWidget* w) {
             // One click turns the flag over, so No must leave the stored value as it was, while
             // Update in the next row must store its opposite.
             click(w, "Chktrans");
             desktop.answers << MsgResult::No;
         },
         Qt::Key_Escape, false, "The changes to the settings of company 001 are not saved.",
         [translation](Window) { EXPECT_EQ(storedTranslation(), translation); }},
        {"Company editor, Enter is Update", "1992 Current", "ID_updateco", "Frmeditco",
         [](QWidget* w) { click(w, "Chktrans"); }, Qt::Key_Return, false,
         "The Summarization Schema seems to be correct!",
         [translation](Window w) {
             // The stored flag is read only after the form's run has been waited for. The window
             // may be gone already; the cast then gives null.
             test::waitForRun(QPointer<Frmeditco>(qobject_cast<Frmeditco*>(w.data())));
             EXPECT_EQ(storedTranslation(), !translation);
         }},
        {"Security manager, Escape closes", "1992 Current", "ID_Security", "Dlgsecadmin", nullptr, Qt::Key_Escape,
         false, "", nullptr},
        // Escape asks about a new user typed, as the close box does: Cancel stays with it.
        {"Security manager, Escape asks about a new user", "1992 Current", "ID_Security", "Dlgsecadmin",
         [this](QWidget* w) {
             click(w, "Cmdnew");
             type(w, "Text1", "NEWCLERK");
             desktop.answers << MsgResult::Cancel;
         },
         Qt::Key_Escape, true, "The new user NEWCLERK has not been stored.",
         [this](Window w) {
             // After Cancel three things must hold: the window is still in its new user mode, the
             // typed name is still there, and no such user is stored.
             EXPECT_EQ(qobject_cast<Dlgsecadmin*>(w.data())->securityMode(), Dlgsecadmin::NewUser);
             EXPECT_EQ(w->findChild<QLineEdit*>("Text1")->text(), "NEWCLERK");
             EXPECT_FALSE(findUser("NEWCLERK"));
             desktop.answers << MsgResult::No;   // the window is closed after the case
         }},
        // Escape with nothing typed presses Cancel: the new user is given up, the window stays.
        {"Security manager, Escape leaves an empty new user", "1992 Current", "ID_Security", "Dlgsecadmin",
         [](QWidget* w) { click(w, "Cmdnew"); }, Qt::Key_Escape, true, "",
         [](Window w) { EXPECT_EQ(qobject_cast<Dlgsecadmin*>(w.data())->securityMode(), Dlgsecadmin::Browse); }},
        {"Security manager, Enter submits a new user", "1992 Current", "ID_Security", "Dlgsecadmin",
         [](QWidget* w) {
             click(w, "Cmdnew");
             type(w, "Text1", "NEWCLERK");
             type(w, "Text2", "New Clerk");
             type(w, "Text3", "NEWPASSW");
             type(w, "Text4", "NEWPASSW");
         },
         Qt::Key_Return, true, "",
         [](Window w) {
             // The window stays open after a successful entry, so the return to Browse and the
             // stored user are what show that Enter submitted it.
             EXPECT_EQ(qobject_cast<Dlgsecadmin*>(w.data())->securityMode(), Dlgsecadmin::Browse);
             EXPECT_TRUE(findUser("NEWCLERK"));
         }},
        {"Own password, Escape closes", "1992 Current", "ID_Security", "Dlgsecuser", nullptr, Qt::Key_Escape, false,
         "", nullptr},
        // Escape asks about a password change typed, as the close box does: Cancel stays with it.
        {"Own password, Escape asks about the change typed", "1992 Current", "ID_Security", "Dlgsecuser",
         [this](QWidget* w) {
             click(w, "cmdpsw");
             type(w, "Text3", "OLDPASSW");
             desktop.answers << MsgResult::Cancel;
         },
         Qt::Key_Escape, true, "The new password of user CLERKONE has not been stored.",
         [this](Window w) {
             EXPECT_EQ(qobject_cast<Dlgsecuser*>(w.data())->securityMode(), Dlgsecuser::PasswordChange);
             EXPECT_EQ(w->findChild<QLineEdit*>("Text3")->text(), "OLDPASSW");
             // The password must still be the old one, which the next row also needs for its own
             // entry.
             EXPECT_EQ(checkLogin("CLERKONE", "OLDPASSW"), LoginCheck::Ok);
             desktop.answers << MsgResult::No;   // the window is closed after the case
         }},
        {"Own password, Enter submits", "1992 Current", "ID_Security", "Dlgsecuser",
         [](QWidget* w) {
             click(w, "cmdpsw");
             type(w, "Text3", "OLDPASSW");
             type(w, "Text4", "NEWPASSW");
             type(w, "Text5", "NEWPASSW");
         },
         Qt::Key_Return, true, "",
         [asAdmin](Window) {
             EXPECT_EQ(checkLogin("CLERKONE", "NEWPASSW"), LoginCheck::Ok);
             // The clerk's rows end here. Without this the remaining rows would run with the
             // clerk's rights.
             asAdmin();
         }},
        {"Vendors, Escape", "1992 Current", "ID_EditVendor", "FrmEditVendor", nullptr, Qt::Key_Escape, false, "",
         nullptr},
        {"Upload, Escape", "1992 Current", "ID_Upload", "Dlgupload", nullptr, Qt::Key_Escape, false, "", nullptr},
        {"Import, Escape", "1992 Current", "ID_ImportExpenses", "frmimport", nullptr, Qt::Key_Escape, false, "",
         nullptr},
        {"Variances, Escape in the month box, which takes no key", "1992 Current", "ID_variance", "Frmvariance",
         [](QWidget* w) { w->findChild<QWidget*>("CboMstart")->setFocus(); }, Qt::Key_Escape, false, "", nullptr},
        {"Repair, Escape", "1992 Current", "ID_Repair", "FrmRepair", nullptr, Qt::Key_Escape, false, "", nullptr},
        {"Support, Escape", "1992 Current", "ID_Support", "Dlgsupport", nullptr, Qt::Key_Escape, false, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Logs in only when the clerk is not yet the user, so once for the three rows of
        // Dlgsecuser. A login before the last of them ends could not be repeated after it, as the
        // password has changed.
        if (QString(c.window) == "Dlgsecuser" && session().userId != "CLERKONE") asClerk();
        // The year stays open between rows and is opened again only when none is open or its
        // status differs: with "Current" open, "1992 Revised" does not end in it. The empty file
        // name is tested first because every string ends with an empty status text.
        if (session().fyDatabaseFile.isEmpty() || !QString(c.year).endsWith(session().fyStatusText)) {
            ASSERT_NO_FATAL_FAILURE(test::openYear(main, c.year));
        }
        // Cleared after the year was opened, so that only messages from the command, the
        // preparation and the key count.
        desktop.messages.clear();
        QAction* command = main->tool(c.command);
        ASSERT_TRUE(command);
        // Triggering a disabled action does nothing in Qt, so the command is enabled by hand along
        // with the month count.
        if (QString(c.command) == "ID_CloseCFY") {   // as in a year of twelve processed months
            session().monthsProcessed = 12;
            command->setEnabled(true);
        }
        command->trigger();
        processDeletes();
        Window w = main->childWindow(c.window);
        ASSERT_TRUE(w);
        main->mdiArea()->activeSubWindow()->showMaximized();
        if (c.prepare) c.prepare(w);
        // The focus is taken where the window or the preparation left it, not set here. The next
        // line makes sure it lies in this window, as a key sent elsewhere would prove nothing.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && w->isAncestorOf(focus)) << (focus ? test::tabName(focus).toStdString() : "no focus");
        QTest::keyClick(focus, c.key);
        processDeletes();
        if (c.check) c.check(w);
        // A second pass, as the check may itself have closed windows.
        processDeletes();
        EXPECT_EQ(bool(main->childWindow(c.window)), c.staysOpen);
        // An empty text means that no message may have come. Otherwise only the start of the first
        // message is compared, so later messages do not matter.
        if (*c.message) {
            EXPECT_TRUE(!desktop.messages.isEmpty() && desktop.messages.first().text.startsWith(c.message))
                << desktop.messageTexts().join("|").toStdString();
        } else {
            EXPECT_TRUE(desktop.messages.isEmpty()) << desktop.messageTexts().join("|").toStdString();
        }
        // Windows that stayed open are closed before the next row. Those still holding typed data
        // ask again here and take the No that their check queued.
        main->mdiArea()->closeAllSubWindows();
        processDeletes();
    }
}

// The forms that other windows open take the keys alike.
TEST_F(DialogKeysTest, FormsOpenedFromOtherWindowsTakeEscapeAsCancel)
{
    ASSERT_NO_FATAL_FAILURE(test::openYear(main, "1992 Current"));
    const std::pair<const char*, std::function<QWidget*()>> windows[] = {
        {"FrmNewVendor", [] { return new FrmNewVendor; }},
        {"frmExplain", [] { return new frmExplain; }},
    };
    for (const auto& [name, create] : windows) {
        SCOPED_TRACE(name);
        // These forms are shown through the window service with a function that creates them,
        // instead of a menu command. The rest goes as above: the focus must be inside, Escape must
        // close the form, and no message may appear.
        QPointer<QWidget> w = ui::WindowService::instance()->showChildWindow(name, create);
        ASSERT_TRUE(w);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && w->isAncestorOf(focus));
        QTest::keyClick(focus, Qt::Key_Escape);
        processDeletes();
        EXPECT_FALSE(main->childWindow(name));
        EXPECT_TRUE(desktop.messages.isEmpty()) << desktop.messageTexts().join("|").toStdString();
    }
}
