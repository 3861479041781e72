// The import of the center list runs as a run of the chart editor, off the window's thread: a
// year file another program holds keeps the window answering while the run waits for it.
#include "../OrgFixture.h"

#include "organisation/ui/frmaddCcenter.h"
#include "support/RecordingDesktop.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

using namespace orv;
using namespace orv::test;

// While the run waits for the held file the editor takes no command and its close box is refused
// with a message naming the run; once the file is free the centers are added and the commands
// are back.
TEST(CenterImportWindow, WaitsForAHeldYearFileWithTheWindowAnswering)
{
    OrgYear year;
    RecordingDesktop desk;
    OrgYear::center("000", "M");
    QFile f(year.app.file("F001CC.TXT"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("101\tFirst\n");
    f.close();
    QPointer<frmaddCcenter> editor = new frmaddCcenter;
    editor->show();
    auto* import = editor->findChild<QPushButton*>("Cmdimport");
    auto* exit = editor->findChild<QPushButton*>("Cmdexit");
    ASSERT_TRUE(import && exit);
    ASSERT_TRUE(exit->isEnabled());

    std::optional<Database> held(Database::openApp(session().fyDatabaseFile));
    held->exec("BEGIN EXCLUSIVE");
    QStringList duringRun;
    QTimer::singleShot(50, editor, [&] {
        if (import->isEnabled()) duringRun << "Import on";
        if (exit->isEnabled()) duringRun << "Close on";
        editor->close();   // the close box
        if (!editor->isVisible()) duringRun << "closed";
        held->exec("ROLLBACK");
    });
    QTest::mouseClick(import, Qt::LeftButton);   // the question is answered Yes
    EXPECT_EQ(duringRun, QStringList());
    ASSERT_GE(desk.messages.size(), 3);
    EXPECT_EQ(desk.messages[1].text.toStdString(),
              "The import of F001CC.TXT is running. Close the window when it has ended.");
    EXPECT_TRUE(desk.messages[2].text.startsWith("Number of input records: 1\r\n"));
    EXPECT_EQ(OrgYear::fy().scalar("SELECT CostCenterName FROM costcenter WHERE costcenterno = '101'").toString(),
              "First");
    auto* centers = editor->findChild<QListWidget*>("lstWorkCenters");
    ASSERT_TRUE(centers);
    ASSERT_EQ(centers->count(), 1);
    EXPECT_EQ(centers->item(0)->text(), "101 First");
    EXPECT_TRUE(exit->isEnabled());
    EXPECT_FALSE(import->isEnabled());   // the file has been imported
    delete editor.data();
}
