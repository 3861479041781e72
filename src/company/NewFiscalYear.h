#pragma once
#include "company/FyOptions.h"
#include "platform/RunMessages.h"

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
    // The overwrite questions the user answered Ok, in the order the checks ask them (the year's
    // file, then a new company's database): a file already there is replaced only so.
    int overwritesAllowed = 0;
};

enum class NewYearOutcome {
    Created,   // the year (and company) exists and is open in the session
    Refused,   // a check refused, or the user declined to overwrite; nothing changed
    Failed     // a step failed and was reported; nothing changed
};

// What the checks before a new year's run found: a refusal (its message in messages), or a
// question for the window to ask (Ok and Cancel): on Ok it counts the answer in the request's
// overwritesAllowed and checks again, on Cancel the year is not created. Neither: the run may go on.
struct NewYearCheck {
    bool refused = false;
    RunMessages messages;
    std::optional<RunMessage> question;
};

// What a run that creates a year did, and what it has to say, for its window to say.
struct NewYearResult {
    NewYearOutcome outcome = NewYearOutcome::Failed;
    RunMessages messages;
};

// Creates the year. The checks come first ("Database for the this year does not exist.", and
// "Database for this Fiscal year already exist.Overwrite?" for a file already there, which is
// replaced only when the request allows it). The new files are built whole under temporary
// names and take their places together; only then are the rows written in one transaction (for
// a new company its company row, the year's row replacing a row of the same key, and the
// previously open company marked available). A failure at any point leaves the files and rows
// as they were. On success the session opens the new year. Without a window to ask, an overwrite
// the request does not allow refuses. What it has to say is added to said when given.
NewYearOutcome createFiscalYear(const NewYearRequest& request, RunMessages* said = nullptr);
// The same in parts. The first is the checks on the open year, before anything changes. The
// second builds the files and rows from the open year its window handed over (reading no
// session): it asks nothing and may run on a worker thread of its own. The third, on the
// window's thread once the run created them, opens the new year (and company) in the session
// and reads its settings; it gives what that has to say.
NewYearCheck checkFiscalYear(const NewYearRequest& request);
NewYearResult runNewFiscalYear(const NewYearRequest& request, const OpenYear& year);
RunMessages openCreatedYear(const NewYearRequest& request);

// The template files of a new company.
QString companyTemplateFileName();      // "DBCT001.mdb"
QString firstYearTemplateFileName();    // "F0011992A.mdb"
// The empty year the program ships: the tables and indexes of a fiscal-year file with the rows
// every year holds, as a new company's year made from the tutorial year has them. A new
// company's first year is copied from it when the tutorial company's year file is not there
// (its close renames it).
QString emptyYearFileName();            // "EmptyYear.mdb"

} // namespace orv
