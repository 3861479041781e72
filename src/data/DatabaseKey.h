#pragma once
#include <QByteArray>
#include <QString>

namespace orv {

// The raw 32-byte key of the protected database files, derived from the shared database
// password of the settings file. The derivation is slow on purpose, so it runs once per
// password and run; every opening then uses the raw key.
QByteArray databaseKey();
QByteArray deriveDatabaseKey(const QString& password);

// Hands a run the key its window derived: while the scope lasts, databaseKey() on this thread
// gives that key without reading the settings (whose file the session names), so that a run on
// a worker thread reads no global state. Given the settings file its window read, the scope
// also answers Settings::filePath() on this thread (a message about a refused key names it).
class DatabaseKeyScope {
public:
    explicit DatabaseKeyScope(const QByteArray& key, const QString& settingsFile = {});
    ~DatabaseKeyScope();
    DatabaseKeyScope(const DatabaseKeyScope&) = delete;
    DatabaseKeyScope& operator=(const DatabaseKeyScope&) = delete;

    // The settings file of the innermost scope that names one on this thread; null when none.
    static const QString* settingsFile();

private:
    const QByteArray* m_outer;
    const QString* m_outerSettings;
    QString m_settingsFile;
};

} // namespace orv
