/*
 * Lets a grid edit twelve monthly percentages per row, held as text in memory and written to the
 * fiscal year database cell by cell. The constructor reads the rows once; after that setData sends
 * each edit as its own UPDATE addressed by rowid. When the database refuses, the edit joins a
 * pending list that also keeps the former text, and the cell goes on showing the new value.
 * storePending and dropPending empty that list, by writing the edits or by undoing them. The total
 * column is computed on demand and never stored.
 */
#include "budget/MonthPercentModel.h"
#include "common/StoredKeys.h"

#include "budget/BudgetSql.h"
#include "budget/CalcSupport.h"
#include "data/Currency.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "data/Format.h"
#include "data/Session.h"
#include "data/Values.h"

#include <QBrush>
#include <QColor>

namespace orv {

namespace {

// Indexed by month with January at 0, in step with the months array of a row. The names are joined
// into the SQL text, since a column name can't be bound as a parameter.
const char* const bonusColumns[]
    = {"Bjan", "Bfeb", "Bmar", "Bapr", "Bmay", "Bjun", "Bjul", "Baug", "Bsep", "Boct", "Bnov", "Bdec"};
const char* const meritColumns[] = {"Meritjan", "Meritfeb", "Meritmar", "Meritapr", "Meritmay", "Meritjun", "Meritjul",
    "Meritaug", "Meritsep", "Meritoct", "Meritnov", "MeritDec"};
const char* const monthCaptions[]
    = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Up to 15 significant digits without trailing zeros: 8.33 shows as "8.33" and 10 as "10", with a
// point whatever the session's separator.
QString percentText(double v) { return QString::number(v, 'g', 15); }

} // namespace

MonthPercentModel::MonthPercentModel(Table table, QObject* parent) : QAbstractTableModel(parent), m_table(table)
{
    const char* const* cols = table == Table::Bonus ? bonusColumns : meritColumns;
    QString sql = "SELECT rowid";
    if (table == Table::Bonus) sql += ", Bacc";
    for (int m = 0; m < 12; ++m) sql += QString(", ") + cols[m];
    sql += table == Table::Bonus ? " FROM Bonus ORDER BY rowid" : " FROM merit WHERE meritfy = 'm1' ORDER BY rowid";
    Database fy = Database::openApp(session().fyDatabaseFile);
    BudgetStatement st(fy, sql);
    // The months start after the rowid and, for the bonus table, after the account as well.
    const int first = table == Table::Bonus ? 2 : 1;
    while (st.next()) {
        Row r;
        r.rowId = st.integer(0);
        if (table == Table::Bonus) r.account = st.text(1);
        for (int m = 0; m < 12; ++m) r.months[m] = percentText(st.real(first + m));
        m_rows.push_back(r);
    }
}

double MonthPercentModel::total(int row) const
{
    // Each cell read as a number from its text; the sum kept as an amount.
    Currency sum;
    // Adding as Currency keeps binary fractions from piling up over twelve cells, which matters at
    // the limit of 100: twelve cells of 8.33 give 99.96, twelve of 8.34 give 100.08 and are
    // marked.
    for (const QString& cell : m_rows[size_t(row)].months) sum += Currency::fromDouble(calc::leadingNumber(cell));
    return sum.toDouble();
}

int MonthPercentModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }
int MonthPercentModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : totalColumn() + 1; }

QVariant MonthPercentModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const Row& r = m_rows[size_t(index.row())];
    const int col = index.column();
    const bool isTotal = col == totalColumn();
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (isTotal) return formatNumber(total(index.row()), "###0.00");
        if (col < firstMonthColumn()) return r.account;
        return r.months[size_t(col - firstMonthColumn())];
    }
    // The style "Above Limit" of a total above 100.
    if (isTotal && total(index.row()) > 100) {
        if (role == Qt::BackgroundRole) return QBrush(QColor(0xFF, 0x00, 0x00));
        if (role == Qt::ForegroundRole) return QBrush(QColor(0xFF, 0xFF, 0x00));
    }
    return {};
}

QVariant MonthPercentModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The rows are the table's own ("b1", "b2", "m1"): the account a bonus row names is a setting.
    if (orientation == Qt::Horizontal && role == StoredKeyRole) return false;
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == totalColumn()) return QStringLiteral("Total %");
    if (section < firstMonthColumn()) return QStringLiteral("Account");
    return QString::fromLatin1(monthCaptions[section - firstMonthColumn()]);
}

Qt::ItemFlags MonthPercentModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return index.column() == totalColumn() ? f : f | Qt::ItemIsEditable;
}

// Gives write access to the text behind a cell. The total column has no text, so callers must keep
// it out: its index would fall past the twelve months.
QString& MonthPercentModel::cellText(int row, int column)
{
    Row& r = m_rows[size_t(row)];
    return column < firstMonthColumn() ? r.account : r.months[size_t(column - firstMonthColumn())];
}

void MonthPercentModel::cellChanged(int row, int column)
{
    // The total depends on the edited cell, so views have to repaint both.
    Q_EMIT dataChanged(index(row, column), index(row, column));
    const QModelIndex t = index(row, totalColumn());
    Q_EMIT dataChanged(t, t);
}

// Returns true even when the database refuses the write, because the cell does keep the new text;
// false means that nothing changed.
bool MonthPercentModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.column() == totalColumn()) return false;
    const int row = index.row(), column = index.column();
    const Row& r = m_rows[size_t(row)];
    const QString text = value.toString();
    const QString table = m_table == Table::Bonus ? "Bonus" : "merit";
    QString sql, shown;
    QVariant stored;
    if (column < firstMonthColumn()) {
        // An account longer than the session's account size is turned down before the cell or the
        // database is touched.
        if (text.size() > session().accountSize) return false;
        sql = "UPDATE Bonus SET Bacc = ? WHERE rowid = ?";
        stored = storedText(text);
        shown = text;
    } else {
        const int m = column - firstMonthColumn();
        // The cell's number as typed with the session's decimal separator.
        QString t = text.trimmed();
        // With "," as separator, "8,5" becomes "8.5" before it is read as a number.
        if (!session().decimalSep.isEmpty() && session().decimalSep != ".") t.replace(session().decimalSep, ".");
        const double v = calc::leadingNumber(t);
        const char* col = m_table == Table::Bonus ? bonusColumns[m] : meritColumns[m];
        sql = "UPDATE " + table + " SET " + col + " = ? WHERE rowid = ?";
        stored = v;
        shown = percentText(v);
    }
    // A cell already waiting for the database waits with the value typed since.
    for (Pending& p : m_pending)
        if (p.row == row && p.column == column) {
            // Only the value is replaced. The entry keeps its place in the order and its former
            // text, which is still what the database holds, so dropPending can go back past
            // several edits of one cell. No write is tried here; that is left to storePending.
            p.value = stored;
            cellText(row, column) = shown;
            cellChanged(row, column);
            return true;
        }
    try {
        Database fy = Database::openApp(session().fyDatabaseFile);
        fy.exec(sql, {stored, r.rowId});
    } catch (const DbError& e) {
        // The former text has to be saved before the next line overwrites the cell. The callback
        // runs last, so it finds the change already listed and shown.
        m_pending.push_back({row, column, sql, stored, cellText(row, column)});
        cellText(row, column) = shown;
        cellChanged(row, column);
        if (onWriteRefused) onWriteRefused(row, e);
        return true;
    }
    // Reached only once the database has taken the value.
    cellText(row, column) = shown;
    cellChanged(row, column);
    return true;
}

bool MonthPercentModel::storePending()
{
    if (m_pending.empty()) return true;
    try {
        Database fy = Database::openApp(session().fyDatabaseFile);
        while (!m_pending.empty()) {
            // An entry leaves the list only after its write succeeded, so a refusal finds the
            // failing change at the front. Changes written before it stay written, as no
            // transaction spans the loop.
            const Pending& p = m_pending.front();
            fy.exec(p.sql, {p.value, m_rows[size_t(p.row)].rowId});
            m_pending.erase(m_pending.begin());
        }
    } catch (const DbError& e) {
        if (onWriteRefused) onWriteRefused(m_pending.front().row, e);
        return false;
    }
    return true;
}

QString MonthPercentModel::storedAccount(int row) const
{
    // A cell has at most one pending entry, so the first match is the only one, and its former
    // text is the stored account.
    for (const Pending& p : m_pending)
        if (p.row == row && p.column < firstMonthColumn()) return p.before;
    return m_rows[size_t(row)].account;
}

void MonthPercentModel::dropPending()
{
    for (const Pending& p : m_pending) {
        cellText(p.row, p.column) = p.before;
        cellChanged(p.row, p.column);
    }
    m_pending.clear();
}

} // namespace orv
