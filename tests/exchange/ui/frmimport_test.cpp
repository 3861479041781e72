#include "data/BusyTimeout.h"
#include "data/Database.h"
#include "data/Session.h"
#include "exchange/ExchangeTestSupport.h"
#include "exchange/ui/frmimport.h"
#include "platform/ui/GridPrinter.h"
#include "platform/ui/PrinterService.h"
#include "support/DatabaseRows.h"
#include "support/RecordingDesktop.h"
#include "support/RunWaiting.h"
#include "support/WidgetDriving.h"
#include "support/BusyTimeoutScope.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QThread>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRegularExpression>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <optional>
#include <gtest/gtest.h>

using namespace orv;

namespace {

using test::child;
using test::choose;
using test::tick;

struct ImportWindow : ::testing::Test {
    test::TestAppFolder app;
    test::RecordingDesktop desktop;
    frmimport* w = nullptr;
    ImportWindow()
    {
        test::openTutorialYear();
        session().fieldSeparator = ",";
        w = new frmimport;
        w->show();
    }
    ~ImportWindow() override { delete w; }
};

} // namespace

TEST_F(ImportWindow, OpensInAccountModeAndSwitchesModes)
{
    EXPECT_EQ(w->windowTitle(), " Import Monthly movement");
    EXPECT_EQ(child<QLabel>(w, "Label4")->text(), "001  Tutorial Company");
    EXPECT_EQ(session().fieldSeparator, "\t");   // TAB chosen at load
    auto* check3 = child<QCheckBox>(w, "Check3");
    auto* check4 = child<QCheckBox>(w, "Check4");
    auto* list = child<QListWidget>(w, "LstAcctype");
    auto* start = child<QLineEdit>(w, "txtAcStart");
    EXPECT_TRUE(check4->isChecked());
    EXPECT_FALSE(list->isEnabled());
    EXPECT_TRUE(start->isEnabled());
    for (const char* b : {"Cmdexit", "CmdWED", "CmdPnew", "Cmdpwrong"}) EXPECT_FALSE(child<QPushButton>(w, b)->isEnabled()) << b;
    EXPECT_TRUE(w->importFile().isEmpty());
    EXPECT_TRUE(child<QListWidget>(w, "File1")->findItems("MOV001-199204.txt", Qt::MatchExactly).size() == 1);

    tick(check3);
    EXPECT_TRUE(check3->isChecked());
    EXPECT_FALSE(check4->isChecked());
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_FALSE(start->isEnabled());
    tick(check3);   // unticking Select ticks Account
    EXPECT_TRUE(check4->isChecked());

    // Two digits at most, digits only; Backspace and typing over a selection act on a full box.
    start->setFocus();
    start->end(false);
    QTest::keyClicks(start, "2x9");
    EXPECT_EQ(start->text(), "12");
    start->setFocus();
    start->end(false);
    QTest::keyClick(start, Qt::Key_Backspace);
    EXPECT_EQ(start->text(), "1");
    QTest::keyClicks(start, "3");
    start->selectAll();
    QTest::keyClicks(start, "4");
    EXPECT_EQ(start->text(), "4");

    choose(child<QListWidget>(w, "Lstsep"), ";");
    EXPECT_EQ(session().fieldSeparator, ";");
    tick(child<QCheckBox>(w, "Check1"));
    EXPECT_TRUE(child<QPushButton>(w, "CmdWED")->isEnabled());
}

TEST_F(ImportWindow, RefusesWithoutAMonth)
{
    QTest::mouseClick(child<QPushButton>(w, "Cmdimport"), Qt::LeftButton);
    ASSERT_TRUE(test::waitForRun(w));
    ASSERT_EQ(desktop.messages.size(), 1);
    EXPECT_EQ(desktop.lastMessage().title, "Importing...");
    EXPECT_TRUE(child<QPushButton>(w, "Cmdcancel")->isEnabled());
    EXPECT_EQ(test::fyScalar("SELECT count(*) FROM FLBDTIN").toInt(), 89);
}

TEST_F(ImportWindow, ImportsTheTutorialAprilFile)
{
    choose(child<QListWidget>(w, "File1"), "MOV001-199204.txt");
    EXPECT_EQ(w->importFile(), app.file("MOV001-199204.txt"));
    choose(child<QListWidget>(w, "Lstmonth"), "04");
    EXPECT_EQ(child<QLabel>(w, "Label8")->text(), "04");
    EXPECT_EQ(session().importMonth, 3);
    tick(child<QCheckBox>(w, "Check5"));
    tick(child<QCheckBox>(w, "Check6"));
    child<QLineEdit>(w, "Text3")->setText("5");
    child<QLineEdit>(w, "Text4")->setText("4");
    tick(child<QCheckBox>(w, "Check1"));
    QTest::mouseClick(child<QPushButton>(w, "Cmdimport"), Qt::LeftButton);
    ASSERT_TRUE(test::waitForRun(w));

    EXPECT_EQ(desktop.lastMessage().text, "Data import completed.");
    EXPECT_EQ(child<QLineEdit>(w, "TxtRecordsRead")->text(), "44");
    EXPECT_EQ(child<QLineEdit>(w, "TxtRecordsImported")->text(), "44");
    EXPECT_EQ(child<QLineEdit>(w, "txtRecordsDiscarded")->text(), "0");
    EXPECT_EQ(child<QLineEdit>(w, "Txtmissingcenter")->text(), "0");
    EXPECT_EQ(child<QLineEdit>(w, "TxtWrongEntries")->text(), "3");
    EXPECT_EQ(child<QLineEdit>(w, "TxtChartAccounts")->text(), "73");
    EXPECT_EQ(child<QLineEdit>(w, "TxtNewAccounts")->text(), "0");
    EXPECT_EQ(child<QTableWidget>(w, "SSDBGrid3")->rowCount(), 3);
    EXPECT_EQ(child<QTableWidget>(w, "SSDBGrid2")->rowCount(), 6);
    EXPECT_EQ(child<QTableWidget>(w, "SSDBGrid1")->rowCount(), 3);
    EXPECT_EQ(child<QLabel>(w, "SSDBGrid2Group2")->text(), "Budget Currency: 001");
    EXPECT_TRUE(child<QPushButton>(w, "Cmdpwrong")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(w, "CmdPnew")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(w, "Cmdcancel")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(w, "Cmdexit")->isEnabled());
    EXPECT_GT(child<QProgressBar>(w, "ProgressBar1")->maximum(), 0);
    EXPECT_TRUE(session().monthProcessed[3]);

    // The wrong entries print with the page header of the list.
    ui::PrinterService::instance().setPrintToFile(app.file("wrong.pdf"));
    QTest::mouseClick(child<QPushButton>(w, "Cmdpwrong"), Qt::LeftButton);
    ui::PrinterService::instance().setPrintToFile({});
    EXPECT_GT(QFileInfo(app.file("wrong.pdf")).size(), 0);

    // Exit shows the company and fiscal-year windows, then closes the import window.
    QPointer<frmimport> window(w);
    QTest::mouseClick(child<QPushButton>(w, "Cmdexit"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    w = nullptr;
    QStringList shown;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible()) shown << top->objectName();
    EXPECT_TRUE(shown.contains("frmCompany"));
    EXPECT_TRUE(shown.contains("FrmFiscalYear"));
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "frmCompany" || top->objectName() == "FrmFiscalYear") delete top;
}

namespace {

// April lines of the tutorial company (tab separated, amounts in hundredths): center, debit
// account, credit account, voucher, date field of the day ("" for none), amount.
QByteArray line(const char* center, const char* debit, const char* credit, const char* voucher, const char* day,
                const char* amount)
{
    return QByteArray("04/10/92\t") + center + "\t" + debit + "\tDebit\t" + credit + "\tCredit\t" + voucher + "\t" +
           day + "\t" + amount + "\t" + QByteArray::number(QByteArray(amount).toLongLong() / 100) + ".00\tE\r\n";
}

// What the window showed when a message of the run came up.
struct Shown {
    QString text, read, imported, discarded, wrong;
    int discardedRows = 0;
};

// An import window over a fresh tutorial folder holding one movement file, driven as a user
// does: the file, the month, the codes 5 (expense) and 4 (revenue), wrong entries if asked.
struct DrivenImport {
    test::TestAppFolder app;
    test::RecordingDesktop desktop;
    QList<Shown> shown;
    QPointer<frmimport> w;
    // Called once the click on Import has returned, before the run is let end.
    std::function<void()> clicked;

    explicit DrivenImport(const QByteArray& lines, const std::function<void()>& prepare = {})
    {
        test::openTutorialYear();
        if (prepare) prepare();
        test::writeFile(app, "april.txt", lines);
        w = new frmimport;
        w->show();
        desktop.onMessage = [this](const test::RecordedMessage& m) {
            shown << Shown{m.text,
                           child<QLineEdit>(w, "TxtRecordsRead")->text(),
                           child<QLineEdit>(w, "TxtRecordsImported")->text(),
                           child<QLineEdit>(w, "txtRecordsDiscarded")->text(),
                           child<QLineEdit>(w, "TxtWrongEntries")->text(),
                           child<QTableWidget>(w, "SSDBGrid5")->rowCount()};
        };
    }
    ~DrivenImport() { delete w; }

    void run(bool identifyWrongEntries = false) { run("april.txt", "04", false, identifyWrongEntries); }

    // An import of a file of the folder into a month, full or incremental.
    void run(const QString& file, const char* month, bool incremental, bool identifyWrongEntries = false)
    {
        choose(child<QListWidget>(w, "File1"), file);
        choose(child<QListWidget>(w, "Lstmonth"), month);
        if (incremental != child<QCheckBox>(w, "ChkInc")->isChecked()) tick(child<QCheckBox>(w, "ChkInc"));
        for (const char* box : {"Check5", "Check6"})
            if (!child<QCheckBox>(w, box)->isChecked()) tick(child<QCheckBox>(w, box));
        for (const auto& [box, code] : {std::pair{"Text3", "5"}, std::pair{"Text4", "4"}}) {
            QLineEdit* edit = child<QLineEdit>(w, box);
            QTest::mouseClick(edit, Qt::LeftButton);
            edit->selectAll();
            QTest::keyClicks(edit, code);
        }
        if (identifyWrongEntries != child<QCheckBox>(w, "Check1")->isChecked()) tick(child<QCheckBox>(w, "Check1"));
        shown.clear();
        QTest::mouseClick(child<QPushButton>(w, "Cmdimport"), Qt::LeftButton);
        if (clicked) clicked();
        ASSERT_TRUE(test::waitForRun(w.data()));
    }
    const Shown& last() const { return shown.last(); }
};

qint64 fyCount(const QString& sql) { return test::fyScalar(sql).toLongLong(); }

bool aprilMarked() { return session().monthProcessed[3]; }

void execFy(const QString& sql) { Database::openApp("F0011992A.mdb").exec(sql); }

// Every row of the year's database and of the company list, in stored order.
QStringList yearAndCompanyList() { return test::databaseRows("F0011992A.mdb") + test::databaseRows("company.mdb"); }

// The line of `line` in another month.
QByteArray inMonth(QByteArray movement, const char* month) { return movement.replace(0, 2, month); }

void writeAppFile(const QString& name, const QByteArray& bytes)
{
    QFile f(session().appPath + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(ImportWindowRefusals, AMissingRateRefusesTheWholeImport)
{
    struct Case {
        const char* what;
        const char* center;   // settings of center 200
        QStringList missing;  // lines of the message
        const char* rate;     // the rate the user then enters
    };
    const std::vector<Case> cases = {
        {"daily rate of a Saturday", "translation = 'Y', CurrencyId = '002', dailyrate = 'Y'",
         {"Currency 002, day 1992-04-18"},
         "INSERT INTO currencyrate (CurrencyId, CurrencyYear, CurrencyMonth, CurrencyDay, ExchangeRate)"
         " VALUES ('002', '1992', '04', '18', 1.25)"},
        {"average of a currency without rates", "translation = 'Y', CurrencyId = '099', dailyrate = 'N'",
         {"Currency 099, month 1992-04 (average rate)"},
         "INSERT INTO curraverages (CurrencyId, CurrencyYear, CurrencyMo, AvgExchRate, daysnegotiated)"
         " VALUES ('099', '1992', '04', 0.5, 20)"},
    };
    for (const Case& c : cases) {
        const QByteArray lines = line("100", "5110", "1010", "040001", "04/15/92", "100000") +
                                 line("200", "5310", "1010", "040002", "04/15/92", "200000") +
                                 line("200", "5330", "1010", "040003", "04/18/92", "300000");
        DrivenImport run(lines, [&] { execFy(QString("UPDATE costcenter SET ") + c.center + " WHERE costcenterno = '200'"); });
        run.run();
        const Shown& refusal = run.last();
        for (const QString& m : c.missing) EXPECT_TRUE(refusal.text.contains(m)) << c.what << ": " << refusal.text.toStdString();
        EXPECT_TRUE(refusal.text.startsWith("The movement file was not imported")) << c.what;
        EXPECT_EQ(run.desktop.lastMessage().icon, MsgIcon::Exclamation) << c.what;
        EXPECT_FALSE(run.desktop.messageTexts().contains("Data import completed.")) << c.what;
        EXPECT_EQ(refusal.read, "3") << c.what;   // the counters are shown with the message
        EXPECT_EQ(refusal.imported, "0") << c.what;   // what was stored: no line
        // Nothing of the year changed: vouchers, the month and its flag are as they were; the
        // staging table, emptied before the run, holds no row of it.
        EXPECT_EQ(fyCount("SELECT count(*) FROM FLBDTIN"), 0) << c.what;
        EXPECT_EQ(fyCount("SELECT count(*) FROM voucher"), 260) << c.what;
        EXPECT_EQ(fyCount("SELECT sum(apractual) FROM accounts"), 0) << c.what;
        EXPECT_FALSE(aprilMarked()) << c.what;
        EXPECT_EQ(session().monthsProcessed, 3) << c.what;

        // The user enters the rate and imports again.
        Database::openApp("currency.mdb").exec(c.rate);
        run.run();
        EXPECT_EQ(run.last().text, "Data import completed.") << c.what;
        EXPECT_EQ(fyCount("SELECT count(*) FROM voucher WHERE mes = '04'"), 3) << c.what;
        EXPECT_NE(fyCount("SELECT apractual FROM accounts WHERE ccenterno = '200' AND accnumber = '5330'"), 0) << c.what;
        EXPECT_TRUE(aprilMarked()) << c.what;
    }
}

TEST(ImportWindowRefusals, AccountsOfAnotherSizeAreRefusedAndCountersShowBeforeTheMessages)
{
    const QByteArray lines = line("100", "5110", "1010", "040001", "04/15/92", "100000") +
                             line("100", "51101", "1010", "040002", "04/15/92", "200000") +
                             line("100", "5110", "101", "040003", "04/15/92", "300000") +
                             line("300", "5310", "1010", "040004", "04/16/92", "400000");
    DrivenImport run(lines);
    run.run();
    ASSERT_GE(run.shown.size(), 2);
    const Shown& refused = run.shown.at(run.shown.size() - 2);
    EXPECT_EQ(refused.text, "These lines were not imported: an account number must have 4 characters.\r\n"
                            "Line 2: account 51101 has 5 characters\r\n"
                            "Line 3: account 101 has 3 characters");
    // Every message of the run finds the counters and lists filled.
    for (const Shown& s : run.shown) {
        EXPECT_EQ(s.read, "4") << s.text.toStdString();
        EXPECT_EQ(s.imported, "2") << s.text.toStdString();
        EXPECT_EQ(s.discarded, "2") << s.text.toStdString();
        EXPECT_EQ(s.discardedRows, 2) << s.text.toStdString();
    }
    EXPECT_EQ(run.last().text, "Data import completed.");
    auto* discarded = child<QTableWidget>(run.w, "SSDBGrid5");
    EXPECT_EQ(discarded->item(0, 1)->text(), "51101");
    EXPECT_EQ(discarded->item(1, 1)->text(), "5110");
    EXPECT_EQ(fyCount("SELECT count(*) FROM accounts WHERE length(accnumber) <> 4"), 0);
    EXPECT_EQ(fyCount("SELECT count(*) FROM budgetrules WHERE length(AccNumber) <> 4"), 0);
    EXPECT_EQ(fyCount("SELECT apractual FROM accounts WHERE ccenterno = '100' AND accnumber = '5110'"), 10000000);
    EXPECT_TRUE(aprilMarked());
}

TEST(ImportWindowRefusals, AStagingErrorNamesTheLineAndNotTheStatement)
{
    const QByteArray second = line("100", "5140", "2110", "040002", "04/15/92", "200000");
    DrivenImport run(line("100", "5110", "1010", "040001", "04/15/92", "100000") + second, [] {
        execFy("CREATE TRIGGER refuse_5140 BEFORE INSERT ON FLBDTIN WHEN NEW.Conta = '5140'"
               " BEGIN SELECT RAISE(ABORT, 'the disk is full'); END");
    });
    run.run();
    const Shown& error = run.last();
    EXPECT_TRUE(error.text.contains("Line 2 of the movement file could not be staged: the disk is full")) << error.text.toStdString();
    EXPECT_TRUE(error.text.contains(QString::fromUtf8(second.trimmed())));
    EXPECT_FALSE(error.text.contains("INSERT", Qt::CaseInsensitive));
    EXPECT_EQ(error.read, "2");
    EXPECT_EQ(fyCount("SELECT count(*) FROM FLBDTIN"), 0);   // emptied before the run, no row of it
    EXPECT_FALSE(aprilMarked());
}

// A run that fails after the file was read is rolled back: its message says why in the user's
// words, that the year is as it was, and the engine's number and text last, never a statement;
// the counters show that no line was imported.
TEST(ImportWindowRefusals, AFailureAfterStagingSaysWhyAndShowsNothingImported)
{
    struct Case {
        const char* what;
        const char* trigger;   // a refusal of the year's file, or none
        bool yearHeld;         // another connection is writing the year's file during the run
        const char* cause;
        const char* engine;
        const char* read;
    };
    const std::vector<Case> cases = {
        {"the vouchers can not be written",
         "CREATE TRIGGER refuse_voucher BEFORE INSERT ON voucher BEGIN SELECT RAISE(ABORT, 'no room'); END", false,
         "The values do not meet a rule of the file F0011992A.mdb.", "1811 - no room", "2"},
        {"the year's file is in use by another program", nullptr, true,
         "The file F0011992A.mdb is being changed by another user or program (an import or a budget generation,"
         " for instance) and did not become free in time. Try again when that run has ended.",
         "5 - database is locked", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrivenImport run(line("100", "5110", "1010", "040001", "04/15/92", "100000") +
                         line("100", "5140", "2110", "040002", "04/15/92", "200000"),
                         [&] {
                             if (c.trigger) execFy(c.trigger);
                         });
        std::optional<Database> holder;
        std::optional<Transaction> held;
        if (c.yearHeld) {
            holder.emplace(Database::openApp("F0011992A.mdb"));
            held.emplace(*holder);
        }
        run.run();
        held.reset();
        const Shown& error = run.last();
        EXPECT_EQ(error.text.toStdString(), ("The movement file was not imported.\r\n" + QString(c.cause) +
                                             "\r\nThe fiscal year is as it was before.\r\n" + c.engine)
                                                .toStdString());
        for (const char* sql : {"INSERT", "DELETE", "SELECT", "FLBDTIN"})
            EXPECT_FALSE(error.text.contains(sql, Qt::CaseInsensitive)) << sql;
        EXPECT_EQ(run.desktop.lastMessage().icon, MsgIcon::Critical);
        EXPECT_EQ(error.read, c.read);
        EXPECT_EQ(error.imported, "0");
        EXPECT_EQ(child<QLineEdit>(run.w, "TxtRecordsImported")->text(), "0");
        EXPECT_EQ(fyCount("SELECT count(*) FROM voucher WHERE mes = '04'"), 0);
        EXPECT_FALSE(aprilMarked());
    }
}

// With another program holding the year's file, with the wait a user has, Import gives control
// back within a second: the window's thread does not wait for the file (a wait for it goes on the
// run's worker), and the import is refused, the year as it was.
TEST(ImportWindowRefusals, AHeldYearFileDoesNotFreezeTheWindow)
{
    for (const bool readsToo : {true, false}) {
        SCOPED_TRACE(readsToo ? "held for reading and writing" : "held for writing");
        DrivenImport run(line("100", "5110", "1010", "040001", "04/15/92", "100000"));
        const QStringList before = yearAndCompanyList();
        // A wait longer than a second, yet shorter than a user's for the run's worker to give up sooner.
        const test::BusyTimeoutScope shortWait(1500);
        Database holder = Database::openApp("F0011992A.mdb");
        holder.exec(readsToo ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE");
        // From the press to the first box, from each box to the next, and to the press's end.
        QElapsedTimer clock;
        qint64 last = 0, longest = 0;
        const auto mark = [&] {
            longest = std::max(longest, clock.elapsed() - last);
            last = clock.elapsed();
        };
        const auto recordShown = run.desktop.onMessage;
        bool pressed = false;
        run.desktop.onMessage = [&](const test::RecordedMessage& m) {
            if (!pressed) mark();
            recordShown(m);
        };
        run.clicked = [&] {
            mark();
            pressed = true;
        };
        // Timed from the press: everything before it is the choosing of the file and the month.
        const auto press = child<QPushButton>(run.w, "Cmdimport");
        QObject::connect(press, &QPushButton::pressed, [&] { clock.start(); last = 0; });
        run.run();
        holder.exec("ROLLBACK");
        EXPECT_LT(longest, 1000) << "the window's thread waited for the held file";
        ASSERT_FALSE(run.shown.isEmpty());
        EXPECT_NE(run.last().text, "Data import completed.");
        EXPECT_TRUE(run.last().text.contains("F0011992A.mdb")) << run.last().text.toStdString();
        EXPECT_EQ(yearAndCompanyList(), before);
    }
}

TEST(ImportWindowRefusals, WrongEntryConditionsOnAnEmptyFieldNeverHold)
{
    struct Case {
        const char* what;
        const char* rule;   // values of WedCcenter … WedDayR of the only rule
        const char* day;    // date field of the day of the movement
        const char* voucher;
        const char* wrong;  // "Wrong Entries:" after the import
    };
    const std::vector<Case> cases = {
        {"day 15 > no day", "' ', 'no', ' ', 'no', 0, 'no', ' ', 'no', ' ', '15', '>'", "", "040001", "0"},
        {"day 15 > day 09", "' ', 'no', ' ', 'no', 0, 'no', ' ', 'no', ' ', '15', '>'", "04/09/92", "040001", "1"},
        {"day 15 <> no day", "' ', 'no', ' ', 'no', 0, 'no', ' ', 'no', ' ', '15', '<>'", "", "040001", "0"},
        {"voucher <> no voucher", "' ', 'no', ' ', 'no', 0, 'no', 'AB', '<>', '1', ' ', 'no'", "04/09/92", "", "0"},
        {"voucher <> another voucher", "' ', 'no', ' ', 'no', 0, 'no', 'AB', '<>', '1', ' ', 'no'", "04/09/92", "040001", "1"},
    };
    for (const Case& c : cases) {
        DrivenImport run(line("100", "5110", "1010", c.voucher, c.day, "100000"), [&] {
            execFy("DELETE FROM WEDRules");
            execFy(QString("INSERT INTO WEDRules (WEDID, WedCcenter, WedCcenterR, WedAccount, WedAccountR, WedAmount,"
                           " WedAmountR, WedVoucher, WedVoucherR, WedVoucherB, WedDay, WedDayR) VALUES ('1', ") +
                   c.rule + ")");
        });
        run.run(true);
        EXPECT_EQ(run.last().text, "Data import completed.") << c.what;
        EXPECT_EQ(child<QLineEdit>(run.w, "TxtWrongEntries")->text(), c.wrong) << c.what;
    }
}

// With April imported, a full import of March from a file of which no line belongs to March:
// the replacing of March is asked first, then nothing of the year changes and the run says so.
TEST(ImportWindowNothingLost, AFileWithNoLineOfTheMonthLeavesTheYearAsItWas)
{
    QByteArray noise(20000, '\0');
    QRandomGenerator bytes(1605);
    for (char& c : noise) {
        c = char(bytes.bounded(256));
        if (c == '"') c = 'x';   // a lone quote field ends a run as an error, tested elsewhere
    }
    struct Case {
        const char* what;
        const char* file;
        bool incremental;
        bool lines;   // the file has lines to read
    };
    const std::vector<Case> cases = {
        {"April's file", "MOV001-199204.txt", false, true},
        {"the cost-center file", "F001CC.TXT", false, true},
        {"an empty file", "empty.txt", false, false},
        {"random bytes", "noise.txt", false, true},
        {"April's file added to March", "MOV001-199204.txt", true, true},
    };
    for (const Case& c : cases) {
        DrivenImport run(line("100", "5110", "1010", "040001", "04/15/92", "100000"), [&] {
            writeAppFile("empty.txt", {});
            writeAppFile("noise.txt", noise);
        });
        run.run();
        ASSERT_EQ(run.last().text, "Data import completed.") << c.what;
        const QStringList before = yearAndCompanyList();
        const int monthsBefore = session().monthsProcessed;

        run.run(c.file, "03", c.incremental);
        const QString nothing = QString("No line of ") + c.file + " was imported for month 03; the year is unchanged.";
        QStringList expected;
        if (!c.incremental)
            expected << "Month 03 is already processed (89 vouchers).\r\n\r\nA full import of " + QString(c.file) +
                            " replaces the 89 vouchers and the actual amounts of month 03.\r\n"
                            "Tick \"Incremental  Import\" to add the file to the month instead.\r\n\r\n"
                            "Do you want to replace month 03?";
        expected << nothing;
        EXPECT_EQ(run.desktop.messageTexts().mid(run.desktop.messages.size() - expected.size()), expected) << c.what;
        EXPECT_EQ(run.last().text, nothing) << c.what;
        EXPECT_EQ(run.last().imported, "0") << c.what;
        EXPECT_EQ(run.last().read != "0", c.lines) << c.what;
        EXPECT_EQ(run.shown.size(), expected.size()) << c.what;   // no word of an update that did not happen
        const QStringList after = yearAndCompanyList();
        EXPECT_TRUE(before == after) << c.what << ": " << test::firstDifference(before, after);
        EXPECT_TRUE(session().monthProcessed[2]) << c.what;
        EXPECT_EQ(session().monthsProcessed, monthsBefore) << c.what;
    }
}

// Each run in the same window shows its own lists, whether they grow, empty or come back; the
// lists the run shows again at its end are the ones it showed before its messages.
TEST(ImportWindowNothingLost, EachRunInTheWindowShowsItsOwnLists)
{
    const QByteArray good = line("100", "5110", "1010", "040001", "04/15/92", "100000") +
                            line("200", "5310", "1010", "040002", "04/16/92", "200000");
    DrivenImport run(good + line("999", "5110", "1010", "040003", "04/17/92", "300000"));
    writeAppFile("clean.txt", good);
    QTableWidget* discarded = child<QTableWidget>(run.w, "SSDBGrid5");
    QTableWidget* amounts = child<QTableWidget>(run.w, "SSDBGrid2");
    struct Step {
        const char* file;
        bool incremental;
        int discardedRows;
        const char* firstAmount;   // the budget-currency amount of the first center
    };
    const std::vector<Step> steps = {
        {"april.txt", false, 1, "1,000.00"},
        {"clean.txt", false, 0, "1,000.00"},
        {"april.txt", true, 1, "2,000.00"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.file + std::string(step.incremental ? " added" : " replacing"));
        run.desktop.answers << MsgResult::Yes;   // replacing the month imported before
        run.run(step.file, "04", step.incremental);
        EXPECT_EQ(run.desktop.lastMessage().text, "Data import completed.");
        EXPECT_EQ(discarded->rowCount(), step.discardedRows);
        EXPECT_EQ(run.last().discardedRows, step.discardedRows);
        if (step.discardedRows > 0) { EXPECT_EQ(discarded->item(0, 0)->text(), "999"); }
        ASSERT_EQ(amounts->rowCount(), 6);
        EXPECT_EQ(amounts->item(0, 0)->text(), "100");
        EXPECT_EQ(amounts->item(0, 3)->text(), step.firstAmount);
    }
}

TEST(ImportWindowNothingLost, AFullImportOverAnImportedMonthAsksFirst)
{
    const auto movements = [](const char* month) {
        return inMonth(line("100", "5110", "1010", "030001", "03/15/92", "100000"), month) +
               inMonth(line("200", "5310", "1010", "030002", "03/16/92", "200000"), month);
    };
    struct Case {
        const char* what;
        const char* month;
        bool incremental;
        MsgResult answer;
        bool asked;
        qint64 marchVouchers;   // afterwards
    };
    const std::vector<Case> cases = {
        {"replacing declined", "03", false, MsgResult::No, true, 89},
        {"replacing accepted", "03", false, MsgResult::Yes, true, 2},
        {"added to the month", "03", true, MsgResult::Yes, false, 91},
        {"a month not imported yet", "05", false, MsgResult::Yes, false, 89},
    };
    for (const Case& c : cases) {
        DrivenImport run(movements(c.month));
        const QStringList before = yearAndCompanyList();
        const qint64 stagedBefore = fyCount("SELECT count(*) FROM FLBDTIN");
        run.desktop.answers << c.answer;
        run.run("april.txt", c.month, c.incremental);

        const bool asked = !run.desktop.messages.isEmpty() && run.desktop.messages.first().buttons == MsgButtons::YesNo;
        EXPECT_EQ(asked, c.asked) << c.what;
        if (asked) {
            EXPECT_TRUE(run.desktop.messages.first().text.startsWith("Month 03 is already processed (89 vouchers).")) << c.what;
            EXPECT_EQ(run.desktop.messages.first().title, "Importing...") << c.what;
        }
        EXPECT_EQ(fyCount("SELECT count(*) FROM voucher WHERE mes = '03'"), c.marchVouchers) << c.what;
        if (c.answer == MsgResult::No) {
            EXPECT_EQ(run.desktop.messages.size(), 1) << c.what;
            EXPECT_TRUE(before == yearAndCompanyList()) << c.what;
            EXPECT_EQ(fyCount("SELECT count(*) FROM FLBDTIN"), stagedBefore) << c.what;
            EXPECT_EQ(child<QLineEdit>(run.w, "TxtRecordsRead")->text(), "0") << c.what;
        } else {
            EXPECT_EQ(run.desktop.lastMessage().text, "Data import completed.") << c.what;
            EXPECT_EQ(child<QLineEdit>(run.w, "TxtRecordsImported")->text(), "2") << c.what;
        }
        EXPECT_TRUE(session().monthProcessed[2]) << c.what;
    }
}

// In Portuguese the window's texts stay its own after a run: the amounts name the budget currency
// under the Portuguese caption, and the question before a full import over an imported month
// names the incremental box as it reads.
TEST(ImportWindowNothingLost, InPortugueseTheAmountsAndTheQuestionUseTheWindowsCaptions)
{
    struct English {
        ~English() { session().language = 2; }
    } afterwards;
    DrivenImport run(inMonth(line("100", "5110", "1010", "030001", "03/15/92", "100000"), "03"), [] { session().language = 1; });
    const QString box = child<QCheckBox>(run.w, "ChkInc")->text();
    EXPECT_EQ(box, "Importação  incremental");
    run.desktop.answers << MsgResult::Yes;
    run.run("april.txt", "03", false);
    ASSERT_FALSE(run.desktop.messages.isEmpty());
    EXPECT_TRUE(run.desktop.messages.first().text.contains("Tick \"" + box + "\" to add the file to the month instead."))
        << run.desktop.messages.first().text.toStdString();
    EXPECT_EQ(run.desktop.lastMessage().text, "Data import completed.");
    EXPECT_EQ(child<QLabel>(run.w, "SSDBGrid2Group2")->text().toStdString(), "Moeda do orçamento: 001");
}

// A file that appears in the folder while the window is open (a budget export) joins the list
// where its name sorts; the chosen file stays chosen by its name, for the mouse and the keys.
// While the file is read and posted on the run's own thread, the window's thread goes on: the
// run's messages come up there, the window cannot start a second import or be closed, and its
// settings wait; afterwards the commands are back and the bar stands at its end.
TEST_F(ImportWindow, TheWindowStaysAliveAndTakesNoSecondRunWhileTheImportRuns)
{
    choose(child<QListWidget>(w, "File1"), "MOV001-199204.txt");
    choose(child<QListWidget>(w, "Lstmonth"), "04");
    tick(child<QCheckBox>(w, "Check5"));
    child<QLineEdit>(w, "Text3")->setText("5");
    auto* import = child<QPushButton>(w, "Cmdimport");
    QStringList duringRun;
    desktop.onMessage = [&](const test::RecordedMessage& m) {
        if (QThread::currentThread() != qApp->thread()) duringRun << "shown off the window's thread: " + m.text;
        if (m.text != "Database update successfully completed!") return;
        // The run waits for this answer: it is still going.
        if (!w->running()) duringRun << "not running";
        if (import->isEnabled()) duringRun << "Import enabled";
        if (child<QListWidget>(w, "Lstmonth")->isEnabled()) duringRun << "month list enabled";
        QTest::mouseClick(import, Qt::LeftButton);   // refused: the button waits
        QCloseEvent close;
        QCoreApplication::sendEvent(w, &close);
        if (close.isAccepted()) duringRun << "closed";
    };
    QSignalSpy finished(w, &frmimport::runFinished);
    QTest::mouseClick(import, Qt::LeftButton);
    ASSERT_TRUE(test::waitForRun(w));
    EXPECT_EQ(duringRun, QStringList());
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(desktop.messageTexts().count("Data import completed."), 1);
    EXPECT_EQ(child<QLineEdit>(w, "TxtRecordsImported")->text(), "44");
    EXPECT_TRUE(session().monthProcessed[3]);
    EXPECT_TRUE(import->isEnabled());
    EXPECT_TRUE(child<QListWidget>(w, "Lstmonth")->isEnabled());
    auto* bar = child<QProgressBar>(w, "ProgressBar1");
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(ImportWindow, TheFileListFollowsTheFolderAndKeepsTheChosenFile)
{
    auto* files = child<QListWidget>(w, "File1");
    choose(files, "MOV001-199204.txt");
    const auto chosenName = [files] {
        const QList<QListWidgetItem*> items = files->selectedItems();
        return items.isEmpty() ? QString() : items.first()->text();
    };

    test::writeFile(app, "BE0011992A.txt", "001;100;5110\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return files->findItems("BE0011992A.txt", Qt::MatchExactly).size() == 1; }));
    EXPECT_EQ(files->item(0)->text(), "BE0011992A.txt");
    EXPECT_EQ(chosenName(), "MOV001-199204.txt");
    EXPECT_EQ(files->currentItem()->text(), "MOV001-199204.txt");
    EXPECT_EQ(w->importFile(), app.file("MOV001-199204.txt"));

    // The arrow keys go on from the chosen file.
    files->setFocus();
    QTest::keyClick(files, Qt::Key_Down);
    EXPECT_EQ(chosenName(), "PAY001-1992.txt");
    EXPECT_EQ(w->importFile(), app.file("PAY001-1992.txt"));
    QTest::keyClick(files, Qt::Key_Up);
    EXPECT_EQ(w->importFile(), app.file("MOV001-199204.txt"));

    // The chosen file goes away: nothing is chosen, and the run says so instead of reading a file
    // that is not there.
    app.remove("MOV001-199204.txt");
    ASSERT_TRUE(QTest::qWaitFor([&] { return files->findItems("MOV001-199204.txt", Qt::MatchExactly).isEmpty(); }));
    EXPECT_EQ(chosenName(), QString());
    EXPECT_TRUE(w->importFile().isEmpty());
    choose(child<QListWidget>(w, "Lstmonth"), "04");
    QTest::mouseClick(child<QPushButton>(w, "Cmdimport"), Qt::LeftButton);
    ASSERT_TRUE(test::waitForRun(w));
    EXPECT_TRUE(desktop.lastMessage().text.contains("No movement file was chosen.")) << desktop.lastMessage().text.toStdString();
}

// After a run that stored its file (with new accounts and wrong entries), a run that stores
// nothing leaves none of the figures of the run before: the chart counters, the wrong entries,
// the amounts and the lists are empty and their print commands off, also when the posting of
// the run found wrong entries before it was rolled back.
TEST(ImportWindowNothingLost, ARunThatStoresNothingLeavesNoFigureOfTheRunBefore)
{
    QFile tutorial(test::shippedAppFolder() + "/MOV001-199204.txt");
    ASSERT_TRUE(tutorial.open(QIODevice::ReadOnly));
    const QByteArray april = tutorial.readAll() + line("100", "5999", "1010", "049999", "04/15/92", "100000");
    struct Case {
        const char* what;
        const char* month;
        bool incremental;
        MsgResult answer;        // to the question about replacing April, when it is asked
        bool yearHeld;           // another connection is writing the year's file during the run
        const char* breakYear;   // a change of the year before the second run
    };
    const std::vector<Case> cases = {
        {"the year's file is held by another connection", "04", false, MsgResult::Yes, true, nullptr},
        {"no line of the month", "05", false, MsgResult::Yes, false, nullptr},
        {"a rate is missing after the posting", "04", true, MsgResult::Yes, false,
         "UPDATE costcenter SET translation = 'Y', CurrencyId = '099', dailyrate = 'N' WHERE costcenterno = '200'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrivenImport run(april);
        run.run(true);
        ASSERT_EQ(run.last().text, "Data import completed.");
        ASSERT_NE(run.last().wrong, "0");
        EXPECT_EQ(child<QLineEdit>(run.w, "TxtNewAccounts")->text(), "1");
        EXPECT_TRUE(child<QPushButton>(run.w, "Cmdpwrong")->isEnabled());
        EXPECT_TRUE(child<QPushButton>(run.w, "CmdPnew")->isEnabled());
        EXPECT_GT(child<QTableWidget>(run.w, "SSDBGrid2")->rowCount(), 0);

        if (c.breakYear) execFy(c.breakYear);
        std::optional<Database> holder;
        std::optional<Transaction> held;
        if (c.yearHeld) {
            holder.emplace(Database::openApp("F0011992A.mdb"));
            held.emplace(*holder);
        }
        if (!c.incremental && QByteArray(c.month) == "04") run.desktop.answers << c.answer;
        run.run("april.txt", c.month, c.incremental, true);
        held.reset();

        EXPECT_NE(run.desktop.lastMessage().text, "Data import completed.");
        for (const char* box : {"TxtRecordsImported", "TxtWrongEntries", "TxtChartAccounts", "TxtNewAccounts"})
            EXPECT_EQ(child<QLineEdit>(run.w, box)->text(), "0") << box;
        for (const char* grid : {"SSDBGrid1", "SSDBGrid2", "SSDBGrid3", "SSDBGrid4"})
            EXPECT_EQ(child<QTableWidget>(run.w, grid)->rowCount(), 0) << grid;
        EXPECT_EQ(child<QLabel>(run.w, "SSDBGrid2Group2")->text(), "Budget Currency");
        EXPECT_FALSE(child<QPushButton>(run.w, "Cmdpwrong")->isEnabled());
        EXPECT_FALSE(child<QPushButton>(run.w, "CmdPnew")->isEnabled());
        // A run that read its file shows what it read while its message is up, and no wrong entry.
        if (c.answer == MsgResult::Yes) { EXPECT_EQ(run.last().wrong, "0"); }
    }
}

// A question declined changes nothing the window shows but the question: No to replacing the
// month leaves the last run's counters, lists, bar and commands as they were.
TEST(ImportWindowNothingLost, ReplacingDeclinedKeepsTheLastRunsFigures)
{
    QFile tutorial(test::shippedAppFolder() + "/MOV001-199204.txt");
    ASSERT_TRUE(tutorial.open(QIODevice::ReadOnly));
    DrivenImport run(tutorial.readAll() + line("100", "5999", "1010", "049999", "04/15/92", "100000"));
    run.run(true);
    ASSERT_EQ(run.last().text, "Data import completed.");
    const auto shownNow = [&] {
        QStringList all;
        for (const char* box : {"TxtRecordsRead", "TxtRecordsImported", "txtRecordsDiscarded", "TxtWrongEntries",
                                "TxtChartAccounts", "TxtNewAccounts"})
            all << child<QLineEdit>(run.w, box)->text();
        for (const char* grid : {"SSDBGrid1", "SSDBGrid2", "SSDBGrid3", "SSDBGrid4", "SSDBGrid5"}) {
            auto* g = child<QTableWidget>(run.w, grid);
            all << QString::number(g->rowCount());
            for (int r = 0; r < g->rowCount(); ++r)
                for (int c = 0; c < g->columnCount(); ++c) all << (g->item(r, c) ? g->item(r, c)->text() : QString());
        }
        all << QString::number(child<QProgressBar>(run.w, "ProgressBar1")->value());
        for (const char* button : {"Cmdpwrong", "CmdPnew", "Cmdimport"})
            all << QString::number(child<QPushButton>(run.w, button)->isEnabled());
        return all;
    };
    const QStringList before = shownNow();
    ASSERT_NE(before.first(), "0");
    const QStringList rowsBefore = yearAndCompanyList();

    run.desktop.messages.clear();
    run.desktop.answers << MsgResult::No;
    run.run("april.txt", "04", false, true);
    ASSERT_EQ(run.desktop.messages.size(), 1);
    EXPECT_TRUE(run.desktop.messages.first().text.endsWith("Do you want to replace month 04?"));
    const QStringList after = shownNow();
    EXPECT_TRUE(before == after) << test::firstDifference(before, after);
    EXPECT_TRUE(rowsBefore == yearAndCompanyList());
}

// Once a run has turned Cancel off, Escape presses Exit, as the keyboard's way out.
TEST_F(ImportWindow, EscapeAfterARunPressesExit)
{
    QApplication::setActiveWindow(w);
    choose(child<QListWidget>(w, "File1"), "MOV001-199204.txt");
    choose(child<QListWidget>(w, "Lstmonth"), "04");
    tick(child<QCheckBox>(w, "Check5"));
    tick(child<QCheckBox>(w, "Check6"));
    child<QLineEdit>(w, "Text3")->setText("5");
    child<QLineEdit>(w, "Text4")->setText("4");
    QTest::mouseClick(child<QPushButton>(w, "Cmdimport"), Qt::LeftButton);
    ASSERT_TRUE(test::waitForRun(w));
    ASSERT_FALSE(child<QPushButton>(w, "Cmdcancel")->isEnabled());
    QPointer<frmimport> window(w);
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && w->isAncestorOf(focus) ? focus : static_cast<QWidget*>(w), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());   // Exit closed the window
    if (window.isNull()) w = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "frmCompany" || top->objectName() == "FrmFiscalYear") delete top;
}

// A run blanks the codes of the unticked code boxes for itself only: the boxes keep what they
// held, whether the run kept the Account mode or was switched to the Select mode (which writes
// the code it found into the expense box alone).
TEST_F(ImportWindow, TheCodeBoxesKeepWhatTheyHeldAfterARun)
{
    struct Case {
        const char* what;
        bool ticked;   // Expense and Revenue ticked with codes 5 and 4; else none (the question, Yes)
        QStringList after;   // Text3, Text4, Text5 after the run (empty: not checked)
    };
    const Case cases[] = {
        {"Account mode, Capital unticked", true, {"5", "4", "1"}},
        {"switched to Select", false, {"", "1", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        delete w;
        w = new frmimport;
        w->show();
        choose(child<QListWidget>(w, "File1"), "MOV001-199204.txt");
        choose(child<QListWidget>(w, "Lstmonth"), "04");
        if (c.ticked) {
            tick(child<QCheckBox>(w, "Check5"));
            tick(child<QCheckBox>(w, "Check6"));
            for (const auto& [box, code] : {std::pair{"Text3", "5"}, std::pair{"Text4", "4"}}) {
                QLineEdit* edit = child<QLineEdit>(w, box);
                QTest::mouseClick(edit, Qt::LeftButton);
                edit->selectAll();
                QTest::keyClicks(edit, code);
            }
        }
        // The questions (the criteria: go on in the Select mode; replacing April, imported by the
        // case before) are answered Yes.
        QTest::mouseClick(child<QPushButton>(w, "Cmdimport"), Qt::LeftButton);
        ASSERT_TRUE(test::waitForRun(w));
        ASSERT_EQ(desktop.lastMessage().text, "Data import completed.");
        const char* boxes[] = {"Text3", "Text4", "Text5"};
        for (int i = 0; i < 3; ++i)
            if (!c.after[i].isEmpty()) { EXPECT_EQ(child<QLineEdit>(w, boxes[i])->text(), c.after[i]) << boxes[i]; }
        EXPECT_EQ(child<QCheckBox>(w, "Check3")->isChecked(), !c.ticked);
    }
}

// A new run starts its bar from 0: while it waits for the year's file that another program holds,
// and when that refuses it, the bar does not stand at the end of the run before.
TEST(ImportWindowSmallStates, ANewRunStartsItsBarFromZero)
{
    for (const char* hold : {"BEGIN EXCLUSIVE", "BEGIN IMMEDIATE"}) {
        SCOPED_TRACE(hold);
        DrivenImport run(line("100", "5110", "1010", "040001", "04/15/92", "100000"));
        run.run();
        ASSERT_EQ(run.last().text, "Data import completed.");
        auto* bar = child<QProgressBar>(run.w, "ProgressBar1");
        ASSERT_GT(bar->maximum(), 0);
        ASSERT_EQ(bar->value(), bar->maximum());

        // The worker gives the file up sooner than a user would wait.
        const test::BusyTimeoutScope shortWait(300);
        Database holder = Database::openApp("F0011992A.mdb");
        holder.exec(hold);
        // The bar at the press's end and at each message of the run; the question before the run
        // (replacing April) still shows the run before, as a No leaves it.
        QList<int> seen;
        const auto recordShown = run.desktop.onMessage;
        run.desktop.onMessage = [&](const test::RecordedMessage& m) {
            if (m.buttons != MsgButtons::YesNo) seen << bar->value();
            recordShown(m);
        };
        run.clicked = [&] { seen << bar->value(); };
        run.run();   // replacing April is answered Yes
        holder.exec("ROLLBACK");
        ASSERT_NE(run.last().text, "Data import completed.");
        EXPECT_EQ(seen, QList<int>(seen.size(), 0));
    }
}

// The wrong entries show their amounts as the program shows amounts (thousands separated, two
// decimals) and right-aligned, in the window and in their print.
TEST_F(ImportWindow, WrongEntriesShowTheirAmountsAsAmounts)
{
    choose(child<QListWidget>(w, "File1"), "MOV001-199204.txt");
    choose(child<QListWidget>(w, "Lstmonth"), "04");
    tick(child<QCheckBox>(w, "Check5"));
    tick(child<QCheckBox>(w, "Check6"));
    child<QLineEdit>(w, "Text3")->setText("5");
    child<QLineEdit>(w, "Text4")->setText("4");
    tick(child<QCheckBox>(w, "Check1"));
    QTest::mouseClick(child<QPushButton>(w, "Cmdimport"), Qt::LeftButton);
    ASSERT_TRUE(test::waitForRun(w));
    ASSERT_EQ(desktop.lastMessage().text, "Data import completed.");

    auto* wrong = child<QTableWidget>(w, "SSDBGrid3");
    ASSERT_GT(wrong->rowCount(), 0);
    const QRegularExpression amount(R"(^-?\d{1,3}(,\d{3})*\.\d\d$)");
    QStringList amounts;
    for (int r = 0; r < wrong->rowCount(); ++r) {
        const QTableWidgetItem* cell = wrong->item(r, 4);
        ASSERT_TRUE(cell);
        amounts << cell->text();
        EXPECT_TRUE(amount.match(cell->text()).hasMatch()) << cell->text().toStdString();
        EXPECT_EQ(cell->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight) << cell->text().toStdString();
    }
    const report::Document doc = ui::GridPrinter::layout(*wrong, {"Wrong entries this run", "Page <page number>"},
                                                         ui::PrinterService::instance().pageSetup(),
                                                         QDateTime::currentDateTime());
    int printed = 0;
    for (const report::Page& p : doc.pages)
        for (const report::PageItem& it : p.items)
            if (amounts.contains(it.text)) {
                ++printed;
                EXPECT_EQ(it.alignment & Qt::AlignHorizontal_Mask, Qt::AlignRight) << it.text.toStdString();
            }
    EXPECT_EQ(printed, amounts.size());
}
