/*
 * Runs DatabaseUpload against an FTP test server and checks what arrives, what is said and what
 * stays behind. The fixture opens the tutorial company with extra years; a test then writes the
 * account into Settings and builds the endpoint from them, so configure has to come before
 * FtpEndpoint::fromSettings. A run reports along three paths: the status and log callbacks
 * gathered in the fixture, the messages the upload object hands back, and the outcome. The
 * recording desktop shows whether the run opened a message of its own, and the server's log and
 * folder show what was really sent.
 */
#include "data/Database.h"
#include "data/Session.h"
#include "data/Settings.h"
#include "exchange/DatabaseUpload.h"
#include "support/RecordingDesktop.h"
#include "ExchangeTestSupport.h"
#include "FtpTestServer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// The tutorial company with a revised, a next, a closed and a backup year beside its current
// one, and a second company in the company list.
void addYears(const test::TestAppFolder& app)
{
    // Each new row is a copy of the current year's row, taken through a temporary table, so that
    // columns the test does not care about keep plausible values. The added years have other
    // status letters, so the filter on 'A' still finds the one original row in every pass.
    Database co = Database::openApp("company.mdb");
    const char* years[][2] = {{"1992", "R"}, {"1993", "N"}, {"1991", "C"}, {"1990", "B"}};
    for (auto& y : years) {
        // The file name is company, year and status letter: 1992 and R give F0011992R. The row
        // stores it without the extension, while the copied file gets .mdb.
        const QString file = QString("F001%1%2").arg(y[0], y[1]);
        co.exec("CREATE TEMP TABLE y AS SELECT * FROM fiscalyear WHERE fyconumber = '001' AND fystatus = 'A'");
        co.exec("UPDATE y SET fyFiscalyear = ?, fystatus = ?, fyfilename = ?", {y[0], y[1], file});
        co.exec("INSERT INTO fiscalyear SELECT * FROM y");
        // The next pass creates a table of the same name on this connection and would fail if this
        // one were still there.
        co.exec("DROP TABLE y");
        QFile::copy(app.file("F0011992A.mdb"), app.file(file + ".mdb"));
    }
    co.exec("CREATE TEMP TABLE c AS SELECT * FROM company WHERE CoNumber = '001'");
    co.exec("UPDATE c SET CoNumber = '002', CoName = 'Other'");
    co.exec("INSERT INTO company SELECT * FROM c");
    co.exec("CREATE TEMP TABLE y AS SELECT * FROM fiscalyear WHERE fyconumber = '001' AND fystatus = 'A'");
    // The second company gets only this row, no F0021992A.mdb in the folder. Its year is there to
    // be filtered out of the list that is sent.
    co.exec("UPDATE y SET fyconumber = '002', fyfilename = 'F0021992A'");
    co.exec("INSERT INTO fiscalyear SELECT * FROM y");
}

// What a run handed back for its window to say.
QString saidTexts(const DatabaseUpload& upload)
{
    // Joined into one line so that a failed check can print everything the run had to say.
    QStringList texts;
    for (const RunMessage& m : upload.messages().list) texts << m.text;
    return texts.join("|");
}
// Fails the test on an empty list but still returns a blank message, so that the checks after it
// can go on; calling last() on an empty list would be undefined.
RunMessage lastSaid(const DatabaseUpload& upload)
{
    EXPECT_FALSE(upload.messages().isEmpty());
    return upload.messages().isEmpty() ? RunMessage() : upload.messages().list.last();
}

// Finds files by the prefix that every upload name carries, so it shows leftovers of any run in
// this folder, and also a file that merely shares the prefix.
QStringList uploadCopies(const test::TestAppFolder& app)
{
    return QDir(app.path()).entryList({"u001*"}, QDir::Files);
}

// Each test gets a new fixture and with it its own folder, desktop and collected lines. The
// report's callbacks hold a pointer to the fixture, so a report must not be used after its test.
struct UploadFixture : ::testing::Test {
    test::TestAppFolder app;
    test::RecordingDesktop desktop;
    QStringList statuses, logLines;
    DatabaseUpload::Report report;

    UploadFixture()
    {
        test::openTutorialYear();
        addYears(app);
        // The colour is put in front of the text, so that one comparison checks both: a finished
        // run ends with "green: ...", a refused or failed one with "red: ...".
        report.status = [this](const QString& text, bool green) { statuses << (green ? "green: " : "red: ") + text; };
        report.log = [this](const QString& line) { logLines << line; };
    }
    // The upload account; caFile names the certificate that vouches for the server.
    void configure(const QString& server, const QString& password, const QString& caFile = {},
                   bool allowPlain = false)
    {
        // All seven values are written on each call, the empty ones too. A test that configures
        // several times therefore never runs with a certificate or a plain FTP permission left
        // from an earlier case.
        Settings::setValue("upload/caFile", caFile);
        Settings::setValue("upload/allowPlainFtp", allowPlain ? "true" : "false");
        Settings::setValue("upload/server", server);
        Settings::setValue("upload/user", test::FtpTestServer::user());
        Settings::setValue("upload/password", password);
        // Stored with a slash at both ends, while the log line expected after a run names the
        // folder as plain orvtest: folderFromSettings has to hand it over without them.
        Settings::setValue("upload/folder", "/orvtest/");
        Settings::setValue("upload/agent", "Orvanta test");
    }
    // Replaces the preselection that years() brings along, for every year in the list. Current and
    // Next leave two years on, which with the three fixed files makes five files; an empty list
    // switches all of them off.
    QList<UploadYear> select(const QStringList& statusWords)
    {
        QList<UploadYear> years = DatabaseUpload::years();
        for (UploadYear& y : years) y.selected = statusWords.contains(y.status);
        return years;
    }
};

} // namespace

// The fixed files come first and in a set order, which the upload keeps when it sends them. The
// size is taken from the real file and divided by 1024.0, so fractions of a kilobyte are kept.
TEST_F(UploadFixture, ListsTheFilesAndYears)
{
    const QList<UploadFile> fixed = DatabaseUpload::fixedFiles();
    ASSERT_EQ(fixed.size(), 3);
    EXPECT_EQ(fixed[0].uploadName, "u001company.mdb");
    EXPECT_EQ(fixed[1].uploadName, "u001language.mdb");
    EXPECT_EQ(fixed[2].file, "dbct001");
    EXPECT_EQ(fixed[2].contents, "Contracts");
    EXPECT_EQ(fixed[2].uploadName, "u001dbct001.mdb");
    EXPECT_DOUBLE_EQ(fixed[2].sizeKb, QFileInfo(app.file("DBCT001.mdb")).size() / 1024.0);
    const QList<UploadYear> years = DatabaseUpload::years();
    ASSERT_EQ(years.size(), 4);   // the backup year is not listed
    QStringList listed;
    for (const UploadYear& y : years) listed << y.year + y.status + (y.selected ? "+" : "-");
    // A plus marks a year that is selected from the start, which holds for all but the closed one.
    // The order is that of the rows added in addYears, not of the years: 1991 comes after 1993.
    EXPECT_EQ(listed, QStringList({"1992Current+", "1992Revised+", "1993Next+", "1991Closed-"}));
    EXPECT_EQ(years[2].uploadName, "u001F0011993N.mdb");
}

TEST_F(UploadFixture, SendsEveryFileOverItsOwnConnectionAndLeavesNoCopy)
{
    test::FtpTestServer server(test::FtpTestServer::Security::Tls);
    ASSERT_TRUE(server.running());
    server.makeFolder("public_ftp/orvtest");
    configure(server.server(), server.password(), server.certificate());
    // Shares the prefix of the copies but belongs to nobody's run. It has to survive to the end of
    // the test, so the clean-up must go by the copies it made and not by a name pattern.
    test::writeFile(app, "u001keep.mdb", "not a copy of this run");

    DatabaseUpload upload;
    const auto outcome = upload.upload(select({"Current", "Next"}), DatabaseUpload::folderFromSettings(),
                                       FtpEndpoint::fromSettings(), report);
    ASSERT_EQ(outcome, DatabaseUpload::Outcome::Uploaded) << saidTexts(upload).toStdString();
    EXPECT_TRUE(upload.messages().isEmpty());
    EXPECT_TRUE(desktop.messages.isEmpty());
    EXPECT_EQ(statuses.last(), "green: Upload successfully completed! ");

    // The files arrive in order, each over a connection of its own, passive and binary.
    const QString log = server.log();
    // Only transfers the server marks as completed are counted, and the folder is cut from the
    // logged path, so the list holds bare file names in the order of arrival.
    QStringList stored;
    const QRegularExpression stor("STOR (\\S+) completed=1");
    for (auto it = stor.globalMatch(log); it.hasNext();) stored << QFileInfo(it.next().captured(1)).fileName();
    EXPECT_EQ(stored, QStringList({"u001company.mdb", "u001language.mdb", "u001dbct001.mdb", "u001F0011992A.mdb",
                                   "u001F0011993N.mdb"}));
    // Three fixed files and two selected years make five, and every command that is needed once
    // per connection has to appear that often. A connection shared by two files would lower the
    // count.
    EXPECT_EQ(log.count("logged in"), 5);
    EXPECT_EQ(log.count("<- PASV"), 5);
    EXPECT_EQ(log.count("<- TYPE I"), 5);
    // Every connection is encrypted, commands and data alike.
    EXPECT_EQ(log.count("<- AUTH TLS"), 5);
    // AUTH TLS alone covers the command connection; PROT P is what asks for encrypted data
    // connections, so both are counted.
    EXPECT_EQ(log.count("<- PROT P"), 5);
    EXPECT_FALSE(log.contains("<- PORT"));
    const QString arrived = server.folder("public_ftp/orvtest/");
    // The contracts database goes out unchanged, so it can be compared byte for byte. The company
    // list and the language database are altered before sending and are checked through queries
    // instead.
    QFile dbct(arrived + "u001dbct001.mdb"), original(app.file("DBCT001.mdb"));
    ASSERT_TRUE(dbct.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
    EXPECT_EQ(dbct.readAll(), original.readAll());

    // The company list holds this company and the years sent (and backups); the language
    // database has no users.
    {
        Database list(arrived + "u001company.mdb", true);
        EXPECT_EQ(list.scalar("SELECT group_concat(CoNumber) FROM company").toString(), "001");
        // The source holds A, R, N, C and B for company 001. R and C were not selected and are
        // gone, A and N were sent, and B stays although its file is not sent. The inner query
        // fixes the order in which the letters are joined.
        EXPECT_EQ(list.scalar("SELECT group_concat(fystatus, '') FROM (SELECT fystatus FROM fiscalyear ORDER BY rowid)").toString(),
                  "ANB");
        Database language(arrived + "u001language.mdb", true);
        EXPECT_EQ(language.scalar("SELECT count(*) FROM users").toLongLong(), 0);
        EXPECT_GT(language.scalar("SELECT count(*) FROM English").toLongLong(), 0);
        QFile raw(arrived + "u001language.mdb");
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        EXPECT_FALSE(raw.readAll().contains("ADMINIST"));   // keyed: nothing readable at all
    }
    // The trimming may touch only the copies. The original still has all its rows: one current
    // year, four added by addYears and one of the second company make six.
    EXPECT_EQ(Database::openApp("company.mdb").scalar("SELECT count(*) FROM fiscalyear").toLongLong(), 6);
    EXPECT_EQ(Database::openApp("language.mdb").scalar("SELECT count(*) FROM users").toLongLong() > 0, true);

    // The log names each copy and the folder; the password shows nowhere.
    ASSERT_EQ(logLines.size(), 5);
    EXPECT_EQ(logLines[0], "File " + app.file("u001company.mdb") + " uploaded to orvtest\r\n");
    for (const QString& l : logLines + statuses) EXPECT_FALSE(l.contains(server.password()));
    EXPECT_EQ(uploadCopies(app), QStringList{"u001keep.mdb"});
    // The list of copies outlives the files: it still names all five after they have been deleted.
    EXPECT_EQ(upload.copiesMade().size(), 5);
}

// One upload object serves all four runs, so the checks look at the last message after each of
// them. The cases go from a refusal before any connection to a failure at the transfer itself.
TEST_F(UploadFixture, RefusalsAndFailures)
{
    // No year selected: refused, nothing sent, no copy left.
    DatabaseUpload upload;
    // The endpoint is left empty because the refusal has to come before it is needed.
    EXPECT_EQ(upload.upload(select({}), "orvtest", {}, report), DatabaseUpload::Outcome::NothingSelected);
    EXPECT_EQ(statuses.last(), "red: You must select at least one file! Can not Upload.");
    EXPECT_TRUE(uploadCopies(app).isEmpty());
    EXPECT_TRUE(upload.messages().isEmpty());

    // Nobody listens on the port.
    const test::ClosedPort closed;
    configure("127.0.0.1:" + QString::number(closed.port()), "x");
    EXPECT_EQ(upload.upload(select({"Current"}), "orvtest", FtpEndpoint::fromSettings(), report),
              DatabaseUpload::Outcome::Failed);
    EXPECT_EQ(lastSaid(upload).text, "Error Internet port.\r\nCan not upload files now.");
    EXPECT_EQ(lastSaid(upload).title, "Orvanta uploading");
    EXPECT_EQ(lastSaid(upload).kind, MsgIcon::Exclamation);
    EXPECT_EQ(statuses.last(), "red: Upload was not successfull! ");
    EXPECT_TRUE(uploadCopies(app).isEmpty());

    // A wrong password is refused at the login; a missing folder when the file is stored.
    test::FtpTestServer server(test::FtpTestServer::Security::Tls);
    ASSERT_TRUE(server.running());
    // The added letter makes the password wrong while the certificate is right, so the run gets
    // past TLS and fails at the login. It is reported with the same text as a closed port.
    configure(server.server(), server.password() + "x", server.certificate());
    EXPECT_EQ(upload.upload(select({"Current"}), "orvtest", FtpEndpoint::fromSettings(), report),
              DatabaseUpload::Outcome::Failed);
    EXPECT_EQ(lastSaid(upload).text, "Error Internet port.\r\nCan not upload files now.");
    // Account and certificate are right now, but this test never calls makeFolder, so orvtest is
    // missing on the server and storing the first file fails.
    configure(server.server(), server.password(), server.certificate());
    EXPECT_EQ(upload.upload(select({"Current"}), "orvtest", FtpEndpoint::fromSettings(), report),
              DatabaseUpload::Outcome::Failed);
    EXPECT_EQ(lastSaid(upload).text, "Directory can not be found on the website.\r\n"
                                          "Can not upload files now. Please contact technical support. ");
    EXPECT_TRUE(uploadCopies(app).isEmpty());
    for (const RunMessage& m : upload.messages().list) EXPECT_FALSE(m.text.contains(server.password()));
    // The run said nothing itself: its window says what it handed back.
    EXPECT_TRUE(desktop.messages.isEmpty());
}

// The upload is FTP over TLS with the server's certificate verified; plain FTP only where the
// settings allow it.
TEST_F(UploadFixture, TlsIsRequiredAndTheCertificateVerified)
{
    const QString untrusted = "The server's certificate could not be verified.\r\nCan not upload files now.";
    const QString noTls = "The server offers no encrypted connection (FTP over TLS).\r\nCan not upload files now.";
    // One server kind with one pair of settings, and what has to come of it. An empty message
    // means that the run hands back none at all.
    struct Case {
        const char* name;
        test::FtpTestServer::Security security;
        bool nameTheCertificate;
        bool allowPlain;
        DatabaseUpload::Outcome outcome;
        QString message;   // empty: none
    };
    using S = test::FtpTestServer::Security;
    using O = DatabaseUpload::Outcome;
    const Case cases[] = {
        {"TLS, certificate named", S::Tls, true, false, O::Uploaded, {}},
        {"TLS, certificate unknown to the system store", S::Tls, false, false, O::Failed, untrusted},
        {"TLS, plain allowed: TLS still used", S::Tls, true, true, O::Uploaded, {}},
        {"no TLS, plain not allowed", S::Plain, false, false, O::Failed, noTls},
        {"no TLS, plain allowed", S::Plain, false, true, O::Uploaded, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.messages.clear();
        test::FtpTestServer server(c.security);
        ASSERT_TRUE(server.running());
        server.makeFolder("public_ftp/orvtest");
        // An empty file name stands for no certificate named, which leaves the check to the
        // system's store; the test server's certificate is not known there.
        configure(server.server(), server.password(), c.nameTheCertificate ? server.certificate() : QString(),
                  c.allowPlain);
        DatabaseUpload upload;
        EXPECT_EQ(upload.upload(select({"Current"}), "orvtest", FtpEndpoint::fromSettings(), report), c.outcome);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(upload.messages().isEmpty()) << saidTexts(upload).toStdString();
        } else {
            ASSERT_EQ(upload.messages().list.size(), 1);
            EXPECT_EQ(lastSaid(upload).text, c.message);
        }
        // The company list is the first file sent, so its absence shows that a failed run stored
        // nothing under its first name.
        const bool arrived = QFile::exists(server.folder("public_ftp/orvtest/u001company.mdb"));
        EXPECT_EQ(arrived, c.outcome == O::Uploaded);
        // Nothing travels in the clear unless plain FTP was allowed and the server had no TLS.
        const QString log = server.log();
        // This also covers the case where plain FTP is allowed: the permission is a fallback for
        // servers without TLS and must not switch encryption off where it is offered.
        if (c.security == S::Tls && c.outcome == O::Uploaded) {
            EXPECT_TRUE(log.contains("<- PROT P"));
        }
        // The refusal has to come before the login, otherwise the password would already have
        // crossed the line unencrypted.
        if (c.security == S::Plain && c.outcome == O::Failed) {
            EXPECT_FALSE(log.contains("<- PASS"));
        }
        EXPECT_TRUE(uploadCopies(app).isEmpty());
    }
}

// A connection that breaks off says what failed: not a missing folder, not a certificate; the part
// of a file that reached the server is deleted again.
TEST_F(UploadFixture, ABrokenConnectionSaysWhatFailed)
{
    using S = test::FtpTestServer::Security;
    using F = test::FtpTestServer::Fault;
    struct Case {
        const char* name;
        S security;
        F fault;
        QString messageStart;
    };
    // Only the beginning of each text is compared; what follows the last line break is left open
    // here, though the checks below search the whole text for words that belong to other failures.
    const Case cases[] = {
        {"an upload cut off by the server", S::Plain, F::CutsUploads,
         "The connection to the server broke off during the upload of u001company.mdb.\r\n"
         "The part of the file that had reached the server was deleted.\r\n"
         "Can not upload files now.\r\n"},
        {"a connection reset in the TLS handshake", S::Tls, F::ResetsHandshake,
         "The encrypted connection to the server could not be set up: the connection broke off or the server's"
         " answer was not understood.\r\nCan not upload files now.\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.messages.clear();
        test::FtpTestServer server(c.security, c.fault);
        ASSERT_TRUE(server.running());
        server.makeFolder("public_ftp/orvtest");
        // Plain FTP is allowed just for the plain server. Without that the run would stop at the
        // missing TLS and never reach the fault that the case is about.
        configure(server.server(), server.password(), server.certificate(), c.security == S::Plain);
        DatabaseUpload upload;
        EXPECT_EQ(upload.upload(select({"Current"}), "orvtest", FtpEndpoint::fromSettings(), report),
                  DatabaseUpload::Outcome::Failed);
        ASSERT_EQ(upload.messages().list.size(), 1);
        const QString text = lastSaid(upload).text;
        EXPECT_TRUE(text.startsWith(c.messageStart)) << text.toStdString();
        EXPECT_FALSE(text.contains("certificate")) << text.toStdString();
        EXPECT_FALSE(text.contains("Directory")) << text.toStdString();
        EXPECT_FALSE(text.contains(server.password()));
        // In the first case the server had already received a part, so the file's absence shows
        // the deletion. In the second no transfer was ever begun.
        EXPECT_FALSE(QFile::exists(server.folder("public_ftp/orvtest/u001company.mdb")));
        EXPECT_EQ(statuses.last(), "red: Upload was not successfull! ");
        EXPECT_TRUE(uploadCopies(app).isEmpty());
    }
}
