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
    int total = 0;
    QList<int> needs;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c)) continue;
        int need = std::max(view->sizeHintForColumn(c), header->isHidden() ? 0 : header->sectionSizeHint(c));
        if (c == nameColumn && nameLength > 0)
            need = std::max(need, grid->fontMetrics().averageCharWidth() * nameLength + 8);
        total += need;
        needs << need;
    }
    if (!grid->verticalHeader()->isHidden()) total += grid->verticalHeader()->sizeHint().width();
    total += 2 * grid->frameWidth() + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid->verticalScrollBar());
    // A grid of a few columns asks for the width they need; one of many columns, more than half
    // the screen would show, scrolls them sideways instead, its name column at its width.
    const QScreen* screen = grid->screen();
    const bool fits = !screen || total <= screen->availableGeometry().width() / 2;
    for (int c = 0, k = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c)) continue;
        const int need = needs[k++];
        if (c == nameColumn && fits) {
            header->setSectionResizeMode(c, QHeaderView::Stretch);
        } else {
            header->setSectionResizeMode(c, QHeaderView::Interactive);
            header->resizeSection(c, need);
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

} // namespace orv::ui
