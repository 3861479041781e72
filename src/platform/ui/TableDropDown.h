#pragma once

class QComboBox;
class QTableView;

namespace orv::ui {

// Shows a list's drop-down as a table of several columns: whole rows are chosen, and rows carry
// no numbers. Each time it opens, its columns take the width of their headings and entries and
// the drop-down the width of its columns, within the screen (fitPopupToEntries, which wraps the
// entries of long text columns that the screen can not hold on one line). A list whose drop-down is a table
// already keeps it. Returns the table.
QTableView* tableDropDown(QComboBox* list);

} // namespace orv::ui
