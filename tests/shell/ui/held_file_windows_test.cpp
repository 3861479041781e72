// Windows that read or store, each with its file held by another connection: the message says
// what was not done, why in words and what was kept, with the engine's number and text last; a
// window that could not read what it shows shows none of it and does not act on it.
#include "support/TreeCenters.h"
#include "support/HeldFile.h"
#include "../../views/AccountsFixture.h"

#include "contracts/ui/Frmcontmaint.h"
#include "data/BusyTimeout.h"
#include "data/Files.h"
#include "organisation/ui/RecordGrid.h"
#include "organisation/ui/frmPgroup.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/UnsavedEntry.h"
#include "reference/ui/frmCurrency.h"
#include "shell/ui/DlgLanguage.h"
#include "shell/ui/Dlgsecadmin.h"
#include "shell/ui/FrmAuditTrack.h"
#include "shell/ui/FrmRepair.h"
#include "subjects/ui/FrmMinput.h"
#include "support/RecordingDesktop.h"
#include "support/WidgetDriving.h"
#include "support/BusyTimeoutScope.h"
#include "views/ui/FrmViewCorp2.h"
#include "views/ui/bdtree.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <memory>
#include <optional>

namespace orv::test {

namespace {

// Finds a descendant by object name and exact enough type for the cast to W. A miss is recorded as
// a failure but does not stop the caller, which still gets null; the callers here use the result
// straight away, so the names must be kept in step with the windows.
template <class W>
W* child(QWidget* w, const QString& name)
{
    W* c = w->findChild<W*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
}

// Clicks the first node, in tree order, whose first column equals text exactly. The click is a
// real one on the viewport, so the node must be laid out and in view first; a text found nowhere
// is a failure and nothing is clicked.
void clickNode(QTreeWidget* tree, const QString& text)
{
    orv::test::openCenters(tree);
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == text) {
            // An item under a collapsed parent has no rectangle to click. Only the direct parent
            // is expanded here.
            if ((*it)->parent()) (*it)->parent()->setExpanded(true);
            // Scrolled before the rectangle is asked for, as that rectangle is in viewport
            // coordinates and moves with the scrolling.
            tree->scrollToItem(*it);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(*it).center());
            return;
        }
    ADD_FAILURE() << "no node " << text.toStdString();
}

// The row count of a grid of either kind. The -1 for a missing grid equals no count a case
// expects, so the caller's comparison fails as well.
int rows(QWidget* w, const char* grid)
{
    if (auto* table = w->findChild<QTableWidget*>(grid)) return table->rowCount();
    if (auto* view = w->findChild<QTableView*>(grid)) return view->model()->rowCount();
    ADD_FAILURE() << "no grid " << grid;
    return -1;
}

struct HeldFileWindows : TutorialAccounts {
    RecordingDesktop desk;
    // Grid layouts of this fixture go to a folder of its own, removed when the fixture is
    // destroyed.
    QTemporaryDir layouts;
    // A held file is given up on at once rather than after the five seconds a user waits.
    BusyTimeoutScope shortWait;
    HeldFileWindows()
    {
        ui::GridLayout::setFolderOverride(layouts.path());
        Session& s = session();
        s.userId = "ADMINIST";
        s.budgetCurrency = "001";
    }
    ~HeldFileWindows() override
    {
        // The body of the destructor runs before the members are destroyed, so the override leaves
        // the temporary folder while that folder still exists.
        ui::GridLayout::setFolderOverride(scratchFolder());
    }
};

} // namespace

// Runs one table of cases through the same steps: open the tutorial accounts, hold the file, open
// or act, let the file go, then check the first message and the window. A failed ASSERT in the
// loop itself ends the test, so the cases after it do not run.
TEST_F(HeldFileWindows, SayWhyAndShowNothingHalfRead)
{
    const QString year = "F0011992A.mdb";
    const QString company = "DBCT001.mdb";   // as the shipped file is named on disk
    struct Case {
        const char* what;
        // Used both to hold the file and to build the expected message, so its spelling must be
        // the one the message shows.
        QString held;
        // Opens the window; before the file is held when act is given, else while it is held.
        std::function<QWidget*()> open;
        // What the user does while the file is held.
        std::function<void(QWidget*)> act;
        // Only the start of the first line is compared, so the message may say more after it.
        QString notDone;
        // Must be a complete line of the message, with a line break on both sides.
        QString kept;
        // The window shows nothing of what it could not read, and offers nothing to act on.
        std::function<void(QWidget*)> check;
    };
    const auto accountNamed = [](QWidget* w) { return child<QLineEdit>(w, "ID_Account")->text(); };
    const auto notesOn = [](QWidget* w) { return child<QAction>(w, "ID_Notes")->isEnabled(); };
    const std::vector<Case> cases = {
        {"accounts window, opened", year, [] { return new bdtree; }, nullptr,
         "The accounts of the open fiscal year can not be read.", "The tree of accounts is left empty.",
         [](QWidget* w) { EXPECT_EQ(child<QTreeWidget>(w, "TreeView1")->topLevelItemCount(), 0); }},
        {"accounts window, an account chosen", year, [] { return new bdtree; },
         [](QWidget* w) { clickNode(child<QTreeWidget>(w, "TreeView1"), "4110 Product sales"); },
         "The account 4110 Product sales of cost center 100 can not be read.", "The window shows no account.",
         [&](QWidget* w) {
             EXPECT_EQ(accountNamed(w), "");
             EXPECT_FALSE(notesOn(w));
             EXPECT_EQ(rows(w, "SSDBGrid1"), 0);
         }},
        {"company totals window, an account chosen", year, [] { return new FrmViewCorp2; },
         [](QWidget* w) { clickNode(child<QTreeWidget>(w, "TreeView1"), "4110 Product sales"); },
         "ViewCorp - Error 001", "The window shows no account.",
         [&](QWidget* w) {
             EXPECT_EQ(accountNamed(w), "");
             EXPECT_FALSE(notesOn(w));
             EXPECT_EQ(rows(w, "SSDBGrid1"), 0);
         }},
        {"manual input window, an account chosen", year,
         [] {
             // Set in the opener because it must hold before the window is constructed, and the
             // opener runs after the accounts have been opened for the case.
             session().fyStatus = "R";
             return new FrmMinput;
         },
         [](QWidget* w) { clickNode(child<QTreeWidget>(w, "TreeView1"), "5330 Office supplies"); },
         "The account 5330 of cost center 100 can not be read.", "The window shows no account.",
         [&](QWidget* w) {
             EXPECT_FALSE(notesOn(w));
             EXPECT_FALSE(child<QPushButton>(w, "Cmdchange")->isEnabled());
             EXPECT_EQ(rows(w, "SSDBGrid1"), 0);
         }},
        {"currency editor, opened", currencyFileName(), [] { return new frmCurrency; }, nullptr,
         "The currencies can not be read.", "The list is left empty; nothing can be added to it.",
         [](QWidget* w) { EXPECT_EQ(rows(w, "SSDBGrid1"), 0); }},
        {"currency editor, a new currency stored", currencyFileName(), [] { return new frmCurrency; },
         [](QWidget* w) {
             auto* grid = child<QTableView>(w, "SSDBGrid1");
             test::typeIntoGridCell(grid, 3, 0, "079");
             test::typeIntoGridCell(grid, 3, 1, "Pound");
             // Leaves row 3 only after both its cells are typed. Events are then processed while
             // the file is still held.
             grid->setCurrentIndex(grid->model()->index(0, 0));
             QApplication::processEvents();
         },
         "Currency 079 was not stored.", refusedEditKept(),
         [](QWidget* w) {
             auto* grid = child<QTableView>(w, "SSDBGrid1");
             // The refused entry must still stand in its row after the file has been let go.
             EXPECT_EQ(grid->model()->index(3, 1).data().toString(), "Pound");
         }},
        {"personal groups editor, a name stored", year, [] { return new frmPgroup; },
         [](QWidget* w) {
             auto* grid = static_cast<frmPgroup*>(w)->grid();
             grid->setCurrentCell(4, 1);   // group 005
             grid->edit(grid->model()->index(4, 1));
             QWidget* editor = nullptr;
             // A cell editor is a direct child of the grid's viewport; of several children the
             // last visible one is taken.
             for (QWidget* e : grid->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                 if (e->isVisible()) editor = e;
             // Inside a lambda this returns from the lambda only; the loop goes on to its checks
             // of the message.
             ASSERT_NE(editor, nullptr);
             QTest::keyClicks(editor, "Travel");
             QTest::keyClick(editor, Qt::Key_Return);
             grid->setCurrentCell(0, 0);
         },
         "The changes to group 005 were not stored.", refusedEditKept(), nullptr},
        {"language dialog, Change", languageFileName(), [] { return new DlgLanguage; },
         [](QWidget* w) { QTest::mouseClick(child<QPushButton>(w, "Cmdchange"), Qt::LeftButton); },
         "The language choice was not stored.",
         "The new language is used until the program ends; the next start uses the language stored before.",
         [](QWidget* w) { EXPECT_TRUE(w->isVisible()); }},
        {"security manager, opened", languageFileName(), [] { return new Dlgsecadmin; }, nullptr,
         "The users can not be read.", "The list is left empty.",
         [](QWidget* w) { EXPECT_EQ(rows(w, "SSDBGrid1"), 0); }},
        {"audit flags, opened", company, [] { return new FrmAuditTrack; }, nullptr, "The audit flags can not be read.",
         "The list is left empty.", [](QWidget* w) { EXPECT_EQ(rows(w, "SSDBGrid1"), 0); }},
        {"compact and repair, opened", companyListFileName(), [] { return new FrmRepair; }, nullptr,
         "The list of files to compact can not be read.", "Nothing can be compacted now.",
         [](QWidget* w) { EXPECT_EQ(rows(w, "SSDBGrid1"), 0); }},
        {"contracts editor, opened", company, [] { return new Frmcontmaint; }, nullptr,
         "The vendors, subjects and indexes can not be read.", "Their lists are left empty.",
         [](QWidget* w) { EXPECT_EQ(rows(w, "SSDBGrid1"), 0); }},
        {"contracts editor, a contract clicked", company, [] { return new Frmcontmaint; },
         [](QWidget* w) {
             auto* grid = child<QTableView>(w, "SSDBGrid1");
             // Row 1 is clicked below, so two rows are the least that will do.
             ASSERT_GT(grid->model()->rowCount(), 1);
             const QModelIndex cell = grid->model()->index(1, 0);
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
         },
         "The contract can not be read.", "No contract is shown.",
         // The commands that need a contract stay off while none is shown, after the click too.
         [](QWidget* w) {
             for (const char* button : {"Command7", "Cmdchange", "Cmddel"})
                 EXPECT_FALSE(child<QPushButton>(w, button)->isEnabled()) << button;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Comes before the messages are cleared, so that nothing said while opening counts for the
        // case.
        openTutorialAccounts();
        desk.messages.clear();
        std::unique_ptr<QWidget> w;
        {
            // Optional, so that the hold can start before the window opens or after it shows. It
            // ends with this block, while the window lives on to be checked.
            std::optional<HeldFile> held;
            if (!c.act) held.emplace(c.held);
            w.reset(c.open());
            w->resize(1100, 720);
            w->show();
            QApplication::setActiveWindow(w.get());
            if (c.act) {
                held.emplace(c.held);
                c.act(w.get());
            }
        }
        ASSERT_FALSE(desk.messages.isEmpty());
        const QString text = desk.messages.first().text;
        // For example, "A\r\nB\r\nC\r\n5 - database is locked" gives four lines: A is what was not
        // done, B the reason, C what was kept, and the last the engine's text.
        const QStringList lines = text.split("\r\n");
        ASSERT_GE(lines.size(), 3) << text.toStdString();
        EXPECT_TRUE(lines.first().startsWith(c.notDone)) << text.toStdString();
        EXPECT_EQ(lines[1].toStdString(), ("The file " + c.held +
                                           " is being changed by another user or program (an import or a budget "
                                           "generation, for instance) and did not become free in time. Try again "
                                           "when that run has ended.")
                                              .toStdString());
        EXPECT_TRUE(text.contains("\r\n" + c.kept + "\r\n")) << text.toStdString();
        // 5 is SQLite's code for a busy database.
        EXPECT_EQ(lines.last(), "5 - database is locked");
        // Compared without regard to case and inside longer words: a message saying "updated"
        // would fail too.
        for (const char* sql : {"SELECT", "INSERT", "UPDATE", "DELETE"})
            EXPECT_FALSE(text.contains(sql, Qt::CaseInsensitive)) << sql;
        // Runs with the file free again, so the window must not have filled itself in the
        // meantime.
        if (c.check) c.check(w.get());
        w.reset();
        // Objects left to deleteLater go now, before the next case opens the accounts again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace orv::test
