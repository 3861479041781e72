// The cost-center editor closing after changes, in the main window as a user has it: the rebuild
// of the roll-ups runs off the window's thread while the window stays and paints.
#include "organisation/ui/frmaddCcenter.h"
#include "support/RunWaiting.h"
#include "support/TutorialMainWindow.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QThread>
#include <functional>
#include <sqlite3.h>
#include <QToolBar>

using namespace orv;
using namespace orv::test;

namespace {

class ChartEditorClosingTest : public TutorialMainWindow {};

} // namespace

// What the editor's close box is told while the rebuild runs first: the close the user asked for
// comes once the rebuild has ended (no command waits for it).
const QString RebuildFirst = "The totals of the organisation chart are rebuilt after its changes before the window "
                             "closes: it closes when the rebuild has ended.";
const QString Keeps = "The rebuild of the organisation chart's totals is running. Close the window when it has ended.";

// Closed by Close after a deletion: the rebuild starts before the window goes, as a run of the
// window. While it runs (its completion message comes to the window's thread before the run ends)
// the editor is there with its bar, takes no command but Close; Close, Escape and the close box
// say the rebuild keeps it, the main window's menus stay, and ending the program is held; once the
// rebuild is over the editor closes itself and the program ends.
TEST_F(ChartEditorClosingTest, StaysAliveWhileItsRebuildRunsAndTheProgramWaits)
{
    ASSERT_GT(count(current, "SELECT count(*) FROM costcentertots WHERE costcenterno = '310'"), 0);
    QPointer<QWidget> editor = openChartEditor();
    ASSERT_TRUE(editor);
    deleteCenter(editor, "310", MsgResult::Yes);
    const qint64 accounts = count(current, "SELECT count(*) FROM accounts");
    auto* bar = child<QProgressBar>(editor, "Pbar1");
    auto* sub = qobject_cast<QMdiSubWindow*>(editor->parentWidget());
    ASSERT_TRUE(sub);
    auto* exit = child<QPushButton>(editor, "Cmdexit");
    desk.messages.clear();

    struct Seen {
        bool onWindowThread = false, running = false, editorShown = false, commandsOff = false, exitOn = false;
        bool barOn = false, menusOn = false, thereAfterLeaving = false, programWaits = false;
        qint64 barMaximum = 0;
    } seen;
    desk.onMessage = [&](const RecordedMessage& m) {
        if (m.text != "Database update successfully completed!") return;
        seen.onWindowThread = QThread::currentThread() == editor->thread();
        seen.running = qobject_cast<frmaddCcenter*>(editor.data())->running();
        seen.editorShown = editor->isVisible();
        seen.commandsOff = !child<QPushButton>(editor, "CmdaddCcenter")->isEnabled() &&
                           !child<QListWidget>(editor, "lstWorkCenters")->isEnabled();
        seen.exitOn = exit->isEnabled();
        seen.barOn = bar->isEnabled();
        seen.barMaximum = bar->maximum();
        seen.menusOn = main->tool("ID_mnuFile")->isEnabled() && main->toolBar()->isEnabled();
        // Every way of leaving says the rebuild keeps the window.
        QTest::mouseClick(exit, Qt::LeftButton);
        QTest::keyClick(exit, Qt::Key_Escape);
        sub->close();
        seen.thereAfterLeaving = editor && editor->isVisible();
        desk.answers << MsgResult::Yes;
        main->close();
        seen.programWaits = main && main->isVisible() && editor && editor->isVisible();
    };
    QTest::mouseClick(exit, Qt::LeftButton);
    // The rebuild is a run started before the window closes: Close returns at once.
    EXPECT_TRUE(editor && editor->isVisible());
    EXPECT_TRUE(waitForRun(QPointer<frmaddCcenter>(qobject_cast<frmaddCcenter*>(editor.data()))));
    desk.onMessage = {};
    // The program's end was asked to wait for the rebuild.
    EXPECT_EQ(desk.messageTexts(),
              QStringList({"Database update successfully completed!", Keeps, Keeps, Keeps,
                           "The rebuild of the organisation chart's totals is running. Quit when it has ended?"}));
    EXPECT_TRUE(seen.onWindowThread);
    EXPECT_TRUE(seen.running);
    EXPECT_TRUE(seen.editorShown);
    EXPECT_TRUE(seen.commandsOff);
    EXPECT_TRUE(seen.exitOn);
    EXPECT_TRUE(seen.barOn);
    EXPECT_EQ(seen.barMaximum, accounts);
    EXPECT_TRUE(seen.menusOn);
    EXPECT_TRUE(seen.thereAfterLeaving);
    EXPECT_TRUE(seen.programWaits);
    EXPECT_EQ(count(current, "SELECT count(*) FROM costcentertots WHERE costcenterno = '310'"), 0);

    processDeletes();
    processDeletes();
    EXPECT_TRUE(editor.isNull());
    EXPECT_TRUE(main.isNull() || !main->isVisible());
}

namespace {

// Closes the editor after deleting 310 while another program holds the year file; question is
// called with the editor's question about the rebuild, the file still held, and answers it.
void closeWithTheYearHeld(QWidget* editor, RecordingDesktop& desk,
                          const std::function<MsgResult(Database& holder)>& question)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(editor->parentWidget());
    ASSERT_TRUE(sub);
    Database holder = Database::openApp("F0011992A.mdb");
    holder.exec("BEGIN EXCLUSIVE");
    desk.onMessage = [&](const RecordedMessage& m) {
        if (m.buttons == MsgButtons::RetryCancel) desk.answers.prepend(question(holder));
    };
    // The close box: the editor says the rebuild comes first, runs it and closes itself.
    sub->close();
    QApplication::processEvents();
    EXPECT_TRUE(waitForRun(QPointer<frmaddCcenter>(qobject_cast<frmaddCcenter*>(editor))));
    desk.onMessage = {};
    if (sqlite3_get_autocommit(holder.handle()) == 0) holder.exec("ROLLBACK");
}

const char* const owedQuestion =
    "The roll-up tables could not be rebuilt after the changes to the organisation chart.\r\n"
    "The file F0011992A.mdb is being changed by another user or program (an import or a budget generation, for"
    " instance) and did not become free in time. Try again when that run has ended.\r\n"
    "The changes to the organisation chart are stored.\r\n"
    "Retry rebuilds them now; Cancel leaves them as they are until the fiscal year F0011992A.mdb is next opened,"
    " which rebuilds them.\r\n"
    "5 - database is locked";

} // namespace

// A rebuild refused because another program holds the year file is offered again: Retry, once the
// file is free, rebuilds the roll-ups and leaves nothing owed.
TEST_F(ChartEditorClosingTest, ARefusedRebuildIsOfferedAgain)
{
    QPointer<QWidget> editor = openChartEditor();
    ASSERT_TRUE(editor);
    deleteCenter(editor, "310", MsgResult::Yes);
    desk.messages.clear();
    closeWithTheYearHeld(editor, desk, [](Database& holder) {
        holder.exec("ROLLBACK");
        return MsgResult::Retry;
    });
    processDeletes();
    EXPECT_EQ(desk.messageTexts(), (QStringList{RebuildFirst, owedQuestion, "Database update successfully completed!"}));
    EXPECT_EQ(desk.messages.value(1).icon, MsgIcon::Critical);
    EXPECT_EQ(count(current, "SELECT count(*) FROM costcentertots WHERE costcenterno = '310'"), 0);
    EXPECT_FALSE(QFile::exists(app.file("F0011992A.rebuild")));
    EXPECT_TRUE(editor.isNull());
}

// Declined, the rebuild is owed by the year: the roll-ups keep 310 until the year's next opening,
// which rebuilds them and says so.
TEST_F(ChartEditorClosingTest, ADeclinedRebuildIsMadeAtTheYearsNextOpening)
{
    QPointer<QWidget> editor = openChartEditor();
    ASSERT_TRUE(editor);
    deleteCenter(editor, "310", MsgResult::Yes);
    desk.messages.clear();
    closeWithTheYearHeld(editor, desk, [](Database&) { return MsgResult::Cancel; });
    processDeletes();
    EXPECT_EQ(desk.messageTexts(), (QStringList{RebuildFirst, owedQuestion}));
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(count(current, "SELECT count(*) FROM costcenter WHERE costcenterno = '310'"), 0);
    EXPECT_GT(count(current, "SELECT count(*) FROM costcentertots WHERE costcenterno = '310'"), 0);

    desk.messages.clear();
    openYear("1992 Current");
    EXPECT_EQ(desk.messageTexts(), QStringList{"The roll-up tables of the fiscal year F0011992A.mdb were rebuilt: their"
                                               " rebuild after the year's last changes had failed."});
    EXPECT_EQ(count(current, "SELECT count(*) FROM costcentertots WHERE costcenterno = '310'"), 0);
    EXPECT_FALSE(QFile::exists(app.file("F0011992A.rebuild")));

    // Paid: a later opening rebuilds nothing.
    desk.messages.clear();
    openYear("1992 Current");
    EXPECT_TRUE(desk.messages.isEmpty()) << desk.messageTexts().join("|").toStdString();
}
