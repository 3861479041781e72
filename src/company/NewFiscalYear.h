#pragma once
#include "company/FyOptions.h"

#include <QString>
#include <optional>

namespace orv {

struct NewCompanySetup;
struct OpenYear;

// The Keep boxes of the new-year window: a table whose box is off is emptied in the new file.
struct KeepTables {
    bool budgetRules = true;   // ChkBD
    bool wedRules = true;      // Chkwed
    bool corpGroups = true;    // ChkCG: groups above "003" kept, totals kept
    bool persGroups = true;    // ChkPG
    bool subjects = true;      // Chkst: subjects above "0000000" kept
    bool costCenters = true;   // Chkcc
    bool formulas = true;      // Chkft
    bool accounts = true;      // Chkac
    bool payroll = true;       // Chkpy
};

// A new fiscal year: a revised current year ("R", same year) or a next year ("N", year + 1)
// of the open company, copied from its current-year file; or, with a company setup, the first
// current year ("A") of a new company, copied with the company database from the tutorial
// company's files.
struct NewYearRequest {
    QString companyNumber;
    QString companyName;
    QString year;
    QString status;            // "R", "N"; "A" for a new company
    FyOptionFields options;    // the option fields as saved (empty boxes already " ")
    bool bonusChecked = false; // "Bonus accounts": the Bonus rows take the two accounts
    KeepTables keep;
    const NewCompanySetup* company = nullptr;
};

enum class NewYearOutcome {
    Created,   // the year (and company) exists and is open in the session
    Refused,   // a check refused, or the user declined to overwrite; nothing changed
    Failed     // a step failed and was reported; nothing changed
};

// Creates the year. The refusals come first ("Database for the this year does not exist.",
// "Database for this Fiscal year already exist.Overwrite?"). The new files are built whole
// under temporary names and take their places together; only then are the rows written in one
// transaction (for a new company its company row, the year's row replacing a row of the same
// key, and the previously open company marked available). A failure at any point leaves the
// files and rows as they were and is reported. On success the session opens the new year.
NewYearOutcome createFiscalYear(const NewYearRequest& request);
// The same in two halves. The first shows the refusals and asks the questions before anything
// changes; it gives the refusal, or nothing when the run may go on. The second builds the files
// and rows; it asks nothing and may run on a worker thread of its own (its messages then show
// on the application's thread, see msgBox).
std::optional<NewYearOutcome> refuseFiscalYear(const NewYearRequest& request);
NewYearOutcome runNewFiscalYear(const NewYearRequest& request);
// The second half in two parts, for a run on a worker: the files and rows, made from the open
// year its window handed over (reading no session); then, on the window's thread once the run
// created them, the session opens the new year (and company) and reads its settings.
NewYearOutcome runNewFiscalYear(const NewYearRequest& request, const OpenYear& year);
void openCreatedYear(const NewYearRequest& request);

// The template files of a new company.
QString companyTemplateFileName();      // "DBCT001.mdb"
QString firstYearTemplateFileName();    // "F0011992A.mdb"
// The empty year the program ships: the tables and indexes of a fiscal-year file with the rows
// every year holds, as a new company's year made from the tutorial year has them. A new
// company's first year is copied from it when the tutorial company's year file is not there
// (its close renames it).
QString emptyYearFileName();            // "EmptyYear.mdb"

} // namespace orv
