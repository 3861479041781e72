#pragma once
#include <QList>
#include <QString>
#include <utility>

class QTableWidget;
class QWidget;

namespace orv {

// The two-column grid (label, value) of the company and fiscal-year property windows.
QTableWidget* makePropertyGrid(QWidget* parent);

// Fills the grid with the rows (label, value) in one go: the label column, which fits its
// contents, is measured once for all the rows rather than again after every cell.
void fillPropertyGrid(QTableWidget* grid, const QList<std::pair<QString, QString>>& rows);

} // namespace orv
