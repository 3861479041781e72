#pragma once
#include <QList>
#include <QStringList>

class QTableWidget;

namespace orv::ui {

// Appends a row of texts to a grid, a cell per text up to the grid's columns; the columns in
// rightAligned stand right-aligned. Returns the row's number.
int addGridRow(QTableWidget* grid, const QStringList& cells, const QList<int>& rightAligned = {});

} // namespace orv::ui
