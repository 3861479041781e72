#include "company/FileStage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orv;

namespace {

void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

} // namespace

// What runs that died left of company 001's files goes; the files of other companies, files
// that are not staging files and originals that can not be told stale stay.
TEST(StageLeftovers, OnlyTheCompanysUnfinishedFilesGo)
{
    struct Case {
        const char* name;
        const char* after;   // the file's content afterwards, or "(missing)"
        const char* restoredAs = nullptr;
    };
    const Case cases[] = {
        {"..F0011992R.mdb.new0.copy0", "(missing)"},   // a copy into a staged year, cut short
        {".F0011992R.mdb.new1", "(missing)"},          // a staged year never placed
        {".DBCT001.mdb.copy0", "(missing)"},           // a company database being copied
        {"..dbct001.mdb.new0.copy3", "(missing)"},
        {".f0011993n.MDB.new0", "(missing)"},
        {".F0011994A.mdb.old0", "(missing)", "F0011994A.mdb"},   // set aside, its place empty: put back
        {".F0011992A.mdb.old0", ".F0011992A.mdb.old0"},          // set aside beside its successor: kept
        {"..F0021992R.mdb.new0.copy0", "..F0021992R.mdb.new0.copy0"},   // another company's
        {"...F0011992R.mdb.new0.copy0", "...F0011992R.mdb.new0.copy0"}, // not a name the program makes
        {"F0011992R.mdb.new0", "F0011992R.mdb.new0"},                   // not hidden
        {".notes001.txt.new0", ".notes001.txt.new0"},                    // not a company file
        {".company001.lock", ".company001.lock"},
    };
    QTemporaryDir dir;
    const QDir folder(dir.path());
    writeFile(folder.filePath("F0011992A.mdb"), "the current year");
    for (const Case& c : cases) writeFile(folder.filePath(c.name), c.name);

    EXPECT_EQ(companiesWithStageLeftovers(dir.path()), (QStringList{"001", "002"}));
    removeStageLeftovers(dir.path(), "001");

    for (const Case& c : cases) {
        EXPECT_EQ(readFile(folder.filePath(c.name)), QByteArray(c.after)) << c.name;
        if (c.restoredAs) {
            EXPECT_EQ(readFile(folder.filePath(c.restoredAs)), QByteArray(c.name)) << c.name;
        }
    }
    EXPECT_EQ(readFile(folder.filePath("F0011992A.mdb")), "the current year");
}
