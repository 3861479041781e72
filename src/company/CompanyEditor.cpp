#include "company/CompanyEditor.h"

#include "access/CommandAccess.h"
#include "company/CompanySettings.h"
#include "company/CompanyTables.h"
#include "company/FileStage.h"
#include "company/OperationFailure.h"
#include "data/Database.h"
#include "data/Files.h"
#include "data/Session.h"
#include "data/Values.h"
#include "organisation/MaskTotals.h"
#include "organisation/OwedRebuild.h"
#include "platform/Desktop.h"

#include <QDir>

namespace orv {

namespace {
const QString kDeleteTitle = QStringLiteral("Delete Company");
const QString kEditTitle = QStringLiteral("Edit company");
} // namespace

std::optional<QString> companyListName(const QString& companyNumber)
{
    Database db = Database::openApp(companyListFileName());
    Recordset rs = db.table("company", "primarykey");
    if (!rs.seek("=", {companyNumber})) return std::nullopt;
    return rs.text(1);
}

void saveMaskDefinition(int maskSupport, const MaskSegments& segments)
{
    Session& s = session();
    {
        Database db = Database::openApp(s.companyDatabaseFile);
        writeMaskDefinition(db, maskSupport, segments);
    }
    s.maskDefinition[0][0] = maskSupport;
    for (int k = 1; k <= 8; ++k) {
        const MaskSegment& g = segments[k - 1];
        s.maskDefinition[k] = {g.use == 0 ? 0 : 1, g.start, g.length, g.size};
    }
    s.maskSupport = maskSupport;
    // The year's mask totals follow the definition stored above: emptied, and rebuilt with mask
    // support, in one transaction. A rebuild that fails is offered again; one the user leaves
    // is owed by the year, which rebuilds them when it is next opened (the question says so).
    rebuildOrOwe(
        s.fyDatabaseFile,
        [&] {
            Database fy = Database::openApp(s.fyDatabaseFile);
            Transaction t(fy);
            fy.exec("DELETE FROM mask");
            if (maskSupport == 1) rebuildMaskTotals(fy);
            t.commit();
        },
        "The mask totals of the fiscal year could not be rebuilt for the new mask definition.",
        "The company's settings and its mask definition are stored.", kEditTitle);
}

bool updateCompany(const CompanyEdit& e) { return mayUpdateCompany() && runCompanyUpdate(e); }

bool mayUpdateCompany() { return requireCommand(QStringLiteral("ID_updateco")); }

bool runCompanyUpdate(const CompanyEdit& e)
{
    Session& s = session();
    QString step = "Copying the logo";
    try {
        QString logo = e.logoTitle;
        if (e.hasPicture && e.logoSource != blank() && !e.logoSource.isEmpty()) {
            logo = companyLogoFileName(s.companyNumber, e.logoSource);
            const QString target = s.appPath + logo;
            if (!sameFile(e.logoSource, target)) copyPlainFile(e.logoSource, target);
        }
        logo = storedText(logo);
        const bool daily = e.translation && e.dailyRate;
        const bool avg = e.translation && !e.dailyRate;

        step = "Writing the company's row";
        {
            Database db = Database::openApp(companyListFileName());
            db.exec("UPDATE company SET CoName = ?, CoTransFlag = ?, CoDayLoc = ?, CoDateFormat = ?, CoMonthLoc = ?,"
                    " CoMonthFormat = ?, CoLogoFile = ?, Codailyrate = ?, Coavgrate = ?, CoBudgetCurr = ?,"
                    " CoCountryCurr = ? WHERE CoNumber = ?",
                    {e.name, e.translation, e.dayLoc, e.dateFormat, e.monthLoc, e.monthFormat, logo, daily, avg,
                     e.budgetCurrency, e.countryCurrency, s.companyNumber});
            if (db.changes() == 0) throw FileError("The company " + s.companyNumber + " is not in the company list.");
        }
        s.companyName = e.name;
        s.budgetCurrency = e.budgetCurrency;
        s.countryCurrency = e.countryCurrency;
        s.transFlag = e.translation;
        s.logoFile = logo;
        s.dayLoc = e.dayLoc;
        s.dateFormat = e.dateFormat;
        s.monthLoc = e.monthLoc;
        s.monthFormat = e.monthFormat;
        s.dailyRateFlag = daily;
        s.avgRateFlag = avg;

        step = "Saving the mask definition";
        saveMaskDefinition(e.maskSupport, e.segments);
    } catch (const std::exception& ex) {
        reportFailure(kEditTitle, "The company could not be updated.\r\nStep: " + step, ex);
        return false;
    }
    return true;
}

bool confirmCompanyDeletion()
{
    if (session().companyNumber == "001") {
        msgBox("Can not delete Tutorial company!", MsgButtons::Ok, MsgIcon::None, kDeleteTitle);
        return false;
    }
    return msgBox("Are you sure you want to delete this Company", MsgButtons::OkCancel, MsgIcon::None, kDeleteTitle) ==
           MsgResult::Ok;
}

bool deleteCompany()
{
    if (!requireCommand(QStringLiteral("ID_updateco"))) return false;
    Session& s = session();
    if (s.companyNumber == "001") return false;   // the tutorial company always exists
    QStringList files;
    try {
        Database db = Database::openApp(companyListFileName());
        Transaction t(db);
        for (Recordset rs = db.query("SELECT fyfilename FROM fiscalyear WHERE fyconumber = ?", {s.companyNumber});
             !rs.eof(); rs.moveNext())
            files << s.appPath + rs.text(0).trimmed() + ".mdb";
        db.exec("DELETE FROM company WHERE CoNumber = ?", {s.companyNumber});
        db.exec("DELETE FROM fiscalyear WHERE fyconumber = ?", {s.companyNumber});
        t.commit();
    } catch (const std::exception& e) {
        reportFailure(kDeleteTitle, "The company was not deleted: nothing was changed.", e);
        return false;
    }
    files << s.appPath + s.companyDatabaseFile;

    QStringList left;
    for (const QString& f : files) {
        try {
            if (fileExists(f)) deleteFile(f);
        } catch (const FileError&) {
            left << QDir::toNativeSeparators(f);
        }
    }
    s.companyName = " ";
    s.fyStatusText = " ";
    s.openFiscalYear = " ";
    s.fyStatus = "X";
    if (!left.isEmpty())
        msgBox("The company was deleted, but these files could not be deleted:\r\n" + left.join("\r\n"), MsgButtons::Ok,
               MsgIcon::Exclamation, kDeleteTitle);
    return true;
}

} // namespace orv
