// The windows the program opens, found from its command catalogue: every window a command shows
// and the windows opened from those. The sweeps over windows follow the same ways. What the walk
// must reach is enumerated by the program itself: the commands of each menu, the entries of the
// report manager's list, the windows that offer notes and those that drill down on a right click.
// The walk goes logged in as the administrator and as a user who is not, who sees windows of his
// own (his own password window rather than the security manager).
#include "shell/CommandCatalogue.h"
#include "support/ui/WindowWalk.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

using namespace orv;

namespace {

struct Reached {
    const char* menu;
    QStringList windows;   // windows reached only through other windows of that menu
};

void PrintTo(const Reached& r, std::ostream* os) { *os << r.menu; }

class WindowWalkFinds : public ::testing::TestWithParam<std::tuple<Reached, test::WalkUser>> {};

QString yearOf(const test::WindowWay& w) { return w.revised ? "1992 Revised" : "1992 Current"; }

// The window a way left from (the window of its last press), empty for a command's window.
QString openerOf(const test::WindowWay& w) { return w.presses.isEmpty() ? QString() : w.presses.last().section('/', 0, 0); }

// Whether a way of the list reaches `window` from `opener` by `press` (any press when empty) in
// the year given.
bool reaches(const QList<test::WindowWay>& ways, const QString& year, const QString& opener, const QString& press,
             const QString& window = {})
{
    for (const test::WindowWay& w : ways)
        if (yearOf(w) == year && openerOf(w) == opener && (window.isEmpty() || w.window == window) &&
            (press.isEmpty() || w.presses.last() == opener + "/" + press))
            return true;
    return false;
}

// The windows the ways reach from `opener` in that year.
QStringList reachedFrom(const QList<test::WindowWay>& ways, const QString& year, const QString& opener)
{
    QStringList out;
    for (const test::WindowWay& w : ways)
        if (yearOf(w) == year && openerOf(w) == opener && !out.contains(w.window)) out << w.window;
    out.sort();
    return out;
}

// Whether the view hears of a press of that button on its current entry.
bool hears(QAbstractItemView* view, Qt::MouseButton button)
{
    bool heard = false;
    const QMetaObject::Connection c = QObject::connect(view, &QAbstractItemView::pressed, [&heard] { heard = true; });
    const QPoint at = view->visualRect(view->currentIndex()).center();
    QTest::mousePress(view->viewport(), button, {}, at);
    QTest::mouseRelease(view->viewport(), button, {}, at);
    QObject::disconnect(c);
    return heard;
}

// Whether the window's own code takes a right press on the view (its drill-down): the view itself
// then never hears of it, though it hears of a left press.
bool drillsOnRightPress(QAbstractItemView* view)
{
    if (!view->currentIndex().isValid() || view->objectName().startsWith("qt_") || !hears(view, Qt::LeftButton)) return false;
    return !hears(view, Qt::RightButton);
}

} // namespace

TEST_P(WindowWalkFinds, TheWindowsOpenedFromOtherWindows)
{
    const auto& [reachedOnly, user] = GetParam();
    test::WindowWalk walk(QSize(1280, 1024), 0, {}, user);
    const QString menu = QString::fromLatin1(reachedOnly.menu);
    // The windows that offer notes (a Notes tool of their own), as each is first reached.
    QList<test::WindowWay> offeringNotes;
    walk.onFound([&](const test::WindowWay& way, QWidget* w) {
        if (w->findChild<QAction*>("ID_Notes")) offeringNotes << way;
    });
    const QList<test::WindowWay> ways = walk.findWindows({menu});
    const QList<test::WindowWay> reached = ways + walk.reopened();
    QStringList names;
    for (const test::WindowWay& w : ways) names << w.window;
    if (qEnvironmentVariableIsSet("ORVANTA_LIST_WINDOWS")) {
        for (const test::WindowWay& w : ways) std::cout << w.describe().toStdString() << "\n";
        for (const test::WindowWay& w : walk.reopened()) std::cout << "again: " << w.describe().toStdString() << "\n";
    }
    for (const QString& child : reachedOnly.windows)
        EXPECT_TRUE(names.contains(child)) << child.toStdString() << " not found among " << names.join(", ").toStdString();
    // The security manager is the administrator's; every other user changes his own password there.
    if (menu == "ID_Tools")
        EXPECT_TRUE(names.contains(user == test::WalkUser::Clerk ? "Dlgsecuser" : "Dlgsecadmin")) << names.join(", ").toStdString();

    // Every command of the menu that shows a window of the program shows one the walk found.
    for (const CommandDef& c : menuEntries(menu)) {
        if (c.isSeparator() || test::showsNoWindow(c.id) || !walk.main()->tool(c.id) || walk.main()->tool(c.id)->menu())
            continue;
        bool shown = false;
        for (const test::WindowWay& w : reached) shown = shown || (w.command == c.id && w.presses.isEmpty());
        EXPECT_TRUE(shown) << c.id.toStdString() << " shows no window the walk found";
    }

    // Every window offering notes reaches its notes window by its Notes tool.
    for (const test::WindowWay& w : offeringNotes)
        EXPECT_TRUE(reaches(reached, yearOf(w), w.window, "ID_Notes"))
            << w.describe().toStdString() << " offers notes; the walk reached from it "
            << reachedFrom(reached, yearOf(w), w.window).join(", ").toStdString();

    // Every window that drills down on a right click reaches its drill-down window from that view.
    for (const test::WindowWay& way : ways) {
        QWidget* w = walk.open(way);
        if (!w) continue;
        test::chooseFirstEntries(w);
        QStringList views;
        for (QAbstractItemView* v : w->findChildren<QAbstractItemView*>())
            if (v->window() == w->window() && v->isVisible() && !v->objectName().isEmpty() && v->model() &&
                v->model()->rowCount(v->rootIndex()) > 0 && !qobject_cast<QComboBox*>(v->parentWidget()))
                views << v->objectName();
        for (const QString& name : views) {
            // Each view of a window as it shows, before its neighbour's drill-down opened another window.
            QWidget* again = views.first() == name ? w : walk.open(way);
            if (!again) break;
            test::chooseFirstEntries(again);
            auto* view = again->findChild<QAbstractItemView*>(name);
            if (!view || !drillsOnRightPress(view)) continue;
            EXPECT_TRUE(reaches(reached, yearOf(way), way.window, name + "@rightclick"))
                << way.describe().toStdString() << ": " << name.toStdString()
                << " drills down on a right click; the walk reached from it "
                << reachedFrom(reached, yearOf(way), way.window).join(", ").toStdString();
        }
    }

    // Every entry of the report manager's list: its report's preview, and from each preview the
    // windows the first one opens (its export dialog).
    if (menu == "ID_Tools") {
        for (bool revised : {false, true}) {
            const QString year = revised ? "1992 Revised" : "1992 Current";
            walk.clearWindows();
            walk.runCommand("ID_ReportManager", revised);
            QWidget* manager = walk.main()->childWindow("FrmRptmanager");
            ASSERT_TRUE(manager);
            auto* list = manager->findChild<QListView*>("Lstrpts");
            ASSERT_TRUE(list);
            const int entries = list->model()->rowCount();
            EXPECT_GE(entries, 2);
            QStringList previews;
            for (int row = 0; row < entries; ++row) {
                walk.clearWindows();
                walk.runCommand("ID_ReportManager", revised);
                manager = walk.main()->childWindow("FrmRptmanager");
                ASSERT_TRUE(manager);
                list = manager->findChild<QListView*>("Lstrpts");
                list->setCurrentIndex(list->model()->index(row, 0));
                QSet<QWidget*> before;
                for (QWidget* o : walk.openWindows()) before << o;
                manager->findChild<QPushButton*>("Cmdrun")->click();
                test::WindowWalk::settle();
                QString preview;
                for (QWidget* o : walk.openWindows())
                    if (!before.contains(o)) preview = o->objectName();
                EXPECT_FALSE(preview.isEmpty()) << "entry " << row << " shows no report";
                previews << preview;
            }
            const QStringList fromFirst = reachedFrom(reached, year, previews.value(0));
            EXPECT_FALSE(fromFirst.isEmpty()) << year.toStdString() << ": nothing reached from " << previews.value(0).toStdString();
            for (const QString& preview : previews) {
                EXPECT_TRUE(reaches(reached, year, "FrmRptmanager", "Cmdrun", preview))
                    << year.toStdString() << ": " << preview.toStdString() << " not reached from the report manager";
                EXPECT_EQ(reachedFrom(reached, year, preview), fromFirst) << year.toStdString() << ": " << preview.toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Menus, WindowWalkFinds,
    ::testing::Combine(::testing::Values(Reached{"ID_mnuFile", {"FrmWedRules"}}, Reached{"ID_mnuEdit", {"frmMergeRpt"}},
                                         Reached{"ID_View", {"FrmAccNotes", "frmExplain", "Frmcashflow"}},
                                         Reached{"ID_mnuTables", {"FrmDetvalue", "FrmDetInst"}},
                                         Reached{"ID_mnuContracts", {"FrmctnotesW", "FrmNewVendor"}}, Reached{"ID_Budget", {}},
                                         Reached{"ID_Finance", {}}, Reached{"ID_Tools", {}}, Reached{"ID_Help", {}}),
                       ::testing::ValuesIn(test::kWalkUsers)),
    [](const ::testing::TestParamInfo<std::tuple<Reached, test::WalkUser>>& info) {
        return std::string(std::get<0>(info.param).menu).substr(3) + test::nameOf(std::get<1>(info.param));
    });
