/*
 * Backs the rule grid with a list of stored rows, laying typed values that are not yet in the
 * database over the stored ones. An edit arrives in setData, goes into the held values of its row
 * and is written from there; a successful write moves it to the stored values, and a refused one
 * leaves it held. The row after the last rule has its own held values, which storeNewRule turns
 * into a real row before storeRow writes the rest. Reading, naming and storing a rule all go
 * through this overlay, and one refusal record and one quiet flag serve the whole model.
 */
#include "exchange/ui/WedRulesModel.h"
#include "common/StoredKeys.h"

#include "data/Currency.h"
#include "data/DbError.h"
#include "data/Format.h"
#include "data/Session.h"
#include "data/Values.h"
#include "exchange/MovementNumbers.h"
#include "exchange/WrongEntryRules.h"
#include "platform/Desktop.h"

#include <QWidget>

namespace orv {

namespace {

constexpr int AmountColumn = 5;

// An unset session separator falls back to a point, since at(0) needs a non-empty string; of a
// longer one the first character counts.
QChar decimalSep() { return session().decimalSep.isEmpty() ? QChar('.') : session().decimalSep.at(0); }
QChar thousandsSep() { return session().thousandsSep.isEmpty() ? QChar(',') : session().thousandsSep.at(0); }

// What a refused value's message says is kept.
QString heldKept()
{
    return QStringLiteral("The value typed stays in its cell; it is stored with the next change of its rule or as "
                          "you leave the rule, and offered again when you close the window.");
}

// The caption the model's messages go under: its window's, in the window's language.
QString titleOf(const QObject* model)
{
    // The title comes from the parent, so a model created without a widget as its parent gets the
    // fixed English caption.
    const auto* window = qobject_cast<const QWidget*>(model->parent());
    return window ? window->windowTitle() : QStringLiteral("Wrong Entries criteria");
}

// The column of each condition's value, with the column of its operator.
constexpr std::pair<int, int> conditions[] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {10, 11}};

} // namespace

WedRulesModel::WedRulesModel(QObject* parent) : QAbstractTableModel(parent)
{
    setObjectName("Data1");
    // The position in this list is the column number used throughout: columnCount returns 12, the
    // conditions pair columns by index and the change signals end at column 11. A column added
    // here has to be added there too.
    m_headers = {"ID", "Cost Center", "Rule", "Account", "Rule", "Amount", "Rule", "Voucher", "Rule", "Start", "Day", "Rule"};
    // Criteria that can not be read pass to the caller, which says so and opens nothing: the
    // editor is never shown as an empty list that takes typing.
    for (const StoredWedRule& stored : storedWedRules()) m_rows << Row{stored.rowId, stored.values, {}};
}

const QStringList& WedRulesModel::operators()
{
    static const QStringList ops = {"=", "<", "<=", ">", ">=", "<>", "no"};
    return ops;
}

QString WedRulesModel::field(int column) { return wedRuleField(column); }

// The extra row is the empty one for a new rule, so with 3 rules there are 4 rows and row 3 is the
// new one.
int WedRulesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()) + 1; }
int WedRulesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 12; }

QVariant WedRulesModel::value(int row, int column) const
{
    // In the new row a column without a typed value gives an invalid QVariant, which data and
    // setData treat as an empty cell.
    if (isNewRow(row)) return m_newHeld.value(column);
    const Row& r = m_rows[row];
    return r.held.contains(column) ? r.held.value(column) : r.values[column];
}

QVariant WedRulesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    // The amount stands right-aligned, as amounts do.
    if (role == Qt::TextAlignmentRole && index.column() == AmountColumn) return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    const QVariant v = value(index.row(), index.column());
    if (!v.isValid()) return {};
    if (index.column() == AmountColumn) {
        const Currency c = v.value<Currency>();
        // The editor gets the amount with the session's decimal separator, the one setData parses
        // with, so an amount opened and left alone reads back the same.
        return role == Qt::DisplayRole ? formatNumber(c, "##,###,###,##0.00") : plainAmountText(c, decimalSep());
    }
    return v.toString();
}

bool WedRulesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.column() == 0) return false;
    QVariant stored;
    if (index.column() == AmountColumn) {
        bool ok = false;
        const QString text = value.toString().trimmed();
        const Currency c = text.isEmpty() ? Currency() : Currency::parse(text, &ok, decimalSep(), thousandsSep());
        // Empty text counts as zero and leaves ok false, hence the second test; other text that
        // does not parse is turned down before anything is held.
        if (!ok && !text.isEmpty()) return false;
        stored = QVariant::fromValue(c);
    } else {
        stored = storedText(value.toString());
    }
    // A cell left as it was changes nothing (an empty cell of the new row adds no rule).
    const QVariant shown = this->value(index.row(), index.column());
    // An empty cell of the new row compares as a single blank. For the amount it compares as zero,
    // so typing 0 there starts no rule.
    const QString shownText = shown.isValid() ? shown.toString() : QStringLiteral(" ");
    if (index.column() == AmountColumn ? shown.value<Currency>() == stored.value<Currency>()
                                       : shownText == stored.toString())
        return true;
    // The value shows as typed; what the database refuses stays held in its cell.
    if (isNewRow(index.row())) {
        m_newHeld.insert(index.column(), stored);
        Q_EMIT dataChanged(index, index);
        storeNewRule();
        return true;
    }
    m_rows[index.row()].held.insert(index.column(), stored);
    Q_EMIT dataChanged(index, index);
    // The outcome is not passed on: returning true means the model took the value, even when the
    // database refused it and it stays held.
    storeRow(index.row());
    return true;
}

bool WedRulesModel::storeNewRule()
{
    if (m_newHeld.isEmpty()) return true;
    const int row = int(m_rows.size());
    Row r;
    try {
        // The rule is added with one of its values; the others follow as changes of it.
        const int first = m_newHeld.keys().first();
        const StoredWedRule added = addWedRule(first, m_newHeld.value(first));
        r = Row{added.rowId, added.values, m_newHeld};
        r.held.remove(first);
    } catch (const DbError& e) {
        m_refusal.refused(e.message("The new criterion was not stored.", heldKept()), e);
        if (!m_quiet) msgBox(m_refusal.message(), MsgButtons::Ok, MsgIcon::Critical, titleOf(this));
        return false;
    }
    // Cleared before the row is inserted, because the new empty row would otherwise show these
    // values again. When addWedRule throws, this is not reached and all the values stay for the
    // next try.
    m_newHeld.clear();
    // The insertion is announced below the row typed in. With 3 rules, row 3 becomes the rule and
    // row 4 appears as the empty one, so the typed row keeps its place in the view.
    beginInsertRows({}, row + 1, row + 1);
    m_rows << r;
    endInsertRows();
    Q_EMIT dataChanged(index(row, 0), index(row, 11));
    // The asterisk moves from the row that became a rule to the one below.
    Q_EMIT headerDataChanged(Qt::Vertical, row, row + 1);
    return storeRow(row);
}

bool WedRulesModel::storeRow(int row)
{
    Row& r = m_rows[row];
    try {
        // Each value leaves the held ones as soon as it is written. If the second of three is
        // refused, the first is already stored and the other two stay held for a later attempt.
        for (auto it = r.held.begin(); it != r.held.end();) {
            storeWedRuleValue(r.rowId, it.key(), it.value());
            r.values[it.key()] = it.value();
            it = r.held.erase(it);
        }
    } catch (const DbError& e) {
        m_refusal.refused(e.message("The changes to " + ruleName(row) + " were not stored.", heldKept()), e);
        if (!m_quiet) msgBox(m_refusal.message(), MsgButtons::Ok, MsgIcon::Critical, titleOf(this));
        return false;
    }
    // A refusal belonging to another row is kept as long as any row still holds values.
    if (!holdsValues()) m_refusal.clear();
    return true;
}

QString WedRulesModel::ruleName(int row) const
{
    if (isNewRow(row)) return QStringLiteral("the new rule");
    QStringList on;
    // Start, column 9, has no operator and so no part in the name. An operator that is blank or
    // "no" switches its condition off. Held values count here, so a refused change is named as
    // typed.
    for (const auto& [valueColumn, opColumn] : conditions) {
        const QString op = value(row, opColumn).toString().trimmed();
        if (op.isEmpty() || op == QLatin1String("no")) continue;
        const QString shown = data(index(row, valueColumn), Qt::DisplayRole).toString().trimmed();
        on << m_headers[valueColumn] + " " + op + " " + shown;
    }
    const QString name = "rule " + value(row, 0).toString().trimmed();
    return on.isEmpty() ? name : name + " (" + on.join(", ") + ")";
}

bool WedRulesModel::holdsValues() const
{
    if (!m_newHeld.isEmpty()) return true;
    for (const Row& r : m_rows)
        if (!r.held.isEmpty()) return true;
    return false;
}

QString WedRulesModel::heldText() const
{
    QStringList rules;
    for (int row = 0; row < m_rows.size(); ++row)
        if (!m_rows[row].held.isEmpty()) rules << ruleName(row);
    if (!m_newHeld.isEmpty()) rules << ruleName(int(m_rows.size()));
    return rules.isEmpty() ? QString() : "The changes to " + rules.join(", ") + " are not stored.";
}

QString WedRulesModel::storeHeld()
{
    const bool quiet = m_quiet;
    m_quiet = true;
    // The new rule goes first; the loop then covers its row as well, and stops at the first
    // refusal so that its message is the one returned.
    bool stored = storeNewRule();
    for (int row = 0; stored && row < m_rows.size(); ++row)
        if (!m_rows[row].held.isEmpty()) stored = storeRow(row);
    m_quiet = quiet;
    return stored ? QString() : m_refusal.message();
}

bool WedRulesModel::storeHeldOf(int row)
{
    if (isNewRow(row)) return storeNewRule();
    // A row outside the list holds nothing, so it counts as stored.
    if (row < 0 || row >= m_rows.size() || m_rows[row].held.isEmpty()) return true;
    return storeRow(row);
}

void WedRulesModel::dropHeld()
{
    m_newHeld.clear();
    for (Row& r : m_rows) r.held.clear();
    m_refusal.clear();
    // The new row exists even without rules, so the range has at least one row.
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 11));
}

QVariant WedRulesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A rule is known by its number.
    if (orientation == Qt::Horizontal && role == StoredKeyRole) return section == 0;
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole && section == AmountColumn)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_headers.size())
        return m_headers[section];
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) return isNewRow(section) ? QStringLiteral("*") : QString();
    return {};
}

bool WedRulesModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_headers.size()) return false;
    // ruleName builds its text from these captions, so messages follow a translated heading.
    m_headers[section] = value.toString();
    Q_EMIT headerDataChanged(orientation, section, section);
    return true;
}

Qt::ItemFlags WedRulesModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() > 0) f |= Qt::ItemIsEditable;
    return f;
}

bool WedRulesModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // The new row cannot be removed: with 3 rules, row 3 and count 1 give 4, which is more than 3.
    if (parent.isValid() || row < 0 || count < 1 || row + count > m_rows.size()) return false;
    try {
        QList<qint64> rowIds;
        for (int i = row; i < row + count; ++i) rowIds << m_rows[i].rowId;
        // The table is changed before the model, so a failed deletion leaves the grid rows as they
        // were.
        deleteWedRules(rowIds);
    } catch (const DbError& e) {
        msgBox(e.message("The criterion was not deleted.", "It is still stored."), MsgButtons::Ok, MsgIcon::Critical,
               titleOf(this));
        return false;
    }
    beginRemoveRows({}, row, row + count - 1);
    m_rows.remove(row, count);
    endRemoveRows();
    return true;
}

} // namespace orv
