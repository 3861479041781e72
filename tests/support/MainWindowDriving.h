#pragma once
// The main window as the start-up leaves it after a successful login, for the window tests
// that reach windows through its commands.
#include "data/Session.h"
#include "shell/ui/MDIbudget.h"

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

} // namespace orv::test
