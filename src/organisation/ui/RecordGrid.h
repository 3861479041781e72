#pragma once
#include "data/DbError.h"

#include <QTableWidget>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "data/DbError.h"

namespace orv::org {

// A grid bound to the rows of one table of the open fiscal-year database: one grid row per
// table row (in the order asked), the listed fields as columns, and, when adding is allowed, a
// new row at the end for typing a new record. A changed or new row is written when the user
// leaves it, after beforeUpdate has accepted it; a refused row stays current and in edit. Escape
// (with no cell editor open) drops the unstored changes of the row. A character typed on a cell
// that takes no edit does nothing.
class RecordGrid : public QTableWidget {
public:
    struct Column {
        QString field;
        QString caption;
        int maxLength = 0;   // 0: no limit
    };

    explicit RecordGrid(QWidget* parent = nullptr);

    void bind(const QString& table, const QList<Column>& columns, const QString& orderBy, bool allowAdd,
              const QVariantMap& newRowValues = {});
    void reload();

    bool isNewRow(int row) const { return m_allowAdd && row == rowCount() - 1; }
    QString text(int row, int column) const;
    void setText(int row, int column, const QString& text);

    // Writes the row being edited, if any; false when beforeUpdate refused it or the write failed.
    bool commit();
    // The row whose changes are not stored yet (what is typed in an open cell editor counts), or
    // -1 when every row is as stored.
    int unsavedRow();
    // Drops the unstored changes of a row: the new row is emptied, a stored row shows its stored
    // values again.
    void discardRow(int row);
    // Deletes a stored row from the table and the grid.
    bool deleteRow(int row);

    // Called before a changed or new row is written; false cancels the write.
    std::function<bool(int row)> beforeUpdate;
    // Called for each grid row after it was filled (and for the new row), to set its cells' rights.
    std::function<void(int row)> onRowLoaded;
    // The typed characters a column takes: accept(row, character), Backspace as character 8.
    void setKeyFilter(int column, std::function<bool(int row, QChar c)> accept);
    // A column whose editor the window makes itself (lists in cells); nullptr: a line edit.
    void setEditorFactory(int column, std::function<QWidget*(int row, QWidget* parent)> make);

    // Called for every key pressed in the grid or in a cell's text editor (editing true) before
    // it acts; returns the key to act on: the same, another one, or 0 to swallow it.
    std::function<int(int row, int column, int key, bool editing)> onKeyDown;

    // Called when the table refuses a write of a row (a duplicate key, a locked file) with the error.
    std::function<void(int row, const DbError& error)> onWriteError;
    // The error of the last failed write or delete, for the caller's message; null before any.
    const DbError* lastError() const { return m_lastError ? &*m_lastError : nullptr; }
    // The database's refusal of the last write of the unsaved row; empty when it was not refused
    // (or was stored or dropped since). It stops holding once its value or its cause goes: a value
    // typed into the row since, a file another program held and has let go since.
    const std::optional<DbError>& refusal();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString& search) override;

private:
    void addNewRow();
    void takeOpenEditor();
    void rowLeft(int current, int previous);
    bool writeRow(int row);

    QString m_table;
    QList<Column> m_columns;
    QString m_orderBy;
    bool m_allowAdd = false;
    QVariantMap m_newRowValues;
    QList<qint64> m_rowIds;
    QList<QStringList> m_storedTexts;   // each row's fields as stored (empty for the new row)
    int m_dirtyRow = -1;
    bool m_loading = false;
    std::optional<DbError> m_lastError;
    std::optional<DbError> m_refusal;
    friend class RecordGridDelegate;
    QHash<int, std::function<bool(int, QChar)>> m_filters;
    QHash<int, std::function<QWidget*(int, QWidget*)>> m_factories;
};

} // namespace orv::org
