#pragma once

class QComboBox;
class QTableView;

namespace orv::ui {

// Shows a list's drop-down as a table of several columns: whole rows are chosen, and rows carry
// no numbers. A list whose drop-down is a table already keeps it. Returns the table.
QTableView* tableDropDown(QComboBox* list);

} // namespace orv::ui
