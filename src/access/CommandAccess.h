#pragma once
#include "platform/RunMessages.h"

#include <QString>
#include <QStringList>
#include <array>

namespace orv {

// Who may do what: one table of the commands that depend on the open fiscal year's status, the
// user's rights and the months with imported actual amounts. The main window's tool bar is
// enabled from it, and every window and run that serves one of its commands asks it before it
// opens or changes anything.

using UserRights = std::array<bool, 21>;   // 1..20, entry 0 unused (as in the session)

// Caption of right k (1..16), as the security windows show it.
QString rightCaption(int k);

// The word of a status letter: "Current", "Revised", "Next FY", "Backup", "Closed"; empty for
// any other letter.
QString statusWord(const QString& status);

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

// Who may run a command at this moment, from the same table that enables the tools: the user's
// right, the open year's status and the months test of the tool's row. Tools that the reset
// never touches (new company, the Finance tools) need only their right, as on the tool bar;
// before the first year is opened the reset tools that the tool bar starts enabled need only
// their right; after the open company was deleted none of the reset tools may run.
struct CommandAccess {
    bool allowed = true;
    QString message;   // why not: the missing right, the year's status or the months
};
CommandAccess commandAccess(const QString& toolId, const QString& status, const UserRights& rights,
                            int monthsProcessed);
// The same for the session of this moment.
CommandAccess commandAccess(const QString& toolId);
// True when the command may run; otherwise adds why to messages (exclamation, title "Orvanta") and
// is false. Runs call it before they change anything; windows before they open or start a run
// call the form that says why at once (access/ui/RequireCommand.h).
bool requireCommand(const QString& toolId, RunMessages& messages);
// The tool whose row governs a window ("FrmbudCalc" -> "ID_BudgetCalc"); empty for a window
// that no row of the table governs. The new-year window serves the new-company command while
// the session's newFyMode is "NC".
QString commandOfWindow(const QString& windowName);

} // namespace orv
