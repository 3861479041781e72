// The cost-center editor closing after changes, in the main window as a user has it: the rebuild
// of the roll-ups runs off the window's thread while the window stays and paints.
#include "organisation/ui/frmaddCcenter.h"
#include "support/TutorialMainWindow.h"

#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QThread>
#include <QToolBar>

using namespace orv;
using namespace orv::test;

namespace {

class ChartEditorClosingTest : public TutorialMainWindow {};

} // namespace

// Closed by its close box after a deletion: while the rebuild runs (its completion message comes
// to the window's thread before the run ends) the editor is there with its bar, takes no command,
// the main window's menus wait, and ending the program is held; once the rebuild is over the
// editor goes and the program ends.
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
    desk.messages.clear();

    struct Seen {
        bool onWindowThread = false, running = false, editorShown = false, commandsOff = false, barOn = false;
        bool menusOff = false, programWaits = false;
        qint64 barMaximum = 0;
    } seen;
    desk.onMessage = [&](const RecordedMessage& m) {
        if (m.text != "Database update successfully completed!") return;
        seen.onWindowThread = QThread::currentThread() == editor->thread();
        seen.running = qobject_cast<frmaddCcenter*>(editor.data())->running();
        seen.editorShown = editor->isVisible();
        seen.commandsOff = !child<QPushButton>(editor, "CmdaddCcenter")->isEnabled() &&
                           !child<QPushButton>(editor, "Cmdexit")->isEnabled();
        seen.barOn = bar->isEnabled();
        seen.barMaximum = bar->maximum();
        seen.menusOff = !main->tool("ID_mnuFile")->isEnabled() && !main->toolBar()->isEnabled();
        desk.answers << MsgResult::Yes;
        main->close();
        seen.programWaits = main && main->isVisible() && editor && editor->isVisible();
    };
    sub->close();
    desk.onMessage = {};
    // The close box asked to quit once the rebuild has ended.
    EXPECT_EQ(desk.messageTexts(),
              QStringList({"Database update successfully completed!",
                           "The rebuild of the organisation chart's totals is running. Quit when it has ended?"}));
    EXPECT_TRUE(seen.onWindowThread);
    EXPECT_TRUE(seen.running);
    EXPECT_TRUE(seen.editorShown);
    EXPECT_TRUE(seen.commandsOff);
    EXPECT_TRUE(seen.barOn);
    EXPECT_EQ(seen.barMaximum, accounts);
    EXPECT_TRUE(seen.menusOff);
    EXPECT_TRUE(seen.programWaits);
    EXPECT_EQ(count(current, "SELECT count(*) FROM costcentertots WHERE costcenterno = '310'"), 0);

    processDeletes();
    processDeletes();
    EXPECT_TRUE(editor.isNull());
    EXPECT_TRUE(main.isNull() || !main->isVisible());
}
