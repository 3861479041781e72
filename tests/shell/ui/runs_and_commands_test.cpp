// Every long run a window starts (the list in support/RunCases.h), as the rest of the program sees
// it. While the run goes on (slowed by a lock another connection holds on a file it reads or
// writes, or, for the upload, by its server): Escape says which run keeps
// the window, whatever has the focus; File > Open and File > New
// company are refused with a message that names the run; File > Exit and the main window's close
// box ask whether to quit when it has ended, and the program quits at its end after its closing
// message. A run waited for turns the menus off meanwhile. When the held quit comes, every
// menu, tool and button is as it was before the run, and each bar showed its end before the
// run's closing message.
#include "data/Database.h"
#include "platform/ui/WindowRun.h"
#include "support/BusyTimeoutScope.h"
#include "support/HeldFile.h"
#include "support/NativeInput.h"
#include "support/RunCases.h"

#include <QDeadlineTimer>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

using namespace orv;
using namespace orv::test;

namespace {

class RunsAndCommands : public RunDriving, public ::testing::WithParamInterface<RunCase> {
public:
    // The bars of the window that do not show their end.
    static QStringList barsShort(QWidget* window)
    {
        QStringList out;
        if (window)
            for (QProgressBar* b : window->findChildren<QProgressBar*>())
                if (b->value() != b->maximum())
                    out << QString("%1 %2/%3").arg(b->objectName()).arg(b->value()).arg(b->maximum());
        return out;
    }
};

// Records the state of the tools and the window when the held quit reaches the main window.
class QuitWatch : public QObject {
public:
    QuitWatch(RunDriving& t, QWidget* main) : m_t(t)
    {
        main->installEventFilter(this);
    }
    bool seen = false;
    QStringList state;
    int messagesBefore = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The close box tried during the run is not the quit held for its end.
        if (event->type() == QEvent::Close && !seen && !ui::WindowRun::current()) {
            seen = true;
            state = m_t.state();
            messagesBefore = int(m_t.desktop().messages.size());
        }
        return false;
    }

private:
    RunDriving& m_t;
};

} // namespace

TEST_P(RunsAndCommands, WhileARunGoesOnNothingIsDroppedWithoutAWord)
{
    const RunCase& c = GetParam();
    QPointer<QWidget> window = c.open(*this);
    ASSERT_TRUE(window) << desk.messageTexts().join(" | ").toStdString();
    processDeletes();
    desk.messages.clear();
    const QStringList before = stateBeforeTheWindow.isEmpty() ? state() : stateBeforeTheWindow;

    std::vector<std::unique_ptr<Database>> holders;
    for (const QString& file : c.held) {
        holders.push_back(std::make_unique<Database>(Database::openApp(file)));
        holders.back()->exec(c.hold);
    }
    QStringList shortAtClosing;
    bool closingSeen = false;
    desk.onMessage = [&](const RecordedMessage& m) {
        if (m.text != c.closing) return;
        closingSeen = true;
        shortAtClosing = barsShort(window);
    };
    QuitWatch quit(*this, main);

    const QString what = c.what;
    QStringList during;
    const auto duringTheRun = [&] {
        const ui::WindowRun* current = ui::WindowRun::current();
        if (!current) {
            during << "no run going on";
            return;
        }
        during << current->what();
        // Escape on the main window's native window, wherever the focus is as the run goes on
        // (a control the run leaves on, the window itself): the close path names the run.
        if (window && window->isVisible()) pressOnWindow(window, Qt::Key_Escape);
        if (c.waited) {
            // The menus and tools are off: nothing can be chosen.
            for (const char* id : {"ID_mnuFile", "ID_Open", "ID_NewCo"})
                if (main->tool(id)->isEnabled() && (QString(id) == "ID_mnuFile" || main->toolBar()->isEnabled()))
                    during << QString(id) + " on";
        } else {
            run("ID_Open");
            run("ID_NewCo");
            desk.answers << MsgResult::No;
            run("ID_Exit");
            if (main->childWindow("openFY1")) during << "the open dialog shown";
            if (main->childWindow("frmNewCo1")) during << "the new company wizard shown";
        }
        desk.answers << MsgResult::Yes;
        if (main->close()) during << "the main window closed";
        for (auto& h : holders) h->exec("ROLLBACK");
        if (letGo) letGo();
    };
    if (c.waited) QTimer::singleShot(0, main, duringTheRun);
    startRun(c, window);
    if (!c.waited) duringTheRun();
    holders.clear();

    const QDeadlineTimer deadline(60000);
    while (main && !deadline.hasExpired()) {
        QTest::qWait(2);
        processDeletes();

    }
    EXPECT_EQ(during.value(0), what);
    if (!during.isEmpty()) during.removeFirst();
    EXPECT_TRUE(during.isEmpty()) << during.join(" | ").toStdString();
    QStringList asked{what + " is running. Close the window when it has ended."};
    if (!c.waited)
        asked << what + " is running. Open another year when it has ended."
              << what + " is running. Create the new company when it has ended."
              << what + " is running. Quit when it has ended?";
    asked << what + " is running. Quit when it has ended?";
    const QStringList texts = desk.messageTexts();
    EXPECT_EQ(texts.filter(" is running. "), asked) << texts.join(" | ").toStdString();
    if (c.quitAgain) {
        EXPECT_FALSE(texts.filter("before the window closes: it closes when the rebuild has ended. The program ends then.").isEmpty())
            << texts.join(" | ").toStdString();
        EXPECT_TRUE(texts.filter("choose it again").isEmpty()) << texts.join(" | ").toStdString();
    }
    EXPECT_TRUE(main.isNull()) << "the program did not quit at the end of the run";
    ASSERT_TRUE(quit.seen);
    if (!c.closing.isEmpty()) {
        EXPECT_TRUE(closingSeen) << texts.join(" | ").toStdString();
        EXPECT_LT(texts.indexOf(c.closing), quit.messagesBefore);
        EXPECT_TRUE(shortAtClosing.isEmpty()) << shortAtClosing.join(" | ").toStdString();
    }
    for (const RecordedMessage& m : desk.messages) EXPECT_NE(m.icon, MsgIcon::Critical) << m.text.toStdString();
    if (!c.changesYear)
        EXPECT_EQ(quit.state.join(" | ").toStdString(), before.join(" | ").toStdString());
    else   // the tools are those of the year opened; the tool bar and the windows are on
        EXPECT_TRUE(quit.state.filter(QRegularExpression("^(?!ID_).* off$")).isEmpty())
            << quit.state.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryRun, RunsAndCommands, ::testing::ValuesIn(kRunCases),
                         [](const ::testing::TestParamInfo<RunCase>& info) { return runCaseTestName(info.param); });

namespace {

class OwedRebuildAtACommand : public RunsAndCommands {};

} // namespace

// A command that closes every window (the program's end) while manual input owes the rebuild of
// a stored change: every window is asked, then the window says that its rebuild comes first and
// starts it; nothing closes, the property windows included, and the window goes by itself once
// the rebuild has ended, the program still running.
TEST_F(OwedRebuildAtACommand, NothingClosesAndTheWindowGoesOnceItsRebuildHasEnded)
{
    const RunCase& manual = kRunCases[std::size(kRunCases) - 1];
    ASSERT_EQ(QString(manual.name), "rebuild when manual input closes");
    QPointer<QWidget> input = manual.open(*this);
    ASSERT_TRUE(input);
    run("ID_FiscalYear");
    run("ID_Company");
    QPointer<QWidget> properties[] = {main->childWindow("FrmFiscalYear"), main->childWindow("frmCompany")};
    ASSERT_TRUE(properties[0] && properties[1]);
    desk.messages.clear();

    EXPECT_FALSE(main->close());
    EXPECT_FALSE(desk.messageTexts().filter("is not done; choose it again").isEmpty())
        << desk.messageTexts().join(" | ").toStdString();
    EXPECT_TRUE(input && input->isVisible());
    for (const QPointer<QWidget>& w : properties) EXPECT_TRUE(w && w->isVisible());

    const QDeadlineTimer deadline(30000);
    while (input && input->isVisible() && !deadline.hasExpired()) {
        QTest::qWait(2);
        processDeletes();
    }
    EXPECT_FALSE(input && input->isVisible()) << "manual input did not close after its rebuild";
    ASSERT_TRUE(main);
    for (const QPointer<QWidget>& w : properties) EXPECT_TRUE(w && w->isVisible());
    EXPECT_EQ(desk.messageTexts().filter("Database update successfully completed!").size(), 1)
        << desk.messageTexts().join(" | ").toStdString();
}

namespace {

class QuitAgreedWhenTheRunFails : public RunsAndCommands {};

} // namespace

// The program's end agreed to (Yes) while the run goes on, the files it needs held by another
// connection until it has ended, so that it fails; a question the failure asks (Retry/Cancel)
// answered Cancel. Once nothing runs and nothing is left unasked the program has ended; where it
// can not (a window stays with what it holds) it says so in words, and the next Exit ends it.
TEST_P(QuitAgreedWhenTheRunFails, TheProgramEndsOrSaysWhyNot)
{
    const RunCase& c = GetParam();
    QPointer<QWidget> window = c.open(*this);
    ASSERT_TRUE(window) << desk.messageTexts().join(" | ").toStdString();
    processDeletes();
    desk.messages.clear();
    BusyTimeoutScope shortWait(300);
    std::vector<std::unique_ptr<HeldFile>> holders;
    // Held as the case holds them: the run fails where it waits for them.
    for (const QString& file : c.held) holders.push_back(std::make_unique<HeldFile>(file, c.hold));
    desk.onMessage = [&](const RecordedMessage& m) {
        if (m.text.endsWith("Quit when it has ended?")) desk.answers.prepend(MsgResult::Yes);
        if (m.buttons == MsgButtons::RetryCancel) desk.answers.prepend(MsgResult::Cancel);
    };
    if (refuse) refuse();
    if (c.waited) QTimer::singleShot(0, main, [this] { main->close(); });
    startRun(c, window);
    if (!c.waited) main->close();
    QDeadlineTimer deadline(60000);
    while (main && ui::WindowRun::current() && !deadline.hasExpired()) QTest::qWait(2);
    holders.clear();
    deadline = QDeadlineTimer(20000);
    while (main && !deadline.hasExpired()) {
        QTest::qWait(2);
        processDeletes();
        // Said why not: Exit again.
        if (main && !ui::WindowRun::current() && messagesOpen() == 0 &&
            !desk.messageTexts().filter("The program was not ended").isEmpty())
            break;
    }
    const QStringList texts = desk.messageTexts();
    EXPECT_FALSE(texts.filter("Quit when it has ended?").isEmpty()) << texts.join(" | ").toStdString();
    if (main) {
        ASSERT_FALSE(texts.filter("The program was not ended").isEmpty())
            << "the program stayed without a word: " << texts.join(" | ").toStdString();
        desk.onMessage = {};
        desk.answers.clear();
        main->close();
        deadline = QDeadlineTimer(20000);
        while (main && !deadline.hasExpired()) {
            QTest::qWait(2);
            processDeletes();
        }
        EXPECT_TRUE(main.isNull()) << "the next Exit did not end the program: " << desk.messageTexts().join(" | ").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRun, QuitAgreedWhenTheRunFails, ::testing::ValuesIn(kRunCases),
                         [](const ::testing::TestParamInfo<RunCase>& info) { return runCaseTestName(info.param); });
