#pragma once
#include "platform/RunMessages.h"

#include <QString>
#include <functional>

namespace orv {

// A rebuild of a fiscal year's derived tables that failed after the changes it follows were
// stored is owed by the year until a rebuild succeeds. The year keeps the debt in a mark file
// beside its database file in the application folder ("F0011992A.mdb" -> "F0011992A.rebuild"):
// a file of its own, so that it can be written while another program holds the year's
// database, which is when a rebuild most often fails. The year's next opening pays it.

// What a year owes, each kind covering the one before it.
enum class OwedRebuild {
    None,
    Rollups,         // the roll-up tables, and the mask totals with mask support
    AccountTotals    // the total columns of the accounts first, then the roll-ups
};

// The debt the mark of yearFile (a file name of the application folder, or a full path, as a run
// on a worker thread names it) records.
OwedRebuild owedRebuild(const QString& yearFile);
// Records the debt, keeping a larger one already recorded. False when the mark could not be
// written.
bool markOwedRebuild(const QString& yearFile, OwedRebuild what);
// After a rebuild that covers `paid`: removes the mark when it records no more than that.
void clearOwedRebuild(const QString& yearFile, OwedRebuild paid);

// One try of rebuild (the roll-ups of yearFile, and the mask totals with mask support): clears the
// year's mark of roll-ups when it succeeds. When it fails on the database the try hands back the
// question (title, Retry/Cancel) whether to try again now (Retry) or leave it to the year's next
// opening (Cancel): it says notDone, why in words, kept, what each answer does, and the engine's
// number and text last. The caller asks it and runs the rebuild again on Retry, or calls
// leaveRebuildOwed on Cancel.
struct RebuildTry {
    bool rebuilt = false;
    RunMessage question;   // when not rebuilt
};
RebuildTry tryRebuild(const QString& yearFile, const std::function<void()>& rebuild, const QString& notDone,
                      const QString& kept, const QString& title);
// The answer Cancel: marks the year; what to say (title) when the mark can not be written.
RunMessages leaveRebuildOwed(const QString& yearFile, const QString& title);

// The two above for a caller that may ask on its own thread: tries rebuild until it succeeds or
// the answer to its question is Cancel. ask puts the question and gives the answer, and says the
// message of a mark not written (answer unused). True when the rebuild succeeded.
using AskUser = std::function<MsgResult(const RunMessage&)>;
bool rebuildOrOwe(const QString& yearFile, const std::function<void()>& rebuild, const QString& notDone,
                  const QString& kept, const QString& title, const AskUser& ask);

// Marks the year after a rebuild that failed inside a run that asked nothing (what) and gives the
// sentence its message adds: that the tables are rebuilt when the year is next opened, or that
// the mark could not be written.
QString oweRebuild(const QString& yearFile, OwedRebuild what);

} // namespace orv
