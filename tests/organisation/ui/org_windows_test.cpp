/*
 * Drives the organisation windows (corporate and personal group editors, mask editor, account
 * notes) through real widget events and checks both what the user sees and what the year's
 * database holds afterwards. Each test builds an OrgYear and a RecordingDesktop first and then
 * opens its window, since the tests read rows through the former and messages, clock and answers
 * through the latter. Edits go through the grid's own cell editors, and a row of a group editor is
 * stored or refused only when the current cell moves to another row. That is why tests jump to
 * cell (0, 0) before they query a table.
 */
#include "../OrgFixture.h"

#include "organisation/ui/FrmAccNotes.h"
#include "organisation/ui/FrmeditMask.h"
#include "organisation/ui/RecordGrid.h"
#include "organisation/ui/frmCgroup.h"
#include "organisation/ui/frmPgroup.h"
#include "support/RecordingDesktop.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using namespace orv::test;

namespace {

// The cell editor the grid has open, or nullptr.
QWidget* openEditor(QTableWidget* grid)
{
    // Item views parent their cell editors to the viewport, so direct children are enough and the
    // inner widgets of a combo box are not mistaken for editors. A closed editor is hidden at once
    // but deleted later, which is why only a visible one counts.
    for (QWidget* w : grid->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible()) return w;
    return nullptr;
}

// Types into a cell as a user would: opens the cell's editor, types, confirms with Return.
void typeInCell(QTableWidget* grid, int row, int col, const QString& text)
{
    // Changing the current cell comes first: if it leaves another row, that row's check or store
    // runs before the new editor opens.
    grid->setCurrentCell(row, col);
    grid->edit(grid->model()->index(row, col));
    QWidget* editor = openEditor(grid);
    // A fatal assertion in a helper returns from the helper only; the calling test goes on, so its
    // later checks may fail as well.
    ASSERT_TRUE(editor) << "no editor at " << row << "," << col;
    // Selecting the old text makes the typing replace it, so the cell ends with just the given
    // text and not a mix of both.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

} // namespace

TEST(GroupEditors, CorporateGroupsAreCheckedWrittenAndProtected)
{
    OrgYear year;
    RecordingDesktop desk;
    for (const char* g : {"001", "002", "003"}) OrgYear::corpGroup(g);
    // The only entry for the account list; its account 4000, name Travel and class R are the
    // values the grid must show after the pick below.
    OrgYear::rule("100", "4000", "Travel", "001", "001", "H", "R");
    // The QPointer turns null if the window deletes itself, so the delete at the end of the test
    // is harmless in that case too.
    QPointer<frmCgroup> w = new frmCgroup;
    w->show();
    w->activateWindow();
    org::RecordGrid* grid = w->grid();
    ASSERT_EQ(grid->rowCount(), 4);   // three groups and the new row
    EXPECT_FALSE(grid->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->item(3, 0)->flags() & Qt::ItemIsEditable);

    // A two-digit id and no name: two messages, nothing written.
    typeInCell(grid, 3, 0, "12");
    // Leaving row 3 triggers its check. Pending events are run before the assertions so that work
    // the grid has put off, such as a return to the refused row, is done.
    grid->setCurrentCell(0, 0);
    QApplication::processEvents();
    ASSERT_EQ(desk.messages.size(), 2);
    EXPECT_EQ(desk.messages[0].text, "The group number must have 3 digits.");
    EXPECT_EQ(desk.messages[1].text, "This column can not be empty.");
    EXPECT_EQ(desk.messages[1].icon, MsgIcon::Critical);
    EXPECT_EQ(desk.messages[1].title, "Corporate Groups Editor");
    EXPECT_EQ(grid->currentRow(), 3);   // the refused row stays current

    // Id 012 above 003: the account list fills account, name and class.
    typeInCell(grid, 3, 0, "012");
    grid->setCurrentCell(3, 1);
    grid->edit(grid->model()->index(3, 1));
    auto* list = grid->findChild<QComboBox*>("SSDBDropDown2");
    ASSERT_TRUE(list);
    list->setCurrentIndex(0);
    // Setting the index from code does not emit activated, which Qt keeps for a user's choice, so
    // the signal is raised by hand before Return confirms the editor.
    Q_EMIT list->activated(0);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(grid->text(3, 1), "4000");
    EXPECT_EQ(grid->text(3, 2), "Travel");
    EXPECT_EQ(grid->text(3, 3), "R");
    // Drops the two messages of the refused attempt, so that the empty list below speaks for this
    // store alone.
    desk.messages.clear();
    grid->setCurrentCell(0, 0);
    EXPECT_TRUE(desk.messages.isEmpty());
    Database db = OrgYear::fy();
    // Joining with || gives NULL as soon as one column is NULL, so the match also proves that all
    // four columns were filled, grcorpajan with 0.
    EXPECT_EQ(db.scalar("SELECT GRCorpAccount || '|' || GRcorpName || '|' || GRcorpClass || '|' || grcorpajan FROM CorpGroup"
                        " WHERE GRcorpGroup = '012'")
                  .toString(),
              "4000|Travel|R|0");
    // Four stored groups plus a fresh new row: storing 012 turned the old new row into a record
    // and added another below it.
    EXPECT_EQ(grid->rowCount(), 5);

    // Deleting a built-in group is refused; another group goes after the question.
    auto* del = w->findChild<QWidget*>("SSDBData1")->findChild<QToolButton*>("Delete");
    grid->setCurrentCell(1, 0);
    QTest::mouseClick(del, Qt::LeftButton);
    EXPECT_EQ(desk.lastMessage().text, "Groups 001, 002 and 003 are default groups and can not be deleted.");
    EXPECT_EQ(desk.lastMessage().icon, MsgIcon::Information);
    // Row 3 is 012. No answer is queued for the question, so the delete relies on the recording
    // desktop's reply to an unqueued question letting it through.
    grid->setCurrentCell(3, 0);
    QTest::mouseClick(del, Qt::LeftButton);
    EXPECT_EQ(db.scalar("SELECT group_concat(GRcorpGroup) FROM CorpGroup").toString(), "001,002,003");
    delete w.data();
}

// The account list of a corporate group is read when it opens: it holds the rules of the year as
// they are then, by cost center and account.
TEST(GroupEditors, CorporateAccountListHoldsTheRulesWhenItOpens)
{
    OrgYear year;
    RecordingDesktop desk;
    for (const char* g : {"001", "002", "003"}) OrgYear::corpGroup(g);
    OrgYear::rule("200", "4000", "Travel", "001", "001", "H", "R");
    QPointer<frmCgroup> w = new frmCgroup;
    w->show();
    org::RecordGrid* grid = w->grid();
    typeInCell(grid, 3, 0, "012");
    OrgYear::rule("100", "5000", "Rent", "001", "001", "H", "E"); // after the window opened
    grid->setCurrentCell(3, 1);
    grid->edit(grid->model()->index(3, 1));
    auto* list = grid->findChild<QComboBox*>("SSDBDropDown2");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 2);
    // Center 100 comes before 200 although its rule was added later, so the order is by center and
    // not by insertion. An entry reads center, account, class, name, two spaces apart.
    EXPECT_EQ(list->itemText(0), "100  5000  E  Rent");
    EXPECT_EQ(list->itemText(1), "200  4000  R  Travel");
    // The list starts on no rule; the Down key picks the first, Return confirms it.
    EXPECT_EQ(list->currentIndex(), -1);
    // Unlike setCurrentIndex, a key press in the combo box counts as a user's choice and emits
    // activated itself. From -1 Down lands on index 0, the rule of account 5000.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(grid->text(3, 1), "5000");
    EXPECT_EQ(grid->text(3, 2), "Rent");
    EXPECT_EQ(grid->text(3, 3), "E");
    // The group is stored on leaving its row. Opened again, the list stands on the group's
    // account and Down picks the next rule.
    grid->setCurrentCell(0, 0);
    EXPECT_TRUE(desk.messages.isEmpty());
    grid->setCurrentCell(3, 1);
    grid->edit(grid->model()->index(3, 1));
    // The first editor may still be a child of the grid under the same name while it waits for
    // deletion, so the search takes the visible one.
    list = nullptr;
    for (QComboBox* c : grid->findChildren<QComboBox*>("SSDBDropDown2"))
        if (c->isVisible()) list = c;
    ASSERT_TRUE(list);
    // Index 0 is account 5000, picked before; Down then moves to index 1, account 4000.
    EXPECT_EQ(list->currentIndex(), 0);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(grid->text(3, 1), "4000");
    EXPECT_EQ(grid->text(3, 2), "Travel");
    EXPECT_EQ(grid->text(3, 3), "R");
    grid->setCurrentCell(0, 0);
    EXPECT_EQ(OrgYear::fy().scalar("SELECT GRCorpAccount || '|' || GRcorpName || '|' || GRcorpClass FROM CorpGroup"
                                   " WHERE GRcorpGroup = '012'").toString(),
              "4000|Travel|R");
    delete w.data();
}

// A group id that is stored already is told by the id, in words; nothing is added.
TEST(GroupEditors, DuplicateGroupIsToldByItsId)
{
    OrgYear year;
    RecordingDesktop desk;
    for (const char* g : {"001", "002", "003", "005"}) OrgYear::persGroup(g);
    QPointer<frmPgroup> w = new frmPgroup;
    w->show();
    w->activateWindow();
    org::RecordGrid* grid = w->grid();
    ASSERT_EQ(grid->rowCount(), 5);
    // Id, name and class are all filled in, which leaves the duplicate id as the only reason to
    // refuse the row.
    typeInCell(grid, 4, 0, "005");
    typeInCell(grid, 4, 1, "Dup");
    grid->setCurrentCell(4, 2);
    grid->edit(grid->model()->index(4, 2));
    auto* classes = grid->findChild<QComboBox*>("ClassList");
    ASSERT_TRUE(classes);
    classes->setCurrentIndex(1);
    QTest::keyClick(classes, Qt::Key_Return);
    grid->setCurrentCell(0, 0);
    QApplication::processEvents();
    ASSERT_FALSE(desk.messages.isEmpty());
    EXPECT_EQ(desk.lastMessage().text, "Group 005 already exists; the row was not stored.");
    EXPECT_EQ(OrgYear::fy().scalar("SELECT count(*) FROM PersonalGroup").toInt(), 4);
    delete w.data();
}

TEST(GroupEditors, PersonalBuiltInGroupsKeepTheirNames)
{
    OrgYear year;
    RecordingDesktop desk;
    for (const char* g : {"001", "002", "003", "005"}) OrgYear::persGroup(g);
    QPointer<frmPgroup> w = new frmPgroup;
    w->show();
    w->activateWindow();
    org::RecordGrid* grid = w->grid();
    // Group 002: neither its name nor its class opens an editor, and typing on them changes nothing.
    for (int column : {1, 2}) {
        // Row 1 is group 002. Three ways in are tried on each column: an edit call, the item
        // flags, and keys typed on the grid, which could otherwise start an editor.
        grid->setCurrentCell(1, column);
        grid->edit(grid->model()->index(1, column));
        EXPECT_FALSE(openEditor(grid)) << "column " << column;
        EXPECT_FALSE(grid->model()->flags(grid->model()->index(1, column)) & Qt::ItemIsEditable) << "column " << column;
        QTest::keyClicks(grid, "Renamed");
        EXPECT_FALSE(openEditor(grid)) << "column " << column;
    }
    typeInCell(grid, 3, 1, "Travel");    // group 005
    grid->setCurrentCell(3, 2);
    grid->edit(grid->model()->index(3, 2));
    auto* classes = grid->findChild<QComboBox*>("ClassList");
    ASSERT_TRUE(classes);
    classes->setCurrentIndex(1);
    QTest::keyClick(classes, Qt::Key_Return);
    grid->setCurrentCell(0, 0);
    Database db = OrgYear::fy();
    // "Group 002" is the name the fixture gave the group, so equality means the attempts above
    // left it alone.
    EXPECT_EQ(db.scalar("SELECT GRpersName FROM PersonalGroup WHERE GRpersGroup = '002'").toString(), "Group 002");
    // Name and class are joined without a separator: Travel, then R, the entry at index 1 of the
    // class list.
    EXPECT_EQ(db.scalar("SELECT GRpersName || GRpersClass FROM PersonalGroup WHERE GRpersGroup = '005'").toString(),
              "TravelR");
    EXPECT_TRUE(desk.messages.isEmpty());
    delete w.data();
}

TEST(GroupEditors, NewRowKeysAndTheDeleteKeyOfBuiltInGroups)
{
    OrgYear year;
    RecordingDesktop desk;
    for (const char* g : {"001", "002", "003", "005"}) {
        OrgYear::corpGroup(g);
        OrgYear::persGroup(g);
    }

    // On the new row (row 4) Up does nothing, Left in the first column moves right and Right
    // in the last column moves left; other rows move as usual.
    struct Move {
        // Each move gives the editor, the starting cell, the key and the cell expected afterwards.
        bool corporate;
        int row, column;
        Qt::Key key;
        int toRow, toColumn;
    };
    // The corporate grid ends at column 3 and the personal one at column 2, so Right from the last
    // column goes 3 to 2 in the first and 2 to 1 in the second. Up from row 2 to row 1 is the
    // ordinary case for comparison.
    for (const Move& m : {Move{true, 4, 1, Qt::Key_Up, 4, 1}, Move{true, 4, 0, Qt::Key_Left, 4, 1},
                          Move{true, 4, 3, Qt::Key_Right, 4, 2}, Move{true, 2, 1, Qt::Key_Up, 1, 1},
                          Move{false, 4, 0, Qt::Key_Left, 4, 1}, Move{false, 4, 2, Qt::Key_Right, 4, 1},
                          Move{false, 4, 2, Qt::Key_Up, 4, 2}}) {
        // Both branches are cast to the base class because the conditional operator finds no
        // common type for two unrelated derived pointers.
        std::unique_ptr<GroupEditor> w(m.corporate ? static_cast<GroupEditor*>(new frmCgroup)
                                                   : static_cast<GroupEditor*>(new frmPgroup));
        // The unique_ptr owns the window; with delete-on-close left on, a close would free it a
        // second time.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        org::RecordGrid* grid = w->grid();
        ASSERT_EQ(grid->rowCount(), 5);
        grid->setFocus();
        grid->setCurrentCell(m.row, m.column);
        QTest::keyClick(grid, m.key);
        EXPECT_EQ(grid->currentRow(), m.toRow) << m.corporate << " " << m.row << "," << m.column << " key " << m.key;
        EXPECT_EQ(grid->currentColumn(), m.toColumn) << m.corporate << " " << m.row << "," << m.column << " key " << m.key;
    }

    // The Delete key takes nothing from the name of a personal group below 004 (the name opens
    // no editor), and does elsewhere.
    frmPgroup w;
    // This window lives on the stack, so Qt must not delete it when it closes.
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    org::RecordGrid* grid = w.grid();
    grid->setFocus();
    grid->setCurrentCell(1, 1);
    QTest::keyClick(grid, Qt::Key_Delete);
    grid->edit(grid->model()->index(1, 1));
    EXPECT_FALSE(openEditor(grid));
    grid->setCurrentCell(3, 1);
    grid->edit(grid->model()->index(3, 1));
    auto* editor = qobject_cast<QLineEdit*>(openEditor(grid));
    ASSERT_TRUE(editor);
    // Moving the cursor also drops the selection. With the whole name selected, Delete would empty
    // it; from position 0 it removes just the G, giving "roup 005".
    editor->setCursorPosition(0);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Return);
    grid->setCurrentCell(0, 0);
    Database db = OrgYear::fy();
    EXPECT_EQ(db.scalar("SELECT GRpersName FROM PersonalGroup WHERE GRpersGroup = '002'").toString(), "Group 002");
    EXPECT_EQ(db.scalar("SELECT GRpersName FROM PersonalGroup WHERE GRpersGroup = '005'").toString(), "roup 005");
}

// A group that budget rules name is not deleted: the refusal says how many rules use it and
// asks nothing; a group no rule names goes after the question.
TEST(GroupEditors, GroupsNamedByRulesStay)
{
    OrgYear year;
    RecordingDesktop desk;
    for (const char* g : {"001", "002", "003", "004", "005"}) {
        OrgYear::corpGroup(g);
        OrgYear::persGroup(g);
    }
    // The fourth argument is the corporate group and the fifth the personal one. Corporate 004 is
    // thus used twice and personal 005 once, while corporate 005 and personal 004 are free. A
    // count that mixed up the two kinds would fail a case.
    OrgYear::rule("100", "4000", "Travel", "004", "005", "H", "E");
    OrgYear::rule("100", "4100", "Meals", "004", "001", "H", "E");
    struct Case {
        bool corporate;
        QString group;
        QString message;   // the refusal, or empty for the question
        bool deleted;
    };
    const Case cases[] = {
        {true, "004",
         "The group 004 can not be deleted: 2 budget rules use it.\r\nGive those rules another group in the budget "
         "rules editor first.",
         false},
        {true, "005", {}, true},
        {false, "005",
         "The group 005 can not be deleted: 1 budget rule uses it.\r\nGive those rules another group in the budget "
         "rules editor first.",
         false},
        {false, "004", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.corporate ? "corporate " : "personal ") + c.group.toStdString());
        std::unique_ptr<GroupEditor> w(c.corporate ? static_cast<GroupEditor*>(new frmCgroup)
                                                   : static_cast<GroupEditor*>(new frmPgroup));
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        org::RecordGrid* grid = w->grid();
        // The row is looked up by group id; -1 marks a group the grid does not show and stops the
        // test before any click.
        int row = -1;
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->text(r, 0) == c.group) row = r;
        ASSERT_GE(row, 0);
        grid->setFocus();
        grid->setCurrentCell(row, 1);
        // Cleared just before the click, so that exactly one message means either the refusal or
        // the question, not both.
        desk.messages.clear();
        QTest::mouseClick(w->findChild<QWidget*>("SSDBData1")->findChild<QToolButton*>("Delete"), Qt::LeftButton);
        ASSERT_EQ(desk.messages.size(), 1);
        if (c.message.isEmpty()) {
            EXPECT_EQ(desk.messages[0].text, "Delete the group " + c.group + "?");
            EXPECT_EQ(desk.messages[0].buttons, MsgButtons::YesNo);
        } else {
            EXPECT_EQ(desk.messages[0].text, c.message);
            EXPECT_EQ(desk.messages[0].buttons, MsgButtons::Ok);
            EXPECT_EQ(desk.messages[0].icon, MsgIcon::Exclamation);
        }
        EXPECT_EQ(desk.messages[0].title, w->windowTitle());
        const QString table = c.corporate ? "CorpGroup" : "PersonalGroup";
        const QString key = c.corporate ? "GRcorpGroup" : "GRpersGroup";
        // Table and column names come from the fixed strings above and are joined into the text;
        // the group itself is bound as a parameter.
        EXPECT_EQ(OrgYear::fy().scalar("SELECT count(*) FROM " + table + " WHERE " + key + " = ?", {c.group}).toInt(),
                  c.deleted ? 0 : 1);
    }
}

TEST(MaskWindow, DefinitionPicturesAndRowNames)
{
    struct Case {
        int start, length;
        QString picture;
    };
    // The picture has an X for each position before the start, a dot if there are such positions,
    // then a zero for each position of the length. Start 4 and length 3 give XXX.000; start 1 has
    // neither X nor dot, and length 0 gives an empty picture.
    for (const Case& c : {Case{4, 3, "XXX.000"}, Case{1, 2, "00"}, Case{1, 0, ""}, Case{5, 2, "XXXX.00"}})
        EXPECT_EQ(FrmeditMask::schemaPicture(c.start, c.length), c.picture);

    OrgYear year;
    RecordingDesktop desk;
    session().maskDefinition[0][0] = 1;
    // Entry 2 appears on grid row 1. Its row reads the mask number 2, then 1, start 5, length 2,
    // the picture XXXX.00 derived from those two, and the last value 2.
    session().maskDefinition[2] = {1, 5, 2, 2};
    OrgYear::fy().exec("INSERT INTO mask (accnumber, accname, acctype, contrdel) VALUES ('5000', 'Total for mask  1', 'E', ' ')");
    QPointer<FrmeditMask> w = new FrmeditMask;
    w->show();
    auto* def = w->findChild<QTableWidget*>("SSDBGrid1");
    QStringList row;
    for (int c = 0; c < 6; ++c) row << def->item(1, c)->text();
    EXPECT_EQ(row.join(","), "2,1,5,2,XXXX.00,2");
    auto* rows = w->findChild<org::RecordGrid*>("SSDBGrid2");
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_FALSE(rows->item(0, 0)->flags() & Qt::ItemIsEditable);
    // Sixty characters are typed on purpose; the reopened editor below shows that 50 were kept.
    typeInCell(rows, 0, 1, QString(60, 'n'));
    // At the limit a further character is refused; Backspace and typing over a selection act.
    rows->setCurrentCell(0, 1);
    rows->edit(rows->model()->index(0, 1));
    auto* name = qobject_cast<QLineEdit*>(openEditor(rows));
    ASSERT_TRUE(name);
    // Puts the cursor at the end without a selection; otherwise the x would replace selected text
    // and the limit would not be tested.
    name->end(false);
    QTest::keyClicks(name, "x");
    EXPECT_EQ(name->text(), QString(50, 'n'));
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(name->text(), QString(49, 'n'));
    // Three of the 49 characters are replaced, which leaves 46 and room for four: "Tota" goes in
    // and the final l is refused at 50.
    name->setSelection(0, 3);
    QTest::keyClicks(name, "Total");
    EXPECT_EQ(name->text(), "Tota" + QString(46, 'n'));
    QTest::keyClick(name, Qt::Key_Return);
    // The name must have reached the table by the time the window is closed, as the query after it
    // reads the database.
    w->close();
    EXPECT_EQ(OrgYear::fy().scalar("SELECT accname FROM mask").toString(), "Tota" + QString(46, 'n'));
}

TEST(AccountNotes, NotesOfOneAccount)
{
    OrgYear year;
    RecordingDesktop desk;
    // A fixed clock makes the date shown and the date stored exact values that can be compared.
    desk.clock = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6));
    session().notesCaller = "W";
    // The key AC1004000 yields center 100 and account 4000, as the window title confirms.
    QPointer<FrmAccNotes> w = new FrmAccNotes("AC1004000", "CC100");
    w->show();
    const auto button = [&](const char* name) { return w->findChild<QPushButton*>(name); };
    auto* note = w->findChild<QPlainTextEdit*>("Txtnote");
    auto* date = w->findChild<QLineEdit*>("Text1");
    EXPECT_EQ(w->windowTitle(), "Account Notes 100 4000");
    EXPECT_EQ(date->text(), "2001-02-03  04:05:06");
    EXPECT_EQ(note->toPlainText(), "Could not find notes associated to this account!");
    EXPECT_FALSE(button("Cmddel")->isEnabled());
    EXPECT_FALSE(button("Cmdchange")->isEnabled());

    // A note is dated by New, not by Write; a change keeps the date.
    QTest::mouseClick(button("Cmdnew"), Qt::LeftButton);
    // Moves the clock to 05:05:06 between New and Write. The stored 040506 can then only be the
    // time of New.
    desk.clock = desk.clock.addSecs(3600);
    note->setPlainText("First note");
    QTest::mouseClick(button("Cmdwrite"), Qt::LeftButton);
    QTest::mouseClick(button("Cmdchange"), Qt::LeftButton);
    note->setPlainText("Changed");
    QTest::mouseClick(button("Cmdwrite"), Qt::LeftButton);
    Database db = OrgYear::fy();
    // The digits are center 100, account 4000 and vendor 001, followed by the date as year to
    // second and the text of the change.
    EXPECT_EQ(db.scalar("SELECT Costcenter || Account || vendor || notedate || notetexto FROM Accnotes").toString(),
              "1004000001" "20010203040506" "Changed");

    // Deleting the only note leaves the empty state.
    desk.answers << MsgResult::Yes;
    QTest::mouseClick(button("Cmddel"), Qt::LeftButton);
    EXPECT_EQ(desk.lastMessage().title, "deleting notes..");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Accnotes").toInt(), 0);
    EXPECT_EQ(note->toPlainText(), "Could not find notes associated to this account!");
    EXPECT_FALSE(button("Cmddel")->isEnabled());
    delete w.data();

    // From the company totals the note goes to the center of zeros.
    session().notesCaller = "T";
    FrmAccNotes totals("TT4000", "");
    EXPECT_EQ(totals.noteCenter(), "000");
    EXPECT_EQ(totals.noteAccount(), "4000");
}
