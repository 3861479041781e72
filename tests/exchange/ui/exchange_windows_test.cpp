#include "data/BusyTimeout.h"
#include "data/Database.h"
#include "data/Session.h"
#include "data/Settings.h"
#include "exchange/ExchangeTestSupport.h"
#include "exchange/FtpTestServer.h"
#include "exchange/ui/Dlgupload.h"
#include "exchange/ui/FrmExportBudget.h"
#include "exchange/ui/FrmWedRules.h"
#include "exchange/ui/WedRulesModel.h"
#include "platform/ui/Leaving.h"
#include "platform/ui/WindowRun.h"
#include "support/FullDisk.h"
#include "support/RecordingDesktop.h"
#include "support/WidgetDriving.h"
#include "support/BusyTimeoutScope.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace orv;

namespace {

using test::child;
using test::choose;
using test::tick;

struct ExchangeWindows : ::testing::Test {
    test::TestAppFolder app;
    test::RecordingDesktop desktop;
    ExchangeWindows() { test::openTutorialYear(); }
};

// Types into a cell of a grid as a user would: select it, type, and press Return unless the
// cell moves on by itself.
void typeInto(QTableView* grid, int row, int column, const QString& keys, bool pressReturn = true)
{
    const QModelIndex index = grid->model()->index(row, column);
    grid->setCurrentIndex(index);   // the grid edits the cell it moves to
    if (QApplication::focusWidget() == grid || !QApplication::focusWidget()) grid->edit(index);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, keys);
    if (pressReturn) QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    if (QWidget* next = QApplication::focusWidget(); next && next != grid && next->parent() != grid->window())
        QTest::keyClick(next, Qt::Key_Escape);   // leave the cell the grid moved on to
}

// Rule 3's account changed to 5340 in its cell (Return), then a click on the row above: the
// move that stores the change.
void changeRuleThreeAccountAndMove(QTableView* grid)
{
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(2, 3));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->clear();
    QTest::keyClicks(editor, "5340");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 3)).center());
    QApplication::processEvents();
}

} // namespace

TEST_F(ExchangeWindows, WrongEntryRulesEditor)
{
    auto* w = new FrmWedRules;
    w->show();
    QApplication::setActiveWindow(w);
    QTableView* grid = child<QTableView>(w, "ssdbgrid");
    EXPECT_EQ(w->windowTitle(), "Wrong Entries criteria");
    ASSERT_EQ(grid->model()->rowCount(), 4);   // three rules and the row for a new one
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "300");
    EXPECT_EQ(grid->model()->headerData(10, Qt::Horizontal).toString(), "Day");

    // A new rule: its number is generated, its conditions start off; the cost center takes three digits.
    typeInto(grid, 3, 1, "4x107", false);   // the fourth digit moves on
    Database fy = Database::openApp("F0011992A.mdb");
    EXPECT_EQ(fy.scalar("SELECT WedCcenter FROM WEDRules WHERE WEDID = '4'").toString(), "410");
    EXPECT_EQ(fy.scalar("SELECT WedAccountR || WedDayR FROM WEDRules WHERE WEDID = '4'").toString(), "nono");
    EXPECT_EQ(grid->model()->rowCount(), 5);
    typeInto(grid, 3, 5, "-12.5");
    EXPECT_EQ(fy.scalar("SELECT WedAmount FROM WEDRules WHERE WEDID = '4'").toLongLong(), -125000);
    // The amount shows as amounts show, right-aligned under its caption.
    const QModelIndex amount = grid->model()->index(3, 5);
    EXPECT_EQ(amount.data().toString(), "-12.50");
    EXPECT_EQ(amount.data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(grid->model()->headerData(5, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);

    // Delete, after the question.
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(3, 1));
    desktop.answers << MsgResult::Yes;
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(fy.scalar("SELECT count(*) FROM WEDRules").toInt(), 3);
    // The question names the rule by the conditions it holds; No keeps it.
    grid->setCurrentIndex(grid->model()->index(2, 1));
    desktop.answers << MsgResult::No;
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(desktop.lastMessage().text, "Delete rule 3 (Account = 5330, Voucher = 99)?");
    EXPECT_EQ(fy.scalar("SELECT count(*) FROM WEDRules").toInt(), 3);
    QPointer<FrmWedRules> alive(w);
    QTest::mouseClick(child<QPushButton>(w, "Cmdcancel"), Qt::LeftButton);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

// Rule 3's account retyped while another program holds the year file: the refusal is said, the
// value typed stays in its cell, and leaving the window asks about it with the refusal: Cancel
// stays, Yes while the file is held is refused and asks again, Yes once it is free stores it.
TEST_F(ExchangeWindows, WrongEntryRuleRefusedByAHeldFileIsKeptAndAskedAboutAtClose)
{
    const test::BusyTimeoutScope shortWait;   // a held file is given up on at once
    QPointer<FrmWedRules> w = new FrmWedRules;
    w->show();
    QApplication::setActiveWindow(w);
    QTableView* grid = child<QTableView>(w, "ssdbgrid");
    QString refusal;
    {
        Database held = Database::openApp("F0011992A.mdb");
        held.exec("BEGIN EXCLUSIVE");
        changeRuleThreeAccountAndMove(grid);
        ASSERT_EQ(desktop.messages.size(), 1);
        refusal = desktop.lastMessage().text;
        EXPECT_TRUE(refusal.startsWith("The changes to rule 3 (Account = 5340, Voucher = 99) were not stored.\r\n"))
            << refusal.toStdString();
        EXPECT_TRUE(refusal.endsWith("5 - database is locked")) << refusal.toStdString();
        EXPECT_EQ(grid->model()->index(2, 3).data().toString(), "5340");

        const QString question = ui::leaveQuestion({QString(), refusal});
        desktop.answers << MsgResult::Cancel;
        QTest::mouseClick(child<QPushButton>(w, "Cmdcancel"), Qt::LeftButton);
        ASSERT_FALSE(w.isNull());
        EXPECT_EQ(desktop.lastMessage().text, question);
        desktop.answers << MsgResult::Yes << MsgResult::Cancel;
        w->close();   // the close box
        ASSERT_FALSE(w.isNull());
        ASSERT_EQ(desktop.messages.size(), 4);
        EXPECT_EQ(desktop.messages[2].text, question);
        EXPECT_EQ(desktop.messages[3].text, question);
        EXPECT_EQ(grid->model()->index(2, 3).data().toString(), "5340");
        held.exec("ROLLBACK");
    }
    Database fy = Database::openApp("F0011992A.mdb");
    EXPECT_EQ(fy.scalar("SELECT WedAccount FROM WEDRules WHERE WEDID = '3'").toString(), "5330");
    // The file is free: the refusal no longer holds, and the change is stored as the window goes
    // without a question about a cause that has gone.
    QTest::mouseClick(child<QPushButton>(w, "Cmdcancel"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(desktop.messages.size(), 4);
    EXPECT_EQ(fy.scalar("SELECT WedAccount FROM WEDRules WHERE WEDID = '3'").toString(), "5340");
}

// In Portuguese a refused store is said under the window's Portuguese caption.
TEST_F(ExchangeWindows, WrongEntryRuleRefusalGoesUnderTheWindowsCaption)
{
    const test::BusyTimeoutScope shortWait;
    session().language = 1;
    QPointer<FrmWedRules> w = new FrmWedRules;
    session().language = 2;
    w->show();
    QApplication::setActiveWindow(w);
    ASSERT_NE(w->windowTitle(), "Wrong Entries criteria");
    QTableView* grid = child<QTableView>(w, "ssdbgrid");
    {
        Database held = Database::openApp("F0011992A.mdb");
        held.exec("BEGIN EXCLUSIVE");
        changeRuleThreeAccountAndMove(grid);
        ASSERT_EQ(desktop.messages.size(), 1);
        EXPECT_EQ(desktop.lastMessage().title, w->windowTitle());
        held.exec("ROLLBACK");
    }
    desktop.answers << MsgResult::No;
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ExchangeWindows, BudgetExportWritesTheFileAndMails)
{
    QPointer<FrmExportBudget> w = new FrmExportBudget;
    w->show();
    auto* file = child<QLineEdit>(w, "Txtfile");
    EXPECT_EQ(file->text(), app.file("BE0011992A.txt"));
    EXPECT_TRUE(child<QCheckBox>(w, "Chkcenter")->isChecked());
    EXPECT_EQ(session().fieldSeparator, "\t");
    EXPECT_EQ(session().rptAccType, "E");

    // Corporate groups of class Capital without the default group: 007 only.
    tick(child<QCheckBox>(w, "Chkgroup"));
    EXPECT_FALSE(child<QCheckBox>(w, "Chkcenter")->isChecked());
    choose(child<QListWidget>(w, "Lsttype"), "Capital");
    choose(child<QListWidget>(w, "Lstsep"), ";");
    desktop.clock = QDateTime(QDate(1992, 5, 4), QTime(10, 0, 0));
    tick(child<QCheckBox>(w, "Chkemail"));
    const QString subject = child<QLabel>(w, "LblSubject")->text();
    EXPECT_TRUE(subject.startsWith("Budget export: 001-1992A-"));
    child<QLineEdit>(w, "Txtemail")->setText("budget@orvanta.example");
    file->setText(app.file("groups.txt"));
    QTest::mouseClick(child<QPushButton>(w, "Cmdfinish"), Qt::LeftButton);
    EXPECT_EQ(desktop.lastMessage().text, "Export was successful and the email was handed to the mail program.");
    EXPECT_EQ(desktop.lastMessage().title, "Exporting Budget");
    ASSERT_EQ(desktop.mails.size(), 1);
    EXPECT_EQ(desktop.mails[0].subject, subject);
    EXPECT_EQ(desktop.mails[0].attachment, app.file("groups.txt"));
    QFile out(app.file("groups.txt"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray bytes = out.readAll();
    EXPECT_TRUE(bytes.startsWith("007;5910;")) << bytes.toStdString();
    EXPECT_EQ(bytes.count("\r\n"), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());   // closed after the export

    // Nothing to export: the message, no file, the window stays.
    Database::openApp("F0011992A.mdb").exec("DELETE FROM budgetrules");
    QPointer<FrmExportBudget> again = new FrmExportBudget;
    again->show();
    QTest::mouseClick(child<QPushButton>(again, "Cmdfinish"), Qt::LeftButton);
    EXPECT_EQ(desktop.lastMessage().text, "Zero records were exported!");
    EXPECT_FALSE(QFile::exists(app.file("BE0011992A.txt")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(again.isNull());
    delete again;
}

// The help text says the type of accounts chosen applies to either export, in both languages.
TEST_F(ExchangeWindows, BudgetExportHelpSaysTheTypeAppliesToBothExports)
{
    struct Case {
        int language;
        const char* says;
        const char* notSays;
    };
    const Case cases[] = {{2, "the type of accounts (expenses, revenues or capital), for cost centers and groups alike",
                           "for groups, the type"},
                          {1, "o tipo de contas (despesas, receitas ou capital), para centros de custo e grupos",
                           "para grupos, o tipo"}};
    for (const Case& c : cases) {
        session().language = c.language;
        FrmExportBudget w;
        const QString help = child<QTextEdit>(&w, "Text1")->toPlainText();
        EXPECT_TRUE(help.contains(QString::fromUtf8(c.says))) << help.toStdString();
        EXPECT_FALSE(help.contains(QString::fromUtf8(c.notSays))) << help.toStdString();
    }
    session().language = 2;
}

TEST_F(ExchangeWindows, BudgetExportTakesTheShownTypeAndNeedsAnAddress)
{
    struct Case {
        const char* what;
        bool emptyYear;          // no accounts: a cost-center export finds nothing
        const char* firstType;   // type chosen for a first, cost-center export ("" for none)
        bool groups;             // then exported by corporate groups
        const char* type;        // type chosen for that export
        const char* address;     // "email to" ticked with this address (nullptr: not ticked)
        const char* message;
        const char* fileStart;   // nullptr: no file
        int mails;
    };
    const std::vector<Case> cases = {
        {"groups after a cost-center attempt", true, "Expenses", true, "Capital", nullptr, "Export was successful.",
         "007\t5910\t", 0},
        {"groups after a type switched back", true, "Capital", true, "Renevues", nullptr, "Export was successful.",
         "006\t4110\t", 0},
        {"cost centers of the revenue type", false, "", false, "Renevues", nullptr, "Export was successful.", "100\t4110\t", 0},
        {"empty address refused", false, "", false, "Expenses", "  ",
         "Enter the e-mail address to send the export to, or clear \"email to\".", nullptr, 0},
        {"mail handed on", false, "", false, "Expenses", "budget@orvanta.example",
         "Export was successful and the email was handed to the mail program.", "100\t5110\t", 1},
    };
    for (const Case& c : cases) {
        test::TestAppFolder folder;
        test::openTutorialYear();
        desktop.messages.clear();
        desktop.mails.clear();
        if (c.emptyYear) Database::openApp("F0011992A.mdb").exec("DELETE FROM accounts");
        QPointer<FrmExportBudget> w = new FrmExportBudget;
        w->show();
        if (*c.firstType) {
            choose(child<QListWidget>(w, "Lsttype"), c.firstType);
            QTest::mouseClick(child<QPushButton>(w, "Cmdfinish"), Qt::LeftButton);
            EXPECT_EQ(desktop.lastMessage().text, "Zero records were exported!") << c.what;
        }
        if (c.groups) tick(child<QCheckBox>(w, "Chkgroup"));
        choose(child<QListWidget>(w, "Lsttype"), c.type);
        if (c.address) {
            tick(child<QCheckBox>(w, "Chkemail"));
            QTest::keyClicks(child<QLineEdit>(w, "Txtemail"), c.address);
        }
        const QString path = child<QLineEdit>(w, "Txtfile")->text();
        QTest::mouseClick(child<QPushButton>(w, "Cmdfinish"), Qt::LeftButton);
        EXPECT_EQ(desktop.lastMessage().text, c.message) << c.what;
        EXPECT_EQ(desktop.mails.size(), c.mails) << c.what;
        QFile out(path);
        if (c.fileStart) {
            ASSERT_TRUE(out.open(QIODevice::ReadOnly)) << c.what;
            EXPECT_TRUE(out.readAll().startsWith(c.fileStart)) << c.what;
        } else {
            EXPECT_FALSE(out.exists()) << c.what;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(w.isNull(), c.fileStart != nullptr) << c.what;   // closed after an export only
        delete w;
    }
}

TEST_F(ExchangeWindows, BudgetExportOnAFullDiskLeavesNoPartialFileAndSaysWhy)
{
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "over an earlier file" : "a new file");
        desktop.messages.clear();
        const QString path = app.file(earlier ? "earlier.txt" : "new.txt");
        if (earlier) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("earlier export");
        }
        QPointer<FrmExportBudget> w = new FrmExportBudget;
        w->show();
        auto* file = child<QLineEdit>(w, "Txtfile");
        file->clear();
        QTest::keyClicks(file, path);
        {
            test::FullDisk full(8);
            QTest::mouseClick(child<QPushButton>(w, "Cmdfinish"), Qt::LeftButton);
        }
        ASSERT_EQ(desktop.messages.size(), 1);
        const QString text = desktop.lastMessage().text;
        EXPECT_EQ(desktop.lastMessage().title, "Exporting Budget");
        EXPECT_TRUE(text.contains(path)) << text.toStdString();
        EXPECT_TRUE(text.contains("File too large")) << text.toStdString();
        EXPECT_TRUE(text.contains(earlier ? "The file already there was left as it was." : "No file was left under that name."))
            << text.toStdString();
        // no partial file, no temporary one, an earlier file as it was; the window stays
        const QString name = QFileInfo(path).fileName();
        const QStringList left = QDir(app.path()).entryList({name + "*"}, QDir::Files | QDir::Hidden);
        EXPECT_EQ(left.join(", "), earlier ? name : QString());
        if (earlier) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), "earlier export");
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(w.isNull());

        // with room on the disk the same Finish writes the file whole
        QTest::mouseClick(child<QPushButton>(w, "Cmdfinish"), Qt::LeftButton);
        EXPECT_EQ(desktop.lastMessage().text, "Export was successful.");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().startsWith("100\t5110\t"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
    }
}

TEST_F(ExchangeWindows, UploadDialog)
{
    test::FtpTestServer server(test::FtpTestServer::Security::Tls);
    ASSERT_TRUE(server.running());
    server.makeFolder("public_ftp/orvanta");
    Settings::setValue("upload/caFile", server.certificate());
    Settings::setValue("upload/server", server.server());
    Settings::setValue("upload/user", test::FtpTestServer::user());
    Settings::setValue("upload/password", server.password());
    Settings::setValue("upload/folder", "orvanta");

    QPointer<Dlgupload> w = new Dlgupload;
    w->show();
    EXPECT_EQ(w->windowTitle(), "Uploading Files");
    EXPECT_EQ(child<QLabel>(w, "Label1")->text(), "001 Tutorial Company");
    EXPECT_EQ(child<QTableWidget>(w, "SSDBGrid2")->rowCount(), 3);
    auto* years = child<QTableWidget>(w, "SSDBGrid1");
    ASSERT_EQ(years->rowCount(), 1);
    EXPECT_EQ(years->item(0, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(w->listedFiles(), 4);
    auto* upload = child<QPushButton>(w, "OKButton");
    auto* status = child<QLabel>(w, "Label2");
    // Upload starts the window's run; the window answers while it goes on.
    const auto uploadAndWait = [&] {
        QTest::mouseClick(upload, Qt::LeftButton);
        EXPECT_TRUE(ui::WindowRun::of(w));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ui::WindowRun::of(w); }, 60000));
    };

    years->item(0, 0)->setCheckState(Qt::Unchecked);
    uploadAndWait();
    EXPECT_EQ(status->text(), "You must select at least one file! Can not Upload.");
    EXPECT_EQ(status->property("statusColour").toInt(), 255);
    EXPECT_TRUE(upload->isEnabled());

    years->item(0, 0)->setCheckState(Qt::Checked);
    uploadAndWait();
    EXPECT_EQ(status->text(), "Upload successfully completed! ");
    EXPECT_EQ(status->property("statusColour").toInt(), 65280);
    EXPECT_FALSE(upload->isEnabled());
    const QString log = child<QPlainTextEdit>(w, "Text1")->toPlainText();
    EXPECT_EQ(log.count("uploaded to orvanta"), 4);
    EXPECT_FALSE(log.contains(server.password()));
    EXPECT_TRUE(QFile::exists(server.folder("public_ftp/orvanta/u001F0011992A.mdb")));
    // Encrypted: the window gives no warning.
    EXPECT_FALSE(child<QLabel>(w, "lblPlainFtp")->isVisible());
    delete w;

    // With plain FTP allowed the window says, before anything is sent, that nothing is encrypted.
    Settings::setValue("upload/allowPlainFtp", "true");
    w = new Dlgupload;
    w->show();
    EXPECT_TRUE(child<QLabel>(w, "lblPlainFtp")->isVisible());
    EXPECT_EQ(child<QLabel>(w, "lblPlainFtp")->text(),
              "The transfer is not encrypted: plain FTP is allowed in the settings.");

    // A server that refuses the connection: the failure is said once the run has ended, the
    // controls are back but Upload, and no copy stays.
    const test::ClosedPort closed;
    Settings::setValue("upload/server", "127.0.0.1:" + QString::number(closed.port()));
    upload = child<QPushButton>(w, "OKButton");
    status = child<QLabel>(w, "Label2");
    desktop.messages.clear();
    // The red line comes once the box is answered: while the box shows, the line still says the
    // run goes on.
    QStringList statusAtBox;
    desktop.onMessage = [&](const test::RecordedMessage&) { statusAtBox << status->text(); };
    uploadAndWait();
    desktop.onMessage = {};
    EXPECT_EQ(desktop.messageTexts(), QStringList{"Error Internet port.\r\nCan not upload files now."});
    ASSERT_EQ(statusAtBox.size(), 1);
    EXPECT_NE(statusAtBox[0], "Upload was not successfull! ");
    EXPECT_EQ(status->text(), "Upload was not successfull! ");
    EXPECT_EQ(status->property("statusColour").toInt(), 255);
    EXPECT_FALSE(upload->isEnabled());
    EXPECT_TRUE(child<QPushButton>(w, "CancelButton")->isEnabled());
    EXPECT_TRUE(child<QTableWidget>(w, "SSDBGrid1")->isEnabled());
    EXPECT_EQ(QDir(app.path()).entryList({"u001*"}, QDir::Files), QStringList());
    delete w;
}
