#pragma once
// How a grid tells which of its columns identify a stored row (a code, a number, an ID that other
// rows refer to or that must stay unique): its model answers headerData(column, Qt::Horizontal,
// StoredKeyRole) with true for such a column and false for the others. A grid that takes typing
// tells it for every column, so that the checks over every grid know what each column holds.
#include <QAbstractItemModel>
#include <QList>
#include <optional>

namespace orv {

inline constexpr int StoredKeyRole = Qt::UserRole + 90;

// Whether the column identifies a stored row; nullopt when the model does not tell.
inline std::optional<bool> storedKeyColumn(const QAbstractItemModel& model, int column)
{
    const QVariant v = model.headerData(column, Qt::Horizontal, StoredKeyRole);
    if (!v.isValid()) return std::nullopt;
    return v.toBool();
}

// Makes a model that keeps header data (a table widget's, a standard item model) tell its key
// columns, and that its other columns are none; columns added later tell nothing until marked
// again. A caption the model made up (a column's number) stays shown.
inline void markStoredKeys(QAbstractItemModel& model, const QList<int>& keyColumns)
{
    for (int c = 0; c < model.columnCount(); ++c) {
        const QVariant caption = model.headerData(c, Qt::Horizontal, Qt::DisplayRole);
        model.setHeaderData(c, Qt::Horizontal, keyColumns.contains(c), StoredKeyRole);
        if (model.headerData(c, Qt::Horizontal, Qt::DisplayRole) != caption)
            model.setHeaderData(c, Qt::Horizontal, caption, Qt::DisplayRole);
    }
}

} // namespace orv
