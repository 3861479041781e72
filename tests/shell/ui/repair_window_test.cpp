#include "data/Database.h"
#include "data/Session.h"
#include "shell/ui/FrmRepair.h"
#include "support/RecordingDesktop.h"
#include "support/RunWaiting.h"
#include "support/TestAppFolder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

using namespace orv;

TEST(RepairWindowTest, CompactsTheTickedDatabasesAndReportsTheCount)
{
    test::TestAppFolder app;
    test::RecordingDesktop desktop;
    session().companyNumber = "001";
    const QStringList filesBefore = QDir(app.path()).entryList(QDir::Files);

    // Another window of the program is closed before the compact.
    QPointer<QWidget> other = new QWidget;
    other->setAttribute(Qt::WA_DeleteOnClose);
    other->setWindowTitle("Some other window");
    other->show();

    FrmRepair repair;
    repair.show();
    auto* grid = repair.findChild<QTableWidget*>("SSDBGrid1");
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(grid->item(1, 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(grid->item(1, 2)->text(), "Contracts");
    grid->item(1, 0)->setCheckState(Qt::Checked);

    QTest::mouseClick(repair.findChild<QPushButton*>("Cmdcompact"), Qt::LeftButton);
    ASSERT_TRUE(test::waitForRun(&repair));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(desktop.messages.isEmpty());
    EXPECT_TRUE(other.isNull());
    EXPECT_EQ(repair.findChild<QLabel*>("Label2")->text(), "Databases compacted and repaired: 2");
    EXPECT_EQ(repair.compactedCount(), 2);
    auto* progress = repair.findChild<QProgressBar*>("ProgressBar1");
    EXPECT_EQ(progress->value(), progress->maximum());
    EXPECT_EQ(repair.findChild<QPushButton*>("CmdCancel")->text(), "Close");
    EXPECT_TRUE(repair.findChild<QPushButton*>("CmdCancel")->isEnabled());
    EXPECT_FALSE(repair.findChild<QPushButton*>("Cmdcompact")->isEnabled());
    EXPECT_FALSE(grid->item(0, 5)->text().isEmpty());
    EXPECT_EQ(QDir(app.path()).entryList(QDir::Files), filesBefore);   // no temporary file left
}

// A database the engine refuses (damaged, or held by another program) is named with the cause,
// the others are compacted all the same, and the bar and the label show the end of the compact.
TEST(RepairWindowTest, AFailedCompactNamesWhatWasAndWasNotCompacted)
{
    struct Case {
        const char* name;
        bool damageYear;       // the year's file is damaged after the window listed it
        bool holdCompany;      // another connection holds the company database, ticked as well
        QString expected;      // how the message begins
        QString cause;         // what it says of the database not compacted
        QString label;
    };
    const QList<Case> cases{
        {"damaged year file", true, false,
         "Can not repair all databases at this time.\r\nNo database was compacted.\r\n\r\n"
         "F0011992A was not compacted.",
         "26 - file is encrypted or is not a database", "Databases compacted and repaired: 0; not compacted: 1"},
        {"company database held", false, true,
         "Can not repair all databases at this time.\r\nCompacted and repaired: F0011992A.\r\n\r\n"
         "DBCT001 was not compacted.",
         "5 - database is locked", "Databases compacted and repaired: 1; not compacted: 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestAppFolder app;
        test::RecordingDesktop desktop;
        session().companyNumber = "001";
        FrmRepair repair;
        repair.show();
        if (c.damageYear) {
            QFile broken(app.file("F0011992A.mdb"));
            ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
            broken.write(QByteArray(8192, 'x'));
        }
        std::optional<Database> holder;
        std::optional<Transaction> held;
        if (c.holdCompany) {
            repair.findChild<QTableWidget*>("SSDBGrid1")->item(1, 0)->setCheckState(Qt::Checked);
            holder.emplace(Database::openApp("DBCT001.mdb"));
            held.emplace(*holder);
        }
        auto* progress = repair.findChild<QProgressBar*>("ProgressBar1");
        // The bar stands at its end before the message is shown.
        int barWhenTold = -1;
        desktop.onMessage = [&](const test::RecordedMessage&) { barWhenTold = progress->value(); };

        QTest::mouseClick(repair.findChild<QPushButton*>("Cmdcompact"), Qt::LeftButton);
        ASSERT_TRUE(test::waitForRun(&repair));
        held.reset();
        holder.reset();
        ASSERT_EQ(desktop.messages.size(), 1);
        const test::RecordedMessage& m = desktop.lastMessage();
        EXPECT_TRUE(m.text.startsWith(c.expected)) << m.text.toStdString();
        EXPECT_TRUE(m.text.contains("The file is kept as it was.")) << m.text.toStdString();
        EXPECT_TRUE(m.text.endsWith(c.cause)) << m.text.toStdString();
        EXPECT_EQ(m.title, "Compact and Repair");
        EXPECT_EQ(m.icon, MsgIcon::Exclamation);
        EXPECT_EQ(barWhenTold, progress->maximum());
        EXPECT_EQ(repair.findChild<QLabel*>("Label2")->text(), c.label);
        EXPECT_EQ(repair.findChild<QPushButton*>("CmdCancel")->text(), "Close");
    }
}

// A window that stays open when the compact asks the others to close (its user kept it) keeps
// every database as it is: nothing is compacted and the window waits for another click.
TEST(RepairWindowTest, AWindowThatStaysOpenStopsTheCompact)
{
    test::TestAppFolder app;
    test::RecordingDesktop desktop;
    session().companyNumber = "001";
    const QByteArray yearBefore = [&] {
        QFile f(app.file("F0011992A.mdb"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    struct KeptWindow : QWidget {
        void closeEvent(QCloseEvent* e) override { e->ignore(); }
    } kept;
    kept.setWindowTitle("A window with changes");
    kept.show();

    FrmRepair repair;
    repair.show();
    QTest::mouseClick(repair.findChild<QPushButton*>("Cmdcompact"), Qt::LeftButton);
    EXPECT_FALSE(repair.running());
    EXPECT_TRUE(kept.isVisible());
    EXPECT_EQ(repair.compactedCount(), 0);
    EXPECT_TRUE(repair.findChild<QLabel*>("Label2")->isHidden());
    EXPECT_TRUE(repair.findChild<QPushButton*>("Cmdcompact")->isEnabled());
    QFile f(app.file("F0011992A.mdb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), yearBefore);
}
