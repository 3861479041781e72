/*
 * Drives the login window with simulated keys, clicks and pastes, then judges it by three
 * outcomes: the shared session, the window's own state and the messages caught by the recording
 * desktop. Widgets are found by object name, so those names are part of what the tests rely on.
 * The session outlives each window, so a loop over several logins has to reset it, while failed
 * attempts are counted per window and start again with a new one.
 */
#include "data/Session.h"
#include "shell/Users.h"
#include "shell/ui/frmLogin.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// GoogleTest builds a new fixture for each test, so recorded messages do not carry over. The
// folder is declared first and therefore outlives the desktop.
class LoginTest : public ::testing::Test {
protected:
    test::TestAppFolder app;
    test::RecordingDesktop desktop;
};

struct Attempt {
    const char* id;
    const char* password;
};

// Types an attempt into the login window as a user would and clicks OK.
void attempt(frmLogin& login, const Attempt& a)
{
    // The names must match the window's: findChild gives null for an unknown name, and the results
    // are used unchecked.
    auto* id = login.findChild<QLineEdit*>("txtUserName");
    auto* pw = login.findChild<QLineEdit*>("txtPassword");
    // Text left from a failed attempt would fill the eight-letter field and the new letters would
    // be refused.
    id->clear();
    pw->clear();
    // Keys go straight to the given widget, so it does not matter which field has the focus.
    QTest::keyClicks(id, a.id);
    QTest::keyClicks(pw, a.password);
    QTest::mouseClick(login.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
}

} // namespace

TEST_F(LoginTest, AttemptsAsTheUserTypesThem)
{
    // This user's last case gives the correct password, so the refusal can come only from the
    // inactive flag.
    UserRecord idle;
    idle.userId = "IDLEUSER";
    idle.userName = "Inactive";
    idle.active = false;
    ASSERT_TRUE(addUser(idle, "IDLEPASS"));

    struct Case {
        const char* name;
        QList<Attempt> before;   // failed attempts made first
        Attempt last;
        bool loggedIn;
        const char* message;     // of the last attempt; empty for none
        bool visibleAfter;
    };
    // In "third failure" a wrong password and an unknown ID have both counted, so the next wrong
    // password is number three: the window goes away without a message. The last row shows that
    // two failures still leave room for a successful login.
    const Case cases[] = {
        {"right password", {}, {"ADMINIST", "TRIVOLDA"}, true, "", false},
        {"typed in lower case", {}, {"administ", "trivolda"}, true, "", false},
        {"wrong password", {}, {"ADMINIST", "TRIVOLDX"}, false, "Invalid Password, try again!", true},
        {"unknown ID", {}, {"NOBODYXX", "TRIVOLDA"}, false, "User not found!", true},
        {"empty fields", {}, {"", ""}, false, "User not found!", true},
        {"inactive user", {}, {"IDLEUSER", "IDLEPASS"}, false, "Invalid Password, try again!", true},
        {"third failure", {{"ADMINIST", "WRONGONE"}, {"NOBODYXX", "WRONGONE"}}, {"ADMINIST", "WRONGTWO"}, false, "", false},
        {"two failures, then right", {{"ADMINIST", "WRONGONE"}, {"NOBODYXX", "WRONGONE"}}, {"ADMINIST", "TRIVOLDA"}, true, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A preceding successful case leaves this true, which would make a refused login look
        // accepted.
        session().loggedIn = false;
        // Four rows in a row fail once and expect the window to stay, which holds because each has
        // its own window and count.
        frmLogin login;
        login.show();
        // Attached before the first attempt, so a signal sent too early, by one of the preparing
        // failures, is counted too.
        QSignalSpy finished(&login, &frmLogin::loginFinished);
        for (const Attempt& a : c.before)
            attempt(login, a);
        // Drops the messages of the preparing failures; what remains belongs to the last attempt.
        desktop.messages.clear();
        attempt(login, c.last);

        EXPECT_EQ(session().loggedIn, c.loggedIn);
        EXPECT_EQ(login.isVisible(), c.visibleAfter);
        // The signal comes once when the window goes away, after a success as well as after the
        // third failure.
        EXPECT_EQ(finished.count(), c.visibleAfter ? 0 : 1);
        if (*c.message) {
            ASSERT_EQ(desktop.messages.size(), 1);
            EXPECT_EQ(desktop.lastMessage().text, c.message);
            EXPECT_EQ(desktop.lastMessage().title, "Login");
            EXPECT_EQ(desktop.lastMessage().icon, MsgIcon::None);
        } else {
            EXPECT_TRUE(desktop.messages.isEmpty());
        }
        if (c.loggedIn) {
            // Holds for the lower-case row too: the session gets the ID in capitals.
            EXPECT_EQ(session().userId, "ADMINIST");
            EXPECT_TRUE(session().userRights[16]);
        }
    }
}

TEST_F(LoginTest, KeyFilterCancelAndFirstLoginHelp)
{
    frmLogin login;
    login.show();
    QApplication::setActiveWindow(&login);
    auto* id = login.findChild<QLineEdit*>("txtUserName");
    auto* pw = login.findChild<QLineEdit*>("txtPassword");
    id->setFocus();
    // The digit and the space are dropped and a, b and q become capitals, but a lower-case z stays
    // as typed.
    QTest::keyClicks(id, "ab1 zYq");
    EXPECT_EQ(id->text(), "ABzYQ");
    QTest::keyClicks(id, "cde");
    EXPECT_EQ(id->text(), "ABzYQCDE");
    // A full field takes Backspace and typing over a selection; a further letter is refused and
    // hands focus on.
    QTest::keyClick(id, Qt::Key_Backspace);
    EXPECT_EQ(id->text(), "ABzYQCD");
    QTest::keyClicks(id, "f");
    // Replacing two of eight letters with one leaves seven, so the key is accepted although the
    // field was full, and focus stays.
    id->setSelection(0, 2);
    QTest::keyClicks(id, "x");
    EXPECT_EQ(id->text(), "XzYQCDF");
    EXPECT_EQ(login.focusWidget(), id);
    // Moves to the end without selecting. With seven letters present, g fits as the eighth and h
    // is the refused one that moves the focus.
    id->end(false);
    QTest::keyClicks(id, "gh");
    EXPECT_EQ(id->text(), "XzYQCDFG");
    EXPECT_EQ(login.focusWidget(), pw);

    QTest::mouseClick(login.findChild<QLabel*>("Image3"), Qt::LeftButton);
    // Exactly one message also shows that the refused keys above raised none.
    ASSERT_EQ(desktop.messages.size(), 1);
    EXPECT_EQ(desktop.lastMessage().title, "Orvanta information");
    EXPECT_EQ(desktop.lastMessage().icon, MsgIcon::Information);
    EXPECT_EQ(desktop.lastMessage().text, "First Time Loging in!\r\n\r\nIf you are loging in for the first time:\r\n\r\n"
                                          "USER NAME : ADMINIST\r\nPASSWORD  : TRIVOLDA\r\n");

    QTest::mouseClick(login.findChild<QPushButton*>("Cmdcancel"), Qt::LeftButton);
    EXPECT_FALSE(session().loggedIn);
    EXPECT_FALSE(login.isVisible());
    // Cancelling closes the window without counting as an attempt.
    EXPECT_EQ(login.loginAttempts(), 0);
}

// Select all, copy, cut and undo work in the eight-letter fields; pasted text, by the keyboard or
// the field's menu, is filtered and cut to eight letters as typed text is.
TEST_F(LoginTest, ShortcutsWorkAndPastedTextIsTakenAsTyped)
{
    frmLogin login;
    login.show();
    QApplication::setActiveWindow(&login);
    auto* id = login.findChild<QLineEdit*>("txtUserName");
    auto* pw = login.findChild<QLineEdit*>("txtPassword");
    QClipboard* clipboard = QGuiApplication::clipboard();
    id->setFocus();

    // A full field: Ctrl+A selects, Ctrl+C copies, and focus stays.
    QTest::keyClicks(id, "administ");
    // In a full field a plain A would be refused and move the focus; with Ctrl it must pass as a
    // shortcut.
    QTest::keyClick(id, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(id->selectedText(), "ADMINIST");
    QTest::keyClick(id, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), "ADMINIST");
    EXPECT_EQ(login.focusWidget(), id);
    QTest::keyClick(id, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(id->text(), "");
    QTest::keyClick(id, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(id->text(), "ADMINIST");

    struct Case {
        const char* before;
        // With a length of 0, selectFrom is the cursor position instead.
        int selectFrom, selectLength;   // the selection the paste replaces
        const char* pasted;
        const char* after;
    };
    // Filtering comes before cutting: the first row loses hyphen, spaces and digits, then keeps
    // eight letters. In the fourth, removing CDE leaves five letters and room for three, so XYz
    // goes in and the digits are dropped. The last has no letters to paste and changes nothing.
    const Case cases[] = {
        {"", 0, 0, "jo-hn 42 smithzzzz", "JOHNSMIT"},
        {"AB", 2, 0, "buzz", "ABBUzz"},
        {"ABCDEF", 6, 0, "ghijk", "ABCDEFGH"},
        {"ABCDEFGH", 2, 3, "xyz12", "ABXYzFGH"},
        {"ABC", 3, 0, "12 !", "ABC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        clipboard->setText(QString::fromUtf8(c.pasted));
        for (QLineEdit* field : {id, pw}) {
            field->setText(c.before);
            field->setSelection(c.selectFrom, c.selectLength);
            if (c.selectLength == 0) field->setCursorPosition(c.selectFrom);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(field->text(), c.after);
        }
    }
    // Undo takes a paste back.
    id->clear();
    clipboard->setText("budget");
    QTest::keyClick(id, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(id->text(), "BUDGET");
    QTest::keyClick(id, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(id->text(), "");

    // Paste from the field's own menu.
    id->clear();
    clipboard->setText("trivolda99");
    // Queued before the menu is requested, so it runs once events are handled, whether the menu
    // blocks in its own loop or returns at once.
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // A failed ASSERT here leaves only the lambda; the text check after the wait still runs.
        ASSERT_TRUE(menu);
        const QList<QAction*> actions = menu->actions();
        // Compared by its beginning, since Qt may append the shortcut to the action's text.
        const auto paste = std::find_if(actions.begin(), actions.end(),
                                        [](QAction* a) { return a->text().startsWith(QLineEdit::tr("&Paste")); });
        ASSERT_NE(paste, actions.end());
        (*paste)->trigger();
        menu->close();
    });
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), id->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(id, &menuEvent);
    QTest::qWait(50);
    EXPECT_EQ(id->text(), "TRIVOLDA");
    EXPECT_FALSE(id->acceptDrops());
}

// The first-login help shows the delivered password only while it still opens the
// administrator's account.
TEST_F(LoginTest, FirstLoginHelpHidesAChangedPassword)
{
    const QString initial = "PASSWORD  : TRIVOLDA\r\n";
    const QString changed = "The administrator's password has been changed.\r\n";
    struct Case {
        const char* newPassword;   // nullptr: left as delivered
        QString passwordLine;
    };
    // The order matters, as each password stays set for the next row. The last row restores the
    // delivered one and expects the first text again, so the help depends on the current password,
    // not on whether it was ever changed.
    for (const Case& c : {Case{nullptr, initial}, Case{"NEWSECRET", changed}, Case{"TRIVOLDA", initial}}) {
        if (c.newPassword) {
            ASSERT_TRUE(setPassword(kAdministrator, c.newPassword));
        }
        frmLogin login;
        login.show();
        QTest::mouseClick(login.findChild<QLabel*>("Image3"), Qt::LeftButton);
        ASSERT_FALSE(desktop.messages.isEmpty());
        EXPECT_EQ(desktop.lastMessage().text, "First Time Loging in!\r\n\r\nIf you are loging in for the first time:\r\n\r\n"
                                              "USER NAME : ADMINIST\r\n" + c.passwordLine)
            << (c.newPassword ? c.newPassword : "delivered");
        // The null test must come first, and the delivered password is left out because the help
        // is meant to show it.
        EXPECT_FALSE(c.newPassword && QString(c.newPassword) != "TRIVOLDA" &&
                     desktop.lastMessage().text.contains(c.newPassword));
    }
}
