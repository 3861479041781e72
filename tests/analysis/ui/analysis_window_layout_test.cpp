// The analysis windows after a user's steps (a row chosen), seen on a 1280×1024 and on a 1024×768
// screen: each lies inside the main window's area and shows all its controls, whole texts and the
// columns and rows of its tables.
#include "data/Session.h"
#include "shell/ui/MDIbudget.h"
#include "support/LayoutSweep.h"
#include "support/WidgetDriving.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

using namespace orv;

namespace {

class AnalysisWindowLayout : public test::YearLayoutSweep {};

TEST_P(AnalysisWindowLayout, VarianceWithARowChosen)
{
    QWidget* w = run("ID_variance");
    ASSERT_TRUE(w) << desktop.messageTexts().join("|").toStdString();
    EXPECT_EQ(problems("Frmvariance", "opened"), "");
    QTableView* rows = nullptr;
    for (QTableView* t : w->findChildren<QTableView*>())
        if (t->model() && t->model()->rowCount() > 3 && (!rows || t->height() > rows->height())) rows = t;
    ASSERT_TRUE(rows);
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(rows->model()->index(2, 0)).center());
    EXPECT_EQ(problems("Frmvariance", "row"), "");
}

// The scoreboard shows whole when it opens, as wide as its columns need on one line where the area
// has the room; maximised it shows all fifteen columns without
// scrolling sideways (on the smaller screen too), each as wide as its caption and its texts need
// in the lines of a row, and on the larger screen every row as high as its texts.
TEST_P(AnalysisWindowLayout, ScoreboardShowsEveryColumnMaximised)
{
    QWidget* w = run("ID_Score");
    ASSERT_TRUE(w) << desktop.messageTexts().join("|").toStdString();
    EXPECT_EQ(problems("Frmscoreboard", "opened"), "");
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_TRUE(sub);
    // It opens as wide as the area offers, up to what its columns need on one line: no text breaks
    // into lines while the window could widen beside it.
    QStringList wrapped;
    test::layout_detail::checkWrapBesideRoom(test::child<QTableView>(w, "SSDBGrid1"), "SSDBGrid1",
                                             sub->mdiArea()->viewport()->width() - sub->width(), wrapped);
    EXPECT_EQ(wrapped.join("\n").toStdString(), "");
    sub->showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(problems("Frmscoreboard", "maximised"), "");
    const QAbstractItemView* grid = test::child<QTableView>(w, "SSDBGrid1");
    const auto* table = static_cast<const QTableView*>(grid);
    EXPECT_EQ(test::hiddenCells(table, 0).toStdString(), "") << sizeName().toStdString();
    if (screen().width() < 1280) return;

    EXPECT_EQ(test::hiddenCells(table, 10).toStdString(), "");
    const QHeaderView* header = table->horizontalHeader();
    ASSERT_EQ(header->count(), 15);
    int captionHeight = 0;
    for (int c = 0; c < header->count(); ++c) {
        const int need = std::max(grid->sizeHintForColumn(c), header->sectionSizeHint(c));
        EXPECT_LE(need, header->sectionSize(c) + 1)
            << "column " << table->model()->headerData(c, Qt::Horizontal).toString().toStdString();
        captionHeight = std::max(captionHeight, header->sizeHint().height());
    }
    EXPECT_GE(header->height(), captionHeight);
    for (int r = 0; r < table->model()->rowCount(); ++r)
        EXPECT_GE(table->rowHeight(r), grid->sizeHintForRow(r)) << "row " << r;

    // A longer name typed into a row widens its column as far as it needs.
    auto* typed = test::child<QTableView>(w, "SSDBGrid1");
    const QModelIndex name = typed->model()->index(9, 1);
    QTest::mouseClick(typed->viewport(), Qt::LeftButton, {}, typed->visualRect(name).center());
    typed->edit(name);
    QLineEdit* editor = nullptr;
    for (auto* e : typed->viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        if (e->isVisible()) editor = e;
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "Net revenues per employee of the sales centers");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();   // the editor hands its text over once back in the event loop
    EXPECT_EQ(name.data().toString(), "Net revenues per employee of the sales centers");
    EXPECT_LE(grid->sizeHintForColumn(1), header->sectionSize(1) + 1);
    EXPECT_EQ(test::hiddenCells(table, 10).toStdString(), "");
}

ORV_LAYOUT_SCREENS(AnalysisWindowLayout);

} // namespace
