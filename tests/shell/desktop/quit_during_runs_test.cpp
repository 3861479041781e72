// A quit asked while a window's run goes on, on a real X server, for every run a window starts
// (the list the offscreen tests of the runs go through): the main window's close box clicked (the
// window manager's request), the question answered Yes by a click or by Return, the run ending
// well or failing (on a file another program holds, or, for the upload, on a server that refuses
// it). Once nothing runs and nothing owed is left unasked the program has ended, or it has said
// why not and ends at the next Exit.
#include "data/BusyTimeout.h"
#include "platform/Desktop.h"
#include "platform/ui/WindowRun.h"
#include "support/HeldFile.h"
#include "support/RunCases.h"
#include "support/desktop/RealInput.h"
#include "support/desktop/OnDesktop.h"

#include <QDeadlineTimer>
#include <QTimer>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace orv::test {

namespace {

namespace x = realinput;

// One trial: the run (its place in the list), answered by, and whether it fails.
using Trial = std::tuple<int, AnswerBy, bool>;

class QuitDuringRunOnDesktop : public OnDesktop<RunDriving>, public ::testing::WithParamInterface<Trial> {
protected:
    // The run started as a person starts it: a click through the X server on its button, or the
    // window's action chosen.
    static void start(const RunCase& c, QWidget* window)
    {
        if (QString(c.start).startsWith("ID_"))
            child<QAction>(window, c.start)->trigger();
        else {
            // The button is clicked once its window is on the screen with the keys: a window of
            // its own (the merge report) is mapped by the window manager a while after it shows.
            auto* button = child<QAbstractButton>(window, c.start);
            QWidget* top = button->window();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(top, x::kWindowManagerMs));
            top->raise();
            top->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(top, x::kWindowManagerMs));
            x::click(button);
        }
    }
};

} // namespace

// While the run waits for the files held (or the server), the main window's close box is clicked;
// "Quit when it has ended?" is answered Yes by a click on Yes or by Return. Ending well, the files
// or the server are let go as soon as the quit is agreed; failing, the files stay held until the
// run has ended (it gives up on them) or the server refuses, and a Retry/Cancel the failure asks
// is answered Cancel by the same input.
TEST_P(QuitDuringRunOnDesktop, AQuitAgreedByClickOrKeyHoldsHoweverTheRunEnds)
{
    const auto [which, by, fails] = GetParam();
    const RunCase& c = kRunCases[which];
    QPointer<QWidget> window = c.open(*this);
    ASSERT_TRUE(window) << desk.messageTexts().join(" | ").toStdString();
    processDeletes();
    desk.messages.clear();
    desk.answers.clear();
    // Ending well, the run waits for the files until the quit is agreed; failing, it gives up on
    // them after a while a person's answer takes.
    const int before = setBusyTimeout(fails ? 2500 : 20000);
    std::vector<std::unique_ptr<HeldFile>> held;
    for (const QString& file : c.held) held.push_back(std::make_unique<HeldFile>(file, c.hold));
    boxes->showing = true;
    boxes->answerBy = by;
    desk.onMessage = [&](const RecordedMessage& m) {
        if (m.text.endsWith("Quit when it has ended?")) desk.answers.prepend(MsgResult::Yes);
        else if (m.buttons == MsgButtons::RetryCancel) desk.answers.prepend(MsgResult::Cancel);
    };

    // The steps a person takes as the run goes on, each once what it follows is there: the close
    // box once the run goes on; once the quit is agreed, the files or the server let go (ending
    // well) or the server refusing (failing); the files held when failing let go once the run has
    // ended.
    enum class Step { RunToStart, QuitToAgree, Agreed, Done } step = Step::RunToStart;
    bool closeBoxReached = true;
    QTimer steps;
    QObject::connect(&steps, &QTimer::timeout, [&] {
        if (step == Step::RunToStart && ui::WindowRun::current()) {
            step = Step::QuitToAgree;
            closeBoxReached = x::clickCloseBox(main);
        } else if (step == Step::QuitToAgree && (ui::WindowRun::quitAgreed() || !ui::WindowRun::current())) {
            step = Step::Agreed;
            if (fails) {
                if (refuse) refuse();
            } else {
                if (letGo) letGo();
                held.clear();
            }
        } else if (step == Step::Agreed && !ui::WindowRun::current()) {
            step = Step::Done;
            held.clear();
        }
    });
    steps.start(5);
    start(c, window);
    // The run has ended and the files are free; then the program has ended, or it said why not.
    waitUntil(
        [&] {
            return main.isNull() || (step == Step::Done && !ui::WindowRun::current() && messagesOpen() == 0 &&
                                     !desk.messageTexts().filter("The program was not ended").isEmpty());
        },
        60000);
    steps.stop();
    held.clear();
    setBusyTimeout(before);
    EXPECT_TRUE(closeBoxReached);
    EXPECT_NE(step, Step::RunToStart) << "the run did not start: " << desk.messageTexts().join(" | ").toStdString();
    const QStringList said = desk.messageTexts();
    EXPECT_FALSE(said.filter("Quit when it has ended?").isEmpty()) << said.join(" | ").toStdString();
    EXPECT_TRUE(boxes->unanswered.isEmpty()) << boxes->unanswered.join(" | ").toStdString();
    if (main) {
        ASSERT_FALSE(said.filter("The program was not ended").isEmpty())
            << "the program stayed without a word; said: " << said.join(" | ").toStdString();
        boxes->showing = false;
        desk.onMessage = {};
        desk.answers.clear();
        main->close();
        waitUntil([&] { return main.isNull(); }, 20000);
        EXPECT_TRUE(main.isNull()) << "the next Exit did not end the program: "
                                   << desk.messageTexts().join(" | ").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryRun, QuitDuringRunOnDesktop,
    ::testing::Combine(::testing::Range(0, int(std::size(kRunCases))),
                       ::testing::Values(AnswerBy::Click, AnswerBy::Enter), ::testing::Bool()),
    [](const ::testing::TestParamInfo<Trial>& info) {
        return runCaseTestName(kRunCases[std::get<0>(info.param)]) +
               (std::get<1>(info.param) == AnswerBy::Click ? "_click" : "_return") +
               (std::get<2>(info.param) ? "_failing" : "_ending_well");
    });

} // namespace orv::test
