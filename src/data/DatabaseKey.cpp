#include "data/DatabaseKey.h"

#include "data/DbError.h"
#include "data/Settings.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <sodium.h>

namespace orv {

QByteArray deriveDatabaseKey(const QString& password)
{
    // Runs on worker threads open keyed files too: the cache is shared under a lock (the
    // derivation itself is done once per password, inside it).
    static QMutex lock;
    static QHash<QString, QByteArray> cache;
    const QMutexLocker guard(&lock);
    auto it = cache.find(password);
    if (it != cache.end()) return *it;
    if (sodium_init() < 0) throw DbError(-1, "The cryptographic library could not be initialised");
    // A fixed salt: the key must be the same for every copy of the program that shares the files.
    static const unsigned char salt[crypto_pwhash_SALTBYTES] = {'o', 'r', 'v', 'a', 'n', 't', 'a', '-',
                                                                 'd', 'a', 't', 'a', 'b', 'a', 's', 'e'};
    const QByteArray pw = password.toUtf8();
    QByteArray key(32, '\0');
    if (crypto_pwhash(reinterpret_cast<unsigned char*>(key.data()), key.size(), pw.constData(), pw.size(), salt,
                      crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE / 4,
                      crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw DbError(-1, "The database key could not be derived");
    cache.insert(password, key);
    return key;
}

namespace {
thread_local const QByteArray* runKey = nullptr;
thread_local const QString* runSettingsFile = nullptr;
} // namespace

QByteArray databaseKey() { return runKey ? *runKey : deriveDatabaseKey(Settings::databasePassword()); }

DatabaseKeyScope::DatabaseKeyScope(const QByteArray& key, const QString& settingsFile)
    : m_outer(runKey), m_outerSettings(runSettingsFile), m_settingsFile(settingsFile)
{
    runKey = &key;
    if (!m_settingsFile.isEmpty()) runSettingsFile = &m_settingsFile;
}

DatabaseKeyScope::~DatabaseKeyScope()
{
    runKey = m_outer;
    runSettingsFile = m_outerSettings;
}

const QString* DatabaseKeyScope::settingsFile() { return runSettingsFile; }

} // namespace orv
