#pragma once

class QAbstractItemView;

namespace orv::ui {

// A list made to show fewer entries than it holds, as a list box one entry high that is stepped
// through with the arrow keys: its height set to `rows` entries, and kept with the list so that
// a check of layouts asking a few whole entries of every list knows it was meant so.
void showRows(QAbstractItemView* list, int rows);

// The entries the list was made to show (0 when showRows did not size it).
int rowsShownByDesign(const QAbstractItemView* list);

} // namespace orv::ui
