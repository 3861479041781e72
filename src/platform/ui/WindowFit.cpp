#include "platform/ui/WindowFit.h"

#include "platform/ui/ColumnFit.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/RowsShown.h"
#include "platform/ui/TextBoxHeight.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QHeaderView>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <climits>

namespace orv::ui {

namespace {

// A table shows its first rows up to this many when it opens.
constexpr int kRowsShown = 8;
// A column is widened to show a long text whole up to the width of a name at its stored length
// (kNameLength characters) in wide letters, and never beyond that.
int widestColumn(const QWidget* table) { return table->fontMetrics().horizontalAdvance(QString(kNameLength, 'W')) + 12; }

QSize areaSize(const QMdiSubWindow* sub) { return sub->mdiArea()->viewport()->size(); }

// The frame around the window: its title bar and borders.
QSize frameMargins(const QMdiSubWindow* sub)
{
    const QSize content = sub->widget()->sizeHint();
    if (!content.isValid()) return sub->size() - sub->widget()->size();
    return sub->sizeHint() - content;
}

// Whether a control of the window stands in a panel that scrolls (the viewport of a scroll area
// between it and the window): it then scrolls with the panel.
bool insideScrolledPanel(const QWidget* control, const QWidget* window)
{
    for (const QWidget* p = control->parentWidget(); p && p != window; p = p->parentWidget())
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p) return true;
    return false;
}

// The tables of the window as it shows them (a table inside a scrolled panel scrolls with it).
QList<QTableView*> shownTables(QWidget* window)
{
    QList<QTableView*> tables;
    for (QTableView* t : window->findChildren<QTableView*>()) {
        if (!t->isVisibleTo(window) || !t->model()) continue;
        if (!insideScrolledPanel(t, window)) tables << t;
    }
    return tables;
}

// The width a column needs for its header and the cells of the rows the table can show: from its
// top row as many as its window's height holds. A large table is not measured row by row beyond them.
int columnNeed(const QTableView* table, int column)
{
    const QHeaderView* header = table->horizontalHeader();
    const QHeaderView* vertical = table->verticalHeader();
    // The main window that holds the table bounds how many rows it can show.
    const int shown = table->window()->height() / std::max(1, vertical->minimumSectionSize()) + 1;
    const int grid = table->showGrid() ? 1 : 0;
    int need = header->isHidden() ? 0 : header->sectionSizeHint(column);
    for (int i = std::max(0, vertical->visualIndexAt(0)), counted = 0; i < vertical->count() && counted < shown; ++i) {
        const int row = vertical->logicalIndex(i);
        if (vertical->isSectionHidden(row)) continue;
        const QModelIndex index = table->model()->index(row, column, table->rootIndex());
        need = std::max(need, table->sizeHintForIndex(index).width() + grid);
        ++counted;
    }
    return std::min(widestColumn(table), need);
}

// The width a table leaves empty right of its columns, a stretched last column counted at what
// it needs.
int spareWidth(const QTableView* table)
{
    const QHeaderView* header = table->horizontalHeader();
    int used = 0;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c)) continue;
        const bool stretched = header->sectionResizeMode(c) == QHeaderView::Stretch ||
                               (header->stretchLastSection() && header->visualIndex(c) == header->count() - 1);
        used += stretched ? std::min(header->sectionSize(c), columnNeed(table, c)) : header->sectionSize(c);
    }
    return std::max(0, table->viewport()->width() - used);
}

// Widens the columns that cut their header or the cells they show, by at most `limit` pixels in all.
void widenCutColumns(QTableView* table, int limit = INT_MAX)
{
    QHeaderView* header = table->horizontalHeader();
    for (int c = 0; c < header->count() && limit > 0; ++c) {
        if (header->isSectionHidden(c) || header->sectionResizeMode(c) != QHeaderView::Interactive) continue;
        // Within a limit, a stretched last column gives its room rather than taking more.
        if (limit != INT_MAX && header->stretchLastSection() && header->visualIndex(c) == header->count() - 1)
            continue;
        const int wider = std::min(limit, columnNeed(table, c) - header->sectionSize(c));
        if (wider <= 0) continue;
        header->resizeSection(c, header->sectionSize(c) + wider);
        limit -= wider;
    }
}

// How much wider and taller the table would have to be to show all its columns and its first rows.
QSize missingSpace(const QTableView* table)
{
    const QHeaderView* header = table->horizontalHeader();
    int columns = 0;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c)) continue;
        // A stretched last column fills what is left: it misses what its cells need beyond that.
        const bool stretchedLast = header->stretchLastSection() && header->visualIndex(c) == header->count() - 1;
        columns += stretchedLast ? std::max(header->sectionSize(c), columnNeed(table, c)) : header->sectionSize(c);
    }
    const QHeaderView* vertical = table->verticalHeader();
    int rows = 0;
    for (int i = 0, counted = 0; i < vertical->count() && counted < kRowsShown; ++i) {
        const int logical = vertical->logicalIndex(i);
        if (vertical->isSectionHidden(logical)) continue;
        rows += vertical->sectionSize(logical);
        ++counted;
    }
    const QSize viewport = table->viewport()->size();
    return QSize(std::max(0, columns - viewport.width()), std::max(0, rows - viewport.height()));
}

// The height of what a view that scrolls holds: a table's rows (the header's length, the sum of
// its shown rows' heights), a list's or a tree's entries, a text box's lines at its width, a
// scrolled panel's controls at the height their layout asks for; 0 for other views.
// Entries are counted up to `limit` pixels.
int contentHeight(const QAbstractScrollArea* view, int limit)
{
    if (auto* table = qobject_cast<const QTableView*>(view)) return table->verticalHeader()->length();
    // A text box whose lines all show (its scroll bar has no range) is not laid out again; one
    // that scrolls has its lines wrapped beside its scroll bar, and is measured so: at the full
    // width they would take fewer lines, and the box would keep its bar and hide the last of them.
    if (auto* text = qobject_cast<const QPlainTextEdit*>(view)) {
        const QScrollBar* bar = text->verticalScrollBar();
        if (bar->maximum() == 0) return 0;
        const int beside = bar->isVisibleTo(text) ? bar->width() : 0;
        return heightOfText(text, text->width() - beside) - (text->height() - text->viewport()->height());
    }
    if (auto* panel = qobject_cast<const QScrollArea*>(view))
        return panel->widget() && panel->widgetResizable() ? panel->widget()->sizeHint().height() : 0;
    int height = 0;
    if (auto* tree = qobject_cast<const QTreeView*>(view)) {
        if (!tree->model()) return 0;
        for (QModelIndex i = tree->model()->index(0, 0, tree->rootIndex()); i.isValid() && height <= limit; i = tree->indexBelow(i))
            height += tree->visualRect(i).height();
    } else if (auto* list = qobject_cast<const QListView*>(view)) {
        if (!list->model() || list->viewMode() != QListView::ListMode || list->flow() != QListView::TopToBottom) return 0;
        const QAbstractItemModel* model = list->model();
        for (int r = 0; r < model->rowCount(list->rootIndex()) && height <= limit; ++r)
            if (!list->isRowHidden(r))
                height += list->visualRect(model->index(r, list->modelColumn(), list->rootIndex())).height() + 2 * list->spacing();
    }
    return height;
}

// The views of the window that scroll to rows or lines, as it shows them (a view inside a scrolled
// panel scrolls with it; a list made to show a few entries shows those).
QList<QAbstractScrollArea*> shownViews(QWidget* window)
{
    QList<QAbstractScrollArea*> views;
    for (QAbstractScrollArea* v : window->findChildren<QAbstractScrollArea*>()) {
        const bool measured = qobject_cast<QAbstractItemView*>(v) || qobject_cast<QPlainTextEdit*>(v) ||
                              qobject_cast<QScrollArea*>(v);
        if (!measured || !v->isVisibleTo(window) || qobject_cast<QComboBox*>(v->parentWidget())) continue;
        if (auto* item = qobject_cast<QAbstractItemView*>(v); item && (!item->model() || rowsShownByDesign(item) > 0)) continue;
        if (!insideScrolledPanel(v, window)) views << v;
    }
    return views;
}

// How much taller the view would have to be to show all it holds.
int missingRows(const QAbstractScrollArea* view, int limit)
{
    return std::max(0, contentHeight(view, limit) - view->viewport()->height());
}

} // namespace

void sizeNewSubWindow(QMdiSubWindow* sub, QSize design)
{
    const QSize room = areaSize(sub);
    const QSize margins = frameMargins(sub);
    QSize wanted = design.isValid() ? design + margins : sub->sizeHint();
    wanted = wanted.expandedTo(sub->sizeHint()).expandedTo(sub->minimumSizeHint());
    sub->resize(wanted.boundedTo(room));
}

namespace {

// Widens the columns of a maximised window's tables that cut their header or cells, once its
// layout has settled: into the width the tables leave empty first, and beyond it where that is
// not enough (the table then scrolls sideways to them rather than cutting them).
void widenInPlace(QWidget* window)
{
    if (window->layout()) window->layout()->activate();
    for (QTableView* t : shownTables(window)) {
        widenCutColumns(t, spareWidth(t));
        widenCutColumns(t);
    }
}

// Widens the cut columns of a window that is not maximised and grows its frame, within the area,
// until its layout and its tables have the room they need; then taller, for the rows and lines
// its tables, lists, trees and text boxes hide: downwards where it stands when that shows them
// all; otherwise as far as the area lets it, moved up where the room below is short, as it opens
// and as it refits later (a longer text, another language's captions, rows come in): the room
// above an open window is the area's as much as the room below it.
void growToContent(QMdiSubWindow* sub)
{
    QWidget* window = sub->widget();
    if (window->layout()) window->layout()->activate();
    const QList<QTableView*> tables = shownTables(window);
    const QSize room = areaSize(sub);
    const auto growToTables = [&] {
        for (QTableView* t : tables) widenCutColumns(t);
        // A window grows as its layout lets the tables grow: a few rounds settle tables that
        // share the growth (side by side or one above the other).
        for (int round = 0; round < 8; ++round) {
            QSize missing(0, 0);
            for (const QTableView* t : tables) missing = missing.expandedTo(missingSpace(t));
            // A little more than the tables miss: a layout may give part of the growth to others.
            if (missing.width() > 0) missing.rwidth() += 8;
            if (missing.height() > 0) missing.rheight() += 8;
            // The layout's own least size (a field that grew with its value) comes first.
            const QSize grown = (sub->size() + missing).expandedTo(sub->minimumSizeHint()).boundedTo(room).expandedTo(sub->size());
            if (grown == sub->size()) break;
            sub->resize(grown);
            if (window->layout()) window->layout()->activate();
        }
        keepInside(sub);
    };
    growToTables();
    const int height = sub->height();
    // Whether a table grew for its rows: its columns are then fitted anew to what it shows. A
    // window grown for a text box's lines or a list's entries keeps its tables' columns.
    bool tableGrew = false;
    for (int round = 0; round < 8; ++round) {
        // A view holding more than the area shows as much of it as the area lets its window show.
        int missing = 0;
        for (const QAbstractScrollArea* v : shownViews(window)) {
            const int its = missingRows(v, room.height());
            missing = std::max(missing, its);
            if (its > 0 && qobject_cast<const QTableView*>(v)) tableGrew = true;
        }
        const int fitting = missing;
        const int below = room.height() - 1 - sub->geometry().bottom();
        if (missing > 0 && missing <= below) {
            sub->resize(sub->width(), sub->height() + std::min(missing + 2, below));
            continue;
        }
        const int above = sub->y();
        const int grow = std::min(fitting + 2, below + above);
        if (fitting <= 0 || grow <= 0) break;
        if (grow > below) sub->move(sub->x(), sub->y() - (grow - below));
        sub->resize(sub->width(), sub->height() + grow);
        if (window->layout()) window->layout()->activate();
    }
    if (sub->height() != height) {
        if (tableGrew) growToTables();
        else keepInside(sub);
    }
}

// Refits the window of a table whenever the table's content changes.
void followContent(QTableView* table)
{
    QAbstractItemModel* model = table->model();
    // A table given another model follows that one too.
    const QVariant followed = QVariant::fromValue(quintptr(model));
    if (!model || table->property("orvFollowedModel") == followed) return;
    table->setProperty("orvFollowedModel", followed);
    // Its columns or rows left to fit their content measure a sample of the rows, not all of them.
    boundContentFitting(table);
    const auto changed = [table] { refitWindowOf(table); };
    QObject::connect(model, &QAbstractItemModel::modelReset, table, changed);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, table, changed);
    // Cells set below the rows in view cut nothing shown: a table filled under its view a part at
    // a time refits its window once per part (for the rows added), not once per cell.
    QObject::connect(model, &QAbstractItemModel::dataChanged, table, [table](const QModelIndex& from) {
        const QHeaderView* rows = table->verticalHeader();
        const int bottom = rows->visualIndexAt(table->viewport()->height() - 1);
        if (from.parent() == table->rootIndex() && bottom >= 0 && rows->visualIndex(from.row()) > bottom) return;
        refitWindowOf(table);
    });
    QObject::connect(model, &QAbstractItemModel::layoutChanged, table, changed);
}

// A frame restored from maximised: no larger than its area and inside it. A window that opened
// maximised has its content fitted then, as a window is that opens in its own frame; one fitted
// before keeps the fitting it had.
void standInsideArea(QMdiSubWindow* sub)
{
    if (!sub->mdiArea() || sub->isMaximized() || sub->isMinimized() || !sub->widget()) return;
    const QSize room = areaSize(sub);
    if (sub->width() > room.width() || sub->height() > room.height()) sub->resize(sub->size().boundedTo(room));
    keepInside(sub);
    if (sub->widget()->property("orvOpenedMaximised").toBool()) {
        sub->widget()->setProperty("orvOpenedMaximised", false);
        growToContent(sub);
    }
}

// Refits the window now.
void refitNow(QWidget* window)
{
    if (!window->isVisible()) return;
    for (QTableView* t : window->findChildren<QTableView*>()) followContent(t);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()); sub && sub->mdiArea()) {
        if (sub->isMinimized()) return;
        if (sub->isMaximized()) widenInPlace(window);
        else growToContent(sub);
        return;
    }
    if (window->isWindow()) {
        if (window->layout()) window->layout()->activate();
        for (QTableView* t : shownTables(window)) widenCutColumns(t);
        const QSize least = window->minimumSizeHint();
        if (least.isValid() && (least.width() > window->width() || least.height() > window->height()))
            window->resize(window->size().expandedTo(least));
        keepInside(window);
    }
}

} // namespace

void fitShownSubWindow(QMdiSubWindow* sub)
{
    QWidget* window = sub->widget();
    if (!window || sub->isMinimized()) return;
    for (QTableView* t : window->findChildren<QTableView*>()) followContent(t);
    // A window that fills the area (maximised now or later, by the user or as it opens over a
    // maximised one) widens its cut columns, into the width its tables leave empty first, once
    // its layout has settled.
    // Restored from maximised, it takes back the frame it had, no larger than the area and moved
    // inside it: a window opened maximised over a maximised one was never placed in the area (the
    // area's own placing may have put its frame past an edge), and the area may have shrunk
    // meanwhile. A window fitted before keeps its fitting; one that opened maximised is fitted now.
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, window,
                     [window, sub](Qt::WindowStates before, Qt::WindowStates now) {
                         if (now & Qt::WindowMaximized) QTimer::singleShot(0, window, [window] { widenInPlace(window); });
                         else if ((before & Qt::WindowMaximized) && !(now & Qt::WindowMinimized))
                             QTimer::singleShot(0, sub, [sub] { standInsideArea(sub); });
                     });
    // A window opened over a maximised one is maximised too: it fills the area, whatever the
    // window did to its frame while it showed.
    if (sub->isMaximized()) {
        window->setProperty("orvOpenedMaximised", true);
        sub->setGeometry(QRect(QPoint(0, 0), areaSize(sub)));
        QTimer::singleShot(0, window, [window] { widenInPlace(window); });
        return;
    }
    const QSize least = sub->minimumSizeHint();
    if (least.width() > areaSize(sub).width() || least.height() > areaSize(sub).height()) {
        sub->showMaximized();
        return;
    }
    growToContent(sub);
}

void refitWindowOf(QWidget* control)
{
    QWidget* window = control;
    // The window: the widget an MDI frame holds, or a window of its own.
    while (window && !window->isWindow() && !qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        window = window->parentWidget();
    if (!window) return;
    // Many changes of a moment (a table filled row by row) make one refit.
    if (window->property("orvRefitPending").toBool()) return;
    window->setProperty("orvRefitPending", true);
    QTimer::singleShot(0, window, [window] {
        window->setProperty("orvRefitPending", false);
        refitNow(window);
    });
}

void keepInside(QWidget* frame)
{
    QSize room;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) {
        if (!sub->mdiArea() || sub->isMaximized()) return;
        room = areaSize(sub);
    } else if (frame->isWindow() && frame->screen()) {
        room = frame->screen()->availableGeometry().size();
    } else {
        return;
    }
    const int x = std::max(0, std::min(frame->x(), room.width() - frame->width()));
    const int y = std::max(0, std::min(frame->y(), room.height() - frame->height()));
    if (x != frame->x() || y != frame->y()) frame->move(x, y);
}

void refitWhenLinesChange(QWidget* control, const QSize& oldSize)
{
    const int width = control->width();
    if (width != oldSize.width() && control->heightForWidth(width) != control->heightForWidth(oldSize.width())) {
        control->updateGeometry();
        refitWindowOf(control);
    }
}

} // namespace orv::ui
