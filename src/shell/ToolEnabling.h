#pragma once
#include <QString>
#include <QStringList>
#include <array>

namespace orv {

// Which tools of the main window are offered for the open fiscal year: the year's status letter
// decides which groups of tools apply, the user's rights which of them the user may run, and the
// number of months with imported actuals the tools that need actual data. Tool IDs are returned
// as the enabling passes them; the main window looks them up without regard to case.

using UserRights = std::array<bool, 21>;   // 1..20, entry 0 unused (as in the session)

// The 43 tools that the reset disables, in reset order.
const QStringList& resetTools();

// The flags of a status letter ("A", "R", "N", "B", "C"): one "Y" or "N" per flagged row of the
// enabling table, in table order, the first for the new-company row. Empty for any other letter.
QStringList toolFlags(const QString& status);

// The tools to enable after the reset for the given flags, rights and months processed, in
// table order. A flagged row counts only when its flag is exactly "Y"; a missing flag counts as
// not "Y".
QStringList enableTools(const QStringList& flags, const UserRights& rights, int monthsProcessed);

// The same for a status letter: enableTools(toolFlags(status), ...).
QStringList enabledToolsFor(const QString& status, const UserRights& rights, int monthsProcessed);

// The word of a status letter: "Current", "Revised", "Next FY", "Backup", "Closed"; empty for
// any other letter.
QString statusWord(const QString& status);

// The main window's caption for the open year: "Orvanta (" + company name + "-" + year + " " +
// status word + ")", or "Orvanta" alone when the status is "X" (the open company was deleted).
QString mainCaption(const QString& companyName, const QString& openFiscalYear, const QString& fyStatusText,
                    const QString& fyStatus);

// What a change of the open year does to the main window.
struct ToolbarPlan {
    QString caption;
    bool resetTools = false;     // disable the 43 tools of the reset
    QStringList enable;          // then enable these
    bool closeOtherWindows = false;
    bool markYearOpened = false; // fyOpened becomes true
};

// The plan for the session values of this moment. fyOpened tells whether a year was opened
// before in this run: only then are the other windows closed.
ToolbarPlan planToolbar(const QString& companyName, const QString& openFiscalYear, const QString& fyStatusText,
                        const QString& fyStatus, const UserRights& rights, int monthsProcessed, bool fyOpened);

} // namespace orv
