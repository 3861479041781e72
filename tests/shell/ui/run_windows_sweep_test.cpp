// Every window of the program that runs long work (an import, a generation, a year operation, a
// rebuild), found by the window walk: while its run goes on, its close box, Escape, File > Open
// and the program's end each say which run keeps it, and the window stays; a box that says the
// run goes on is taken back when the run ends, before the run's own closing message.
#include "platform/Desktop.h"
#include "platform/ui/WindowRun.h"
#include "platform/ui/WorkWindows.h"
#include "shell/CommandCatalogue.h"
#include "support/ui/WindowWalk.h"

#include <QAbstractButton>
#include <QAction>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <atomic>

using namespace orv;

namespace {

const QString kRun = "The test run";
const QString kEnded = "The test run has ended.";

QString runningThen(const QString& then) { return kRun + " is running. " + then + " when it has ended."; }

class RunWindowsSweep : public ::testing::TestWithParam<std::string> {};

} // namespace

TEST_P(RunWindowsSweep, EveryRunWindowSaysWhichRunKeepsItAndTakesItsBoxesBackAtTheEnd)
{
    test::WindowWalk walk;
    test::RecordingDesktop& desk = walk.desk();
    QStringList covered;
    QStringList problems;
    for (const test::WindowWay& way : walk.findWindows({QString::fromStdString(GetParam())})) {
        QPointer<QWidget> w = walk.open(way);
        if (!w) continue;
        const QList<ui::WindowRun*> runs = w->findChildren<ui::WindowRun*>(Qt::FindDirectChildrenOnly);
        if (runs.isEmpty()) continue;
        covered << way.describe();
        ui::WindowRun* run = runs.first();
        std::atomic<bool> release{false};
        desk.messages.clear();
        desk.withdrawn.clear();
        ASSERT_TRUE(run->start(kRun, [&release] {
            while (!release) QThread::msleep(2);
        }, {}, [] { msgBox(kEnded, MsgButtons::Ok, MsgIcon::Information, "Test"); }));
        // The window's commands are off while it runs, as its own runs leave them.
        QList<QPointer<QAbstractButton>> off;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (b->isEnabled()) {
                b->setEnabled(false);
                off << b;
            }
        const auto problem = [&](const QString& what) { problems << way.describe() + ": " + what; };
        const auto expectSaid = [&](const QString& how, const QString& text) {
            if (!w || !w->isVisible()) problem(how + " closed the window during its run");
            if (desk.messages.isEmpty() || desk.messages.last().text != text)
                problem(how + " said " + (desk.messages.isEmpty() ? "nothing" : desk.messages.last().text));
            desk.messages.clear();
        };

        closeWithFrame(w);
        expectSaid("the close box", runningThen("Close the window"));
        QWidget* focus = w->focusWidget() ? w->focusWidget() : w.data();
        QTest::keyClick(focus, Qt::Key_Escape);
        QCoreApplication::processEvents();
        expectSaid("Escape", runningThen("Close the window"));
        walk.main()->tool("ID_Open")->trigger();
        expectSaid("File > Open", runningThen("Open another year"));
        walk.main()->close();
        expectSaid("the program's end", kRun + " is running. Quit when it has ended?");

        // The run ends while the close box's message is open: the message goes first.
        desk.onMessage = [&](const test::RecordedMessage& m) {
            if (m.text != runningThen("Close the window")) return;
            release = true;
            const QDeadlineTimer deadline(10000);
            while (desk.withdrawn.isEmpty() && !deadline.hasExpired()) QTest::qWait(2);
        };
        closeWithFrame(w);
        desk.onMessage = {};
        const QDeadlineTimer deadline(10000);
        while (run->running() && !deadline.hasExpired()) QTest::qWait(2);
        if (desk.withdrawn != QStringList{runningThen("Close the window")})
            problem("the box about the run was not taken back when it ended");
        if (desk.messageTexts() != QStringList({runningThen("Close the window"), kEnded}))
            problem("at the run's end: " + desk.messageTexts().join(" | "));
        for (const QPointer<QAbstractButton>& b : off)
            if (b) b->setEnabled(true);
        if (!w || !w->isVisible()) problem("the window went with its run");
        desk.messages.clear();
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
    if (qEnvironmentVariableIsSet("ORVANTA_LIST_WINDOWS")) std::cout << covered.join("\n").toStdString() << "\n";
}

// Each menu of the catalogue apart, so that each case stays short.
INSTANTIATE_TEST_SUITE_P(Menus, RunWindowsSweep, ::testing::ValuesIn([] {
                             std::vector<std::string> menus;
                             for (const MenuDef& m : menuCatalogue()) menus.push_back(m.id.toStdString());
                             return menus;
                         }()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param.substr(3); });
