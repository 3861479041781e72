/*
 * Reads and writes text settings in an INI file whose path is worked out anew on every call. The
 * named getters go through value(), which asks filePath() and opens a QSettings for that one call,
 * so a changed override or application folder takes effect at the next read. A missing key gives
 * the getter's fallback, which is empty unless one is named.
 */
#include "data/Settings.h"

#include "data/DatabaseKey.h"
#include "data/Session.h"

#include <QSettings>

namespace orv {

namespace {
QString& overridePath()
{
    static QString path;
    return path;
}
} // namespace

QString Settings::filePath()
{
    // The override wins over a run's own file, on worker threads too. An empty path means no
    // override, so setting one removes it.
    if (!overridePath().isEmpty()) return overridePath();
    // A run on a worker thread reads the file its window named.
    if (const QString* runFile = DatabaseKeyScope::settingsFile()) return *runFile;
    // Reached last on purpose: session() stops the program on a worker thread while the thread
    // check is on. appPath already ends with a separator.
    return session().appPath + "orvanta.ini";
}

void Settings::setFilePathOverride(const QString& path) { overridePath() = path; }

QString Settings::value(const QString& key, const QString& fallback)
{
    QSettings s(filePath(), QSettings::IniFormat);
    return s.value(key, fallback).toString();
}

void Settings::setValue(const QString& key, const QString& value)
{
    QSettings s(filePath(), QSettings::IniFormat);
    s.setValue(key, value);
}

QString Settings::databasePassword() { return value("database/password"); }
QString Settings::initialAdminPassword() { return value("login/initialPassword"); }
QString Settings::helpFileName() { return value("help/file", "orvapp.hlp"); }
QString Settings::ftpServer() { return value("upload/server"); }
QString Settings::ftpUser() { return value("upload/user"); }
QString Settings::ftpPassword() { return value("upload/password"); }
QString Settings::ftpFolder() { return value("upload/folder"); }
QString Settings::ftpAgent() { return value("upload/agent"); }
QString Settings::ftpCaFile() { return value("upload/caFile"); }
// Blanks and case do not matter, so " TRUE " turns it on, while "1", "yes" or a missing key leave
// it off.
bool Settings::ftpAllowPlain() { return value("upload/allowPlainFtp", "false").trimmed().compare("true", Qt::CaseInsensitive) == 0; }
QString Settings::supportMailAddress() { return value("support/mail"); }
QString Settings::webSite() { return value("support/web"); }
QString Settings::accountNameMode() { return value("import/accountNameMode"); }

} // namespace orv
