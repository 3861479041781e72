#include "budget/RuleWalk.h"

#include "budget/BudgetSql.h"
#include "budget/CalcContext.h"
#include "budget/CalcProgress.h"

namespace orv {
namespace calc {

namespace {

// The account columns with the table's alias, for statements that join accounts with a rule.
QString aliasedAccountColumns()
{
    QStringList cols = accountColumns().split(',');
    for (QString& c : cols) c = "a." + c.trimmed();
    return cols.join(", ");
}

} // namespace

RuleWalk::RuleWalk(CalcContext& ctx, CalcProgress& progress, AccountWalk::Order order, const QString& stopText,
    bool skipManual, const QStringList& flags)
    : RuleWalk(ctx, progress, order, order, stopText, skipManual, flags)
{
}

RuleWalk::RuleWalk(CalcContext& ctx, CalcProgress& progress, AccountWalk::Order order,
    AccountWalk::Order visitOrder, const QString& stopText, bool skipManual, const QStringList& flags,
    std::optional<qint64> callerStop)
    : m_ctx(ctx), m_progress(progress), m_stopText(stopText), m_skipManual(skipManual)
{
    m_progress.reset();

    // Where the walk ends: the first account without a rule in the walk order (a manual one
    // does not count when manual accounts are passed over).
    const std::optional<CalcContext::RuleLess>& ruleLess
        = ctx.firstRuleLess(order == AccountWalk::Order::Key, skipManual);
    const CalcContext::RuleLess* stop = ruleLess ? &*ruleLess : nullptr;
    m_stops = stop != nullptr;

    QString where = "r.CalcFlag IN (" + QStringList(flags.size(), "?").join(", ") + ")";
    QVariantList values;
    for (const QString& f : flags) values << f;
    if (stop) {
        // The accounts before the one that ends the walk, and how many the walk passes.
        QString upTo;
        QVariantList at;
        if (order == AccountWalk::Order::Stored) {
            where += " AND a.rowid < ?";
            upTo = "SELECT count(*) FROM accounts WHERE rowid <= ?";
            at << stop->rowId;
        } else {
            // The accounts of the stop's own account have no rule: those of the accounts before.
            where += " AND (a.ccenterno, a.accnumber) < (?, ?)";
            // Those before plus those of the stop's account up to it in the key index's order: no
            // vendor number first (a NULL compares with nothing, so it is asked for by IS NULL),
            // rows alike in their key by rowid.
            upTo = "SELECT (SELECT count(*) FROM accounts WHERE (ccenterno, accnumber) < (?1, ?2))"
                   " + (SELECT count(*) FROM accounts WHERE ccenterno = ?1 AND accnumber = ?2"
                   " AND (vendornumber IS NULL AND (?3 IS NOT NULL OR rowid <= ?4) OR vendornumber < ?3"
                   " OR vendornumber = ?3 AND rowid <= ?4))";
            at << stop->center << stop->account;
        }
        values << at;
        BudgetStatement count(ctx.fy(), upTo);
        for (int i = 0; i < at.size(); ++i) count.bindValue(i + 1, at[i]);
        if (order == AccountWalk::Order::Key) {
            if (stop->vendorNull)
                count.bindValue(3, QVariant());
            else
                count.bindText(3, stop->vendor);
            count.bindInt(4, stop->rowId);
        }
        m_walked = count.next() ? count.integer(0) : 0;
    } else {
        m_walked = ctx.accountCount();
    }
    // The calculator's own stop, when the walk reaches it before its end.
    if (callerStop && order == AccountWalk::Order::Stored && (!stop || *callerStop < stop->rowId)) {
        m_callerStopped = true;
        where += " AND a.rowid < ?";
        values << *callerStop;
    }

    // The rules of the flags drive the join (CROSS JOIN keeps them the outer loop): their key
    // index gives the key order, and only the accounts of those rules are read. One statement
    // for the whole walk: in key order the cursors stand on the two key indexes, which the
    // budget writes do not change; in stored order the rows are sorted before the first comes.
    QString sql = "SELECT a.rowid, " + aliasedAccountColumns()
        + ", r.CalcFlag, r.CalcMode, r.VacationLink, r.CalcConstant, r.BaseAccount, r.SubjectId"
          " FROM budgetrules r CROSS JOIN accounts a ON a.ccenterno = r.CcenterNo AND a.accnumber = r.AccNumber"
          " WHERE "
        + where;
    sql += visitOrder == AccountWalk::Order::Stored ? " ORDER BY a.rowid"
                                                    : " ORDER BY r.CcenterNo, r.AccNumber, a.vendornumber";
    m_rows = std::make_unique<BudgetStatement>(ctx.fy(), sql);
    for (int i = 0; i < values.size(); ++i) m_rows->bindValue(i + 1, values[i]);
}

RuleWalk::~RuleWalk() = default;

void RuleWalk::finish()
{
    if (m_finished) return;
    m_finished = true;
    m_rows->reset();
    if (m_callerStopped) return;
    for (qint64 i = 0; i < m_walked; ++i) m_progress.step();
    if (m_stops) {
        calculatorStop(m_ctx, m_stopText);
        m_stopped = true;
    }
}

bool RuleWalk::next(AccountRow& row, const BudgetRule*& rule)
{
    if (m_finished) return false;
    while (m_rows->next()) {
        if (m_skipManual && m_rows->yesNo(32)) continue;
        readAccountRow(*m_rows, row);
        m_rule.flag = m_rows->text(33);
        m_rule.mode = m_rows->text(34);
        m_rule.vacationLink = m_rows->yesNo(35);
        m_rule.constant = m_rows->isNull(36) ? 0.0 : m_rows->real(36);
        m_rule.baseAccount = m_rows->text(37);
        m_rule.subjectIdNull = m_rows->isNull(38);
        m_rule.subjectId = m_rows->text(38);
        rule = &m_rule;
        return true;
    }
    finish();
    return false;
}

} // namespace calc
} // namespace orv
