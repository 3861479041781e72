// The tests on a real X server: each run of the program starts an X server of its own (Xvfb), so
// that the input one test sends through the server (XTest) reaches no other test's windows, and
// runs on Qt's xcb platform. A window manager (Openbox) runs on it, as on a desktop: it gives the
// focus to a window clicked and back to the window under a box that closes, which is the order of
// activation the tests are about (without one the focus goes nowhere once a box has closed).
// Listing the tests needs no server.
#include "data/SessionThreadCheck.h"
#include "platform/ui/GridLayout.h"
#include "support/OtherRun.h"
#include "support/TestAppFolder.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

pid_t s_server = 0;
pid_t s_manager = 0;

void stop(pid_t& child)
{
    if (child <= 0) return;
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    child = 0;
}

void stopServer()
{
    stop(s_manager);
    stop(s_server);
}

// Starts the window manager on the display and waits until it manages the screen (it names
// itself on the root window), at most five seconds.
bool startManager(const std::string& display)
{
    s_manager = fork();
    if (s_manager < 0) return false;
    if (s_manager == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        _exit(127);
    }
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return false;
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    bool up = false;
    for (int i = 0; i < 500 && !up; ++i) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, AnyPropertyType, &type, &format, &count,
                               &after, &data) == Success && count > 0)
            up = true;
        if (data) XFree(data);
        if (!up) usleep(10000);
    }
    XCloseDisplay(d);
    return up;
}

// Starts Xvfb on a display it chooses itself (-displayfd) and returns that display's name ("":
// it did not start).
std::string startServer()
{
    int fds[2];
    if (pipe(fds) != 0) return {};
    s_server = fork();
    if (s_server < 0) return {};
    if (s_server == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        stopServer();
        return {};
    }
    return ":" + number;
}

bool listingOnly(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (listingOnly(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        const std::string display = startServer();
        if (display.empty()) {
            std::fprintf(stderr, "The X server (Xvfb) did not start: the tests on a real X server need it.\n");
            return 1;
        }
        std::atexit(stopServer);
        if (!startManager(display)) {
            std::fprintf(stderr, "The window manager (openbox) did not start on the X server.\n");
            stopServer();
            return 1;
        }
        qputenv("DISPLAY", QByteArray::fromStdString(display));
        qputenv("QT_QPA_PLATFORM", "xcb");
        // No desktop settings reach the program: it looks as on a bare machine.
        qunsetenv("XDG_CURRENT_DESKTOP");
        qunsetenv("QT_QPA_PLATFORMTHEME");
    }
    int rc = 0;
    {
        QApplication app(argc, argv);
        if (const std::optional<int> other = orv::test::runAsOtherRun(argc, argv)) return *other;
        ::testing::InitGoogleTest(&argc, argv);
        orv::setSessionThreadCheck(true);
        orv::ui::GridLayout::setFolderOverride(orv::test::scratchFolder());
        rc = RUN_ALL_TESTS();
    }
    stopServer();
    return rc;
}
