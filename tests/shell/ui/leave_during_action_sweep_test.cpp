// Leaving during every action: for every control the window walk presses, the window's close box
// is queued to arrive while the control's handler runs (inside any event loop the handler spins,
// else right after it, while the run it started goes on); where it came during the handler or the
// run, so do Escape, File > Open and File > Exit, each after a fresh press. The program survives:
// each menu's case runs in a child copy of the test program, so that a crash or a hang fails it.
// Given while the window's code or its run goes on, the leaving keeps the window with a word
// (which run keeps it, a question; one box at a time, however often Escape is pressed) or is
// dropped where a person cannot give it; given once the press is over, it closes the window
// leaving no file behind, or keeps it with a word. Escape comes as the windowing system delivers
// it: a key on the main window's native window.
#include "platform/ui/WindowRun.h"
#include "platform/ui/WorkWindows.h"
#include "shell/CommandCatalogue.h"
#include "support/NativeInput.h"
#include "support/ui/WindowWalk.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <iostream>
#include <utility>

using namespace orv;

namespace {

const char* const kMenuVariable = "ORVANTA_LEAVE_SWEEP_MENU";

enum class Leave { CloseBox, Escape, Open, Exit };

QString nameOf(Leave leave)
{
    switch (leave) {
    case Leave::CloseBox: return "the close box";
    case Leave::Escape: return "Escape";
    case Leave::Open: return "File > Open";
    case Leave::Exit: return "File > Exit";
    }
    return {};
}

// The files of the application folder, by name.
QStringList filesOf(const QString& folder) { return QDir(folder).entryList(QDir::Files); }

// Whether a person can reach the command: an entry of a menu that is on, or a tool that is on.
bool reachable(QAction* a)
{
    if (!a || !a->isEnabled()) return false;
    for (QObject* o : a->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(o)) {
            if (menu->menuAction()->isEnabled() && menu->isEnabled()) return true;
        } else if (auto* w = qobject_cast<QWidget*>(o); w && !qobject_cast<QMenuBar*>(w) && w->isVisible() && w->isEnabled()) {
            return true;
        }
    }
    return false;
}

// What happened to one leaving given during one press.
struct Given {
    bool fired = false;
    bool inHandler = false;   // inside an event loop that the press's handler spun
    QString run;              // the run going on when it came, if any
    bool delivered = false;   // a person could give it (the control was there and on)
    bool closedAtOnce = false;   // the window went as the leaving was given
    qsizetype firstMessage = 0;
    QStringList said;   // what the program said as the leaving was given
};

// File > Open as a person does it: the open window, the year that is open chosen again, Open.
void openAgain(MDIbudget* main, bool revised)
{
    main->tool("ID_Open")->trigger();
    QWidget* dialog = main->childWindow("openFY1");
    if (!dialog || !dialog->isVisible()) return;
    auto* companies = dialog->findChild<QTableWidget*>("SSDBGrid1");
    auto* years = dialog->findChild<QListWidget*>("lstFY");
    auto* open = dialog->findChild<QPushButton*>("Command1");
    if (!companies || !years || !open) return;
    companies->setCurrentCell(0, 0);
    const QList<QListWidgetItem*> year = years->findItems(revised ? "1992 Revised" : "1992 Current", Qt::MatchExactly);
    if (!year.isEmpty()) years->setCurrentItem(year.first());
    open->click();
}

// Gives the leaving to the window as a person does, once no menu or dialog of the toolkit is open
// (a person closes those first).
void give(Leave leave, const QPointer<QWidget>& window, MDIbudget* main, test::RecordingDesktop& desk, int baseLevel,
          bool revised, Given& given)
{
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        QTimer::singleShot(0, main, [=, &desk, &given] { give(leave, window, main, desk, baseLevel, revised, given); });
        return;
    }
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(20, main, [=, &desk, &given] { give(leave, window, main, desk, baseLevel, revised, given); });
        return;
    }
    given.fired = true;
    // The leaving's own questions are answered as though their boxes were closed (stay, No): a
    // store refused again and again is not tried for ever.
    desk.answerAsClosed = true;
    given.inHandler = QThread::currentThread()->loopLevel() > baseLevel;
    given.run = ui::WindowRun::current() ? ui::WindowRun::current()->what() : QString();
    given.firstMessage = desk.messages.size();
    // While a box says that a run keeps the window, the user presses Escape again: one box at a
    // time (on a desktop the box takes that Escape; here nothing blocks it).
    bool again = false;
    desk.onMessage = [&again, window](const test::RecordedMessage& m) {
        if (again || !m.text.contains(" is running. ") || !window || !window->isVisible()) return;
        again = true;
        test::pressOnWindow(window, Qt::Key_Escape);
    };
    const auto noMore = qScopeGuard([&desk] { desk.onMessage = {}; });
    switch (leave) {
    case Leave::CloseBox:
        given.delivered = window && window->isVisible() && windowFrame(window)->isEnabled();
        if (given.delivered) closeWithFrame(window);
        break;
    case Leave::Escape:
        given.delivered = window && window->isVisible();
        if (given.delivered) test::pressOnWindow(window, Qt::Key_Escape);
        break;
    case Leave::Open:
        given.delivered = reachable(main->tool("ID_Open"));
        if (given.delivered) openAgain(main, revised);
        break;
    case Leave::Exit:
        given.delivered = main->isVisible();
        if (given.delivered) main->close();   // File > Exit closes the main window, as its close box
        break;
    }
    given.closedAtOnce = !window || !window->isVisible();
    given.said = desk.messageTexts().mid(given.firstMessage);
}

// The main window shown and active, as a person has it: keys go to the control that has the focus.
void showActive(MDIbudget* main)
{
    if (!main->isVisible()) main->show();
    if (main->isActiveWindow()) return;
    main->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(main, 2000));
}

// Calls act once, at the first press of a mouse button on the widget (the first click of a
// double-click on a list): a leaving is queued as the input that starts the handler comes, not
// while the walk is still choosing entries.
class AtFirstPress : public QObject {
public:
    AtFirstPress(QWidget* widget, std::function<void()> act) : QObject(widget), m_act(std::move(act))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && m_act) std::exchange(m_act, {})();
        return false;
    }

private:
    std::function<void()> m_act;
};

QAbstractItemView* viewOf(QWidget* window, const QString& control)
{
    for (auto* view : window->findChildren<QAbstractItemView*>(control.section('@', 0, 0)))
        if (view->window() == window->window()) return view;
    return nullptr;
}

// Counts of a sweep.
struct Tally {
    QSet<QString> windows;
    int presses = 0;
    int leavings = 0;
    int during = 0;   // leavings that came during the handler or its run
};

// Presses the control of the window the way leads to, with the leaving queued to come while its
// handler runs; adds what went wrong to problems. Whether the leaving came during the handler or
// during the run the press started.
bool leaveDuringPress(test::WindowWalk& walk, const test::WindowWay& way, const QString& control, Leave leave,
                      QStringList& problems, Tally& tally)
{
    test::RecordingDesktop& desk = walk.desk();
    MDIbudget* main = walk.main();
    QPointer<QWidget> w = walk.open(way);
    if (!w) return false;
    test::chooseFirstEntries(w);
    showActive(main);
    ++tally.leavings;
    const QStringList before = filesOf(walk.app().path());
    // The main window's bars and area, which a run turns off while it goes on.
    QList<QWidget*> frameOn;
    for (QWidget* part : main->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!part->isWindow() && part->isEnabled()) frameOn << part;
    desk.messages.clear();
    Given given;
    const QString what = way.describe() + " / " + control + " / " + nameOf(leave) + ": ";
    // What is pressed, said first, so that a crash names it.
    std::cout << "pressing " << what.toStdString() << std::endl;
    const int level = QThread::currentThread()->loopLevel();
    bool queued = false;
    const auto queue = [&, w, level] {
        queued = true;
        QTimer::singleShot(0, main, [&, w, level] { give(leave, w, main, desk, level, way.revised, given); });
    };
    if (QAbstractItemView* view = control.contains('@') ? viewOf(w, control) : nullptr)
        new AtFirstPress(view->viewport(), queue);
    else
        queue();
    // A button clicked takes the focus, as a person's click gives it: Escape then goes where it
    // goes for a person.
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>(control))
        if (b->window() == w->window() && b->isEnabled() && (b->focusPolicy() & Qt::ClickFocus)) b->setFocus();
    // The press's questions are answered with their first button (Yes, OK), so that what the press
    // asks before its work (an import, a deletion) goes on to that work.
    desk.answerAsClosed = false;
    walk.press(w, control);
    if (!queued) queue();   // the list took no click
    const QDeadlineTimer deadline(10000);
    while (!given.fired && !deadline.hasExpired()) QTest::qWait(5);
    // A run the leaving started in turn (a window's closing steps) ends too.
    do test::WindowWalk::settle();
    while (ui::WindowRun::current() && !deadline.hasExpired());
    desk.answerAsClosed = true;
    const bool during = given.inHandler || !given.run.isEmpty();
    if (!given.fired) {
        problems << what + "the leaving never came";
    } else if (during) {
        ++tally.during;
        const QString when = given.inHandler ? "during its handler" : "during " + given.run;
        if (qEnvironmentVariableIsSet("ORVANTA_LIST_WINDOWS")) std::cout << (what + when).toStdString() << "\n";
        if (given.closedAtOnce) problems << what + "closed " + when;
        else if (given.delivered && given.said.isEmpty()) problems << what + "stayed without a word " + when;
        else if (const auto boxes = std::count_if(given.said.cbegin(), given.said.cend(),
                                                  [](const QString& t) { return t.contains(" is running. "); });
                 boxes > 1)
            problems << what + QString::number(boxes) + " boxes said the run goes on " + when;
    } else if (!w || !w->isVisible()) {
        // Nothing stays behind: the files are those of before the press, or those the press
        // alone leaves (a copy the press made for its work goes with it).
        const QStringList after = filesOf(walk.app().path());
        if (after != before) {
            showActive(main);
            if (QWidget* again = walk.open(way)) {
                test::chooseFirstEntries(again);
                walk.press(again, control);
                if (filesOf(walk.app().path()) != after) problems << what + "closed leaving the files " + after.join(", ");
            }
        }
    } else if (given.delivered && given.said.isEmpty() && leave != Leave::Escape) {
        const QStringList later = desk.messageTexts().mid(given.firstMessage);
        problems << what + "stayed without a word" + (later.isEmpty() ? QString() : " (later: " + later.join(" | ") + ")");
    }
    showActive(main);
    for (QWidget* part : frameOn)
        if (!part->isEnabled()) problems << what + "left the main window's " + part->objectName() + " off";
    return during;
}

// The sweep of one menu, in the child copy of the program: every control the walk presses in the
// menu's windows, with the close box queued; where that came during the handler or its run, the
// other ways of leaving too (elsewhere each would come after the press, as the close box did).
void sweep(const QString& menu)
{
    test::WindowWalk walk;
    // The program's end is given again and again: the main window stays to be shown once more.
    walk.main()->setAttribute(Qt::WA_DeleteOnClose, false);
    const QList<test::WindowWay> ways = walk.findWindows({menu}, 1);
    QStringList problems;
    Tally tally;
    for (const test::WindowWay& way : ways) {
        QWidget* first = walk.open(way);
        if (!first) continue;
        test::chooseFirstEntries(first);
        const QStringList controls = walk.pressable(first);
        tally.windows << way.describe();
        for (const QString& control : controls) {
            ++tally.presses;
            if (!leaveDuringPress(walk, way, control, Leave::CloseBox, problems, tally)) continue;
            for (Leave leave : {Leave::Escape, Leave::Open, Leave::Exit})
                leaveDuringPress(walk, way, control, leave, problems, tally);
        }
    }
    std::cout << "leave during action, " << menu.toStdString() << ": " << tally.windows.size() << " windows, "
              << tally.presses << " presses, " << tally.leavings << " leavings, " << tally.during
              << " of them during the handler or its run\n";
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
}

class LeaveDuringActionSweep : public ::testing::TestWithParam<std::string> {};

} // namespace

// The child's part: run by the sweep below in a copy of the program of its own.
TEST(LeaveDuringActionChild, DISABLED_OneMenu) { sweep(qEnvironmentVariable(kMenuVariable)); }

TEST_P(LeaveDuringActionSweep, TheProgramSurvivesAndEachLeavingIsAnsweredOrLosesNothing)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kMenuVariable, QString::fromStdString(GetParam()));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer time;
    time.start();
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=LeaveDuringActionChild.DISABLED_OneMenu",
                                                          "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(child.waitForStarted(10000));
    // A watchdog: a case that hangs is a failure, not a stuck suite. The longest case takes about
    // half a minute here; a loaded machine is given ten times that.
    const bool ended = child.waitForFinished(300000);
    if (!ended) {
        child.kill();
        child.waitForFinished(5000);
    }
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_TRUE(ended) << "the program hung:\n" << output.right(4000).toStdString();
    if (child.exitStatus() != QProcess::NormalExit)
        ADD_FAILURE() << "the program crashed:\n" << output.right(4000).toStdString();
    else
        EXPECT_EQ(child.exitCode(), 0) << output.right(8000).toStdString();
    if (qEnvironmentVariableIsSet("ORVANTA_LIST_WINDOWS") || child.exitCode() != 0)
        std::cout << output.section("leave during action", 1).section('\n', 0, 0).prepend("leave during action").toStdString()
                  << " (" << time.elapsed() << " ms)\n";
}

// Each menu of the catalogue apart, so that each case stays short.
INSTANTIATE_TEST_SUITE_P(Menus, LeaveDuringActionSweep, ::testing::ValuesIn([] {
                             std::vector<std::string> menus;
                             for (const MenuDef& m : menuCatalogue()) menus.push_back(m.id.toStdString());
                             return menus;
                         }()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param.substr(3); });
