#include "data/Database.h"
#include "data/DbError.h"
#include "data/Session.h"
#include "shell/Repair.h"
#include "support/TestAppFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace orv;

TEST(RepairTest, CompactsTheTutorialFilesInPlaceAndKeyedFilesStayKeyed)
{
    test::TestAppFolder app;
    session().companyNumber = "001";
    const QStringList filesBefore = QDir(app.path()).entryList(QDir::Files);
    // A file left by an earlier failed run of the old compact, under its temporary name.
    QFile stale(app.file("R0011992A.mdb"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("left over");
    stale.close();
    // Free pages for the compact to remove.
    {
        Database db = Database::openApp("F0011992A.mdb");
        db.exec("CREATE TABLE ballast (x TEXT)");
        for (int i = 0; i < 200; ++i)
            db.exec("INSERT INTO ballast VALUES (?)", {QString(2000, QChar('x'))});
        db.exec("DROP TABLE ballast");
    }

    const QList<RepairRow> rows = repairRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].ticked);
    EXPECT_EQ(rows[0].fiscalYear, "1992");
    EXPECT_EQ(rows[0].statusWord, "Current");
    EXPECT_EQ(rows[0].databaseName, "F0011992A");
    EXPECT_FALSE(rows[1].ticked);
    EXPECT_EQ(rows[1].fiscalYear, " ");
    EXPECT_EQ(rows[1].statusWord, "Contracts");
    EXPECT_EQ(rows[1].databaseName, "DBCT001");
    EXPECT_TRUE(rows[1].keyed());
    EXPECT_FALSE(rows[0].keyed());

    const double yearAfter = compactDatabase(rows[0].filePath(), rows[0].keyed());
    EXPECT_LT(yearAfter, *rows[0].sizeKb - 300);
    compactDatabase(rows[1].filePath(), rows[1].keyed());

    // Nothing but the stale file is added to the folder, and the data are all there.
    QStringList filesAfter = QDir(app.path()).entryList(QDir::Files);
    filesAfter.removeOne("R0011992A.mdb");
    EXPECT_EQ(filesAfter, filesBefore);
    {
        Database db = Database::openApp("DBCT001.mdb");
        EXPECT_EQ(db.scalar("SELECT count(*) FROM auditflags").toInt(), 12);
    }
    // The company database still needs the key.
    EXPECT_THROW(Database(rows[1].filePath(), false), DbError);

    // A file the engine cannot read fails.
    QFile broken(app.file("F0011992A.mdb"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write(QByteArray(4096, 'x'));
    broken.close();
    EXPECT_THROW(compactDatabase(rows[0].filePath(), false), DbError);
}
