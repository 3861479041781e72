#include "organisation/ui/RecordGrid.h"

#include "data/DbError.h"
#include "data/FileHeld.h"
#include "data/Values.h"
#include "organisation/YearTableRows.h"
#include "organisation/ui/OrgWidgets.h"
#include "platform/ui/RecordChoice.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace orv::org {

namespace {

// Hands the keys pressed in a cell's editor to the grid's key-down rule first.
class EditorKeyFilter : public QObject {
public:
    EditorKeyFilter(QObject* parent, RecordGrid* grid, int row, int column)
        : QObject(parent), m_grid(grid), m_row(row), m_column(column)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && m_grid->onKeyDown) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (m_grid->onKeyDown(m_row, m_column, key->key(), true) == 0) return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    RecordGrid* m_grid;
    int m_row;
    int m_column;
};

} // namespace

class RecordGridDelegate : public QStyledItemDelegate {
public:
    explicit RecordGridDelegate(RecordGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row(), col = index.column();
        if (auto make = m_grid->m_factories.value(col)) {
            if (QWidget* w = make(row, parent)) return w;   // lists keep their own keys
        }
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        if (w) w->installEventFilter(new EditorKeyFilter(w, m_grid, row, col));
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            const int max = m_grid->m_columns.value(col).maxLength;
            if (max > 0) e->setMaxLength(max);
            if (auto accept = m_grid->m_filters.value(col))
                ui::filterTypedKeys(e, ui::acceptWhen([accept, row](QChar c, const QString&) { return accept(row, c); }),
                                    {kOrgShortcuts});
        }
        return w;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const QString text = index.data().toString();
            // A value not in the list shows no entry: passing the cell chooses nothing.
            const int i = combo->findData(text);
            combo->setCurrentIndex(i);
            if (i < 0 && combo->isEditable()) combo->setEditText(text);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            if (combo->currentIndex() < 0 && !combo->isEditable()) return;   // nothing chosen
            const QVariant data = combo->currentData();
            model->setData(index, data.isValid() ? data.toString() : combo->currentText());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    RecordGrid* m_grid;
};

RecordGrid::RecordGrid(QWidget* parent) : QTableWidget(parent)
{
    setItemDelegate(new RecordGridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    verticalHeader()->setDefaultSectionSize(22);
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_loading) return;
        // A value typed is another value than the one refused: nobody refused it yet.
        m_dirtyRow = item->row();
        m_refusal.reset();
    });
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previous, int) { rowLeft(row, previous); });
}

void RecordGrid::bind(const QString& table, const QList<Column>& columns, const QString& orderBy, bool allowAdd,
                      const QVariantMap& newRowValues)
{
    m_table = table;
    m_columns = columns;
    m_orderBy = orderBy;
    m_allowAdd = allowAdd;
    m_newRowValues = newRowValues;
    setColumnCount(int(columns.size()));
    QStringList captions;
    for (const Column& c : columns) captions << c.caption;
    setHorizontalHeaderLabels(captions);
    reload();
}

void RecordGrid::reload()
{
    m_loading = true;
    setRowCount(0);
    m_rowIds.clear();
    m_storedTexts.clear();
    QStringList fields;
    for (const Column& c : m_columns) fields << c.field;
    for (const YearTableRow& stored : yeartable::rows(m_table, fields, m_orderBy)) {
        const int r = rowCount();
        insertRow(r);
        m_rowIds << stored.rowId;
        m_storedTexts << stored.texts;
        for (int c = 0; c < m_columns.size(); ++c) setItem(r, c, new QTableWidgetItem(stored.texts[c]));
    }
    m_loading = false;
    // The new row is added before the stored rows take their rights: until then the last stored
    // row would count as the new row and its key would take edits.
    if (m_allowAdd) addNewRow();
    // The cells' rights are part of the loading, not a change by the user.
    m_loading = true;
    for (int r = 0; r < rowCount() - (m_allowAdd ? 1 : 0); ++r)
        if (onRowLoaded) onRowLoaded(r);
    m_loading = false;
    m_dirtyRow = -1;
    m_refusal.reset();
}

void RecordGrid::addNewRow()
{
    m_loading = true;
    const int r = rowCount();
    insertRow(r);
    m_rowIds << -1;
    m_storedTexts << QStringList();
    for (int c = 0; c < m_columns.size(); ++c) setItem(r, c, new QTableWidgetItem(QString()));
    if (onRowLoaded) onRowLoaded(r);
    m_loading = false;
}

QString RecordGrid::text(int row, int column) const
{
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

void RecordGrid::setText(int row, int column, const QString& text)
{
    if (QTableWidgetItem* it = item(row, column)) it->setText(text);
}

void RecordGrid::rowLeft(int current, int previous)
{
    if (ui::choiceHeld(this) || previous < 0 || previous == current || previous != m_dirtyRow) return;
    // The refused row stays the current one, put back once the click that left it has done its
    // own selecting.
    ui::settleChoice(this, [this, previous] { return writeRow(previous); }, [this, previous](bool written) {
        if (!written) setCurrentCell(previous, qMax(0, currentColumn()));
    });
}

void RecordGrid::takeOpenEditor()
{
    if (state() != QAbstractItemView::EditingState) return;
    // Take what is typed in the open editor (a visible child of the viewport).
    for (QWidget* editor : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (editor->isVisible()) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
            break;
        }
}

bool RecordGrid::commit()
{
    takeOpenEditor();
    if (m_dirtyRow < 0) return true;
    return writeRow(m_dirtyRow);
}

int RecordGrid::unsavedRow()
{
    takeOpenEditor();
    return m_dirtyRow;
}

void RecordGrid::discardRow(int row)
{
    if (row < 0 || row >= rowCount()) return;
    const QStringList texts = m_storedTexts.value(row);   // empty for the new row
    m_loading = true;
    for (int c = 0; c < m_columns.size(); ++c) setText(row, c, texts.value(c));
    if (onRowLoaded) onRowLoaded(row);
    m_loading = false;
    if (m_dirtyRow == row) {
        m_dirtyRow = -1;
        m_refusal.reset();
    }
}

bool RecordGrid::writeRow(int row)
{
    m_lastError.reset();
    if (beforeUpdate && !beforeUpdate(row)) return false;
    QStringList fields;
    QVariantList values;
    QStringList texts;
    for (int c = 0; c < m_columns.size(); ++c) {
        fields << m_columns[c].field;
        texts << storedText(text(row, c));
        values << texts.last();
    }
    try {
        if (m_rowIds.value(row, -1) < 0) {
            for (auto it = m_newRowValues.constBegin(); it != m_newRowValues.constEnd(); ++it) {
                fields << it.key();
                values << it.value();
            }
            m_rowIds[row] = yeartable::add(m_table, fields, values);
            m_storedTexts[row] = texts;
            m_dirtyRow = -1;
            if (isNewRow(row)) addNewRow();
        } else {
            yeartable::store(m_table, m_rowIds[row], fields, values);
            m_storedTexts[row] = texts;
            m_dirtyRow = -1;
        }
    } catch (const DbError& e) {
        m_lastError = e;
        m_refusal = e;
        if (onWriteError) onWriteError(row, e);
        return false;
    }
    m_refusal.reset();
    // The stored row's cells take their rights again (a new row's key is now locked); that is no
    // change by the user.
    m_loading = true;
    if (onRowLoaded) onRowLoaded(row);
    m_loading = false;
    return true;
}

const std::optional<DbError>& RecordGrid::refusal()
{
    if (m_refusal && heldFileError(*m_refusal) && !fileHeldNow(m_refusal->file())) m_refusal.reset();
    return m_refusal;
}

bool RecordGrid::deleteRow(int row)
{
    if (row < 0 || row >= rowCount() || isNewRow(row)) return false;
    const qint64 id = m_rowIds.value(row, -1);
    try {
        if (id >= 0) yeartable::remove(m_table, id);
    } catch (const DbError& e) {
        m_lastError = e;
        return false;
    }
    if (m_dirtyRow == row) {
        m_dirtyRow = -1;
        m_refusal.reset();
    }
    else if (m_dirtyRow > row) --m_dirtyRow;
    m_loading = true;
    removeRow(row);
    m_rowIds.removeAt(row);
    m_storedTexts.removeAt(row);
    m_loading = false;
    return true;
}

void RecordGrid::keyPressEvent(QKeyEvent* event)
{
    // Escape outside a cell editor (which Escape only closes) drops the row's unstored changes.
    if (event->key() == Qt::Key_Escape && state() != QAbstractItemView::EditingState && m_dirtyRow >= 0) {
        discardRow(m_dirtyRow);
        event->accept();
        return;
    }
    if (onKeyDown) {
        const int key = onKeyDown(currentRow(), currentColumn(), event->key(), false);
        if (key == 0) {
            event->accept();
            return;
        }
        if (key != event->key()) {
            QKeyEvent changed(event->type(), key, event->modifiers());
            QTableWidget::keyPressEvent(&changed);
            event->setAccepted(changed.isAccepted());
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}

void RecordGrid::keyboardSearch(const QString&)
{
    // A character typed on a cell that takes no edit (a stored row's key) does nothing: it does not
    // move the current cell to a row whose text starts with it, where the next keys would be typed.
}

void RecordGrid::setKeyFilter(int column, std::function<bool(int, QChar)> accept) { m_filters.insert(column, std::move(accept)); }

void RecordGrid::setEditorFactory(int column, std::function<QWidget*(int, QWidget*)> make)
{
    m_factories.insert(column, std::move(make));
}

} // namespace orv::org
