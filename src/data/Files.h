#pragma once
#include <QString>

namespace orv {

// True exactly when the path names an existing ordinary file (not a folder, not hidden).
// The file name is matched without regard to case; a name with "*" or "?" is a pattern
// that is true when any ordinary file of its folder matches.
bool fileExists(const QString& path);

// The text in single quotes, for showing an SQL condition. Statements that run take their
// values as bound parameters instead.
QString sqlQuote(const QString& text);

// The path of an existing file whose name matches without regard to case, or the path as
// given when none matches (a file still to be created keeps the given spelling).
QString resolvePath(const QString& path);
// appPath + fileName, resolved as above.
QString appFile(const QString& fileName);
// The name of a file of the application folder as it is on disk ("DBCT001.mdb" for
// "dbct001.mdb"), or the name as given when no file matches: the name messages show.
QString nameOnDisk(const QString& fileName);

// The file names of the five kinds of database file.
QString companyListFileName();       // "company.mdb"
QString languageFileName();          // "language.mdb"
QString currencyFileName();          // "currency.mdb"
QString companyDatabaseFileName(const QString& companyNumber);        // "dbct001.mdb" (opening)
QString newCompanyDatabaseFileName(const QString& companyNumber);     // "DBCT001.mdb" (creating)
QString fiscalYearFileName(const QString& companyNumber, const QString& year, const QString& status);

// Whether a database file is opened with the shared database password: the company list,
// the language database and every company database.
bool isProtectedFile(const QString& fileName);

} // namespace orv
