#include "platform/ui/ColumnFit.h"

#include "platform/Desktop.h"
#include "platform/ui/AmountFit.h"
#include "platform/ui/WindowFit.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QList>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace orv::ui {

namespace {

const char* const NameColumn = "orvFitNameColumn";
const char* const NameLength = "orvFitNameLength";
const char* const ScreenPart = "orvFitScreenPart";
const char* const Watched = "orvFitWatchedModel";

// The sample a column is measured on: the rows shown, at most this many (a tall screen's rows)...
constexpr int MostShownRows = 100;
// ...and the rows of this many of the longest texts of the column...
constexpr int LongestRows = 8;
// ...found among at most this many rows, spread evenly over a larger grid.
constexpr int ScannedRows = 2000;

qint64 measured = 0;

// The program's screen: the size its main window is given (the desktop's screen, or the size a
// test gives it), which its windows share.
QSize programScreen()
{
    const QSize screen = desktop().screenSize();
    return screen.isValid() && !screen.isEmpty() ? screen : QSize(1280, 1024);
}

// The height the grid shows its rows in: its viewport's once it shows, else the screen's.
int roomForRows(const QTableView* grid)
{
    if (grid->isVisible() && grid->viewport()->height() > 0) return grid->viewport()->height();
    return programScreen().height();
}

// The rows of the longest texts of the column (by their number of characters).
QList<int> longestRows(const QTableView* grid, int column)
{
    const int count = grid->model()->rowCount(grid->rootIndex());
    const int step = std::max(1, (count + ScannedRows - 1) / ScannedRows);
    return longestTextRows(grid->model(), column, grid->rootIndex(), step, [grid](int r) { return grid->isRowHidden(r); });
}

void refit(QTableView* grid)
{
    QHeaderView* header = grid->horizontalHeader();
    const int nameColumn = grid->property(NameColumn).toInt();
    const int nameLength = grid->property(NameLength).toInt();
    int frame = 2 * grid->frameWidth() +
                grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid->verticalScrollBar());
    if (!grid->verticalHeader()->isHidden()) frame += grid->verticalHeader()->sizeHint().width();
    int total = frame;      // what the captions and the cells shown need
    int nameExtra = 0;      // what a name of the stored length needs beyond that
    QList<int> needs;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c)) continue;
        const int need = columnContentWidth(grid, c);
        if (c == nameColumn && nameLength > 0)
            nameExtra = std::max(0, grid->fontMetrics().averageCharWidth() * nameLength + 8 - need);
        total += need;
        needs << need;
    }
    // A grid asks for the width its columns need, and for a name of the stored length where the
    // screen has the room: where the grid with that name still takes at most half the screen (or
    // the part of it the grid's window gives it), whatever the font's width of a letter. A grid of
    // many columns, more than that part of the screen would show, scrolls them sideways instead,
    // each column at its width.
    const int part = std::max(2, grid->property(ScreenPart).toInt());
    const int room = programScreen().width() / part;
    const bool fits = total <= room;
    if (total + nameExtra <= room) total += nameExtra;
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

// Calls fit once the changes of this turn of the event loop are all in (pending: whether that
// call is due already), unless the context is gone by then.
void fitSoon(const QObject* context, const std::shared_ptr<bool>& pending, const std::function<void()>& fit)
{
    if (*pending) return;
    *pending = true;
    QTimer::singleShot(0, context, [pending, fit] {
        *pending = false;
        fit();
    });
}

void connectContentChanges(QAbstractItemModel* model, QObject* receiver, const std::function<void()>& changed)
{
    QObject::connect(model, &QAbstractItemModel::dataChanged, receiver, changed);
    QObject::connect(model, &QAbstractItemModel::headerDataChanged, receiver, changed);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, receiver, changed);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, receiver, changed);
    QObject::connect(model, &QAbstractItemModel::modelReset, receiver, changed);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, receiver, changed);
}

void watch(QTableView* grid)
{
    QAbstractItemModel* model = grid->model();
    if (!model || grid->property(Watched).value<QObject*>() == model) return;
    grid->setProperty(Watched, QVariant::fromValue<QObject*>(model));
    auto pending = std::make_shared<bool>(false);
    connectContentChanges(model, grid, [grid, pending] { fitSoon(grid, pending, [grid] { refit(grid); }); });
}

// Refits the rows a grid shows as it scrolls, changes its size or its columns' widths, or its
// content changes.
class ShownRowsFitter : public QObject {
public:
    explicit ShownRowsFitter(QTableView* grid) : QObject(grid), m_grid(grid)
    {
        const auto later = [this] { soon(); };
        connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, later);
        connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int, int before, int now) {
            if (before != now) soon();
        });
        grid->viewport()->installEventFilter(this);
        follow();
    }
    // A grid given another model: its content is followed too.
    void follow()
    {
        QAbstractItemModel* model = m_grid->model();
        if (!model || model == m_model) return;
        m_model = model;
        // Rows added or changed below those fitted leave the fitted rows as they are: a grid
        // filled a part at a time under the rows it shows is not measured again for each part.
        connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from) {
            if (!belowFittedRows(from)) soon();
        });
        connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first) {
            if (!belowFittedRows(m_model->index(first, 0, parent))) soon();
        });
        const auto later = [this] { soon(); };
        connect(model, &QAbstractItemModel::rowsRemoved, this, later);
        connect(model, &QAbstractItemModel::headerDataChanged, this, later);
        connect(model, &QAbstractItemModel::modelReset, this, later);
        connect(model, &QAbstractItemModel::layoutChanged, this, later);
    }
    void soon()
    {
        fitSoon(this, m_pending, [this] { fitShownRowHeightsNow(m_grid); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) soon();
        return QObject::eventFilter(watched, event);
    }

private:
    // Whether a row lies below every row fitShownRowHeightsNow fits (counted as though every
    // hidden row stood among them).
    bool belowFittedRows(const QModelIndex& index) const
    {
        if (!index.isValid() || index.parent() != m_grid->rootIndex()) return false;
        const QHeaderView* rows = m_grid->verticalHeader();
        const int first = m_grid->isVisible() ? std::max(0, rows->visualIndexAt(0)) : 0;
        return rows->visualIndex(index.row()) >= first + MostShownRows + rows->hiddenSectionCount();
    }

    QTableView* m_grid;
    QPointer<QAbstractItemModel> m_model;
    std::shared_ptr<bool> m_pending = std::make_shared<bool>(false);
};

} // namespace

QList<int> longestTextRows(const QAbstractItemModel* model, int column, const QModelIndex& root, int step,
                           const std::function<bool(int)>& skipped)
{
    const int count = model->rowCount(root);
    std::vector<std::pair<qsizetype, int>> longest;   // (length, row), the longest first
    for (int r = 0; r < count; r += std::max(1, step)) {
        if (skipped && skipped(r)) continue;
        const qsizetype length = model->index(r, column, root).data(Qt::DisplayRole).toString().size();
        if (longest.size() == LongestRows && length <= longest.back().first) continue;
        const auto at = std::find_if(longest.begin(), longest.end(), [length](const auto& l) { return l.first < length; });
        longest.insert(at, {length, r});
        if (longest.size() > LongestRows) longest.pop_back();
    }
    QList<int> rows;
    for (const auto& l : longest) rows << l.second;
    return rows;
}

QList<int> shownRows(const QTableView* grid)
{
    const QHeaderView* rows = grid->verticalHeader();
    QList<int> shown;
    const int first = grid->isVisible() ? std::max(0, rows->visualIndexAt(0)) : 0;
    const int room = roomForRows(grid);
    int used = 0;
    for (int v = first; v < rows->count() && used < room && shown.size() < MostShownRows; ++v) {
        const int row = rows->logicalIndex(v);
        if (rows->isSectionHidden(row)) continue;
        shown << row;
        used += std::max(1, rows->sectionSize(row));
    }
    return shown;
}

QList<int> sampleRows(const QTableView* grid, int column)
{
    QList<int> rows = shownRows(grid);
    for (int r : longestRows(grid, column))
        if (!rows.contains(r)) rows << r;
    return rows;
}

int columnContentWidth(const QTableView* grid, int column)
{
    const QHeaderView* header = grid->horizontalHeader();
    int need = header->isHidden() ? 0 : header->sectionSizeHint(column);
    // An amount column is as wide as the widest amount of its range, whatever amounts it shows.
    if (const int least = amountColumnLeast(grid, column); least > 0) return std::max(need, least);
    const QAbstractItemModel* model = grid->model();
    if (!model || column < 0 || column >= model->columnCount(grid->rootIndex())) return need;
    const QList<int> rows = sampleRows(grid, column);
    const int line = grid->showGrid() ? 1 : 0;
    for (int r : rows) {
        const QModelIndex index = model->index(r, column, grid->rootIndex());
        const QWidget* editor = grid->indexWidget(index);
        need = std::max(need, (editor ? editor->sizeHint().width() : grid->sizeHintForIndex(index).width()) + line);
        ++measured;
    }
    return need;
}

void fitColumnWidths(QTableView* grid, const QList<int>& columns)
{
    QHeaderView* header = grid->horizontalHeader();
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c) && (columns.isEmpty() || columns.contains(c)))
            header->resizeSection(c, columnContentWidth(grid, c));
}

void fitColumnsToContent(QTableView* grid, int nameColumn, int nameLength, int screenPart)
{
    if (!grid) return;
    grid->setProperty(NameColumn, nameColumn);
    grid->setProperty(NameLength, nameLength);
    grid->setProperty(ScreenPart, screenPart);
    watch(grid);
    refit(grid);
}

void fitShownRowHeights(QTableView* grid)
{
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    if (auto* fitter = dynamic_cast<ShownRowsFitter*>(grid->property("orvShownRowsFitter").value<QObject*>()))
        fitter->follow();
    else
        grid->setProperty("orvShownRowsFitter", QVariant::fromValue<QObject*>(new ShownRowsFitter(grid)));
    fitShownRowHeightsNow(grid);
}

void fitShownRowHeightsNow(QTableView* grid)
{
    if (!grid->model()) return;
    QHeaderView* rows = grid->verticalHeader();
    // From the top row shown down, as many rows as a tall screen shows (whatever the grid's own
    // height, which its rows decide in turn).
    const int first = grid->isVisible() ? std::max(0, rows->visualIndexAt(0)) : 0;
    const int columns = grid->model()->columnCount(grid->rootIndex());
    bool changed = false;
    int fitted = 0;
    for (int v = first; v < rows->count() && fitted < MostShownRows; ++v) {
        const int row = rows->logicalIndex(v);
        if (rows->isSectionHidden(row)) continue;
        const int height = std::max(static_cast<const QAbstractItemView*>(grid)->sizeHintForRow(row), rows->sectionSizeHint(row));
        measured += columns;
        if (rows->sectionSize(row) != height) {
            rows->resizeSection(row, height);
            changed = true;
        }
        ++fitted;
    }
    // Taller rows: the window grows to show them where it can (a drop-down sizes itself as it opens).
    if (changed && grid->window()->windowType() != Qt::Popup) refitWindowOf(grid);
}

void boundContentFitting(QTableView* grid)
{
    // A header bounded closer already (to the rows in view alone) keeps its bound.
    for (QHeaderView* header : {grid->horizontalHeader(), grid->verticalHeader()})
        if (header->resizeContentsPrecision() < 0 || header->resizeContentsPrecision() > MostShownRows)
            header->setResizeContentsPrecision(MostShownRows);
}

void fitWhenContentChanges(QAbstractItemView* view, const std::function<void()>& fit)
{
    QAbstractItemModel* model = view->model();
    if (!model) return;
    auto pending = std::make_shared<bool>(false);
    connectContentChanges(model, view, [view, pending, fit] { fitSoon(view, pending, fit); });
}

qint64 cellsMeasured() { return measured; }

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
