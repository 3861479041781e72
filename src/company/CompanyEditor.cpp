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
#include "platform/Desktop.h"

#include <QDir>
#include <optional>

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

namespace {

// The session's mask definition as saving these settings leaves it.
std::array<std::array<int, 4>, 9> definitionOf(int maskSupport, const MaskSegments& segments)
{
    std::array<std::array<int, 4>, 9> definition{};
    definition[0] = session().maskDefinition[0];
    definition[0][0] = maskSupport;
    for (int k = 1; k <= 8; ++k) {
        const MaskSegment& g = segments[size_t(k - 1)];
        definition[size_t(k)] = {g.use == 0 ? 0 : 1, g.start, g.length, g.size};
    }
    return definition;
}

bool definitionChanges(int maskSupport, const MaskSegments& segments)
{
    const Session& s = session();
    return definitionOf(maskSupport, segments) != s.maskDefinition || maskSupport != s.maskSupport;
}

} // namespace

qint64 maskRowsReplaced(int maskSupport, const MaskSegments& segments)
{
    if (!definitionChanges(maskSupport, segments)) return 0;
    Database fy = Database::openApp(session().fyDatabaseFile);
    return fy.scalar("SELECT count(*) FROM mask").toLongLong();
}

void saveMaskDefinition(int maskSupport, const MaskSegments& segments)
{
    Session& s = session();
    const bool changed = definitionChanges(maskSupport, segments);
    const auto before = s.maskDefinition;
    const int supportBefore = s.maskSupport;
    // The rebuild reads the definition from the session.
    s.maskDefinition = definitionOf(maskSupport, segments);
    s.maskSupport = maskSupport;
    try {
        // The mask rows, with the names given to them in the mask editor, are rebuilt only for
        // a definition that changed their keys, in one transaction that ends after the
        // definition is written: a rebuild or a write that fails keeps the rows as they were.
        std::optional<Database> fy;
        std::optional<Transaction> t;
        if (changed) {
            fy.emplace(Database::openApp(s.fyDatabaseFile));
            t.emplace(*fy);
            fy->exec("DELETE FROM mask");
            if (maskSupport == 1) rebuildMaskTotals(*fy);
        }
        {
            Database db = Database::openApp(s.companyDatabaseFile);
            writeMaskDefinition(db, maskSupport, segments);
        }
        if (t) t->commit();
    } catch (...) {
        s.maskDefinition = before;
        s.maskSupport = supportBefore;
        throw;
    }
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
