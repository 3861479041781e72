#pragma once
#include "data/DbError.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace orv {

class Statement;

// The rows of one table of a database file as an editable grid model: one grid row per table row
// in the order asked, the listed fields as columns, and, when adding is allowed, an empty row at
// the end for a new record. Cells hold the text the user sees and types; a changed or new row is
// written when commit() is called for it (the grid calls it when the user leaves the row), after
// beforeUpdate has accepted it. Values reach the database as bound parameters.
class TableRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Kind { Text, Amount, Number };
    struct Column {
        QString field;
        QString caption;
        Kind kind = Kind::Text;
    };

    TableRowsModel(const QString& databaseFile, const QString& table, const QList<Column>& columns,
                   const QString& orderBy, bool allowAdd, QObject* parent = nullptr);

    // Reads the rows again (pending changes are dropped).
    void reload();

    bool isAddRow(int row) const { return m_allowAdd && row == int(m_rows.size()) - 1; }
    bool isDirty(int row) const { return row >= 0 && row < m_rows.size() && m_rows[row].dirty; }
    QString text(int row, int column) const;
    // Changes a cell as typing would: the row becomes changed and afterChange runs.
    void setText(int row, int column, const QString& text);
    // Changes a cell without running afterChange (values a handler fills in); unless
    // markChanged, the row does not count as changed by it.
    void putText(int row, int column, const QString& text, bool markChanged = true);

    // Writes the row when it was changed; false when beforeUpdate refused it, a number cell holds
    // no number or the database refused it (lastError() then tells why).
    bool commit(int row);
    // Drops the unsaved changes of a row: the add row is emptied, a stored row reads its stored
    // values again.
    void revertRow(int row);
    // Deletes a stored row from the table and the grid.
    bool removeStoredRow(int row);
    const QString& lastError() const { return m_lastError; }
    // The database's refusal of the last commit() (a locked file, a full disk...); empty when the
    // last commit was stored or refused by the window's own checks.
    const std::optional<DbError>& lastDbError() const { return m_lastDbError; }
    const QList<Column>& columns() const { return m_columns; }

    // Hooks of the window. beforeUpdate checks a row before it is written: empty when it may be,
    // else why not, in the user's words (lastError() then holds it; the grid says it). A check that
    // could not read the database refuses the row with that error (lastDbError()).
    std::function<QString(int row)> beforeUpdate;
    std::function<void(int row, int column)> afterChange;
    std::function<bool(int row, int column)> editable;
    std::function<QString(int row, int column)> shownText;
    std::function<Qt::Alignment(int column)> alignment;
    // The row as messages name it by its key ("Currency 001"); without it, "The row".
    std::function<QString(int row)> rowName;

    // Number texts in the session's format, as cells hold them.
    static QString numberText(double value);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setCaption(int column, const QString& caption);
    // The columns that identify a stored row (StoredKeyRole); until set the model tells nothing.
    void setKeyColumns(const QList<int>& columns) { m_keyColumns = columns; }

private:
    struct Row {
        qint64 id = -1;
        QStringList cells;
        QStringList stored;   // the cells as last read or stored: what dropping a change brings back
        bool dirty = false;
    };
    void appendAddRow();
    // The texts of the stored values read, by column and stored bytes.
    using CellTexts = QList<QHash<QByteArray, QString>>;
    static constexpr qsizetype KeptTextsAColumn = 1000;
    QStringList readCells(const Statement& rows, CellTexts& texts) const;

    QString m_databaseFile;
    QString m_table;
    QList<Column> m_columns;
    QString m_orderBy;
    bool m_allowAdd;
    QList<Row> m_rows;
    QString m_lastError;
    std::optional<DbError> m_lastDbError;
    std::optional<QList<int>> m_keyColumns;
};

} // namespace orv
