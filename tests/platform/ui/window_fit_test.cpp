#include "platform/ui/WindowFit.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace orv;

namespace {

// A large table that counts what the view asks of it; one long text in a row far down.
class CountingModel : public QAbstractTableModel {
public:
    static constexpr int kRows = 100000;
    static constexpr int kLongRow = 50000;
    mutable long long asked = 0;
    QString longFirst;   // the first row's text in column 0, when set

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kRows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        ++asked;
        if (role != Qt::DisplayRole) return {};
        if (index.row() == 0 && index.column() == 0 && !longFirst.isEmpty()) return longFirst;
        if (index.row() == kLongRow && index.column() == 1) return QString(200, QChar('W'));
        return QString::number(index.row() * 10 + index.column());
    }
};

struct FitFixture {
    QMdiArea area;
    CountingModel model;
    QTableView* table = nullptr;
    QMdiSubWindow* sub = nullptr;

    FitFixture()
    {
        area.resize(1200, 800);
        area.show();
        auto* window = new QWidget;
        auto* layout = new QVBoxLayout(window);
        table = new QTableView;
        table->setModel(&model);
        layout->addWidget(table);
        sub = area.addSubWindow(window);
    }
    void open()
    {
        ui::sizeNewSubWindow(sub, QSize(300, 200));
        sub->show();
        model.asked = 0;
        ui::fitShownSubWindow(sub);
        QApplication::processEvents();
    }
};

} // namespace

// A window over a table of 100,000 rows fits its columns from the rows it can show, not from every
// row: opening it asks the model for a bounded number of cells, and a long text far down does not
// widen its column.
TEST(WindowFit, LargeTableIsMeasuredFromTheRowsItCanShow)
{
    FitFixture f;
    f.model.longFirst = QString(25, QChar('M'));
    f.open();
    EXPECT_LT(f.model.asked, 10000);
    const QHeaderView* header = f.table->horizontalHeader();
    // The long text in the first row shows whole; the one in row 50,000 is not measured.
    EXPECT_GE(header->sectionSize(0), f.table->fontMetrics().horizontalAdvance(f.model.longFirst));
    EXPECT_LT(header->sectionSize(1), 400);

    // Maximised later, the window widens into the spare width, again from a bounded number of cells.
    f.model.asked = 0;
    f.sub->showMaximized();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_LT(f.model.asked, 10000);
}

// A window standing at the bottom of the area whose help box gets a longer text once it is open
// (another language's help, a record's notes): it grows for the lines the box hides as it does
// when it opens, up where the room below is short, and stays inside the area.
TEST(WindowFit, AnOpenWindowGrowsUpForTheLinesItsTextBoxHides)
{
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    auto* window = new QWidget;
    auto* layout = new QVBoxLayout(window);
    auto* help = new QPlainTextEdit;
    help->setReadOnly(true);
    help->setPlainText("Help");
    layout->addWidget(help);
    QMdiSubWindow* sub = area.addSubWindow(window);
    ui::sizeNewSubWindow(sub, QSize(320, 120));
    sub->show();
    ui::fitShownSubWindow(sub);
    QApplication::processEvents();
    const QRect inside(QPoint(0, 0), area.viewport()->size());
    sub->move(0, inside.height() - sub->height());
    ASSERT_EQ(sub->geometry().bottom(), inside.bottom());

    QStringList sentences;
    for (int i = 1; i <= 12; ++i) sentences << QString("Step %1 of the instructions, in words that wrap at the box's width.").arg(i);
    help->setPlainText(sentences.join(' '));
    ui::refitWindowOf(help);
    for (int turn = 0; turn < 5; ++turn) QApplication::processEvents();
    EXPECT_EQ(help->verticalScrollBar()->maximum(), 0) << "the box scrolls in a window of " << sub->height() << " px";
    EXPECT_TRUE(inside.contains(sub->geometry()));
}
