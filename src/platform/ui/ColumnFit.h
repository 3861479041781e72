#pragma once

class QTableView;

namespace orv::ui {

// Sizes a grid's columns to their content and the grid's room: every shown column as wide as its
// caption and its widest cell; the name column (when one is given) at least as wide as a name of
// nameLength characters, and taking the room the grid has left over; check and yes/no columns
// thus stay as narrow as what they show. The grid asks its layout for the width that shows every
// column whole. The columns refit when the grid's cells or captions change, and when this is
// called again (after a filling that told the grid nothing).
void fitColumnsToContent(QTableView* grid, int nameColumn = -1, int nameLength = 0);

// A grid whose columns stand under another's (the totals under their lines): each of its columns
// takes the width the other's column is given, so that they line up.
void followColumns(QTableView* follower, QTableView* leader);
// The grid whose columns the grid follows (nullptr when it follows none).
const QTableView* columnsLeader(const QTableView* grid);

} // namespace orv::ui
