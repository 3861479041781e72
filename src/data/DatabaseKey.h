#pragma once
#include <QByteArray>
#include <QString>

namespace orv {

// The raw 32-byte key of the protected database files, derived from the shared database
// password of the settings file. The derivation is slow on purpose, so it runs once per
// password and run; every opening then uses the raw key.
QByteArray databaseKey();
QByteArray deriveDatabaseKey(const QString& password);

} // namespace orv
