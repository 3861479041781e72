// Commands over a file that went missing after its year was opened: the message says which
// command was not carried out and names the file as it was on disk.
#include "support/TutorialMainWindow.h"

using namespace orv;
using namespace orv::test;

namespace {

class MissingFilesTest : public TutorialMainWindow {};

} // namespace

TEST_F(MissingFilesTest, ACommandSaysWhatItDidNotDoAndNamesTheFileAsOnDisk)
{
    struct Case {
        const char* year;       // the year opened
        const char* removed;    // the file taken away, as on disk
        const char* command;
        QString message;
    };
    const Case cases[] = {
        {"1992 Revised", revised, "ID_ViewCorp",
         "View > Company Totals could not be opened.\r\nThe file F0011992R.mdb is missing: it was moved or deleted."},
        {"1992 Current", "DBCT001.mdb", "ID_contmaint",
         "Contracts > Contract Editor could not be opened.\r\nThe file DBCT001.mdb is missing: it was moved or "
         "deleted."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        openYear(c.year);
        const QString aside = app.file(QString(c.removed) + ".aside");
        ASSERT_TRUE(QFile::rename(app.file(c.removed), aside));
        desk.messages.clear();
        run(c.command);
        ASSERT_EQ(desk.messages.size(), 1);
        EXPECT_EQ(desk.lastMessage().text, c.message);
        EXPECT_EQ(desk.lastMessage().icon, MsgIcon::Critical);
        ASSERT_TRUE(QFile::rename(aside, app.file(c.removed)));
    }
}
