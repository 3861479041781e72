#include "data/DbError.h"
#include "data/Session.h"
#include "platform/Desktop.h"
#include "platform/ui/WindowRun.h"
#include "platform/ui/WindowService.h"
#include "support/RecordingDesktop.h"
#include "support/RunWaiting.h"
#include "support/TestAppFolder.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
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
        if (run.start("A second run", [] {})) seen << "second run started";
        if (window.close()) seen << "closed";
    };
    std::atomic<bool> workOnWindowThread{true};
    QStringList order;
    const bool started = run.start(
        "The run",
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
    // The close box during the run says which run keeps the window.
    ASSERT_EQ(desk.messages.size(), 3);
    EXPECT_EQ(desk.messages[1].text, "The run is running. Close the window when it has ended.");
    EXPECT_EQ(desk.messages[2].icon, MsgIcon::Critical);
    EXPECT_TRUE(desk.messages[2].text.contains("3078")) << desk.messages[2].text.toStdString();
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
    desk.onMessage = [&](const test::RecordedMessage& m) {
        if (m.text != "halfway") return;
        if (!run.running()) seen << "not running";
        if (button->isEnabled()) seen << "button on";
        if (!bar->isEnabled()) seen << "bar off";
        if (window.close()) seen << "closed";
    };
    EXPECT_THROW(run.wait(
                     "The run",
                     [] {
                         msgBox("halfway", MsgButtons::Ok, MsgIcon::Information, "Run");
                         throw DbError(3078, "The table 'nothing' was not found.");
                     },
                     {bar}),
                 DbError);
    EXPECT_EQ(seen, QStringList());
    EXPECT_EQ(desk.messageTexts(),
              QStringList({"halfway", "The run is running. Close the window when it has ended."}));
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
        "The run",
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

// One run at a time in the program: a second window's run is refused with a message naming the
// run that goes on, so is a command that asks to be refused meanwhile, and what waits for no run
// to go on comes after the run's end and its messages.
TEST(WindowRun, OneRunAtATimeAndWhatWaitsForItsEnd)
{
    test::RecordingDesktop desk;
    QWidget importWindow, generationWindow;
    importWindow.setWindowTitle("Import");
    generationWindow.setWindowTitle("Generation");
    ui::WindowRun import(&importWindow), generation(&generationWindow);
    std::atomic<bool> release{false};
    QStringList order;
    ASSERT_TRUE(import.start(
        "The import of MOV001-199204.txt",
        [&release] {
            while (!release) QThread::msleep(1);
        },
        [&](std::exception_ptr) { msgBox("Data import completed.", MsgButtons::Ok, MsgIcon::Information, "Import"); }));
    EXPECT_EQ(ui::WindowRun::current(), &import);
    QObject context;
    ui::WindowRun::whenNoneRunning(&context, [&] { order << "held"; });
    desk.onMessage = [&](const test::RecordedMessage& m) { order << m.text; };

    EXPECT_FALSE(generation.start("The budget generation", [] {}));
    EXPECT_FALSE(generation.running());
    EXPECT_TRUE(ui::WindowRun::refuseWhileRunning("Open another year", "Orvanta"));
    release = true;
    ASSERT_TRUE(test::waitForRun(&import));
    QCoreApplication::processEvents();
    EXPECT_EQ(order, QStringList({"The import of MOV001-199204.txt is running. Start the budget generation when it has "
                                  "ended.",
                                  "The import of MOV001-199204.txt is running. Open another year when it has ended.",
                                  "Data import completed.", "held"}));
    EXPECT_EQ(desk.messages[0].title, "Generation");
    EXPECT_EQ(ui::WindowRun::current(), nullptr);
    EXPECT_FALSE(ui::WindowRun::refuseWhileRunning("Open another year", "Orvanta"));
    EXPECT_TRUE(generation.start("The budget generation", [] {}));
    ASSERT_TRUE(test::waitForRun(&generation));
}

// A run waited for turns the main window's menus, tools and other windows off, and afterwards
// puts back exactly what it turned off: a menu that was off before stays off.
TEST(WindowRun, WaitPutsEveryMenuAndToolBackAsItWas)
{
    test::RecordingDesktop desk;
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    QMenu* file = main.menuBar()->addMenu("File");
    file->addAction("Open");
    QMenu* budget = main.menuBar()->addMenu("Budget");
    budget->addAction("Generate")->setEnabled(false);
    budget->menuAction()->setEnabled(false);
    QToolBar* tools = main.addToolBar("Tools");
    QAction* openTool = tools->addAction("Open");
    auto* window = new QWidget;
    auto* button = new QPushButton("Close", window);
    auto* other = new QWidget;
    area->addSubWindow(window);
    QMdiSubWindow* otherFrame = area->addSubWindow(other);
    main.show();
    ui::WindowService::registerMainWindow(&main, area, {});

    auto state = [&] {
        return QStringList{file->menuAction()->isEnabled() ? "File on" : "File off",
                           budget->menuAction()->isEnabled() ? "Budget on" : "Budget off",
                           tools->isEnabled() && openTool->isEnabled() ? "tool on" : "tool off",
                           button->isEnabled() ? "button on" : "button off",
                           otherFrame->isEnabled() ? "other on" : "other off"};
    };
    const QStringList before = state();
    QStringList during;
    desk.onMessage = [&](const test::RecordedMessage&) { during = state(); };
    ui::WindowRun run(window);
    run.wait("The rebuild", [] { msgBox("halfway", MsgButtons::Ok, MsgIcon::Information, "Run"); });
    ui::WindowService::unregisterMainWindow(&main);
    EXPECT_EQ(during, QStringList({"File off", "Budget off", "tool off", "button off", "other off"}));
    EXPECT_EQ(state(), before);
}

// A window that turns its controls off for its run keeps the keys and stays the window in front:
// the focus its last control loses does not pass to another window of the area (which would come
// to the front over the run's figures), whether the controls go off just before the run starts,
// as the run goes on, or as the box of a question before the run closes, before the program is
// the active one again.
TEST(WindowRun, AWindowTurningItsControlsOffStaysInFront)
{
    enum class Off { BeforeStart, DuringRun, AsABoxCloses };
    for (const Off off : {Off::BeforeStart, Off::DuringRun, Off::AsABoxCloses}) {
        SCOPED_TRACE(off == Off::BeforeStart ? "controls off before the run starts"
                     : off == Off::DuringRun ? "controls off as the run goes on"
                                             : "controls off as a box closes");
        test::RecordingDesktop desk;
        QMainWindow main;
        auto* area = new QMdiArea(&main);
        main.setCentralWidget(area);
        auto* window = new QWidget;
        auto* button = new QPushButton("Import", window);
        auto* other = new QWidget;
        auto* otherField = new QPushButton("Other", other);
        // The other window comes first in the order of the keys.
        area->addSubWindow(other)->show();
        QMdiSubWindow* frame = area->addSubWindow(window);
        frame->show();
        main.show();
        QApplication::setActiveWindow(&main);
        area->setActiveSubWindow(frame);
        button->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(button->hasFocus());

        QWidget box;
        if (off == Off::AsABoxCloses) {
            box.show();
            QApplication::setActiveWindow(&box);
            QApplication::processEvents();
            box.hide();
        }
        ui::WindowRun run(window);
        std::atomic<bool> go{false};
        if (off != Off::DuringRun) button->setEnabled(false);
        run.start("The import", [&] { while (!go) QThread::msleep(5); });
        if (off == Off::DuringRun) button->setEnabled(false);
        if (off == Off::AsABoxCloses) QApplication::setActiveWindow(&main);
        QApplication::processEvents();
        EXPECT_EQ(area->activeSubWindow(), frame);
        EXPECT_FALSE(otherField->hasFocus());
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && (window->isAncestorOf(focus) || focus == window))
            << (focus == frame ? "its frame" : focus ? focus->metaObject()->className() : "no widget") << " has the keys";
        go = true;
        ASSERT_TRUE(test::waitForRun(&run));
    }
}

// What waits for the run's end (a quit the user asked for during the run) waits also for the
// question the run's failure asks once it is over: the program does not end over it unanswered.
TEST(WindowRun, WhatWaitsForTheEndWaitsForTheFailureQuestion)
{
    test::RecordingDesktop desk;
    QWidget window;
    window.show();
    ui::WindowRun run(&window);
    QObject context;
    bool quit = false;
    bool quitDuringQuestion = false;
    desk.onMessage = [&](const test::RecordedMessage& m) {
        if (!m.text.startsWith("The rebuild failed")) return;
        QTest::qWait(150);
        quitDuringQuestion = quit;
    };
    QTimer::singleShot(0, &window, [&] {
        ui::WindowRun::whenNoneRunning(&context, [&] { quit = true; });
    });
    try {
        run.wait("The rebuild", [] {
            QThread::msleep(50);
            throw DbError(5, "database is locked");
        });
    } catch (const DbError&) {
        msgBox("The rebuild failed. Try again?", MsgButtons::RetryCancel, MsgIcon::Critical, "Run");
    }
    EXPECT_FALSE(quitDuringQuestion);
    QTest::qWait(150);
    EXPECT_TRUE(quit);
}

// A box that says a run goes on is taken back when the run ends, and the run's own closing
// message comes after it, not over it.
TEST(WindowRun, ABoxAboutTheRunIsTakenBackBeforeItsEndIsTold)
{
    test::RecordingDesktop desk;
    QWidget window;
    window.show();
    ui::WindowRun run(&window);
    std::atomic<bool> release{false};
    desk.onMessage = [&](const test::RecordedMessage& m) {
        if (!m.text.endsWith("Open another year when it has ended.")) return;
        release = true;
        while (desk.withdrawn.isEmpty()) QTest::qWait(2);
    };
    ASSERT_TRUE(run.start("The import", [&] {
        while (!release) QThread::msleep(2);
    }, {}, [] { msgBox("The import has ended.", MsgButtons::Ok, MsgIcon::Information, "Run"); }));
    EXPECT_TRUE(ui::WindowRun::refuseWhileRunning("Open another year", "Orvanta"));
    ASSERT_TRUE(test::waitForRun(&run));
    EXPECT_EQ(desk.withdrawn, QStringList{"The import is running. Open another year when it has ended."});
    EXPECT_EQ(desk.messageTexts(),
              QStringList({"The import is running. Open another year when it has ended.", "The import has ended."}));
}

// On a Portuguese screen the answers about a run going on are Portuguese, the run named in them
// too: the close box, a command held until the run ends, and a second run of the window.
TEST(WindowRun, ARunGoingOnIsToldInTheInterfaceLanguage)
{
    test::TestAppFolder app;
    test::RecordingDesktop desk;
    const int language = session().language;
    session().language = 1;
    QWidget window;
    window.show();
    ui::WindowRun run(&window);
    std::atomic<bool> released{false};
    ASSERT_TRUE(run.start("The import of F001CC.TXT", [&] {
        while (!released) QThread::msleep(2);
    }));
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(ui::WindowRun::refuseWhileRunning("Open another year", "Orvanta"));
    QWidget other;
    other.show();
    ui::WindowRun second(&other);
    EXPECT_FALSE(second.start("The upload of the databases", [] {}));
    released = true;
    ASSERT_TRUE(test::waitForRun(&run));
    session().language = language;
    EXPECT_EQ(desk.messageTexts(),
              QStringList({"A importação de F001CC.TXT está em andamento. Feche a janela quando terminar.",
                           "A importação de F001CC.TXT está em andamento. Abra outro ano quando terminar.",
                           "A importação de F001CC.TXT está em andamento. Inicie o envio dos bancos de dados quando "
                           "terminar."}));
}
