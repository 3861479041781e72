#pragma once
#include "access/CommandAccess.h"

#include <QString>
#include <QStringList>

namespace orv {

// Which tools of the main window are offered for the open fiscal year: the year's status letter
// decides which groups of tools apply, the user's rights which of them the user may run, and the
// number of months with imported actuals the tools that need actual data. Tool IDs are returned
// as the enabling passes them; the main window looks them up without regard to case.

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

// The commands that close the other windows of the program, or change what they show: they leave
// or change the open year or company, or need its databases free. The text is what the user is
// told to do once a run going on has ended ("Open another year"); empty for the other commands.
// The program's end (File > Exit) closes every window as well, asking instead.
QString windowClosingCommand(const QString& toolId);

} // namespace orv
