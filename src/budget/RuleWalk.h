#pragma once
#include "budget/AccountWalk.h"
#include "budget/CalcSupport.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace orv {

class BudgetStatement;
class CalcContext;

namespace calc {

class CalcProgress;

// A calculator's walk over the accounts of its own rules. Only the accounts whose rule has one
// of the given calculation flags are read, joined with their rule in one statement, so that a
// calculator never looks at the accounts it does not serve. The walk order (stored or key order)
// decides where the walk ends: an account without a rule ends it with the calculator's critical
// message (stopText), and the accounts after it in the walk order are not visited; with
// skipManual the accounts with the manual flag are passed over before their rule would be looked
// up, so that a manual account without a rule does not end it. The visit order may differ from
// the walk order (key order lets a calculator merge other tables read in key order once); each
// account visited is independent of the others then. The progress bar is set back to 0 as the
// walk starts and ends one step per account walked. stopped() tells the calculator to return
// false.
// A calculator that stops of its own at an account of a walk in stored order (callerStop, a row
// id) has only the accounts before it visited, in the visit order; when the walk reaches that
// account before its own end, it ends as the calculator's return there would leave it: no
// progress steps, no message, and callerStopped() is true.
class RuleWalk {
public:
    RuleWalk(CalcContext& ctx, CalcProgress& progress, AccountWalk::Order order, const QString& stopText,
        bool skipManual, const QStringList& flags);
    RuleWalk(CalcContext& ctx, CalcProgress& progress, AccountWalk::Order order, AccountWalk::Order visitOrder,
        const QString& stopText, bool skipManual, const QStringList& flags,
        std::optional<qint64> callerStop = std::nullopt);
    ~RuleWalk();
    bool next(AccountRow& row, const BudgetRule*& rule);
    bool stopped() const { return m_stopped; }
    bool callerStopped() const { return m_callerStopped; }

private:
    void finish();
    CalcContext& m_ctx;
    CalcProgress& m_progress;
    QString m_stopText;
    bool m_skipManual;
    bool m_stops = false;   // an account without a rule ends the walk
    qint64 m_walked = 0;    // accounts the walk passes, the one that ends it included
    bool m_stopped = false;
    bool m_callerStopped = false;
    bool m_finished = false;
    std::unique_ptr<BudgetStatement> m_rows;
    BudgetRule m_rule;
};

} // namespace calc

} // namespace orv
