#include "exchange/ui/WedRulesModel.h"

#include "data/Currency.h"
#include "data/DbError.h"
#include "data/Format.h"
#include "data/Session.h"
#include "data/Values.h"
#include "exchange/MovementNumbers.h"
#include "exchange/WrongEntryRules.h"
#include "platform/Desktop.h"

namespace orv {

namespace {

constexpr int AmountColumn = 5;

QChar decimalSep() { return session().decimalSep.isEmpty() ? QChar('.') : session().decimalSep.at(0); }
QChar thousandsSep() { return session().thousandsSep.isEmpty() ? QChar(',') : session().thousandsSep.at(0); }

void reportError(const DbError& e, const QString& notDone, const QString& kept)
{
    msgBox(e.message(notDone, kept), MsgButtons::Ok, MsgIcon::Critical, "Wrong Entries criteria");
}

} // namespace

WedRulesModel::WedRulesModel(QObject* parent) : QAbstractTableModel(parent)
{
    setObjectName("Data1");
    m_headers = {"ID", "Cost Center", "Rule", "Account", "Rule", "Amount", "Rule", "Voucher", "Rule", "Start", "Day", "Rule"};
    reload();
}

const QStringList& WedRulesModel::operators()
{
    static const QStringList ops = {"=", "<", "<=", ">", ">=", "<>", "no"};
    return ops;
}

QString WedRulesModel::field(int column) { return wedRuleField(column); }

void WedRulesModel::reload()
{
    beginResetModel();
    m_rows.clear();
    try {
        for (const StoredWedRule& stored : storedWedRules()) m_rows << Row{stored.rowId, stored.values};
    } catch (const DbError& e) {
        m_rows.clear();
        reportError(e, "The criteria can not be read.", "The list is left empty.");
    }
    endResetModel();
}

int WedRulesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()) + 1; }
int WedRulesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 12; }

QVariant WedRulesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || isNewRow(index.row())) return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    const QVariant& v = m_rows[index.row()].values[index.column()];
    if (index.column() == AmountColumn) {
        const Currency c = v.value<Currency>();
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
        if (!ok && !text.isEmpty()) return false;
        stored = QVariant::fromValue(c);
    } else {
        stored = storedText(value.toString());
    }
    try {
        if (isNewRow(index.row())) {
            const StoredWedRule added = addWedRule(index.column(), stored);
            const Row r{added.rowId, added.values};
            beginInsertRows({}, int(m_rows.size()) + 1, int(m_rows.size()) + 1);
            m_rows << r;
            endInsertRows();
            Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), 11));
            return true;
        }
        Row& r = m_rows[index.row()];
        storeWedRuleValue(r.rowId, index.column(), stored);
        r.values[index.column()] = stored;
    } catch (const DbError& e) {
        reportError(e, "The value was not stored.", "The criteria are stored as they were before.");
        return false;
    }
    Q_EMIT dataChanged(index, index);
    return true;
}

QVariant WedRulesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_headers.size())
        return m_headers[section];
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) return isNewRow(section) ? QStringLiteral("*") : QString();
    return {};
}

bool WedRulesModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_headers.size()) return false;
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
    if (parent.isValid() || row < 0 || count < 1 || row + count > m_rows.size()) return false;
    try {
        QList<qint64> rowIds;
        for (int i = row; i < row + count; ++i) rowIds << m_rows[i].rowId;
        deleteWedRules(rowIds);
    } catch (const DbError& e) {
        reportError(e, "The criterion was not deleted.", "It is still stored.");
        return false;
    }
    beginRemoveRows({}, row, row + count - 1);
    m_rows.remove(row, count);
    endRemoveRows();
    return true;
}

} // namespace orv
