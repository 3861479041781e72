#include "platform/ui/WindowFit.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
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
