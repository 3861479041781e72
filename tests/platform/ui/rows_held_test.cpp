// The sizes that follow what a view holds: a list as tall as its rows (one row's height while
// empty, three at least once it has them, all of them at most) and a description box as tall as
// the tallest of the texts it shows in turn.
#include "platform/ui/GridRows.h"
#include "platform/ui/TextBoxHeight.h"
#include "platform/ui/WindowFit.h"

#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace orv;

namespace {

void settle()
{
    for (int turn = 0; turn < 5; ++turn) QApplication::processEvents();
}

// The height of n rows of the view, its frame and heading included, as it lays them out (a
// list's rows measured on an entry of its own).
int rowsHeight(const QAbstractItemView* view, int rows)
{
    QListWidget entry;
    entry.setFont(view->font());
    entry.addItem("entry");
    int row = entry.sizeHintForRow(0);
    int around = 2 * view->frameWidth();
    if (auto* table = qobject_cast<const QTableView*>(view)) {
        row = table->verticalHeader()->defaultSectionSize();
        around += table->horizontalHeader()->sizeHint().height();
    }
    return around + rows * row;
}

// An empty list keeps one row; rows added grow it to three at least and to all it holds at most;
// emptied, it gives its room up again. A list and a table alike.
TEST(RowsHeld, AListIsAsTallAsTheRowsItHolds)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* list = new QListWidget(&window);
    auto* table = new QTableWidget(0, 2, &window);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(list);
    layout->addWidget(table);
    ui::askHeightOfRowsHeld(list, 3);
    ui::askHeightOfRowsHeld(table, 3);
    window.resize(400, 600);
    window.show();
    settle();

    struct Case {
        int rows;
        int least;   // rows the view keeps at least
        int most;    // rows it asks for at most
    };
    for (const Case c : {Case{0, 1, 1}, Case{2, 2, 2}, Case{5, 3, 5}, Case{0, 1, 1}}) {
        list->clear();
        table->setRowCount(0);
        for (int r = 0; r < c.rows; ++r) {
            list->addItem(QString("entry %1").arg(r));
            table->insertRow(r);
            table->setItem(r, 0, new QTableWidgetItem(QString::number(r)));
        }
        settle();
        for (const QAbstractItemView* view : {static_cast<QAbstractItemView*>(list), static_cast<QAbstractItemView*>(table)}) {
            const char* name = view == list ? "list" : "table";
            EXPECT_NEAR(view->minimumHeight(), rowsHeight(view, c.least), 5) << name << " holding " << c.rows;
            // What it asks of its layout at most (its policy keeps it from growing past that).
            const int most = std::min(view->maximumHeight(), std::max(view->minimumHeight(), view->sizeHint().height()));
            EXPECT_NEAR(most, rowsHeight(view, c.most), 5)
                << name << " holding " << c.rows;
            EXPECT_EQ(view->sizePolicy().verticalPolicy(), QSizePolicy::Maximum) << name;
        }
    }
}

// A description box shown one text after another keeps the height of the tallest, whichever it shows.
TEST(RowsHeld, ADescriptionKeepsTheHeightOfItsTallestText)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QPlainTextEdit(&window);
    box->setReadOnly(true);
    layout->addWidget(box);
    layout->addStretch();
    const QStringList texts{"One line.", QString("A longer description. ").repeated(12), "Two\nlines."};
    ui::fitHeightToText(box, 3);
    ui::fitHeightToTexts(box, texts, 3);
    window.resize(300, 500);
    window.show();
    settle();
    const int tallest = ui::heightOfText(box, texts[1], box->width());
    for (const QString& text : texts) {
        box->setPlainText(text);
        settle();
        EXPECT_EQ(box->height(), tallest) << text.left(20).toStdString();
    }
}

} // namespace
