#include "organisation/Rollups.h"

#include "data/Currency.h"
#include "data/Database.h"
#include "data/Months.h"
#include "data/OpenYear.h"
#include "data/Session.h"
#include "data/Values.h"
#include "organisation/RunProgress.h"
#include "data/Statement.h"
#include "platform/Progress.h"

#include <QHash>
#include <array>
#include <cstring>
#include <vector>

namespace orv {

namespace {


// Twelve actual months, twelve budget months, and the year-to-date budget of the accounts
// added (their stored yeartodatebudget).
struct Sums {
    std::array<qint64, 24> months{};
    qint64 ytdBudget = 0;

    void add(const Sums& o)
    {
        for (int i = 0; i < 24; ++i) months[i] += o.months[i];
        ytdBudget += o.ytdBudget;
    }
    qint64 ytdActual() const
    {
        qint64 s = 0;
        for (int i = 0; i < 12; ++i) s += months[i];
        return s;
    }
    qint64 budgetCy() const
    {
        qint64 s = 0;
        for (int i = 12; i < 24; ++i) s += months[i];
        return s;
    }
};

// Rows of one rebuilt table in the order the walk first reaches them, each with its two key
// columns as they are written.
struct RollupRows {
    struct Row {
        QString key1, key2;
        Sums sums;
    };
    std::vector<Row> rows;

    int add(const QString& key1, const QString& key2)
    {
        rows.push_back({key1, key2, {}});
        return int(rows.size()) - 1;
    }
};

// Rows found by the stored bytes of a text key (a Null text reads as the empty one). A look-up
// wraps the column's bytes without copying them.
class BytesIndex {
public:
    // The row of the key, or -1.
    int find(QByteArrayView key) const
    {
        const auto it = m_index.constFind(QByteArray::fromRawData(key.data(), key.size()));
        return it == m_index.constEnd() ? -1 : *it;
    }
    void insert(QByteArrayView key, int row) { m_index.insert(key.toByteArray(), row); }

private:
    QHash<QByteArray, int> m_index;
};

// The text of a column's bytes, Null when the column is.
QString textOf(QByteArrayView bytes) { return bytes.isNull() ? QString() : QString::fromUtf8(bytes); }

bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A rule's calculation mode without the blanks around it, "E" when nothing is left. Plain
// ASCII is trimmed in place; other text goes through QString (its notion of blanks), the
// result then kept in holder.
QByteArrayView modeOf(QByteArrayView stored, QByteArray& holder)
{
    static const QByteArrayView expense("E");
    for (char c : stored) {
        if (uchar(c) >= 0x80) {
            const QString mode = QString::fromUtf8(stored).trimmed();
            if (mode.isEmpty()) return expense;
            holder = mode.toUtf8();
            return holder;
        }
    }
    qsizetype from = 0, to = stored.size();
    while (from < to && isAsciiSpace(stored[from])) ++from;
    while (to > from && isAsciiSpace(stored[to - 1])) --to;
    return from == to ? expense : stored.sliced(from, to - from);
}

QString monthColumns(const QString& prefix = {})
{
    QStringList cols;
    for (const QString& c : monthBlockColumns()) cols << prefix + c;
    return cols.join(", ");
}

QString marks(int n)
{
    QStringList m;
    for (int i = 0; i < n; ++i) m << "?";
    return m.join(", ");
}

qint64 monthlyAverage(qint64 ytdActual, int monthsProcessed)
{
    return monthsProcessed > 0 ? divRoundHalfEven(ytdActual, monthsProcessed) : 0;
}

// Binds the amounts of a rebuilt row after its two key columns: the 24 months (parameters 3
// to 26), then the year-to-date actual, the year-to-date budget and the budget of the year.
void bindSums(Statement& st, const Sums& sums)
{
    for (int i = 0; i < 24; ++i) st.bind(3 + i, sums.months[size_t(i)]);
    st.bind(27, sums.ytdActual());
    st.bind(28, sums.ytdBudget);
    st.bind(29, sums.budgetCy());
}

// A link names a center unless it is empty, blank or the all-zero number.
bool linkPresent(const QString& link) { return !isNoneCode(link); }

// The amount columns of a group table: year-to-date actual and budget, then the twelve actual
// and the twelve budget months.
QStringList groupAmountColumns(const QString& ytdActual, const QString& ytdBudget, const QString& prefix)
{
    QStringList cols{ytdActual, ytdBudget};
    for (int m = 1; m <= 12; ++m) cols << prefix + "a" + monthAbbrev(m);
    for (int m = 1; m <= 12; ++m) cols << prefix + "b" + monthAbbrev(m);
    return cols;
}

void writeGroups(Database& db, const QString& table, const QString& keyColumn, const QStringList& amountColumns,
                 const RollupRows& groups)
{
    QStringList zero;
    for (const QString& c : amountColumns) zero << c + " = 0";
    db.exec("UPDATE " + table + " SET " + zero.join(", "));

    QStringList set;
    for (const QString& c : amountColumns) set << c + " = ?";
    Statement upd(db.handle(), "UPDATE " + table + " SET " + set.join(", ") + " WHERE " + keyColumn + " = ?");
    for (const auto& row : groups.rows) {
        upd.bind(1, row.sums.ytdActual());
        upd.bind(2, row.sums.ytdBudget);
        for (int i = 0; i < 24; ++i) upd.bind(3 + i, row.sums.months[size_t(i)]);
        upd.bind(27, row.key1);
        upd.run();   // a group that the table does not hold changes no row
    }
}

// A group's row; the last one found is kept, as neighbouring accounts often share it.
struct GroupRows {
    RollupRows& rows;
    BytesIndex index;
    QByteArray last;
    int lastRow = -1;
    Sums& at(QByteArrayView group)
    {
        if (lastRow < 0 || group != last) {
            lastRow = index.find(group);
            if (lastRow < 0) {
                lastRow = rows.add(textOf(group), QString());
                index.insert(group, lastRow);
            }
            last.resize(group.size());   // keeps its buffer
            if (!group.isEmpty()) std::memcpy(last.data(), group.data(), size_t(group.size()));
        }
        return rows.rows[size_t(lastRow)].sums;
    }
};

} // namespace

struct RollupsBuilder::Impl {
    Impl(Database& database, qint64 accountRows, int monthsProcessed, const AccountVisitor& visitor);
    int centerTotsRow(const QByteArray& centerKey, const QString& centerText, QByteArrayView mode, const QString& modeText);
    quint64 linkId(const QString& link);
    void openCenter(QByteArrayView centerBytes);

    Database& db;
    int monthsProcessed;
    AccountVisitor eachAccount;
    org::RunProgress progress;

    RollupRows summary, virtualRows, corporate, centerTots, corpGroups, persGroups;
    std::vector<QString> corporateName, corporateType;   // by corporate row, set at creation

    // Cost-center totals by center (or link), a 0x1f and the class; company totals by account
    // number; groups by id. The summary and virtual rows by link and account: the link by its
    // number among the links met, the account by its company-total row (and whether its number
    // is Null, which keys a row of its own there).
    BytesIndex centerTotsIndex, corporateIndex, linkIndex;
    QHash<quint64, int> summaryIndex, virtualIndex;
    int links = 0;
    GroupRows corpGroupRows{corpGroups, {}, {}, -1}, persGroupRows{persGroups, {}, {}, -1};

    // The accounts come in runs of one center: the center's links and its cost-center total
    // rows are looked up when the center changes.
    Statement linksOf;
    struct ModeRows {
        QByteArray mode;
        QString text;
        int own, sum, virt;   // cost-center total rows of the center and its links (-1: none)
    };
    struct Center {
        bool started = false, isNull = false;
        QByteArray bytes;
        QString text, sumLink, virtualLink;
        bool hasSummary = false, hasVirtual = false;
        quint64 sumId = 0, virtualId = 0;
        std::vector<ModeRows> modes;   // the classes met in this run of the center
    } center;
    QByteArray modeHolder;
    Sums acc;
};

RollupsBuilder::Impl::Impl(Database& database, qint64 accountRows, int months, const AccountVisitor& visitor)
    : db(database), monthsProcessed(months), eachAccount(visitor), progress(runBars().rollups, accountRows),
      linksOf(db.handle(), "SELECT SumCcenter, SumCCvirtual FROM costcenter WHERE costcenterno = ?")
{
    // An account adds at most one row to each of these: room for all of them at once, so that
    // the rows are written in place instead of being moved to a larger block again and again.
    const size_t most = size_t(qMax<qint64>(0, accountRows));
    for (RollupRows* rows : {&summary, &virtualRows, &corporate}) rows->rows.reserve(most);
}

int RollupsBuilder::Impl::centerTotsRow(const QByteArray& centerKey, const QString& centerText, QByteArrayView mode,
                                        const QString& modeText)
{
    const QByteArray key = centerKey + char(0x1f) + mode.toByteArray();
    int row = centerTotsIndex.find(key);
    if (row < 0) {
        row = centerTots.add(centerText, modeText);
        centerTotsIndex.insert(key, row);
    }
    return row;
}

quint64 RollupsBuilder::Impl::linkId(const QString& link)
{
    const QByteArray bytes = link.toUtf8();
    int id = linkIndex.find(bytes);
    if (id < 0) {
        id = links++;
        linkIndex.insert(bytes, id);
    }
    return quint64(id);
}

void RollupsBuilder::Impl::openCenter(QByteArrayView centerBytes)
{
    center.started = true;
    center.isNull = centerBytes.isNull();
    center.bytes = centerBytes.toByteArray();
    center.text = textOf(centerBytes);
    center.sumLink = center.virtualLink = QString();
    if (!center.isNull) {
        linksOf.bind(1, center.text);
        if (linksOf.step()) {
            center.sumLink = linksOf.text(0);
            center.virtualLink = linksOf.text(1);
        }
        linksOf.reset();
    }
    center.hasSummary = linkPresent(center.sumLink);
    center.hasVirtual = linkPresent(center.virtualLink);
    if (center.hasSummary) center.sumId = linkId(center.sumLink);
    if (center.hasVirtual) center.virtualId = linkId(center.virtualLink);
    center.modes.clear();
}

RollupsBuilder::RollupsBuilder(Database& db, qint64 accountRows, const AccountVisitor& eachAccount)
    : RollupsBuilder(db, accountRows, session().monthsProcessed, eachAccount)
{
}

RollupsBuilder::RollupsBuilder(Database& db, qint64 accountRows, int monthsProcessed,
                               const AccountVisitor& eachAccount)
    : d(std::make_unique<Impl>(db, accountRows, monthsProcessed, eachAccount))
{
}

RollupsBuilder::~RollupsBuilder() = default;

void RollupsBuilder::add(const RollupAccount& a)
{
    Impl& p = *d;
    p.progress.advance();
    if (!p.center.started || a.center.isNull() != p.center.isNull || a.center != p.center.bytes) p.openCenter(a.center);

    Sums& acc = p.acc;
    acc.months = *a.months;
    acc.ytdBudget = a.ytdBudget;
    const QByteArrayView mode = modeOf(a.hasRule ? a.mode : QByteArrayView(), p.modeHolder);
    if (p.eachAccount) p.eachAccount(a.account, acc.months, mode);
    const Impl::ModeRows* modeRows = nullptr;
    for (const Impl::ModeRows& m : p.center.modes)
        if (m.mode == mode) modeRows = &m;
    if (!modeRows) {
        Impl::ModeRows m;
        m.mode = mode.toByteArray();
        m.text = QString::fromUtf8(m.mode);
        m.own = p.centerTotsRow(p.center.bytes, p.center.text, mode, m.text);
        m.sum = p.center.hasSummary ? p.centerTotsRow(p.center.sumLink.toUtf8(), p.center.sumLink, mode, m.text) : -1;
        m.virt = p.center.hasVirtual ? p.centerTotsRow(p.center.virtualLink.toUtf8(), p.center.virtualLink, mode, m.text)
                                     : -1;
        p.center.modes.push_back(std::move(m));
        modeRows = &p.center.modes.back();
    }
    p.centerTots.rows[size_t(modeRows->own)].sums.add(acc);
    if (modeRows->sum >= 0) p.centerTots.rows[size_t(modeRows->sum)].sums.add(acc);
    if (modeRows->virt >= 0) p.centerTots.rows[size_t(modeRows->virt)].sums.add(acc);

    const QByteArrayView account = a.account;
    int corp = p.corporateIndex.find(account);
    if (corp < 0) {
        corp = p.corporate.add(textOf(account), QString());
        p.corporateIndex.insert(account, corp);
        p.corporateName.push_back(storedText(a.hasRule ? textOf(a.name) : QString()));
        p.corporateType.push_back(modeRows->text);
    }
    p.corporate.rows[size_t(corp)].sums.add(acc);
    const quint64 accountKey = (quint64(corp) << 1) | (account.isNull() ? 1u : 0u);
    const auto linkRow = [&](RollupRows& rows, QHash<quint64, int>& index, quint64 link, const QString& linkText) {
        const quint64 key = (link << 32) | accountKey;
        auto it = index.constFind(key);
        const int row = it != index.constEnd() ? *it : rows.add(linkText, textOf(account));
        if (it == index.constEnd()) index.insert(key, row);
        rows.rows[size_t(row)].sums.add(acc);
    };
    if (p.center.hasSummary) linkRow(p.summary, p.summaryIndex, p.center.sumId, p.center.sumLink);
    if (p.center.hasVirtual) linkRow(p.virtualRows, p.virtualIndex, p.center.virtualId, p.center.virtualLink);

    static const QByteArrayView noRuleGroup("001");
    p.corpGroupRows.at(a.hasRule ? a.corporateGroup : noRuleGroup).add(acc);
    p.persGroupRows.at(a.hasRule ? a.personalGroup : noRuleGroup).add(acc);
}

void RollupsBuilder::write()
{
    Impl& p = *d;
    Database& db = p.db;
    const int monthsProcessed = p.monthsProcessed;
    db.exec("DELETE FROM summary");
    db.exec("DELETE FROM virtual");
    db.exec("DELETE FROM corporate");
    db.exec("DELETE FROM costcentertots");

    const QString totals = "yeartodateactual, yeartodatebudget, budgetcy";
    const auto insertCenterRows = [&](const QString& table, const RollupRows& rows) {
        Statement ins(db.handle(), "INSERT INTO " + table + " (ccenterno, accnumber, " + monthColumns() + ", " +
                                          totals + ", moavgytd) VALUES (" + marks(30) + ")");
        for (const auto& row : rows.rows) {
            ins.bind(1, row.key1);
            ins.bind(2, row.key2);
            bindSums(ins, row.sums);
            ins.bind(30, monthlyAverage(row.sums.ytdActual(), monthsProcessed));
            ins.run();
        }
    };
    insertCenterRows("summary", p.summary);
    insertCenterRows("virtual", p.virtualRows);
    {
        Statement ins(db.handle(), "INSERT INTO corporate (accnumber, accname, " + monthColumns() + ", " + totals +
                                          ", moavgytd, acctype) VALUES (" + marks(31) + ")");
        for (size_t r = 0; r < p.corporate.rows.size(); ++r) {
            const auto& row = p.corporate.rows[r];
            ins.bind(1, row.key1);
            ins.bind(2, p.corporateName[r]);
            bindSums(ins, row.sums);
            ins.bind(30, monthlyAverage(row.sums.ytdActual(), monthsProcessed));
            ins.bind(31, p.corporateType[r]);
            ins.run();
        }
    }
    {
        Statement ins(db.handle(), "INSERT INTO costcentertots (costcenterno, typebudget, " + monthColumns() + ", " +
                                          totals + ") VALUES (" + marks(29) + ")");
        for (const auto& row : p.centerTots.rows) {
            ins.bind(1, row.key1);
            ins.bind(2, row.key2);
            bindSums(ins, row.sums);
            ins.run();
        }
    }
    writeGroups(db, "CorpGroup", "GRcorpGroup", groupAmountColumns("GrCorpActYTD", "GrCorpBudYTD", "grcorp"),
                p.corpGroups);
    writeGroups(db, "PersonalGroup", "GRpersGroup", groupAmountColumns("GrPersActYTD", "GrpersBudYTD", "grpers"),
                p.persGroups);
}

bool rebuildRollups(Database& db, const AccountVisitor& eachAccount)
{
    return rebuildRollups(db, session().monthsProcessed, eachAccount);
}

bool rebuildRollups(Database& db, int monthsProcessed, const AccountVisitor& eachAccount)
{
    const qint64 accountRows = db.scalar("SELECT count(*) FROM accounts").toLongLong();
    if (accountRows == 0) return false;
    RollupsBuilder rollups(db, accountRows, monthsProcessed, eachAccount);
    {
        // The accounts in stored order, each with its rule.
        Statement walk(db.handle(),
                       "SELECT a.ccenterno, a.accnumber, " + monthColumns("a.") +
                           ", a.yeartodatebudget, r.rowid IS NOT NULL, r.CorporateGroup, r.PersonalGroup,"
                           " r.CalcMode, r.AccName"
                           " FROM accounts a"
                           " LEFT JOIN budgetrules r ON r.CcenterNo = a.ccenterno AND r.AccNumber = a.accnumber"
                           " ORDER BY a.rowid");
        std::array<qint64, 24> months{};
        RollupAccount a;
        a.months = &months;
        while (walk.step()) {
            for (int i = 0; i < 24; ++i) months[size_t(i)] = walk.amount(2 + i).raw();
            a.center = walk.bytes(0);
            a.account = walk.bytes(1);
            a.ytdBudget = walk.amount(26).raw();
            a.hasRule = walk.integer(27) != 0;
            if (a.hasRule) {
                a.corporateGroup = walk.bytes(28);
                a.personalGroup = walk.bytes(29);
                a.mode = walk.bytes(30);
                a.name = walk.bytes(31);
            }
            rollups.add(a);
        }
    }
    rollups.write();
    return true;
}

RunMessages rebuildRollups(RollupsMessage message) { return rebuildRollups(OpenYear::ofSession(), message); }

RunMessages rebuildRollups(const OpenYear& year, RollupsMessage message)
{
    RunMessages messages;
    Database db = year.open(year.fyDatabaseFile);
    Transaction tx(db);
    if (!rebuildRollups(db, year.monthsProcessed)) return messages;
    tx.commit();
    if (message == RollupsMessage::Shown)
        messages.add("Database update successfully completed!", MsgIcon::None, "Database update");
    return messages;
}

} // namespace orv
