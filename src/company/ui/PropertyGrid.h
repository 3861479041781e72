#pragma once
class QTableWidget;
class QWidget;

namespace orv {

// The two-column grid (label, value) of the company and fiscal-year property windows.
QTableWidget* makePropertyGrid(QWidget* parent);

} // namespace orv
