#include "budget/AccountTotals.h"

#include "budget/BudgetSql.h"
#include "budget/CalcContext.h"
#include "budget/CalcProgress.h"
#include "budget/CalcSupport.h"
#include "data/Database.h"
#include "data/Months.h"
#include "data/Session.h"
#include "organisation/Rollups.h"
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

// A text kept in a buffer: where it starts and its size; a size below 0 is a Null.
struct TextSpan {
    int from = 0, size = -1;
};

} // namespace

void recomputeAccountTotals()
{
    Database fy = Database::openApp(session().fyDatabaseFile);
    Transaction t(fy);
    CalcContext ctx(fy, OpenYear::ofSession());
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

void recomputeAccountTotals(CalcContext& ctx, const MonthActuals* actuals,
                            const std::function<void(const RollupAccount&)>& eachAccount)
{
    const OpenYear& s = ctx.year();
    Database& fy = ctx.fy();
    const qint64 count = ctx.accountCount();
    if (count == 0) return;

    CalcProgress progress(eachAccount ? nullptr : runBars().accountTotals);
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
        + (eachAccount ? ", a.ccenterno, a.accnumber, r.CorporateGroup, r.PersonalGroup, r.AccName" : "")
        + " FROM accounts a LEFT JOIN budgetrules r ON r.CcenterNo = a.ccenterno AND r.AccNumber = a.accnumber";
    // A block small enough (some 300 KB of rows) to stay in the processor's cache between its
    // filling and its walk; each further block starts with one seek on the rowid.
    constexpr int blockRows = 512;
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
        // For eachAccount: the account's texts, kept in the block's arena, and the months held
        // as text (a bit each) with the values the engine reads from them as numbers.
        bool hasRule = false;
        TextSpan center, account, mode, corporateGroup, personalGroup, name;
        quint32 textMonths = 0;
        std::array<qint64, 24> textValues{};
    };
    QByteArray arena;
    const auto keep = [&arena](QByteArrayView bytes) {
        if (bytes.isNull()) return TextSpan{};
        const TextSpan span{int(arena.size()), int(bytes.size())};
        arena.append(bytes.data(), bytes.size());
        return span;
    };
    const auto view = [&arena](const TextSpan& span) {
        return span.size < 0 ? QByteArrayView() : QByteArrayView(arena.constData() + span.from, span.size);
    };
    std::array<qint64, 24> rollupMonths{};
    RollupAccount account;
    account.months = &rollupMonths;
    std::vector<Row> block;
    block.reserve(blockRows);
    bool started = false;
    for (;;) {
        BudgetStatement& st = started ? more : first;
        if (started) st.bindInt(1, block.back().rowId);
        started = true;
        block.clear();
        arena.clear();
        while (st.next()) {
            Row& r = block.emplace_back();
            r.rowId = st.integer(0);
            if (st.integer(1) != 0) {
                r.cls = modeClass(st.bytes(2));
                r.source = sourceOf(st.bytes(3));
            }
            for (int m = 0; m < 24; ++m) {
                std::optional<qint64> textNumber;
                (m < 12 ? r.actual[size_t(m)] : r.budget[size_t(m - 12)]) = st.currency(4 + m, textNumber);
                if (textNumber) {
                    r.textMonths |= 1u << m;
                    r.textValues[size_t(m)] = *textNumber;
                }
            }
            if (st.isInteger(28) && st.isInteger(29) && st.isInteger(30) && st.isInteger(31))
                r.stored = {st.integer(28), st.integer(29), st.integer(30), st.integer(31)};
            r.monthHeld = st.integer(32) != 0;
            if (eachAccount) {
                r.center = keep(st.bytes(33));
                r.account = keep(st.bytes(34));
                r.hasRule = st.integer(1) != 0;
                if (r.hasRule) {
                    r.mode = keep(st.bytes(2));
                    r.corporateGroup = keep(st.bytes(35));
                    r.personalGroup = keep(st.bytes(36));
                    r.name = keep(st.bytes(37));
                }
            }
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
            } else if (row.stored !=
                       std::array<qint64, 4>{ytdActual.raw(), budgetCy.raw(), ytdBudget.raw(), average.raw()}) {
                write.bindCurrency(1, ytdActual).bindCurrency(2, budgetCy).bindCurrency(3, ytdBudget);
                write.bindCurrency(4, average).bindInt(5, row.rowId);
                write.exec();
            }
            if (!eachAccount) continue;
            // The months as they are now stored: the written month as a number, a month held as
            // text as the engine reads it as a number.
            for (int m = 0; m < 12; ++m) {
                rollupMonths[size_t(m)] = row.actual[size_t(m)].raw();
                rollupMonths[size_t(12 + m)] = row.budget[size_t(m)].raw();
            }
            for (int m = 0; m < 24; ++m)
                if ((row.textMonths >> m) & 1u && !(writeMonth && m == postedMonth))
                    rollupMonths[size_t(m)] = row.textValues[size_t(m)];
            account.center = view(row.center);
            account.account = view(row.account);
            account.ytdBudget = ytdBudget.raw();
            account.hasRule = row.hasRule;
            account.mode = view(row.mode);
            account.corporateGroup = view(row.corporateGroup);
            account.personalGroup = view(row.personalGroup);
            account.name = view(row.name);
            eachAccount(account);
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
