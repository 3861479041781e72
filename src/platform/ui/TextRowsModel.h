#pragma once
#include "data/TextRows.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSet>

namespace orv::ui {

// A grid's model over a large list of texts (TextRows): the rows of a company's accounts or
// contracts shown without an item per cell, each cell's text read from the list as the grid
// paints it. The captions, and whatever else is told of a column's header (setHeaderData), are
// kept by column. The grid shows the list's first columns, one a caption; those after (a name, a
// code that the window needs of the row chosen) are kept but not shown. Cells take no typing; the columns given to setEditableColumns may open an
// editor (a drop-down list the window's delegate makes), which writes through the window.
class TextRowsModel : public QAbstractTableModel {
public:
    // columns: those of the list, at least one a caption.
    TextRowsModel(const QStringList& captions, int columns, QObject* parent);

    const TextRows& rows() const { return m_rows; }
    // The rows of a part read, under those there.
    void appendRows(const TextRows& part);
    void setText(int row, int column, const QString& text);
    // No rows.
    void clearRows();
    void setEditableColumns(const QList<int>& columns) { m_editable = QSet<int>(columns.begin(), columns.end()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;

private:
    TextRows m_rows;
    QList<QHash<int, QVariant>> m_headers;   // by column, by role
    QSet<int> m_editable;
};

} // namespace orv::ui
