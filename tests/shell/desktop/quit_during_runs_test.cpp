// A quit asked while a window's run goes on, on a real X server: the main window's close box
// clicked (the window manager's request), the question answered Yes by a click or by Return, the
// run ending well or failing on a file another program holds. Once nothing runs and nothing owed
// is left unasked the program has ended.
#include "data/BusyTimeout.h"
#include "platform/ui/WindowRun.h"
#include "support/HeldFile.h"
#include "support/TutorialMainWindow.h"
#include "support/desktop/RealInput.h"
#include "support/desktop/ShownBoxes.h"

#include <QDeadlineTimer>
#include <QTimer>
#include <functional>
#include <optional>
#include <tuple>

namespace orv::test {

namespace {

namespace x = realinput;

class QuitDuringRunOnDesktop : public TutorialMainWindow {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x::available()) << "no X server with XTest";
        TutorialMainWindow::SetUp();
        boxes = std::make_unique<ShownBoxes>(desk);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main, 5000));
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main, 5000));
    }
    void TearDown() override
    {
        boxes.reset();
        TutorialMainWindow::TearDown();
    }

    // Lets events go until cond holds or ms pass.
    static bool waitUntil(const std::function<bool()>& cond, int ms)
    {
        const QDeadlineTimer deadline(ms);
        while (!cond() && !deadline.hasExpired()) QTest::qWait(5);
        return cond();
    }

    std::unique_ptr<ShownBoxes> boxes;
};

} // namespace

namespace {

// A run a window starts, with what its start needs.
struct DesktopRun {
    const char* name;
    const char* command;   // the command that shows the window
    const char* window;
    const char* button;    // the button that starts the run
    const char* held;      // the file the run waits for
    bool deletesCenter;    // the chart editor: a working center deleted first, so that Close rebuilds
};

const DesktopRun kRuns[] = {
    {"compact", "ID_Repair", "FrmRepair", "Cmdcompact", "F0011992A.mdb", false},
    {"rebuild_at_the_chart_editors_close", "ID_CostCenter", "frmaddCcenter", "Cmdexit", "F0011992A.mdb", true},
};

// One trial: the run, answered by, and whether it fails.
using Trial = std::tuple<int, AnswerBy, bool>;

class QuitDuringRunOnDesktopCases : public QuitDuringRunOnDesktop, public ::testing::WithParamInterface<Trial> {};

} // namespace

// The main window's close box clicked while the run goes on, "Quit when it has ended?" answered
// Yes by a click on Yes or by Return, the run ending well (the file let go at once) or failing (the
// file held until it has ended, a Retry/Cancel of its failure answered Cancel by the same input):
// the program has ended afterwards, or has said why not and ends at the next Exit.
TEST_P(QuitDuringRunOnDesktopCases, AQuitAgreedByClickOrKeyHoldsHoweverTheRunEnds)
{
    const auto [which, by, fails] = GetParam();
    const DesktopRun& r = kRuns[which];
    run(r.command);
    QPointer<QWidget> window = main->childWindow(r.window);
    ASSERT_TRUE(window);
    if (r.deletesCenter) deleteCenter(window, "310", MsgResult::Yes);
    processDeletes();
    const int before = setBusyTimeout(1500);
    std::optional<HeldFile> held(std::in_place, r.held);
    boxes->showing = true;
    boxes->answerBy = by;
    desk.messages.clear();
    desk.answers.clear();
    desk.onMessage = [&](const RecordedMessage& m) {
        if (m.text.endsWith("Quit when it has ended?")) {
            desk.answers.prepend(MsgResult::Yes);
            if (!fails) QTimer::singleShot(200, main, [&held] { held.reset(); });
        } else if (m.buttons == MsgButtons::RetryCancel) {
            desk.answers.prepend(MsgResult::Cancel);
        }
    };
    x::click(child<QPushButton>(window, r.button));
    ASSERT_TRUE(waitUntil([] { return ui::WindowRun::current() != nullptr; }, 5000)) << desk.messageTexts().join(" | ").toStdString();
    ASSERT_TRUE(x::clickCloseBox(main));
    waitUntil([&] { return !main || !ui::WindowRun::current(); }, 15000);
    held.reset();
    setBusyTimeout(before);
    waitUntil([&] { return main.isNull(); }, 10000);
    const QStringList said = desk.messageTexts();
    EXPECT_FALSE(said.filter("Quit when it has ended?").isEmpty()) << said.join(" | ").toStdString();
    EXPECT_TRUE(boxes->unanswered.isEmpty()) << boxes->unanswered.join(" | ").toStdString();
    if (main) {
        EXPECT_FALSE(said.filter("The program was not ended").isEmpty())
            << "the program stayed without a word; said: " << said.join(" | ").toStdString();
        boxes->showing = false;
        desk.onMessage = {};
        main->close();
        waitUntil([&] { return main.isNull(); }, 10000);
        EXPECT_TRUE(main.isNull()) << "the next Exit did not end the program";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, QuitDuringRunOnDesktopCases,
    ::testing::Combine(::testing::Range(0, int(std::size(kRuns))), ::testing::Values(AnswerBy::Click, AnswerBy::Enter),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<Trial>& info) {
        return std::string(kRuns[std::get<0>(info.param)].name) +
               (std::get<1>(info.param) == AnswerBy::Click ? "_click" : "_return") +
               (std::get<2>(info.param) ? "_failing" : "_ending_well");
    });

} // namespace orv::test
