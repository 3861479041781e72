#include "organisation/Rollups.h"

#include "data/Currency.h"
#include "data/Database.h"
#include "data/Months.h"
#include "data/Session.h"
#include "data/Values.h"
#include "organisation/RunProgress.h"
#include "data/Statement.h"
#include "platform/Desktop.h"

#include <QHash>
#include <array>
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

// Rows of one rebuilt table in the order the walk first reaches them, found by their key.
struct RollupRows {
    struct Row {
        QString key1, key2;
        Sums sums;
    };
    std::vector<Row> rows;
    QHash<QString, int> index;

    // The row of (key1, key2), created when missing; created tells which.
    Row& at(const QString& key1, const QString& key2, bool* created = nullptr)
    {
        const QString k = key2.isNull() ? key1 : key1 + QChar(0x1f) + key2;
        auto it = index.constFind(k);
        if (it != index.constEnd()) {
            if (created) *created = false;
            return rows[size_t(*it)];
        }
        index.insert(k, int(rows.size()));
        rows.push_back({key1, key2, {}});
        if (created) *created = true;
        return rows.back();
    }
};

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

} // namespace

void rebuildRollups()
{
    const Session& s = session();
    Database db = Database::openApp(s.fyDatabaseFile);
    const qint64 accountRows = db.scalar("SELECT count(*) FROM accounts").toLongLong();
    if (accountRows == 0) return;

    static const int barsPerCaller[5] = {1, 1, 1, 3, 2};
    org::RunProgress progress(barsPerCaller, accountRows);
    const int monthsProcessed = s.monthsProcessed;

    Transaction tx(db);
    RollupRows summary, virtualRows, corporate, centerTots, corpGroups, persGroups;
    std::vector<QString> corporateName, corporateType;   // by corporate row, set at creation

    {
        // The accounts in stored order, each with its rule and its center's links.
        Statement walk(db.handle(),
                          "SELECT a.ccenterno, a.accnumber, " + monthColumns("a.") +
                              ", a.yeartodatebudget, r.rowid IS NOT NULL, r.CorporateGroup, r.PersonalGroup,"
                              " r.CalcMode, r.AccName, c.SumCcenter, c.SumCCvirtual"
                              " FROM accounts a"
                              " LEFT JOIN budgetrules r ON r.CcenterNo = a.ccenterno AND r.AccNumber = a.accnumber"
                              " LEFT JOIN costcenter c ON c.costcenterno = a.ccenterno"
                              " ORDER BY a.rowid");
        const QString none;
        Sums acc;
        while (walk.step()) {
            progress.advance();
            const QString center = walk.text(0);
            const QString account = walk.text(1);
            for (int i = 0; i < 24; ++i) acc.months[size_t(i)] = walk.amount(2 + i).raw();
            acc.ytdBudget = walk.amount(26).raw();
            const bool hasRule = walk.integer(27) != 0;
            const QString corpGroup = hasRule ? walk.text(28) : QStringLiteral("001");
            const QString persGroup = hasRule ? walk.text(29) : QStringLiteral("001");
            QString calcMode = hasRule ? walk.text(30).trimmed() : QString();
            if (calcMode.isEmpty()) calcMode = QStringLiteral("E");
            const QString accName = hasRule ? walk.text(31) : QString();
            const QString sumLink = walk.text(32);
            const QString virtualLink = walk.text(33);
            const bool hasSummary = linkPresent(sumLink);
            const bool hasVirtual = linkPresent(virtualLink);

            centerTots.at(center, calcMode).sums.add(acc);
            if (hasSummary) centerTots.at(sumLink, calcMode).sums.add(acc);
            if (hasVirtual) centerTots.at(virtualLink, calcMode).sums.add(acc);
            if (hasSummary) summary.at(sumLink, account).sums.add(acc);
            if (hasVirtual) virtualRows.at(virtualLink, account).sums.add(acc);
            bool created = false;
            corporate.at(account, none, &created).sums.add(acc);
            if (created) {
                corporateName.push_back(storedText(accName));
                corporateType.push_back(calcMode);
            }
            corpGroups.at(corpGroup, none).sums.add(acc);
            persGroups.at(persGroup, none).sums.add(acc);
        }
    }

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
    insertCenterRows("summary", summary);
    insertCenterRows("virtual", virtualRows);
    {
        Statement ins(db.handle(), "INSERT INTO corporate (accnumber, accname, " + monthColumns() + ", " + totals +
                                          ", moavgytd, acctype) VALUES (" + marks(31) + ")");
        for (size_t r = 0; r < corporate.rows.size(); ++r) {
            const auto& row = corporate.rows[r];
            ins.bind(1, row.key1);
            ins.bind(2, corporateName[r]);
            bindSums(ins, row.sums);
            ins.bind(30, monthlyAverage(row.sums.ytdActual(), monthsProcessed));
            ins.bind(31, corporateType[r]);
            ins.run();
        }
    }
    {
        Statement ins(db.handle(), "INSERT INTO costcentertots (costcenterno, typebudget, " + monthColumns() + ", " +
                                          totals + ") VALUES (" + marks(29) + ")");
        for (const auto& row : centerTots.rows) {
            ins.bind(1, row.key1);
            ins.bind(2, row.key2);
            bindSums(ins, row.sums);
            ins.run();
        }
    }
    writeGroups(db, "CorpGroup", "GRcorpGroup", groupAmountColumns("GrCorpActYTD", "GrCorpBudYTD", "grcorp"), corpGroups);
    writeGroups(db, "PersonalGroup", "GRpersGroup", groupAmountColumns("GrPersActYTD", "GrpersBudYTD", "grpers"),
                persGroups);
    tx.commit();

    msgBox("Database update successfully completed!", MsgButtons::Ok, MsgIcon::None, "Database update");
}

} // namespace orv
