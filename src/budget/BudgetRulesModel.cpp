#include "budget/BudgetRulesModel.h"
#include "common/StoredKeys.h"

#include "budget/BudgetSql.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "data/Files.h"
#include "data/Recordset.h"
#include "data/Format.h"
#include "data/Session.h"
#include "data/Values.h"

#include <QBrush>
#include <QColor>
#include <QHash>

#include <algorithm>
#include <bit>

namespace orv {

namespace {

const char* const columnNames[] = {"CcenterNo", "AccNumber", "AccName", "CorporateGroup", "PersonalGroup", "CalcFlag",
    "CalcMode", "VacationLink", "CalcConstant", "BaseAccount", "SubjectId"};

bool takesBaseAccount(const QString& flag) { return flag == "B" || flag == "H"; }

QString numberText(double v) { return QString::number(v, 'g', 15); }

} // namespace

struct BudgetRulesModel::Reading {
    // The reading's own connection, used by the window's thread alone: the engine takes no lock
    // on each of the many values read.
    Reading() : fy(Database::openApp(session().fyDatabaseFile, Database::Threads::OneOwner)) {}
    Database fy;
    qint64 lastRowId = 0;
    bool first = true;
    // Most values repeat from rule to rule (a center's number, an account's number and name in
    // every center, the codes): each distinct value is read and kept once, and a rule holds only
    // its places, which keeps the rules of a large year small and quick to read.
    QHash<QByteArray, quint32> storedPlaces;
    QHash<quint64, quint32> constantPlaces;
    // The value each column had in the rule before, with its place: a center's number, a default
    // group, base account or subject repeat in rule after rule, and are taken without a look-up.
    std::array<quint32, ColumnCount> lastPlace{};
    std::vector<QByteArray> storedAt;   // the stored bytes of a place read, by place
};

BudgetRulesModel::BudgetRulesModel(QObject* parent, bool readNow) : QAbstractTableModel(parent)
{
    m_captions = {"CostCenter", "Account", "Account Name", "Corp Group", "Pers Group", "CalcFlag", "E/R/C", "Vac.Link",
        "Constant", "BaseAccount", "Subject"};
    if (readNow) reload();
}

BudgetRulesModel::~BudgetRulesModel() = default;

const QStringList& BudgetRulesModel::flags()
{
    static const QStringList f{"H", "S", "C", "K", "B", "I"};
    return f;
}

const QStringList& BudgetRulesModel::modes()
{
    static const QStringList m{"E", "R", "C"};
    return m;
}

bool BudgetRulesModel::changesAllowed()
{
    const Session& s = session();
    return s.fyStatus != "A" && s.fyStatus != "B" && s.fyStatus != "C" && s.userRights[7];
}

QString BudgetRulesModel::subjectText(const QString& id)
{
    const QString t = id.trimmed();
    if (t.size() == 7) {
        bool digits = true;
        for (QChar c : t) digits = digits && c.isDigit();
        if (digits) return t.left(4) + "-" + t.mid(4);
    }
    return id;
}

void BudgetRulesModel::reload()
{
    startReading();
    while (readRules(1 << 30)) {}
}

void BudgetRulesModel::startReading()
{
    beginResetModel();
    m_reading.reset();
    m_rules.clear();
    m_pending.clear();
    m_texts = {QString()};
    m_places.clear();
    endResetModel();
    m_reading = std::make_unique<Reading>();
}

void BudgetRulesModel::stopReading() { m_reading.reset(); }

bool BudgetRulesModel::readRules(int limit)
{
    if (!m_reading) return false;
    Reading& r = *m_reading;
    // Each part is a statement of its own that goes on after the last rule read: the file is
    // left free between the parts.
    BudgetStatement st(r.fy,
        QStringLiteral("SELECT rowid, CcenterNo, AccNumber, AccName, CorporateGroup, PersonalGroup, CalcFlag,"
                       " CalcMode, VacationLink, CalcConstant, BaseAccount, SubjectId FROM budgetrules")
            + (r.first ? QString() : QStringLiteral(" WHERE rowid > ?")) + QStringLiteral(" ORDER BY rowid LIMIT ?"));
    int bound = 1;
    if (!r.first) st.bindInt(bound++, r.lastRowId);
    st.bindInt(bound, limit);
    if (r.first) {
        // The rules are kept in one block as large as the year's rules: it grows by no copies of
        // itself (a block of rows never read is never touched, and costs nothing).
        Recordset last = r.fy.query(QStringLiteral("SELECT max(rowid) FROM budgetrules"));
        constexpr qint64 MostReserved = 4'000'000;   // a year of stray row numbers takes its growth
        if (!last.eof()) m_rules.reserve(size_t(std::clamp<qint64>(last.integer(0), 0, MostReserved)));
    }
    r.first = false;
    auto text = [&](int column) -> quint32 {
        const QByteArrayView stored = st.bytes(column);
        if (stored.isNull()) return 0;
        quint32& last = r.lastPlace[column - 1];
        if (last != 0 && QByteArrayView(r.storedAt[last]) == stored) return last;
        auto it = r.storedPlaces.constFind(QByteArray::fromRawData(stored.data(), stored.size()));
        if (it == r.storedPlaces.cend()) {
            const QByteArray bytes = stored.toByteArray();
            it = r.storedPlaces.insert(bytes, textPlace(st.text(column)));
            if (r.storedAt.size() <= *it) r.storedAt.resize(*it + 1);
            r.storedAt[*it] = bytes;
        }
        last = *it;
        return last;
    };
    auto constant = [&](int column) -> quint32 {
        if (st.isNull(column)) return 0;
        const double v = st.real(column);
        auto it = r.constantPlaces.constFind(std::bit_cast<quint64>(v));
        if (it == r.constantPlaces.cend())
            it = r.constantPlaces.insert(std::bit_cast<quint64>(v), textPlace(numberText(v)));
        return *it;
    };
    const quint32 yes = textPlace(QStringLiteral("1")), no = textPlace(QStringLiteral("0"));
    std::vector<Rule> part;
    while (st.next()) {
        Rule& rule = part.emplace_back();
        rule.rowId = st.integer(0);
        for (int c = 0; c < ColumnCount; ++c) {
            if (c == CalcConstant)
                rule.fields[c] = constant(c + 1);
            else if (c == VacationLink)
                rule.fields[c] = st.yesNo(c + 1) ? yes : no;
            else
                rule.fields[c] = text(c + 1);
        }
    }
    if (!part.empty()) {
        r.lastRowId = part.back().rowId;
        const int from = int(m_rules.size());
        beginInsertRows({}, from, from + int(part.size()) - 1);
        m_rules.insert(m_rules.end(), part.begin(), part.end());
        endInsertRows();
    }
    if (int(part.size()) < limit) {
        m_reading.reset();
        return false;
    }
    return true;
}

quint32 BudgetRulesModel::textPlace(const QString& text)
{
    if (text.isNull()) return 0;
    auto it = m_places.constFind(text);
    if (it == m_places.cend()) {
        it = m_places.insert(text, quint32(m_texts.size()));
        m_texts << text;
    }
    return *it;
}

int BudgetRulesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rules.size()); }

int BudgetRulesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant BudgetRulesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const QString& v = field(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == VacationLink) return {};
        if (index.column() == SubjectId) return subjectText(v);
        return v;
    case Qt::EditRole:
        return v;
    case Qt::CheckStateRole:
        if (index.column() == VacationLink) return v == "1" ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::BackgroundRole:
        // The style "Negative": a constant below zero shows red on yellow.
        if (index.column() == CalcConstant && v.toDouble() < 0) return QBrush(QColor(0xFF, 0xFF, 0x00));
        return {};
    case Qt::ForegroundRole:
        if (index.column() == CalcConstant && v.toDouble() < 0) return QBrush(QColor(0xFF, 0x00, 0x00));
        return {};
    default:
        return {};
    }
}

QVariant BudgetRulesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A rule is stored under its center and account.
    if (orientation == Qt::Horizontal && role == StoredKeyRole) return section == CcenterNo || section == AccNumber;
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return m_captions[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

void BudgetRulesModel::setColumnCaption(int column, const QString& caption)
{
    if (column < 0 || column >= ColumnCount) return;
    m_captions[column] = caption;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

Qt::ItemFlags BudgetRulesModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (!changesAllowed() || index.column() <= AccName) return f;
    if (index.column() == VacationLink) return f | Qt::ItemIsUserCheckable;
    if (index.column() == BaseAccount && !takesBaseAccount(field(index.row(), CalcFlag))) return f;
    return f | Qt::ItemIsEditable;
}

bool BudgetRulesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) return false;
    const int row = index.row();
    const int col = index.column();

    if (col == VacationLink) {
        if (role != Qt::CheckStateRole && role != Qt::EditRole) return false;
        const bool on = role == Qt::CheckStateRole ? value.toInt() == Qt::Checked : value.toBool();
        return write(row, col, on ? "1" : "0");
    }
    if (role != Qt::EditRole) return false;
    const QString text = value.toString();
    switch (col) {
    case CalcFlag: {
        const QString flag = text.trimmed().toUpper();
        if (!flags().contains(flag)) return false;
        if (!write(row, col, flag)) return false;
        // A flag that takes no base account clears it.
        if (!takesBaseAccount(flag) && !isBlank(field(row, BaseAccount))) write(row, BaseAccount, blank());
        Q_EMIT dataChanged(this->index(row, BaseAccount), this->index(row, BaseAccount));
        return true;
    }
    case CalcMode: {
        const QString mode = text.trimmed().toUpper();
        return modes().contains(mode) && write(row, col, mode);
    }
    case CalcConstant: {
        bool ok = false;
        const double v = text.trimmed().isEmpty() ? 0.0 : parseNumber(text, &ok);
        if (!text.trimmed().isEmpty() && !ok) return false;
        return write(row, col, v);
    }
    case BaseAccount: {
        const QString account = text.trimmed().toUpper();
        if (account.size() > session().accountSize) return false;
        return write(row, col, storedText(account));
    }
    case CorporateGroup:
    case PersonalGroup:
    case SubjectId: {
        // A group or subject must exist; the value typed replaces the cell's value.
        QString code = text.trimmed().toUpper();
        if (col == SubjectId && code.size() == 8 && code.at(4) == '-') code.remove(4, 1); // as shown, "0000-000"
        if (code == field(row, col).trimmed()) return true; // unchanged
        bool exists = false;
        try {
            exists = codeExists(Column(col), code);
        } catch (const DbError& e) {
            // The list could not be read: the code waits with the changes not stored, and is
            // checked as they are stored.
            return holdRefused(row, col, storedText(code), e);
        }
        if (!exists) {
            Q_EMIT valueRefused(index, code);
            return false;
        }
        return write(row, col, storedText(code));
    }
    default:
        return false;
    }
}

bool BudgetRulesModel::codeExists(Column column, const QString& code)
{
    if (code.isEmpty()) return false;
    const char* sql = column == CorporateGroup ? "SELECT COUNT(*) FROM CorpGroup WHERE GRcorpGroup = ?"
        : column == PersonalGroup              ? "SELECT COUNT(*) FROM PersonalGroup WHERE GRpersGroup = ?"
                                               : "SELECT COUNT(*) FROM subject WHERE subjectid = ?";
    Database fy = Database::openApp(session().fyDatabaseFile);
    return fy.scalar(QString::fromLatin1(sql), {code}).toLongLong() > 0;
}

QList<QStringList> BudgetRulesModel::choiceRows(Column column)
{
    const char* sql = column == CorporateGroup
        ? "SELECT GRcorpGroup, GRCorpAccount, GRcorpName, GRcorpClass, GrCorpPrint, GrCorpDisplay"
          " FROM CorpGroup ORDER BY rowid"
        : column == PersonalGroup
        ? "SELECT GRpersGroup, GRpersAccount, GRpersName, GRpersClass, GrpersPrint, GrpersDisplay"
          " FROM PersonalGroup ORDER BY rowid"
        : "SELECT subjectid, subjectName, subjectInstances, subjectusage, subjectvalue / 10000.0, subFreq,"
          " subStart, subYear, SubMonthEnd, SubYearEnd FROM subject ORDER BY rowid";
    QList<QStringList> rows;
    Database fy = Database::openApp(session().fyDatabaseFile);
    BudgetStatement st(fy, QString::fromLatin1(sql));
    const int columns = st.columnCount();
    while (st.next()) {
        QStringList r;
        for (int c = 0; c < columns; ++c) r << st.text(c);
        rows << r;
    }
    return rows;
}

std::optional<QString> BudgetRulesModel::centerName(const QString& center)
{
    return centerNameIn(appFile(session().fyDatabaseFile), center);
}

std::optional<QString> BudgetRulesModel::centerNameIn(const QString& yearFile, const QString& center)
{
    Database fy(resolvePath(yearFile), isProtectedFile(yearFile));
    const QVariant v = fy.scalar("SELECT CostCenterName FROM costcenter WHERE costcenterno = ?", {center});
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}

void BudgetRulesModel::show(int row, int column, const QVariant& stored)
{
    m_rules[size_t(row)].fields[column] =
        textPlace(column == CalcConstant ? numberText(stored.toDouble()) : stored.toString());
    const QModelIndex i = index(row, column);
    Q_EMIT dataChanged(i, i);
}

bool BudgetRulesModel::write(int row, int column, const QVariant& stored)
{
    const Rule& rule = m_rules[size_t(row)];
    // A cell already waiting for the database waits with the value typed since.
    for (Pending& p : m_pending)
        if (p.row == row && p.column == column) {
            p.stored = stored;
            show(row, column, stored);
            return true;
        }
    try {
        Database fy = Database::openApp(session().fyDatabaseFile);
        fy.exec(QString("UPDATE budgetrules SET ") + columnNames[column] + " = ? WHERE rowid = ?", {stored, rule.rowId});
    } catch (const DbError& e) {
        return holdRefused(row, column, stored, e);
    }
    show(row, column, stored);
    return true;
}

bool BudgetRulesModel::holdRefused(int row, int column, const QVariant& stored, const DbError& error)
{
    const auto held = std::find_if(m_pending.begin(), m_pending.end(),
                                   [&](const Pending& p) { return p.row == row && p.column == column; });
    if (held != m_pending.end())
        held->stored = stored;
    else
        m_pending.push_back({row, column, stored, m_rules[size_t(row)].fields[column]});
    show(row, column, stored);
    if (onWriteRefused) onWriteRefused(row, error);
    return false;
}

bool BudgetRulesModel::storePending()
{
    if (m_pending.empty()) return true;
    try {
        Database fy = Database::openApp(session().fyDatabaseFile);
        while (!m_pending.empty()) {
            const Pending& p = m_pending.front();
            if (p.column == CorporateGroup || p.column == PersonalGroup || p.column == SubjectId) {
                // A code typed while its list could not be read is checked now.
                const QString code = p.stored.toString().trimmed();
                if (!codeExists(Column(p.column), code)) {
                    m_rules[size_t(p.row)].fields[p.column] = p.before;
                    const QModelIndex i = index(p.row, p.column);
                    m_pending.erase(m_pending.begin());
                    Q_EMIT dataChanged(i, i);
                    Q_EMIT valueRefused(i, code);
                    continue;
                }
            }
            fy.exec(QString("UPDATE budgetrules SET ") + columnNames[p.column] + " = ? WHERE rowid = ?",
                {p.stored, m_rules[size_t(p.row)].rowId});
            m_pending.erase(m_pending.begin());
        }
    } catch (const DbError& e) {
        if (onWriteRefused) onWriteRefused(m_pending.front().row, e);
        return false;
    }
    return true;
}

void BudgetRulesModel::dropPending()
{
    for (auto p = m_pending.rbegin(); p != m_pending.rend(); ++p) {
        m_rules[size_t(p->row)].fields[p->column] = p->before;
        const QModelIndex i = index(p->row, p->column);
        Q_EMIT dataChanged(i, i);
    }
    m_pending.clear();
}

} // namespace orv
