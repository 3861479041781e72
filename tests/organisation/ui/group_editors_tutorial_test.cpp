// The corporate and personal group editors on the tutorial year, reached through the main window
// (File > Open, Tables > Corporate / Personal Groups) and driven by keys as a user drives them:
// a row the user leaves unfinished is never stored behind the user's back.
#include "data/Database.h"
#include "data/Session.h"
#include "organisation/ui/RecordGrid.h"
#include "platform/ui/Leaving.h"
#include "shell/ui/MDIbudget.h"
#include "support/MainWindowDriving.h"
#include "support/OpenYearDriving.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"
#include "support/WidgetDriving.h"
#include "platform/ui/UnsavedEntry.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

// Texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

using namespace orv;
using test::child;

namespace {

constexpr const char* current = "F0011992A.mdb";
constexpr const char* revised = "F0011992R.mdb";

QStringList groupRows(const QString& table, const QString& file = current)
{
    Database db = Database::openApp(file);
    QStringList out;
    for (Recordset rs = db.query("SELECT * FROM " + table + " ORDER BY rowid"); !rs.eof(); rs.moveNext()) {
        QStringList row;
        for (int i = 0; i < rs.fieldCount(); ++i) row << rs.text(i);
        out << row.join("|");
    }
    return out;
}

class GroupEditorsTutorialTest : public ::testing::Test {
public:
    void SetUp() override
    {
        test::addRevisedYear(app);
        main = test::openMainWindow();
        main->showMaximized();
        main->activateWindow();
        test::openYear(main, "1992 Current");
        ASSERT_EQ(session().fyDatabaseFile, current);
    }
    void TearDown() override { test::closeMainWindow(main.data()); }

    static void processDeletes()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Tables > Corporate (or Personal) Groups; the grid's new row (the last) clicked in its
    // first column.
    QWidget* openEditor(bool corporate)
    {
        QAction* a = main->tool(corporate ? "ID_CorporateGroups" : "ID_PersonalGroups");
        EXPECT_TRUE(a && a->isEnabled());
        a->trigger();
        QWidget* w = main->childWindow(corporate ? "frmCgroup" : "frmPgroup");
        EXPECT_TRUE(w);
        if (!w) return nullptr;
        grid = w->findChild<org::RecordGrid*>("SSDBGrid1");
        clickCell(grid->rowCount() - 1, 0);
        return w;
    }

    void clickCell(int row, int column)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Keys go where the keyboard focus is: the grid, or the editor of the cell it opened.
    static QWidget* focused()
    {
        QWidget* w = QApplication::focusWidget();
        EXPECT_TRUE(w) << "nothing has the keyboard focus";
        return w;
    }
    static void type(const QString& text)
    {
        for (QChar c : text) QTest::keyClicks(focused(), QString(c));
    }
    static void key(Qt::Key k)
    {
        QTest::keyClick(focused(), k);
        QCoreApplication::processEvents();
    }

    int newRow() const { return grid->rowCount() - 1; }

    test::TestAppFolder app;
    test::RecordingDesktop desk;
    QPointer<MDIbudget> main;
    org::RecordGrid* grid = nullptr;
};

// A list cell the user only passes through stays empty; Escape drops the unfinished new row, so
// Close then leaves without a word; the close box asks about an unfinished row and does what the
// answer says, also when another year is opened meanwhile (Yes stores into the year the editor
// works in, Cancel keeps that year open); the navigator's Delete or the Delete key drops it after
// a question. Nothing unchosen is stored.
TEST_F(GroupEditorsTutorialTest, UnfinishedRowsAreDroppedOrStoredOnlyAsTheUserSays)
{
    const QString choices =
        "\r\n\r\nStore the change now (Yes), discard it and close the window (No), or stay in the window (Cancel)?";
    const QString stored = "The new group 009 \"Freight\" has not been stored." + choices;
    // A row its own checks would refuse: the first question says why.
    const QString unnamed = "The new group 009 has not been stored.\r\nThis column can not be empty." + choices;
    // Yes on a row its own checks refuse: the refusal, with the question again.
    const QString refused = ui::leaveQuestion(
        {{}, "The new group 009 was not stored.\r\nThis column can not be empty.\r\n" + refusedEditKept(), true});
    struct Case {
        const char* name;
        bool corporate;
        std::function<void(GroupEditorsTutorialTest&)> keys;   // typed after the id 009
        std::function<void(GroupEditorsTutorialTest&, QWidget*)> leave;
        QStringList messages;   // every message shown, in order
        bool closed;
        QString addedRow;       // the row stored in the end, if any
    };
    const auto tabTab = [](GroupEditorsTutorialTest& t) {
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        EXPECT_EQ(t.grid->text(t.newRow(), 0), "009");
        EXPECT_EQ(t.grid->text(t.newRow(), 1), "") << "the account list was never opened or chosen";
    };
    const auto closeButton = [](GroupEditorsTutorialTest&, QWidget* w) {
        QTest::mouseClick(child<QPushButton>(w, "Cmdexit"), Qt::LeftButton);
    };
    const auto closeBox = [](GroupEditorsTutorialTest&, QWidget* w) {
        qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
    };
    const auto answerAndCloseBox = [closeBox](QList<MsgResult> answers) {
        return [closeBox, answers](GroupEditorsTutorialTest& t, QWidget* w) {
            t.desk.answers << answers;
            closeBox(t, w);
        };
    };
    const auto answerAndOpenRevised = [](MsgResult answer) {
        return [answer](GroupEditorsTutorialTest& t, QWidget*) {
            t.desk.answers << answer;
            test::openYear(t.main, "1992 Revised");
            EXPECT_EQ(session().fyDatabaseFile, answer == MsgResult::Cancel ? current : revised);
        };
    };
    const auto freight = [tabTab](GroupEditorsTutorialTest& t) {
        tabTab(t);
        type("Freight");
        key(Qt::Key_Tab);
        type("E");
        key(Qt::Key_Return);
    };
    const Case cases[] = {
        {"Tab Tab, Escape Escape, Close", true, tabTab,
         [closeButton](GroupEditorsTutorialTest& t, QWidget* w) {
             key(Qt::Key_Escape);
             key(Qt::Key_Escape);
             for (int c = 0; c < 4; ++c) EXPECT_EQ(t.grid->text(t.newRow(), c), "") << c;
             closeButton(t, w);
         },
         {}, true, {}},
        {"Tab Tab, close box, No", true, tabTab, answerAndCloseBox({MsgResult::No}), {unnamed}, true, {}},
        {"Tab Tab, close box, Cancel", true, tabTab, answerAndCloseBox({MsgResult::Cancel}), {unnamed}, false, {}},
        {"Tab Tab, close box, Yes, Cancel", true, tabTab, answerAndCloseBox({MsgResult::Yes, MsgResult::Cancel}),
         {unnamed, refused}, false,
         {}},
        {"Tab Tab, name, close box, Yes", true, freight, answerAndCloseBox({MsgResult::Yes}), {stored}, true,
         "009| |Freight|E"},
        {"name, another year opened, Yes", true, freight, answerAndOpenRevised(MsgResult::Yes), {stored}, true,
         "009| |Freight|E"},
        {"name, another year opened, No", true, freight, answerAndOpenRevised(MsgResult::No), {stored}, true, {}},
        {"name, another year opened, Cancel", true, freight, answerAndOpenRevised(MsgResult::Cancel), {stored}, false,
         {}},
        {"Tab Tab, navigator Delete, Yes", true, tabTab,
         [closeButton](GroupEditorsTutorialTest& t, QWidget* w) {
             t.desk.answers << MsgResult::Yes;
             QTest::mouseClick(w->findChild<QWidget*>("SSDBData1")->findChild<QToolButton*>("Delete"),
                               Qt::LeftButton);
             EXPECT_EQ(t.grid->text(t.newRow(), 0), "");
             closeButton(t, w);
         },
         {"Discard the new group 009? It has not been stored."}, true, {}},
        {"Tab Tab, Escape, Delete key, Yes", true, tabTab,
         [closeButton](GroupEditorsTutorialTest& t, QWidget* w) {
             key(Qt::Key_Escape);
             EXPECT_EQ(t.grid->text(t.newRow(), 0), "009");
             t.desk.answers << MsgResult::Yes;
             key(Qt::Key_Delete);
             EXPECT_EQ(t.grid->text(t.newRow(), 0), "");
             closeButton(t, w);
         },
         {"Discard the new group 009? It has not been stored."}, true, {}},
        // A number of two digits: the first question says it must have three.
        {"two digits, name, close box, Cancel", true,
         [](GroupEditorsTutorialTest& t) {
             key(Qt::Key_Backspace);
             key(Qt::Key_Tab);
             key(Qt::Key_Tab);
             type("Freight");
             key(Qt::Key_Tab);
             type("E");
             EXPECT_EQ(t.grid->text(t.newRow(), 0), "00");
         },
         answerAndCloseBox({MsgResult::Cancel}),
         {"The new group 00 \"Freight\" has not been stored.\r\nThe group number must have 3 digits." + choices}, false,
         {}},
        // The personal editor's class list, passed with Tab, leaves the class empty: the row
        // is refused, and Escape then drops it.
        {"personal: name, Tab through the class", false,
         [](GroupEditorsTutorialTest& t) {
             key(Qt::Key_Tab);
             type("Trips");
             key(Qt::Key_Tab);
             key(Qt::Key_Tab);
             EXPECT_EQ(t.grid->text(t.grid->rowCount() - 1, 2), "");
         },
         [closeButton](GroupEditorsTutorialTest& t, QWidget* w) {
             key(Qt::Key_Escape);
             EXPECT_EQ(t.grid->text(t.newRow(), 1), "");
             closeButton(t, w);
         },
         {"This column can not be empty."}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (session().fyDatabaseFile != current) test::openYear(main, "1992 Current");
        const QString table = c.corporate ? "CorpGroup" : "PersonalGroup";
        const QStringList before = groupRows(table);
        const QStringList revisedBefore = groupRows(table, revised);
        desk.messages.clear();
        desk.answers.clear();
        QPointer<QWidget> w = openEditor(c.corporate);
        ASSERT_TRUE(w);
        type("009");
        c.keys(*this);
        c.leave(*this, w);
        processDeletes();
        EXPECT_EQ(desk.messageTexts(), c.messages)
            << desk.messageTexts().join("\n").toStdString();
        EXPECT_EQ(w.isNull(), c.closed);
        const QStringList after = groupRows(table);
        if (c.addedRow.isEmpty()) {
            EXPECT_EQ(after, before);
        } else {
            ASSERT_EQ(after.size(), before.size() + 1);
            EXPECT_EQ(after.mid(0, before.size()), before);
            EXPECT_TRUE(after.last().startsWith(c.addedRow + "|")) << after.last().toStdString();
            // Back to the tutorial's groups for the next case.
            Database db = Database::openApp(current);
            db.exec("DELETE FROM " + table + " WHERE rowid = (SELECT max(rowid) FROM " + table + ")");
        }
        EXPECT_EQ(groupRows(table, revised), revisedBefore);
        if (w) {   // left open by the answer: closing it without storing
            desk.answers << MsgResult::No;
            qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
            processDeletes();
            EXPECT_TRUE(w.isNull());
            EXPECT_EQ(groupRows(table), before);
        }
    }
}

// A changed group that is closed with No keeps its stored name; Escape on the changed row
// brings the stored name back.
TEST_F(GroupEditorsTutorialTest, ChangesToAGroupAreDroppedByEscapeOrNo)
{
    const QStringList before = groupRows("CorpGroup");
    QPointer<QWidget> w = openEditor(true);
    ASSERT_TRUE(w);
    clickCell(3, 2);   // group 004, "Personnel costs"
    type("Staff");
    key(Qt::Key_Return);
    EXPECT_EQ(grid->text(3, 2), "Staff");
    key(Qt::Key_Escape);
    EXPECT_EQ(grid->text(3, 2), "Personnel costs");

    type("Staff");
    key(Qt::Key_Return);
    desk.answers << MsgResult::No;
    qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
    processDeletes();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(desk.messageTexts(), QStringList{ui::leaveQuestion({"The changes to group 004 have not been stored.", {}, true})});
    EXPECT_EQ(groupRows("CorpGroup"), before);
}

} // namespace
