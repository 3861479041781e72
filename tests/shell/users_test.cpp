/*
 * Exercises the key filters of the eight-letter fields and the user table behind the login. The
 * filter tests run tables of field length and input through the filters and touch no database. The
 * user tests write rows with `addUser`, `setPassword` or plain SQL, then judge them through
 * `checkLogin`, the session and the stored column. They count on the `ADMINIST` row already being
 * in the application folder's database.
 */
#include "data/Database.h"
#include "data/Files.h"
#include "data/Session.h"
#include "common/KeyFilter.h"
#include "shell/Users.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

using namespace orv;

TEST(EightLetterKeyFilter, AcceptsLettersTurnsAtoYUpperAndStopsAtEight)
{
    struct Case {
        int length;
        char16_t key;
        KeyVerdict verdict;
        char16_t result;
    };
    // Length is what the field holds before the key: at 7 a letter still fits as the eighth, at 8
    // the filter moves on whatever the key, backspace included. A refused key comes back
    // unchanged.
    const Case cases[] = {
        {0, u'a', KeyVerdict::Accept, u'A'},
        {3, u'y', KeyVerdict::Accept, u'Y'},
        {3, u'z', KeyVerdict::Accept, u'z'},   // the upper-casing stops at "y"
        {3, u'Z', KeyVerdict::Accept, u'Z'},
        {3, kBackspace, KeyVerdict::Accept, kBackspace},
        {3, u'1', KeyVerdict::Discard, u'1'},
        {3, u' ', KeyVerdict::Discard, u' '},
        {3, u'\u00e9', KeyVerdict::Discard, u'\u00e9'},
        {7, u'b', KeyVerdict::Accept, u'B'},
        {8, u'b', KeyVerdict::DiscardAndMoveOn, u'b'},
        {8, kBackspace, KeyVerdict::DiscardAndMoveOn, kBackspace},
    };
    for (const Case& c : cases) {
        // The filter rewrites the key in place, so each case gets its own `QChar`, compared again
        // after the call.
        QChar key(c.key);
        EXPECT_EQ(eightLetterKey(c.length, key), c.verdict) << int(c.key) << " at " << c.length;
        EXPECT_EQ(key.unicode(), c.result) << int(c.key);
    }
    // User names stop at thirty characters: with 29 present one more is taken, with 30 none.
    EXPECT_EQ(userNameKey(29), KeyVerdict::Accept);
    EXPECT_EQ(userNameKey(30), KeyVerdict::DiscardAndMoveOn);
}

TEST(EightLetterKeyFilter, PastedTextIsTakenAsTypedText)
{
    struct Case {
        const char* pasted;
        int length;   // characters the field keeps besides the pasted text
        const char* taken;
    };
    // Dropped characters use up no room. With 5 characters kept, three places are left, so
    // "abcdef" gives "ABC"; with 8 kept nothing is taken.
    const Case cases[] = {
        {"administ", 0, "ADMINIST"},
        {"jo-hn 42 smithzzzz", 0, "JOHNSMIT"},   // letters only, cut at eight
        {"buzz", 2, "BUzz"},                       // "z" stays lower case
        {"abcdef", 5, "ABC"},
        {"abc", 8, ""},
        {"\b12 !", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eightLetterText(QString::fromUtf8(c.pasted), c.length), c.taken) << c.pasted;
}

class UsersTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so users added or changed in one test don't
    // reach the next.
    test::TestAppFolder app;

    // Reads the column directly, so that what `setPassword` returns can be compared with what the
    // row really holds.
    static QString storedPassword(const QString& id)
    {
        Database db = Database::openApp(languageFileName());
        return db.scalar("SELECT userpass FROM users WHERE userid = ?", {id}).toString();
    }
};

TEST_F(UsersTest, LoginChecksTheStoredHashAndTheActiveFlag)
{
    UserRecord clerk;
    clerk.userId = "CLERKONE";
    clerk.userName = "Clerk One";
    clerk.active = true;
    clerk.rights[12] = true;
    ASSERT_TRUE(addUser(clerk, "BUDGETzz"));
    // Copied from the clerk, password included, so only the active flag can explain a refused
    // login.
    UserRecord idle = clerk;
    idle.userId = "IDLEUSER";
    idle.active = false;
    ASSERT_TRUE(addUser(idle, "BUDGETzz"));
    // A row whose password column holds clear text (not a hash) never matches.
    {
        // Written by SQL because the column must hold the text itself. The row is marked active
        // (-1), which leaves the password column as the reason for the refusal.
        Database db = Database::openApp(languageFileName());
        db.exec("INSERT INTO users (userid, userpass, username, useractive) VALUES ('PLAINOLD', 'PLAINOLD', 'x', -1)");
    }

    struct Case {
        const char* id;
        const char* password;
        LoginCheck expected;
    };
    // An inactive user gets the same answer as a wrong password; an empty ID counts as unknown.
    const Case cases[] = {
        {"ADMINIST", "TRIVOLDA", LoginCheck::Ok},
        {"  ADMINIST ", " TRIVOLDA ", LoginCheck::Ok},    // blanks around are removed
        {"administ", "TRIVOLDA", LoginCheck::Ok},         // the ID ignores case
        {"ADMINIST", "trivolda", LoginCheck::WrongPassword},   // the password does not
        {"ADMINIST", "", LoginCheck::WrongPassword},
        {"NOSUCHID", "TRIVOLDA", LoginCheck::UnknownUser},
        {"", "", LoginCheck::UnknownUser},
        {"CLERKONE", "BUDGETzz", LoginCheck::Ok},
        {"CLERKONE", "BUDGETZZ", LoginCheck::WrongPassword},
        {"IDLEUSER", "BUDGETzz", LoginCheck::WrongPassword},   // inactive
        {"PLAINOLD", "PLAINOLD", LoginCheck::WrongPassword},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkLogin(c.id, c.password), c.expected) << c.id << " / " << c.password;

    UserRecord user;
    ASSERT_EQ(checkLogin("CLERKONE", "BUDGETzz", &user), LoginCheck::Ok);
    loadUserIntoSession(user);
    const Session& s = session();
    EXPECT_TRUE(s.loggedIn);
    EXPECT_EQ(s.userId, "CLERKONE");
    EXPECT_EQ(s.userName, "Clerk One");
    EXPECT_NE(s.userPassword, "BUDGETzz");   // the session holds the hash only
    // Argon2 hashes are salted, so hashing the password again would give another string; only
    // `verifyPassword` can compare them.
    EXPECT_TRUE(verifyPassword("BUDGETzz", s.userPassword));
    // Rights count from 1. Only 12 was set, so a copy shifted by one place would fail at two
    // numbers.
    for (int k = 1; k <= 20; ++k)
        EXPECT_EQ(s.userRights[k], k == 12) << "right " << k;
}

TEST_F(UsersTest, PasswordChangeStoresANewHash)
{
    const QString before = storedPassword("ADMINIST");
    // The lower-case ID must find the `ADMINIST` row; the value returned is the hash as stored, or
    // nothing when no user matches.
    const std::optional<QString> hash = setPassword("administ", "NEWPASSz");
    ASSERT_TRUE(hash);
    EXPECT_EQ(storedPassword("ADMINIST"), *hash);
    EXPECT_NE(*hash, before);
    EXPECT_TRUE(hash->startsWith("$argon2id$"));
    EXPECT_FALSE(hash->contains("NEWPASSz"));
    EXPECT_EQ(checkLogin("ADMINIST", "TRIVOLDA"), LoginCheck::WrongPassword);
    EXPECT_EQ(checkLogin("ADMINIST", "NEWPASSz"), LoginCheck::Ok);

    EXPECT_FALSE(setPassword("NOSUCHID", "ANYTHING"));
    // The administrator can't be deleted; the lookup after it shows that the row survived the
    // refused call.
    EXPECT_FALSE(deleteUser("ADMINIST"));
    EXPECT_TRUE(findUser("ADMINIST"));
}
