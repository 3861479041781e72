// The windows the program opens, found from its command catalogue: every window a command shows
// and the windows opened from those. The sweeps over windows follow the same ways.
#include "support/ui/WindowWalk.h"

using namespace orv;

TEST(WindowWalk, FindsTheWindowsOpenedFromOtherWindows)
{
    test::WindowWalk walk;
    const QList<test::WindowWay> ways = walk.findWindows();
    QStringList names;
    for (const test::WindowWay& w : ways) names << w.window;
    if (qEnvironmentVariableIsSet("ORVANTA_LIST_WINDOWS"))
        for (const test::WindowWay& w : ways) std::cout << w.describe().toStdString() << "\n";
    // Windows reached only through other windows are found with the command windows.
    for (const char* child : {"FrmAccNotes", "FrmWedRules", "frmExplain", "frmMergeRpt", "FrmDetvalue", "FrmctnotesW"})
        EXPECT_TRUE(names.contains(child)) << child << " not found among " << names.join(", ").toStdString();
}
