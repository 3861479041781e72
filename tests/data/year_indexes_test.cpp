#include "data/Database.h"
#include "data/YearIndexes.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// The named indexes of a file with the table of each ("budgetrules_account on budgetrules").
QStringList indexesOf(const QString& fileName)
{
    Database db = Database::openApp(fileName);
    QStringList out;
    for (Recordset rs = db.query("SELECT name, tbl_name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"
                                 " ORDER BY name");
         !rs.eof(); rs.moveNext())
        out << rs.text(0) + " on " + rs.text(1);
    return out;
}

} // namespace

TEST(YearIndexes, TheYearTemplateHoldsThemAndAnOlderFileGetsThem)
{
    const test::TestAppFolder app;
    const QString year = "F0011992A.mdb";
    const QStringList shipped = indexesOf(year);
    EXPECT_TRUE(shipped.contains("budgetrules_account on budgetrules")) << shipped.join(", ").toStdString();
    addYearIndexes(year);
    EXPECT_EQ(indexesOf(year), shipped);   // the template is built with every one of them

    // A file made before the index gets it.
    Database::openApp(year).exec("DROP INDEX budgetrules_account");
    addYearIndexes(year);
    EXPECT_EQ(indexesOf(year), shipped);
}
