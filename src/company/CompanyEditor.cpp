/*
 * Saves the company editor's settings and deletes the open company. An update passes from the
 * check of the user's right, through saving on a copied OpenYear, to the session, which takes just
 * the parts that the CompanyUpdate flags report as written. Saving goes from the logo file to the
 * company row to the mask definition, and a changed definition also replaces the open year's mask
 * rows. Deletion removes the list rows in one transaction, then the files, then releases the lock
 * and marks the session as having no open year.
 */
#include "company/CompanyEditor.h"

#include "data/CompanyLock.h"

#include "company/CompanySettings.h"
#include "company/CompanyTables.h"
#include "company/FileStage.h"
#include "company/OperationFailure.h"
#include "data/CompanyLock.h"
#include "data/Database.h"
#include "data/DatabaseKey.h"
#include "data/OpenYear.h"
#include "data/Files.h"
#include "data/Session.h"
#include "data/Values.h"
#include "organisation/MaskTotals.h"

#include <QDir>
#include <optional>

namespace orv {

namespace {
const QString kDeleteTitle = QStringLiteral("Delete Company");
const QString kEditTitle = QStringLiteral("Edit company");
} // namespace

// The name is taken by position, so it must stay the second column of the company table.
std::optional<QString> companyListName(const QString& companyNumber)
{
    Database db = Database::openApp(companyListFileName());
    Recordset rs = db.table("company", "primarykey");
    if (!rs.seek("=", {companyNumber})) return std::nullopt;
    return rs.text(1);
}

namespace {

// The year's mask definition as saving these settings leaves it.
std::array<std::array<int, 4>, 9> definitionOf(const OpenYear& year, int maskSupport, const MaskSegments& segments)
{
    std::array<std::array<int, 4>, 9> definition{};
    // Row 0 keeps its other three numbers, which the settings do not carry, so they cannot show as
    // a change. Each segment is held as use, start, length, size, with use reduced to 0 or 1 as
    // writeMaskDefinition() stores it: a use of 2 against a held 1 is no change.
    definition[0] = year.maskDefinition[0];
    definition[0][0] = maskSupport;
    for (int k = 1; k <= 8; ++k) {
        const MaskSegment& g = segments[size_t(k - 1)];
        definition[size_t(k)] = {g.use == 0 ? 0 : 1, g.start, g.length, g.size};
    }
    return definition;
}

bool definitionChanges(const OpenYear& s, int maskSupport, const MaskSegments& segments)
{
    // The year holds the switch twice, in row 0 and as a field of its own, so both are compared.
    return definitionOf(s, maskSupport, segments) != s.maskDefinition || maskSupport != s.maskSupport;
}

} // namespace

qint64 maskRowsReplaced(int maskSupport, const MaskSegments& segments)
{
    // An unchanged definition answers 0 without opening the year's file.
    if (!definitionChanges(OpenYear::ofSession(), maskSupport, segments)) return 0;
    Database fy = Database::openApp(session().fyDatabaseFile);
    return fy.scalar("SELECT count(*) FROM mask").toLongLong();
}

void saveMaskDefinition(int maskSupport, const MaskSegments& segments)
{
    const OpenYear saved = saveMaskDefinition(OpenYear::ofSession(), maskSupport, segments);
    // Reached only when the save did not throw, which is how a failure leaves the session alone.
    Session& s = session();
    s.maskDefinition = saved.maskDefinition;
    s.maskSupport = saved.maskSupport;
}

OpenYear saveMaskDefinition(const OpenYear& year, int maskSupport, const MaskSegments& segments)
{
    const bool changed = definitionChanges(year, maskSupport, segments);
    // The rebuild reads the new definition from the year it is handed.
    OpenYear s = year;
    s.maskDefinition = definitionOf(year, maskSupport, segments);
    s.maskSupport = maskSupport;
    {
        // The mask rows, with the names given to them in the mask editor, are rebuilt only for
        // a definition that changed their keys, in one transaction that ends after the
        // definition is written: a rebuild or a write that fails keeps the rows as they were.
        std::optional<Database> fy;
        // Declared after fy so that it is destroyed first: the transaction must end while its
        // database is still open.
        std::optional<Transaction> t;
        if (changed) {
            fy.emplace(s.open(s.fyDatabaseFile));
            t.emplace(*fy);
            fy->exec("DELETE FROM mask");
            // Any other switch value leaves the table empty.
            if (maskSupport == 1) rebuildMaskTotals(*fy, s);
        }
        {
            Database db = s.open(s.companyDatabaseFile);
            // Written for an unchanged definition too. An exception here skips the commit below.
            writeMaskDefinition(db, maskSupport, segments);
        }
        if (t) t->commit();
    }
    return s;
}

CompanyUpdate updateCompany(const CompanyEdit& e)
{
    CompanyUpdate update;
    update.messages = refuseCompanyUpdate();
    if (!update.messages.isEmpty()) return update;
    update = runCompanyUpdate(e, OpenYear::ofSession());
    // Called after a failed run too: the flags in update decide what the session takes.
    takeCompanyUpdate(e, update);
    return update;
}

RunMessages refuseCompanyUpdate() { return commandRefusal(QStringLiteral("ID_updateco")); }

void takeCompanyUpdate(const CompanyEdit& e, const CompanyUpdate& update)
{
    Session& s = session();
    // The row can be saved and the mask definition fail afterwards. The session then takes the new
    // name and currencies and keeps its old mask definition.
    if (update.rowWritten) {
        s.companyName = e.name;
        s.budgetCurrency = e.budgetCurrency;
        s.countryCurrency = e.countryCurrency;
        s.transFlag = e.translation;
        s.logoFile = update.logo;
        s.dayLoc = e.dayLoc;
        s.dateFormat = e.dateFormat;
        s.monthLoc = e.monthLoc;
        s.monthFormat = e.monthFormat;
        s.dailyRateFlag = update.dailyRate;
        s.avgRateFlag = update.avgRate;
    }
    if (update.saved) {
        s.maskDefinition = update.maskDefinition;
        s.maskSupport = update.maskSupport;
    }
}

CompanyUpdate runCompanyUpdate(const CompanyEdit& e, const OpenYear& s)
{
    const DatabaseKeyScope key(s.databaseKey, s.settingsFile);
    CompanyUpdate update;
    // Names the work under way for the message in the catch block, so each new value is set before
    // its step starts.
    QString step = "Copying the logo";
    try {
        QString logo = e.logoTitle;
        // Without a newly chosen picture, the logo title held by the editor is stored again.
        if (e.hasPicture && e.logoSource != blank() && !e.logoSource.isEmpty()) {
            logo = companyLogoFileName(s.companyNumber, e.logoSource);
            const QString target = s.appPath + logo;
            // The chosen picture may already be the company's logo file; replacing it by itself is
            // skipped.
            if (!sameFile(e.logoSource, target)) copyPlainFile(e.logoSource, target);
        }
        logo = storedText(logo);
        // At most one of the two is set: translation on with the daily box off gives daily false
        // and avg true, translation off gives false for both.
        const bool daily = e.translation && e.dailyRate;
        const bool avg = e.translation && !e.dailyRate;

        step = "Writing the company's row";
        {
            Database db = s.open(companyListFileName());
            db.exec("UPDATE company SET CoName = ?, CoTransFlag = ?, CoDayLoc = ?, CoDateFormat = ?, CoMonthLoc = ?,"
                    " CoMonthFormat = ?, CoLogoFile = ?, Codailyrate = ?, Coavgrate = ?, CoBudgetCurr = ?,"
                    " CoCountryCurr = ? WHERE CoNumber = ?",
                    {e.name, e.translation, e.dayLoc, e.dateFormat, e.monthLoc, e.monthFormat, logo, daily, avg,
                     e.budgetCurrency, e.countryCurrency, s.companyNumber});
            // An UPDATE that matches no row is no error in SQL, so the count has to tell. SQLite
            // counts matched rows even when their values stay the same, so saving unchanged
            // settings passes.
            if (db.changes() == 0) throw FileError("The company " + s.companyNumber + " is not in the company list.");
        }
        // Set before the mask step, so that a failure there still tells the caller what the row
        // now holds.
        update.rowWritten = true;
        update.logo = logo;
        update.dailyRate = daily;
        update.avgRate = avg;

        step = "Saving the mask definition";
        const OpenYear saved = saveMaskDefinition(s, e.maskSupport, e.segments);
        update.maskDefinition = saved.maskDefinition;
        update.maskSupport = saved.maskSupport;
    } catch (const std::exception& ex) {
        reportFailure(update.messages, kEditTitle, "The company could not be updated.\r\nStep: " + step, ex);
        return update;
    }
    update.saved = true;
    return update;
}

RunMessages refuseCompanyDeletion()
{
    RunMessages refusal;
    if (session().companyNumber == "001") refusal.add("Can not delete Tutorial company!", MsgIcon::None, kDeleteTitle);
    return refusal;
}

QString companyDeletionTitle() { return kDeleteTitle; }

QString companyDeletionQuestion() { return QStringLiteral("Are you sure you want to delete this Company"); }

CompanyDeletion deleteCompany()
{
    CompanyDeletion result;
    // Deleting asks for the same right as updating.
    result.messages = commandRefusal(QStringLiteral("ID_updateco"));
    if (!result.messages.isEmpty()) return result;
    Session& s = session();
    // Repeats the test of refuseCompanyDeletion() for a caller that did not ask it; deleted stays
    // false and there is no message.
    if (s.companyNumber == "001") return result;   // the tutorial company always exists
    QStringList files;
    try {
        Database db = Database::openApp(companyListFileName());
        Transaction t(db);
        // The names come from rows about to be deleted, so they are collected first. A stored
        // F0011992R gives the application path followed by F0011992R.mdb.
        for (Recordset rs = db.query("SELECT fyfilename FROM fiscalyear WHERE fyconumber = ?", {s.companyNumber});
             !rs.eof(); rs.moveNext())
            files << s.appPath + rs.text(0).trimmed() + ".mdb";
        db.exec("DELETE FROM company WHERE CoNumber = ?", {s.companyNumber});
        db.exec("DELETE FROM fiscalyear WHERE fyconumber = ?", {s.companyNumber});
        // The files are deleted after this commit, because a rollback can bring back rows but not
        // files.
        t.commit();
    } catch (const std::exception& e) {
        reportFailure(result.messages, kDeleteTitle, "The company was not deleted: nothing was changed.", e);
        return result;
    }
    files << s.appPath + s.companyDatabaseFile;

    QStringList left;
    for (const QString& f : files) {
        // Caught for each file, so that one in use does not keep the others from being deleted. A
        // file that is already missing is passed over without a message.
        try {
            if (fileExists(f)) deleteFile(f);
        } catch (const FileError&) {
            left << QDir::toNativeSeparators(f);
        }
    }
    // Nobody can have the company open any more: its lock goes with it, so that a company of this
    // number can be made again, by this run or another one.
    CompanyLock::releaseKept(s.companyNumber);
    s.companyName = " ";
    s.fyStatusText = " ";
    s.openFiscalYear = " ";
    s.fyStatus = "X";
    if (!left.isEmpty())
        result.messages.add("The company was deleted, but these files could not be deleted:\r\n" + left.join("\r\n"),
                            MsgIcon::Exclamation, kDeleteTitle);
    // True with files left over as well, because the company's rows are gone.
    result.deleted = true;
    return result;
}

} // namespace orv
