#pragma once
#include <QList>
#include <QStringList>

class QAbstractItemView;
class QTableView;
class QTableWidget;

namespace orv::ui {

// Appends a row of texts to a grid, a cell per text up to the grid's columns; the columns in
// rightAligned stand right-aligned. Returns the row's number.
int addGridRow(QTableWidget* grid, const QStringList& cells, const QList<int>& rightAligned = {});

// Rows as high as a line of the grid's font with `air` pixels more, whatever the font: a grid
// sized for its rows keeps them whole in a font of tall lines.
void fitRowsToFont(QTableView* grid, int air);

// The height a grid needs to show its header and the given number of whole rows at the height
// its rows take in its font, frame included: a grid sized by it keeps its rows in any font.
int heightForRows(const QTableView* grid, int rows);

// A grid that asks its layout for the height of all its rows, and for at least `least` whole rows
// (above a sideways scroll bar where its columns may be wider than it): grids stacked in a layout
// share its height as their rows need it, the room left going by their stretch.
void askHeightOfRows(QTableView* grid, int least, bool scrollsSideways);

// A list or grid as tall as the rows it holds and no taller: one row's height while empty, its
// rows up to `least` of them at least once it holds them, all of them where its window has the
// room; the height follows its rows as they come and go. On a desktop's smaller area the window
// then gives the room an empty or short list would keep to the views beside it.
void askHeightOfRowsHeld(QAbstractItemView* view, int least);

} // namespace orv::ui
