#include "company/CompanyEditor.h"
#include "company/CompanyFixture.h"
#include "data/DbError.h"
#include "support/SessionMask.h"

using namespace orv;

namespace {

class MaskDefinition : public test::CompanyTest {
protected:
    // The rows of the mask table, one line each.
    static QString maskRows()
    {
        Database fy = Database::openApp(session().fyDatabaseFile);
        QStringList rows;
        for (Recordset rs = fy.query("SELECT accnumber, accname, budgetcy FROM mask ORDER BY accnumber"); !rs.eof();
             rs.moveNext())
            rows << rs.text(0) + "|" + rs.text(1) + "|" + rs.text(2);
        return rows.join('\n');
    }
    static MaskSegments sessionSegments() { return test::sessionSegments(); }
    static void execFy(const QString& sql) { Database::openApp(session().fyDatabaseFile).exec(sql); }
};

} // namespace

// Saving the company keeps the mask rows, and the names typed for them, unless the definition
// changed; a rebuild that fails keeps them too.
TEST_F(MaskDefinition, MaskRowsAreReplacedOnlyByAChangedDefinition)
{
    ASSERT_EQ(session().maskSupport, 1);
    execFy("UPDATE mask SET accname = 'Travel and meals' WHERE rowid = (SELECT min(rowid) FROM mask)");
    const QString named = maskRows();
    ASSERT_FALSE(named.isEmpty());

    saveMaskDefinition(1, sessionSegments());
    EXPECT_EQ(maskRows(), named);

    MaskSegments fewer = sessionSegments();
    int last = 7;
    while (last >= 0 && fewer[size_t(last)].use == 0) --last;
    ASSERT_GE(last, 1);
    fewer[size_t(last)].use = 0;
    execFy("CREATE TRIGGER refuse BEFORE INSERT ON mask BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(saveMaskDefinition(1, fewer), DbError);
    EXPECT_EQ(maskRows(), named);

    execFy("DROP TRIGGER refuse");
    saveMaskDefinition(1, fewer);
    EXPECT_FALSE(maskRows().contains("Travel and meals"));
}
