#include "data/Database.h"
#include "data/Files.h"
#include "data/Session.h"
#include "shell/Users.h"
#include "shell/ui/Dlgsecadmin.h"
#include "shell/ui/Dlgsecuser.h"
#include "shell/ui/frmLogin.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace orv;

namespace {

class SecurityTest : public ::testing::Test {
protected:
    test::TestAppFolder app;
    test::RecordingDesktop desktop;

    template <class W>
    static void click(W& window, const char* name)
    {
        QPushButton* b = window.template findChild<QPushButton*>(name);
        ASSERT_TRUE(b) << name;
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    template <class W>
    static void type(W& window, const char* field, const QString& text)
    {
        QLineEdit* f = window.template findChild<QLineEdit*>(field);
        f->clear();
        QTest::keyClicks(f, text);
    }
    // The clerk CLERKONE, active, password OLDPASSW, with the rights given, stored beside the
    // administrator.
    static bool storeClerk(std::initializer_list<int> rights = {})
    {
        UserRecord clerk;
        clerk.userId = "CLERKONE";
        clerk.userName = "Clerk One";
        clerk.active = true;
        for (int k : rights) clerk.rights[k] = true;
        return addUser(clerk, "OLDPASSW");
    }
    static int userCount()
    {
        Database db = Database::openApp(languageFileName());
        return db.scalar("SELECT count(*) FROM users").toInt();
    }
    static int rowOf(Dlgsecadmin& w, const QString& id)
    {
        auto* grid = w.findChild<QTableWidget*>("SSDBGrid1");
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0)->text() == id) return r;
        return -1;
    }
    static void addClerk(Dlgsecadmin& w, const QString& id, const QString& name, const QString& pw, const QString& confirm)
    {
        click(w, "Cmdnew");
        type(w, "Text1", id);
        type(w, "Text2", name);
        type(w, "Text3", pw);
        type(w, "Text4", confirm);
        w.findChild<QCheckBox*>("Check23")->setChecked(true);
        w.findChild<QCheckBox*>("Check12")->setChecked(true);
        click(w, "Cmdsub");
    }
};

} // namespace

TEST_F(SecurityTest, UserAddedInTheSecurityManagerLogsInWithTheNewPassword)
{
    Dlgsecadmin admin;
    admin.show();
    auto* grid = admin.findChild<QTableWidget*>("SSDBGrid1");
    // Stored passwords are never shown.
    EXPECT_EQ(grid->item(0, 2)->text(), "********");
    EXPECT_TRUE(admin.findChild<QLineEdit*>("Text3")->text().isEmpty());

    // Refused additions: a seven-letter ID, a blank name, a confirmation that differs, a taken ID.
    struct Refusal {
        const char* id;
        const char* name;
        const char* password;
        const char* confirm;
    };
    for (const Refusal& r : {Refusal{"CLERKON", "Clerk", "BUDGETER", "BUDGETER"},
                             Refusal{"CLERKONE", "   ", "BUDGETER", "BUDGETER"},
                             Refusal{"CLERKONE", "Clerk", "BUDGETER", "BUDGETEX"},
                             Refusal{"administ", "Clerk", "BUDGETER", "BUDGETER"}}) {
        SCOPED_TRACE(r.id);
        desktop.messages.clear();
        if (admin.securityMode() != Dlgsecadmin::NewUser) click(admin, "Cmdnew");
        type(admin, "Text1", r.id);
        type(admin, "Text2", r.name);
        type(admin, "Text3", r.password);
        type(admin, "Text4", r.confirm);
        click(admin, "Cmdsub");
        ASSERT_EQ(desktop.messages.size(), 1);
        EXPECT_TRUE(desktop.lastMessage().text.startsWith("Inclusion of this new user has failed!\r\n\r\n"));
        EXPECT_EQ(desktop.lastMessage().title, "Security Manager");
        EXPECT_EQ(admin.securityMode(), Dlgsecadmin::NewUser);
        EXPECT_EQ(userCount(), 1);
    }
    click(admin, "Cmdcancel");

    desktop.messages.clear();
    addClerk(admin, "clerkone", "Clerk One", "budgetzz", "budgetzz");
    EXPECT_TRUE(desktop.messages.isEmpty());
    EXPECT_EQ(admin.securityMode(), Dlgsecadmin::Browse);
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->item(1, 0)->text(), "CLERKONE");

    // The new user logs in with the password as typed in the manager ("z" stays lower case).
    frmLogin login;
    login.show();
    type(login, "txtUserName", "CLERKONE");
    type(login, "txtPassword", "BUDGETzz");
    click(login, "cmdOK");
    EXPECT_TRUE(session().loggedIn);
    EXPECT_EQ(session().userName, "Clerk One");
    for (int k = 1; k <= 20; ++k)
        EXPECT_EQ(session().userRights[k], k == 12) << "right " << k;

    // Delete refuses the administrator and removes anyone else without a question.
    grid->setCurrentCell(0, 0);
    desktop.messages.clear();
    click(admin, "Cmddel");
    ASSERT_EQ(desktop.messages.size(), 1);
    EXPECT_EQ(desktop.lastMessage().text, "User ADMINIST can not be deleted!\r\n");
    grid->setCurrentCell(1, 0);
    click(admin, "Cmddel");
    EXPECT_EQ(userCount(), 1);
    EXPECT_EQ(grid->currentRow(), 0);
}

// A user's id and name are typed once, when the user is added: an edit after an addition takes no
// typed key in them and stores the rights under the user chosen.
TEST_F(SecurityTest, EditTakesTheRightsButNotTheIdOrName)
{
    Dlgsecadmin admin;
    admin.show();
    addClerk(admin, "CLERKONE", "Clerk One", "BUDGETER", "BUDGETER");
    const auto stored = [] {
        Database db = Database::openApp(languageFileName());
        return db.scalar("SELECT group_concat(userid || '/' || username, ',') FROM users").toString();
    };
    const QString before = stored();
    ASSERT_EQ(before, "ADMINIST/System Administrator,CLERKONE/Clerk One");
    auto* grid = admin.findChild<QTableWidget*>("SSDBGrid1");
    grid->setCurrentCell(rowOf(admin, "CLERKONE"), 0);
    click(admin, "Cmdedit");
    for (const char* field : {"Text1", "Text2"}) {
        auto* box = admin.findChild<QLineEdit*>(field);
        EXPECT_TRUE(box->isReadOnly()) << field;
        const QString shown = box->text();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, "XY");
        EXPECT_EQ(box->text(), shown) << field;
    }
    admin.findChild<QCheckBox*>("Check13")->setChecked(true);
    desktop.messages.clear();
    click(admin, "Cmdsub");
    EXPECT_TRUE(desktop.messages.isEmpty());
    EXPECT_EQ(stored(), before);
    EXPECT_TRUE(findUser("CLERKONE")->rights[13]);
}

// A new user typed, then a row of the list picked: the new user is asked about before the row
// shows, Cancel keeps what was typed, Yes stores it and shows the row picked.
TEST_F(SecurityTest, PickingAUserDuringNewAsksAboutTheUserTyped)
{
    ASSERT_TRUE(storeClerk());
    Dlgsecadmin admin;
    admin.show();
    auto* grid = admin.findChild<QTableWidget*>("SSDBGrid1");
    const int clerkRow = rowOf(admin, "CLERKONE");
    ASSERT_NE(grid->currentRow(), clerkRow);
    click(admin, "Cmdnew");
    type(admin, "Text1", "CLERKTWO");
    type(admin, "Text2", "Clerk Two");
    type(admin, "Text3", "BUDGETER");
    const QPoint clerkCell = grid->visualItemRect(grid->item(clerkRow, 0)).center();

    desktop.answers << MsgResult::Cancel;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, clerkCell);
    QCoreApplication::processEvents();
    ASSERT_EQ(desktop.messages.size(), 1);
    EXPECT_TRUE(desktop.lastMessage().text.contains("The new user CLERKTWO \"Clerk Two\" has not been stored."));
    EXPECT_EQ(admin.securityMode(), Dlgsecadmin::NewUser);
    EXPECT_EQ(admin.findChild<QLineEdit*>("Text1")->text(), "CLERKTWO");
    EXPECT_EQ(admin.findChild<QLineEdit*>("Text2")->text(), "Clerk Two");
    EXPECT_EQ(userCount(), 2);

    // Yes with a confirmation that does not match is refused and asked again; No drops the
    // new user and shows the row picked.
    type(admin, "Text4", "BUDGETE");
    desktop.answers << MsgResult::Yes << MsgResult::No;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, clerkCell);
    QCoreApplication::processEvents();
    ASSERT_EQ(desktop.messages.size(), 3);
    EXPECT_TRUE(desktop.messages[2].text.contains("Inclusion of this new user has failed!"));
    EXPECT_EQ(userCount(), 2);
    EXPECT_EQ(admin.securityMode(), Dlgsecadmin::Browse);
    EXPECT_EQ(grid->currentRow(), clerkRow);
    EXPECT_EQ(admin.findChild<QLineEdit*>("Text1")->text(), "CLERKONE");

    // Yes stores the new user, then the row picked shows, wherever the new user went in the list.
    click(admin, "Cmdnew");
    type(admin, "Text1", "CLERKTWO");
    type(admin, "Text2", "Clerk Two");
    type(admin, "Text3", "BUDGETER");
    admin.findChild<QLineEdit*>("Text4")->setText("BUDGETER");
    desktop.messages.clear();
    desktop.answers << MsgResult::Yes;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(rowOf(admin, "ADMINIST"), 0)).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(desktop.messages.size(), 1);
    EXPECT_EQ(userCount(), 3);
    EXPECT_EQ(admin.securityMode(), Dlgsecadmin::Browse);
    EXPECT_EQ(grid->item(grid->currentRow(), 0)->text(), "ADMINIST");
    EXPECT_EQ(admin.findChild<QLineEdit*>("Text1")->text(), "ADMINIST");
}

TEST_F(SecurityTest, PasswordChangeWritesToTheUserItWasStartedFor)
{
    ASSERT_TRUE(storeClerk());

    Dlgsecadmin admin;
    admin.show();
    auto* grid = admin.findChild<QTableWidget*>("SSDBGrid1");
    const int clerkRow = rowOf(admin, "CLERKONE");
    const int adminRow = rowOf(admin, "ADMINIST");

    // Started for the clerk, then another row picked: asked about, naming the clerk. Cancel
    // stays on the clerk with the password typed; No drops it and shows the row picked.
    grid->setCurrentCell(clerkRow, 0);
    click(admin, "cmdpsw");
    type(admin, "Text4", "NEWPASSW");
    type(admin, "Text5", "NEWPASSW");
    desktop.answers << MsgResult::Cancel;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(adminRow, 0)).center());
    QCoreApplication::processEvents();
    ASSERT_EQ(desktop.messages.size(), 1);
    EXPECT_TRUE(desktop.lastMessage().text.contains("The new password of user CLERKONE has not been stored."))
        << desktop.lastMessage().text.toStdString();
    EXPECT_EQ(admin.securityMode(), Dlgsecadmin::PasswordChange);
    EXPECT_EQ(grid->currentRow(), clerkRow);
    EXPECT_EQ(grid->selectionModel()->selectedRows(), QModelIndexList{grid->model()->index(clerkRow, 0)});
    EXPECT_EQ(admin.findChild<QLineEdit*>("Text4")->text(), "NEWPASSW");
    desktop.answers << MsgResult::No;
    QTest::keyClick(grid, adminRow < clerkRow ? Qt::Key_Up : Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(desktop.messages.size(), 2);
    EXPECT_EQ(admin.securityMode(), Dlgsecadmin::Browse);
    EXPECT_EQ(admin.findChild<QLineEdit*>("Text1")->text(), grid->item(grid->currentRow(), 0)->text());
    EXPECT_NE(grid->currentRow(), clerkRow);
    desktop.messages.clear();
    EXPECT_FALSE(admin.findChild<QPushButton*>("Cmdsub")->isEnabled());
    EXPECT_EQ(checkLogin("ADMINIST", "TRIVOLDA"), LoginCheck::Ok);
    EXPECT_EQ(checkLogin("CLERKONE", "OLDPASSW"), LoginCheck::Ok);

    // A short or unconfirmed password is refused; a good one is stored for the clerk only.
    grid->setCurrentCell(clerkRow, 0);
    click(admin, "cmdpsw");
    type(admin, "Text4", "SHORT");
    type(admin, "Text5", "SHORT");
    click(admin, "Cmdsub");
    ASSERT_EQ(desktop.messages.size(), 1);
    EXPECT_TRUE(desktop.lastMessage().text.startsWith("Change of password has failed!\r\n"));
    EXPECT_EQ(admin.securityMode(), Dlgsecadmin::PasswordChange);
    type(admin, "Text4", "NEWPASSW");
    type(admin, "Text5", "NEWPASSW");
    click(admin, "Cmdsub");
    EXPECT_EQ(admin.securityMode(), Dlgsecadmin::Browse);
    EXPECT_EQ(checkLogin("CLERKONE", "NEWPASSW"), LoginCheck::Ok);
    EXPECT_EQ(checkLogin("CLERKONE", "OLDPASSW"), LoginCheck::WrongPassword);
    EXPECT_EQ(checkLogin("ADMINIST", "TRIVOLDA"), LoginCheck::Ok);

    // Edit saves the active flag and the rights, and never touches the administrator.
    click(admin, "Cmdedit");
    admin.findChild<QCheckBox*>("Check5")->setChecked(true);
    admin.findChild<QCheckBox*>("Check23")->setChecked(false);
    click(admin, "Cmdsub");
    const std::optional<UserRecord> edited = findUser("CLERKONE");
    ASSERT_TRUE(edited);
    EXPECT_TRUE(edited->rights[5]);
    EXPECT_FALSE(edited->active);
    grid->setCurrentCell(adminRow, 0);
    click(admin, "Cmdedit");
    EXPECT_EQ(admin.securityMode(), Dlgsecadmin::Browse);
}

TEST_F(SecurityTest, OwnPasswordWindow)
{
    ASSERT_TRUE(storeClerk({2}));
    UserRecord me;
    ASSERT_EQ(checkLogin("CLERKONE", "OLDPASSW", &me), LoginCheck::Ok);
    loadUserIntoSession(me);

    Dlgsecuser own;
    own.show();
    EXPECT_EQ(own.findChild<QLineEdit*>("Text1")->text(), "CLERKONE");
    EXPECT_TRUE(own.findChild<QCheckBox*>("Check2")->isChecked());
    EXPECT_FALSE(own.findChild<QWidget*>("Frame1")->isEnabled());

    struct Case {
        const char* current;
        const char* next;
        const char* confirm;
        bool changed;
    };
    const Case cases[] = {
        {"WRONGPWD", "NEWPASSW", "NEWPASSW", false},
        {"OLDPASSW", "SHORT", "SHORT", false},
        {"OLDPASSW", "NEWPASSW", "NEWPASSX", false},
        {"oldpassw", "NEWPASSW", "NEWPASSW", true},     // typed in lower case, turned upper
        {"OLDPASSW", "THIRDPWD", "THIRDPWD", false},    // the current password is now the new one
        {"NEWPASSW", "THIRDPWD", "THIRDPWD", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        desktop.messages.clear();
        if (own.securityMode() != Dlgsecuser::PasswordChange) click(own, "cmdpsw");
        type(own, "Text3", c.current);
        type(own, "Text4", c.next);
        type(own, "Text5", c.confirm);
        click(own, "Cmdsub");
        EXPECT_EQ(own.securityMode(), c.changed ? Dlgsecuser::Browse : Dlgsecuser::PasswordChange);
        EXPECT_EQ(desktop.messages.size(), c.changed ? 0 : 1);
        if (c.changed) {
            EXPECT_EQ(checkLogin("CLERKONE", c.next), LoginCheck::Ok);
            EXPECT_TRUE(verifyPassword(c.next, session().userPassword));
        }
    }

    // A user whose row has gone is told so, and nothing is written.
    {
        Database db = Database::openApp(languageFileName());
        db.exec("DELETE FROM users WHERE userid = 'CLERKONE'");
    }
    click(own, "cmdpsw");
    type(own, "Text3", "THIRDPWD");
    type(own, "Text4", "FOURTHPW");
    type(own, "Text5", "FOURTHPW");
    desktop.messages.clear();
    click(own, "Cmdsub");
    ASSERT_EQ(desktop.messages.size(), 1);
    EXPECT_TRUE(desktop.lastMessage().text.contains("CLERKONE was not found"));
    EXPECT_EQ(own.securityMode(), Dlgsecuser::PasswordChange);
    EXPECT_EQ(userCount(), 1);
}

// A new user, a new password or changed rights typed and not submitted are asked about at the
// close box and at Escape, named: Cancel stays with them, Yes stores them as Submit does (asked
// again when refused), No drops them.
TEST_F(SecurityTest, TypingNotSubmittedIsAskedAboutAtLeaving)
{
    ASSERT_TRUE(storeClerk());
    struct Case {
        const char* name;
        std::function<void(Dlgsecadmin&)> type;
        bool escape;   // else the close box
        QList<MsgResult> answers;
        QStringList questions;   // the start of each message
        std::function<void()> check;
    };
    const auto pickClerk = [](Dlgsecadmin& w) {
        w.findChild<QTableWidget*>("SSDBGrid1")->setCurrentCell(rowOf(w, "CLERKONE"), 0);
    };
    const std::vector<Case> cases{
        {"a new user, close box: Cancel, then Yes",
         [](Dlgsecadmin& w) {
             click(w, "Cmdnew");
             type(w, "Text1", "CLERKTWO");
             type(w, "Text2", "Clerk Two");
             type(w, "Text3", "BUDGETER");
             type(w, "Text4", "BUDGETER");
             w.findChild<QCheckBox*>("Check23")->setChecked(true);
             w.findChild<QCheckBox*>("Check12")->setChecked(true);
         },
         false, {MsgResult::Cancel, MsgResult::Yes},
         {"The new user CLERKTWO \"Clerk Two\" has not been stored.", "The new user CLERKTWO \"Clerk Two\" has not been stored."},
         [] {
             const std::optional<UserRecord> added = findUser("CLERKTWO");
             ASSERT_TRUE(added);
             EXPECT_TRUE(added->rights[12]);
             EXPECT_EQ(checkLogin("CLERKTWO", "BUDGETER"), LoginCheck::Ok);
         }},
        {"a new user half typed, Escape: Yes refused, then No",
         [](Dlgsecadmin& w) {
             click(w, "Cmdnew");
             type(w, "Text1", "CLERKTRE");
         },
         true, {MsgResult::Yes, MsgResult::No},
         {"The new user CLERKTRE has not been stored.", "Inclusion of this new user has failed!"},
         [] { EXPECT_FALSE(findUser("CLERKTRE")); }},
        {"a new password, close box: Yes",
         [pickClerk](Dlgsecadmin& w) {
             pickClerk(w);
             click(w, "cmdpsw");
             // The row of a new user's password takes nothing in a password change.
             EXPECT_TRUE(w.findChild<QLineEdit*>("Text3")->isReadOnly());
             type(w, "Text4", "NEWPASSW");
             type(w, "Text5", "NEWPASSW");
         },
         false, {MsgResult::Yes}, {"The new password of user CLERKONE has not been stored."},
         [] { EXPECT_EQ(checkLogin("CLERKONE", "NEWPASSW"), LoginCheck::Ok); }},
        {"changed rights, Escape: No",
         [pickClerk](Dlgsecadmin& w) {
             pickClerk(w);
             click(w, "Cmdedit");
             w.findChild<QCheckBox*>("Check5")->setChecked(true);
         },
         true, {MsgResult::No}, {"The changes to the rights of user CLERKONE have not been stored."},
         [] { EXPECT_FALSE(findUser("CLERKONE")->rights[5]); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dlgsecadmin admin;
        admin.show();
        c.type(admin);
        desktop.messages.clear();
        desktop.answers.clear();
        for (MsgResult a : c.answers) desktop.answers << a;
        const auto leave = [&] {
            if (c.escape)
                QTest::keyClick(admin.findChild<QLineEdit*>("Text1"), Qt::Key_Escape);
            else
                admin.close();
        };
        leave();
        if (c.answers.first() == MsgResult::Cancel) {
            EXPECT_TRUE(admin.isVisible());
            EXPECT_EQ(admin.securityMode(), Dlgsecadmin::NewUser);
            leave();
        }
        EXPECT_FALSE(admin.isVisible());
        ASSERT_EQ(desktop.messages.size(), c.questions.size()) << desktop.messageTexts().join("|").toStdString();
        for (int k = 0; k < c.questions.size(); ++k)
            EXPECT_TRUE(desktop.messages[k].text.startsWith(c.questions[k])) << desktop.messages[k].text.toStdString();
        c.check();
    }
}

// A new user typed on the second user of the list, then the first user chosen by a click or by the
// keys: one question. No gives the new user up once and shows the user chosen; Cancel stays on the
// new user typed, the list highlighting the user it was typed on.
TEST_F(SecurityTest, ChoosingAnotherUserDuringNewAsksOnce)
{
    ASSERT_TRUE(storeClerk());
    struct Case {
        const char* name;
        bool click;
        MsgResult answer;
    };
    for (const Case& c : {Case{"a click, No", true, MsgResult::No}, Case{"Up, No", false, MsgResult::No},
                          Case{"a click, Cancel", true, MsgResult::Cancel}, Case{"Up, Cancel", false, MsgResult::Cancel}}) {
        SCOPED_TRACE(c.name);
        Dlgsecadmin admin;
        admin.show();
        QApplication::setActiveWindow(&admin);
        auto* grid = admin.findChild<QTableWidget*>("SSDBGrid1");
        ASSERT_EQ(grid->rowCount(), 2);
        grid->setCurrentCell(1, 0);
        const QString first = grid->item(0, 0)->text(), second = grid->item(1, 0)->text();
        click(admin, "Cmdnew");
        type(admin, "Text1", "CLERKTWO");
        desktop.messages.clear();
        // Every question after the first is answered Cancel, so that one asked again shows.
        desktop.answers << c.answer << MsgResult::Cancel << MsgResult::Cancel;
        if (c.click) {
            const QPoint at = grid->visualItemRect(grid->item(0, 0)).center();
            QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
        } else {
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Up);
        }
        QCoreApplication::processEvents();
        desktop.answers.clear();
        ASSERT_EQ(desktop.messages.size(), 1) << desktop.messageTexts().join(" | ").toStdString();
        EXPECT_TRUE(desktop.lastMessage().text.contains("The new user CLERKTWO has not been stored."));
        const bool no = c.answer == MsgResult::No;
        EXPECT_EQ(admin.securityMode(), no ? Dlgsecadmin::Browse : Dlgsecadmin::NewUser);
        EXPECT_EQ(admin.findChild<QLineEdit*>("Text1")->text(), no ? first : QStringLiteral("CLERKTWO"));
        const int shown = no ? 0 : 1;
        EXPECT_EQ(grid->currentRow(), shown);
        EXPECT_EQ(grid->selectionModel()->selectedRows(), QModelIndexList{grid->model()->index(shown, 0)});
        EXPECT_EQ(grid->item(shown, 0)->text(), no ? first : second);
        EXPECT_EQ(userCount(), 2);
        desktop.answers << MsgResult::No;
        admin.close();
        desktop.answers.clear();
    }
}

// The own-password window of a user who is not the administrator: a password change typed and not
// submitted is asked about at the close box and at Escape, named: Cancel stays with it, Yes stores
// it as Submit does (asked again when refused), No drops it. Nothing typed, nothing is asked.
TEST_F(SecurityTest, OwnPasswordTypedIsAskedAboutAtLeaving)
{
    struct Case {
        const char* name;
        const char* current;   // empty: Change Password not pressed
        bool escape;           // else the close box
        QList<MsgResult> answers;
        QStringList questions;   // the start of each message
        const char* password;    // the password in force afterwards
    };
    const QString asked = "The new password of user CLERKONE has not been stored.";
    const Case cases[] = {
        {"close box: Cancel, then Yes", "OLDPASSW", false, {MsgResult::Cancel, MsgResult::Yes}, {asked, asked}, "NEWPASSW"},
        {"Escape: Yes", "OLDPASSW", true, {MsgResult::Yes}, {asked}, "NEWPASSW"},
        {"close box: Yes refused (a wrong current password), then No", "WRONGPWD", false, {MsgResult::Yes, MsgResult::No},
         {asked, "Change of password has failed!"}, "OLDPASSW"},
        {"Escape: No", "OLDPASSW", true, {MsgResult::No}, {asked}, "OLDPASSW"},
        {"nothing typed, Escape", "", true, {}, {}, "OLDPASSW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            Database db = Database::openApp(languageFileName());
            db.exec("DELETE FROM users WHERE userid = 'CLERKONE'");
        }
        ASSERT_TRUE(storeClerk());
        UserRecord me;
        ASSERT_EQ(checkLogin("CLERKONE", "OLDPASSW", &me), LoginCheck::Ok);
        loadUserIntoSession(me);
        Dlgsecuser own;
        own.show();
        if (*c.current) {
            click(own, "cmdpsw");
            type(own, "Text3", c.current);
            type(own, "Text4", "NEWPASSW");
            type(own, "Text5", "NEWPASSW");
        }
        desktop.messages.clear();
        desktop.answers.clear();
        for (MsgResult a : c.answers) desktop.answers << a;
        const auto leave = [&] {
            if (c.escape)
                QTest::keyClick(own.findChild<QLineEdit*>("Text5"), Qt::Key_Escape);
            else
                own.close();
        };
        leave();
        if (!c.answers.isEmpty() && c.answers.first() == MsgResult::Cancel) {
            EXPECT_TRUE(own.isVisible());
            EXPECT_EQ(own.securityMode(), Dlgsecuser::PasswordChange);
            EXPECT_EQ(own.findChild<QLineEdit*>("Text4")->text(), "NEWPASSW");
            leave();
        }
        EXPECT_FALSE(own.isVisible());
        ASSERT_EQ(desktop.messages.size(), c.questions.size()) << desktop.messageTexts().join("|").toStdString();
        for (int k = 0; k < c.questions.size(); ++k)
            EXPECT_TRUE(desktop.messages[k].text.startsWith(c.questions[k])) << desktop.messages[k].text.toStdString();
        EXPECT_EQ(checkLogin("CLERKONE", c.password), LoginCheck::Ok);
        EXPECT_TRUE(verifyPassword(c.password, session().userPassword));
    }
}
