#pragma once
#include <QList>
#include <QtGlobal>

#include <functional>

class QAbstractItemModel;
class QAbstractItemView;
class QModelIndex;
class QTableView;

namespace orv::ui {

// The fitting of every grid of the program. A grid is measured on a bounded sample of its rows,
// never on all of them: the rows it shows (its first rows, as many as a screen holds, while it is
// not shown), the rows of the longest texts of the column, and the caption; an amount column
// (fitAmountColumns) by the widest amount of its range instead of its cells. A grid of a thousand
// rows and one of four hundred thousand thus take the same time to fit, and the fitting runs once
// its rows are in (once a turn of the event loop), never for each row added.

// The rows the grid shows, from its top row down as far as its height (or a screen's) reaches.
QList<int> shownRows(const QTableView* grid);

// The rows of the longest texts of a model's column (by their number of characters, at most eight),
// the longest first, looking at every step-th row and leaving out those skipped.
QList<int> longestTextRows(const QAbstractItemModel* model, int column, const QModelIndex& root, int step,
                           const std::function<bool(int)>& skipped = {});

// The rows a column is measured on: those the grid shows and those of the column's longest texts.
QList<int> sampleRows(const QTableView* grid, int column);

// The width a column needs for its caption and the sample of its cells.
int columnContentWidth(const QTableView* grid, int column);

// Sizes the shown columns given (all of them when empty) to columnContentWidth, now: a window
// calls it once its rows are in, and again when it replaced them.
void fitColumnWidths(QTableView* grid, const QList<int>& columns = {});

// Sizes a grid's columns to their content and the grid's room: every shown column as wide as its
// caption and its widest cell; the name column (when one is given) at least as wide as a name of
// nameLength characters, and taking the room the grid has left over; check and yes/no columns
// thus stay as narrow as what they show. The grid asks its layout for the width that shows every
// column whole. The columns refit once the grid's cells or captions changed (once however many
// rows came in the same turn of the event loop), and when this is called again (after a filling
// that told the grid nothing). The width asked for is at most half the program's screen, or the
// screenPart-th of it for a grid that shares its window's width with more (a third for a list
// beside two columns of fields).
void fitColumnsToContent(QTableView* grid, int nameColumn = -1, int nameLength = 0, int screenPart = 2);

// Rows as tall as their content (texts wrapped onto several lines), fitted over the rows the grid
// shows (from its top row, as many as a tall screen shows): those rows now, and the rows that come
// into view as the grid scrolls, grows, or its content or column widths change. Rows never near
// the view keep the grid's default height.
void fitShownRowHeights(QTableView* grid);
// The rows the grid shows fitted to their content now (after a filling, before a measure of the
// grid's height).
void fitShownRowHeightsNow(QTableView* grid);

// A column or row header left to size its sections to their content (ResizeToContents) measures
// the sample's number of rows (or columns), the shown ones first, rather than a thousand of them.
void boundContentFitting(QTableView* grid);

// Calls fit once the changes of a view's content in one turn of the event loop are all in (rows
// added, cells or captions changed, the model reset): a view fitted to its entries (a list as wide
// as its widest entry) refits once however many entries came.
void fitWhenContentChanges(QAbstractItemView* view, const std::function<void()>& fit);

// How many cells the fitting has measured since the program started: the guard of the grids'
// layout work (it must not grow with their rows).
qint64 cellsMeasured();

// A grid whose columns stand under another's (the totals under their lines): each of its columns
// takes the width the other's column is given, so that they line up.
void followColumns(QTableView* follower, QTableView* leader);
// The grid whose columns the grid follows (nullptr when it follows none).
const QTableView* columnsLeader(const QTableView* grid);

} // namespace orv::ui
