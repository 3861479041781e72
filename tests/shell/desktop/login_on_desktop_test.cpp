// The login as the program shows it when it starts, on a real X server with a window manager: the
// login is made with the main window and shown before it, and the main window, shown after it,
// must not cover it.
#include "data/Session.h"
#include "shell/ui/MDIbudget.h"
#include "support/TestAppFolder.h"
#include "support/desktop/RealInput.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <gtest/gtest.h>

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

} // namespace

TEST(LoginOnDesktop, TheLoginStandsInFrontOfTheMainWindowWithTheKeys)
{
    ASSERT_TRUE(x::available());
    TestAppFolder app;
    session().language = 2;
    // As the start-up makes it: the login first, then the main window on the whole screen.
    QPointer<MDIbudget> main = new MDIbudget;
    if (const QScreen* screen = main->screen()) main->setGeometry(screen->availableGeometry());
    main->showMaximized();
    x::settle();
    QPointer<QWidget> login = main->loginWindow();
    ASSERT_TRUE(login && login->isVisible());
    EXPECT_TRUE(login->isActiveWindow()) << "the login did not take the keys";
    EXPECT_TRUE(stackedAbove(login, main)) << "the main window covers the login";

    // A click on the main window leaves the login in front of it.
    x::clickAt(main->mapToGlobal(QPoint(main->width() / 2, main->height() - 40)));
    x::settle();
    EXPECT_TRUE(stackedAbove(login, main)) << "a click on the main window hid the login";

    // A command given while the login is asked for brings the login back with the keys.
    main->tool("ID_Open")->trigger();
    x::settle();
    EXPECT_TRUE(login && login->isActiveWindow()) << "File > Open left the login without the keys";
    EXPECT_FALSE(main->childWindow("openFY1"));
    delete main.data();
    x::settle();
}

} // namespace orv::test
