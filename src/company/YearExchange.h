#pragma once
#include "data/OpenYear.h"

#include <QList>
#include <functional>

namespace orv {

class ProgressBar;

// Replaces the open revised year by the current year's place: the current file (A) becomes
// the backup (B), the revised file (R) becomes the current file and is removed, the rows
// follow (an older B row goes, A becomes B, R becomes A), the session moves to status A and
// the company's contracts take their revised amounts and revised-year flags. The files and rows
// change together: a missing file or revised row, or a failed copy, stops the run before
// anything changed, and is reported. Returns true when the replacement happened (a later
// failure, such as a revised file that cannot be deleted or contracts that cannot be updated,
// is reported without undoing it).
bool replaceCurrentYear();

// What a year operation run on the year handed to it leaves: whether it happened, and the open
// year it moved to (the session takes it with openYearLeft on the window's thread).
struct YearRunResult {
    bool done = false;
    OpenYear year;
    QString title;   // of the operation's messages
};

// The same in three parts. The first checks the user's right (with its message) before
// anything changes; the second is the replacement itself on the year its window handed over,
// which asks nothing, reads no session and may run on a worker thread of its own (its messages
// then show on the application's thread, see msgBox); the third, on the window's thread once
// the run has ended, opens the year the run left in the session and reads its settings.
bool mayReplaceCurrentYear();
YearRunResult runYearReplacement(const OpenYear& year);
void openYearLeft(const YearRunResult& result);
// The second and third part at once, on the session's year (on the window's thread).
bool runYearReplacement();

// The two conditions of the year close: the next year's file exists, twelve months are processed.
struct CloseConditions {
    bool nextYearFile = false;
    bool twelveMonths = false;
    bool met() const { return nextYearFile && twelveMonths; }
};
CloseConditions closeConditions();

// Closes the open current year Y: its file becomes the backup and the closed copy of Y, its
// history rows are written, the next year's file (N of Y + 1) becomes the current file of
// Y + 1 with its actuals cleared and vouchers emptied, the rows follow (Y ends with one C row,
// Y + 1 gets the A row), the company's current year moves on, the session opens Y + 1, the
// contracts carry over and the roll-ups (and mask totals with mask support) are rebuilt.
// stepStarted(k) is called as each of the five steps begins (1 backup, 2 history, 3 closing,
// 4 new current year, 5 contracts). No file of year Y is deleted before the new files and rows
// are in place; a failure before that point changes nothing and is reported. Returns true when
// the close happened.
bool closeCurrentYear(const std::function<void(int step)>& stepStarted = {});

// What the year-close window hands to a run.
struct YearCloseOptions {
    std::function<void(int step)> stepStarted;   // called on the run's thread; may be empty
    QList<ProgressBar*> bars;   // ProgressBar1 and ProgressBar2 of the history and the rebuilds;
                                // empty: no bar
};
// The same in parts. The first checks the user's right (with its message) before anything
// changes; the second is the close of the year its window handed over, which reads no session
// and may run on a worker thread of its own: the steps and the bars are then told from that
// thread, and its messages show on the application's thread; openYearLeft then opens the new
// year in the session on the window's thread.
bool mayCloseCurrentYear();
YearRunResult runYearClose(const OpenYear& year, const YearCloseOptions& options);
// The close and openYearLeft at once, on the session's year (on the window's thread).
bool runYearClose(const YearCloseOptions& options);

} // namespace orv
