#pragma once
#include <QString>
#include <QTemporaryDir>

namespace orv::test {

// A fresh application folder for one test: a temporary folder holding copies of the shipped
// databases and files of the build, with the session reset and its appPath pointing there.
class TestAppFolder {
public:
    TestAppFolder();
    ~TestAppFolder();
    // The folder, with a trailing separator (the same as session().appPath).
    QString path() const;
    // path() + name.
    QString file(const QString& name) const;
    // Removes a file of the folder (for tests of missing files).
    void remove(const QString& name) const;

private:
    QTemporaryDir m_dir;
};

// The build's application folder with the shipped databases.
QString shippedAppFolder();
// The source tree (for fixtures under tests/).
QString sourceDir();
// A temporary folder for the whole test run, removed when it ends: where files go that the
// program writes beside itself (grid layouts), so that tests leave the build tree as it was.
QString scratchFolder();

} // namespace orv::test
