#pragma once
// Pieces every benchmark uses: a desktop that keeps quiet, a stopwatch and the peak memory.
#include "platform/HeadlessDesktop.h"

#include <QList>
#include <QString>
#include <functional>
#include <type_traits>

namespace orv::bench {

// Answers every message with Ok without writing it to the log (the runs end with completion
// messages that would drown the timings).
class QuietDesktop : public HeadlessDesktop {
public:
    MsgResult message(const QString&, MsgButtons, MsgIcon, const QString&) override { return MsgResult::Ok; }
};

// The milliseconds a call takes.
double timedMs(const std::function<void()>& f);

// The peak resident memory of the process so far, in MB.
long peakMemoryMb();

// The resident memory of a call on its own: the process's freed heap is handed back and its
// peak resident size set back to the current one before the call (Linux), so that what the
// benchmark itself held before does not count. base is the resident size as the call starts,
// peak the highest during the call, both in MB; -1 where the system does not tell. engineMb is
// the database engine's own peak in the call (page caches, sorters, temporary tables).
struct CallMemory {
    long baseMb = -1;
    long peakMb = -1;
    long engineMb = -1;
    long addedMb() const { return baseMb < 0 || peakMb < 0 ? -1 : peakMb - baseMb; }
};
// Sets the peak back (before the call to measure) ...
void resetPeakMemory();
// ... and reads it afterwards (the base is the resident size at the last reset).
CallMemory callMemory();

// The sizes named on the command line, or the defaults when none is named.
template <class N>
QList<N> sizeArguments(int argc, char** argv, const QList<N>& defaults)
{
    QList<N> sizes;
    for (int i = 1; i < argc; ++i) {
        if constexpr (std::is_same_v<N, int>)
            sizes << QString(argv[i]).toInt();
        else
            sizes << N(QString(argv[i]).toLongLong());
    }
    return sizes.isEmpty() ? defaults : sizes;
}

// A logged-in user holding every right, so that the runs' access checks let them start.
void logInWithEveryRight();

// Runs a benchmark's work; a database error ends it with its text on the error stream (false).
bool runReportingDbErrors(const std::function<void()>& work);

} // namespace orv::bench
