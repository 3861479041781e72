#pragma once
#include "data/Session.h"

namespace orv::manual {

// The session of a window's year for the time of one step: when another year was opened since
// (the windows are closed after the switch), the year's own session stands in while the scope
// lives, and the open one is put back after it.
class YearSessionScope {
public:
    explicit YearSessionScope(const Session& year);
    ~YearSessionScope();
    YearSessionScope(const YearSessionScope&) = delete;
    YearSessionScope& operator=(const YearSessionScope&) = delete;

    // Whether year (a session as it was when a window loaded) is still the open one.
    static bool isOpen(const Session& year);

private:
    bool m_swapped;
    Session m_saved;
};

} // namespace orv::manual
