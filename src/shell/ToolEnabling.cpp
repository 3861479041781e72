/*
 * Works out what the main window does when the open year changes, without touching the window
 * itself. planToolbar collects the caption, the tools to enable and the window handling into one
 * plan; windowClosingCommand is a separate lookup that depends on nothing but the tool ID.
 */
#include "shell/ToolEnabling.h"

#include <QHash>

namespace orv {

QString mainCaption(const QString& companyName, const QString& openFiscalYear, const QString& fyStatusText,
                    const QString& fyStatus)
{
    if (fyStatus == "X") return QStringLiteral("Orvanta");
    return "Orvanta (" + companyName + "-" + openFiscalYear + " " + fyStatusText + ")";
}

ToolbarPlan planToolbar(const QString& companyName, const QString& openFiscalYear, const QString& fyStatusText,
                        const QString& fyStatus, const UserRights& rights, int monthsProcessed, bool fyOpened)
{
    ToolbarPlan plan;
    plan.caption = mainCaption(companyName, openFiscalYear, fyStatusText, fyStatus);
    if (fyStatus == "X") {
        // The open company was deleted: everything of the reset goes, no window is closed.
        plan.resetTools = true;
        return plan;
    }
    // A letter without a status word leaves the tools as they are, but the caption and the two
    // settings below still apply.
    if (!statusWord(fyStatus).isEmpty()) {
        plan.resetTools = true;
        plan.enable = enableTools(toolFlags(fyStatus), rights, monthsProcessed);
    }
    plan.closeOtherWindows = fyOpened;
    plan.markYearOpened = true;
    return plan;
}

QString windowClosingCommand(const QString& toolId)
{
    static const QHash<QString, QString> then{
        {"ID_Open", "Open another year"},
        {"ID_NewCo", "Create the new company"},
        {"ID_NewFiscalYear", "Create the new fiscal year"},
        {"ID_UpdateFy", "Update the fiscal year"},
        {"ID_updateco", "Update the company"},
        {"ID_CloseCFY", "Close the year"},
        {"ID_ReplaceCFY", "Replace the current year"},
        {"ID_Repair", "Compact the databases"},
        {"ID_Upload", "Upload the databases"},
    };
    // The ID must match in case as well; one that is not in the table gives an empty string.
    return then.value(toolId);
}

} // namespace orv
