#include "budget/CalcContext.h"

#include "budget/BudgetSql.h"
#include "budget/CalcSupport.h"
#include "data/Database.h"

namespace orv {

CalcContext::CalcContext(Database& fy, const OpenYear& year, const std::array<int, 12>& monthOptions)
    : m_fy(fy), m_year(year), m_monthOptions(monthOptions)
{
    // A page cache that holds the accounts and rules of a large year, so that a calculator's
    // walk in key order and its writes find the pages in memory (a bounded cache, whatever the
    // company's size).
    m_fy.exec("PRAGMA cache_size = -65536");
}
CalcContext::~CalcContext() = default;

void CalcContext::markStored(qint64 rowId, Currency previousSum, const std::array<Currency, 12>& budget,
    const QString& mode)
{
    // A bit per row tells whether the row counts already (its rule, hence its account type,
    // stays the same): then its former budget, the one it counts with, is taken back.
    quint64& word = m_counted[rowId >> 6];
    const quint64 bit = quint64(1) << (rowId & 63);
    const bool counted = word & bit;
    word |= bit;
    const int cls = calc::modeClass(mode);
    if (cls < 0) return;
    Currency& total = m_storedTotals[size_t(cls)];
    if (counted) total -= previousSum;
    for (const Currency& b : budget) total += b;
}

const std::optional<CalcContext::RuleLess>& CalcContext::firstRuleLess(bool keyOrder, bool skipManual)
{
    if (!m_ruleLessFound) findRuleLess();
    return m_firstRuleLess[keyOrder ? 1 : 0][skipManual ? 1 : 0];
}

// The accounts without a rule, few or none, in one pass; only the first ones in stored and in
// key order (with and without the manual ones) are kept.
void CalcContext::findRuleLess()
{
    m_ruleLessFound = true;
    // The key index of accounts alone finds them (probing the rules' key index); the manual
    // flag of the rows found is read afterwards.
    BudgetStatement st(m_fy,
        "SELECT a.rowid, a.ccenterno, a.accnumber, a.vendornumber FROM accounts a WHERE NOT EXISTS"
        " (SELECT 1 FROM budgetrules r WHERE r.CcenterNo = a.ccenterno AND r.AccNumber = a.accnumber)");
    BudgetStatement manual(m_fy, "SELECT manualflag FROM accounts WHERE rowid = ?");
    // The order of the key index: no vendor number before any, rows alike in their key by rowid.
    const auto keyBefore = [](const RuleLess& x, const RuleLess& y) {
        if (int c = QString::compare(x.center, y.center)) return c < 0;
        if (int c = QString::compare(x.account, y.account)) return c < 0;
        if (x.vendorNull != y.vendorNull) return x.vendorNull;
        if (int c = QString::compare(x.vendor, y.vendor)) return c < 0;
        return x.rowId < y.rowId;
    };
    while (st.next()) {
        RuleLess r{st.integer(0), st.text(1), st.text(2), st.text(3), st.isNull(3), false};
        manual.bindInt(1, r.rowId);
        if (manual.next()) r.manual = manual.yesNo(0);
        manual.reset();
        for (int skip = 0; skip < 2; ++skip) {
            if (skip && r.manual) continue;
            std::optional<RuleLess>& stored = m_firstRuleLess[0][skip];
            if (!stored || r.rowId < stored->rowId) stored = r;
            std::optional<RuleLess>& key = m_firstRuleLess[1][skip];
            if (!key || keyBefore(r, *key)) key = r;
        }
    }
}

qint64 CalcContext::accountCount()
{
    if (m_count < 0) m_count = calc::countAccounts(m_fy);
    return m_count;
}
} // namespace orv
