/*
 * Serves a list of text rows to Qt views, reading each cell from the list when a view asks for it.
 * Every change to the rows goes through a method that also sends the model signal for it, so
 * attached views stay in step. The number of captions, not the width of the list, decides how many
 * columns views see.
 */
#include "platform/ui/TextRowsModel.h"

#include <algorithm>

namespace orv::ui {

// The list is made at least as wide as the captions, so each shown column has a text to read.
TextRowsModel::TextRowsModel(const QStringList& captions, int columns, QObject* parent)
    : QAbstractTableModel(parent), m_rows(std::max(columns, int(captions.size())))
{
    for (const QString& c : captions) m_headers << QHash<int, QVariant>{{Qt::DisplayRole, c}};
}

void TextRowsModel::appendRows(const TextRows& part)
{
    if (part.isEmpty()) return;
    const int from = int(m_rows.size());
    // Qt takes the last row inclusively: 3 rows added to 10 are announced as 10 to 12. An empty
    // part returned above, as its last row would come before its first.
    beginInsertRows({}, from, from + int(part.size()) - 1);
    m_rows.append(part);
    endInsertRows();
}

void TextRowsModel::setText(int row, int column, const QString& text)
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows.columns()) return;
    m_rows.setText(row, column, text);
    const QModelIndex at = index(row, column);
    Q_EMIT dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
}

void TextRowsModel::clearRows()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

// A valid parent is a cell, and cells of a table have no children.
int TextRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int TextRowsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_headers.size()); }

QVariant TextRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= m_headers.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_rows.text(index.row(), index.column());
}

Qt::ItemFlags TextRowsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (m_editable.contains(index.column())) f |= Qt::ItemIsEditable;
    return f;
}

QVariant TextRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) return section >= 0 && section < m_headers.size() ? m_headers[section].value(role) : QVariant();
    return QAbstractTableModel::headerData(section, orientation, role);   // rows numbered from 1
}

bool TextRowsModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_headers.size()) return false;
    // Setters default to EditRole while headers are painted from DisplayRole; stored under
    // EditRole, a new caption would not show.
    if (role == Qt::EditRole) role = Qt::DisplayRole;
    m_headers[section].insert(role, value);
    Q_EMIT headerDataChanged(orientation, section, section);
    return true;
}

} // namespace orv::ui
