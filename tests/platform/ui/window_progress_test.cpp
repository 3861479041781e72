#include "platform/Desktop.h"
#include "platform/ui/WindowProgress.h"
#include "platform/ui/WindowRun.h"
#include "support/RecordingDesktop.h"
#include "support/RunWaiting.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;

TEST(WindowProgress, ClampsWhatTheRunTells)
{
    QProgressBar bar;
    ui::WindowProgress p(&bar);
    struct Case {
        const char* name;
        double max, value;
        double shownMax, shownValue;
    };
    const Case cases[] = {
        {"within", 10, 4, 10, 4},
        {"value over the maximum", 10, 12, 10, 10},
        {"negative value", 10, -3, 10, 0},
        {"negative maximum", -5, 1, 0, 0},
        {"maximum beyond an int", 5e9, 3e9, 2e9, 2e9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.setMaximum(c.max);
        p.setValue(c.value);
        EXPECT_EQ(p.maximum(), c.shownMax);
        EXPECT_EQ(p.value(), c.shownValue);
        p.flush();
        EXPECT_EQ(bar.maximum(), int(c.shownMax));
        EXPECT_EQ(bar.value(), int(c.shownValue));
    }
    // A smaller maximum takes the value down with it.
    p.setMaximum(100);
    p.setValue(80);
    p.setMaximum(50);
    EXPECT_EQ(p.value(), 50);
}

// A run on a worker steps the bar as fast as it can: the bar is drawn on its own thread, a few
// times a second and not at each step, and ends on the last value.
TEST(WindowProgress, AWorkerStepsItAndTheWindowsThreadDrawsItSeldom)
{
    QProgressBar bar;
    ui::WindowProgress p(&bar);
    QSignalSpy drawn(&bar, &QProgressBar::valueChanged);
    Qt::HANDLE drawingThread = nullptr;
    QObject::connect(&bar, &QProgressBar::valueChanged, [&] { drawingThread = QThread::currentThreadId(); });
    constexpr int steps = 2000000;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        p.setMaximum(steps);
        p.setValue(0);
        for (int i = 0; i < steps; ++i)
            if (p.maximum() > p.value()) p.setValue(p.value() + 1);
    }));
    QElapsedTimer clock;
    clock.start();
    worker->start();
    while (!worker->isFinished()) QTest::qWait(5);
    const qint64 ms = clock.elapsed();
    p.flush();
    EXPECT_EQ(p.value(), steps);
    EXPECT_EQ(bar.value(), steps);
    EXPECT_EQ(drawingThread, QThread::currentThreadId());
    EXPECT_LE(drawn.count(), 3 + ms / ui::WindowProgress::redrawMs);
}

TEST(WindowProgress, ABarThatWentAwayIsLeftAlone)
{
    auto bar = std::make_unique<QProgressBar>();
    ui::WindowProgress p(bar.get());
    bar.reset();
    p.setMaximum(10);
    p.setValue(5);
    QCoreApplication::processEvents();
    p.flush();
    EXPECT_EQ(p.value(), 5);
}

// Steps told faster than the bar is redrawn are not lost at the end of a stretch: the bar shows
// the last value a run told before the run's message comes up and before its end is told.
TEST(WindowProgress, TheLastValueIsShownBeforeTheMessageAndTheEnd)
{
    test::RecordingDesktop desk;
    QWidget window;
    auto* bar = new QProgressBar(&window);
    ui::WindowProgress p(bar);
    ui::WindowRun run(&window);
    QList<int> shown;
    desk.onMessage = [&](const test::RecordedMessage&) { shown << bar->value(); };
    run.start(
        "The run",
        [&p] {
            p.setMaximum(100);
            for (int i = 1; i <= 50; ++i) p.setValue(i);
            msgBox("halfway", MsgButtons::Ok, MsgIcon::Information, "Run");
            for (int i = 51; i <= 90; ++i) p.setValue(i);
        },
        [&](std::exception_ptr) { shown << bar->value(); });
    ASSERT_TRUE(test::waitForRun(&run));
    EXPECT_EQ(shown, QList<int>({50, 90}));
}
