#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class QTableWidget;
class QWidget;

namespace orv {

struct FiscalYearRecord;

// The two-column grid (label, value) of the company and fiscal-year property windows.
QTableWidget* makePropertyGrid(QWidget* parent);

// Fills the grid with the rows (label, value) in one go: the label column, which fits its
// contents, is measured once for all the rows rather than again after every cell.
void fillPropertyGrid(QTableWidget* grid, const QList<std::pair<QString, QString>>& rows);

// The open year's properties as rows (label, value): with `labels` (the year's form texts) the
// labelled settings first, then always the months in fiscal order with their processed flags.
QList<std::pair<QString, QString>> yearPropertyRows(const FiscalYearRecord& year, const QStringList* labels);
// The rows of those that hold a number (a year, a count) rather than a code, a word or a date.
QList<int> yearPropertyNumberRows(const FiscalYearRecord& year, const QStringList* labels);

} // namespace orv
