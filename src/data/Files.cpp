/*
 * Builds the names of the database files and finds them on disk without regard to case, even where
 * the file system tells cases apart. A lookup tries the path as spelled first and lists the folder
 * only when nothing is there. appFile joins the session's appPath and the name as they stand, so
 * appPath must end in a separator.
 */
#include "data/Files.h"

#include "data/Session.h"

#include <QDir>
#include <QFileInfo>

namespace orv {

namespace {

bool isOrdinaryFile(const QFileInfo& fi) { return fi.isFile() && !fi.isHidden(); }

// The entry of dir whose name equals name without regard to case, or an empty text.
QString findNoCase(const QDir& dir, const QString& name)
{
    // Folders and hidden entries are listed too, so a caller that wants an ordinary file has to
    // check the entry it gets back.
    const auto entries = dir.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return e;
    return {};
}

} // namespace

bool fileExists(const QString& path)
{
    if (path.isEmpty() || path.endsWith('\\') || path.endsWith('/')) return false;
    const QFileInfo fi(path);
    const QString name = fi.fileName();
    QDir dir = fi.absoluteDir();
    if (name.contains('*') || name.contains('?')) {
        const auto matches = dir.entryInfoList({name}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& m : matches)
            if (isOrdinaryFile(m)) return true;
        return false;
    }
    // An exact match that is a folder or hidden settles the answer as false; other spellings are
    // then not tried.
    if (fi.exists()) return isOrdinaryFile(fi);
    const QString found = findNoCase(dir, name);
    return !found.isEmpty() && isOrdinaryFile(QFileInfo(dir.filePath(found)));
}

QString sqlQuote(const QString& text) { return "'" + text + "'"; }

QString resolvePath(const QString& path)
{
    const QFileInfo fi(path);
    if (fi.exists()) return path;
    const QString found = findNoCase(fi.absoluteDir(), fi.fileName());
    if (found.isEmpty()) return path;
    return fi.absoluteDir().filePath(found);
}

QString appFile(const QString& fileName) { return resolvePath(session().appPath + fileName); }

QString nameOnDisk(const QString& fileName) { return QFileInfo(appFile(fileName)).fileName(); }

QString companyListFileName() { return "company.mdb"; }
QString languageFileName() { return "language.mdb"; }
QString currencyFileName() { return "currency.mdb"; }
QString companyDatabaseFileName(const QString& co) { return "dbct" + co + ".mdb"; }
QString newCompanyDatabaseFileName(const QString& co) { return "DBCT" + co + ".mdb"; }

QString fiscalYearFileName(const QString& co, const QString& year, const QString& status)
{
    return "F" + co + year + status + ".mdb";
}

bool isProtectedFile(const QString& fileName)
{
    // The folder is dropped and case ignored, so a full path to DBCT001.MDB counts as protected,
    // while currency.mdb and the fiscal year files, which start with F, do not.
    const QString n = QFileInfo(fileName).fileName().toLower();
    return n == "company.mdb" || n == "language.mdb" || (n.startsWith("dbct") && n.endsWith(".mdb"));
}

} // namespace orv
