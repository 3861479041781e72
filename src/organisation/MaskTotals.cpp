/*
 * Sums the accounts of a fiscal year into the rows of table mask. rebuildMaskTotals walks the
 * accounts joined to their budget rules and hands each to MaskTotalsBuilder::add, which totals in
 * memory; write then brings the table in line. Every account must have been added before write
 * runs, because write overwrites the stored amounts and deletes each row whose key was not
 * reached. The overloads without a connection open their own transaction, while those with one
 * work inside the caller's.
 */
#include "organisation/MaskTotals.h"

#include "data/Currency.h"
#include "data/Database.h"
#include "data/Months.h"
#include "data/OpenYear.h"
#include "data/Session.h"
#include "organisation/RunProgress.h"
#include "data/Statement.h"
#include "platform/Progress.h"

#include <QHash>
#include <QSet>
#include <QVarLengthArray>
#include <array>
#include <vector>

namespace orv {

namespace {


// The totals of one mask row, held in memory until write. months has the actual amounts at 0 to 11
// and the budget at 12 to 23, so the budget for May is months[16].
struct MaskRow {
    QString key;
    QString name;     // for a row this run creates
    QString type;     // for a row this run creates
    std::array<qint64, 24> months{};
    qint64 ytdActual = 0;
    qint64 ytdBudget = 0;
    qint64 budgetCy = 0;
};

// How one segment turns an account number into a key: with keep 4 and zeros "000", account 1234567
// adds into row 1234000.
struct Segment {
    int number;
    int keep;       // characters of the account number kept before the segment
    QString zeros;  // the "0" characters that follow them
};

// The used segments of the definition that name a key: a start below 1 names no prefix, and a
// start of 1 with no zeros would give an empty key.
std::vector<Segment> usedSegments(const std::array<std::array<int, 4>, 9>& def)
{
    std::vector<Segment> out;
    for (int i = 1; i <= 8; ++i) {
        // An entry is used only when its first number is 1. The second is the start, counted from
        // 1, and the fourth the number of zeros, so a start of 5 with 3 zeros gives keep 4 and
        // "000". Entry 0 and the third number are not read.
        const auto& seg = def[size_t(i)];
        if (seg[0] != 1) continue;
        const int start = seg[1];
        const int zeros = qMax(0, seg[3]);
        if (start < 1 || (start == 1 && zeros == 0)) continue;
        out.push_back({i, start - 1, QString(zeros, QChar('0'))});
    }
    return out;
}

} // namespace

void rebuildMaskTotals() { rebuildMaskTotals(OpenYear::ofSession()); }

void rebuildMaskTotals(const OpenYear& year)
{
    Database db = year.open(year.fyDatabaseFile);
    Transaction tx(db);
    rebuildMaskTotals(db, year);
    tx.commit();
}

struct MaskTotalsBuilder::Impl {
    explicit Impl(const OpenYear& year)
        : segments(usedSegments(year.maskDefinition)), monthProcessed(year.monthProcessed),
          monthsProcessed(year.monthsProcessed)
    {
    }
    const std::vector<Segment> segments;
    const std::array<bool, 12> monthProcessed;
    const int monthsProcessed;
    std::vector<MaskRow> rows;
    // Maps a key to its position in rows. A position stays valid when push_back moves the rows to
    // new storage; a pointer would not.
    QHash<QString, int> index;
    QString key;   // written for every account and segment
};

MaskTotalsBuilder::MaskTotalsBuilder() : MaskTotalsBuilder(OpenYear::ofSession()) {}
MaskTotalsBuilder::MaskTotalsBuilder(const OpenYear& year) : d(std::make_unique<Impl>(year)) {}
// Defined here because unique_ptr can only delete Impl where the type is complete, which it is not
// in the header.
MaskTotalsBuilder::~MaskTotalsBuilder() = default;

void MaskTotalsBuilder::add(QStringView account, const std::array<qint64, 24>& amounts, QStringView type)
{
    Impl& p = *d;
    // With no usable segment no row is ever built, and a following write deletes all rows of the
    // table.
    if (p.segments.empty()) return;
    qint64 ytdActual = 0, ytdBudget = 0, budgetCy = 0;
    for (int m = 0; m < 12; ++m) {
        ytdActual += amounts[size_t(m)];
        budgetCy += amounts[size_t(12 + m)];
        // The budget to date takes only the months flagged as processed, while ytdActual and
        // budgetCy take all twelve. A budget of 100 a month with three months flagged gives 300 to
        // date and 1200 for the year.
        if (p.monthProcessed[size_t(m)]) ytdBudget += amounts[size_t(12 + m)];
    }
    // An account counts once in each mask row, also when two segments give its key.
    QVarLengthArray<int, 8> rowsOfAccount;
    for (const Segment& seg : p.segments) {
        // Emptying the string this way lets its storage be reused while nothing shares it. Keys
        // stored in index and rows keep their text, since Qt strings copy on write. An account
        // shorter than keep is taken whole: "12" with three zeros gives "12000".
        p.key.resize(0);
        p.key.append(account.left(seg.keep));
        p.key.append(seg.zeros);
        auto it = p.index.constFind(p.key);
        int r;
        if (it == p.index.constEnd()) {
            r = int(p.rows.size());
            p.index.insert(p.key, r);
            MaskRow row;
            row.key = p.key;
            // Name and class are fixed by the first segment and account to reach the key; later
            // ones only add amounts.
            row.name = "Total for mask  " + QString::number(seg.number);
            row.type = type.isEmpty() ? QStringLiteral("E") : type.toString();
            p.rows.push_back(std::move(row));
        } else {
            r = *it;
        }
        // For account 1230567, keeping 3 characters with four zeros and keeping 4 with three zeros
        // both give 1230000, and the second must not add the amounts again.
        if (rowsOfAccount.contains(r)) continue;
        rowsOfAccount.append(r);
        MaskRow& row = p.rows[size_t(r)];
        for (int i = 0; i < 24; ++i) row.months[size_t(i)] += amounts[size_t(i)];
        row.ytdActual += ytdActual;
        row.ytdBudget += ytdBudget;
        row.budgetCy += budgetCy;
    }
}

void MaskTotalsBuilder::write(Database& db)
{
    const int monthsProcessed = d->monthsProcessed;
    QSet<QString> existing;
    {
        // The block finishes this reading statement before the same table is written.
        Statement keys(db.handle(), "SELECT accnumber FROM mask");
        while (keys.step()) existing.insert(keys.text(0));
    }
    QStringList set;
    for (const QString& c : monthBlockColumns()) set << c + " = ?";
    set << "yeartodateactual = ?" << "yeartodatebudget = ?" << "budgetcy = ?" << "moavgytd = ?";
    // accname and acctype are left out, which is how a stored row keeps its name and class.
    Statement upd(db.handle(), "UPDATE mask SET " + set.join(", ") + ", contrdel = ' ' WHERE accnumber = ?");
    // Both statements take the same 28 amounts in the same order. The insert has key and name
    // before them and class and contrdel after, which makes 32 placeholders; the update has only
    // the key, at the end. The bind calls below must follow any change to either column list.
    Statement ins(db.handle(), "INSERT INTO mask (accnumber, accname, " + monthBlockColumns().join(", ") +
                                      ", yeartodateactual, yeartodatebudget, budgetcy, moavgytd, acctype, contrdel)"
                                      " VALUES (" + QStringList(32, "?").join(", ") + ")");
    for (const MaskRow& row : d->rows) {
        // The test avoids a division by zero when no month is processed; the average is then 0.
        const qint64 average = monthsProcessed > 0 ? divRoundHalfEven(row.ytdActual, monthsProcessed) : 0;
        // remove tells whether the row is stored and takes its key out of the set at once, so the
        // keys left after the loop are exactly the rows to delete.
        const bool update = existing.remove(row.key);
        Statement& st = update ? upd : ins;
        int p = 1;
        if (!update) {
            st.bind(p++, row.key);
            st.bind(p++, row.name);
        }
        for (int i = 0; i < 24; ++i) st.bind(p++, row.months[size_t(i)]);
        st.bind(p++, row.ytdActual);
        st.bind(p++, row.ytdBudget);
        st.bind(p++, row.budgetCy);
        st.bind(p++, average);
        if (update) {
            st.bind(p++, row.key);
        } else {
            st.bind(p++, row.type);
            st.bind(p++, QStringLiteral(" "));
        }
        st.run();
    }
    // Rows that no account reached in this run.
    Statement del(db.handle(), "DELETE FROM mask WHERE accnumber = ?");
    for (const QString& key : std::as_const(existing)) {
        del.bind(1, key);
        del.run();
    }
}

void rebuildMaskTotals(Database& db) { rebuildMaskTotals(db, OpenYear::ofSession()); }

void rebuildMaskTotals(Database& db, const OpenYear& year)
{
    const qint64 accountRows = db.scalar("SELECT count(*) FROM accounts").toLongLong();
    // Going on without accounts would reach write with no rows, and that would empty the table.
    if (accountRows == 0) return;
    org::RunProgress progress(runBars().maskTotals, accountRows);
    MaskTotalsBuilder mask(year);
    {
        QStringList cols;
        for (const QString& c : monthBlockColumns()) cols << "a." + c;
        // The left join keeps accounts without a rule, and column 25 tells whether one was found.
        // It relies on at most one rule per center and account, since a second would count the
        // account twice. The rowid order decides which account creates a row and so gives it its
        // class.
        Statement walk(db.handle(), "SELECT a.accnumber, " + cols.join(", ") +
                                           ", r.rowid IS NOT NULL, r.CalcMode FROM accounts a"
                                           " LEFT JOIN budgetrules r ON r.CcenterNo = a.ccenterno AND r.AccNumber = a.accnumber"
                                           " ORDER BY a.rowid");
        std::array<qint64, 24> amounts{};
        while (walk.step()) {
            progress.advance();
            const QString account = walk.text(0);
            for (int i = 0; i < 24; ++i) amounts[size_t(i)] = walk.amount(1 + i).raw();
            // A rule with a blank mode ends up like no rule: add gives a row it creates the class
            // "E" in both cases.
            const QString type = walk.integer(25) != 0 ? walk.text(26).trimmed() : QString();
            mask.add(account, amounts, type);
        }
    }
    mask.write(db);
}

} // namespace orv
