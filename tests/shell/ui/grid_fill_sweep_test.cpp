// Every grid of every window the window walk finds, filled with thousands of rows one at a time as
// a window fills it: the layout work done for the rows (the cells whose size the grid and its
// window asked) stays the same for four times the rows. A grid fitted again for each row added, or
// measured over all its rows, would do four times the work or more, and freeze a window of a large
// company for seconds.
#include "shell/CommandCatalogue.h"
#include "support/ui/WindowWalk.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStyleFactory>
#include <QTableView>
#include <QTableWidget>

using namespace orv;

namespace {

// The rows of the two fillings: the second four times the first.
constexpr int FewRows = 500;
constexpr int ManyRows = 4 * FewRows;

// Counts the cells of item views whose size is asked of the style (every size a view's delegate
// measures goes through it).
class CountingStyle : public QProxyStyle {
public:
    explicit CountingStyle(QStyle* base) : QProxyStyle(base) {}
    mutable qint64 cells = 0;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        if (type == CT_ItemViewItem) ++cells;
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
};

// Adds rows one at a time under the grid's rows, each cell given a text whose length varies with
// its row, as a window adds the rows it reads; false when the grid's model takes no rows. The
// window's own handlers of a grid's cell changes stay quiet: only the grid and the fitting hear.
bool addRows(QTableView* grid, int rows)
{
    QAbstractItemModel* model = grid->model();
    const QSignalBlocker quiet(qobject_cast<QTableWidget*>(grid));
    for (int i = 0; i < rows; ++i) {
        const int r = model->rowCount();
        if (!model->insertRows(r, 1)) return false;
        for (int c = 0; c < model->columnCount(); ++c)
            model->setData(model->index(r, c), QString("%1 %2").arg(r).arg(QString(r % 23, 'x')));
    }
    return true;
}

// The cells measured while rows are added to the grid and the window settles after them; the
// rows are taken away again. -1 when the grid takes no rows.
qint64 workForRows(const CountingStyle& style, QTableView* grid, int rows)
{
    QAbstractItemModel* model = grid->model();
    const int before = model->rowCount();
    test::WindowWalk::settle();
    style.cells = 0;
    const bool added = addRows(grid, rows);
    test::WindowWalk::settle();
    const qint64 work = style.cells;
    if (model->rowCount() > before) {
        const QSignalBlocker quiet(qobject_cast<QTableWidget*>(grid));
        model->removeRows(before, model->rowCount() - before);
    }
    test::WindowWalk::settle();
    return added ? work : -1;
}

class GridFillSweep : public ::testing::TestWithParam<std::string> {};

} // namespace

TEST_P(GridFillSweep, TheLayoutWorkOfAGridDoesNotGrowWithItsRows)
{
    const QString styleName = QApplication::style()->name();
    auto* style = new CountingStyle(QStyleFactory::create(styleName));
    QApplication::setStyle(style);
    QStringList problems, filled;
    {
        test::WindowWalk walk;
        for (const test::WindowWay& way : walk.findWindows({QString::fromStdString(GetParam())})) {
            QPointer<QWidget> w = walk.open(way);
            if (!w) continue;
            for (QTableView* grid : w->findChildren<QTableView*>()) {
                // The grids of the window itself, not the lists of its drop-downs.
                if (!w || grid->window() != w->window() || !grid->model() || grid->objectName().startsWith("qt_")) continue;
                const QString name = way.describe() + " / " + grid->objectName();
                const qint64 few = workForRows(*style, grid, FewRows);
                if (few < 0) continue;
                const qint64 many = workForRows(*style, grid, ManyRows);
                filled << QString("%1: %2 cells measured for %3 rows, %4 for %5").arg(name).arg(few).arg(FewRows).arg(many).arg(ManyRows);
                if (many > 2 * few + 100) problems << filled.last();
            }
        }
    }
    QApplication::setStyle(QStyleFactory::create(styleName));
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
    if (qEnvironmentVariableIsSet("ORVANTA_LIST_WINDOWS")) std::cout << filled.join("\n").toStdString() << "\n";
}

// Each menu of the catalogue apart, so that each case stays short.
INSTANTIATE_TEST_SUITE_P(Menus, GridFillSweep, ::testing::ValuesIn([] {
                             std::vector<std::string> menus;
                             for (const MenuDef& m : menuCatalogue()) menus.push_back(m.id.toStdString());
                             return menus;
                         }()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param.substr(3); });
