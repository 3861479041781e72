/*
 * Settles at opening a rebuild that the year still owes. The debt is read first, the work runs
 * inside rebuildOrOwe, which gets the failure texts and the message box to ask with, and the debt
 * is cleared after success.
 */
#include "shell/OwedRebuildAtOpening.h"

#include "budget/AccountTotals.h"
#include "common/YearSettings.h"
#include "data/Database.h"
#include "data/Session.h"
#include "organisation/MaskTotals.h"
#include "organisation/OwedRebuild.h"
#include "organisation/Rollups.h"
#include "platform/Desktop.h"

namespace orv {

void rebuildOwedTables()
{
    // A reference, not a copy: maskSupport is read after loadYearSettings has run and must show
    // the session as it is then.
    const Session& s = session();
    const QString yearFile = s.fyDatabaseFile;
    const OwedRebuild owed = owedRebuild(yearFile);
    if (owed == OwedRebuild::None) return;
    const QString title = QStringLiteral("Open Fiscal Year");
    const bool rebuilt = rebuildOrOwe(
        yearFile,
        [&] {
            // The year's processed months and mask definition, which the totals follow.
            loadYearSettings();
            // Mask totals and roll-ups are rebuilt for either kind of debt, the account totals
            // just when they are owed, and before the transaction opens.
            if (owed == OwedRebuild::AccountTotals) recomputeAccountTotals();
            Database db = Database::openApp(yearFile);
            Transaction tx(db);
            // Without mask support the year keeps no mask totals.
            if (s.maskSupport == 1) rebuildMaskTotals(db);
            else db.exec("DELETE FROM mask");
            rebuildRollups(db);
            tx.commit();
        },
        "The roll-up tables of the fiscal year " + yearFile +
            ", whose rebuild after its last changes had failed, could not be rebuilt at its opening.",
        "The fiscal year is open; its roll-up tables still hold what they held before those changes.", title,
        [](const RunMessage& m) { return msgBox(m.text, m.buttons, m.kind, m.title); });
    // Leaving here keeps the debt recorded, so the next opening finds it again.
    if (!rebuilt) return;
    clearOwedRebuild(yearFile, owed);
    msgBox("The roll-up tables of the fiscal year " + yearFile +
               " were rebuilt: their rebuild after the year's last changes had failed.",
           MsgButtons::Ok, MsgIcon::Information, title);
}

} // namespace orv
