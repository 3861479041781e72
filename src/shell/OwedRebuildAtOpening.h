#pragma once

namespace orv {

// Run once a fiscal year was opened (the session names it): when the year owes a rebuild of
// its derived tables (owedRebuild), makes it (the account totals when they are owed, then the
// mask totals and the roll-ups, in one transaction) and says so. A rebuild that fails again is
// offered again, and left to the next opening when the user declines.
void rebuildOwedTables();

} // namespace orv
