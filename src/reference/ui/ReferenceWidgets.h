#pragma once
#include "common/KeyFilter.h"
#include "platform/ui/Leaving.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/TypedText.h"
#include "platform/ui/UnsavedEntry.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>
#include <functional>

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
// refuses (the window's checks, a number cell without a number, the database) stays current with
// its changes, and the refusal reports through onRefused. Escape (outside a cell being typed in)
// drops the unsaved changes of the current row. As its window is left, the grid tells the close
// path what it holds (unsavedRow, storeRow, dropRow).
class RowGrid : public QTableView {
    Q_OBJECT
public:
    explicit RowGrid(QWidget* parent = nullptr);
    void setRowsModel(TableRowsModel* model);
    TableRowsModel* rowsModel() const { return m_model; }
    CellEditors* editors() const { return m_editors; }
    // Writes the row being edited; false when it was refused.
    bool commitCurrent();

    // The row typed in and not stored ("The new currency 07", "The changes to currency 079"),
    // with the message of its last refusal; nothing when every row is stored.
    ui::Unsaved unsavedRow();
    // Writes that row without a message of its own: empty when stored (or nothing was held),
    // else the message of the refusal.
    QString storeRow();
    // Drops the changes of that row.
    void dropRow();

    std::function<void(const QString& why)> onRefused;
    // Runs after every change of the current cell (row, column).
    std::function<void(int row, int column)> onCellEntered;
    // Runs after Escape dropped the changes of a row.
    std::function<void(int row)> onReverted;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The message of the model's refusal of its last commit of row.
    // "Currency 079 was not stored." / "The changes to currency 079 were not stored."
    QString notStoredSentence(int row) const;
    // The last refusal of the row as the close path shows it: the row named first.
    QString namedRefusal(int row) const;
    QString refusalMessage(int row) const;
    // Keeps the refusal of the row's last commit with its cause.
    void keepRefusal(int row);
    // The row's place and texts as one text: what a refusal of it is kept with.
    QString rowTexts(int row) const;
    // The row holding changes not stored: the current one, else (while a refused row is made
    // current again) the first changed one; -1 when none.
    int heldRow() const;
    void takeOpenEditor();

    TableRowsModel* m_model = nullptr;
    CellEditors* m_editors;
    // The last refusal of the held row's changes, with its cause (asked again as it holds now).
    mutable ui::Refusal m_refusal;
};

// A window that edits one table in a RowGrid, with a help text and Print, Help and Close buttons.
// Leaving it, the row being edited is written; a row refused (now or before) is asked about.
class RowsWindow : public QWidget, public ui::Leavable {
public:
    explicit RowsWindow(QWidget* parent) : QWidget(parent) {}
    TableRowsModel* model() const { return m_model; }

    ui::Unsaved unsaved() override { return SSDBGrid1->unsavedRow(); }
    QString storeUnsaved() override { return SSDBGrid1->storeRow(); }
    void dropUnsaved() override { SSDBGrid1->dropRow(); }
    // The currencies and the economic indexes are the program's, whatever year is open.
    StoresInto storesInto() const override { return StoresInto::Program; }

protected:
    // The Print, Help and Close buttons, right-aligned in a row; Print prints the grid under
    // printHeader.
    QHBoxLayout* commandButtons(const QString& printHeader);

    RowGrid* SSDBGrid1 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    TableRowsModel* m_model = nullptr;
};

} // namespace refui
} // namespace orv
