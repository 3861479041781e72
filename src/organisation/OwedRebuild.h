#pragma once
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

// Runs rebuild (the roll-ups of yearFile, and the mask totals with mask support) and clears the
// year's mark of roll-ups when it succeeds. When it fails on the database the user is asked
// (title) whether to try again now (Retry) or leave it to the year's next opening (Cancel): the
// question says notDone, why in words, kept, what each answer does, and the engine's number
// and text last. Cancel marks the year; a mark that can not be written is said. True when the
// rebuild succeeded.
bool rebuildOrOwe(const QString& yearFile, const std::function<void()>& rebuild, const QString& notDone,
                  const QString& kept, const QString& title);

// Marks the year after a rebuild that failed inside a run that asked nothing (what) and gives the
// sentence its message adds: that the tables are rebuilt when the year is next opened, or that
// the mark could not be written.
QString oweRebuild(const QString& yearFile, OwedRebuild what);

} // namespace orv
