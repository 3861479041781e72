/*
 * Runs the start-up checks against a scratch application folder, with RecordingDesktop in the
 * user's place: it supplies the screen size and the answers and keeps the messages. A test that
 * runs the checks first puts the files into the state it needs, then calls load with the folder,
 * and run after that. The result is read from the outcome, the state letter, the messages, the
 * session and the company list.
 */
#include "data/Database.h"
#include "data/Session.h"
#include "data/Settings.h"
#include "shell/ShellFixture.h"
#include "shell/Startup.h"
#include "support/OtherRun.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"

#include <QFile>
#include <QLocale>
#include <functional>
#include <gtest/gtest.h>

using namespace orv;
using test::RecordingDesktop;
using test::TestAppFolder;

namespace {

// Every company of the company list marked in use; returns how many there are.
int markAllCompaniesInUse(const TestAppFolder&)
{
    // An empty list gets one row first, so the update has a company to mark and the number
    // returned is at least 1.
    Database db = Database::openApp("company.mdb");
    if (db.scalar("select count(*) from company").toInt() == 0)
        db.exec("insert into company (CoNumber, CoName, CoUse) values ('901', 'Test company', 'U')");
    db.exec("update company set couse='U'");
    return db.scalar("select count(*) from company").toInt();
}

int companiesAvailable()
{
    return Database::openApp("company.mdb").scalar("select count(*) from company where couse='A'").toInt();
}

// Deleting first leaves exactly one row whatever the table held before, so a start-up that reads
// the settings finds these two values.
void writeSystem(const QString& syslang, const QString& sys1)
{
    Database db = Database::openApp("language.mdb");
    db.exec("delete from System");
    db.exec("insert into System (syslang, Sys1) values (?, ?)", {syslang, sys1});
}

// The missing lines come in ready made, each with its own line end. For currency.mdb alone the
// text is a blank, then "File currency.mdb not found! " and a line break, then the fixed error
// text with the path.
QString basicFilesMessage(const QString& missingLines, const QString& appPath)
{
    return " " + missingLines + "Error - Databases missing. \r\nAll files must reside in the application path.\r\n" +
           "application path: " + appPath + "\r\nApplication can not be loaded.";
}

} // namespace

TEST(Startup, LoadFixesTheEnvironment)
{
    TestAppFolder app;
    Startup s;
    // The character cut off is the closing separator of the path. load is expected to put it back,
    // because file names are appended to appPath directly, as the help file in the next check
    // shows.
    s.load(app.path().chopped(1));
    EXPECT_EQ(session().appPath, app.path());
    EXPECT_EQ(session().helpFile, app.path() + "orvapp.hlp");
    EXPECT_EQ(s.startupState(), "A");

    struct Case { const char* locale; QString decimalSep, thousandsSep; };
    const Case cases[] = {{"en_US", ".", ","}, {"de_DE", ",", "."}, {"C", ".", ","}};
    for (const Case& c : cases) {
        QString dec, thou;
        Startup::numberSeparators(QLocale(c.locale), &dec, &thou);
        EXPECT_EQ(dec, c.decimalSep) << c.locale;
        EXPECT_EQ(thou, c.thousandsSep) << c.locale;
    }
}

TEST(Startup, MissingBaseFilesAreListedInOneMessage)
{
    // The second case removes language, company and currency in that order, but the message must
    // list company, currency and language: the order does not follow the removal.
    struct Case { QStringList missing; QString lines; };
    const Case cases[] = {
        {{"currency.mdb"}, "File currency.mdb not found! \r\n"},
        {{"language.mdb", "company.mdb", "currency.mdb"},
         "File company.mdb not found! \r\nFile currency.mdb not found! \r\nFile language.mdb not found! \r\n"},
    };
    for (const Case& c : cases) {
        TestAppFolder app;
        RecordingDesktop d;
        // This must come before the removal, since it writes to language.mdb. The language stored
        // is 1, so the 0 expected after the run shows that the settings were not read, even in the
        // first case, where language.mdb is still there.
        writeSystem("1", "1");
        for (const QString& f : c.missing) app.remove(f);
        Startup s;
        s.load(app.path());
        EXPECT_EQ(s.run(), Startup::Outcome::End);
        EXPECT_EQ(s.startupState(), "E");
        ASSERT_EQ(d.messages.size(), 1);
        EXPECT_EQ(d.lastMessage().text, basicFilesMessage(c.lines, app.path()));
        EXPECT_EQ(d.lastMessage().title, "Orvanta - Basic Files");
        EXPECT_EQ(d.lastMessage().icon, MsgIcon::Critical);
        EXPECT_EQ(d.lastMessage().buttons, MsgButtons::Ok);
        EXPECT_EQ(session().language, 0) << "the system settings are not read";
        EXPECT_EQ(s.run(), Startup::Outcome::Skipped) << "no run after the end";
    }
}

TEST(Startup, NarrowScreenWarning)
{
    const QString warning =
        "Your screen resolution is 800 by 600\r\n"
        "Orvanta works better with screen resolution 1024 by 768, High Color (16 bit).\r\n"
        "To change the screen resolution in Windows click on My Computer, Display, Settings \r\n"
        "and adjust the screen area to 1024 by 768, colors to High Color (16 bit).";
    {
        // OK: the start-up goes on; a tick while the question is open starts no second run.
        TestAppFolder app;
        RecordingDesktop d;
        d.screen = QSize(800, 600);
        d.answers << MsgResult::Ok;
        Startup s;
        s.load(app.path());
        // Starts with a value that the check below rejects, so the test also fails if the callback
        // is never called.
        Startup::Outcome nested = Startup::Outcome::HandOver;
        // This runs while the outer run waits for its answer, so the same Startup is entered a
        // second time before the first call returns.
        d.onMessage = [&](const test::RecordedMessage&) { nested = s.run(); };
        EXPECT_EQ(s.run(), Startup::Outcome::HandOver);
        EXPECT_EQ(nested, Startup::Outcome::Skipped);
        EXPECT_EQ(s.startupState(), "S");
        ASSERT_EQ(d.messages.size(), 1);
        EXPECT_EQ(d.lastMessage().text, warning);
        EXPECT_EQ(d.lastMessage().title, "Orvanta - Screen resolution");
        EXPECT_EQ(d.lastMessage().buttons, MsgButtons::OkCancel);
        EXPECT_EQ(d.lastMessage().icon, MsgIcon::None);
    }
    {
        // Cancel: the checks stop at once; the company list is not touched.
        TestAppFolder app;
        RecordingDesktop d;
        d.screen = QSize(800, 600);
        d.answers << MsgResult::Cancel;
        // With every company marked U, a single one freed by the start-up would raise the count of
        // available companies above the 0 expected below.
        markAllCompaniesInUse(app);
        Startup s;
        s.load(app.path());
        EXPECT_EQ(s.run(), Startup::Outcome::End);
        EXPECT_EQ(s.startupState(), "R");
        EXPECT_EQ(d.messages.size(), 1);
        EXPECT_EQ(companiesAvailable(), 0);
    }
    {
        TestAppFolder app;
        RecordingDesktop d;
        // The height is the same 600 as in the cases above, yet no question is asked: a width of
        // 1024 is enough. The state stays at the A that load sets.
        d.screen = QSize(1024, 600);
        Startup s;
        s.load(app.path());
        EXPECT_EQ(s.run(), Startup::Outcome::HandOver);
        EXPECT_EQ(s.startupState(), "A");
        EXPECT_TRUE(d.messages.isEmpty());
    }
}

// A copy of the program that died leaves its company marked in use and its staging files
// behind; a copy that runs, on this computer or another one sharing the folder, holds its
// company. The start-up frees only what no running copy holds.
TEST(Startup, FreesTheCompaniesNoRunningCopyHolds)
{
    TestAppFolder app;
    RecordingDesktop d;
    test::addSecondCompany(app);
    // running must live to the end of the test, as it has to hold 002 before, during and after the
    // start-up. Company 001 gets the same mark below but is held by nobody, so only the hold tells
    // the two apart.
    test::OtherRun running(app.path(), "002");
    ASSERT_TRUE(running.holdsCompany());
    markAllCompaniesInUse(app);
    // The company number follows F or DBCT in these names. The one with F002 belongs to the
    // company that is held and must survive; the two of 001 and the one with F007 are expected to
    // go.
    const QStringList leftovers = {"..F0011992R.mdb.new0.copy0", ".DBCT001.mdb.copy0", "..F0021992R.mdb.new0.copy0",
                                   ".F0071992A.mdb.new0"};
    for (const QString& name : leftovers) {
        QFile f(app.file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("part of a copy");
    }

    Startup s;
    s.load(app.path());
    EXPECT_EQ(s.run(), Startup::Outcome::HandOver);
    EXPECT_TRUE(d.messages.isEmpty());
    EXPECT_EQ(test::companyUse("001"), "A");
    EXPECT_EQ(test::companyUse("002"), "U");
    for (const QString& name : leftovers)
        EXPECT_EQ(QFile::exists(app.file(name)), name.contains("F002")) << name.toStdString();
    EXPECT_TRUE(running.holdsCompany());
}

TEST(Startup, SystemSettingsAreRead)
{
    TestAppFolder app;
    RecordingDesktop d;
    writeSystem("1", "1");
    Startup s;
    s.load(app.path());
    EXPECT_EQ(s.run(), Startup::Outcome::HandOver);
    EXPECT_EQ(session().language, 1);
    EXPECT_EQ(session().rateDirection, 1);
}

TEST(Startup, UnusableCompanyListEndsTheStartup)
{
    TestAppFolder app;
    RecordingDesktop d;
    {
        // The inner block closes the connection before the start-up opens the file. Without its
        // table company.mdb still exists, so this failure gets past the search for missing files
        // and has a message of its own.
        Database db = Database::openApp("company.mdb");
        db.exec("drop table company");
    }
    Startup s;
    s.load(app.path());
    EXPECT_EQ(s.run(), Startup::Outcome::End);
    EXPECT_EQ(s.startupState(), "E");
    ASSERT_EQ(d.messages.size(), 1);
    EXPECT_TRUE(d.lastMessage().text.startsWith("File company.mdb can not be used: \r\n"));
    EXPECT_EQ(d.lastMessage().icon, MsgIcon::Critical);
}

// A company list the database password does not open names the cause: the settings file that is
// missing, or the password in it; the engine's number and text come last.
TEST(Startup, ACompanyListThePasswordDoesNotOpenNamesTheSettingsFile)
{
    // prepare spoils the settings of a new folder and runs before load, so the start-up meets them
    // already spoilt. Each case has its own folder: the settings file removed in the first is
    // there again in the second.
    struct Case {
        const char* what;
        std::function<void(const TestAppFolder&)> prepare;
        QString cause;
    };
    const std::vector<Case> cases = {
        {"no settings file", [](const TestAppFolder& app) { app.remove("orvanta.ini"); },
         "The settings file orvanta.ini is missing from the application folder: the database password it holds is"
         " needed to open company.mdb."},
        {"a wrong password", [](const TestAppFolder&) { Settings::setValue("database/password", "not it"); },
         "The database password in the settings file orvanta.ini does not open the file company.mdb."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestAppFolder app;
        RecordingDesktop d;
        c.prepare(app);
        Startup s;
        s.load(app.path());
        EXPECT_EQ(s.run(), Startup::Outcome::End);
        ASSERT_EQ(d.messages.size(), 1);
        // The whole text is compared, so the order counts too: opening line, cause, path, closing
        // line, and then the error number 26 with SQLite's words for it.
        EXPECT_EQ(d.lastMessage().text.toStdString(),
                  ("File company.mdb can not be used: \r\n" + c.cause + "\r\napplication path: " + app.path() +
                   "\r\nApplication can not be loaded.\r\n26 - file is encrypted or is not a database")
                      .toStdString());
        EXPECT_EQ(d.lastMessage().title, "Orvanta - Basic Files");
    }
}
