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
#include <atomic>
#include <bit>
#include <memory>
#include <thread>

namespace orv {

namespace {

const char* const columnNames[] = {"CcenterNo", "AccNumber", "AccName", "CorporateGroup", "PersonalGroup", "CalcFlag",
    "CalcMode", "VacationLink", "CalcConstant", "BaseAccount", "SubjectId"};

bool takesBaseAccount(const QString& flag) { return flag == "B" || flag == "H"; }

QString numberText(double v) { return QString::number(v, 'g', 15); }

} // namespace

// A part of the rules as the reading hands it over: each rule's values as places of the reading's
// own, and the texts of the places the reading gave first in this part, in their order.
struct BudgetRulesModel::Part {
    std::vector<Rule> rules;
    QList<QString> texts;
    bool more = false;
};

// The reading of the rules a part at a time, on the thread that reads: it touches nothing of the
// model, so that the parts after the first may be read on a thread of their own.
struct BudgetRulesModel::Reading {
    // The reading's own connection, used by one thread at a time: the engine takes no lock on
    // each of the many values read.
    Reading() : fy(Database::openApp(session().fyDatabaseFile, Database::Threads::OneOwner)) {}
    Database fy;
    qint64 lastRowId = 0;
    bool first = true;
    // Most values repeat from rule to rule (a center's number, an account's number and name in
    // every center, the codes): each distinct value is read and kept once, and a rule holds only
    // its places, which keeps the rules of a large year small and quick to read.
    QHash<QByteArray, quint32> storedPlaces;
    QHash<quint64, quint32> constantPlaces;
    quint32 nextPlace = 1;   // 0: Null
    quint32 yes = 0, no = 0;
    // The value each column had in the rule before, by its place: a center's number, a default
    // group, base account or subject repeat in rule after rule, and are taken without a look-up.
    std::array<quint32, ColumnCount> lastPlace{};
    std::vector<QByteArray> storedAt;   // the stored bytes of a place read, by place

    quint32 newPlace(Part& part, const QString& text)
    {
        part.texts << text;
        return nextPlace++;
    }

    Part read(int limit)
    {
        Part part;
        // The part's block becomes the model's as it is: it is filled here, on the thread that
        // reads, and a part of a window's size grows by no copies.
        part.rules.reserve(size_t(std::clamp(limit, 0, 8192)));
        if (first) {
            yes = newPlace(part, QStringLiteral("1"));
            no = newPlace(part, QStringLiteral("0"));
        }
        // Each part is a statement of its own that goes on after the last rule read: the file is
        // left free between the parts.
        BudgetStatement st(fy,
            QStringLiteral("SELECT rowid, CcenterNo, AccNumber, AccName, CorporateGroup, PersonalGroup, CalcFlag,"
                           " CalcMode, VacationLink, CalcConstant, BaseAccount, SubjectId FROM budgetrules")
                + (first ? QString() : QStringLiteral(" WHERE rowid > ?")) + QStringLiteral(" ORDER BY rowid LIMIT ?"));
        int bound = 1;
        if (!first) st.bindInt(bound++, lastRowId);
        st.bindInt(bound, limit);
        first = false;
        auto text = [&](int column) -> quint32 {
            const QByteArrayView stored = st.bytes(column);
            if (stored.isNull()) return 0;
            quint32& known = lastPlace[column - 1];
            if (known != 0 && QByteArrayView(storedAt[known]) == stored) return known;
            auto it = storedPlaces.constFind(QByteArray::fromRawData(stored.data(), stored.size()));
            if (it == storedPlaces.cend()) {
                const QByteArray bytes = stored.toByteArray();
                it = storedPlaces.insert(bytes, newPlace(part, st.text(column)));
                if (storedAt.size() <= *it) storedAt.resize(*it + 1);
                storedAt[*it] = bytes;
            }
            known = *it;
            return known;
        };
        auto constant = [&](int column) -> quint32 {
            if (st.isNull(column)) return 0;
            const double v = st.real(column);
            auto it = constantPlaces.constFind(std::bit_cast<quint64>(v));
            if (it == constantPlaces.cend())
                it = constantPlaces.insert(std::bit_cast<quint64>(v), newPlace(part, numberText(v)));
            return *it;
        };
        while (st.next()) {
            Rule& rule = part.rules.emplace_back();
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
        if (!part.rules.empty()) lastRowId = part.rules.back().rowId;
        part.more = int(part.rules.size()) == limit;
        return part;
    }
};

// The reading of the parts after the first on a thread of its own. It ends, read to the end or
// not, when the feed goes (the reading stopped, the model gone).
struct BudgetRulesModel::Feed {
    std::unique_ptr<Reading> reading;
    std::function<void()> ended;
    std::function<void(const DbError&)> failed;
    std::atomic<bool> stop{false};
    std::thread thread;
    ~Feed()
    {
        stop = true;
        if (thread.joinable()) thread.join();
    }
};

BudgetRulesModel::BudgetRulesModel(QObject* parent, bool readNow) : QAbstractTableModel(parent)
{
    m_captions = {"CostCenter", "Account", "Account Name", "Corp Group", "Pers Group", "CalcFlag", "E/R/C", "Vac.Link",
        "Constant", "BaseAccount", "Subject"};
    if (readNow) reload();
}

BudgetRulesModel::~BudgetRulesModel() { stopReading(); }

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
    stopReading();
    m_blocks.clear();
    m_blockEnds.clear();
    m_pending.clear();
    m_texts.clear();
    m_readPlaces = {0};
    endResetModel();
    m_reading = std::make_unique<Reading>();
}

void BudgetRulesModel::stopReading()
{
    ++m_run;   // a part the feed handed over before it stopped is not taken
    m_feed.reset();
    m_reading.reset();
}

bool BudgetRulesModel::readRules(int limit)
{
    if (!m_reading) return false;
    Part part = m_reading->read(limit);
    takePart(part);
    if (!part.more) m_reading.reset();
    return part.more;
}

void BudgetRulesModel::readRestAhead(int partSize, std::function<void()> ended, std::function<void(const DbError&)> failed)
{
    if (!m_reading) {
        if (ended) ended();
        return;
    }
    m_feed = std::make_unique<Feed>();
    m_feed->reading = std::move(m_reading);
    m_feed->ended = std::move(ended);
    m_feed->failed = std::move(failed);
    Feed* feed = m_feed.get();
    const unsigned run = m_run;
    // The model outlives the thread: the feed ends it before the model goes.
    feed->thread = std::thread([this, feed, run, partSize] {
        bool more = true;
        while (more && !feed->stop) {
            auto part = std::make_shared<Part>();
            std::shared_ptr<const DbError> failure;
            try {
                *part = feed->reading->read(partSize);
                more = part->more;
            } catch (const DbError& e) {
                failure = std::make_shared<const DbError>(e);
                more = false;
            }
            QMetaObject::invokeMethod(
                this, [this, run, part, failure] { takeFedPart(run, *part, failure); }, Qt::QueuedConnection);
        }
    });
}

void BudgetRulesModel::takeFedPart(unsigned run, Part& part, const std::shared_ptr<const DbError>& failure)
{
    if (run != m_run || !m_feed) return;
    if (failure) {
        const auto failed = std::move(m_feed->failed);
        stopReading();
        if (failed) failed(*failure);
        return;
    }
    takePart(part);
    if (part.more) return;
    const auto ended = std::move(m_feed->ended);
    m_feed.reset();
    if (ended) ended();
}

void BudgetRulesModel::takePart(Part& part)
{
    // The texts the reading met first in this part take their places here; the part's rules then
    // take the places of their values by position.
    for (const QString& text : part.texts) m_readPlaces.push_back(m_texts.place(text));
    if (part.rules.empty()) return;
    for (Rule& rule : part.rules)
        for (quint32& place : rule.fields) place = m_readPlaces[place];
    // The part's block is kept as it was read: the rules are not copied into memory of this
    // thread's, which would be new pages for every rule of a large year.
    const int from = rowCount();
    beginInsertRows({}, from, from + int(part.rules.size()) - 1);
    m_blockEnds.push_back(from + int(part.rules.size()));
    m_blocks.push_back(std::move(part.rules));
    endInsertRows();
}

int BudgetRulesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || m_blockEnds.empty() ? 0 : m_blockEnds.back();
}

BudgetRulesModel::Rule& BudgetRulesModel::rule(int row)
{
    const size_t block = size_t(std::upper_bound(m_blockEnds.begin(), m_blockEnds.end(), row) - m_blockEnds.begin());
    return m_blocks[block][size_t(row - (block == 0 ? 0 : m_blockEnds[block - 1]))];
}

const BudgetRulesModel::Rule& BudgetRulesModel::rule(int row) const
{
    return const_cast<BudgetRulesModel*>(this)->rule(row);
}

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
    rule(row).fields[column] =
        m_texts.place(column == CalcConstant ? numberText(stored.toDouble()) : stored.toString());
    const QModelIndex i = index(row, column);
    Q_EMIT dataChanged(i, i);
}

bool BudgetRulesModel::write(int row, int column, const QVariant& stored)
{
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
    try {
        Database fy = Database::openApp(session().fyDatabaseFile);
        while (!m_pending.empty()) {
            const Pending& p = m_pending.front();
            if (p.column == CorporateGroup || p.column == PersonalGroup || p.column == SubjectId) {
                // A code typed while its list could not be read is checked now.
                const QString code = p.stored.toString().trimmed();
                if (!codeExists(Column(p.column), code)) {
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
        rule(p->row).fields[p->column] = p->before;
        const QModelIndex i = index(p->row, p->column);
        Q_EMIT dataChanged(i, i);
    }
    m_pending.clear();
}

} // namespace orv
