#include "shell/OpenFiscalYear.h"

#include "company/FileStage.h"
#include "data/CompanyLock.h"
#include "data/Database.h"
#include "data/DatabaseKey.h"
#include "data/Files.h"
#include "data/OpenYear.h"
#include "data/Session.h"
#include "data/YearIndexes.h"
#include "shell/ToolEnabling.h"

#include <sqlite3.h>

namespace orv {

namespace {

CompanyRow readCompany(const Recordset& rs)
{
    CompanyRow c;
    c.number = rs.text("CoNumber");
    c.name = rs.text("CoName");
    c.centerSize = int(rs.integer("CoCentersize"));
    c.accountSize = int(rs.integer("CoAccountsize"));
    c.voucherSize = int(rs.integer("CoVouchersize"));
    c.vendorSize = int(rs.integer("CoVendorSize"));
    c.budgetCurrency = rs.text("CoBudgetCurr");
    c.countryCurrency = rs.text("CoCountryCurr");
    c.transFlag = rs.boolean("CoTransFlag");
    c.currentFy = rs.text("CoCurrentFY");
    c.avgRate = rs.boolean("Coavgrate");
    c.dailyRate = rs.boolean("Codailyrate");
    c.language = rs.text("CoLanguage");
    c.dayLoc = int(rs.integer("CoDayLoc"));
    c.dateFormat = rs.text("CoDateFormat");
    c.logoFile = rs.text("CoLogoFile");
    c.use = rs.text("CoUse");
    c.monthLoc = int(rs.integer("CoMonthLoc"));
    c.monthFormat = rs.text("CoMonthFormat");
    return c;
}

// Whether a year's database file passes the engine's quick integrity check: a file cut short
// or overwritten is refused before any window reads it. It reads no session: it may run on a
// worker, under the key given.
bool yearFileIntact(const QString& path, const QByteArray& key, const QString& settingsFile)
{
    try {
        const DatabaseKeyScope scope(key, settingsFile);
        Database db(path, isProtectedFile(path));
        return db.scalar(QStringLiteral("PRAGMA quick_check(1)")).toString() == QLatin1String("ok");
    } catch (const DbError& e) {
        const int primary = e.code() & 0xff;
        if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) return false;
        throw;
    }
}

void setCompanyUse(const QString& number, const QString& mark)
{
    Database db = Database::openApp(companyListFileName());
    Recordset rs = db.table(QStringLiteral("Company"), QStringLiteral("PrimaryKey"));
    if (rs.seek(QStringLiteral("="), {number})) {
        rs.edit();
        rs.setValue(QStringLiteral("couse"), mark);
        rs.update();
    }
}

} // namespace

QString YearRow::databaseFile() const { return Session::fyDatabaseFileFor(fileName); }

QList<CompanyRow> listCompanies()
{
    QList<CompanyRow> rows;
    Database db = Database::openApp(companyListFileName());
    for (Recordset rs = db.table(QStringLiteral("company")); !rs.eof(); rs.moveNext())
        rows << readCompany(rs);
    return rows;
}

QList<YearRow> listYears(const QString& companyNumber)
{
    QList<YearRow> rows;
    Database db = Database::openApp(companyListFileName());
    Recordset rs = db.query(QStringLiteral("select * from fiscalyear where [fyconumber] = ?"), {companyNumber});
    for (; !rs.eof(); rs.moveNext()) {
        YearRow y;
        y.year = rs.text("fyFiscalyear");
        y.fileName = rs.text("fyfilename");
        y.status = rs.text("fystatus");
        y.manualFlag = rs.boolean("fymanualflag") ? QStringLiteral("1") : QStringLiteral("0");
        y.salaryAccount = rs.text("fySalaryAccount");
        y.monthsProcessed = int(rs.integer("fymonthsprocessed"));
        rows << y;
    }
    return rows;
}

OpenResult openFiscalYear(const CompanyRow& company, const YearRow* year, const std::function<void()>& refreshTools,
                          const std::function<bool()>& leaveOpenYear, const LongStep& runLong)
{
    Session& s = session();
    const bool companyChanges = company.number != s.companyNumber;
    CompanyLock lock;
    if (companyChanges) {
        lock = CompanyLock::take(company.number);
        if (!lock.held()) return OpenResult::InUse;
        // No living run writes the company's files now: what a run that died left goes.
        removeStageLeftovers(s.appPath, company.number);
    }

    const QString yearFile = year ? year->databaseFile() : QString();
    if (yearFile.isEmpty() || !fileExists(s.appPath + yearFile)) return OpenResult::NoFile;
    bool intact = false;
    const OpenYear now = OpenYear::ofSession();
    const auto check = [&intact, &now, path = appFile(yearFile)] {
        intact = yearFileIntact(path, now.databaseKey, now.settingsFile);
    };
    if (runLong) runLong(check);
    else check();
    if (!intact) return OpenResult::Damaged;
    if (leaveOpenYear && !leaveOpenYear()) return OpenResult::WindowsOpen;
    addYearIndexes(yearFile);
    // The company is marked in use before the session names it: when the company list can not
    // be written (another user's run holds it), the year open before stays open.
    setCompanyUse(company.number, QStringLiteral("U"));

    if (companyChanges) s.companyInUse = s.companyNumber.isEmpty() ? company.number : s.companyNumber;

    s.fyDatabaseFile = yearFile;
    // Named as on disk, so that a message about the file names it as the user sees it.
    s.companyDatabaseFile = nameOnDisk(Session::companyDatabaseFileFor(yearFile));
    s.companyNumber = company.number;
    s.budgetNumber = 0;
    s.companyName = company.name;
    s.centerSize = company.centerSize;
    s.accountSize = company.accountSize;
    s.voucherSize = company.voucherSize;
    s.vendorSize = company.vendorSize;
    s.budgetCurrency = company.budgetCurrency;
    s.countryCurrency = company.countryCurrency;
    s.transFlag = company.transFlag;
    s.avgRateFlag = company.avgRate;
    s.dailyRateFlag = company.dailyRate;
    s.logoFile = company.logoFile;
    s.dayLoc = company.dayLoc;
    s.monthLoc = company.monthLoc;
    s.dateFormat = company.dateFormat;
    s.monthFormat = company.monthFormat;
    s.currentFy = company.currentFy;
    s.fyStatus = year->status;
    s.fyStatusText = statusWord(s.fyStatus);
    s.openFiscalYear = year->year;
    s.salaryAccount = year->salaryAccount;
    s.monthsProcessed = year->monthsProcessed;
    s.fyManualFlag = year->manualFlag == QLatin1String("1");

    if (refreshTools) refreshTools();

    if (companyChanges && s.companyInUse != company.number) releaseCompany();
    if (companyChanges) lock.keep();
    return OpenResult::Opened;
}

void releaseCompany()
{
    // The mark is written while the lock still keeps other runs from opening the company.
    setCompanyUse(session().companyInUse, QStringLiteral("A"));
    CompanyLock::releaseKept(session().companyInUse);
}

} // namespace orv
