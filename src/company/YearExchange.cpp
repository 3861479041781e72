#include "company/YearExchange.h"

#include "budget/HistoryRows.h"
#include "company/CompanyTables.h"
#include "company/FileStage.h"
#include "company/OperationFailure.h"
#include "data/Database.h"
#include "data/DatabaseKey.h"
#include "data/Files.h"
#include "data/Months.h"
#include "data/OpenYear.h"
#include "data/Session.h"
#include "organisation/MaskTotals.h"
#include "organisation/OwedRebuild.h"
#include "organisation/Rollups.h"
#include "platform/Clock.h"
#include "platform/Progress.h"
#include "common/YearSettings.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace orv {

namespace {

bool seekYear(Recordset& rs, const QString& co, const QString& year, const QString& status)
{
    return rs.seek("=", {co, year, status});
}

bool yearRowExists(const OpenYear& open, const QString& co, const QString& year, const QString& status)
{
    Database db = open.open(companyListFileName());
    Recordset rs = db.table("fiscalyear", "primarykey");
    return seekYear(rs, co, year, status);
}

// Changes the company list's fiscal-year rows in one transaction: change receives the list, its
// fiscalyear table in key order and the time stamp of the change.
void changeYearRows(const OpenYear& open, const std::function<void(Database&, Recordset&, const QString& now)>& change)
{
    const QString now = dateTimeText(clockNow());
    Database db = open.open(companyListFileName());
    Transaction t(db);
    Recordset rs = db.table("fiscalyear", "primarykey");
    change(db, rs, now);
    t.commit();
}

// Gives the row a new status letter and the file name that goes with it.
void restatus(Recordset& rs, const QString& status, const QString& fileStem, const QString& now)
{
    rs.edit();
    rs.setValue(2, status);
    rs.setValue("fyfilename", fileStem);
    rs.setValue("fylastupdated", now);
    rs.update();
}

// The company's contracts take the values of the year that becomes current; a failure is
// told with failureText (the year's files and rows stand as they are).
void updateContracts(RunMessages& messages, const OpenYear& s, const QString& flagColumn, const QString& title,
                     const QString& failureText)
{
    try {
        Database db = s.open(s.companyDatabaseFile);
        db.exec("UPDATE Contracts SET ctamountContracted = ctamountrevised, ctincurrentfy = " + flagColumn +
                    " WHERE ctcompany = ?",
                {s.companyNumber});
    } catch (const std::exception& e) {
        reportFailure(messages, title, failureText, e);
    }
}

// Deletes files whose rows are gone; a file that cannot be deleted is told, not undone.
void deleteLeftovers(RunMessages& messages, const QStringList& paths, const QString& title)
{
    QStringList left;
    for (const QString& p : paths) {
        try {
            deleteFile(p);
        } catch (const FileError&) {
            left << QDir::toNativeSeparators(p);
        }
    }
    if (!left.isEmpty())
        messages.add("These files are no longer used but could not be deleted:\r\n" + left.join("\r\n"),
                     MsgIcon::Exclamation, title);
}

void reloadYear(RunMessages& messages, const QString& title)
{
    // The settings are the session's: read on the window's thread once the run has ended.
    try {
        loadYearSettings();
    } catch (const std::exception& e) {
        reportFailure(messages, title, "The settings of the fiscal year could not be read.", e);
    }
}

void refuse(RunMessages& messages, const QString& title, const QString& what, const QString& why)
{
    messages.add(what + "\r\n" + why, MsgIcon::Critical, title);
}

// The files and the company list's row of (co, year, status) that an exchange starts from; a
// missing one refuses the exchange with its message (yearWord names the row: "revised", "next").
bool startingPointThere(RunMessages& messages, const OpenYear& open, const QString& title, const QString& notDone, const QStringList& files,
                        const QString& co, const QString& year, const QString& status, const QString& yearWord)
{
    for (const QString& f : files)
        if (!fileExists(f)) {
            refuse(messages, title, notDone, "The file " + QFileInfo(f).fileName() + " does not exist.");
            return false;
        }
    if (!yearRowExists(open, co, year, status)) {
        refuse(messages, title, notDone, "The company list has no " + yearWord + " year " + year + " for company " + co + ".");
        return false;
    }
    return true;
}

} // namespace

YearRunResult replaceCurrentYear()
{
    const OpenYear year = OpenYear::ofSession();
    if (RunMessages refusal = refuseYearReplacement(); !refusal.isEmpty())
        return YearRunResult{false, year, QStringLiteral("Replace current year"), refusal};
    YearRunResult r = runYearReplacement(year);
    r.messages.append(openYearLeft(r));
    return r;
}

RunMessages refuseYearReplacement() { return commandRefusal(QStringLiteral("ID_ReplaceCFY")); }

YearRunResult runYearReplacement(const OpenYear& year0)
{
    const DatabaseKeyScope key(year0.databaseKey, year0.settingsFile);
    const QString title = QStringLiteral("Replace current year");
    const QString notDone = QStringLiteral("The current fiscal year was not replaced: nothing was changed.");
    YearRunResult result{false, year0, title, {}};
    OpenYear& s = result.year;
    const QString stem = s.fyDatabaseFile.left(8);
    const QString co = s.fyDatabaseFile.mid(1, 3);
    const QString year = s.fyDatabaseFile.mid(4, 4);
    const QString current = s.appPath + stem + "A.mdb";
    const QString backup = s.appPath + stem + "B.mdb";
    const QString revised = s.appPath + stem + "R.mdb";

    QString step = "Checking the files and rows";
    try {
        if (!startingPointThere(result.messages, s, title, notDone, {current, revised}, co, year, "R", "revised")) return result;
        FileStage stage;
        step = "Copying the current year to the backup";
        copyDatabase(current, stage.stage(backup), false);
        step = "Copying the revised year to the current year";
        copyDatabase(revised, stage.stage(current), false);
        step = "Placing the new files";
        stage.place();
        step = "Writing the rows of " + companyListFileName();
        changeYearRows(s, [&](Database&, Recordset& rs, const QString& now) {
            if (seekYear(rs, co, year, "B")) rs.deleteRow();
            if (seekYear(rs, co, year, "A")) restatus(rs, "B", stem + "B", now);
            if (!seekYear(rs, co, year, "R")) throw FileError("The revised year's row disappeared.");
            restatus(rs, "A", stem + "A", now);
        });
        stage.commit();
    } catch (const std::exception& e) {
        reportFailure(result.messages, title, notDone + "\r\nStep: " + step, e);
        return result;
    }

    deleteLeftovers(result.messages, {revised}, title);
    s.fyStatus = "A";
    s.fyStatusText = "Current";
    s.fyDatabaseFile = stem + "A.mdb";
    updateContracts(result.messages, s, "ctinrevisedfy", title, "The current year was replaced, but the contracts keep their former amounts.");
    result.done = true;
    return result;
}

RunMessages openYearLeft(const YearRunResult& result)
{
    RunMessages messages;
    if (!result.done) return messages;
    result.year.putInto(session());
    reloadYear(messages, result.title);
    return messages;
}

CloseConditions closeConditions()
{
    const Session& s = session();
    const QString nextYear = s.nextYear.isEmpty() ? Session::nextYearOf(s.openFiscalYear) : s.nextYear;
    CloseConditions c;
    c.nextYearFile = fileExists(s.appPath + s.fyDatabaseFile.left(4) + nextYear + "N.mdb");
    c.twelveMonths = s.monthsProcessed == 12;
    return c;
}

YearRunResult closeCurrentYear(const YearCloseOptions& options)
{
    const OpenYear year = OpenYear::ofSession();
    if (RunMessages refusal = refuseYearClose(); !refusal.isEmpty())
        return YearRunResult{false, year, QStringLiteral("Close Current Fiscal Year"), refusal};
    YearRunResult r = runYearClose(year, options);
    r.messages.append(openYearLeft(r));
    return r;
}

RunMessages refuseYearClose() { return commandRefusal(QStringLiteral("ID_CloseCFY")); }

YearRunResult runYearClose(const OpenYear& year0, const YearCloseOptions& options)
{
    const DatabaseKeyScope key(year0.databaseKey, year0.settingsFile);
    // The history and the rebuilds drive the bars handed to the run.
    const ProgressScope bars(RunBars{.rollups = options.bars, .maskTotals = options.bars, .history = options.bars});
    const std::function<void(int)>& stepStarted = options.stepStarted;
    const QString title = QStringLiteral("Close Current Fiscal Year");
    const QString notDone = QStringLiteral("The fiscal year was not closed: its files and rows are as they were.");
    auto tick = [&](int k) {
        if (stepStarted) stepStarted(k);
    };
    YearRunResult result{false, year0, title, {}};
    OpenYear& s = result.year;
    const QString stem = s.fyDatabaseFile.left(8);
    const QString prefix = s.fyDatabaseFile.left(4);
    const QString co = s.fyDatabaseFile.mid(1, 3);
    const QString year = s.fyDatabaseFile.mid(4, 4);
    const QString nextYear = s.yearAfter();
    const QString current = s.appPath + stem + "A.mdb";
    const QString backup = s.appPath + stem + "B.mdb";
    const QString closed = s.appPath + stem + "C.mdb";
    const QString revised = s.appPath + stem + "R.mdb";
    const QString nextFile = s.appPath + prefix + nextYear + "N.mdb";
    const QString newCurrent = s.appPath + prefix + nextYear + "A.mdb";

    QString step = "Checking the files and rows";
    bool revisedRow = false;
    try {
        if (!startingPointThere(result.messages, s, title, notDone, {current, nextFile}, co, nextYear, "N", "next")) return result;
        FileStage stage;
        tick(1);
        step = "Saving a backup copy of the current fiscal year";
        copyDatabase(current, stage.stage(backup), false);
        tick(2);
        step = "Building the history";
        // Into a copy of the company database that takes its place with the other new files,
        // so that a close that fails later leaves the former history too.
        const QString companyFile = s.file(s.companyDatabaseFile);
        const QString companyTemp = stage.stage(companyFile);
        copyDatabase(companyFile, companyTemp, isProtectedFile(companyFile));
        buildHistoryRows(s, companyTemp);
        tick(3);
        step = "Preparing the new current fiscal year";
        const QString newTemp = stage.stage(newCurrent);
        copyDatabase(nextFile, newTemp, false);
        {
            Database fy(newTemp, false);
            QStringList zero{"yeartodateactual = 0", "yeartodatebudget = 0", "moavgytd = 0"};
            for (int m = 1; m <= 12; ++m) zero << actualColumn(m) + " = 0";
            fy.exec("UPDATE accounts SET " + zero.join(", "));
            fy.exec("DELETE FROM voucher");
        }
        tick(4);
        step = "Saving the closed copy of the fiscal year";
        copyDatabase(current, stage.stage(closed), false);
        step = "Placing the new files";
        stage.place();
        step = "Writing the rows of " + companyListFileName();
        changeYearRows(s, [&](Database& db, Recordset& rs, const QString& now) {
            for (const char* gone : {"B", "C"})
                if (seekYear(rs, co, year, gone)) rs.deleteRow();
            if (seekYear(rs, co, year, "A")) restatus(rs, "C", stem + "C", now);
            if (seekYear(rs, co, year, "R")) {
                revisedRow = true;
                rs.deleteRow();
            }
            if (!seekYear(rs, co, nextYear, "N")) throw FileError("The next year's row disappeared.");
            rs.edit();
            rs.setValue(2, "A");
            rs.setValue("fyfilename", prefix + nextYear + "A");
            rs.setValue("fyFiscalyear", nextYear);
            rs.setValue("fylastupdated", now);
            rs.setValue("fymonthsprocessed", 0);
            for (int m = 1; m <= 12; ++m) rs.setValue(16 + m, false);
            rs.update();
            db.exec("UPDATE company SET CoCurrentFY = ? WHERE CoNumber = ?", {nextYear, co});
        });
        stage.commit();
    } catch (const std::exception& e) {
        reportFailure(result.messages, title, notDone + "\r\nStep: " + step, e);
        return result;
    }

    QStringList leftovers{current, nextFile};
    if (revisedRow) leftovers << revised;
    deleteLeftovers(result.messages, leftovers, title);
    s.currentFy = nextYear;
    s.fyStatus = "A";
    s.fyStatusText = "Current";
    s.openFiscalYear = nextYear;
    s.fyDatabaseFile = prefix + nextYear + "A.mdb";

    tick(5);
    updateContracts(result.messages, s, "ctinNextfy", title, "The fiscal year was closed, but the contracts keep their former amounts.");
    // The mask totals first: the roll-ups end with their success message, which only a
    // complete rebuild may show (a year without accounts has no roll-ups and no message).
    // A rebuild that fails is offered again; one the user leaves is owed by the new year, which
    // rebuilds its roll-ups when it is next opened (the question says so).
    // The new year's file by its full path: the mark of a rebuild owed is made beside it.
    bool rolledUp = false;
    const bool rebuilt = rebuildOrOwe(
        s.file(s.fyDatabaseFile),
        [&] {
            rolledUp = false;
            if (s.maskSupport == 1) rebuildMaskTotals(s);
            Database fy = s.open(s.fyDatabaseFile);
            Transaction tx(fy);
            if (!rebuildRollups(fy, s.monthsProcessed)) return;
            tx.commit();
            rolledUp = true;
        },
        "The fiscal year was closed, but the roll-up tables of the new current year could not be rebuilt.",
        "The closed year, its history and the new current year are stored.", title,
        options.ask ? options.ask : AskUser([&result](const RunMessage& m) {
            // nobody to ask: the rebuild is left owed, and what could not be marked is said after
            if (m.buttons == MsgButtons::Ok) result.messages.list.append(m);
            return MsgResult::Cancel;
        }));
    if (rebuilt && rolledUp)
        result.messages.add("Database update successfully completed!", MsgIcon::None, "Database update");
    s.monthsProcessed = 0;
    result.done = true;
    return result;
}

} // namespace orv
