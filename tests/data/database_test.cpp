/*
 * Runs the database layer against real files in a test application folder. makeAccounts builds a
 * four-row table whose insertion order differs from its key order, and most checks on recordsets,
 * queries, transactions and keyed files start from it. Changes are made through a Recordset or
 * exec and then read back with scalar, so a check does not rest on the recordset's own view. The
 * last two tests provoke failures and compare the finished message line by line. Each test makes
 * its own folder, so changes do not carry over.
 */
#include "data/Database.h"
#include "data/FailureMessage.h"
#include "data/Files.h"
#include "data/Session.h"
#include "data/Settings.h"
#include "support/FullDisk.h"
#include "support/TestAppFolder.h"

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace orv;

namespace {

// A small keyed table in a fresh file: accounts keyed by center and account.
Database makeAccounts(const test::TestAppFolder& app, bool keyed = false)
{
    Database db(app.file("t.mdb"), keyed, Database::Mode::Create);
    db.exec("CREATE TABLE acc (ccenterno TEXT, accnumber TEXT, name TEXT, janbud CURRENCY, flag BOOLEAN,"
            " PRIMARY KEY (ccenterno, accnumber))");
    // Inserted as b, c, a, d, while key order is a, c, b, d: the first row alone tells whether an
    // index is in use.
    const char* rows[][3] = {{"002", "5000", "b"}, {"001", "6000", "c"}, {"001", "5000", "a"}, {"003", "1000", "d"}};
    for (auto& r : rows) db.exec("INSERT INTO acc VALUES (?, ?, ?, 0, 0)", {r[0], r[1], r[2]});
    return db;
}

} // namespace

TEST(Database, TableRecordsetSeekEditAddDelete)
{
    test::TestAppFolder app;
    Database db = makeAccounts(app);

    // Stored order without an index, key order with "primarykey".
    Recordset stored = db.table("acc");
    EXPECT_EQ(stored.text("name"), "b");
    Recordset rs = db.table("ACC", "PrimaryKey");
    EXPECT_EQ(rs.text(2), "a");
    EXPECT_EQ(rs.recordCount(), 4);

    EXPECT_TRUE(rs.seek("=", {"001", "6000"}));
    EXPECT_EQ(rs.text("Name"), "c");
    EXPECT_FALSE(rs.seek("=", {"001", "7000"}));
    EXPECT_TRUE(rs.noMatch());
    // ">=" positions on the next key and the walk goes on in key order.
    EXPECT_TRUE(rs.seek(">=", {"001", "7000"}));
    // The first key not below 001/7000 is 002/5000, since centers are compared before accounts.
    EXPECT_EQ(rs.text("ccenterno"), "002");
    rs.moveNext();
    EXPECT_EQ(rs.text("ccenterno"), "003");
    rs.moveNext();
    // Stepping off the last row gives eof without an error; a second step throws, so a loop must
    // test eof before moveNext.
    EXPECT_TRUE(rs.eof());
    EXPECT_THROW(rs.moveNext(), DbError);
    // No key reaches 009, the last being 003/1000. The key is given in part, which seek allows for
    // leading columns.
    EXPECT_FALSE(rs.seek(">=", {"009"}));

    ASSERT_TRUE(rs.seek("=", {"001", "5000"}));
    rs.edit();
    rs.setValue("janbud", Currency::fromDouble(12.34));
    rs.setValue("flag", true);
    rs.update();
    // Currency is kept as a whole number of ten-thousandths: 12.34 becomes 123400, in the file
    // too.
    EXPECT_EQ(rs.currency("janbud").raw(), 123400);
    EXPECT_EQ(db.scalar("SELECT janbud FROM acc WHERE name = ?", {"a"}).toLongLong(), 123400);
    // True is stored as -1, so SQL that compares a flag with 1 would miss it.
    EXPECT_EQ(db.scalar("SELECT flag FROM acc WHERE name = ?", {"a"}).toLongLong(), -1);

    rs.addNew();
    rs.setValue(0, "004");
    rs.setValue(1, "1000");
    rs.setValue(2, " ");
    rs.update();
    EXPECT_EQ(rs.recordCount(), 5);
    rs.addNew();
    rs.setValue(0, "004");
    rs.setValue(1, "1000");
    EXPECT_THROW(rs.update(), DbError) << "the key is taken";
    rs.cancelUpdate();

    ASSERT_TRUE(rs.seek("=", {"002"}));
    rs.deleteRow();
    EXPECT_THROW(rs.text(0), DbError);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM acc WHERE ccenterno = ?", {"002"}).toInt(), 0);

    // findFirst takes a predicate, so it can search columns outside the key, and it works straight
    // after a delete, when the current row cannot be read.
    EXPECT_TRUE(rs.findFirst([](const Recordset& r) { return r.text("name") == "d"; }));
    EXPECT_EQ(rs.text("ccenterno"), "003");
    EXPECT_FALSE(rs.findFirst([](const Recordset& r) { return r.text("name") == "zz"; }));
    EXPECT_TRUE(rs.noMatch());
}

TEST(Database, QueriesAreReadOnlyAndTakeParameters)
{
    test::TestAppFolder app;
    Database db = makeAccounts(app);
    Recordset q = db.query("SELECT name FROM acc WHERE ccenterno = ? ORDER BY accnumber", {"001"});
    EXPECT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.text(0), "a");
    EXPECT_THROW(q.edit(), DbError);
    // A value with a quote stays a value.
    Recordset none = db.query("SELECT * FROM acc WHERE name = ?", {"x' OR '1'='1"});
    EXPECT_TRUE(none.eof());
    // Fewer values than ? marks is an error; a silent NULL would match no row and look like an
    // empty result.
    EXPECT_THROW(db.query("SELECT * FROM acc WHERE name = ?"), DbError);

    // Rows of a dynaset can be edited, unlike those of query. Descending accounts put 6000 (c)
    // before 5000 (a).
    Recordset dyn = db.dynaset("acc", "ccenterno = ?", {"001"}, "accnumber DESC");
    EXPECT_EQ(dyn.text("name"), "c");
    dyn.edit();
    dyn.setValue("name", "changed");
    dyn.update();
    EXPECT_EQ(db.scalar("SELECT name FROM acc WHERE accnumber = ? AND ccenterno = ?", {"6000", "001"}).toString(),
              "changed");
}

TEST(Database, TransactionRollsBackUnlessCommitted)
{
    test::TestAppFolder app;
    Database db = makeAccounts(app);
    {
        // The block ends the transaction: t is destroyed without a commit, which undoes the
        // delete, so the count after it is 4 again.
        Transaction t(db);
        db.exec("DELETE FROM acc");
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM acc").toInt(), 4);
    {
        Transaction t(db);
        db.exec("DELETE FROM acc WHERE ccenterno = ?", {"003"});
        t.commit();
    }
    EXPECT_EQ(db.scalar("SELECT count(*) FROM acc").toInt(), 3);
}

TEST(Database, ProtectedFilesNeedTheKey)
{
    test::TestAppFolder app;
    { makeAccounts(app, true); }
    // Wrong keying already fails in the constructor, not at the first query.
    EXPECT_THROW(Database(app.file("t.mdb"), false), DbError);
    Database keyed(app.file("t.mdb"), true);
    EXPECT_EQ(keyed.scalar("SELECT count(*) FROM acc").toInt(), 4);

    // The shipped files: the protected ones open only with the key, the others without.
    EXPECT_THROW(Database(app.file("company.mdb"), false), DbError);
    EXPECT_THROW(Database(app.file("language.mdb"), false), DbError);
    EXPECT_THROW(Database(app.file("DBCT001.mdb"), false), DbError);
    // openApp takes a bare name and picks the keying itself, so callers need not know which files
    // are protected.
    EXPECT_NO_THROW(Database::openApp("company.mdb"));
    EXPECT_NO_THROW(Database::openApp("dbct001.mdb"));
    EXPECT_NO_THROW(Database(app.file("currency.mdb"), false));
    EXPECT_NO_THROW(Database::openApp("F0011992A.mdb"));
    // No such year is shipped; openApp throws instead of creating an empty database.
    EXPECT_THROW(Database::openApp("F0011993A.mdb"), DbError);
}

TEST(Database, AttachJoinsPlainAndKeyedFiles)
{
    test::TestAppFolder app;
    { makeAccounts(app, true); }
    Database plain = Database::openApp("F0011992A.mdb");
    // Keying belongs to the single file: the main database is open without a key while the
    // attached one uses it. The alias qualifies its tables until detach.
    plain.attach(app.file("t.mdb"), "other", true);
    EXPECT_EQ(plain.scalar("SELECT count(*) FROM other.acc").toInt(), 4);
    plain.detach("other");
}

// A failure of the engine says in the user's words why it happened, names the file, keeps the
// engine's number and text last, and never shows the statement.
TEST(Database, EngineFailuresSayWhyInTheUsersWords)
{
    // One provoked failure with the sentence expected for it. Three cases share SQLITE_NOTADB, so
    // the wording cannot come from the number alone.
    struct Case {
        const char* what;
        std::function<void(const test::TestAppFolder&)> fail;   // throws the DbError
        int code;                                               // primary number
        const char* cause;
    };
    const std::vector<Case> cases = {
        {"a file another connection is writing",
         [](const test::TestAppFolder&) {
             Database holder = Database::openApp("F0011992A.mdb");
             // No statement runs inside this transaction, so the busy answer depends on
             // Transaction taking the write lock as it begins.
             Transaction held(holder);
             Database db = Database::openApp("F0011992A.mdb");
             sqlite3_busy_timeout(db.handle(), 0);
             db.exec("DELETE FROM FLBDTIN WHERE Mes = ?", {"04"});
         },
         SQLITE_BUSY,
         "The file F0011992A.mdb is being changed by another user or program (an import or a budget generation,"
         " for instance) and did not become free in time. Try again when that run has ended."},
        {"a wrong database password",
         [](const test::TestAppFolder&) {
             Settings::setValue("database/password", "not the password");
             Database::openApp("company.mdb");
         },
         SQLITE_NOTADB, "The database password in the settings file orvanta.ini does not open the file company.mdb."},
        {"no settings file",
         [](const test::TestAppFolder& app) {
             app.remove("orvanta.ini");
             Database::openApp("language.mdb");
         },
         SQLITE_NOTADB,
         "The settings file orvanta.ini is missing from the application folder: the database password it holds is"
         " needed to open language.mdb."},
        {"a plain file that is no database",
         [](const test::TestAppFolder& app) {
             QFile f(app.file("F0011993A.mdb"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // These bytes lack the header that a SQLite file starts with. The file is of the
             // unprotected kind, so the message speaks of damage and not of a password.
             f.write(QByteArray(4096, 'x'));
             f.close();
             Database::openApp("F0011993A.mdb");
         },
         SQLITE_NOTADB, "The file F0011993A.mdb is not a database, or it is damaged."},
        {"a full disk",
         [](const test::TestAppFolder& app) {
             // The table must exist before the disk fills up. FullDisk gets the present file size,
             // and 100,000 letters do not fit into the existing pages, so the insert has to grow
             // the file and its write is cut short.
             Database db = makeAccounts(app);
             const test::FullDisk full(QFileInfo(app.file("t.mdb")).size());
             db.exec("INSERT INTO acc VALUES (?, ?, ?, 0, 0)", {"009", "9000", QString(100000, 'z')});
         },
         SQLITE_IOERR,   // a write cut short: the engine's number is that of a failed write
         "The disk that holds the file t.mdb is full."},
    };
    for (const Case& c : cases) {
        // A new folder for each case, as some cases change or remove the settings file.
        test::TestAppFolder app;
        try {
            c.fail(app);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const DbError& e) {
            // Extended engine codes keep the primary number in the low byte: a failed write is
            // 778, and 778 & 0xff is 10, SQLITE_IOERR.
            EXPECT_EQ(e.code() & 0xff, c.code) << c.what << ": " << e.what();
            EXPECT_EQ(e.cause().toStdString(), c.cause) << c.what;
            EXPECT_EQ(e.message("It could not be done.", "Nothing was changed.").toStdString(),
                      ("It could not be done.\r\n" + QString(c.cause) + "\r\nNothing was changed.\r\n" +
                       e.numberAndText()).toStdString())
                << c.what;
            for (const char* statement : {"DELETE", "INSERT", "SELECT"})
                EXPECT_EQ(QString::fromUtf8(e.what()).indexOf(statement, 0, Qt::CaseInsensitive), -1) << c.what;
        }
    }
    // A refusal of the data layer itself tells only its number and text.
    test::TestAppFolder app;
    Database db = makeAccounts(app);
    try {
        // seek refuses "<" before the engine is involved, so there is no cause to put into words
        // and userText falls back to number and text.
        db.table("acc", "PrimaryKey").seek("<", {"001", "5000"});
        ADD_FAILURE() << "no error";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.cause().isEmpty());
        EXPECT_EQ(e.userText(), e.numberAndText());
    }
}

// A file found missing before the engine is asked is named in words; no engine number follows,
// as there is none. A failure of another kind is told the same way, its own text as the reason.
TEST(Database, MissingFilesAndOtherFailuresSayWhatWasNotDoneFirst)
{
    test::TestAppFolder app;
    try {
        Database::openApp("F0019999A.mdb");
        ADD_FAILURE() << "opened";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message("The report could not be made.", "No pages are shown.").toStdString(),
                  "The report could not be made.\r\nThe file F0019999A.mdb is missing: it was moved or deleted.\r\n"
                  "No pages are shown.");
    }
    const std::runtime_error other("the export file is in use");
    EXPECT_EQ(failureMessage(other, "The budget was not exported.", "No file was written.").toStdString(),
              "The budget was not exported.\r\nthe export file is in use\r\nNo file was written.");
    // Empty parts are left out together with their line break, so no blank lines appear.
    EXPECT_EQ(failureMessage("Nothing was done.", {}, {}, "Error 75").toStdString(), "Nothing was done.\r\nError 75");
}
