/*
 * Supplies the grids and command buttons of the table windows, above all an editable grid that
 * stores row by row. Typed text goes from the cell editor into the row model, where the row stays
 * dirty until a commit succeeds or a revert drops it. Moving to another row commits the row left;
 * the close path reaches the same commit through unsavedRow, storeRow and dropRow. A failed commit
 * is kept in m_refusal together with the texts of its row, and a later commit or revert clears it.
 */
#include "reference/ui/ReferenceWidgets.h"

#include "data/Session.h"
#include "platform/ui/DialogKeys.h"
#include "platform/Desktop.h"
#include "platform/ui/GridPrinter.h"
#include "platform/ui/PopupWidth.h"
#include "platform/ui/RecordChoice.h"
#include "platform/ui/TypedText.h"
#include "platform/ui/UnsavedEntry.h"
#include "reference/TableRowsModel.h"
#include "platform/ui/TabChain.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace orv::refui {

QTableWidget* readOnlyGrid(QWidget* parent, const char* name, const QStringList& headers)
{
    auto* g = new QTableWidget(0, int(headers.size()), parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setHorizontalHeaderLabels(headers);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(20);
    return g;
}

// ---- cell editors

QWidget* CellEditors::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A column never given to setColumn yields a default Column here, so its cells get the
    // delegate's usual editor with no limit and no filter.
    const Column column = m_columns.value(index.column());
    const int row = index.row();
    if (column.picks) {
        auto* list = new QComboBox(parent);
        ui::fitPopupToEntries(list);
        list->addItems(column.picks(row));
        list->setEditable(column.typeable);
        if (column.typeable) return list;
        // A picked value takes no typed key.
        ui::dropKeys(list, [](int key) {
            // True drops the key. The arrows, Tab, Enter and Escape pass, so that the list can
            // still be moved through, left or cancelled; a letter would otherwise jump to an entry
            // that starts with it.
            return key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Tab && key != Qt::Key_Backtab &&
                   key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape && key != Qt::Key_Left &&
                   key != Qt::Key_Right;
        });
        return list;
    }
    // The base class picks the editor by the type of the cell's value, so the length limit and key
    // filter below apply where it makes a line edit.
    QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (column.maxLength > 0) edit->setMaxLength(column.maxLength);
        if (column.keys) {
            // createEditor is const, while emitting the delegate's signals needs a non-const
            // object.
            auto* self = const_cast<CellEditors*>(this);
            ui::TypedKeyOptions options;
            options.moveOn = [self, edit] {
                // On to the next cell, as the Tab key moves on in the grid.
                Q_EMIT self->commitData(edit);
                // Closing comes after commitData: the view first writes the text to the model,
                // then removes the editor and opens the next cell. Reversed, the text typed would
                // be lost.
                Q_EMIT self->closeEditor(edit, QAbstractItemDelegate::EditNextItem);
            };
            ui::filterTypedKeys(
                edit, [keys = column.keys, row](QChar c, const QString& text) { return keys(row, c, text); },
                std::move(options));
        }
    }
    return w;
}

void CellEditors::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        const QString text = index.data(Qt::EditRole).toString();
        // A value missing from the list gives -1, which shows a pick-only list with nothing
        // chosen; an editable list shows the value as text all the same.
        const int i = list->findText(text);
        list->setCurrentIndex(i);
        if (list->isEditable()) list->setEditText(text);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void CellEditors::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        // A pick-only list with nothing chosen writes nothing, so a cell value outside the list
        // survives its editor being opened and closed.
        if (list->isEditable() || list->currentIndex() >= 0) model->setData(index, list->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

// ---- grid

RowGrid::RowGrid(QWidget* parent) : QTableView(parent), m_editors(new CellEditors(this))
{
    setItemDelegate(m_editors);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    verticalHeader()->setDefaultSectionSize(22);
}

void RowGrid::setRowsModel(TableRowsModel* model)
{
    // The grid commits and reverts through m_model, so a model has to be set here and not through
    // setModel alone. Neither pointer takes ownership.
    m_model = model;
    setModel(model);
}

void RowGrid::takeOpenEditor()
{
    // Text in an open editor is not in the model yet, so the row may not count as dirty. Callers
    // run this before they look for a changed row or commit one.
    if (state() != QAbstractItemView::EditingState) return;
    // The view places its cell editors directly in the viewport, so the visible child there is the
    // open one. NoHint closes it without moving to another cell.
    for (QWidget* editor : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (editor->isVisible()) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
            break;
        }
}

QString RowGrid::notStoredSentence(int row) const
{
    const QString key = m_model->text(row, 0).trimmed();
    // The row by the name its window gives it ("Currency 079"), else by its key.
    const QString name = m_model->rowName ? m_model->rowName(row) : key;
    if (m_model->rowName && !key.isEmpty())
        return m_model->isAddRow(row) ? name + " was not stored."
                                      : "The changes to " + name.left(1).toLower() + name.mid(1) + " were not stored.";
    return m_model->isAddRow(row) || key.isEmpty() ? QStringLiteral("The new row was not stored.")
                                                   : "The changes to " + key + " were not stored.";
}

QString RowGrid::refusalMessage(int row) const
{
    const std::optional<DbError>& e = m_model->lastDbError();
    // A duplicate key is told by the key typed, as the model words it; nothing else is refused
    // by the database.
    if (!e || e->isDuplicateKey())
        return m_model->lastError().isEmpty() ? QStringLiteral("The row was not stored.") : m_model->lastError();
    return e->message(notStoredSentence(row), refusedEditKept());
}

bool RowGrid::commitCurrent()
{
    takeOpenEditor();
    // Without a model or a current cell there is nothing to refuse, so the caller may go on.
    if (!m_model || !currentIndex().isValid()) return true;
    const int row = currentIndex().row();
    if (m_model->commit(row)) {
        m_refusal.clear();
        return true;
    }
    // Kept before onRefused runs, because the message handed over is read back from m_refusal.
    keepRefusal(row);
    if (onRefused) onRefused(m_refusal.message());
    return false;
}

int RowGrid::heldRow() const
{
    if (!m_model) return -1;
    const QModelIndex at = currentIndex();
    if (at.isValid() && m_model->isDirty(at.row())) return at.row();
    // If leaving row 4 for row 6 was refused, row 6 can be current for a moment; the scan then
    // still finds row 4.
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (m_model->isDirty(row)) return row;
    return -1;
}

ui::Unsaved RowGrid::unsavedRow()
{
    // Taken first so that a cell still being typed in counts as a change.
    takeOpenEditor();
    const int row = heldRow();
    if (row < 0) return {};
    const QString key = m_model->text(row, 0).trimmed();
    QString name = m_model->rowName ? m_model->rowName(row) : key;
    name = name.left(1).toLower() + name.mid(1);
    ui::Unsaved held;
    if (m_model->isAddRow(row))
        held.what = (m_model->rowName && !key.isEmpty() ? "The new " + name : QStringLiteral("The new row")) +
                    " has not been stored.";
    else
        held.what = "The changes to " + (name.isEmpty() ? QStringLiteral("the row") : name) + " have not been stored.";
    held.refusal = namedRefusal(row);
    return held;
}

QString RowGrid::storeRow()
{
    takeOpenEditor();
    // Works on the held row, which need not be the current one, and does not call onRefused: the
    // returned text is the caller's to show.
    const int row = heldRow();
    if (row < 0) return {};
    if (m_model->commit(row)) {
        m_refusal.clear();
        return {};
    }
    keepRefusal(row);
    return namedRefusal(row);
}

void RowGrid::keepRefusal(int row)
{
    // Reads the model's last errors, so it has to follow the failed commit directly. A duplicate
    // key is kept without its database error, like a refusal of the model's own checks.
    const std::optional<DbError>& e = m_model->lastDbError();
    if (e && !e->isDuplicateKey())
        m_refusal.refused(refusalMessage(row), *e, rowTexts(row));
    else
        m_refusal.refused(refusalMessage(row), rowTexts(row));
}

QString RowGrid::rowTexts(int row) const
{
    // The row number leads, so equal texts in two rows still differ. The separator is a control
    // character, which keeps cells AB and C apart from A and BC.
    QStringList texts{QString::number(row)};
    for (int c = 0; c < m_model->columnCount(); ++c) texts << m_model->text(row, c);
    return texts.join(QChar(0x1f));
}

QString RowGrid::namedRefusal(int row) const
{
    // A refusal of the window's own checks says why, not which row: the close path's question
    // names the row first.
    const QString notStored = notStoredSentence(row);
    // Asked with the row's present texts, built by the same rowTexts that keepRefusal used; the
    // two must stay in the same form to be comparable.
    const QString refusal = m_refusal.now(rowTexts(row));
    // A message that already opens with the row's sentence is not given it twice, and an empty one
    // stays empty.
    return refusal.isEmpty() || refusal.startsWith(notStored) ? refusal : notStored + "\r\n" + refusal;
}

void RowGrid::dropRow()
{
    const int row = heldRow();
    if (row >= 0) m_model->revertRow(row);
    m_refusal.clear();
}

void RowGrid::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex at = currentIndex();
    // Escape reverts when the current row is dirty and no cell is being edited; otherwise the key
    // takes its usual course through the base class.
    if (event->key() == Qt::Key_Escape && m_model && at.isValid() && state() != QAbstractItemView::EditingState &&
        m_model->isDirty(at.row())) {
        m_model->revertRow(at.row());
        m_refusal.clear();
        if (onReverted) onReverted(at.row());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void RowGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Moving from column 1 to 2 of row 4 commits nothing; moving from row 4 to row 5 commits row 4
    // if it is dirty. No commit starts while a choice on this grid is held.
    if (m_model && !ui::choiceHeld(this) && previous.isValid() && current.row() != previous.row() &&
        m_model->isDirty(previous.row())) {
        // The refused row stays the current one, put back once the click that left it has done
        // its own selecting.
        const bool committed = ui::settleChoice(
            this,
            [this, previous] {
                if (m_model->commit(previous.row())) {
                    m_refusal.clear();
                    return true;
                }
                keepRefusal(previous.row());
                if (onRefused) onRefused(m_refusal.message());
                return false;
            },
            [this, previous](bool committed) {
                // The index is made anew from row and column, since a QModelIndex should not be
                // relied on after the model has changed.
                if (!committed) setCurrentIndex(m_model->index(previous.row(), previous.column()));
            });
        // The cell moved to is not reported as entered when the row left was refused, because that
        // row becomes current again.
        if (!committed) return;
    }
    if (onCellEntered && current.isValid()) onCellEntered(current.row(), current.column());
}

QHBoxLayout* RowsWindow::commandButtons(const QString& printHeader)
{
    QPushButton* print = button(this, "cmdprint", "&Print");
    QPushButton* help = button(this, "Cmdhelp", "&Help");
    QPushButton* exit = button(this, "Cmdexit", "&Close");
    ui::setDialogKeys(this, nullptr, nullptr, exit);   // Escape closes the window
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {print, help, exit}) buttons->addWidget(b);
    // printHeader is captured by value because the click comes after this function has returned.
    // The grid is looked up at the click, so SSDBGrid1 may be created after the buttons but must
    // exist by then.
    connect(print, &QPushButton::clicked, this, [this, printHeader] {
        ui::GridPrinter::print(*SSDBGrid1, {ui::GridPrinter::header(printHeader), ui::GridPrinter::footer("Printed ")},
                               this);
    });
    connect(help, &QPushButton::clicked, this, [] { desktop().showHelp(session().helpFile, 0); });
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    // The layout has no parent yet; the caller adds it to a layout of the window, which then owns
    // it.
    return buttons;
}

} // namespace orv::refui
