#include "platform/ui/WindowFit.h"

#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTableView>

#include <algorithm>

namespace orv::ui {

namespace {

// A table shows its first rows up to this many when it opens.
constexpr int kRowsShown = 8;
// A column is not widened beyond this to show a long text whole.
constexpr int kWidestColumn = 400;

QSize areaSize(const QMdiSubWindow* sub) { return sub->mdiArea()->viewport()->size(); }

// The frame around the window: its title bar and borders.
QSize frameMargins(const QMdiSubWindow* sub)
{
    const QSize content = sub->widget()->sizeHint();
    if (!content.isValid()) return sub->size() - sub->widget()->size();
    return sub->sizeHint() - content;
}

// The tables of the window as it shows them (a table inside a scrolled panel scrolls with it).
QList<QTableView*> shownTables(QWidget* window)
{
    QList<QTableView*> tables;
    for (QTableView* t : window->findChildren<QTableView*>()) {
        if (!t->isVisibleTo(window) || !t->model()) continue;
        bool scrolled = false;
        for (QWidget* p = t->parentWidget(); p && p != window && !scrolled; p = p->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(p->parentWidget())) scrolled = area->viewport() == p;
        if (!scrolled) tables << t;
    }
    return tables;
}

// Widens the columns that cut their header or the cells they show.
void widenCutColumns(QTableView* table)
{
    QHeaderView* header = table->horizontalHeader();
    const QAbstractItemView* view = table;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c) || header->sectionResizeMode(c) != QHeaderView::Interactive) continue;
        const int need = std::min(kWidestColumn, std::max(view->sizeHintForColumn(c),
                                                          header->isHidden() ? 0 : header->sectionSizeHint(c)));
        if (need > header->sectionSize(c)) header->resizeSection(c, need);
    }
}

// How much wider and taller the table would have to be to show all its columns and its first rows.
QSize missingSpace(const QTableView* table)
{
    const QHeaderView* header = table->horizontalHeader();
    int columns = 0;
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c)) columns += header->sectionSize(c);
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

} // namespace

void sizeNewSubWindow(QMdiSubWindow* sub, QSize design)
{
    const QSize room = areaSize(sub);
    const QSize margins = frameMargins(sub);
    QSize wanted = design.isValid() ? design + margins : sub->sizeHint();
    wanted = wanted.expandedTo(sub->sizeHint()).expandedTo(sub->minimumSizeHint());
    sub->resize(wanted.boundedTo(room));
}

void fitShownSubWindow(QMdiSubWindow* sub)
{
    QWidget* window = sub->widget();
    if (!window || sub->isMinimized()) return;
    // A window opened over a maximised one is maximised too: it fills the area, whatever the
    // window did to its frame while it showed.
    if (sub->isMaximized()) {
        sub->setGeometry(QRect(QPoint(0, 0), areaSize(sub)));
        return;
    }
    const QSize least = sub->minimumSizeHint();
    if (least.width() > areaSize(sub).width() || least.height() > areaSize(sub).height()) {
        sub->showMaximized();
        return;
    }
    const QList<QTableView*> tables = shownTables(window);
    for (QTableView* t : tables) widenCutColumns(t);
    const QSize room = areaSize(sub);
    // A window grows as its layout lets the tables grow: a few rounds settle tables that share
    // the growth (side by side or one above the other).
    for (int round = 0; round < 8; ++round) {
        QSize missing(0, 0);
        for (const QTableView* t : tables) missing = missing.expandedTo(missingSpace(t));
        // A little more than the tables miss: a layout may give part of the growth to others.
        if (missing.width() > 0) missing.rwidth() += 8;
        if (missing.height() > 0) missing.rheight() += 8;
        const QSize grown = (sub->size() + missing).boundedTo(room).expandedTo(sub->size());
        if (grown == sub->size()) break;
        sub->resize(grown);
    }
    keepInside(sub);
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

} // namespace orv::ui
