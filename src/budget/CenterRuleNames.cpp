/*
 * Matches accounts to one cost center's rule names by merging two sorted lists. readCenter loads
 * the center's rules and rewinds the position; nameOf then moves it only forward, so each center
 * must be read before its accounts are asked.
 */
#include "budget/CenterRuleNames.h"

#include "data/Database.h"

namespace orv {

CenterRuleNames::CenterRuleNames(Database& fy, const QString& calcFlag)
    : m_center(fy.handle(), "SELECT costcentername FROM costcenter WHERE costcenterno = ?"),
      m_rules(fy.handle(), QStringLiteral("SELECT AccNumber, AccName FROM budgetrules WHERE CcenterNo = ?1") +
                               (calcFlag.isNull() ? QString() : QStringLiteral(" AND CalcFlag = ?2")) +
                               QStringLiteral(" ORDER BY AccNumber")),
      m_calcFlag(calcFlag.isNull() ? QByteArray() : calcFlag.toUtf8())
{
}

bool CenterRuleNames::readCenter(QByteArrayView center, QString* centerName)
{
    // Cleared ahead of the early returns, so a null or unknown center never answers with the
    // previous center's names.
    m_centerRules.clear();
    m_accounts.clear();
    m_next = 0;
    if (center.isNull()) return false;
    m_center.bindText(1, center);
    const bool found = m_center.step();
    if (found && centerName) *centerName = m_center.text(0);
    m_center.reset();
    if (!found) return false;
    m_rules.bindText(1, center);
    if (!m_calcFlag.isNull()) m_rules.bindText(2, m_calcFlag);
    while (m_rules.step()) {
        const QByteArrayView account = m_rules.bytes(0);
        if (account.isNull()) continue;
        // An account's rule bears the same name in center after center: the name is made once.
        m_centerRules.push_back({m_accounts.size(), size_t(account.size()), m_names.text(m_rules.bytes(1))});
        // The rule above took its offset before this append; offsets stay right when the vector
        // reallocates, pointers would not.
        m_accounts.insert(m_accounts.end(), account.data(), account.data() + account.size());
    }
    m_rules.reset();
    return true;
}

const QString* CenterRuleNames::nameOf(QByteArrayView account)
{
    if (account.isNull()) return nullptr;
    const qsizetype rules = qsizetype(m_centerRules.size());
    while (m_next < rules && m_centerRules[size_t(m_next)].accountIn(m_accounts) < account) ++m_next;
    // A hit or miss leaves m_next in place: with rules 100 and 300, asking 200 stops at 300 and
    // gives null, then 300 matches, even repeatedly.
    if (m_next == rules || m_centerRules[size_t(m_next)].accountIn(m_accounts) != account) return nullptr;
    // Points into m_centerRules, so it is valid only until the next readCenter.
    return &m_centerRules[size_t(m_next)].name;
}

} // namespace orv
