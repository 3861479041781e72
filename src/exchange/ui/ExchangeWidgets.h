#pragma once
#include "platform/ui/NamedWidget.h"
#include "platform/ui/TypedText.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace orv::exchange {

// Small building blocks of the import and export windows.

// A read-only list grid with the given column captions.
QTableWidget* listGrid(QWidget* parent, const char* name, const QStringList& headers);
// Makes the grid's rows the texts of the items, one row each (cellsOf(item) gives its texts):
// the rows are made at once and drawn once, however many there are. The columns in rightAligned
// (amounts) stand right-aligned.
void setGridRows(QTableWidget* grid, const QList<QStringList>& rows, const QList<int>& rightAligned = {});
template <class T, class F>
void setGridRows(QTableWidget* grid, const QList<T>& items, F cellsOf, const QList<int>& rightAligned = {})
{
    QList<QStringList> rows;
    rows.reserve(items.size());
    for (const T& item : items) rows << cellsOf(item);
    setGridRows(grid, rows, rightAligned);
}

// The typed keys of the import and export windows: Ctrl with a key is a shortcut, not typing.
inline constexpr Qt::KeyboardModifiers kExchangeShortcuts = Qt::ControlModifier;

} // namespace orv::exchange
