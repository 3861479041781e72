#include "budget/AccountTotals.h"

#include "budget/BudgetSql.h"
#include "budget/CalcSupport.h"
#include "data/Database.h"
#include "data/Months.h"
#include "data/Session.h"
#include "platform/Progress.h"

#include <algorithm>
#include <memory>

#include <optional>

namespace orv {

using namespace calc;

namespace {

// The what-if source of a calculation flag (its stored bytes); 0 (all sources only) for the
// flags without a row of their own (based on another account, instances, formula).
int sourceOf(QByteArrayView flag)
{
    if (flag.size() != 1) return 0;
    switch (flag[0]) {
    case 'S': return 1;
    case 'C': return 2;
    case 'H': return 3;
    case 'K': return 4;
    default: return 0;
    }
}

// The what-if class of a calculation mode (its stored bytes): 0 "E", 1 "R", 2 "C", else -1.
int classOf(QByteArrayView mode)
{
    if (mode.size() != 1) return -1;
    switch (mode[0]) {
    case 'E': return 0;
    case 'R': return 1;
    case 'C': return 2;
    default: return -1;
    }
}

} // namespace

void recomputeAccountTotals()
{
    Database fy = Database::openApp(session().fyDatabaseFile);
    Transaction t(fy);
    CalcContext ctx(fy);
    recomputeAccountTotals(ctx);
    t.commit();
}

void writeMonthActuals(Database& fy, const MonthActuals& actuals)
{
    const QString month = actualColumn(actuals.month);
    BudgetStatement write(fy, actuals.add ? "UPDATE accounts SET " + month + " = COALESCE(" + month + ", 0) + ? WHERE rowid = ?"
                                          : "UPDATE accounts SET " + month + " = ? WHERE rowid = ?");
    for (const auto& [row, amount] : actuals.rows) {
        write.bindCurrency(1, amount).bindInt(2, row);
        write.exec();
    }
    if (actuals.add) return;
    std::vector<qint64> stale;
    {
        BudgetStatement held(fy, "SELECT rowid FROM accounts WHERE " + month + " IS NOT 0");
        while (held.next()) {
            const qint64 row = held.integer(0);
            auto it = std::lower_bound(actuals.rows.begin(), actuals.rows.end(), row,
                                       [](const auto& r, qint64 id) { return r.first < id; });
            if (it == actuals.rows.end() || it->first != row) stale.push_back(row);
        }
    }
    BudgetStatement clear(fy, "UPDATE accounts SET " + month + " = 0 WHERE rowid = ?");
    for (const qint64 row : stale) {
        clear.bindInt(1, row);
        clear.exec();
    }
}

void recomputeAccountTotals(CalcContext& ctx, const MonthActuals* actuals)
{
    const Session& s = session();
    Database& fy = ctx.fy();
    const qint64 count = ctx.accountCount();
    if (count == 0) return;

    ProgressBar* bar = s.progressCaller == 1 || s.progressCaller == 3 ? progressBar(s.progressCaller, 0) : nullptr;
    CalcProgress progress(bar);
    progress.setMaximum(count);
    progress.reset();

    auto sums = std::make_unique<WhatifSums>();
    BudgetStatement write(fy,
        "UPDATE accounts SET yeartodateactual = ?, budgetcy = ?, yeartodatebudget = ?,"
        " moavgytd = ? WHERE rowid = ?");
    // With the month's actuals: the month is written with the totals.
    const int postedMonth = actuals ? actuals->month - 1 : -1;
    std::unique_ptr<BudgetStatement> writeWithMonth;
    if (actuals)
        writeWithMonth = std::make_unique<BudgetStatement>(fy,
            "UPDATE accounts SET yeartodateactual = ?, budgetcy = ?, yeartodatebudget = ?, moavgytd = ?, " +
            actualColumn(actuals->month) + " = ? WHERE rowid = ?");
    size_t nextPosted = 0;

    // The accounts in stored order with their rule's type and flag and their four stored totals,
    // joined in the engine (the accounts drive the join, so no sort is needed), a block of rows
    // at a time. A row whose stored totals already hold the new values is not written again.
    QStringList months;
    for (int m = 1; m <= 12; ++m) months << "a." + actualColumn(m);
    for (int m = 1; m <= 12; ++m) months << "a." + budgetColumn(m);
    const QString select = "SELECT a.rowid, r.rowid IS NOT NULL, r.CalcMode, r.CalcFlag, " + months.join(", ")
        + ", a.yeartodateactual, a.budgetcy, a.yeartodatebudget, a.moavgytd, "
        + (actuals ? "a." + actualColumn(actuals->month) + " IS NOT 0" : QStringLiteral("0"))
        + " FROM accounts a LEFT JOIN budgetrules r ON r.CcenterNo = a.ccenterno AND r.AccNumber = a.accnumber";
    constexpr int blockRows = 4096;
    const QString limit = " ORDER BY a.rowid LIMIT " + QString::number(blockRows);
    BudgetStatement first(fy, select + limit);
    BudgetStatement more(fy, select + " WHERE a.rowid > ?" + limit);
    struct Row {
        qint64 rowId = 0;
        int cls = 0, source = 3; // an account without a rule counts as expense from history
        std::array<Currency, 12> actual{}, budget{};
        // The stored year-to-date actual, year budget, year-to-date budget and monthly average
        // when all four are held as integers, as a write leaves them.
        std::optional<std::array<qint64, 4>> stored;
        bool monthHeld = false;   // the posted month is not 0 (or Null)
    };
    std::vector<Row> block;
    block.reserve(blockRows);
    bool started = false;
    for (;;) {
        BudgetStatement& st = started ? more : first;
        if (started) st.bindInt(1, block.back().rowId);
        started = true;
        block.clear();
        while (st.next()) {
            Row& r = block.emplace_back();
            r.rowId = st.integer(0);
            if (st.integer(1) != 0) {
                r.cls = classOf(st.bytes(2));
                r.source = sourceOf(st.bytes(3));
            }
            for (int m = 0; m < 12; ++m) {
                r.actual[m] = st.currency(4 + m);
                r.budget[m] = st.currency(16 + m);
            }
            if (st.isInteger(28) && st.isInteger(29) && st.isInteger(30) && st.isInteger(31))
                r.stored = {st.integer(28), st.integer(29), st.integer(30), st.integer(31)};
            r.monthHeld = st.integer(32) != 0;
        }
        st.reset();
        for (Row& row : block) {
            progress.step();
            // The posted month: written for a listed account and, when the month is replaced,
            // for every other account that holds something there.
            bool writeMonth = false;
            if (actuals) {
                const auto& posted = actuals->rows;
                while (nextPosted < posted.size() && posted[nextPosted].first < row.rowId) ++nextPosted;
                Currency& month = row.actual[size_t(postedMonth)];
                if (nextPosted < posted.size() && posted[nextPosted].first == row.rowId) {
                    month = actuals->add ? month + posted[nextPosted].second : posted[nextPosted].second;
                    writeMonth = true;
                } else if (!actuals->add && row.monthHeld) {
                    month = Currency();
                    writeMonth = true;
                }
            }
            const int cls = row.cls, source = row.source;
            Currency ytdActual, budgetCy, ytdBudget;
            for (int m = 0; m < 12; ++m) {
                const Currency a = row.actual[m];
                const Currency b = row.budget[m];
                if (cls >= 0) {
                    auto& all = (*sums)[cls][0];
                    auto& own = (*sums)[cls][source];
                    all[m] += a;
                    all[12] += a;
                    all[13 + m] += b;
                    all[25] += b;
                    if (source != 0) {
                        own[m] += a;
                        own[12] += a;
                        own[13 + m] += b;
                        own[25] += b;
                    }
                }
                ytdActual += a;
                budgetCy += b;
                if (s.monthProcessed[m]) ytdBudget += b;
            }
            const Currency average = s.monthsProcessed == 0 ? Currency() : ytdActual.mulDiv(1, s.monthsProcessed);
            if (writeMonth) {
                writeWithMonth->bindCurrency(1, ytdActual).bindCurrency(2, budgetCy).bindCurrency(3, ytdBudget);
                writeWithMonth->bindCurrency(4, average).bindCurrency(5, row.actual[size_t(postedMonth)]);
                writeWithMonth->bindInt(6, row.rowId);
                writeWithMonth->exec();
                continue;
            }
            if (row.stored == std::array<qint64, 4>{ytdActual.raw(), budgetCy.raw(), ytdBudget.raw(), average.raw()})
                continue;
            write.bindCurrency(1, ytdActual).bindCurrency(2, budgetCy).bindCurrency(3, ytdBudget);
            write.bindCurrency(4, average).bindInt(5, row.rowId);
            write.exec();
        }
        if (block.size() < size_t(blockRows)) break;
    }
    buildWhatif(fy, *sums);
}

void buildWhatif(Database& fy, const WhatifSums& sums)
{
    static const char classes[] = {'E', 'R', 'C'};
    static const char sources[] = {'A', 'S', 'C', 'H', 'K'};
    fy.exec("DELETE FROM whatif");
    QString sql = "INSERT INTO whatif VALUES (?";
    for (int i = 0; i < 26; ++i) sql += ", ?";
    sql += ")";
    BudgetStatement insert(fy, sql);
    for (int c = 0; c < 3; ++c)
        for (int src = 0; src < 5; ++src) {
            insert.bindText(1, QString(QChar(classes[c])) + QChar(sources[src]));
            for (int col = 0; col < 26; ++col) insert.bindCurrency(col + 2, sums[c][src][col]);
            insert.exec();
        }
}

} // namespace orv
