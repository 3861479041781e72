#include "data/DbError.h"
#include "platform/Desktop.h"
#include "platform/ui/WindowRun.h"
#include "support/RecordingDesktop.h"
#include "support/RunWaiting.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;

namespace {

bool onWindowThread() { return QThread::currentThread() == qApp->thread(); }

} // namespace

// The work runs on a thread of its own while the window's thread shows its message; meanwhile
// a second run and the close box are refused. What the work posted and its end (with what it
// threw) come to the window's thread in order, and the window closes again afterwards.
TEST(WindowRun, StartRunsOffTheWindowThreadAndHandsItsEndBack)
{
    test::RecordingDesktop desk;
    QWidget window;
    window.show();
    ui::WindowRun run(&window);
    QStringList seen;
    desk.onMessage = [&](const test::RecordedMessage& m) {
        if (m.text != "halfway") return;
        // The run waits for this answer: it is still going.
        if (!onWindowThread()) seen << "message off the window's thread";
        if (!run.running()) seen << "not running";
        if (run.start([] {})) seen << "second run started";
        if (window.close()) seen << "closed";
    };
    std::atomic<bool> workOnWindowThread{true};
    QStringList order;
    const bool started = run.start(
        [&] {
            workOnWindowThread = onWindowThread();
            run.post([&] { order << (onWindowThread() ? "posted" : "posted elsewhere"); });
            msgBox("halfway", MsgButtons::Ok, MsgIcon::Information, "Run");
            throw DbError(3078, "The table 'nothing' was not found.");
        },
        [&](std::exception_ptr failure) {
            order << (onWindowThread() ? "done" : "done elsewhere");
            ui::WindowRun::showFailure(failure, "Run");
        });
    ASSERT_TRUE(started);
    ASSERT_TRUE(test::waitForRun(&run));
    EXPECT_FALSE(workOnWindowThread);
    EXPECT_EQ(seen, QStringList());
    EXPECT_EQ(order, QStringList({"posted", "done"}));
    ASSERT_EQ(desk.messages.size(), 2);
    EXPECT_EQ(desk.messages[1].icon, MsgIcon::Critical);
    EXPECT_TRUE(desk.messages[1].text.contains("3078")) << desk.messages[1].text.toStdString();
    EXPECT_TRUE(window.close());
}

// A run waited for turns the window's controls off but the kept ones, refuses the close box,
// and throws what the work threw on the calling thread; the controls are back afterwards.
TEST(WindowRun, WaitThrowsOnTheCallingThreadWithTheControlsOffMeanwhile)
{
    test::RecordingDesktop desk;
    QWidget window;
    auto* button = new QPushButton("Go", &window);
    auto* bar = new QProgressBar(&window);
    window.show();
    ui::WindowRun run(&window);
    QStringList seen;
    desk.onMessage = [&](const test::RecordedMessage&) {
        if (!run.running()) seen << "not running";
        if (button->isEnabled()) seen << "button on";
        if (!bar->isEnabled()) seen << "bar off";
        if (window.close()) seen << "closed";
    };
    EXPECT_THROW(run.wait(
                     [] {
                         msgBox("halfway", MsgButtons::Ok, MsgIcon::Information, "Run");
                         throw DbError(3078, "The table 'nothing' was not found.");
                     },
                     {bar}),
                 DbError);
    EXPECT_EQ(seen, QStringList());
    EXPECT_EQ(desk.messageTexts(), QStringList({"halfway"}));
    EXPECT_FALSE(run.running());
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(window.isVisible());
}

// A window going away during a run (the program ending) lets the run end first, answering the
// message it waits for; its end is told to nobody.
TEST(WindowRun, ARunGoingAwayLetsItsWorkEndFirst)
{
    test::RecordingDesktop desk;
    QWidget window;
    auto run = std::make_unique<ui::WindowRun>(&window);
    std::atomic<bool> ended{false};
    bool done = false;
    run->start(
        [&ended] {
            QThread::msleep(30);
            msgBox("last step", MsgButtons::Ok, MsgIcon::Information, "Run");
            ended = true;
        },
        [&done](std::exception_ptr) { done = true; });
    run.reset();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(done);
    EXPECT_EQ(desk.messageTexts(), QStringList({"last step"}));
}
