// Every window the commands open, seen on a 1280×1024 and on a 1024×768 screen: each lies inside
// the main window's area and shows all its controls, whole texts and the columns and rows of its
// tables. The same over the company filled to its stored limits, in English and in Portuguese,
// with every drop-down opened as well. With ORVANTA_GALLERY set to a folder, the test also saves
// a picture of every window there (scripts/gallery), for a person to look at.
// Then every window the window walk finds (the command windows and the windows opened from
// them: detail windows, report previews, the export dialog…), in the current and the revised
// year, on both screens and in both languages, menu by menu: each as it shows when first reached,
// looked at as above, tab bars, chart axes and preview contents included; and the same in the
// main window a desktop leaves under a window manager's title bar (1280×1003, 1024×747): each
// window as first opened, with its first entries chosen, and maximised, none of its
// controls moving while a list is stepped through.
#include "platform/ui/GridRows.h"
#include "shell/CommandCatalogue.h"
#include "support/LayoutSweep.h"
#include "support/ui/WindowWalk.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QStandardItemModel>
#include <QTableView>

using namespace orv;

namespace {

// The commands that show no window of the program: they end the run or reach outside.
const QSet<QString> kNotWindows{"ID_Exit", "ID_Contents", "ID_Howtostart", "ID_Quick", "ID_UserManual",
                                "ID_Practical", "ID_Web", "ID_doc"};

class WindowLayout : public test::LayoutSweep {
protected:
    // Checks every window shown in the area and every other window of the program on the screen.
    void look(const QString& command) override
    {
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList()) {
            if (!sub->isVisible() || !sub->widget()) continue;
            const QString name = sub->widget()->objectName();
            if (m_seen.contains(name)) continue;
            m_seen << name;
            QStringList found = test::layoutProblems(sub->widget());
            if (GetParam().limits) found << test::popupProblems(sub->widget());
            for (const QString& p : found) m_problems << QString("%1 (%2): %3").arg(name, command, p);
            savePicture(name, main);
        }
        const QRect screen = screenRect();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == main || !w->isVisible() || w->objectName() == "frmLogin") continue;
            const QString name = w->objectName();
            if (m_seen.contains(name)) continue;
            m_seen << name;
            if (!screen.contains(w->frameGeometry()))
                m_problems << QString("%1 (%2): window at %3,%4 %5x%6 lies outside the screen")
                                  .arg(name, command).arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height());
            savePicture(name, w);
        }
    }

    // Runs every command that shows a window and looks at what it shows; over a maximised
    // window, the new windows open maximised too and must fill the area exactly.
    void sweep(bool overMaximised)
    {
        ASSERT_NO_FATAL_FAILURE(openYear());
        const int months = session().monthsProcessed;
        const QString status = session().fyStatus;
        for (const CommandDef& c : commandCatalogue()) {
            if (c.isSeparator() || kNotWindows.contains(c.id) || c.id == "ID_Open") continue;
            QAction* a = main->tool(c.id);
            if (!a || a->menu()) continue;
            if (overMaximised) {
                if (c.id == "ID_Accounts") continue;
                run("ID_Accounts");
                QMdiSubWindow* first = main->mdiArea()->activeSubWindow();
                ASSERT_TRUE(first);
                first->showMaximized();
                m_seen << "bdtree";
            }
            // Every command may run: the budget commands and the replace in a revised year, the
            // close with its twelve months processed.
            session().fyStatus = c.menuId == "ID_Budget" || c.id == "ID_ReplaceCFY" ? "R" : status;
            session().monthsProcessed = c.id == "ID_CloseCFY" ? 12 : months;
            a->setEnabled(true);
            a->trigger();
            processDeletes();
            ASSERT_TRUE(main) << c.id.toStdString();
            if (overMaximised)
                for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
                    if (sub->isVisible() && sub->isMaximized() &&
                        sub->geometry() != main->mdiArea()->viewport()->rect())
                        m_problems << QString("%1 (%2): maximised frame at %3,%4 %5x%6 does not fill the area")
                                          .arg(sub->widget()->objectName(), c.id)
                                          .arg(sub->x()).arg(sub->y()).arg(sub->width()).arg(sub->height());
            look(c.id);
            desktop.messages.clear();
            closeAll();
        }
        EXPECT_TRUE(m_problems.isEmpty()) << sizeName().toStdString() << ":\n" << m_problems.join("\n").toStdString();
    }

    QSet<QString> m_seen;
    QStringList m_problems;
};

TEST_P(WindowLayout, EveryWindowShowsWholeInsideTheArea) { sweep(false); }

TEST_P(WindowLayout, EveryWindowOpenedOverAMaximisedOneFillsTheArea) { sweep(true); }

ORV_LAYOUT_SCREENS(WindowLayout);
ORV_LAYOUT_LIMITS(WindowLayout);

// A grid beside a frame of fields that takes the room the grid's columns need: the check finds
// the grid scrolling sideways although its window has the room for its columns (the frame's
// empty room beside it), and although its cells would fit it (columns wider than they need); it
// finds nothing once the grid has its room, nor where the frame beside it needs all of its own.
TEST(WindowRoomCheck, FindsAGridThatScrollsSidewaysWhileItsWindowHasRoom)
{
    struct Case {
        const char* name;
        const char* amount;   // the text of every amount cell
        int columnWidth;      // each column's width; 0: as wide as its caption and cells
        int frameLeast;       // the least width of the frame beside the grid
        bool gridFirst;       // the grid has the width of its columns before the frame takes the rest
        int windowWidth;      // 0: the width the layout asks for
        const char* found;    // what the check says of the grid ("" for nothing)
    };
    const Case cases[] = {
        {"columns that need the room beside", "1,234,567,890.00", 0, 100, false, 600, "its window's layout needs"},
        {"columns wider than their cells", "0.00", 150, 500, false, 900, "whose captions and cells need"},
        {"the grid given its room", "1,234,567,890.00", 0, 100, true, 0, ""},
        {"no room beside the grid", "1,234,567,890.00", 0, 560, false, 900, ""},
    };
    for (const Case& c : cases) {
        QWidget window;
        window.setObjectName("Window");
        auto* model = new QStandardItemModel(3, 4, &window);
        model->setHorizontalHeaderLabels({"Month", "Revenues", "Expenses", "Capital"});
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 4; ++k) model->setItem(r, k, new QStandardItem(k == 0 ? QString::number(r + 1) : c.amount));
        auto* grid = new QTableView(&window);
        grid->setObjectName("Grid");
        grid->setModel(model);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        if (c.columnWidth > 0)
            for (int k = 0; k < 4; ++k) grid->setColumnWidth(k, c.columnWidth);
        else
            grid->resizeColumnsToContents();
        if (c.gridFirst) grid->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
        auto* frame = new QGroupBox("Factors", &window);
        frame->setMinimumWidth(c.frameLeast);
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(grid, c.gridFirst ? 0 : 1);
        layout->addWidget(frame, 1);
        window.resize(c.windowWidth > 0 ? c.windowWidth : layout->sizeHint().width() + 200, 300);
        window.show();
        QApplication::processEvents();
        QString about;
        for (const QString& p : test::layoutProblems(&window))
            if (p.startsWith("Grid: ") && (p.contains("scrolls sideways") || p.contains("room"))) about += p + "\n";
        if (QString(c.found).isEmpty()) EXPECT_EQ(about, "") << c.name;
        else EXPECT_TRUE(about.contains(c.found)) << c.name << ": " << about.toStdString();
    }
}

// The controls of a window that a person sees where they stand: every visible control that is
// not a part of another or scrolled content, by name, at its rectangle in the window.
QHash<QString, QRect> controlPlaces(QWidget* window)
{
    QHash<QString, QRect> places;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->isWindow() || w->objectName().isEmpty() ||
            test::layout_detail::internalPart(w, window) || test::layout_detail::scrolledContent(w, window))
            continue;
        places.insert(w->objectName(), QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
    }
    return places;
}

// Steps through each named list of the window (up to eight entries) as the arrow keys do, and
// says the controls that move or change size while the window keeps its size: a person reading
// down a list sees the window stand still around it.
QStringList controlsMovedByLists(QWidget* window)
{
    QStringList moved;
    const QPointer<QWidget> alive = window;
    for (QListView* list : window->findChildren<QListView*>()) {
        if (!alive) break;
        if (list->objectName().isEmpty() || !list->isVisibleTo(window) || !list->isEnabled() || !list->model() ||
            test::layout_detail::internalPart(list, window))
            continue;
        const int rows = std::min(8, list->model()->rowCount(list->rootIndex()));
        if (rows < 2) continue;
        list->setCurrentIndex(list->model()->index(0, list->modelColumn(), list->rootIndex()));
        test::WindowWalk::settle();
        if (!alive) break;
        const QSize size = window->size();
        const QHash<QString, QRect> before = controlPlaces(window);
        for (int r = 1; r < rows && alive; ++r) {
            list->setCurrentIndex(list->model()->index(r, list->modelColumn(), list->rootIndex()));
            test::WindowWalk::settle();
            if (!alive || window->size() != size) break;
            const QHash<QString, QRect> after = controlPlaces(window);
            QStringList names;
            for (auto i = before.cbegin(); i != before.cend(); ++i) {
                const auto now = after.constFind(i.key());
                if (now == after.cend() || *now == i.value()) continue;
                names << QString("%1 from %2,%3 %4x%5 to %6,%7 %8x%9")
                             .arg(i.key()).arg(i->x()).arg(i->y()).arg(i->width()).arg(i->height())
                             .arg(now->x()).arg(now->y()).arg(now->width()).arg(now->height());
            }
            names.sort();
            if (!names.isEmpty())
                return {QString("%1 stepping to entry %2 moves %3").arg(list->objectName()).arg(r + 1).arg(names.join(", "))};
        }
    }
    return moved;
}

// What a desktop's smaller area asks of a window beyond layoutProblems, where every view keeps
// what it shows: the room its layout would give a view when its other views gave theirs up.
namespace desk {

using test::layout_detail::contentHeight;
using test::layout_detail::internalPart;
using test::kRowsAtLeast;
using test::layout_detail::nameOf;
using test::layout_detail::scrolledContent;

// The views of the window a person reads (tables, lists, trees, text boxes), not parts of others.
QList<QAbstractScrollArea*> readViews(QWidget* window)
{
    QList<QAbstractScrollArea*> views;
    for (QAbstractScrollArea* a : window->findChildren<QAbstractScrollArea*>())
        if (a->isVisibleTo(window) && a->width() > 0 && a->height() > 0 && !internalPart(a, window) &&
            !scrolledContent(a, window) &&
            (qobject_cast<QAbstractItemView*>(a) || qobject_cast<QPlainTextEdit*>(a) || qobject_cast<QTextEdit*>(a)))
            views << a;
    return views;
}

// The room of the area the window could still take (none when maximised or on its own).
QSize areaRoom(QWidget* window)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (!sub || !sub->mdiArea() || sub->isMaximized()) return {0, 0};
    const QSize area = sub->mdiArea()->viewport()->size();
    return {std::max(0, area.width() - sub->width()), std::max(0, area.height() - sub->height())};
}

// A grid of the twelve months and their total (its last row a total) shows the thirteen rows
// whole where its window's layout could give them the room, the other lists and grids of the
// window scrolling down to kRowsAtLeast rows: the year's figures are what the window is read for.
void checkMonthsAndTotal(QWidget* window, QStringList& out)
{
    if (!window->layout()) return;
    const QList<QAbstractScrollArea*> views = readViews(window);
    for (QAbstractScrollArea* a : views) {
        auto* table = qobject_cast<QTableView*>(a);
        if (!table || !table->model() || table->model()->rowCount(table->rootIndex()) != 13) continue;
        const QString last = table->model()->index(12, 0, table->rootIndex()).data().toString().trimmed();
        if (!last.startsWith("tot", Qt::CaseInsensitive)) continue;
        const int hidden = table->verticalHeader()->length() - table->viewport()->height();
        if (hidden <= 3) continue;
        const QSize need = test::layout_detail::layoutNeedWith(
            window, table, QSize(0, hidden), false, [&](const QAbstractScrollArea* other) {
                const auto its = contentHeight(other, other->viewport()->height());
                if (!views.contains(const_cast<QAbstractScrollArea*>(other)) || its.row == 0) return 0;
                return std::max(0, other->viewport()->height() - kRowsAtLeast * its.row);
            });
        if (need.height() <= window->height() + areaRoom(window).height() + 1)
            out << QString("%1: hides %2 px of its months and total, which the window's layout gives its other "
                           "views (down to %3 rows each)")
                       .arg(nameOf(table)).arg(hidden).arg(kRowsAtLeast);
    }
}


// A control that only holds others (a plain panel, a frameless frame, a panel that scrolls): the
// room it shows between them is nobody's.
bool holdsOnly(const QWidget* w)
{
    if (qobject_cast<const QScrollArea*>(w)) return true;
    if (w->metaObject() == &QWidget::staticMetaObject) return true;
    auto* frame = qobject_cast<const QFrame*>(w);
    return frame && w->metaObject() == &QFrame::staticMetaObject && frame->frameShape() == QFrame::NoFrame;
}

// The largest rectangle of the window that no control covers (a frame of fields, a label, a view,
// a button...): room the window shows empty. Measured in cells of a few pixels, a cell counting as
// covered where any control reaches into it.
QRect largestEmptyRoom(QWidget* window)
{
    constexpr int cell = 4;
    const int cols = window->width() / cell, rows = window->height() / cell;
    if (cols <= 0 || rows <= 0) return {};
    std::vector<char> covered(size_t(cols) * size_t(rows), 0);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->isWindow() || internalPart(w, window) || holdsOnly(w)) continue;
        QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        // A table covers its captions, its columns and its rows (kRowsAtLeast rows at least): the
        // room beside its last column and under its rows is empty.
        if (auto* table = qobject_cast<QTableView*>(w); table && table->model() && !scrolledContent(table, window)) {
            const QPoint corner = table->viewport()->mapTo(window, QPoint(0, 0));
            const QHeaderView* rows = table->verticalHeader();
            const int shown = std::max(1, rows->count() - rows->hiddenSectionCount());
            const int height = std::max(rows->length(), kRowsAtLeast * (rows->count() > 0 ? rows->length() / shown
                                                                                               : rows->defaultSectionSize()));
            r.setRight(std::min(r.right(), corner.x() + table->horizontalHeader()->length() + table->frameWidth()));
            r.setBottom(std::min(r.bottom(), corner.y() + height + table->frameWidth()));
        }
        // Content that scrolls shows in its viewport only.
        for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p)
                r &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
        r &= window->rect();
        if (r.isEmpty()) continue;
        for (int y = r.top() / cell; y <= std::min(rows - 1, r.bottom() / cell); ++y)
            for (int x = r.left() / cell; x <= std::min(cols - 1, r.right() / cell); ++x) covered[size_t(y) * cols + x] = 1;
    }
    // The largest rectangle of empty cells: row by row, the height of empty cells above each
    // cell, and the widest span of each height.
    std::vector<int> height(size_t(cols), 0);
    QRect best;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < cols; ++x) height[x] = covered[size_t(y) * cols + x] ? 0 : height[x] + 1;
        std::vector<int> stack;
        for (int x = 0; x <= cols; ++x) {
            const int h = x < cols ? height[x] : 0;
            while (!stack.empty() && height[stack.back()] >= h) {
                const int top = height[stack.back()];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const QRect found(left * cell, (y - top + 1) * cell, (x - left) * cell, top * cell);
                if (qint64(found.width()) * found.height() > qint64(best.width()) * best.height()) best = found;
            }
            stack.push_back(x);
        }
    }
    return best;
}

// A view that hides rows or columns while its window shows room empty that would show them: the
// window's largest empty room is as tall as kRowsAtLeast of its rows and above or below half the
// view's width, or as wide as the columns it scrolls to need beyond what it shows and half as tall
// as the view. The window's layout leaves that room to nothing while a list or grid scrolls (a
// frame's column shorter than the column beside it, a grid narrower than the row it stands in).
void checkHiddenBesideEmptyRoom(QWidget* window, QStringList& out)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    const int areaHeight = sub && sub->mdiArea() ? sub->mdiArea()->viewport()->height() : window->height();
    QRect empty;
    bool measured = false;
    const auto room = [&] {
        if (!measured) empty = largestEmptyRoom(window);
        measured = true;
        return empty;
    };
    const auto place = [](const QRect& r) { return QString("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()); };
    for (QAbstractScrollArea* view : readViews(window)) {
        const QRect at(view->mapTo(window, QPoint(0, 0)), view->size());
        const auto its = contentHeight(view, areaHeight + view->viewport()->height());
        const int hidden = its.content - view->viewport()->height();
        if (its.row > 0 && hidden > 3 && its.content <= areaHeight) {
            // Room for kRowsAtLeast rows: a row's height left beside a row of buttons is a margin.
            const int wanted = kRowsAtLeast * its.row;
            const int across = std::min(room().right(), at.right()) - std::max(room().left(), at.left());
            if (room().height() >= wanted && across >= view->width() / 2) {
                out << QString("%1: hides %2 px of its rows (%3 px, it shows %4), while its window leaves %5 empty")
                           .arg(nameOf(view)).arg(hidden).arg(its.content).arg(view->viewport()->height()).arg(place(room()));
                continue;
            }
        }
        const QHeaderView* header = nullptr;
        if (auto* table = qobject_cast<QTableView*>(view)) header = table->horizontalHeader();
        else if (auto* tree = qobject_cast<QTreeView*>(view)) header = tree->header();
        auto* items = qobject_cast<QAbstractItemView*>(view);
        if (!header || !items->model() || view->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) continue;
        const int need = test::layout_detail::columnsNeed(items, header);
        const int missing = need - view->viewport()->width();
        if (missing <= 1 || header->length() <= view->viewport()->width() + 1) continue;
        if (room().width() >= missing && room().height() >= view->height() / 2)
            out << QString("%1: scrolls sideways to columns that need %2 px (it shows %3), while its window leaves %4 empty")
                       .arg(nameOf(view)).arg(need).arg(view->viewport()->width()).arg(place(room()));
    }
}

} // namespace desk

// A window short of height for two grids of thirteen rows, years over months and their total:
// the check finds the months hiding their total while the years could give up rows, and nothing
// once the months ask for all thirteen, nor where the years have no rows to give.
TEST(WindowRoomCheck, FindsMonthsAndTotalHiddenWhileAnotherGridCouldGiveItsRows)
{
    struct Case {
        const char* name;
        int monthsAsked;    // the rows the months' grid asks at least
        int years;          // the rows of the grid above
        bool found;
    };
    const Case cases[] = {
        {"months asking three rows", 3, 13, true},
        {"months asking their thirteen rows", 13, 13, false},
        {"years with no rows to give", 3, 3, false},
    };
    for (const Case& c : cases) {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        const auto grid = [&](const QString& name, int rows, bool total) {
            auto* model = new QStandardItemModel(rows, 2, &window);
            for (int r = 0; r < rows; ++r) {
                model->setItem(r, 0, new QStandardItem(total && r == rows - 1 ? "Tot" : QString::number(r + 1)));
                model->setItem(r, 1, new QStandardItem("120.00"));
            }
            auto* view = new QTableView(&window);
            view->setObjectName(name);
            view->setModel(model);
            layout->addWidget(view);
            return view;
        };
        QTableView* years = grid("Years", c.years, false);
        QTableView* months = grid("Months", 13, true);
        ui::askHeightOfRows(years, 3, false);
        ui::askHeightOfRows(months, c.monthsAsked, false);
        window.resize(300, layout->minimumSize().height() + 12 * months->verticalHeader()->defaultSectionSize());
        window.show();
        QApplication::processEvents();
        QStringList found;
        desk::checkMonthsAndTotal(&window, found);
        EXPECT_EQ(found.join("\n").contains("Months: hides"), c.found) << c.name << ": " << found.join("\n").toStdString();
    }
}

// A frame of fields beside a taller one, over a list of more rows than it shows: the check finds
// the list hiding rows while the room under the shorter frame stays empty, and nothing once the
// list stands in that room. A grid of many columns beside a narrow one: found scrolling sideways
// while the room beside the narrow grid's columns stays empty, and nothing once it has the row to
// itself.
TEST(WindowRoomCheck, FindsAViewHidingWhatItHoldsBesideEmptyRoom)
{
    const auto table = [](QWidget* parent, const QString& name, int rows, int columns, const QString& text) {
        auto* model = new QStandardItemModel(rows, columns, parent);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) model->setItem(r, c, new QStandardItem(text));
        auto* view = new QTableView(parent);
        view->setObjectName(name);
        view->setModel(model);
        view->resizeColumnsToContents();
        return view;
    };
    struct Case {
        const char* name;
        bool listInRoom;   // the list stands under the shorter frame, beside the taller
        const char* found; // what the check says ("" for nothing)
    };
    // The window shown, and what the check says of it.
    const auto expectFound = [](QWidget& window, const Case& c) {
        window.show();
        QApplication::processEvents();
        QStringList found;
        desk::checkHiddenBesideEmptyRoom(&window, found);
        if (QString(c.found).isEmpty()) EXPECT_EQ(found.join("\n").toStdString(), "") << c.name;
        else EXPECT_TRUE(found.join("\n").contains(c.found)) << c.name << ": " << found.join("\n").toStdString();
    };
    for (const Case& c : {Case{"list under both frames", false, "List: hides"}, Case{"list in the room", true, ""}}) {
        QWidget window;
        auto* layout = new QGridLayout(&window);
        auto* shortFrame = new QGroupBox("Short", &window);
        shortFrame->setFixedSize(300, 80);
        auto* tallFrame = new QGroupBox("Tall", &window);
        tallFrame->setFixedSize(200, 400);
        QTableView* list = table(&window, "List", 12, 2, "Subject");
        list->setMinimumHeight(100);
        layout->addWidget(shortFrame, 0, 0, Qt::AlignTop);
        layout->addWidget(tallFrame, 0, 1, c.listInRoom ? 2 : 1, 1);
        if (c.listInRoom) layout->addWidget(list, 1, 0);
        else layout->addWidget(list, 1, 0, 1, 2);
        window.resize(540, 560);
        expectFound(window, c);
    }
    for (const Case& c : {Case{"wide grid beside the narrow one's row", false, "Wide: scrolls sideways"},
                          Case{"wide grid on a row of its own", true, ""}}) {
        QWidget window;
        auto* layout = new QGridLayout(&window);
        QTableView* narrow = table(&window, "Narrow", 3, 2, "12");
        QTableView* wide = table(&window, "Wide", 3, 8, "1,234.00");
        QTableView* years = table(&window, "Years", 6, 3, "1992");
        narrow->setFixedWidth(200);
        years->setFixedSize(250, 220);
        if (c.listInRoom) {
            layout->addWidget(wide, 0, 0, 1, 2);
            layout->addWidget(narrow, 1, 0);
        } else {
            layout->addWidget(narrow, 0, 0);
            layout->addWidget(wide, 0, 1);
        }
        layout->addWidget(years, 2, 0, 1, 2, Qt::AlignLeft);
        window.resize(std::max(620, wide->horizontalHeader()->length() + 60), 480);
        expectFound(window, c);
    }
}

// One menu's windows in one language, on each screen size: the whole screen, and the main window
// under a window manager's title bar.
struct WalkCase {
    std::string menu;
    int language;
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.menu << " " << c.language; }

const QList<QSize> kWalkScreens{QSize(1280, 1024), QSize(1024, 768), QSize(1280, 1003), QSize(1024, 747)};

class WalkedWindowLayout : public ::testing::TestWithParam<WalkCase> {};

TEST_P(WalkedWindowLayout, EveryWindowFoundShowsWhole)
{
    const WalkCase& c = GetParam();
    QSize size = kWalkScreens.first();
    test::WindowWalk walk(size, c.language);
    const QString gallery = qEnvironmentVariable("ORVANTA_GALLERY");
    QStringList problems, covered;
    const auto sizeText = [&] { return QString("%1x%2").arg(size.width()).arg(size.height()); };
    // Looks at the window in one state; the picture goes to the gallery.
    const auto look = [&](const test::WindowWay& way, QWidget* w, const QString& state) {
        // As a person sees it: once the refits its layout asks for turn after turn have run.
        const QPointer<QWidget> shown = w;
        for (int turn = 0; turn < 5 && shown; ++turn) QApplication::processEvents();
        if (!shown) return;
        const QString where = way.describe() + " at " + sizeText() + (state.isEmpty() ? QString() : " (" + state + ")");
        QStringList found = test::layoutProblems(w);
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        test::layout_detail::checkHiddenBesideEmptyRows(w, sub && sub->mdiArea() ? sub->mdiArea()->viewport()->height() : 0,
                                                        found);
        desk::checkMonthsAndTotal(w, found);
        desk::checkHiddenBesideEmptyRoom(w, found);
        for (const QString& p : found) problems << where + ": " + p;
        if (w->isWindow() && !QRect(QPoint(0, 0), size).contains(w->frameGeometry()))
            problems << QString("%1: window at %2,%3 %4x%5 lies outside the screen")
                            .arg(where).arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height());
        if (!gallery.isEmpty()) {
            QDir().mkpath(gallery);
            QWidget* shown = w->isWindow() ? w : static_cast<QWidget*>(walk.main());
            shown->grab().save(QDir(gallery).filePath(QString("%1-%2-%3%4%5.png")
                                                          .arg(sizeText(), c.language == 1 ? "pt" : "en", way.window,
                                                               way.revised ? "-R" : "", state.isEmpty() ? "" : "-" + state)));
        }
    };
    // Each window as it shows, with the first entry of each list chosen (its charts and details
    // filled), and, in the area, maximised.
    const auto examine = [&](const test::WindowWay& way, QWidget* w) {
        const QPointer<QWidget> alive = w;
        covered << way.describe() + " at " + sizeText();
        look(way, w, {});
        test::chooseFirstEntries(w);
        test::WindowWalk::settle();
        if (!alive) return;
        look(way, w, "chosen");
        for (const QString& p : controlsMovedByLists(w)) problems << way.describe() + " at " + sizeText() + ": " + p;
        if (!alive) return;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
            sub->showMaximized();
            test::WindowWalk::settle();
            if (alive) look(way, w, "maximised");
        }
    };
    // The windows are found once, on the first screen; on each other screen each is reached again
    // by its way, as first opened there.
    QList<test::WindowWay> found;
    walk.onFound([&](const test::WindowWay& way, QWidget* w) {
        found << way;
        examine(way, w);
    });
    walk.findWindows({QString::fromStdString(c.menu)});
    walk.onFound({});
    for (const QSize& screen : kWalkScreens.mid(1)) {
        size = screen;
        walk.setScreen(size);
        for (const test::WindowWay& way : found)
            if (QWidget* w = walk.open(way)) examine(way, w);
    }
    if (qEnvironmentVariableIsSet("ORVANTA_LIST_WINDOWS")) std::cout << covered.join("\n").toStdString() << "\n";
    EXPECT_TRUE(problems.isEmpty()) << covered.size() << " windows, " << problems.size() << " faults:\n"
                                    << problems.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Menus, WalkedWindowLayout, ::testing::ValuesIn([] {
                             std::vector<WalkCase> cases;
                             for (const MenuDef& m : menuCatalogue())
                                 for (int language : {2, 1}) cases.push_back({m.id.toStdString(), language});
                             return cases;
                         }()),
                         [](const ::testing::TestParamInfo<WalkCase>& info) {
                             return info.param.menu.substr(3) + (info.param.language == 1 ? "_Portuguese" : "_English");
                         });

} // namespace
