/*
 * Copies the company and fiscal year settings of a session into a value of their own and writes
 * part of them back. of() fills the value and putInto() returns the company, year and mask fields.
 * The file functions then work from the copied application folder and need no session.
 */
#include "data/OpenYear.h"

#include "data/Database.h"
#include "data/DatabaseKey.h"
#include "data/Files.h"
#include "data/Session.h"
#include "data/Settings.h"

namespace orv {

OpenYear OpenYear::ofSession() { return of(session()); }

OpenYear OpenYear::of(const Session& s)
{
    OpenYear y;
    y.appPath = s.appPath;
    y.decimalSep = s.decimalSep;
    y.thousandsSep = s.thousandsSep;
    // The key and the settings path do not come from s, even when s is an earlier copy of the
    // session. The orv:: prefix is needed because databaseKey alone names the member here.
    y.databaseKey = orv::databaseKey();
    y.settingsFile = Settings::filePath();
    y.companyNumber = s.companyNumber;
    y.companyName = s.companyName;
    y.companyDatabaseFile = s.companyDatabaseFile;
    y.currentFy = s.currentFy;
    y.centerSize = s.centerSize;
    y.accountSize = s.accountSize;
    y.vendorSize = s.vendorSize;
    y.fyDatabaseFile = s.fyDatabaseFile;
    y.openFiscalYear = s.openFiscalYear;
    y.nextYear = s.nextYear;
    y.fyStatus = s.fyStatus;
    y.fyStatusText = s.fyStatusText;
    y.monthsProcessed = s.monthsProcessed;
    y.monthProcessed = s.monthProcessed;
    y.maskSupport = s.maskSupport;
    y.maskDefinition = s.maskDefinition;
    y.fieldSeparator = s.fieldSeparator;
    y.monthLoc = s.monthLoc;
    y.dayLoc = s.dayLoc;
    y.voucherSize = s.voucherSize;
    y.budgetCurrency = s.budgetCurrency;
    y.countryCurrency = s.countryCurrency;
    y.transFlag = s.transFlag;
    y.dailyRateFlag = s.dailyRateFlag;
    y.fyBegins = s.fyBegins;
    y.fyEnds = s.fyEnds;
    y.fyHstYears = s.fyHstYears;
    y.fyManualFlag = s.fyManualFlag;
    y.fyAllowContracts = s.fyAllowContracts;
    y.fyAllowSubjects = s.fyAllowSubjects;
    return y;
}

void OpenYear::putInto(Session& s) const
{
    // A new field that a run changes and hands back has to be listed here as well as in of();
    // otherwise the session keeps its old value.
    s.companyNumber = companyNumber;
    s.companyName = companyName;
    s.companyDatabaseFile = companyDatabaseFile;
    s.currentFy = currentFy;
    s.centerSize = centerSize;
    s.accountSize = accountSize;
    s.vendorSize = vendorSize;
    s.fyDatabaseFile = fyDatabaseFile;
    s.openFiscalYear = openFiscalYear;
    s.nextYear = nextYear;
    s.fyStatus = fyStatus;
    s.fyStatusText = fyStatusText;
    s.monthsProcessed = monthsProcessed;
    s.monthProcessed = monthProcessed;
    s.maskSupport = maskSupport;
    s.maskDefinition = maskDefinition;
}

QString OpenYear::file(const QString& fileName) const { return resolvePath(appPath + fileName); }

// The name as given, not the resolved path, decides whether the file is opened as protected.
Database OpenYear::open(const QString& fileName) const { return Database(file(fileName), isProtectedFile(fileName)); }

QString OpenYear::yearAfter() const { return nextYear.isEmpty() ? Session::nextYearOf(openFiscalYear) : nextYear; }

} // namespace orv
