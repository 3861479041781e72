#pragma once
// The main window as the start-up leaves it after a successful login, for the window tests
// that reach windows through its commands.
#include "data/Session.h"
#include "shell/ui/MDIbudget.h"

#include <QApplication>

namespace orv::test {

// A shown main window with the administrator logged in holding the given rights (every right
// unless told otherwise) and the login window put away. The caller deletes it.
inline MDIbudget* openMainWindow(const std::array<bool, 21>* rights = nullptr)
{
    auto* main = new MDIbudget;
    main->show();
    Session& s = session();
    s.loggedIn = true;
    s.userId = "ADMINIST";
    if (rights)
        s.userRights = *rights;
    else
        s.userRights.fill(true);
    main->loginWindow()->hide();
    return main;
}

// Deletes the main window, then every window of its own it left shown (named windows only),
// handling the deferred deletes after each step.
inline void closeMainWindow(MDIbudget* main)
{
    const auto processDeletes = [] {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    delete main;
    processDeletes();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->objectName().isEmpty()) delete w;
    processDeletes();
}

} // namespace orv::test
