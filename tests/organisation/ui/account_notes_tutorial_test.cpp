// The account notes window on the tutorial year, opened from the accounts window in the main
// window as a user opens it, and closed by its close box while a note is being written.
#include "support/TreeCenters.h"
#include "data/Database.h"
#include "data/Session.h"
#include "platform/ui/Leaving.h"
#include "shell/ui/MDIbudget.h"
#include "support/MainWindowDriving.h"
#include "support/OpenYearDriving.h"
#include "support/RecordingDesktop.h"
#include "support/TestAppFolder.h"
#include "support/WidgetDriving.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>
#include <ostream>

// Texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

using namespace orv;
using test::child;

namespace {

constexpr const char* current = "F0011992A.mdb";
constexpr const char* revised = "F0011992R.mdb";

QStringList notes(const QString& file = current)
{
    Database db = Database::openApp(file);
    QStringList out;
    for (Recordset rs = db.query("SELECT Costcenter, Account, notedate, notetexto FROM Accnotes ORDER BY rowid");
         !rs.eof(); rs.moveNext())
        out << rs.text(0) + "|" + rs.text(1) + "|" + rs.text(2) + "|" + rs.text(3);
    return out;
}

void processDeletes()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class AccountNotesTutorialTest : public ::testing::Test {
public:
    void SetUp() override
    {
        desk.clock = QDateTime(QDate(1992, 4, 20), QTime(9, 5, 7));
        test::addRevisedYear(app);
        main = test::openMainWindow();
        main->showMaximized();
        test::openYear(main, "1992 Current");
        ASSERT_EQ(session().fyDatabaseFile, current);
    }
    void TearDown() override { test::closeMainWindow(main.data()); }

    // View > Accounts, account 5310 of center 100 clicked, the Notes tool.
    QWidget* openNotes()
    {
        main->tool("ID_Accounts")->trigger();
        QWidget* accounts = main->childWindow("bdtree");
        EXPECT_TRUE(accounts);
        if (!accounts) return nullptr;
        auto* tree = child<QTreeWidget>(accounts, "TreeView1");
        QTreeWidgetItem* travel = nullptr;
        orv::test::openCenters(tree);
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->text(0) == "5310 Travel" && (*it)->parent()->text(0).startsWith("100 ")) travel = *it;
        EXPECT_TRUE(travel);
        if (!travel) return nullptr;
        travel->parent()->setExpanded(true);
        tree->scrollToItem(travel);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(travel).center());
        accounts->findChild<QAction*>("ID_Notes")->trigger();
        return main->childWindow("FrmAccNotes");
    }

    test::TestAppFolder app;
    test::RecordingDesktop desk;
    QPointer<MDIbudget> main;
};

// What Yes does in the question about a note being written.
const QString writeIt = QStringLiteral("Write the note now");

// A note begun with New or Change and typed in is not lost or stored unasked when the window is
// closed by its close box or by another year opened: Yes writes it (into the year the window
// works in), No drops it, Cancel keeps the window open with the text (and its year open). A note
// nothing was typed into closes without a question.
TEST_F(AccountNotesTutorialTest, ClosingWhileANoteIsWrittenAsksFirst)
{
    struct Case {
        const char* name;
        const char* button;   // Cmdnew or Cmdchange
        const char* typed;
        MsgResult answer;
        QString question;     // empty: none expected
        bool closed;
        bool byYear = false;  // closed by opening 1992 Revised, not by the close box
    };
    const QString newNote = ui::leaveQuestion({"The new note on 100 5310 has not been written.", {}, true, {}, writeIt});
    const QString change =
        ui::leaveQuestion({"The change to the note of 1992-02-18  10:30:00 on 100 5310 has not been written.", {}, true, {}, writeIt});
    const Case cases[] = {
        {"Change, Yes", "Cmdchange", "Taxis. ", MsgResult::Yes, change, true},
        {"Change, No", "Cmdchange", "Taxis. ", MsgResult::No, change, true},
        {"Change, Cancel", "Cmdchange", "Taxis. ", MsgResult::Cancel, change, false},
        {"New, Yes", "Cmdnew", "Hotel", MsgResult::Yes, newNote, true},
        {"New, No", "Cmdnew", "Hotel", MsgResult::No, newNote, true},
        {"New, nothing typed", "Cmdnew", "", MsgResult::Cancel, {}, true},
        {"Change, another year, Yes", "Cmdchange", "Taxis. ", MsgResult::Yes, change, true, true},
        {"New, another year, No", "Cmdnew", "Hotel", MsgResult::No, newNote, true, true},
        {"Change, another year, Cancel", "Cmdchange", "Taxis. ", MsgResult::Cancel, change, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (session().fyDatabaseFile != current) test::openYear(main, "1992 Current");
        const QStringList before = notes();
        const QStringList revisedBefore = notes(revised);
        desk.messages.clear();
        desk.answers.clear();
        QPointer<QWidget> w = openNotes();
        ASSERT_TRUE(w);
        auto* note = child<QPlainTextEdit>(w, "Txtnote");
        ASSERT_EQ(note->toPlainText(), "Trade fair in Hanover: travel in February above plan.");
        QTest::mouseClick(child<QPushButton>(w, c.button), Qt::LeftButton);
        QTest::keyClicks(note, c.typed);
        const QString text = note->toPlainText();

        desk.answers << c.answer;
        if (c.byYear) {
            test::openYear(main, "1992 Revised");
            EXPECT_EQ(session().fyDatabaseFile, c.answer == MsgResult::Cancel ? current : revised);
        } else {
            qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
        }
        processDeletes();
        EXPECT_EQ(desk.messageTexts(), c.question.isEmpty() ? QStringList{} : QStringList{c.question})
            << desk.messageTexts().join("\n").toStdString();
        EXPECT_EQ(w.isNull(), c.closed);

        QStringList expected = before;
        if (c.answer == MsgResult::Yes && QString(c.button) == "Cmdchange")
            expected[0] = "100|5310|19920218103000|" + text;
        else if (c.answer == MsgResult::Yes)
            expected << "100|5310|19920420090507|" + text;
        EXPECT_EQ(notes(), expected);
        EXPECT_EQ(notes(revised), revisedBefore);
        if (w) {
            EXPECT_EQ(note->toPlainText(), text);
            EXPECT_FALSE(note->isReadOnly());
            QTest::mouseClick(child<QPushButton>(w, "Cmdcancel"), Qt::LeftButton);
            qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
            processDeletes();
            EXPECT_TRUE(w.isNull());
        }
        // Back to the tutorial's notes for the next case.
        Database db = Database::openApp(current);
        db.exec("DELETE FROM Accnotes WHERE notedate = ?", {"19920420090507"});
        db.exec("UPDATE Accnotes SET notetexto = ? WHERE notedate = ?",
                {"Trade fair in Hanover: travel in February above plan.", "19920218103000"});
    }
}

// A note being written is not lost when another note of the list is chosen, by a click or the
// arrow key: the question names it; Cancel stays on the note with the text typed, No shows the
// note chosen as stored, Yes writes the note and then shows the one chosen. A note nothing was
// typed into gives way without a question.
TEST_F(AccountNotesTutorialTest, ChoosingAnotherNoteWhileOneIsWrittenAsksFirst)
{
    {
        Database db = Database::openApp(current);
        db.exec("INSERT INTO Accnotes (Costcenter, Account, vendor, notedate, notetexto) SELECT Costcenter, Account, "
                "vendor, ?, ? FROM Accnotes WHERE notedate = ?",
                {"19920305090000", "Hotel prices up in March.", "19920218103000"});
    }
    const QString first = "Trade fair in Hanover: travel in February above plan.";
    const QString second = "Hotel prices up in March.";
    struct Case {
        const char* name;
        const char* button;
        const char* typed;
        bool byKey;   // Down in the list, else a click on the second note
        MsgResult answer;
        bool asked;
    };
    const Case cases[] = {
        {"Change, click, Cancel", "Cmdchange", "Taxis. ", false, MsgResult::Cancel, true},
        {"Change, Down, No", "Cmdchange", "Taxis. ", true, MsgResult::No, true},
        {"Change, click, Yes", "Cmdchange", "Taxis. ", false, MsgResult::Yes, true},
        {"New, Down, Cancel", "Cmdnew", "Hotel", true, MsgResult::Cancel, true},
        {"New, click, Yes", "Cmdnew", "Hotel", false, MsgResult::Yes, true},
        {"Change, nothing typed, click", "Cmdchange", "", false, MsgResult::Cancel, false},
    };
    const QString change =
        ui::leaveQuestion({"The change to the note of 1992-02-18  10:30:00 on 100 5310 has not been written.", {}, true, {}, writeIt},
                          "show the note chosen");
    const QString newNote =
        ui::leaveQuestion({"The new note on 100 5310 has not been written.", {}, true, {}, writeIt}, "show the note chosen");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = notes();
        desk.messages.clear();
        desk.answers.clear();
        QPointer<QWidget> w = openNotes();
        ASSERT_TRUE(w);
        auto* note = child<QPlainTextEdit>(w, "Txtnote");
        auto* list = child<QTableWidget>(w, "SSDBGrid1");
        ASSERT_EQ(list->rowCount(), 2);
        ASSERT_EQ(note->toPlainText(), first);
        QTest::mouseClick(child<QPushButton>(w, c.button), Qt::LeftButton);
        QTest::keyClicks(note, c.typed);
        const QString text = note->toPlainText();

        desk.answers << c.answer;
        if (c.byKey) {
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Down);
        } else {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
        }
        processDeletes();
        const QString question = QString(c.button) == "Cmdnew" ? newNote : change;
        EXPECT_EQ(desk.messageTexts(), c.asked ? QStringList{question} : QStringList{});
        QStringList expected = before;
        if (c.answer == MsgResult::Yes && QString(c.button) == "Cmdchange")
            expected[0] = "100|5310|19920218103000|" + text;
        else if (c.answer == MsgResult::Yes)
            expected << "100|5310|19920420090507|" + text;
        EXPECT_EQ(notes(), expected);
        if (c.asked && c.answer == MsgResult::Cancel) {
            EXPECT_EQ(list->currentRow(), 0);
            EXPECT_EQ(note->toPlainText(), text);
            EXPECT_FALSE(note->isReadOnly());
            QTest::mouseClick(child<QPushButton>(w, "Cmdcancel"), Qt::LeftButton);
        } else {
            EXPECT_EQ(list->currentRow(), 1);
            EXPECT_EQ(note->toPlainText(), second);
            EXPECT_TRUE(note->isReadOnly());
        }
        desk.messages.clear();
        qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
        processDeletes();
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(desk.messageTexts(), QStringList{});
        Database db = Database::openApp(current);
        db.exec("DELETE FROM Accnotes WHERE notedate = ?", {"19920420090507"});
        db.exec("UPDATE Accnotes SET notetexto = ? WHERE notedate = ?", {first, "19920218103000"});
    }
}

// Closing the program while a note is being written asks about it once: Cancel keeps the main
// window, the notes window and its text; No then lets the program close without a second question.
TEST_F(AccountNotesTutorialTest, ClosingTheProgramWhileANoteIsWrittenAsksOnce)
{
    const QStringList before = notes();
    QPointer<QWidget> w = openNotes();
    ASSERT_TRUE(w);
    auto* note = child<QPlainTextEdit>(w, "Txtnote");
    QTest::mouseClick(child<QPushButton>(w, "Cmdnew"), Qt::LeftButton);
    QTest::keyClicks(note, "Hotel");
    const QString text = note->toPlainText();
    const QString question = ui::leaveQuestion({"The new note on 100 5310 has not been written.", {}, true, {}, writeIt});

    desk.answers << MsgResult::Cancel;
    EXPECT_FALSE(main->close());
    processDeletes();
    EXPECT_EQ(desk.messageTexts(), QStringList{question});
    EXPECT_TRUE(main->isVisible());
    ASSERT_TRUE(w);
    EXPECT_EQ(note->toPlainText(), text);
    EXPECT_TRUE(main->childWindow("bdtree"));

    desk.messages.clear();
    desk.answers << MsgResult::No;
    EXPECT_TRUE(main->close());
    processDeletes();
    EXPECT_EQ(desk.messageTexts(), QStringList{question});
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(notes(), before);
}

} // namespace
