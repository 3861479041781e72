/*
 * Shows the budgetrules table in a grid and writes an edited cell back at once. reload() reads
 * only the count and the rowids; the rules themselves come in blocks when ruleAt() first needs
 * them, their texts shared in m_texts and named by place. setData() checks a value and passes it
 * to write(). A value the database refuses stays visible and waits in m_pending until
 * storePending() stores it or dropPending() takes it back. reload() forgets waiting values, so one
 * of the two has to come first if they matter.
 */
#include "budget/BudgetRulesModel.h"
#include "common/StoredKeys.h"

#include "budget/BudgetSql.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "data/Files.h"
#include "data/Format.h"
#include "data/Session.h"
#include "data/Values.h"

#include <QBrush>
#include <QColor>
#include <QHash>

#include <algorithm>
#include <bit>
#include <memory>
#include <utility>

namespace orv {

namespace {

// Indexed by model column to build the UPDATE statements. The SELECT of the Reader lists the same
// columns in the same order after the rowid, which readBlock() relies on.
const char* const columnNames[] = {"CcenterNo", "AccNumber", "AccName", "CorporateGroup", "PersonalGroup", "CalcFlag",
    "CalcMode", "VacationLink", "CalcConstant", "BaseAccount", "SubjectId"};

// The two flags for which calcBasedOnAccount() reads the base account of a rule.
bool takesBaseAccount(const QString& flag) { return flag == "B" || flag == "H"; }

// Fifteen significant digits keep the binary remainder of a double out of sight: 0.1 gives "0.1",
// where seventeen would give "0.10000000000000001".
QString numberText(double v) { return QString::number(v, 'g', 15); }

} // namespace

// The year's file and the statement that reads a block of rules, kept while blocks are read in one
// turn of the event loop (a screenful, a print of every rule). The engine takes no lock on each of
// the many values read: the connection is the model's alone.
struct BudgetRulesModel::Reader {
    explicit Reader(const QString& file)
        : fy(Database::openApp(file, Database::Threads::OneOwner)),
          rules(fy, QStringLiteral("SELECT rowid, CcenterNo, AccNumber, AccName, CorporateGroup, PersonalGroup, CalcFlag,"
                                   " CalcMode, VacationLink, CalcConstant, BaseAccount, SubjectId FROM budgetrules"
                                   " WHERE rowid BETWEEN ? AND ? ORDER BY rowid"))
    {
    }
    // Declared before the statement, which is prepared on it and has to be destroyed first.
    Database fy;
    BudgetStatement rules;
};

BudgetRulesModel::BudgetRulesModel(QObject* parent) : QAbstractTableModel(parent)
{
    m_captions = {"CostCenter", "Account", "Account Name", "Corp Group", "Pers Group", "CalcFlag", "E/R/C", "Vac.Link",
        "Constant", "BaseAccount", "Subject"};
    // Started by ruleAt() after a failed read. When it fires, dataChanged for the whole grid makes
    // the view ask for its cells again, and with them for the blocks still unread.
    m_askAgain.setSingleShot(true);
    m_askAgain.setInterval(1000);
    connect(&m_askAgain, &QTimer::timeout, this, [this] {
        if (rowCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    });
    reload();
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
    // Asked anew on each call, so a change of status or rights in the session takes effect without
    // a reload.
    const Session& s = session();
    return s.fyStatus != "A" && s.fyStatus != "B" && s.fyStatus != "C" && s.userRights[7];
}

QString BudgetRulesModel::subjectText(const QString& id)
{
    const QString t = id.trimmed();
    // Only seven digits get the dash: "1234567" becomes "1234-567". Other ids come back as stored,
    // with their blanks.
    if (t.size() == 7) {
        bool digits = true;
        for (QChar c : t) digits = digits && c.isDigit();
        if (digits) return t.left(4) + "-" + t.mid(4);
    }
    return id;
}

void BudgetRulesModel::reload()
{
    beginResetModel();
    // The open reader belongs to the file shown so far, so it goes before another file name is
    // taken.
    m_reader.reset();
    m_count = 0;
    m_runs.clear();
    m_blocks.clear();
    m_pending.clear();
    m_texts.clear();
    m_storedPlaces.clear();
    m_constantPlaces.clear();
    m_lastPlace = {};
    m_file = session().fyDatabaseFile;
    // beginResetModel() needs its endResetModel() on the failing path too. readRowIds() sets
    // m_count last, so a failed load leaves a model of no rows.
    try {
        readRowIds();
    } catch (const DbError&) {
        endResetModel();
        throw;
    }
    // Rounded up, so that a last, partly filled block has its entry: with blocks of 100 rows, 250
    // rules need (250 + 99) / 100 = 3. The entries stay null until readBlock() fills them.
    m_blocks.resize(size_t((m_count + BlockRows - 1) / BlockRows));
    endResetModel();
}

void BudgetRulesModel::readRowIds()
{
    // One read of the file, so that the count and the rowids agree.
    Database fy = Database::openApp(m_file);
    fy.exec("BEGIN");
    const qint64 count = fy.scalar("SELECT count(*) FROM budgetrules").toLongLong();
    if (count == 0) return;
    const qint64 low = fy.scalar("SELECT min(rowid) FROM budgetrules").toLongLong();
    const qint64 high = fy.scalar("SELECT max(rowid) FROM budgetrules").toLongLong();
    // Rowids are unique, so a span as wide as the count has no gap: ten rules from 5 to 14 give 14
    // - 5 + 1 = 10, and one run describes them.
    if (high - low + 1 == count) {
        // No rule was ever deleted between the first and the last: the rowids need no reading.
        m_runs.push_back({0, low});
    } else {
        BudgetStatement st(fy, QStringLiteral("SELECT rowid FROM budgetrules ORDER BY rowid"));
        int row = 0;
        qint64 next = 0;
        while (st.next()) {
            const qint64 id = st.integer(0);
            // A run is a stretch of consecutive rowids, kept as its first row and first rowid: the
            // rowids 3, 4, 7, 8 give {0, 3} and {2, 7}.
            if (row == 0 || id != next) m_runs.push_back({row, id});
            next = id + 1;
            ++row;
        }
    }
    fy.exec("COMMIT");
    m_count = int(count);
}

qint64 BudgetRulesModel::rowIdAt(int row) const
{
    // The search finds the first run that starts after the row; the one before it holds the row.
    // With the runs {0, 3} and {2, 7}, row 3 gives 7 + (3 - 2) = 8. The row must lie between 0 and
    // m_count - 1, or there may be no run to step back to.
    const auto run = std::upper_bound(m_runs.begin(), m_runs.end(), row, [](int r, const Run& x) { return r < x.row; }) - 1;
    return run->rowId + (row - run->row);
}

BudgetRulesModel::Reader& BudgetRulesModel::reader() const
{
    if (!m_reader) {
        m_reader = std::make_unique<Reader>(m_file);
        // Let go of the file once the rules asked for in this turn of the event loop are read.
        QTimer::singleShot(0, this, [this] { m_reader.reset(); });
    }
    return *m_reader;
}

quint32 BudgetRulesModel::textPlace(int column, QByteArrayView stored) const
{
    // A NULL takes place 0, which also marks a column that has no remembered value yet. Otherwise
    // the column's last value is compared first, which settles a stretch of equal values without
    // hashing.
    if (stored.isNull()) return 0;
    auto& [lastBytes, lastPlace] = m_lastPlace[column];
    if (lastPlace != 0 && QByteArrayView(lastBytes) == stored) return lastPlace;
    // The key only points at the statement's bytes, so a lookup copies nothing. An insert needs
    // the real copy made below, since those bytes do not outlive the next step of the statement.
    auto it = m_storedPlaces.constFind(QByteArray::fromRawData(stored.data(), stored.size()));
    if (it == m_storedPlaces.cend()) {
        const QByteArray bytes = stored.toByteArray();
        it = m_storedPlaces.insert(bytes, m_texts.place(QString::fromUtf8(bytes)));
    }
    lastBytes = it.key();
    lastPlace = *it;
    return lastPlace;
}

void BudgetRulesModel::readBlock(size_t block) const
{
    const int first = int(block) * BlockRows;
    const int last = std::min(m_count, first + BlockRows) - 1;
    auto rules = std::make_unique<Rule[]>(size_t(last - first + 1));
    Reader& r = reader();
    BudgetStatement& st = r.rules;
    st.bindInt(1, rowIdAt(first)).bindInt(2, rowIdAt(last));
    // The rules come in the order of their rowids, as the rows; a rule deleted since the rules were
    // counted leaves its row empty, one stored since in a gap between two runs is not shown.
    int row = first;
    qint64 id = rowIdAt(row);
    while (row <= last && st.next()) {
        // Example: the rows expect 3, 4, 7, but 4 was deleted and 5 added. 3 fills its row; at 5
        // the row of 4 is passed over and stays at rowId 0, and 5 is skipped because 7 is expected
        // next; 7 then fills its row.
        const qint64 stored = st.integer(0);
        while (row <= last && id < stored) id = ++row <= last ? rowIdAt(row) : 0;
        if (row > last) break;
        if (id != stored) continue;
        Rule& rule = rules[size_t(row - first)];
        rule.rowId = stored;
        for (int c = 0; c < ColumnCount; ++c) {
            const int at = c + 1;
            if (c == CalcConstant) {
                if (st.isNull(at)) continue;
                const double v = st.real(at);
                // The bit pattern serves as an exact key, so the text of a constant is made once
                // however many rules share it.
                auto it = m_constantPlaces.constFind(std::bit_cast<quint64>(v));
                if (it == m_constantPlaces.cend())
                    it = m_constantPlaces.insert(std::bit_cast<quint64>(v), m_texts.place(numberText(v)));
                rule.fields[c] = *it;
            } else if (c == VacationLink) {
                rule.fields[c] = m_texts.place(st.yesNo(at) ? QStringLiteral("1") : QStringLiteral("0"));
            } else {
                rule.fields[c] = textPlace(c, st.bytes(at));
            }
        }
        if (++row <= last) id = rowIdAt(row);
    }
    st.reset();
    // Stored only when the whole block is read: an error before this leaves the entry null, and
    // the block is read afresh when asked for again.
    m_blocks[block] = std::move(rules);
}

const BudgetRulesModel::Rule* BudgetRulesModel::ruleAt(int row) const
{
    // Null means a row out of range or a block that could not be read. A rule deleted since the
    // count does come back, with rowId 0, so callers have to test both. The pointer holds until
    // reload() clears the blocks.
    if (row < 0 || row >= m_count) return nullptr;
    const size_t block = size_t(row / BlockRows);
    if (!m_blocks[block]) {
        // After a failure the file is left alone for a moment: the grid asks again then.
        if (m_askAgain.isActive()) return nullptr;
        try {
            readBlock(block);
        } catch (const DbError& e) {
            // Dropped so that the next try opens the file anew.
            m_reader.reset();
            m_askAgain.start();
            // The exchange reports only the first of a series of failures; a block read
            // successfully through here arms the report again.
            if (!std::exchange(m_readRefusalTold, true) && onReadRefused) onReadRefused(e);
            return nullptr;
        }
        m_readRefusalTold = false;
    }
    return &m_blocks[block][size_t(row % BlockRows)];
}

void BudgetRulesModel::readAll()
{
    // Bypasses ruleAt(), so a DbError reaches the caller instead of leaving rows empty, and the
    // pause after a failure does not apply. Blocks read before the error are kept.
    for (size_t b = 0; b < m_blocks.size(); ++b)
        if (!m_blocks[b]) readBlock(b);
}

int BudgetRulesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_count; }

int BudgetRulesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant BudgetRulesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const Rule* r = ruleAt(index.row());
    if (!r || r->rowId == 0) return {};
    const QString& v = field(*r, index.column());
    switch (role) {
    case Qt::DisplayRole:
        // No text here, so that the cell shows its check box alone; readBlock() and setData() keep
        // the value as "1" or "0".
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
    // Compares by column order: the center, the account and its name come first and are never
    // editable. Columns added before AccName would be locked as well.
    if (!changesAllowed() || index.column() <= AccName) return f;
    // A rule not read (or no longer stored) is not changed.
    const Rule* r = ruleAt(index.row());
    if (!r || r->rowId == 0) return f;
    if (index.column() == VacationLink) return f | Qt::ItemIsUserCheckable;
    if (index.column() == BaseAccount && !takesBaseAccount(field(*r, CalcFlag))) return f;
    return f | Qt::ItemIsEditable;
}

bool BudgetRulesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Asks flags() again because setData() can be called without the view's own check. This also
    // ensures that the rule is loaded and still stored, which write() needs for its rowid.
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
        // Sent even if the base account kept its value, because whether that cell can be edited
        // depends on the flag just written.
        Q_EMIT dataChanged(this->index(row, BaseAccount), this->index(row, BaseAccount));
        return true;
    }
    case CalcMode: {
        const QString mode = text.trimmed().toUpper();
        return modes().contains(mode) && write(row, col, mode);
    }
    case CalcConstant: {
        bool ok = false;
        // An empty entry counts as 0, which baseFactor() takes as unscaled; 5 would mean a factor
        // of 1.05 and -10 one of 0.9.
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
        // "1234-567" has eight characters with the dash at position 4, and becomes "1234567" as
        // stored.
        if (col == SubjectId && code.size() == 8 && code.at(4) == '-') code.remove(4, 1); // as shown, "0000-000"
        // Comes before the lookup, so leaving the editor without a change succeeds even if the
        // stored code is empty or no longer in its list.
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
    // An empty code counts as unknown and opens no file. Columns other than the two groups are
    // looked up as subjects, so callers pass only those three.
    if (code.isEmpty()) return false;
    const char* sql = column == CorporateGroup ? "SELECT COUNT(*) FROM CorpGroup WHERE GRcorpGroup = ?"
        : column == PersonalGroup              ? "SELECT COUNT(*) FROM PersonalGroup WHERE GRpersGroup = ?"
                                               : "SELECT COUNT(*) FROM subject WHERE subjectid = ?";
    Database fy = Database::openApp(session().fyDatabaseFile);
    return fy.scalar(QString::fromLatin1(sql), {code}).toLongLong() > 0;
}

QList<QStringList> BudgetRulesModel::choiceRows(Column column)
{
    // The subject value is stored times 10000: 125000 comes out as 12.5. The division by 10000.0
    // keeps the fraction that an integer division would drop.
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
    // An invalid result becomes nullopt, so the caller can tell it from a name that is empty.
    if (!v.isValid()) return std::nullopt;
    return v.toString();
}

void BudgetRulesModel::show(int row, int column, const QVariant& stored)
{
    // Changes only the copy in memory and the grid. Constants go through numberText() as in
    // readBlock(), so an edited one looks the same as after a reload.
    rule(row).fields[column] =
        m_texts.place(column == CalcConstant ? numberText(stored.toDouble()) : stored.toString());
    const QModelIndex i = index(row, column);
    Q_EMIT dataChanged(i, i);
}

bool BudgetRulesModel::write(int row, int column, const QVariant& stored)
{
    // The waiting changes are searched before the database is tried. Were a newer value stored
    // directly, storePending() would later overwrite it with the older one. True therefore means
    // stored, or taken over by a change that already waits.
    const qint64 rowId = rule(row).rowId;
    // A cell already waiting for the database waits with the value typed since.
    for (Pending& p : m_pending)
        if (p.row == row && p.column == column) {
            p.stored = stored;
            show(row, column, stored);
            return true;
        }
    try {
        Database fy = Database::openApp(session().fyDatabaseFile);
        fy.exec(QString("UPDATE budgetrules SET ") + columnNames[column] + " = ? WHERE rowid = ?", {stored, rowId});
    } catch (const DbError& e) {
        return holdRefused(row, column, stored, e);
    }
    show(row, column, stored);
    return true;
}

bool BudgetRulesModel::holdRefused(int row, int column, const QVariant& stored, const DbError& error)
{
    // One entry per cell. A cell already held keeps its first "before", the value to return to;
    // for a new entry that is taken before show() replaces it. The result is always false, which
    // callers pass on as "not stored".
    const auto held = std::find_if(m_pending.begin(), m_pending.end(),
                                   [&](const Pending& p) { return p.row == row && p.column == column; });
    if (held != m_pending.end())
        held->stored = stored;
    else
        m_pending.push_back({row, column, stored, rule(row).fields[column]});
    show(row, column, stored);
    if (onWriteRefused) onWriteRefused(row, error);
    return false;
}

bool BudgetRulesModel::storePending()
{
    if (m_pending.empty()) return true;
    // Goes from the oldest change to the newest, with no transaction around them: what was stored
    // before a failure stays stored, and the failed change and those after it keep waiting.
    try {
        Database fy = Database::openApp(session().fyDatabaseFile);
        while (!m_pending.empty()) {
            const Pending& p = m_pending.front();
            if (p.column == CorporateGroup || p.column == PersonalGroup || p.column == SubjectId) {
                // A code typed while its list could not be read is checked now.
                const QString code = p.stored.toString().trimmed();
                if (!codeExists(Column(p.column), code)) {
                    // The code is not in its list, so the cell returns to its earlier value and
                    // the remaining changes go on. The index and the code are copies, because
                    // erasing the entry ends the life of p before the signals are sent.
                    rule(p.row).fields[p.column] = p.before;
                    const QModelIndex i = index(p.row, p.column);
                    m_pending.erase(m_pending.begin());
                    Q_EMIT dataChanged(i, i);
                    Q_EMIT valueRefused(i, code);
                    continue;
                }
            }
            fy.exec(QString("UPDATE budgetrules SET ") + columnNames[p.column] + " = ? WHERE rowid = ?",
                {p.stored, rule(p.row).rowId});
            // Removed only after its UPDATE went through, so that on an error the failed change is
            // still at the front, where the handler below takes its row from.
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
    // The database never took these values, so putting the earlier places back in memory is enough
    // and nothing is written.
    for (auto p = m_pending.rbegin(); p != m_pending.rend(); ++p) {
        rule(p->row).fields[p->column] = p->before;
        const QModelIndex i = index(p->row, p->column);
        Q_EMIT dataChanged(i, i);
    }
    m_pending.clear();
}

} // namespace orv
