/*
 * Times calls, measures their memory and sets up a session for the benchmarks. Memory is measured
 * in a pair: resetPeakMemory stores the baselines in two file-level variables, the call runs, and
 * callMemory reads the peaks against them.
 */
#include "BenchSupport.h"

#include "data/DbError.h"
#include "data/Session.h"

#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <malloc.h>
#include <sqlite3.h>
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
    // Linux gives ru_maxrss in kB.
    return u.ru_maxrss / 1024;
}

namespace {

long baseKb = -1;
sqlite3_int64 engineBase = 0;

// A "Vm...:  1234 kB" line of /proc/self/status, in kB; -1 when there is none.
long statusKb(const char* field)
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

} // namespace

void resetPeakMemory()
{
    // Freed heap goes back first; otherwise it would still count in the baseline read below.
    malloc_trim(0);
    QFile refs("/proc/self/clear_refs");
    // Writing "5" resets VmHWM to the current resident size. If that fails, baseKb stays -1 and
    // callMemory returns its defaults.
    const bool reset = refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
    refs.close();
    baseKb = reset ? statusKb("VmRSS") : -1;
    engineBase = sqlite3_memory_used();
    sqlite3_memory_highwater(1);
}

CallMemory callMemory()
{
    CallMemory m;
    if (baseKb < 0) return m;
    const long peak = statusKb("VmHWM");
    if (peak < 0) return m;
    m.baseMb = baseKb / 1024;
    m.peakMb = peak / 1024;
    // Bytes above what the engine held at the reset.
    m.engineMb = long((sqlite3_memory_highwater(0) - engineBase) / (1024 * 1024));
    return m;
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
