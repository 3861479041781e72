#include "platform/ui/ColumnFit.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QList>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVariant>

namespace orv::ui {

namespace {

const char* const NameColumn = "orvFitNameColumn";
const char* const NameLength = "orvFitNameLength";
const char* const Watched = "orvFitWatchedModel";

void refit(QTableView* grid)
{
    QHeaderView* header = grid->horizontalHeader();
    const int nameColumn = grid->property(NameColumn).toInt();
    const int nameLength = grid->property(NameLength).toInt();
    const QAbstractItemView* view = grid;
    int frame = 2 * grid->frameWidth() +
                grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid->verticalScrollBar());
    if (!grid->verticalHeader()->isHidden()) frame += grid->verticalHeader()->sizeHint().width();
    int total = frame;      // what the captions and the cells shown need
    int nameExtra = 0;      // what a name of the stored length needs beyond that
    QList<int> needs;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c)) continue;
        const int need = std::max(view->sizeHintForColumn(c), header->isHidden() ? 0 : header->sectionSizeHint(c));
        if (c == nameColumn && nameLength > 0)
            nameExtra = std::max(0, grid->fontMetrics().averageCharWidth() * nameLength + 8 - need);
        total += need;
        needs << need;
    }
    // A grid asks for the width its columns need, and for a name of the stored length where the
    // screen has the room: where the grid with that name still takes at most half the screen,
    // whatever the font's width of a letter. A grid of many columns, more than half the screen
    // would show, scrolls them sideways instead, each column at its width.
    const QScreen* screen = grid->screen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 0;
    const bool fits = screenWidth == 0 || total <= screenWidth / 2;
    if (screenWidth == 0 || total + nameExtra <= screenWidth / 2) total += nameExtra;
    for (int c = 0, k = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c)) continue;
        const int need = needs[k++];
        if (c == nameColumn && fits) {
            header->setSectionResizeMode(c, QHeaderView::Stretch);
        } else {
            header->setSectionResizeMode(c, QHeaderView::Interactive);
            header->resizeSection(c, c == nameColumn ? need + nameExtra : need);
        }
    }
    if (nameColumn >= 0) header->setStretchLastSection(false);
    grid->setMinimumWidth(fits ? total : 0);
}

// Refits once the changes of one turn of the event loop are all in.
void refitSoon(QTableView* grid)
{
    if (grid->property("orvFitPending").toBool()) return;
    grid->setProperty("orvFitPending", true);
    QTimer::singleShot(0, grid, [grid] {
        grid->setProperty("orvFitPending", false);
        refit(grid);
    });
}

void watch(QTableView* grid)
{
    QAbstractItemModel* model = grid->model();
    if (!model || grid->property(Watched).value<QObject*>() == model) return;
    grid->setProperty(Watched, QVariant::fromValue<QObject*>(model));
    QPointer<QTableView> g(grid);
    auto later = [g] {
        if (g) refitSoon(g);
    };
    QObject::connect(model, &QAbstractItemModel::dataChanged, grid, later);
    QObject::connect(model, &QAbstractItemModel::headerDataChanged, grid, later);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, grid, later);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, grid, later);
    QObject::connect(model, &QAbstractItemModel::modelReset, grid, later);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, grid, later);
}

} // namespace

void fitColumnsToContent(QTableView* grid, int nameColumn, int nameLength)
{
    if (!grid) return;
    grid->setProperty(NameColumn, nameColumn);
    grid->setProperty(NameLength, nameLength);
    watch(grid);
    refit(grid);
}

void followColumns(QTableView* follower, QTableView* leader)
{
    follower->setProperty("orvColumnsLeader", QVariant::fromValue<QObject*>(leader));
    QPointer<QTableView> f(follower);
    QObject::connect(leader->horizontalHeader(), &QHeaderView::sectionResized, follower, [f](int column, int, int size) {
        if (f && column < f->horizontalHeader()->count()) f->setColumnWidth(column, size);
    });
}

const QTableView* columnsLeader(const QTableView* grid)
{
    return qobject_cast<const QTableView*>(grid->property("orvColumnsLeader").value<QObject*>());
}

} // namespace orv::ui
