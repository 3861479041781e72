// The window service through which the windows of the areas reach the main window: the main
// window registers itself when it is made and is gone from the service when it is deleted; a
// window closed while in front hands the front back to the window it was opened from.
#include "data/Session.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Leaving.h"
#include "platform/ui/WindowService.h"
#include "shell/ui/MDIbudget.h"
#include "support/TreeCenters.h"
#include "support/MainWindowDriving.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"
#include "support/TutorialMainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <map>

using namespace orv;

namespace {

void processDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

TEST(WindowService, TheMainWindowServesTheOtherWindowsWhileItLives)
{
    test::TestAppFolder app;
    test::RecordingDesktop desktop;
    session().language = 2;
    ASSERT_EQ(ui::WindowService::instance(), nullptr);
    setToolbar("none");   // without a main window: nothing happens

    QPointer<MDIbudget> main = test::openMainWindow();
    ui::WindowService* service = ui::WindowService::instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->window(), main.data());
    EXPECT_EQ(service->mdiArea(), main->mdiArea());
    EXPECT_EQ(service->tool("id_about"), main->tool("ID_About"));

    // A catalogue window shown by name is a child of the main window, found and closed by name.
    QWidget* about = service->showWindow("frmAbout");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(main->childWindow("frmAbout"), about);
    EXPECT_EQ(service->childWindow("frmAbout"), about);
    EXPECT_EQ(service->showWindow("frmAbout"), about);   // shown once
    EXPECT_EQ(service->showWindow("NoSuchWindow"), nullptr);
    EXPECT_TRUE(service->closeChild("frmAbout"));
    processDeletes();
    EXPECT_EQ(service->childWindow("frmAbout"), nullptr);

    delete main.data();
    processDeletes();
    EXPECT_EQ(ui::WindowService::instance(), nullptr);
}

// ---- windows made for a purpose

// A window made for a purpose (a record, a company, a wizard's mode), holding what was typed in it
// until it is stored or dropped.
class PurposeWindow : public QWidget, public ui::Leavable {
public:
    explicit PurposeWindow(const QString& typed) : typed(typed) { setObjectName("PurposeWindow"); }
    ui::Unsaved unsaved() override
    {
        ui::Unsaved held;
        if (!typed.isEmpty()) held.what = "The note " + typed + " has not been stored.";
        held.askFirst = true;
        return held;
    }
    QString storeUnsaved() override
    {
        typed.clear();
        return {};
    }
    void dropUnsaved() override { typed.clear(); }
    QString typed;
};

// The window open for one purpose when another is asked for, in the main window and as windows of
// their own: shown for the same purpose it is brought to the front and none is made; for another,
// it is asked as a command that closes it asks (no question when it holds nothing, none when it is
// a page put aside), then closed, and the window is made for the purpose asked; answered Cancel, it
// stays in front with what was typed, and nothing is shown for the other purpose.
TEST(WindowService, AWindowMadeForAPurposeIsFoundByItNeverRaisedForAnother)
{
    struct Case {
        const char* what;
        QString asked;       // the purpose asked for; the open window's is "account 100"
        QString typed;       // typed in the open window
        bool hidden;         // the open window put aside (a wizard's page left with Back)
        MsgResult answer;    // to the question, when one is asked
        bool questioned;
        enum { Raised, Made, Nothing } shown;
    };
    const QList<Case> cases{
        {"the same purpose", "account 100", "held", false, MsgResult::Cancel, false, Case::Raised},
        {"another, nothing typed", "account 200", "", false, MsgResult::Cancel, false, Case::Made},
        {"another, typing answered No", "account 200", "held", false, MsgResult::No, true, Case::Made},
        {"another, typing answered Cancel", "account 200", "held", false, MsgResult::Cancel, true, Case::Nothing},
        {"another, the open one put aside", "account 200", "", true, MsgResult::Cancel, false, Case::Made},
        {"none in particular", "", "", false, MsgResult::Cancel, false, Case::Made},
    };
    for (const bool inMain : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(inMain ? "in the main window: " : "a window of its own: ") + c.what);
            test::TestAppFolder app;
            test::RecordingDesktop desk;
            session().language = 2;
            QPointer<MDIbudget> main = inMain ? test::openMainWindow() : nullptr;
            const auto show = [&](const QString& purpose, const QString& typed) {
                return ui::showWindowFor("PurposeWindow", purpose, [typed] { return new PurposeWindow(typed); });
            };
            QPointer<QWidget> open = show("account 100", c.typed);
            ASSERT_TRUE(open);
            EXPECT_EQ(ui::windowPurpose(open), "account 100");
            if (c.hidden) open->hide();
            desk.answers << c.answer;
            QWidget* shown = show(c.asked, "new");
            processDeletes();
            const QStringList said = desk.messageTexts();
            EXPECT_EQ(!said.isEmpty(), c.questioned) << said.join(" | ").toStdString();
            if (c.questioned) {
                EXPECT_TRUE(said.first().contains("The note held")) << said.first().toStdString();
            }
            switch (c.shown) {
            case Case::Raised:
                EXPECT_EQ(shown, open.data());
                break;
            case Case::Made:
                ASSERT_TRUE(shown);
                EXPECT_TRUE(open.isNull()) << "the window made for another purpose stayed";
                EXPECT_EQ(static_cast<PurposeWindow*>(shown)->typed, "new");
                EXPECT_EQ(ui::windowPurpose(shown), c.asked);
                break;
            case Case::Nothing:
                EXPECT_EQ(shown, nullptr);
                ASSERT_TRUE(open);
                EXPECT_TRUE(open->isVisible());
                EXPECT_EQ(static_cast<PurposeWindow*>(open.data())->typed, "held");
                if (main) {
                    EXPECT_EQ(main->mdiArea()->activeSubWindow(), open->parentWidget());
                }
                break;
            }
            if (QWidget* last = shown ? shown : open.data()) {
                static_cast<PurposeWindow*>(last)->typed.clear();
                delete last;
            }
            delete main.data();
            processDeletes();
        }
}

// ---- the way back from a companion window

struct WindowActivation : test::TutorialMainWindow {
    QTemporaryDir layouts;
    WindowActivation() { ui::GridLayout::setFolderOverride(layouts.path()); }
    ~WindowActivation() override { ui::GridLayout::setFolderOverride(test::scratchFolder()); }

    QMdiSubWindow* frame(const QString& name) const
    {
        QWidget* w = main->childWindow(name);
        return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr;
    }
    // The visible child window the user sees on top.
    std::string frontWindow() const
    {
        const QList<QMdiSubWindow*> stack = main->mdiArea()->subWindowList(QMdiArea::StackingOrder);
        for (auto it = stack.crbegin(); it != stack.crend(); ++it)
            if ((*it)->isVisible() && (*it)->widget()) return (*it)->widget()->objectName().toStdString();
        return {};
    }
    std::string maximisedWindows() const
    {
        QStringList names;
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            if (sub->isVisible() && sub->isMaximized() && sub->widget()) names << sub->widget()->objectName();
        return names.join(", ").toStdString();
    }
};

void clickNode(QTreeWidget* tree, const QString& text)
{
    test::openCenters(tree);
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    QTreeWidgetItem* item = found.first();
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) p->setExpanded(true);
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

void clickButton(QWidget* window, const char* name)
{
    auto* b = window->findChild<QAbstractButton*>(name);
    ASSERT_TRUE(b) << name;
    ASSERT_TRUE(b->isEnabled()) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

// Identify wrong entries, then Define Wrong Entry.
void openWrongEntryEditor(QWidget* import)
{
    auto* identify = import->findChild<QCheckBox*>("Check1");
    ASSERT_TRUE(identify);
    if (!identify->isChecked()) test::tick(identify);
    clickButton(import, "CmdWED");
}

// A right click on the first row of a grid, in its second column.
void rightClickFirstRow(QTableView* grid)
{
    ASSERT_TRUE(grid);
    ASSERT_GT(grid->model()->rowCount(), 0);
    const QRect cell = grid->visualRect(grid->model()->index(0, 1));
    QTest::mousePress(grid->viewport(), Qt::RightButton, {}, cell.center());
    QTest::mouseRelease(grid->viewport(), Qt::RightButton, {}, cell.center());
}

// Every window that opens another one, maximised or not: the companion opens over it in front,
// and closing the companion, by its close box, Ctrl+F4 or its own command, brings its opener back to
// the front in the state it had, and maximises no other window (the property windows of the year
// stay behind as they were).
TEST_F(WindowActivation, ClosingACompanionReturnsToItsOpenerAsItWas)
{
    struct Case {
        const char* what;
        const char* command;   // opens the opener
        const char* opener;
        bool maximised;
        std::function<void(QWidget* opener)> open;   // opens the companion from the opener
        const char* companion;
    };
    const auto contract = [](QWidget* editor) {
        auto* contracts = editor->findChild<QTableView*>("SSDBGrid1");
        ASSERT_TRUE(contracts);
        for (int r = 0; r < contracts->model()->rowCount(); ++r)
            if (const QModelIndex cell = contracts->model()->index(r, 3); cell.data().toString() == "RL-1990-01") {
                contracts->scrollTo(cell);
                QTest::mouseClick(contracts->viewport(), Qt::LeftButton, {}, contracts->visualRect(cell).center());
                return;
            }
        FAIL() << "no contract RL-1990-01";
    };
    const auto accountDrillDown = [](QWidget* accounts) {
        clickNode(accounts->findChild<QTreeWidget*>("TreeView1"), "4110 Product sales");
        auto* amounts = accounts->findChild<QTableWidget*>("SSDBGrid1");
        ASSERT_TRUE(amounts);
        amounts->setCurrentCell(2, 0);
        QTest::mousePress(amounts->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    };
    const std::vector<Case> cases{
        {"contract editor, notes writer", "ID_contmaint", "Frmcontmaint", false,
         [&](QWidget* w) { contract(w); clickButton(w, "Command7"); }, "FrmctnotesM"},
        {"maximised contract editor, notes browser", "ID_contmaint", "Frmcontmaint", true,
         [&](QWidget* w) { contract(w); clickButton(w, "Image2"); }, "FrmctnotesW"},
        {"contract entry, new vendor", "ID_addcontracts", "frmcontracts", false,
         [](QWidget* w) { clickButton(w, "Command5"); }, "FrmNewVendor"},
        {"maximised accounts window, drill-down", "ID_Accounts", "bdtree", true, accountDrillDown, "frmExplain"},
        {"accounts window, drill-down", "ID_Accounts", "bdtree", false, accountDrillDown, "frmExplain"},
        {"subject editor, value detail", "ID_Subject", "FrmNewSubject", false,
         [](QWidget* w) { clickButton(w, "Cmddetailvalue"); }, "FrmDetvalue"},
        {"maximised subject editor, instance detail", "ID_Subject", "FrmNewSubject", true,
         [](QWidget* w) { clickButton(w, "Cmddetalinst"); }, "FrmDetInst"},
        {"import window, wrong-entry editor", "ID_ImportExpenses", "frmimport", false,
         [](QWidget* w) { openWrongEntryEditor(w); }, "FrmWedRules"},
        {"maximised scoreboard, Top 20", "ID_Score", "Frmscoreboard", true,
         [this](QWidget*) { run("ID_Top20"); }, "FrmTop20"},
        {"maximised variances, drill-down", "ID_variance", "Frmvariance", true,
         [](QWidget* w) { rightClickFirstRow(w->findChild<QTableView*>("SSDBGrid1")); }, "frmExplain"},
        {"Top 20, drill-down", "ID_Top20", "FrmTop20", false,
         [](QWidget* w) { rightClickFirstRow(w->findChild<QTableView*>("SSDBGrid1")); }, "frmExplain"},
    };
    enum class Closing { CloseBox, CtrlF4, OwnCommand };
    const std::map<Closing, const char*> closings{
        {Closing::CloseBox, "close box"}, {Closing::CtrlF4, "Ctrl+F4"}, {Closing::OwnCommand, "closed by itself"}};
    for (const Case& c : cases) {
        for (const auto& [closing, how] : closings) {
            SCOPED_TRACE(std::string(c.what) + ", " + how);
            ASSERT_TRUE(frame("frmCompany") && frame("FrmFiscalYear")) << "the property windows of the year";
            run(c.command);
            QWidget* opener = main->childWindow(c.opener);
            ASSERT_TRUE(opener);
            QMdiSubWindow* openerFrame = frame(c.opener);
            if (c.maximised)
                openerFrame->showMaximized();
            else
                openerFrame->showNormal();
            QApplication::processEvents();
            ASSERT_EQ(openerFrame->isMaximized(), c.maximised);

            c.open(opener);
            QApplication::processEvents();
            QPointer<QWidget> companion = main->childWindow(c.companion);
            ASSERT_TRUE(companion);
            EXPECT_EQ(frontWindow(), c.companion);

            if (closing == Closing::CloseBox)
                frame(c.companion)->close();
            else if (closing == Closing::CtrlF4)
                QTest::keyClick(companion, Qt::Key_F4, Qt::ControlModifier);
            else
                companion->close();
            processDeletes();
            EXPECT_TRUE(companion.isNull());
            EXPECT_EQ(main->mdiArea()->currentSubWindow(), openerFrame);
            EXPECT_EQ(frontWindow(), c.opener);
            EXPECT_TRUE(openerFrame->isAncestorOf(QApplication::focusWidget())) << "the keys go to the opener";
            EXPECT_EQ(openerFrame->isMaximized(), c.maximised);
            EXPECT_EQ(maximisedWindows(), c.maximised ? c.opener : "");

            openerFrame->close();
            processDeletes();
            ASSERT_EQ(main->childWindow(c.opener), nullptr);
        }
    }
}

// A window restored from maximised in a main window a desktop leaves under its title bar
// (1024x747): its frame stands inside the area, its Close button on the screen, its rules' columns
// whole, the window in front. The wrong-entry editor, in both languages, opened maximised over the
// maximised import window and restored; then opened over the import window restored, maximised
// and restored.
TEST_F(WindowActivation, AWindowRestoredFromMaximisedStandsInsideTheArea)
{
    main->showNormal();
    main->setGeometry(0, 0, 1024, 747);
    QApplication::processEvents();
    const QRect area = main->mdiArea()->viewport()->rect();
    const int language = session().language;
    for (const auto& [portuguese, importMaximised] : {std::pair{false, true}, {false, false}, {true, true}}) {
        SCOPED_TRACE(std::string(portuguese ? "Portuguese, " : "English, ") +
                     (importMaximised ? "over the maximised import window" : "over the import window"));
        session().language = portuguese ? 1 : language;
        run("ID_ImportExpenses");
        QWidget* import = main->childWindow("frmimport");
        ASSERT_TRUE(import);
        if (importMaximised) frame("frmimport")->showMaximized();
        else frame("frmimport")->showNormal();
        QApplication::processEvents();
        openWrongEntryEditor(import);
        QApplication::processEvents();
        QMdiSubWindow* editor = frame("FrmWedRules");
        ASSERT_TRUE(editor);
        editor->showMaximized();
        QApplication::processEvents();
        editor->showNormal();
        for (int turn = 0; turn < 5; ++turn) QApplication::processEvents();
        const QRect r = editor->geometry();
        EXPECT_TRUE(area.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << " in "
                                      << area.width() << "x" << area.height();
        QWidget* close = editor->widget()->findChild<QPushButton*>("Cmdcancel");
        ASSERT_TRUE(close);
        EXPECT_TRUE(area.contains(QRect(close->mapTo(main->mdiArea()->viewport(), QPoint(0, 0)), close->size())));
        auto* rules = editor->widget()->findChild<QTableView*>("ssdbgrid");
        ASSERT_TRUE(rules);
        EXPECT_EQ(rules->horizontalScrollBar()->maximum(), 0) << "the rules' columns scroll sideways";
        EXPECT_EQ(frontWindow(), "FrmWedRules");
        frame("frmimport")->close();
        processDeletes();
        ASSERT_EQ(main->childWindow("frmimport"), nullptr);
    }
    session().language = language;
}

// The way back passes over windows that are gone: the import window closes with the wrong-entry
// editor it opened, back to the window the import window came from; a window that closes behind
// the one in front leaves the front as it is.
TEST_F(WindowActivation, TheWayBackPassesOverClosedOpenersAndWindowsBehindChangeNothing)
{
    run("ID_Score");
    QMdiSubWindow* scoreboard = frame("Frmscoreboard");
    ASSERT_TRUE(scoreboard);
    scoreboard->showMaximized();
    run("ID_Accounts");
    ASSERT_TRUE(frame("bdtree"));
    run("ID_ImportExpenses");
    QWidget* import = main->childWindow("frmimport");
    ASSERT_TRUE(import);
    openWrongEntryEditor(import);
    QPointer<QWidget> wrongEntries = main->childWindow("FrmWedRules");
    ASSERT_TRUE(wrongEntries);

    // A window behind the wrong-entry editor closes: the editor stays in front.
    frame("bdtree")->close();
    processDeletes();
    ASSERT_EQ(main->childWindow("bdtree"), nullptr);
    EXPECT_EQ(frontWindow(), "FrmWedRules");
    EXPECT_EQ(main->mdiArea()->currentSubWindow(), frame("FrmWedRules"));

    // The import window closes, its editor with it: past both, the scoreboard, maximised as it was.
    frame("frmimport")->close();
    processDeletes();
    EXPECT_TRUE(wrongEntries.isNull());
    EXPECT_EQ(frontWindow(), "Frmscoreboard");
    EXPECT_EQ(main->mdiArea()->currentSubWindow(), scoreboard);
    EXPECT_TRUE(scoreboard->isMaximized());
    EXPECT_EQ(maximisedWindows(), "Frmscoreboard");
}

// A companion the user maximised over a normal opener: the opener comes back normal, and the next
// window brought to the front keeps its own state.
TEST_F(WindowActivation, AMaximisedCompanionLeavesItsOpenerNormal)
{
    run("ID_Accounts");
    QMdiSubWindow* accounts = frame("bdtree");
    ASSERT_TRUE(accounts);
    accounts->showNormal();
    clickNode(main->childWindow("bdtree")->findChild<QTreeWidget*>("TreeView1"), "4110 Product sales");
    auto* amounts = main->childWindow("bdtree")->findChild<QTableWidget*>("SSDBGrid1");
    ASSERT_TRUE(amounts);
    QTest::mousePress(amounts->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    QMdiSubWindow* explain = frame("frmExplain");
    ASSERT_TRUE(explain);
    explain->showMaximized();
    QApplication::processEvents();

    QTest::keyClick(explain->widget(), Qt::Key_F4, Qt::ControlModifier);
    processDeletes();
    ASSERT_EQ(frame("frmExplain"), nullptr);
    EXPECT_EQ(frontWindow(), "bdtree");
    EXPECT_EQ(maximisedWindows(), "");

    QMdiSubWindow* company = frame("frmCompany");
    ASSERT_TRUE(company);
    // A click on its title bar.
    QTest::mouseClick(company, Qt::LeftButton, {}, QPoint(company->width() / 2, 6));
    QApplication::processEvents();
    EXPECT_EQ(frontWindow(), "frmCompany");
    EXPECT_EQ(maximisedWindows(), "");
}

// File > Open while the year's settings hold a change: the question for it answered Cancel, then
// Cancel in Open Fiscal Year: the settings window the user stayed in is in front again, not a
// property window the question passed over.
TEST_F(WindowActivation, CancelInOpenAfterCancelToAQuestionLeavesTheWindowTheUserWasIn)
{
    run("ID_FiscalYear");
    run("ID_Company");
    run("ID_UpdateFy");
    processDeletes();
    QWidget* update = main->childWindow("FrmFyUpdate");
    ASSERT_TRUE(update);
    update->findChild<QCheckBox*>("Chkcon")->click();
    run("ID_Open");
    processDeletes();
    QWidget* dialog = main->childWindow("openFY1");
    ASSERT_TRUE(dialog);
    test::child<QTableWidget>(dialog, "SSDBGrid1")->setCurrentCell(0, 0);
    test::choose(test::child<QListWidget>(dialog, "lstFY"), "1992 Revised");
    desk.answers << MsgResult::Cancel;
    QTest::mouseClick(test::child<QPushButton>(dialog, "Command1"), Qt::LeftButton);
    processDeletes();
    ASSERT_EQ(session().fyDatabaseFile, current);
    EXPECT_EQ(frontWindow(), "FrmFyUpdate");
    QTest::mouseClick(test::child<QPushButton>(dialog, "Command2"), Qt::LeftButton);
    processDeletes();
    EXPECT_EQ(main->childWindow("openFY1"), nullptr);
    EXPECT_EQ(frontWindow(), "FrmFyUpdate");
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), frame("FrmFyUpdate"));
}

// Import with the wrong-entry rules open: the rules window, asked as a window that closes, is
// closed before the import goes on, never left in front of it.
TEST_F(WindowActivation, TheImportClosesTheRulesWindowItAsked)
{
    run("ID_ImportExpenses");
    QWidget* import = main->childWindow("frmimport");
    ASSERT_TRUE(import);
    openWrongEntryEditor(import);
    QPointer<QWidget> wrongEntries = main->childWindow("FrmWedRules");
    ASSERT_TRUE(wrongEntries);
    ui::bringToFront(import);
    clickButton(import, "Cmdimport");
    processDeletes();
    EXPECT_TRUE(wrongEntries.isNull() || !wrongEntries->isVisible()) << desk.messageTexts().join(" | ").toStdString();
}

} // namespace
