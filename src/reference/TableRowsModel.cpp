/*
 * Shows one database table as an editable grid for Qt views. Each row holds its cells as text, the
 * texts last stored, its rowid and a mark for unsaved changes; a negative id means the row is not
 * in the table yet. reload fills the rows, edits change only the memory, and commit checks,
 * converts and writes one row, after which its texts become the stored ones that revertRow returns
 * to. Optional callbacks let the owner check a row, react to a change, name a row in messages or
 * decide what is shown and editable.
 */
#include "reference/TableRowsModel.h"

#include "common/StoredKeys.h"

#include "data/Database.h"
#include "data/Format.h"
#include "data/Session.h"
#include "data/Statement.h"
#include "data/Values.h"

namespace orv {

namespace {

// Falls back to a point when the session has no decimal separator; of a longer setting only the
// first character counts.
QChar decimalSeparator() { return session().decimalSep.isEmpty() ? QChar('.') : session().decimalSep.at(0); }
QChar thousandsSeparator() { return session().thousandsSep.isEmpty() ? QChar(',') : session().thousandsSep.at(0); }

// Drops the zeros at the end of the four decimals: 12.5000 becomes 12.5 and 12.0000 becomes 12.
// The zeros are cut only when there is a point, or 100 would become 1. The session's separator is
// put in last, since the tests before it look for the point.
QString amountText(const Currency& c)
{
    QString t = c.toString(4);
    if (t.contains('.')) {
        while (t.endsWith('0')) t.chop(1);
        if (t.endsWith('.')) t.chop(1);
    }
    return t.replace('.', decimalSeparator());
}

} // namespace

QString TableRowsModel::numberText(double value)
{
    // Fifteen significant digits hide the binary remainder of a double: 0.1 + 0.2 shows as 0.3,
    // where seventeen digits would show 0.30000000000000004.
    return QString::number(value, 'g', 15).replace('.', decimalSeparator());
}

// Only keeps its arguments; the rows come with the first reload. The table, the field names and
// the order are joined into the SQL text as they are, so they must be valid there.
TableRowsModel::TableRowsModel(const QString& databaseFile, const QString& table, const QList<Column>& columns,
                               const QString& orderBy, bool allowAdd, QObject* parent)
    : QAbstractTableModel(parent), m_databaseFile(databaseFile), m_table(table), m_columns(columns), m_orderBy(orderBy),
      m_allowAdd(allowAdd)
{
}

void TableRowsModel::reload()
{
    beginResetModel();
    m_rows.clear();
    QStringList fields;
    for (const Column& c : m_columns) fields << c.field;
    try {
        // Straight from the engine: a table of tens of thousands of rows is read as the window opens.
        Database db = Database::openApp(m_databaseFile, Database::Threads::OneOwner);
        Statement rows(db.handle(), "SELECT rowid, " + fields.join(", ") + " FROM " + m_table + " ORDER BY " +
                                        (m_orderBy.isEmpty() ? QStringLiteral("rowid") : m_orderBy));
        CellTexts texts(m_columns.size());
        while (rows.step()) {
            Row row;
            row.id = rows.integer(0);
            row.cells = readCells(rows, texts);
            row.stored = row.cells;
            m_rows << row;
        }
    } catch (const DbError&) {
        // Rows read in part are not shown, and without the stored rows no row can be added.
        m_rows.clear();
        // The reset is ended before the error goes on, because views were told of its beginning
        // and wait for its end.
        endResetModel();
        throw;
    }
    // The blank row for adding comes last and has no rowid yet, which is how commit knows to
    // insert it.
    if (m_allowAdd) {
        Row add;
        add.cells = QStringList(m_columns.size());
        m_rows << add;
    }
    endResetModel();
}

// The cells of the statement's current row (rowid first, then the listed fields). The rows of a
// large table repeat most values of most columns (centers, types, months, rates): a value's text
// is made once per column and stored value, and the rows that show it share it. A column of
// values mostly its rows' own (names, numbers) stops keeping them once it holds many.
QStringList TableRowsModel::readCells(const Statement& rows, CellTexts& texts) const
{
    QStringList cells;
    cells.reserve(m_columns.size());
    for (int c = 0; c < m_columns.size(); ++c) {
        // Column 0 of the statement is the rowid, so the listed fields start at 1.
        const QByteArrayView stored = rows.bytes(c + 1);
        // A null is shown as an empty cell and kept apart from the known texts.
        if (stored.isNull()) {
            cells << QString();
            continue;
        }
        QHash<QByteArray, QString>& known = texts[c];
        // The lookup borrows the statement's bytes without copying them. They last only until the
        // next step, so the key that is kept further down is a real copy.
        const auto it = known.constFind(QByteArray::fromRawData(stored.data(), stored.size()));
        if (it != known.cend()) {
            cells << *it;
            continue;
        }
        const QByteArray key = stored.toByteArray();
        const Kind kind = m_columns[c].kind;
        const QString text = kind == Kind::Amount   ? amountText(rows.amount(c + 1))
                             : kind == Kind::Number ? numberText(rows.real(c + 1))
                                                    : QString::fromUtf8(key);
        // A full column still serves the texts it holds; new values are then converted each time
        // they occur.
        if (known.size() < KeptTextsAColumn) known.insert(key, text);
        cells << text;
    }
    return cells;
}

// A row that was never stored goes back to blank cells, a stored one to its last stored texts.
void TableRowsModel::revertRow(int row)
{
    if (row < 0 || row >= m_rows.size()) return;
    Row& r = m_rows[row];
    // What the row held before is kept, not read again: a change is dropped also while another
    // program holds the file.
    r.cells = r.id < 0 ? QStringList(m_columns.size()) : r.stored;
    r.dirty = false;
    Q_EMIT dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

void TableRowsModel::appendAddRow()
{
    // The new row's position is the present row count, so it has to be announced before the list
    // grows.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size()));
    Row add;
    add.cells = QStringList(m_columns.size());
    m_rows << add;
    endInsertRows();
}

QString TableRowsModel::text(int row, int column) const
{
    if (row < 0 || row >= m_rows.size()) return {};
    return m_rows[row].cells.value(column);
}

// Changes a cell without calling afterChange, so code that runs from that callback can fill other
// cells without setting it off again. With markChanged false the row's mark is left alone, and the
// new text alone does not make the row due for storing.
void TableRowsModel::putText(int row, int column, const QString& text, bool markChanged)
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size()) return;
    if (m_rows[row].cells[column] == text) return;
    m_rows[row].cells[column] = text;
    if (markChanged) m_rows[row].dirty = true;
    Q_EMIT dataChanged(index(row, column), index(row, column));
}

// Marks the row changed even when the text is the same; setData filters that case out beforehand.
// afterChange is called last, so it finds the new text in place.
void TableRowsModel::setText(int row, int column, const QString& text)
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size()) return;
    m_rows[row].cells[column] = text;
    m_rows[row].dirty = true;
    Q_EMIT dataChanged(index(row, column), index(row, column));
    if (afterChange) afterChange(row, column);
}

// Goes through three stages: the owner's check, the conversion of the cells, the write. A failure
// in any of them returns false with the reason in m_lastError and leaves the typed texts and the
// change mark, so the row can be corrected and committed again. A row without changes succeeds
// without touching the database.
bool TableRowsModel::commit(int row)
{
    m_lastError.clear();
    m_lastDbError.reset();
    if (!isDirty(row)) return true;
    if (beforeUpdate) {
        try {
            // An empty text means the row may be stored; any other text refuses it and is the
            // message.
            m_lastError = beforeUpdate(row);
        } catch (const DbError& e) {
            // A check that could not read what it checks refuses the row as the database would.
            const QString name = rowName ? rowName(row) : QStringLiteral("The row");
            m_lastError = e.message(name + " was not stored.", "The values typed stay in the grid.");
            m_lastDbError = e;
            return false;
        }
        if (!m_lastError.isEmpty()) return false;
    }
    QStringList fields;
    QVariantList values;
    // All listed columns are written, not just the changed ones. The cells are read after
    // beforeUpdate, so whatever that check put into them is stored too.
    for (int c = 0; c < m_columns.size(); ++c) {
        const QString t = m_rows[row].cells[c];
        fields << m_columns[c].field;
        switch (m_columns[c].kind) {
        case Kind::Text: values << storedText(t); break;
        case Kind::Amount: {
            // A blank amount is passed on as an empty value and not as 0.
            if (t.trimmed().isEmpty()) {
                values << QVariant();
                break;
            }
            bool ok = false;
            const Currency amount = Currency::parse(t, &ok, decimalSeparator(), thousandsSeparator());
            if (!ok) {
                m_lastError = m_columns[c].caption + ": \"" + t + "\" is not a number.";
                return false;
            }
            values << QVariant::fromValue(amount);
            break;
        }
        case Kind::Number: {
            if (t.trimmed().isEmpty()) {
                values << QVariant();
                break;
            }
            bool ok = false;
            const double d = parseNumber(t, &ok);
            if (!ok) {
                m_lastError = m_columns[c].caption + ": \"" + t + "\" is not a number.";
                return false;
            }
            values << d;
            break;
        }
        }
    }
    try {
        Database db = Database::openApp(m_databaseFile);
        if (m_rows[row].id < 0) {
            db.exec("INSERT INTO " + m_table + " (" + fields.join(", ") + ") VALUES (" +
                        QStringList(fields.size(), "?").join(", ") + ")",
                    values);
            // With its new rowid the row is updated, not inserted, by the next commit.
            m_rows[row].id = db.lastInsertId();
            m_rows[row].stored = m_rows[row].cells;
            m_rows[row].dirty = false;
            // The row just stored is an ordinary row from here on, so a new blank one takes its
            // place at the end.
            if (isAddRow(row)) appendAddRow();
        } else {
            // The rowid is the last value because its placeholder is the last: two fields a and b
            // give "SET a = ?, b = ? WHERE rowid = ?".
            values << m_rows[row].id;
            db.exec("UPDATE " + m_table + " SET " + fields.join(" = ?, ") + " = ? WHERE rowid = ?", values);
            m_rows[row].stored = m_rows[row].cells;
            m_rows[row].dirty = false;
        }
    } catch (const DbError& e) {
        const QString name = rowName ? rowName(row) : QStringLiteral("The row");
        // A duplicate key is told by the key the user typed, not by the table's own names.
        m_lastError = e.isDuplicateKey() ? name + " already exists; the row was not stored."
                                         : e.message(name + " was not stored.", "The values typed stay in the grid.");
        m_lastDbError = e;
        return false;
    }
    Q_EMIT dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
    return true;
}

// The table comes first and the grid follows only when the delete succeeded, so a failure leaves
// the row visible. A row that was never stored is refused without a message.
bool TableRowsModel::removeStoredRow(int row)
{
    if (row < 0 || row >= m_rows.size() || m_rows[row].id < 0) return false;
    try {
        Database db = Database::openApp(m_databaseFile);
        db.exec("DELETE FROM " + m_table + " WHERE rowid = ?", {m_rows[row].id});
    } catch (const DbError& e) {
        m_lastError = e.message((rowName ? rowName(row) : QStringLiteral("The row")) + " was not deleted.",
                                "It is still stored.");
        return false;
    }
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    return true;
}

// The grid is flat: a cell has no rows or columns below it, so a valid parent gives 0.
int TableRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }
int TableRowsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant TableRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const int r = index.row(), c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // The owner's version of a text is for display only. The edit role gives the cell's own
        // text, so an editor starts from what will be stored, and the blank row is shown as it is.
        if (shownText && !isAddRow(r)) return shownText(r, c);
        return text(r, c);
    case Qt::EditRole: return text(r, c);
    case Qt::TextAlignmentRole:
        if (alignment) return QVariant::fromValue(alignment(c) | Qt::AlignVCenter);
        return {};
    default: return {};
    }
}

bool TableRowsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole) return false;
    if (!(flags(index) & Qt::ItemIsEditable)) return false;
    // Closing an editor without a change must not mark the row, or it would be written for
    // nothing.
    if (value.toString() == text(index.row(), index.column())) return true;
    setText(index.row(), index.column(), value.toString());
    return true;
}

QVariant TableRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Views that ask by this role learn whether a column belongs to the key; when no key columns
    // are set, the answer is empty.
    if (role == StoredKeyRole && orientation == Qt::Horizontal && m_keyColumns) return m_keyColumns->contains(section);
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return m_columns.value(section).caption;
    return isAddRow(section) ? QStringLiteral("*") : QString();
}

Qt::ItemFlags TableRowsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Without the callback every cell can be edited.
    if (!editable || editable(index.row(), index.column())) f |= Qt::ItemIsEditable;
    return f;
}

void TableRowsModel::setCaption(int column, const QString& caption)
{
    if (column < 0 || column >= m_columns.size()) return;
    // The caption also names the column in commit's message about a value that is not a number.
    m_columns[column].caption = caption;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

} // namespace orv
