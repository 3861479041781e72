/*
 * Reads the whole budgetrules table into a hash in the constructor, so that find answers from
 * memory and does not see later changes to the table.
 */
#include "budget/RuleBook.h"

#include "budget/BudgetSql.h"

namespace orv {
namespace calc {

namespace {
// The separator keeps apart pairs that would otherwise join alike: ("12", "3") and ("1", "23")
// would both give "123".
QString ruleKey(const QString& center, const QString& account) { return center + QChar(0x1f) + account; }
} // namespace

RuleBook::RuleBook(Database& fy)
{
    {
        BudgetStatement count(fy, "SELECT count(*) FROM budgetrules");
        if (count.next()) m_rules.reserve(count.integer(0));
    }
    BudgetStatement st(fy,
        "SELECT CcenterNo, AccNumber, CalcFlag, CalcMode, VacationLink, CalcConstant, BaseAccount,"
        " SubjectId FROM budgetrules");
    while (st.next()) {
        BudgetRule r;
        r.flag = st.text(2);
        r.mode = st.text(3);
        r.vacationLink = st.yesNo(4);
        r.constant = st.isNull(5) ? 0.0 : st.real(5);
        r.baseAccount = st.text(6);
        // Kept beside the text because calcSubject takes a null id as group "0000" but a blank one
        // as no group.
        r.subjectIdNull = st.isNull(7);
        r.subjectId = st.text(7);
        m_rules.insert(ruleKey(st.text(0), st.text(1)), std::move(r));
    }
}

// The pointer leads into m_rules, unchanged after construction, so it must not outlive the
// RuleBook; null means no rule.
const BudgetRule* RuleBook::find(const QString& center, const QString& account) const
{
    auto it = m_rules.constFind(ruleKey(center, account));
    return it == m_rules.constEnd() ? nullptr : &it.value();
}

} // namespace calc
} // namespace orv
