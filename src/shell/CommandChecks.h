#pragma once
#include <QString>

namespace orv {

// The checks that some commands of the main window make before they show their window: the
// window is shown only when the table it browses has rows. Each check opens the database it
// needs, counts and closes it again. Database failures pass to the caller as DbError.

struct CheckOutcome {
    bool pass = true;   // show the window
    QString message;    // otherwise: the exclamation message and its title
    QString title;
};

// Company totals and the two rankings need rows in "Corporate" of the open fiscal year.
// toolId is "ID_Contrib", "ID_Top20" or "ID_ViewCorp".
CheckOutcome checkCorporate(const QString& toolId);
// The cost-center totals need rows in "CostCenterTots".
CheckOutcome checkCostCenterTotals();
// The summary view needs rows in "summary" or "Virtual"; on success *summaryFilter is the kind of
// centers the view lists.
CheckOutcome checkSummaryView(QString* summaryFilter);
// The contract editor needs contracts of the open company in its company database.
CheckOutcome checkContracts();

// The summary view's filter from the counts of summary (S) and virtual (V) centers: "V" when S
// is 0, "S" when V is 2 or less, else "A"; empty when both are 0.
QString summaryFilterFor(qint64 summaryRows, qint64 virtualRows);

} // namespace orv
