#pragma once
#include <QString>

namespace orv {

// Writes the history of the year being closed into the company database: the rows of the
// company and openFiscalYear are deleted, then one row per key (company, center, account, "001",
// currentFy) from accounts, summary, virtual, corporate and mask in that order (company-wide
// and mask rows in the all-zero center), each with the source row's year-to-date actual and
// year budget; a key already written keeps its first row. Drives the history bars
// handed to the run (ProgressBar1 and ProgressBar2 of the year-close window). The delete and the inserts form one
// transaction: an interrupted run leaves the former history in place. companyFile, when given,
// is the full path of a copy of the company database to write instead of the session's.
void buildHistoryRows(const QString& companyFile = {});
// The same for the year a run was handed (on any thread: it reads no session).
struct OpenYear;
void buildHistoryRows(const OpenYear& year, const QString& companyFile);

} // namespace orv
