/*
 * Builds each test's folder by copying the top-level files of the build's folder, then points the
 * one global session at it. Constructor and destructor both reset that session, so two of these
 * objects must not be alive at once.
 */
#include "support/TestAppFolder.h"

#include "data/Session.h"
#include "data/Settings.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace orv::test {

QString shippedAppFolder() { return QStringLiteral(ORVANTA_APPDIR); }
QString sourceDir() { return QStringLiteral(ORVANTA_SOURCE_DIR); }

QString scratchFolder()
{
    // Made on the first call and shared by later ones; the static's destructor removes it at
    // normal exit.
    static QTemporaryDir dir;
    if (!dir.isValid()) throw std::runtime_error("cannot create a temporary folder");
    return dir.path();
}

TestAppFolder::TestAppFolder()
{
    if (!m_dir.isValid()) throw std::runtime_error("cannot create a temporary folder");
    const QDir src(shippedAppFolder());
    for (const QString& f : src.entryList(QDir::Files))
        QFile::copy(src.filePath(f), QDir(m_dir.path()).filePath(f));
    // The reset comes first so that the path, separators and rights set below are what the test
    // starts with.
    resetSession();
    Settings::setFilePathOverride({});
    session().appPath = path();
    session().decimalSep = ".";
    session().thousandsSep = ",";
    // Tests act as a user holding every right; the tests of rights set their own.
    session().userRights.fill(true);
}

TestAppFolder::~TestAppFolder() { resetSession(); }

QString TestAppFolder::path() const { return m_dir.path() + "/"; }
QString TestAppFolder::file(const QString& name) const { return path() + name; }
void TestAppFolder::remove(const QString& name) const { QFile::remove(file(name)); }

} // namespace orv::test
