#pragma once
#include "data/OpenYear.h"
#include "platform/RunMessages.h"

#include <QList>
#include <functional>

namespace orv {

class ProgressBar;

// What a year operation run on the year handed to it leaves: whether it happened, the open
// year it moved to (the session takes it with openYearLeft on the window's thread), and what it
// has to say, for its window to say once it has ended.
struct YearRunResult {
    bool done = false;
    OpenYear year;
    QString title;   // of the operation's messages
    RunMessages messages;
};

// Replaces the open revised year by the current year's place: the current file (A) becomes
// the backup (B), the revised file (R) becomes the current file and is removed, the rows
// follow (an older B row goes, A becomes B, R becomes A), the session moves to status A and
// the company's contracts take their revised amounts and revised-year flags. The files and rows
// change together: a missing file or revised row, or a failed copy, stops the run before
// anything changed, and is told. Done when the replacement happened (a later failure, such as a
// revised file that cannot be deleted or contracts that cannot be updated, is told without
// undoing it). Checks the user's right first; the result's messages hold all it has to say.
YearRunResult replaceCurrentYear();

// The same in three parts. The first checks the user's right before anything changes: the
// message of its refusal, empty when the run may go on. The second is the replacement itself on
// the year its window handed over, which asks nothing, reads no session and may run on a worker
// thread of its own; the third, on the window's thread once the run has ended, opens the year
// the run left in the session and reads its settings, and gives what that has to say.
RunMessages refuseYearReplacement();
YearRunResult runYearReplacement(const OpenYear& year);
RunMessages openYearLeft(const YearRunResult& result);

// The two conditions of the year close: the next year's file exists, twelve months are processed.
struct CloseConditions {
    bool nextYearFile = false;
    bool twelveMonths = false;
    bool met() const { return nextYearFile && twelveMonths; }
};
CloseConditions closeConditions();

// What the year-close window hands to a run.
struct YearCloseOptions {
    std::function<void(int step)> stepStarted;   // called on the run's thread; may be empty
    QList<ProgressBar*> bars;   // ProgressBar1 and ProgressBar2 of the history and the rebuilds;
                                // empty: no bar
    // Asks whether to try again a rebuild of the new year's roll-ups that failed (on the run's
    // thread); empty: the rebuild is left owed to the year's next opening.
    std::function<MsgResult(const RunMessage&)> ask;
};

// Closes the open current year Y: its file becomes the backup and the closed copy of Y, its
// history rows are written, the next year's file (N of Y + 1) becomes the current file of
// Y + 1 with its actuals cleared and vouchers emptied, the rows follow (Y ends with one C row,
// Y + 1 gets the A row), the company's current year moves on, the session opens Y + 1, the
// contracts carry over and the roll-ups (and mask totals with mask support) are rebuilt.
// stepStarted(k) is called as each of the five steps begins (1 backup, 2 history, 3 closing,
// 4 new current year, 5 contracts). No file of year Y is deleted before the new files and rows
// are in place; a failure before that point changes nothing and is told. Done when the close
// happened. Checks the user's right first; the result's messages hold all it has to say.
YearRunResult closeCurrentYear(const YearCloseOptions& options = {});

// The same in parts. The first checks the user's right before anything changes (the message of
// its refusal, empty when the run may go on); the second is the close of the year its window
// handed over, which reads no session and may run on a worker thread of its own: the steps and
// the bars are then told from that thread; openYearLeft then opens the new year in the session
// on the window's thread.
RunMessages refuseYearClose();
YearRunResult runYearClose(const OpenYear& year, const YearCloseOptions& options);

} // namespace orv
