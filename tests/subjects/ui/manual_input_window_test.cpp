// The manual input window over the tutorial year, driven as a user would: choosing an account,
// typing a month, storing it with the manual flag (which the next generation respects), Exit
// rebuilding the roll-ups with the progress bars; splitting a total, the drill-down, the find
// tools and a year without processed months.
#include "support/TreeCenters.h"
#include "platform/ui/Leaving.h"
#include "platform/ui/WorkWindows.h"
#include "../SubjectsFixture.h"

#include "budget/Calculators.h"
#include "organisation/OwedRebuild.h"
#include "shell/ui/MDIbudget.h"
#include "support/MainWindowDriving.h"
#include "support/RunWaiting.h"
#include "platform/Progress.h"
#include "subjects/ManualInput.h"
#include "subjects/ui/FrmMinput.h"
#include "subjects/ui/SubjectWidgets.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QToolBar>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

template <class W>
W* child(QWidget* w, const char* name)
{
    W* c = w->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

QString text(QWidget* w, const char* box) { return child<QLineEdit>(w, box)->text(); }

QTreeWidgetItem* nodeWithText(QTreeWidget* tree, const QString& t)
{
    orv::test::openCenters(tree);
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == t) return *it;
    return nullptr;
}

void clickNode(QTreeWidget* tree, QTreeWidgetItem* node)
{
    if (node->parent()) node->parent()->setExpanded(true);
    tree->scrollToItem(node);
    QApplication::processEvents();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

// Types into a cell as a user would: opens its editor, types, confirms with Return.
void typeInCell(QTableWidget* grid, int row, int col, const QString& keys)
{
    grid->setCurrentCell(row, col);
    grid->edit(grid->model()->index(row, col));
    QWidget* editor = nullptr;
    for (QWidget* c : grid->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisible()) editor = c;
    ASSERT_NE(editor, nullptr);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
    if (keys.isEmpty())
        QTest::keyClick(editor, Qt::Key_Backspace);   // the cell emptied
    else
        QTest::keyClicks(editor, keys);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();   // the grid commits and closes the editor on the next turn
}

QStringList column(QTableWidget* grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r) out << subjectui::cellText(grid, r, c);
    return out;
}

// The rebuild a close started (once that close is over) runs to its end; the window then closes
// itself.
void letRebuildEnd(const QPointer<FrmMinput>& w)
{
    QApplication::processEvents();
    EXPECT_TRUE(waitForRun(w));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The bars of the window (maximum, value) as the rebuild's success is said: the window goes once
// the rebuild has ended.
struct BarsAtSuccess {
    QList<std::pair<qint64, qint64>> seen;
    BarsAtSuccess(RecordingDesktop& desk, QWidget* w)
    {
        const QList<QProgressBar*> bars{child<QProgressBar>(w, "ProgressBar1"), child<QProgressBar>(w, "ProgressBar2"),
                                        child<QProgressBar>(w, "ProgressBar3")};
        desk.onMessage = [this, bars](const RecordedMessage& m) {
            if (m.text != "Database update successfully completed!") return;
            for (QProgressBar* b : bars) seen.append({b->maximum(), b->value()});
        };
    }
};

// What the window's close box is told while the rebuild runs first.
const QString RebuildFirst = "The budget totals are rebuilt after the new budgets before the window closes: it closes "
                             "when the rebuild has ended.";
// What a command that closes windows (File > Open of another year) is told: it is not done.
const QString RebuildFirstForCommand = RebuildFirst +
                                       " What its closing was for (opening another year, leaving the program) is not "
                                       "done; choose it again then.";

QString money(const char* amount) { return manual::currencyText(Currency::parse(QString::fromLatin1(amount))); }

qint64 stored(const char* column, const char* center = "100", const char* account = "5330")
{
    return TutorialYear::fyValue(QString("SELECT %1 FROM accounts WHERE ccenterno = ? AND accnumber = ?").arg(column),
                                 {center, account})
        .toLongLong();
}

} // namespace

TEST(ManualInputWindow, TypedMonthIsStoredProtectedFromRecalculationAndRolledUp)
{
    TutorialYear y;
    session().fyStatus = "R";   // manual input belongs to a revised or next year
    QPointer<FrmMinput> w = new FrmMinput;
    w->show();
    w->activateWindow();
    auto* tree = child<QTreeWidget>(w, "TreeView1");
    ASSERT_EQ(tree->topLevelItemCount(), 6);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "100 Sales");
    orv::test::openCenters(tree);
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), "4110 Product sales");
    EXPECT_FALSE(child<QPushButton>(w, "Cmdchange")->isEnabled());
    EXPECT_FALSE(child<QAction>(w, "ID_Notes")->isEnabled());
    EXPECT_EQ(child<QLabel>(w, "SSDBGrid1Caption")->text(), "Amounts  FY: 1992R");
    EXPECT_TRUE(child<QPlainTextEdit>(w, "Text11")->toPlainText().startsWith("Manual input"));

    clickNode(tree, nodeWithText(tree, "5330 Office supplies"));
    EXPECT_TRUE(child<QPushButton>(w, "Cmdchange")->isEnabled());
    EXPECT_TRUE(child<QAction>(w, "ID_Notes")->isEnabled());
    auto* amounts = child<QTableWidget>(w, "SSDBGrid1");
    auto* newBudget = child<QTableWidget>(w, "SSDBGrid2");
    EXPECT_EQ(column(amounts, 0), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "Tot"}));
    EXPECT_EQ(subjectui::cellText(amounts, 0, 1), "581.8");
    EXPECT_EQ(subjectui::cellText(amounts, 12, 2), "7155");
    EXPECT_EQ(newBudget->rowCount(), 12);
    EXPECT_EQ(column(child<QTableWidget>(w, "SSDBGrid5"), 0).value(0), "Based on");
    EXPECT_EQ(column(child<QTableWidget>(w, "SSDBGrid5"), 1),
              QStringList({"History", "Expense", "001", "004", "-10", "0000000", "0", " "}));
    EXPECT_EQ(child<QLabel>(w, "lblmanualflag")->text(), "MANUAL FLAG IS OFF");
    EXPECT_EQ(text(w, "Text3"), money("7155"));
    EXPECT_EQ(text(w, "Text1"), money("1788.75"));
    EXPECT_EQ(text(w, "Txtactmoavg"), money("1738.35"));
    EXPECT_EQ(text(w, "Text4"), "97.18");
    EXPECT_EQ(text(w, "Txttot"), money("7155"));
    EXPECT_EQ(column(child<QTableWidget>(w, "SSDBGrid3"), 0), QStringList({"1990", "1991"}));
    EXPECT_EQ(child<QLabel>(w, "SSDBGrid3Caption")->text(), "History");

    // April typed (a letter among the digits is refused): the new-budget metrics follow.
    typeInCell(newBudget, 3, 1, "12x34.5");
    EXPECT_EQ(subjectui::cellText(newBudget, 3, 1), "1234.5");
    EXPECT_EQ(text(w, "Txttot"), money("7793.25"));
    EXPECT_EQ(text(w, "Text7"), money("7793.25"));
    EXPECT_EQ(text(w, "Text6"), money("1788.75"));
    EXPECT_EQ(text(w, "Text3"), money("7155"));   // the current-budget panel keeps the stored figures
    // A cell emptied counts as 0.
    typeInCell(newBudget, 4, 1, "");
    EXPECT_EQ(subjectui::cellText(newBudget, 4, 1), "0");
    EXPECT_EQ(text(w, "Text7"), money("7197"));

    QTest::mouseClick(child<QPushButton>(w, "Cmdchange"), Qt::LeftButton);
    EXPECT_EQ(child<QLabel>(w, "lblmanualflag")->text(), "MANUAL FLAG IS ON");
    EXPECT_EQ(w->budgetChanged(), 1);
    EXPECT_EQ(stored("aprbud"), 12345000);
    EXPECT_EQ(stored("maybud"), 0);
    EXPECT_EQ(stored("manualflag"), -1);
    EXPECT_EQ(stored("budgetcy"), 71970000);
    EXPECT_EQ(stored("yeartodatebudget"), 17887500);

    // A generation of a year that respects manual entries leaves the account as typed; the
    // next account is recalculated.
    Database::openApp("company.mdb").exec("UPDATE fiscalyear SET fymanualflag = -1 WHERE fyconumber = '001' AND fyFiscalyear = '1992'");
    session().monthOption.fill(1);
    session().fyStatus = "A";   // the calculator reads the shipped year's record
    y.fy().exec("UPDATE accounts SET aprbud = 1 WHERE ccenterno = '100' AND accnumber = '5320'");
    {
        PlainProgressBar generationBar;
        const ProgressScope generation(RunBars{.calculators = &generationBar});
        ASSERT_TRUE(calcHistory());
        EXPECT_EQ(generationBar.value(), generationBar.maximum());
    }
    EXPECT_EQ(stored("aprbud"), 12345000);
    EXPECT_EQ(stored("manualflag"), -1);
    EXPECT_NE(stored("aprbud", "100", "5320"), 1);

    // Exit after the change rebuilds the roll-ups while the three bars of the window fill.
    const qint64 accounts = y.fyValue("SELECT COUNT(*) FROM accounts").toLongLong();
    const BarsAtSuccess bars(y.desk, w);
    child<QAction>(w, "ID_Exit")->trigger();
    letRebuildEnd(w);
    y.desk.onMessage = {};
    EXPECT_EQ(y.desk.lastMessage().text, "Database update successfully completed!");
    ASSERT_EQ(bars.seen.size(), 3);
    for (const auto& [maximum, value] : bars.seen) {
        EXPECT_EQ(maximum, accounts);
        EXPECT_EQ(value, accounts);
    }
    EXPECT_EQ(y.fyValue("SELECT aprbud FROM corporate WHERE accnumber = '5330'").toLongLong(),
              y.fyValue("SELECT SUM(aprbud) FROM accounts WHERE accnumber = '5330'").toLongLong());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST(ManualInputWindow, SplitDrillDownFindFlagOffAndNoProcessedMonth)
{
    TutorialYear y;
    session().fyStatus = "R";   // manual input belongs to a revised or next year
    session().fyBegins = "04";
    y.fy().exec("UPDATE budgetrules SET AccName = 'Stationery HR' WHERE CcenterNo = '310' AND AccNumber = '5330'");
    FrmMinput w;
    w.show();
    w.activateWindow();
    auto* tree = child<QTreeWidget>(&w, "TreeView1");
    clickNode(tree, nodeWithText(tree, "5330 Office supplies"));
    auto* amounts = child<QTableWidget>(&w, "SSDBGrid1");
    EXPECT_EQ(column(amounts, 0), QStringList({"4", "5", "6", "7", "8", "9", "10", "11", "12", "1", "2", "3", "Tot"}));

    // Split back of 1000.00: twelve parts of 83.3333 make 999.9996.
    auto* total = child<QLineEdit>(&w, "Txttot");
    total->selectAll();
    QTest::keyClicks(total, "10k00");
    EXPECT_EQ(total->text(), "1000");
    QTest::mouseClick(child<QPushButton>(&w, "Cmdsplit"), Qt::LeftButton);
    auto* newBudget = child<QTableWidget>(&w, "SSDBGrid2");
    EXPECT_EQ(column(newBudget, 1), QStringList(12, "83.3333"));
    EXPECT_EQ(column(newBudget, 0).value(0), "4");
    EXPECT_EQ(text(&w, "Txttot"), money("999.9996"));
    EXPECT_EQ(text(&w, "Text7"), money("999.9996"));
    // January to March are processed: rows 10 to 12 of a year from April.
    EXPECT_EQ(text(&w, "Text6"), money("249.9999"));
    QTest::mouseClick(child<QPushButton>(&w, "Cmdchange"), Qt::LeftButton);
    EXPECT_EQ(stored("aprbud"), 833333);
    EXPECT_EQ(stored("janbud"), 833333);
    EXPECT_EQ(stored("budgetcy"), 9999996);

    // Set Manual Flag Off clears the flag.
    QTest::mouseClick(child<QPushButton>(&w, "Cmdflagoff"), Qt::LeftButton);
    EXPECT_EQ(child<QLabel>(&w, "lblmanualflag")->text(), "MANUAL FLAG IS OFF");
    EXPECT_EQ(stored("manualflag"), 0);

    // A right click on the row of month 4 opens the entries of that month; on "Tot" nothing.
    amounts->setCurrentCell(0, 0);
    QTest::mouseClick(amounts->viewport(), Qt::RightButton, {}, amounts->visualItemRect(amounts->item(0, 0)).center());
    EXPECT_EQ(session().explainMonth, "04");
    EXPECT_EQ(session().explainCenter, "100");
    EXPECT_EQ(session().explainAccount, "5330");
    EXPECT_EQ(session().explainMode, "W");
    EXPECT_NE(subjectui::openWindowNamed("frmExplain"), nullptr);
    session().explainMode.clear();
    amounts->setCurrentCell(12, 0);
    QTest::mouseClick(amounts->viewport(), Qt::RightButton, {}, amounts->visualItemRect(amounts->item(12, 0)).center());
    EXPECT_TRUE(session().explainMode.isEmpty());
    orv::closeWindowNamed("frmExplain");

    // Find: a text of the last node only; Find Next after it finds nothing more.
    QTreeWidgetItem* last = tree->topLevelItem(tree->topLevelItemCount() - 1);
    orv::test::openCenters(last->treeWidget());
    last = last->child(last->childCount() - 1);
    auto* findWhat = child<QLineEdit>(&w, "ID_FindWhat");
    findWhat->setText("Office");
    child<QAction>(&w, "ID_Previous")->trigger();   // before any find: nothing
    EXPECT_EQ(tree->currentItem()->text(0), "5330 Office supplies");
    ASSERT_EQ(last->text(0), "5330 Stationery HR");
    findWhat->setText("Stationery");
    child<QAction>(&w, "ID_Find")->trigger();
    EXPECT_EQ(tree->currentItem(), last);
    child<QAction>(&w, "ID_Next")->trigger();
    EXPECT_EQ(tree->currentItem(), last);
    findWhat->setText("Finance");   // a cost center: the account stays on the screen
    child<QAction>(&w, "ID_Previous")->trigger();
    EXPECT_EQ(tree->currentItem()->text(0), "300 Finance");
    EXPECT_FALSE(child<QPushButton>(&w, "Cmdchange")->isEnabled());
    EXPECT_EQ(newBudget->rowCount(), 12);

    // Change Budget while no month is processed: the warning, nothing written.
    clickNode(tree, nodeWithText(tree, "5330 Office supplies"));
    session().monthsProcessed = 0;
    QTest::mouseClick(child<QPushButton>(&w, "Cmdchange"), Qt::LeftButton);
    EXPECT_EQ(y.desk.lastMessage().text,
              "Warning.\r\n\r\nYou must have at least one month processed to .\r\nchange the budget. \r\n");
    EXPECT_EQ(y.desk.lastMessage().icon, MsgIcon::Exclamation);
    EXPECT_EQ(stored("manualflag"), 0);

    // A window loaded without processed months keeps its input panel off; the flag button works.
    y.fy().exec("UPDATE accounts SET manualflag = -1 WHERE ccenterno = '100' AND accnumber = '5330'");
    FrmMinput idle;
    idle.show();
    EXPECT_FALSE(child<QGroupBox>(&idle, "Frame4")->isEnabled());
    auto* idleTree = child<QTreeWidget>(&idle, "TreeView1");
    clickNode(idleTree, nodeWithText(idleTree, "5330 Office supplies"));
    EXPECT_EQ(child<QLabel>(&idle, "lblmanualflag")->text(), "MANUAL FLAG IS ON");
    QTest::mouseClick(child<QPushButton>(&idle, "Cmdflagoff"), Qt::LeftButton);
    EXPECT_EQ(stored("manualflag"), 0);

    // In Portuguese the captions come from the window's caption block.
    session().language = 1;
    FrmMinput pt;
    pt.show();
    EXPECT_EQ(pt.windowTitle(), QString::fromUtf8("Orçamento - Acerto Manual"));
    EXPECT_EQ(child<QLabel>(&pt, "SSDBGrid1Caption")->text(), "Valores  AF: 1992R");
    EXPECT_EQ(child<QLabel>(&pt, "SSDBGrid3Caption")->text(), QString::fromUtf8("Histórico"));
    auto* ptTree = child<QTreeWidget>(&pt, "TreeView1");
    clickNode(ptTree, nodeWithText(ptTree, "5330 Office supplies"));
    EXPECT_EQ(column(child<QTableWidget>(&pt, "SSDBGrid5"), 0).value(0), "Baseado em");
    session().language = 2;

    // A look at the window.
    w.resize(1280, 760);
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QDir::temp().filePath("FrmMinput.png")));
}

namespace {

// The manual input window with 100/4110 shown and 4242 typed into its first new-budget row.
struct TypedInto4110 {
    QPointer<FrmMinput> w = new FrmMinput;
    QTreeWidget* tree;
    QTableWidget* newBudget;
    TypedInto4110()
    {
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        w->activateWindow();
        tree = child<QTreeWidget>(w, "TreeView1");
        newBudget = child<QTableWidget>(w, "SSDBGrid2");
        clickNode(tree, nodeWithText(tree, "4110 Product sales"));
        typeInCell(newBudget, 0, 1, "4242");
    }
    ~TypedInto4110() { delete w.data(); }
};

QString plainStored(const char* column, const char* center, const char* account)
{
    return manual::plainAmount(Currency::fromRaw(stored(column, center, account)));
}

} // namespace

// However the current node moves away from the account typed into (the typing dropped when
// asked), the panels show the new current account, and Change Budget, Set Manual Flag Off and
// the drill-down work on it.
TEST(ManualInputWindow, ShownAccountFollowsTheCurrentNode)
{
    struct Case {
        const char* how;
        std::function<void(TypedInto4110&, QTreeWidgetItem* next)> move;
    };
    const Case cases[] = {
        {"arrow key", [](TypedInto4110& t, QTreeWidgetItem*) {
             clickNode(t.tree, nodeWithText(t.tree, "4110 Product sales"));   // the click that gives the tree the focus
             EXPECT_EQ(subjectui::cellText(t.newBudget, 0, 1), "4242") << "a click on the account shown keeps the typing";
             QTest::keyClick(t.tree, Qt::Key_Down);
         }},
        {"find", [](TypedInto4110& t, QTreeWidgetItem* next) {
             child<QLineEdit>(t.w, "ID_FindWhat")->setText(next->text(0));
             child<QAction>(t.w, "ID_Find")->trigger();
         }},
        {"click", [](TypedInto4110& t, QTreeWidgetItem* next) { clickNode(t.tree, next); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TutorialYear y;
        session().fyStatus = "R";   // manual input belongs to a revised or next year
        y.fy().exec("UPDATE accounts SET manualflag = -1 WHERE ccenterno = '100' AND accnumber = '4110'");
        TypedInto4110 t;
        orv::test::openCenters(t.tree);
        QTreeWidgetItem* next = t.tree->topLevelItem(0)->child(1);
        ASSERT_EQ(next->text(0).left(4), "5310");
        const qint64 jan4110 = stored("janbud", "100", "4110"), jan5310 = stored("janbud", "100", "5310");

        y.desk.answers << MsgResult::No;   // the typing into 4110 dropped
        c.move(t, next);
        QApplication::processEvents();
        ASSERT_EQ(y.desk.messages.size(), 1);
        EXPECT_EQ(y.desk.lastMessage().buttons, MsgButtons::YesNoCancel);
        y.desk.messages.clear();
        EXPECT_EQ(t.tree->currentItem(), next);
        auto* amounts = child<QTableWidget>(t.w, "SSDBGrid1");
        EXPECT_EQ(subjectui::cellText(amounts, 0, 2), plainStored("janbud", "100", "5310"));
        EXPECT_EQ(subjectui::cellText(t.newBudget, 0, 1), plainStored("janbud", "100", "5310"));
        EXPECT_EQ(child<QLabel>(t.w, "lblmanualflag")->text(), "MANUAL FLAG IS OFF");

        QTest::mouseClick(child<QPushButton>(t.w, "Cmdchange"), Qt::LeftButton);
        EXPECT_EQ(stored("janbud", "100", "5310"), jan5310);
        EXPECT_EQ(stored("manualflag", "100", "5310"), -1);
        EXPECT_EQ(stored("janbud", "100", "4110"), jan4110);
        QTest::mouseClick(child<QPushButton>(t.w, "Cmdflagoff"), Qt::LeftButton);
        EXPECT_EQ(stored("manualflag", "100", "5310"), 0);
        EXPECT_EQ(stored("manualflag", "100", "4110"), -1);

        amounts->setCurrentCell(0, 0);
        QTest::mousePress(amounts->viewport(), Qt::RightButton, {}, amounts->visualItemRect(amounts->item(0, 0)).center());
        EXPECT_EQ(session().explainAccount, "5310");
        EXPECT_EQ(session().explainCenter, "100");
        orv::closeWindowNamed("frmExplain");
    }
}

// A new budget typed and not stored is not left without a question naming its account: another
// account chosen (click, arrow key, Find), a cost center clicked, its center collapsed, the
// close box or Exit. Yes stores it, No drops it, Cancel keeps it on the screen.
TEST(ManualInputWindow, ANewBudgetNotStoredIsNotLeftWithoutAQuestion)
{
    enum Outcome { Kept, Dropped, Stored };
    struct Case {
        const char* how;
        MsgResult answer;
        Outcome outcome;
        bool closes;   // the window closes (when not kept)
        std::function<void(TypedInto4110&)> leave;
    };
    const auto clickOther = [](TypedInto4110& t) { clickNode(t.tree, nodeWithText(t.tree, "5310 Travel")); };
    const auto closeBox = [](TypedInto4110& t) { t.w->close(); };
    const Case cases[] = {
        {"another account clicked, Cancel", MsgResult::Cancel, Kept, false, clickOther},
        {"another account clicked, No", MsgResult::No, Dropped, false, clickOther},
        {"another account clicked, Yes", MsgResult::Yes, Stored, false, clickOther},
        {"arrow key, Cancel", MsgResult::Cancel, Kept, false,
         [](TypedInto4110& t) {
             t.tree->setFocus();
             QTest::keyClick(t.tree, Qt::Key_Down);
         }},
        {"Find, Cancel", MsgResult::Cancel, Kept, false,
         [](TypedInto4110& t) {
             child<QLineEdit>(t.w, "ID_FindWhat")->setText("Travel");
             child<QAction>(t.w, "ID_Find")->trigger();
         }},
        {"cost center clicked, No", MsgResult::No, Dropped, false,
         [](TypedInto4110& t) { clickNode(t.tree, t.tree->topLevelItem(1)); }},
        {"center collapsed, Cancel", MsgResult::Cancel, Kept, false,
         [](TypedInto4110& t) { t.tree->collapseItem(t.tree->topLevelItem(0)); }},
        {"close box, Cancel", MsgResult::Cancel, Kept, true, closeBox},
        {"close box, No", MsgResult::No, Dropped, true, closeBox},
        {"close box with a cell still being typed, Yes", MsgResult::Yes, Stored, true,
         [](TypedInto4110& t) {
             t.newBudget->setCurrentCell(1, 1);
             t.newBudget->edit(t.newBudget->model()->index(1, 1));
             QWidget* editor = QApplication::focusWidget();
             ASSERT_TRUE(editor);
             QTest::keyClicks(editor, "77");   // no Return
             t.w->close();
         }},
        {"Exit, Yes", MsgResult::Yes, Stored, true,
         [](TypedInto4110& t) { child<QAction>(t.w, "ID_Exit")->trigger(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TutorialYear y;
        session().fyStatus = "R";   // manual input belongs to a revised or next year
        const qint64 jan = stored("janbud", "100", "4110");
        TypedInto4110 t;
        QTreeWidgetItem* typedNode = nodeWithText(t.tree, "4110 Product sales");
        y.desk.answers << c.answer;

        c.leave(t);
        letRebuildEnd(t.w);
        ASSERT_GE(y.desk.messages.size(), 1);
        const test::RecordedMessage q = y.desk.messages.first();
        // Moving away asks in the window's own words; leaving the window asks the close path's question.
        const QString notStored = "The new budget typed for account 100 4110 of the fiscal year 1992 Revised has not "
                                  "been stored.";
        EXPECT_EQ(q.text, c.closes ? ui::leaveQuestion({notStored, {}, true}) : notStored + "\r\nDo you want to store it?");
        EXPECT_EQ(q.buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(q.title, "Budget - Manual Input");

        EXPECT_EQ(stored("janbud", "100", "4110"), c.outcome == Stored ? 42420000 : jan);
        EXPECT_EQ(stored("manualflag", "100", "4110"), c.outcome == Stored ? -1 : 0);
        EXPECT_EQ(t.w->isVisible(), c.outcome == Kept || !c.closes);
        if (c.outcome == Kept) {
            EXPECT_EQ(subjectui::cellText(t.newBudget, 0, 1), "4242");
            EXPECT_EQ(t.tree->currentItem(), typedNode);
            EXPECT_TRUE(child<QPushButton>(t.w, "Cmdchange")->isEnabled());
            EXPECT_EQ(y.desk.messages.size(), 1);
        }
        if (c.outcome == Stored && c.closes) {
            EXPECT_EQ(y.desk.lastMessage().text, "Database update successfully completed!");
            if (QString(c.how).contains("still being typed")) { EXPECT_EQ(stored("febbud", "100", "4110"), 770000); }
        }
        if (c.outcome == Dropped && !c.closes) { EXPECT_NE(subjectui::cellText(t.newBudget, 0, 1), "4242"); }
    }
}

// A yearly total typed and not split back yet is a new budget typed too: leaving the window asks
// about it; Yes splits it into the months and stores them, No gives it up, Cancel keeps it as
// typed. With no account shown the box takes no typing.
TEST(ManualInputWindow, ATotalTypedAndNotSplitBackIsAskedAboutOnLeaving)
{
    struct Case {
        MsgResult answer;
        qint64 jan;   // stored afterwards; 0: as before
        bool stays;
    };
    for (const Case c : {Case{MsgResult::Yes, 1000000, false}, Case{MsgResult::No, 0, false},
                         Case{MsgResult::Cancel, 0, true}}) {
        SCOPED_TRACE(int(c.answer));
        TutorialYear y;
        session().fyStatus = "R";   // manual input belongs to a revised or next year
        const qint64 jan = stored("janbud", "100", "4110");
        const qint64 dec = stored("decbud", "100", "4110");
        QPointer<FrmMinput> w = new FrmMinput;
        w->show();
        w->activateWindow();
        auto* total = child<QLineEdit>(w, "Txttot");
        EXPECT_TRUE(total->isReadOnly());   // no account shown yet
        auto* tree = child<QTreeWidget>(w, "TreeView1");
        clickNode(tree, nodeWithText(tree, "4110 Product sales"));
        ASSERT_FALSE(total->isReadOnly());
        total->setFocus();
        total->selectAll();
        QTest::keyClicks(total, "1200");
        y.desk.answers << c.answer;

        w->close();
        letRebuildEnd(w);
        ASSERT_GE(y.desk.messages.size(), 1);
        EXPECT_EQ(y.desk.messages.first().text,
                  ui::leaveQuestion({"The new budget typed for account 100 4110 of the fiscal year 1992 Revised has not "
                                     "been stored.",
                                     {},
                                     true}));
        EXPECT_EQ(stored("janbud", "100", "4110"), c.jan ? c.jan : jan);
        EXPECT_EQ(stored("decbud", "100", "4110"), c.jan ? c.jan : dec);
        ASSERT_EQ(w && w->isVisible(), c.stays);
        if (c.stays) {
            EXPECT_EQ(total->text(), "1200");
        }
        delete w.data();
    }
}

// A cost center found by Find leaves the account on the screen: the drill-down and the notes
// still belong to that account, not to the selected center node.
TEST(ManualInputWindow, FoundCostCenterLeavesTheShownAccountToItsActions)
{
    TutorialYear y;
    session().fyStatus = "R";   // manual input belongs to a revised or next year
    TypedInto4110 t;
    child<QLineEdit>(t.w, "ID_FindWhat")->setText("Finance");
    child<QAction>(t.w, "ID_Find")->trigger();
    EXPECT_EQ(t.tree->currentItem()->text(0), "300 Finance");
    EXPECT_EQ(subjectui::cellText(t.newBudget, 0, 1), "4242");
    auto* amounts = child<QTableWidget>(t.w, "SSDBGrid1");
    amounts->setCurrentCell(1, 0);
    QTest::mousePress(amounts->viewport(), Qt::RightButton, {}, amounts->visualItemRect(amounts->item(1, 0)).center());
    EXPECT_EQ(session().explainAccount, "4110");
    EXPECT_EQ(session().explainCenter, "100");
    EXPECT_EQ(session().explainMonth, "02");
    orv::closeWindowNamed("frmExplain");
}

// After a stored change, every way of closing the window rebuilds the roll-ups with the progress
// of the "Updating" bars, once; the year changed is rebuilt also when another year is open by then.
TEST(ManualInputWindow, EveryCloseAfterAChangeRebuildsTheRollups)
{
    struct Case {
        const char* how;
        bool otherYearOpen;
        std::function<void(FrmMinput*)> close;
    };
    const Case cases[] = {
        {"Exit tool", false, [](FrmMinput* w) { child<QAction>(w, "ID_Exit")->trigger(); }},
        {"close box", false, [](FrmMinput* w) { w->close(); }},
        {"close box after another year was opened", true, [](FrmMinput* w) { w->close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TutorialYear y;
        session().fyStatus = "R";   // manual input belongs to a revised or next year
        const QString changedYear = session().fyDatabaseFile;
        QPointer<FrmMinput> w = new FrmMinput;
        w->show();
        auto* tree = child<QTreeWidget>(w, "TreeView1");
        clickNode(tree, nodeWithText(tree, "5330 Office supplies"));
        typeInCell(child<QTableWidget>(w, "SSDBGrid2"), 3, 1, "1234.5");
        QTest::mouseClick(child<QPushButton>(w, "Cmdchange"), Qt::LeftButton);
        ASSERT_EQ(w->budgetChanged(), 1);
        if (c.otherYearOpen) {
            ASSERT_TRUE(QFile::copy(session().appPath + changedYear, session().appPath + "F0011993A.mdb"));
            session().fyDatabaseFile = "F0011993A.mdb";
        }
        const qint64 accounts = y.fyValue("SELECT COUNT(*) FROM accounts").toLongLong();
        y.desk.messages.clear();
        const BarsAtSuccess bars(y.desk, w);

        c.close(w);
        letRebuildEnd(w);
        y.desk.onMessage = {};
        // A close other than Exit is told that the rebuild comes first.
        const bool byExit = QString(c.how) == "Exit tool";
        ASSERT_EQ(y.desk.messages.size(), byExit ? 1 : 2) << y.desk.messageTexts().join(" | ").toStdString();
        if (!byExit) EXPECT_EQ(y.desk.messages.first().text, RebuildFirst);
        EXPECT_EQ(y.desk.lastMessage().text, "Database update successfully completed!");
        EXPECT_EQ(session().fyDatabaseFile, c.otherYearOpen ? "F0011993A.mdb" : changedYear);
        ASSERT_EQ(bars.seen.size(), 3);
        for (const auto& bar : bars.seen) EXPECT_EQ(bar.second, accounts);
        Database changed = Database::openApp(changedYear);
        EXPECT_EQ(changed.scalar("SELECT aprbud FROM corporate WHERE accnumber = '5330'").toLongLong(),
                  changed.scalar("SELECT SUM(aprbud) FROM accounts WHERE accnumber = '5330'").toLongLong());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
    }
}

// The rebuild on closing runs off the window's thread, started before the window closes: while it
// goes (its message is shown on the window's thread before the run ends) the window is there with
// its bars moving and takes no command but Exit; Exit, Escape and the close box say that the
// rebuild keeps the window. A rebuild that fails gives the window and its commands back; once
// one has ended well the window closes itself, and the main window's menus are all there.
TEST(ManualInputWindow, StaysAliveWhileItsRebuildRuns)
{
    TutorialYear y;
    session().fyStatus = "R";   // manual input belongs to a revised or next year
    MDIbudget* main = openMainWindow();
    QPointer<FrmMinput> w = qobject_cast<FrmMinput*>(main->showWindow("FrmMinput"));
    ASSERT_TRUE(w);
    QWidget* frame = w->parentWidget();
    auto* tree = child<QTreeWidget>(w, "TreeView1");
    clickNode(tree, nodeWithText(tree, "5330 Office supplies"));
    typeInCell(child<QTableWidget>(w, "SSDBGrid2"), 3, 1, "1234.5");
    QTest::mouseClick(child<QPushButton>(w, "Cmdchange"), Qt::LeftButton);
    ASSERT_EQ(w->budgetChanged(), 1);
    auto* toolBar = child<QToolBar>(w, "SSActiveToolBars1");
    QWidget* exitTool = toolBar->widgetForAction(child<QAction>(w, "ID_Exit"));
    ASSERT_TRUE(exitTool);
    auto* bar = child<QProgressBar>(w, "ProgressBar1");
    const qint64 accounts = y.fyValue("SELECT COUNT(*) FROM accounts").toLongLong();
    QStringList menusOn;
    for (QAction* a : main->menuBar()->actions())
        if (a->isEnabled()) menusOn << a->text();

    // A year whose roll-up table is gone: the rebuild fails and is offered again, the window as
    // it was while it asks; with the table back, Retry rebuilds, and the run's message comes
    // while the run still waits for it.
    y.fy().exec("ALTER TABLE corporate RENAME TO corporate_away");
    struct Asked {
        QString text;
        bool visible = false, running = true, commandsOn = false;
    } asked;
    struct Seen {
        bool onWindowThread = false, running = false, visible = false, commandsOff = false, exitOn = false,
             barsOn = false;
        bool thereAfterLeaving = false, keysReachTheWindow = false;
        qint64 barMaximum = 0;
        int refusals = 0;
    } seen;
    const QString success = "Database update successfully completed!";
    const QString keeps = "The rebuild of the budget totals is running.";
    y.desk.messages.clear();
    y.desk.onMessage = [&](const RecordedMessage& m) {
        if (m.buttons == MsgButtons::RetryCancel) {
            asked.text = m.text;
            asked.visible = w->isVisible();
            asked.running = w->running();
            asked.commandsOn = tree->isEnabled() && exitTool->isEnabled() &&
                               child<QPushButton>(w, "Cmdchange")->isEnabled();
            y.fy().exec("ALTER TABLE corporate_away RENAME TO corporate");
            y.desk.answers.prepend(MsgResult::Retry);
            return;
        }
        if (m.text.startsWith(keeps)) ++seen.refusals;
        if (m.text != success) return;
        seen.onWindowThread = QThread::currentThread() == w->thread();
        seen.running = w->running();
        seen.visible = w->isVisible();
        seen.commandsOff = !tree->isEnabled() && !child<QPushButton>(w, "Cmdchange")->isEnabled() &&
                           !child<QAction>(w, "ID_Notes")->isEnabled();
        seen.exitOn = exitTool->isEnabled();
        seen.barsOn = bar->isEnabled();
        seen.barMaximum = bar->maximum();
        // Every way of leaving says the rebuild keeps the window.
        QTest::mouseClick(exitTool, Qt::LeftButton);
        // Escape where the keys go while the window's controls are off.
        seen.keysReachTheWindow = w->focusWidget() && w->focusWidget()->isEnabled();
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : frame, Qt::Key_Escape);
        frame->close();
        seen.thereAfterLeaving = w->isVisible() && w->running();
    };
    QTest::mouseClick(exitTool, Qt::LeftButton);
    EXPECT_TRUE(w->running()) << "the rebuild runs once Exit is pressed";
    letRebuildEnd(w);
    y.desk.onMessage = {};
    ASSERT_EQ(y.desk.messages.size(), 5) << y.desk.messageTexts().join(" | ").toStdString();
    EXPECT_TRUE(asked.text.contains("corporate")) << asked.text.toStdString();
    EXPECT_TRUE(asked.visible);
    EXPECT_FALSE(asked.running);
    EXPECT_TRUE(asked.commandsOn);
    EXPECT_EQ(y.desk.messages.at(1).text, success);
    EXPECT_EQ(seen.refusals, 3);
    EXPECT_TRUE(seen.onWindowThread);
    EXPECT_TRUE(seen.running);
    EXPECT_TRUE(seen.visible);
    EXPECT_TRUE(seen.commandsOff);
    EXPECT_TRUE(seen.exitOn);
    EXPECT_TRUE(seen.barsOn);
    EXPECT_EQ(seen.barMaximum, accounts);
    EXPECT_TRUE(seen.thereAfterLeaving);
    EXPECT_TRUE(seen.keysReachTheWindow);
    EXPECT_EQ(y.fyValue("SELECT aprbud FROM corporate WHERE accnumber = '5330'").toLongLong(),
              y.fyValue("SELECT SUM(aprbud) FROM accounts WHERE accnumber = '5330'").toLongLong());
    EXPECT_TRUE(w.isNull());
    QStringList menusAfter;
    for (QAction* a : main->menuBar()->actions())
        if (a->isEnabled()) menusAfter << a->text();
    EXPECT_EQ(menusAfter, menusOn);
    test::closeMainWindow(main);
}

// Change Budget and Set Manual Flag Off on an account whose row went meanwhile: a message says
// nothing was changed, and the window claims no change.
TEST(ManualInputWindow, AccountGoneMeanwhileIsReportedAsAFailure)
{
    struct Case {
        const char* button;
        const char* label;   // lblmanualflag afterwards
    };
    for (const Case& c : {Case{"Cmdchange", "MANUAL FLAG IS ON"}, Case{"Cmdflagoff", "MANUAL FLAG IS ON"}}) {
        SCOPED_TRACE(c.button);
        TutorialYear y;
        session().fyStatus = "R";   // manual input belongs to a revised or next year
        y.fy().exec("UPDATE accounts SET manualflag = -1 WHERE ccenterno = '100' AND accnumber = '5330'");
        FrmMinput w;
        w.show();
        auto* tree = child<QTreeWidget>(&w, "TreeView1");
        clickNode(tree, nodeWithText(tree, "5330 Office supplies"));
        ASSERT_EQ(child<QLabel>(&w, "lblmanualflag")->text(), "MANUAL FLAG IS ON");
        y.fy().exec("DELETE FROM accounts WHERE ccenterno = '100' AND accnumber = '5330'");
        y.desk.messages.clear();

        QTest::mouseClick(child<QPushButton>(&w, c.button), Qt::LeftButton);
        ASSERT_EQ(y.desk.messages.size(), 1);
        EXPECT_EQ(y.desk.lastMessage().text, "Account 100 5330 is no longer in the fiscal year: nothing was changed.");
        EXPECT_EQ(y.desk.lastMessage().title, "Budget - Manual Input");
        EXPECT_EQ(child<QLabel>(&w, "lblmanualflag")->text(), c.label);
        EXPECT_EQ(w.budgetChanged(), 0);
    }
}

namespace {

// The tutorial year's revised copy "F0011992R.mdb", listed in the company list.
void addRevisedTutorialYear(const test::TestAppFolder& app)
{
    ASSERT_TRUE(QFile::copy(app.file("F0011992A.mdb"), app.file("F0011992R.mdb")));
    Database list = Database::openApp("company.mdb");
    list.exec("CREATE TEMP TABLE fy AS SELECT * FROM fiscalyear WHERE fyconumber = '001' AND fyFiscalyear = '1992'"
              " AND fystatus = 'A'");
    list.exec("UPDATE fy SET fystatus = 'R', fyfilename = 'F0011992R'");
    list.exec("INSERT INTO fiscalyear SELECT * FROM fy");
}

// File > Open of the main window: the tutorial company, the year of that list text, Open.
void openYearThroughMain(MDIbudget* main, const QString& yearText)
{
    main->tool("ID_Open")->trigger();
    QWidget* dialog = main->childWindow("openFY1");
    ASSERT_TRUE(dialog);
    child<QTableWidget>(dialog, "SSDBGrid1")->setCurrentCell(0, 0);
    auto* years = child<QListWidget>(dialog, "lstFY");
    const QList<QListWidgetItem*> items = years->findItems(yearText, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    QTest::mouseClick(years->viewport(), Qt::LeftButton, {}, years->visualItemRect(items.first()).center());
    QTest::mouseClick(child<QPushButton>(dialog, "Command1"), Qt::LeftButton);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

qint64 storedIn(const QString& file, const QString& sql)
{
    Database db = Database::openApp(file);
    return db.scalar(sql).toLongLong();
}

} // namespace

// A new budget typed into the revised year and not stored when the current year is opened
// through the main window: the question names the account and the revised year and offers Yes
// or No (a year no longer open keeps no window); Yes stores it into the revised year, whose
// roll-ups are rebuilt before the window closes: that Open is not done (the user is told), and the
// next one is, the current year as it was.
TEST(ManualInputWindow, OpeningAnotherYearAsksForTheNewBudgetTyped)
{
    struct Case {
        const char* name;
        MsgResult answer;
        bool stored;
        bool opened;   // Cancel keeps the window, and so its year
    };
    for (const Case& c : {Case{"Yes", MsgResult::Yes, true, true}, Case{"No", MsgResult::No, false, true},
                          Case{"Cancel", MsgResult::Cancel, false, false}}) {
        SCOPED_TRACE(c.name);
        TutorialYear y;
        addRevisedTutorialYear(y.app);
        MDIbudget* main = openMainWindow();
        openYearThroughMain(main, "1992 Revised");
        ASSERT_EQ(session().fyDatabaseFile, "F0011992R.mdb");
        main->tool("ID_Manual")->trigger();
        QWidget* w = main->childWindow("FrmMinput");
        ASSERT_TRUE(w);
        w->parentWidget()->showMaximized();
        auto* tree = child<QTreeWidget>(w, "TreeView1");
        clickNode(tree, nodeWithText(tree, "4110 Product sales"));
        typeInCell(child<QTableWidget>(w, "SSDBGrid2"), 0, 1, "4242");
        const QString jan = "SELECT janbud FROM accounts WHERE ccenterno = '100' AND accnumber = '4110'";
        const qint64 revisedJan = storedIn("F0011992R.mdb", jan), currentJan = storedIn("F0011992A.mdb", jan);
        y.desk.messages.clear();
        y.desk.answers << c.answer;

        QPointer<FrmMinput> minput = qobject_cast<FrmMinput*>(w);
        openYearThroughMain(main, "1992 Current");
        if (c.stored) {
            // The rebuild comes first; the window then closes itself, and Open is chosen again.
            EXPECT_EQ(session().fyDatabaseFile, "F0011992R.mdb");
            EXPECT_TRUE(y.desk.messageTexts().contains(RebuildFirstForCommand)) << y.desk.messageTexts().join(" | ").toStdString();
            letRebuildEnd(minput);
            EXPECT_TRUE(minput.isNull());
            openYearThroughMain(main, "1992 Current");
        }
        EXPECT_EQ(session().fyDatabaseFile, c.opened ? "F0011992A.mdb" : "F0011992R.mdb");
        ASSERT_GE(y.desk.messages.size(), 1);
        EXPECT_EQ(y.desk.messages.first().text,
                  ui::leaveQuestion({"The new budget typed for account 100 4110 of the fiscal year 1992 Revised has "
                                     "not been stored.",
                                     {}, true}));
        // The window closes while its year is still open, so it may stay.
        EXPECT_EQ(y.desk.messages.first().buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(main->childWindow("FrmMinput") == nullptr, c.opened);
        EXPECT_EQ(storedIn("F0011992R.mdb", jan), c.stored ? 42420000 : revisedJan);
        EXPECT_EQ(storedIn("F0011992A.mdb", jan), currentJan);
        EXPECT_EQ(storedIn("F0011992R.mdb", "SELECT janbud FROM corporate WHERE accnumber = '4110'"),
                  storedIn("F0011992R.mdb", "SELECT SUM(janbud) FROM accounts WHERE accnumber = '4110'"));
        test::closeMainWindow(main);
    }
}

// A rebuild on closing whose mask totals fail shows no success of the roll-ups: only the failure.
TEST(ManualInputWindow, ARebuildWhoseMaskTotalsFailShowsNoSuccess)
{
    TutorialYear y;
    session().fyStatus = "R";   // manual input belongs to a revised or next year
    session().maskSupport = 1;
    QPointer<FrmMinput> w = new FrmMinput;
    w->show();
    auto* tree = child<QTreeWidget>(w, "TreeView1");
    clickNode(tree, nodeWithText(tree, "5330 Office supplies"));
    typeInCell(child<QTableWidget>(w, "SSDBGrid2"), 3, 1, "1234.5");
    QTest::mouseClick(child<QPushButton>(w, "Cmdchange"), Qt::LeftButton);
    ASSERT_EQ(w->budgetChanged(), 1);
    y.fy().exec("ALTER TABLE mask RENAME TO mask_away");
    y.desk.messages.clear();
    // The failure's question is answered Cancel: the rebuild is left to the year's next opening.
    y.desk.onMessage = [&](const RecordedMessage& m) {
        if (m.buttons == MsgButtons::RetryCancel) y.desk.answers.prepend(MsgResult::Cancel);
    };
    child<QAction>(w, "ID_Exit")->trigger();
    letRebuildEnd(w);
    y.desk.onMessage = {};
    ASSERT_EQ(y.desk.messages.size(), 1) << y.desk.messageTexts().join(" | ").toStdString();
    EXPECT_TRUE(y.desk.lastMessage().text.contains("mask")) << y.desk.lastMessage().text.toStdString();
    EXPECT_EQ(y.desk.lastMessage().icon, MsgIcon::Critical);
    EXPECT_EQ(owedRebuild(session().fyDatabaseFile), OwedRebuild::Rollups);
    y.fy().exec("ALTER TABLE mask_away RENAME TO mask");
    delete w;
}

// A right click drills into the month under the pointer, which becomes the current row, not into
// the row that was current before.
TEST(ManualInputWindow, ARightClickDrillsIntoTheMonthUnderThePointer)
{
    TutorialYear y;
    session().fyStatus = "R";
    QPointer<FrmMinput> w = new FrmMinput;
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    auto* tree = child<QTreeWidget>(w, "TreeView1");
    clickNode(tree, nodeWithText(tree, "4110 Product sales"));
    auto* amounts = child<QTableWidget>(w, "SSDBGrid1");
    amounts->setCurrentCell(0, 1);   // the first month of the year, January
    QTest::mouseClick(amounts->viewport(), Qt::RightButton, {}, amounts->visualItemRect(amounts->item(2, 0)).center());
    EXPECT_EQ(session().explainMonth, "03");
    EXPECT_EQ(session().explainAccount, "4110");
    EXPECT_EQ(amounts->currentRow(), 2);
    EXPECT_EQ(amounts->currentColumn(), 1);
    orv::closeWindowNamed("frmExplain");
    delete w.data();
}
