// Lists that show what their window stores: after a rename, a merge or a deletion stored by the
// window, its list shows the stored state at once, also after the user moves on and back.
#include "support/TutorialMainWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <functional>
#include <ostream>
#include <vector>

using namespace orv;
using namespace orv::test;

namespace {

// Declared ahead because the two types need each other: an act in Case takes the fixture by
// reference, while the fixture's base WithParamInterface<Case> names Case.
class StoredListsTest;

// One window storing something its list shows.
struct Case {
    const char* what;
    // "1992 Current" is taken as already open; any other text goes to openYear and must end with
    // the revised year's file open.
    const char* year;                                    // the year list's text
    // The window must still be open on return, since the list is read from it afterwards; a null
    // return fails the test.
    std::function<QWidget*(StoredListsTest&)> act;       // stores through the window, returns it
    std::function<QStringList(QWidget*)> shown;          // what the list shows then
    QStringList expected;
    // Runs on the open year's database after the act; an empty storedRows means that the query
    // must find nothing.
    const char* stored;                                  // what the database holds
    QStringList storedRows;
};

// The helpers are public, and the inherited members are brought in by using declarations, because
// the lambdas in the case table call them from outside the class.
class StoredListsTest : public TutorialMainWindow, public ::testing::WithParamInterface<Case> {
public:
    void click(QWidget* w, const char* button)
    {
        auto* b = child<QPushButton>(w, button);
        ASSERT_TRUE(b);
        // A disabled button would swallow the click silently, and the case would fail later with a
        // less telling message.
        ASSERT_TRUE(b->isEnabled()) << button << " is off";
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Callers end a center's number with a space, so "110 " can't match a longer number that
    // begins with 110.
    static void pick(QWidget* w, const char* list, const QString& prefix)
    {
        ASSERT_TRUE(clickEntryStartingWith(child<QListWidget>(w, list), prefix)) << list << " " << prefix.toStdString();
    }
    static void typeInto(QWidget* w, const char* box, const QString& text)
    {
        auto* e = child<QLineEdit>(w, box);
        e->setFocus();
        // With the old text selected, the first key replaces it instead of adding to it.
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    static void clickRow(QTableWidget* grid, int row)
    {
        // The click point is in viewport coordinates, so a row scrolled out of view would be
        // missed.
        grid->scrollToItem(grid->item(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, 1)).center());
    }
    // Without a prefix every entry matches, which returns the whole list in its order.
    static QStringList entries(QWidget* w, const char* name, const QString& prefix = {})
    {
        QStringList out;
        auto* list = child<QListWidget>(w, name);
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().startsWith(prefix)) out << list->item(i)->text();
        return out;
    }
    // Finds a window that stands on its own, such as the merge report; null when none by that name
    // is visible.
    static QWidget* shownTopLevel(const char* name)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) return w;
        return nullptr;
    }
    using TutorialMainWindow::deleteCenter;
    using TutorialMainWindow::main;
    using TutorialMainWindow::openChartEditor;
    using TutorialMainWindow::processDeletes;
    using TutorialMainWindow::run;
};

// GoogleTest finds this by argument type, so it must stay in Case's namespace; a failing case is
// then named by its description.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

const std::vector<Case> cases = {
    {"a subject renamed, then another subject clicked and the first again", "1992 Current",
     [](StoredListsTest& t) {
         t.run("ID_Subject");
         QWidget* w = t.main->childWindow("FrmNewSubject");
         auto* list = child<QTableWidget>(w, "SSDBGrid1");
         StoredListsTest::clickRow(list, 1);   // 0001-001
         StoredListsTest::typeInto(w, "Txttitle", "Consulting days - junior");
         // No button is pressed in this case: typing and moving between rows must be enough to
         // store the title, and coming back to row 1 shows whether the old one reappears.
         StoredListsTest::clickRow(list, 2);
         StoredListsTest::clickRow(list, 1);
         return w;
     },
     [](QWidget* w) {
         // Reads the grid row and the title box, so an old title left in either one fails the
         // case.
         auto* list = child<QTableWidget>(w, "SSDBGrid1");
         return QStringList{list->item(1, 0)->text() + " " + list->item(1, 1)->text(),
                            child<QLineEdit>(w, "Txttitle")->text()};
     },
     {"0001-001 Consulting days - junior", "Consulting days - junior"},
     "SELECT subjectName FROM subject WHERE subjectid = '0001001'",
     {"Consulting days - junior"}},
    {"a working center renamed by Update and Submit", "1992 Current",
     [](StoredListsTest& t) {
         QWidget* w = t.openChartEditor();
         StoredListsTest::pick(w, "lstWorkCenters", "110 ");
         t.click(w, "CmdchgCCenter");
         StoredListsTest::typeInto(w, "Txtname", "Client Service");
         t.click(w, "CmdSubCCenter");
         return w;
     },
     [](QWidget* w) { return StoredListsTest::entries(w, "lstWorkCenters", "110 "); },
     {"110 Client Service"},
     "SELECT CostCenterName FROM costcenter WHERE costcenterno = '110'",
     {"Client Service"}},
    {"a summary center renamed by Update and Submit", "1992 Current",
     [](StoredListsTest& t) {
         QWidget* w = t.openChartEditor();
         StoredListsTest::pick(w, "LstSumCenters", "800 ");
         t.click(w, "CmdchgCCenter");
         StoredListsTest::typeInto(w, "Txtname", "All Sales");
         t.click(w, "CmdSubCCenter");
         return w;
     },
     [](QWidget* w) { return StoredListsTest::entries(w, "LstSumCenters", "800 "); },
     {"800 All Sales"},
     "SELECT CostCenterName FROM costcenter WHERE costcenterno = '800'",
     {"All Sales"}},
    {"a working center merged into another and confirmed", "1992 Revised",
     [](StoredListsTest& t) {
         QWidget* w = t.openChartEditor();
         StoredListsTest::pick(w, "lstWorkCenters", "100 ");
         t.click(w, "CmdMerCcenter");
         // The center picked before the merge button stays and the one picked after it goes: 100
         // remains, 110 disappears.
         StoredListsTest::pick(w, "lstWorkCenters", "110 ");
         t.click(w, "CmdSubCCenter");
         QWidget* report = StoredListsTest::shownTopLevel("frmMergeRpt");
         // An ASSERT can't be used in a lambda that returns a value, hence EXPECT and the null
         // check after it.
         EXPECT_TRUE(report);
         if (report) t.click(report, "cmdexit");
         StoredListsTest::processDeletes();
         return w;
     },
     [](QWidget* w) {
         // A 110 entry still listed would add a second line to the expected "100 Sales".
         return StoredListsTest::entries(w, "lstWorkCenters", "100 ") + StoredListsTest::entries(w, "lstWorkCenters", "110 ");
     },
     {"100 Sales"},
     "SELECT costcenterno FROM costcenter WHERE costcenterno IN ('100', '110')",
     {"100"}},
    {"a working center deleted", "1992 Current",
     [](StoredListsTest& t) {
         QWidget* w = t.openChartEditor();
         t.deleteCenter(w, "310", MsgResult::Yes);
         return w;
     },
     [](QWidget* w) {
         // Lstdeleted is read without a prefix, so 310 must be its only entry; a copy left among
         // the working centers would make two.
         return StoredListsTest::entries(w, "lstWorkCenters", "310 ") + StoredListsTest::entries(w, "Lstdeleted");
     },
     {"310 Human Resources"},
     "SELECT costcenterno FROM costcenter WHERE costcenterno = '310'",
     {}},
};

} // namespace

TEST_P(StoredListsTest, AListShowsWhatItsWindowJustStored)
{
    const Case& c = GetParam();
    if (QString(c.year) != "1992 Current") openYear(c.year);
    ASSERT_EQ(session().fyDatabaseFile, QString(c.year) == "1992 Current" ? current : revised);
    QWidget* w = c.act(*this);
    ASSERT_TRUE(w);
    // Both checks are EXPECTs, so a failure shows whether the list, the database or both are
    // wrong.
    EXPECT_EQ(c.shown(w), c.expected);
    EXPECT_EQ(rows(session().fyDatabaseFile, c.stored), c.storedRows);
}

INSTANTIATE_TEST_SUITE_P(Windows, StoredListsTest, ::testing::ValuesIn(cases));
