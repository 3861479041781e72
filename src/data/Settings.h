#pragma once
#include <QString>

namespace orv {

// The program's settings file, "orvanta.ini" in the application folder (INI format).
// Every key is declared once here with a typed getter. Secrets such as the shared
// database password and the upload account live only in this file, never in code.
class Settings {
public:
    // The settings file of the current application folder (on a worker thread, the one its run's
    // DatabaseKeyScope names).
    static QString filePath();
    // Reads from another settings file (the database build tool, tests).
    static void setFilePathOverride(const QString& path);

    static QString databasePassword();
    // The built-in administrator's password in the delivered language database, which the
    // login window's first-login help shows.
    static QString initialAdminPassword();
    static QString helpFileName();

    // Upload of databases (FTP).
    static QString ftpServer();
    static QString ftpUser();
    static QString ftpPassword();
    static QString ftpFolder();
    static QString ftpAgent();
    // File of the certificate authorities that vouch for the upload server (empty: the
    // system's certificate store).
    static QString ftpCaFile();
    // Plain FTP for a server without TLS; off unless the file says "true".
    static bool ftpAllowPlain();

    // Support and web addresses.
    static QString supportMailAddress();
    static QString webSite();

    // Import: account names of new accounts ("N", "S", "O" or empty).
    static QString accountNameMode();

    static QString value(const QString& key, const QString& fallback = {});
    static void setValue(const QString& key, const QString& value);
};

} // namespace orv
