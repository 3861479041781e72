#include "data/Database.h"
#include "data/Files.h"
#include "shell/AuditFlags.h"
#include "shell/LanguageChoice.h"
#include "data/Session.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

using namespace orv;

// The language choice changes the one System row, or adds it to a table left without one.
TEST(ShellStores, StoredInTheSystemRow)
{
    test::TestAppFolder app;
    auto stored = [] {
        Database db = Database::openApp(languageFileName());
        return QStringList{db.scalar("SELECT COUNT(*) FROM System").toString(),
                           db.scalar("SELECT syslang FROM System").toString()};
    };
    storeLanguage("1");
    EXPECT_EQ(stored(), (QStringList{"1", "1"}));
    storeLanguage("2");
    EXPECT_EQ(stored(), (QStringList{"1", "2"}));
    Database::openApp(languageFileName()).exec("DELETE FROM System");
    storeLanguage("1");
    EXPECT_EQ(stored(), (QStringList{"1", "1"}));
}

// The audit trail flags of the company, and a description emptied is stored as a blank.
TEST(ShellStores, AuditFlagsListedAndRenamed)
{
    test::TestAppFolder app;
    session().companyDatabaseFile = "dbct001.mdb";
    const QList<AuditFlag> flags = listAuditFlags("001");
    ASSERT_EQ(flags.size(), 12);
    EXPECT_EQ(flags[0].sequence, "01");
    EXPECT_TRUE(listAuditFlags("999").isEmpty());
    storeAuditDescription(flags[1].rowId, "");
    EXPECT_EQ(listAuditFlags("001")[1].description, " ");
    EXPECT_EQ(listAuditFlags("001")[0].description, flags[0].description);
}
