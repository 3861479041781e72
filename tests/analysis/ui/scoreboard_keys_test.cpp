// The scoreboard's grid driven from the keyboard: the reference column takes no typed key, but
// the keys that move between cells move on from it as from any other column.
#include "../AnalysisFixture.h"
#include "analysis/ui/Frmscoreboard.h"
#include "analysis/ui/ScoreboardModel.h"

#include <QApplication>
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
