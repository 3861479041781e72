#include "BenchSupport.h"

#include "data/DbError.h"
#include "data/Session.h"

#include <QElapsedTimer>
#include <cstdio>
#include <sys/resource.h>

namespace orv::bench {

double timedMs(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

long peakMemoryMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

void logInWithEveryRight()
{
    Session& s = session();
    s.loggedIn = true;
    s.userId = "ADMINIST";
    s.userRights.fill(true);
}

bool runReportingDbErrors(const std::function<void()>& work)
{
    try {
        work();
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
    return true;
}

} // namespace orv::bench
