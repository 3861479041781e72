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

TEST(RepairWindowTest, AFailedCompactIsReported)
{
    test::TestAppFolder app;
    test::RecordingDesktop desktop;
    session().companyNumber = "001";
    FrmRepair repair;
    // The year's file is damaged after the window listed it.
    QFile broken(app.file("F0011992A.mdb"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write(QByteArray(8192, 'x'));
    broken.close();

    QTest::mouseClick(repair.findChild<QPushButton*>("Cmdcompact"), Qt::LeftButton);
    ASSERT_TRUE(test::waitForRun(&repair));
    ASSERT_EQ(desktop.messages.size(), 1);
    EXPECT_EQ(desktop.lastMessage().text,
              "Can not repair all databases at this time.\r\nRestart the system and rerun Compact and Repair.");
    EXPECT_EQ(desktop.lastMessage().title, "Compact and Repair");
    EXPECT_EQ(desktop.lastMessage().icon, MsgIcon::Information);
    EXPECT_EQ(repair.findChild<QLabel*>("Label2")->text(), "Please wait .......");
    EXPECT_EQ(repair.findChild<QPushButton*>("CmdCancel")->text(), "Close");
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
