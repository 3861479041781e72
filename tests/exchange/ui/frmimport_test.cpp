#include "data/Database.h"
#include "data/Session.h"
#include "exchange/ExchangeTestSupport.h"
#include "exchange/ui/frmimport.h"
#include "platform/ui/PrinterService.h"
#include "support/RecordingDesktop.h"
#include "support/WidgetDriving.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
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

    void run(bool identifyWrongEntries = false)
    {
        choose(child<QListWidget>(w, "File1"), "april.txt");
        choose(child<QListWidget>(w, "Lstmonth"), "04");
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
    }
    const Shown& last() const { return shown.last(); }
};

qint64 fyCount(const QString& sql) { return test::fyScalar(sql).toLongLong(); }

bool aprilMarked() { return session().monthProcessed[3]; }

void execFy(const QString& sql) { Database::openApp("F0011992A.mdb").exec(sql); }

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
