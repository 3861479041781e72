#pragma once
// What a grid shows while a person scrolls it, compared line by line with what one plain read of
// the database gives: for windows that read their lines' contents only as the lines show.
#include <QAbstractItemModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <functional>

namespace orv::test {

// The texts a grid's row shows, one per column not hidden, as its model gives them for display.
inline QStringList shownRow(QTableView* grid, int row)
{
    QStringList texts;
    const QAbstractItemModel* m = grid->model();
    for (int c = 0; c < m->columnCount(); ++c)
        if (!grid->isColumnHidden(c)) texts << m->index(row, c).data(Qt::DisplayRole).toString();
    return texts;
}

// The rows a grid shows now: from the first row at the top of its viewport to the last at its
// bottom.
inline std::pair<int, int> shownRows(QTableView* grid)
{
    const int top = grid->rowAt(0);
    int bottom = grid->rowAt(grid->viewport()->height() - 1);
    if (bottom < 0) bottom = grid->model()->rowCount() - 1;
    return {top, bottom};
}

// Scrolls a grid as a person does, with its keys: Ctrl+End, Page Up to the top, Page Down to the
// end, Ctrl+Home, then the arrow down a screen's worth of lines cell by cell. At every stop
// compares each row shown with expected(row) (the same texts, read plainly); the first difference
// as words, or empty when every row shown agreed. The texts are read after each key, as a
// window paints them: the model is asked for the shown rows only.
inline QString firstDifferenceWhileScrolling(QTableView* grid, const std::function<QStringList(int)>& expected,
                                             int* stops = nullptr)
{
    QString difference;
    int count = 0;
    const auto compare = [&](const char* where) {
        ++count;
        const auto [top, bottom] = shownRows(grid);
        if (top < 0) return;
        for (int row = top; row <= bottom && difference.isEmpty(); ++row) {
            const QStringList shown = shownRow(grid, row);
            const QStringList want = expected(row);
            if (shown != want)
                difference = QString("after %1, row %2 shows\n  %3\nwhere the database gives\n  %4")
                                 .arg(QLatin1String(where))
                                 .arg(row)
                                 .arg(shown.join(" | "), want.join(" | "));
        }
    };
    const int rows = grid->model()->rowCount();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    compare("Ctrl+End");
    for (int i = 0; i <= rows && difference.isEmpty() && shownRows(grid).first > 0; ++i) {
        QTest::keyClick(grid, Qt::Key_PageUp);
        compare("Page Up");
    }
    for (int i = 0; i <= rows && difference.isEmpty() && shownRows(grid).second < rows - 1; ++i) {
        QTest::keyClick(grid, Qt::Key_PageDown);
        compare("Page Down");
    }
    if (difference.isEmpty()) {
        QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
        compare("Ctrl+Home");
        const int screen = shownRows(grid).second - shownRows(grid).first + 1;
        for (int i = 0; i < screen + 2 && difference.isEmpty(); ++i) {
            QTest::keyClick(grid, Qt::Key_Down);
            compare("Down");
        }
    }
    if (stops) *stops = count;
    return difference;
}

} // namespace orv::test
