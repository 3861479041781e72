#pragma once
// Driving a window's controls as a user would, for the window tests.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace orv::test {

// The window's control of that object name (fails the test when there is none).
template <class W>
W* child(QWidget* w, const char* name)
{
    W* c = w->findChild<W*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Clicks a check box on its box, as a user would.
inline void tick(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

// Clicks the entry of a list that shows the text (fails the test unless exactly one does).
inline void choose(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << text.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
}

// Clicks the first entry of a list whose text starts with the prefix, scrolled into view as a
// person sees it; false when the list has no such entry.
inline bool clickEntryStartingWith(QListWidget* list, const QString& prefix)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().startsWith(prefix)) {
            QListWidgetItem* item = list->item(i);
            list->scrollToItem(item);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
            return true;
        }
    return false;
}

// Types into a cell of a grid as a user would: the cell becomes current, the keys go to its
// editor, Return ends the edit (unless the keys already moved the focus on).
inline void typeIntoGridCell(QAbstractItemView* grid, int row, int column, const QString& keys)
{
    const QModelIndex index = grid->model()->index(row, column);
    QApplication::setActiveWindow(grid->window());
    grid->setFocus();
    grid->setCurrentIndex(index);
    grid->edit(index);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, grid);
    QTest::keyClicks(editor, keys);
    if (QApplication::focusWidget() == editor) QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

} // namespace orv::test
