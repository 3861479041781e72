// The windows the program opens, found from its command catalogue: every window a command shows
// and the windows opened from those. The sweeps over windows follow the same ways.
#include "support/ui/WindowWalk.h"

using namespace orv;

namespace {

struct Reached {
    const char* menu;
    QStringList windows;   // windows reached only through other windows of that menu
};

void PrintTo(const Reached& r, std::ostream* os) { *os << r.menu; }

class WindowWalkFinds : public ::testing::TestWithParam<Reached> {};

} // namespace

TEST_P(WindowWalkFinds, TheWindowsOpenedFromOtherWindows)
{
    test::WindowWalk walk;
    const QList<test::WindowWay> ways = walk.findWindows({QString::fromLatin1(GetParam().menu)});
    QStringList names;
    for (const test::WindowWay& w : ways) names << w.window;
    if (qEnvironmentVariableIsSet("ORVANTA_LIST_WINDOWS"))
        for (const test::WindowWay& w : ways) std::cout << w.describe().toStdString() << "\n";
    for (const QString& child : GetParam().windows)
        EXPECT_TRUE(names.contains(child)) << child.toStdString() << " not found among " << names.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Menus, WindowWalkFinds,
    ::testing::Values(Reached{"ID_mnuFile", {"FrmWedRules"}}, Reached{"ID_mnuEdit", {"frmMergeRpt"}},
                      Reached{"ID_View", {"FrmAccNotes", "frmExplain", "Frmcashflow"}},
                      Reached{"ID_mnuTables", {"FrmDetvalue", "FrmDetInst"}},
                      Reached{"ID_mnuContracts", {"FrmctnotesW", "FrmNewVendor"}}),
    [](const ::testing::TestParamInfo<Reached>& info) { return std::string(info.param.menu).substr(3); });
