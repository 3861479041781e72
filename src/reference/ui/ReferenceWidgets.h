#pragma once
#include "common/KeyFilter.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/TypedText.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>
#include <functional>

class QCloseEvent;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace orv {

class TableRowsModel;

// Small building blocks of the reference-data, vendor and query windows.
namespace refui {

// A grid that is only read: whole rows chosen one at a time, no row numbers, rows 20 pixels high.
QTableWidget* readOnlyGrid(QWidget* parent, const char* name, const QStringList& headers);

// Cell editors of a grid: per column a line edit with a length limit and a key filter, or a list
// of values to pick from that takes no typed key.
class CellEditors : public QStyledItemDelegate {
public:
    struct Column {
        int maxLength = 0;
        std::function<KeyVerdict(int row, QChar key, const QString& text)> keys;
        std::function<QStringList(int row)> picks;   // set: the cell is a drop-down list
        bool typeable = false;                       // the list also takes typed text
    };
    explicit CellEditors(QObject* parent) : QStyledItemDelegate(parent) {}
    void setColumn(int column, Column editor) { m_columns.insert(column, std::move(editor)); }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QHash<int, Column> m_columns;
};

// A grid over a TableRowsModel that writes a changed row when the user leaves it; a row the model
// refuses stays current with its changes. A refused write reports through onRefused (a refusal
// of the database with the message that says the row was not stored and why). Escape (outside a
// cell being typed in) drops the unsaved changes of the current row.
class RowGrid : public QTableView {
    Q_OBJECT
public:
    explicit RowGrid(QWidget* parent = nullptr);
    void setRowsModel(TableRowsModel* model);
    TableRowsModel* rowsModel() const { return m_model; }
    CellEditors* editors() const { return m_editors; }
    // Writes the row being edited; false when it was refused.
    bool commitCurrent();
    // As the window closes: writes the row being edited. A new row the window's checks refuse is
    // dropped without a message, so that the window can always be left; a row the database
    // refuses (now or before) is asked about under title: stored now, discarded, or kept with
    // the window open. False when the window stays open.
    bool closeRows(const QString& title);
    // True while closeRows() tries a new row: the window's checks show no message then.
    bool quiet() const { return m_quiet; }
    std::function<void(const QString& why)> onRefused;
    // Runs after every change of the current cell (row, column).
    std::function<void(int row, int column)> onCellEntered;
    // Runs after Escape dropped the changes of a row.
    std::function<void(int row)> onReverted;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The message of the database's refusal of the model's last commit of row.
    QString refusalMessage(int row) const;
    void takeOpenEditor();

    TableRowsModel* m_model = nullptr;
    CellEditors* m_editors;
    QString m_refusal;   // the database's last refusal of the current row's changes
    bool m_reverting = false;
    bool m_quiet = false;
};

// A window that edits one table in a RowGrid, with a help text and Print, Help and Close buttons.
// A row being edited is written as the window closes (RowGrid::closeRows).
class RowsWindow : public QWidget {
public:
    explicit RowsWindow(QWidget* parent) : QWidget(parent) {}
    TableRowsModel* model() const { return m_model; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // The Print, Help and Close buttons, right-aligned in a row; Print prints the grid under
    // printHeader.
    QHBoxLayout* commandButtons(const QString& printHeader);

    RowGrid* SSDBGrid1 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    TableRowsModel* m_model = nullptr;
};

} // namespace refui
} // namespace orv
