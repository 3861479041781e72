// The scoreboard's grid driven from the keyboard: the reference column takes no typed key, but
// the keys that move between cells move on from it as from any other column.
#include "../AnalysisFixture.h"
#include "analysis/ui/Frmscoreboard.h"
#include "analysis/ui/ScoreboardModel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>

using namespace orv;
using namespace orv::analysistest;

namespace {

using Col = analysisui::ScoreboardModel::Column;

void clickCell(QTableView* grid, int row, int column)
{
    const QModelIndex i = grid->model()->index(row, column);
    grid->scrollTo(i);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(i).center());
}

// The editor the grid has open, or nullptr.
QWidget* openEditor(QTableView* grid)
{
    for (QWidget* w : grid->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible()) return w;
    return nullptr;
}

} // namespace

TEST(ScoreboardKeys, KeysMoveOnFromTheReferenceColumnButTypeNothingIntoIt)
{
    Year y;
    Frmscoreboard w;
    w.show();
    QApplication::setActiveWindow(&w);
    QTableView* grid = w.grid();
    analysisui::ScoreboardModel* m = w.model();

    // PI# 03, then Right until the reference.
    clickCell(grid, 2, Col::Id);
    for (int i = 0; i < Col::Reference; ++i) QTest::keyClick(grid, Qt::Key_Right);
    ASSERT_EQ(grid->currentIndex().row(), 2);
    ASSERT_EQ(grid->currentIndex().column(), Col::Reference);
    const QString reference = m->cell(2, Col::Reference);

    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int row, column;   // the current cell after the key
    };
    const Case cases[] = {
        {"Right", Qt::Key_Right, {}, 2, Col::Reference + 1},
        {"Left", Qt::Key_Left, {}, 2, Col::Reference - 1},
        {"Down", Qt::Key_Down, {}, 3, Col::Reference},
        {"Up", Qt::Key_Up, {}, 1, Col::Reference},
        {"Tab", Qt::Key_Tab, {}, 2, Col::Reference + 1},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, 2, Col::Reference - 1},
        {"a digit", Qt::Key_5, {}, 2, Col::Reference},
        {"a letter", Qt::Key_C, {}, 2, Col::Reference},
        {"Backspace", Qt::Key_Backspace, {}, 2, Col::Reference},
        {"Delete", Qt::Key_Delete, {}, 2, Col::Reference},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clickCell(grid, 2, Col::Reference);
        QTest::keyClick(grid, c.key, c.modifiers);
        EXPECT_EQ(grid->currentIndex().row(), c.row);
        EXPECT_EQ(grid->currentIndex().column(), c.column);
        EXPECT_FALSE(openEditor(grid));
        EXPECT_EQ(m->cell(2, Col::Reference), reference);
    }

    // The list the reference is picked from takes no typed key either; Escape closes it, and Tab
    // moves on to the next cell's editor.
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Tab}) {
        const QModelIndex cell = m->index(2, Col::Reference);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        QWidget* list = openEditor(grid);
        ASSERT_TRUE(list);
        ASSERT_EQ(list->objectName(), "ReferenceList");
        QTest::keyClick(list, Qt::Key_5);
        QTest::keyClick(list, key);
        QWidget* next = openEditor(grid);
        EXPECT_EQ(next != nullptr, key == Qt::Key_Tab);   // the A/B cell's editor
        if (next) QTest::keyClick(next, Qt::Key_Escape);
        EXPECT_EQ(grid->currentIndex().column(), key == Qt::Key_Tab ? Col::Reference + 1 : Col::Reference);
        EXPECT_EQ(m->cell(2, Col::Reference).left(1), reference.left(1));
    }
}

namespace {

// Types text over what a cell holds and confirms it with Enter, as a user would.
void typeOver(QTableView* grid, int row, int column, const QString& text)
{
    const QModelIndex cell = grid->model()->index(row, column);
    QApplication::setActiveWindow(grid->window());
    grid->setFocus();
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

QString storedNumberOfRow(int rowid)
{
    return Year::fy().scalar("SELECT BmID FROM scoreboard WHERE rowid = ?", {rowid}).toString();
}

} // namespace

// An indicator's number typed over is stored only once the user has agreed, the question naming
// the indicator and both numbers; No puts its number back.
TEST(ScoreboardKeys, ANumberTypedOverIsAskedAbout)
{
    Year y;
    Frmscoreboard w;
    w.show();
    QTableView* grid = w.grid();
    for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        SCOPED_TRACE(answer == MsgResult::Yes ? "Yes" : "No");
        y.desk.messages.clear();
        y.desk.answers << answer;
        typeOver(grid, 8, Col::Id, "77");
        clickCell(grid, 2, Col::Name);
        ASSERT_EQ(y.desk.messages.size(), 1);
        const QString question = y.desk.messages.first().text;
        EXPECT_EQ(y.desk.messages.first().buttons, MsgButtons::YesNo);
        EXPECT_TRUE(question.contains("indicator 09 (")) << question.toStdString();
        EXPECT_TRUE(question.contains("77")) << question.toStdString();
        const bool yes = answer == MsgResult::Yes;
        EXPECT_EQ(storedNumberOfRow(9), yes ? "77" : "09");
        EXPECT_EQ(w.model()->cell(8, Col::Id), yes ? "77" : "09");
        EXPECT_EQ(w.model()->changedRow(), -1);
    }
}

// A number another indicator has is refused in words that name both indicators; at Close the
// question can be answered: Yes refused again asks again, Cancel stays, No drops the change.
TEST(ScoreboardKeys, ANumberAnotherIndicatorHasIsRefused)
{
    Year y;
    auto* w = new Frmscoreboard;
    w->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<Frmscoreboard> window = w;
    w->show();
    const QString name09 = Year::fy().scalar("SELECT BMName FROM scoreboard WHERE BmID = '09'").toString().trimmed();
    typeOver(w->grid(), 8, Col::Id, "01");
    clickCell(w->grid(), 2, Col::Name);
    ASSERT_EQ(y.desk.messages.size(), 1);   // no question about a number that is taken
    const QString refusal = y.desk.messages.first().text;
    EXPECT_TRUE(refusal.startsWith("The changes to indicator 09 (" + name09 + ") were not stored.")) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains("indicator 01 (Revenues to date (thousands))")) << refusal.toStdString();
    for (const char* raw : {"UNIQUE", "constraint", "scoreboard"}) EXPECT_FALSE(refusal.contains(raw)) << raw;
    EXPECT_EQ(storedNumberOfRow(9), "09");

    // Close: Yes is refused again and asked again; Cancel stays.
    y.desk.messages.clear();
    y.desk.answers << MsgResult::Yes << MsgResult::Cancel;
    w->close();
    ASSERT_EQ(y.desk.messages.size(), 2);
    for (const auto& q : y.desk.messages) {
        EXPECT_EQ(q.buttons, MsgButtons::YesNoCancel);
        EXPECT_TRUE(q.text.startsWith("The changes to indicator 09 (")) << q.text.toStdString();
    }
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(w->isVisible());

    // Close again, No: the window goes and the indicators are as they were.
    y.desk.answers << MsgResult::No;
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(storedNumberOfRow(9), "09");
    EXPECT_EQ(storedNumberOfRow(1), "01");
}
