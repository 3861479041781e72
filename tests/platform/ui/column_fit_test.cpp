// A grid's columns follow their content and the grid's room: codes and flags as wide as they
// are, the name column at least as wide as a name of its stored length and taking the room left,
// the grid asking for the width that shows them all, and all of it again when the cells change.
// A grid of many rows is fitted once its rows are in, on the rows it shows and those of its
// longest texts; its rows as tall as their lines as they come into view.
#include "platform/ui/ColumnFit.h"
#include "support/RecordingDesktop.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

int textNeed(const QTableWidget& grid, const QString& text) { return grid.fontMetrics().horizontalAdvance(text); }

TEST(ColumnFit, ColumnsFollowTheirContentAndTheNameTakesTheRoomLeft)
{
    QWidget window;
    auto* grid = new QTableWidget(1, 3, &window);
    grid->setHorizontalHeaderLabels({"Vendor", "Name", "Renew"});
    grid->setItem(0, 0, new QTableWidgetItem("000002"));
    grid->setItem(0, 1, new QTableWidgetItem("Landmark Properties Inc."));
    grid->setItem(0, 2, new QTableWidgetItem("True"));
    (new QHBoxLayout(&window))->addWidget(grid);
    orv::ui::fitColumnsToContent(grid, 1, 20);
    window.resize(100, 200);
    window.show();
    QApplication::processEvents();

    const QHeaderView* header = grid->horizontalHeader();
    // The window could not be made narrower than the columns need.
    EXPECT_GE(grid->width(), header->length());
    EXPECT_GE(header->sectionSize(1), grid->fontMetrics().averageCharWidth() * 20);
    EXPECT_LT(header->sectionSize(2), 100) << "a yes/no column as narrow as its caption";
    EXPECT_GE(header->sectionSize(2), textNeed(*grid, "Renew"));

    // More room goes to the name.
    window.resize(window.width() + 200, 200);
    QApplication::processEvents();
    const int nameBefore = header->sectionSize(1);
    EXPECT_GE(header->sectionSize(0) + header->sectionSize(2) + nameBefore, grid->viewport()->width() - 1);

    // A longer code told to the grid widens its column.
    grid->item(0, 0)->setText("VENDOR-CODE-000002-LONG");
    QApplication::processEvents();
    EXPECT_GE(header->sectionSize(0), textNeed(*grid, "VENDOR-CODE-000002-LONG"));
}

// The width a grid asks for is weighed against the program's screen (the size its main window is
// given), not the system's: the grid asks for its columns where they take at most half of that
// screen, or the part of it its window gives it, and scrolls them sideways otherwise.
TEST(ColumnFit, AGridAsksForItsColumnsWhereTheProgramsScreenHasTheRoom)
{
    // What the columns need with the grid's frame and scroll bar, measured on a screen of room.
    int need = 0;
    {
        orv::test::RecordingDesktop wide;
        wide.screen = QSize(20000, 1024);
        orv::Desktop* previous = orv::setDesktop(&wide);
        QTableWidget measure(1, 4);
        measure.setHorizontalHeaderLabels({"Contract", "Title", "Amount", "Subject"});
        for (int c = 0; c < 4; ++c) measure.setItem(0, c, new QTableWidgetItem("Copier maintenance"));
        orv::ui::fitColumnsToContent(&measure);
        need = measure.minimumWidth();
        orv::setDesktop(previous);
    }
    ASSERT_GT(need, 0);
    struct Case {
        const char* name;
        int screenWidth;
        int part;
        bool asks;   // the grid's least width is its columns'
    };
    const Case cases[] = {
        {"half of a screen wide enough", 2 * need + 10, 2, true},
        {"half of a screen too narrow", 2 * need - 10, 2, false},
        {"a third of the wider screen", 2 * need + 10, 3, false},
        {"a third of a screen wide enough", 3 * need + 10, 3, true},
    };
    for (const Case& c : cases) {
        orv::test::RecordingDesktop desk;
        desk.screen = QSize(c.screenWidth, 1024);
        orv::Desktop* previous = orv::setDesktop(&desk);
        QTableWidget grid(1, 4);
        grid.setHorizontalHeaderLabels({"Contract", "Title", "Amount", "Subject"});
        for (int k = 0; k < 4; ++k) grid.setItem(0, k, new QTableWidgetItem("Copier maintenance"));
        orv::ui::fitColumnsToContent(&grid, -1, 0, c.part);
        EXPECT_EQ(grid.minimumWidth() >= grid.horizontalHeader()->length(), c.asks)
            << c.name << ": screen " << c.screenWidth << ", columns " << grid.horizontalHeader()->length()
            << ", least width " << grid.minimumWidth();
        orv::setDesktop(previous);
    }
}

TEST(ColumnFit, ALargeGridFillFitsOnceOnTheRowsShownAndTheLongestTexts)
{
    QWidget window;
    auto* grid = new QTableWidget(0, 2, &window);
    grid->setHorizontalHeaderLabels({"Center", "Name"});
    (new QHBoxLayout(&window))->addWidget(grid);
    orv::ui::fitColumnsToContent(grid);
    window.resize(400, 300);
    window.show();
    QApplication::processEvents();
    const QString longest = "The longest name of all the centers";
    const qint64 before = orv::ui::cellsMeasured();
    // Rows added one at a time, as a window adds what it reads; the longest name far down.
    for (int r = 0; r < 20000; ++r) {
        grid->insertRow(r);
        grid->setItem(r, 0, new QTableWidgetItem(QString::number(100000 + r)));
        grid->setItem(r, 1, new QTableWidgetItem(r == 15000 ? longest : QString("Center %1").arg(r)));
    }
    QApplication::processEvents();
    EXPECT_LT(orv::ui::cellsMeasured() - before, 500) << "fitted once, on a sample of the rows";
    EXPECT_GE(grid->horizontalHeader()->sectionSize(1), textNeed(*grid, longest));
    EXPECT_GE(grid->horizontalHeader()->sectionSize(0), textNeed(*grid, "119999"));
}

TEST(ColumnFit, RowsTakeTheHeightOfTheirLinesAsTheyComeIntoView)
{
    QWidget window;
    auto* grid = new QTableWidget(3000, 1, &window);
    // The names take the width the grid has, as the lists of wrapped names do.
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid->setWordWrap(true);
    const QString words = "a name of many words that wraps onto several lines in a narrow grid";
    for (int r = 0; r < grid->rowCount(); ++r) grid->setItem(r, 0, new QTableWidgetItem(words));
    (new QHBoxLayout(&window))->addWidget(grid);
    window.resize(200, 300);
    window.show();
    const int plain = grid->rowHeight(0);
    const qint64 before = orv::ui::cellsMeasured();
    orv::ui::fitShownRowHeights(grid);
    QApplication::processEvents();
    EXPECT_GT(grid->rowHeight(0), plain + grid->fontMetrics().height()) << "the first row shows its lines";
    EXPECT_EQ(grid->rowHeight(2999), plain) << "a row never shown is not measured";
    EXPECT_LT(orv::ui::cellsMeasured() - before, 500);
    // Scrolled to the end (the end moves on as the rows in view grow).
    for (int i = 0; i < 10; ++i) {
        grid->scrollToBottom();
        QApplication::processEvents();
    }
    EXPECT_GT(grid->rowHeight(2999), plain + grid->fontMetrics().height()) << "the last row, scrolled to, shows its lines";
}

// A grid filled a part at a time under the rows it shows is not measured again for each part;
// a change among the rows shown is fitted.
TEST(ColumnFit, RowsAddedBelowThoseShownLeaveTheShownRowsAsTheyAre)
{
    QWidget window;
    auto* grid = new QTableWidget(0, 1, &window);
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // No row numbers, whose widening would narrow the rows.
    grid->verticalHeader()->hide();
    grid->setWordWrap(true);
    const QString words = "a name of many words that wraps onto several lines in a narrow grid";
    const auto addRows = [grid, &words](int count) {
        const int from = grid->rowCount();
        grid->setRowCount(from + count);
        for (int r = from; r < grid->rowCount(); ++r) grid->setItem(r, 0, new QTableWidgetItem(words));
    };
    addRows(200);
    (new QHBoxLayout(&window))->addWidget(grid);
    window.resize(200, 300);
    window.show();
    orv::ui::fitShownRowHeights(grid);
    QApplication::processEvents();
    const int plain = grid->verticalHeader()->defaultSectionSize();
    const int wrapped = grid->rowHeight(0);
    ASSERT_GT(wrapped, plain);

    const qint64 before = orv::ui::cellsMeasured();
    for (int part = 0; part < 20; ++part) {
        addRows(500);
        QApplication::processEvents();
    }
    EXPECT_LT(orv::ui::cellsMeasured() - before, 100) << "not measured again for each part";

    // A short text in the first row, then a row of many words put before it.
    grid->item(0, 0)->setText("short");
    QApplication::processEvents();
    EXPECT_LT(grid->rowHeight(0), wrapped);
    grid->insertRow(0);
    grid->setItem(0, 0, new QTableWidgetItem(words));
    QApplication::processEvents();
    EXPECT_EQ(grid->rowHeight(0), wrapped);
    EXPECT_LT(grid->rowHeight(1), wrapped);
}

} // namespace
