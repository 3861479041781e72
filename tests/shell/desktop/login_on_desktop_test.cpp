// The login as the program shows it when it starts, on a real X server with a window manager: the
// login is asked for once, as the main window's modal dialog, once the main window is on the
// screen; the main window must not cover it, and a click on the main window must leave it the keys.
#include "data/Session.h"
#include "shell/ui/MDIbudget.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"
#include "support/desktop/RealInput.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <csignal>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace orv::test {

namespace {

namespace x = realinput;

// Whether the window manager stacks top above bottom (its list of the windows it manages, from
// the lowest up).
bool stackedAbove(const QWidget* top, const QWidget* bottom)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_CLIENT_LIST_STACKING", False), 0, 4096, False,
                       XA_WINDOW, &type, &format, &count, &after, &data);
    long topAt = -1, bottomAt = -1;
    const auto* windows = reinterpret_cast<const Window*>(data);
    for (unsigned long i = 0; windows && i < count; ++i) {
        if (windows[i] == static_cast<Window>(top->winId())) topAt = long(i);
        if (windows[i] == static_cast<Window>(bottom->winId())) bottomAt = long(i);
    }
    if (data) XFree(data);
    XCloseDisplay(d);
    return topAt >= 0 && bottomAt >= 0 && topAt > bottomAt;
}

// The main window as the start-up makes it: on the whole screen, maximized.
MDIbudget* startMainWindow()
{
    auto* main = new MDIbudget;
    if (const QScreen* screen = main->screen()) main->setGeometry(screen->availableGeometry());
    main->showMaximized();
    return main;
}

// Counts the times a window is shown and hidden.
class ShowsAndHides : public QObject {
public:
    int shows = 0;
    int hides = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show) ++shows;
        if (event->type() == QEvent::Hide) ++hides;
        return false;
    }
};

// Other work on the machine: processes that keep a processor busy until they are ended.
class BusyProcesses {
public:
    explicit BusyProcesses(int count)
    {
        for (int i = 0; i < count; ++i) {
            const pid_t child = fork();
            if (child == 0) {
                for (volatile unsigned long n = 0;; n = n + 1) {
                }
            }
            if (child > 0) m_children.push_back(child);
        }
    }
    ~BusyProcesses()
    {
        for (pid_t child : m_children) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    }
    BusyProcesses(const BusyProcesses&) = delete;
    BusyProcesses& operator=(const BusyProcesses&) = delete;

private:
    std::vector<pid_t> m_children;
};

// Waits until the login is on the screen with the keys, as long as the window manager may take.
bool loginTakesTheKeys(const QPointer<QWidget>& login)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < x::kWindowManagerMs) {
        if (login && login->isVisible() && login->isActiveWindow()) return true;
        QTest::qWait(10);
    }
    return false;
}

} // namespace

// Many starts, as a person starts the program and logs in: typing as soon as the login shows, or
// after a click on the main window first; a part of them while other work keeps the processors
// busy, where the window manager takes the windows' requests late. Every start logs in, the login
// shown once and never hidden until it is answered.
TEST(LoginOnDesktop, EveryStartLogsInWithTheKeys)
{
    ASSERT_TRUE(x::available());
    TestAppFolder app;
    RecordingDesktop desktop;
    session().language = 2;
    constexpr int Starts = 50;
    constexpr int LoadedFrom = 30;   // the starts from this one on run beside busy processes
    std::unique_ptr<BusyProcesses> load;
    int failed = 0;
    for (int start = 0; start < Starts && failed < 3; ++start) {
        if (start == LoadedFrom) load = std::make_unique<BusyProcesses>(2);
        const bool clickFirst = start % 2 == 1;
        SCOPED_TRACE(testing::Message() << "start " << start << (clickFirst ? ", a click first" : ", typed at once")
                                        << (load ? ", loaded" : ""));
        session().loggedIn = false;
        QPointer<MDIbudget> main = startMainWindow();
        QPointer<QWidget> login = main->loginWindow();
        ASSERT_TRUE(login);
        ShowsAndHides shown;
        login->installEventFilter(&shown);

        const bool keys = loginTakesTheKeys(login);
        EXPECT_TRUE(keys) << "the login did not show with the keys";
        if (keys) {
            if (clickFirst) {
                x::clickAt(main->mapToGlobal(QPoint(main->width() / 2, main->height() - 40)));
                x::settle();
            }
            x::type("administ");
            x::key(Qt::Key_Tab);
            x::type("trivolda");
            x::key(Qt::Key_Return);
            x::settle();
            EXPECT_TRUE(session().loggedIn)
                << "typed: " << login->findChild<QLineEdit*>("txtUserName")->text().toStdString() << "; "
                << desktop.messageTexts().join(" | ").toStdString();
            EXPECT_FALSE(login->isVisible());
        }
        EXPECT_EQ(shown.shows, 1) << "the login was not shown once";
        EXPECT_EQ(shown.hides, session().loggedIn ? 1 : 0) << "the login was hidden before it was answered";
        if (!session().loggedIn) ++failed;
        if (login) login->removeEventFilter(&shown);
        delete main.data();
        x::settle();
    }
    session().loggedIn = false;
}

TEST(LoginOnDesktop, TheLoginStandsInFrontOfTheMainWindowWithTheKeys)
{
    ASSERT_TRUE(x::available());
    TestAppFolder app;
    session().language = 2;
    QPointer<MDIbudget> main = startMainWindow();
    QPointer<QWidget> login = main->loginWindow();
    // The login shows once the window manager has put the main window on the screen, which on a
    // loaded machine can take longer than one settling of the input.
    ASSERT_TRUE(loginTakesTheKeys(login)) << "the login did not show with the keys";
    x::settle();
    EXPECT_TRUE(stackedAbove(login, main)) << "the main window covers the login";

    // A click on the main window leaves the login in front of it, with the keys.
    x::clickAt(main->mapToGlobal(QPoint(main->width() / 2, main->height() - 40)));
    x::settle();
    EXPECT_TRUE(stackedAbove(login, main)) << "a click on the main window hid the login";
    EXPECT_TRUE(login->isActiveWindow()) << "a click on the main window took the keys from the login";

    // A command given while the login is asked for brings the login back with the keys.
    main->tool("ID_Open")->trigger();
    x::settle();
    EXPECT_TRUE(login && login->isActiveWindow()) << "File > Open left the login without the keys";
    EXPECT_FALSE(main->childWindow("openFY1"));
    delete main.data();
    x::settle();
}

} // namespace orv::test
