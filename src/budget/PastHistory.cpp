/*
 * Reads the past years' history of a company as one sorted stream and matches it against accounts
 * asked for in the same order. The cursor only moves forward, so callers must ask in ascending
 * order of center and account; a key already passed yields zero. Both sum methods draw on the same
 * cursor and held row, and what one has consumed is gone for the other. Each keeps its last
 * result, so repeating a question is harmless.
 */
#include "budget/PastHistory.h"

#include "budget/BudgetSql.h"
#include "data/Database.h"
#include "data/OpenYear.h"

#include <QStringList>

namespace orv {
namespace calc {

PastHistory::PastHistory(const YearRecord& year, const OpenYear& s) : m_useBudget(leadingInt(year.baseHistory) != 0)
{
    m_company = std::make_unique<Database>(s.open(s.companyDatabaseFile));
    // One read transaction for the whole walk: the file is locked once, not once per read.
    m_company->exec("BEGIN");
    const int current = leadingInt(s.currentFy);
    QStringList years;
    // The years before the current one, which is itself left out: for 2024 with three history
    // years, 2023, 2022 and 2021.
    for (int i = 1; i <= s.fyHstYears; ++i) years << QString::number(current - i);
    // The sort must agree with the comparisons in advanceTo, or rows would be skipped as already
    // passed.
    m_history = std::make_unique<BudgetStatement>(*m_company,
        QString("SELECT hstccenterno, hstaccnumber, ") + (m_useBudget ? "hstbudget" : "hstactual")
            + " FROM history WHERE hstcompany = ? AND hstvendornumber = '001' AND HSTfiscalyear IN ("
            + QStringList(years.size(), "?").join(", ")
            + ") ORDER BY hstcompany, hstccenterno, hstaccnumber, hstvendornumber, HSTfiscalyear");
    m_history->bindText(1, s.companyNumber);
    for (int i = 0; i < years.size(); ++i) m_history->bindText(i + 2, years[i]);
    // Without years there is nothing to match, so the statement is never stepped.
    m_end = years.isEmpty();
}

PastHistory::~PastHistory()
{
    // The statement goes first, so that no read is open at the COMMIT. An exception must not leave
    // a destructor, as that would end the program.
    m_history.reset();
    try {
        m_company->exec("COMMIT");
    } catch (...) {
    }
}

// Moves the history on to the first row whose key is not below (center, account); true when
// that row has this key.
bool PastHistory::advanceTo(const QString& center, const QString& account)
{
    for (;;) {
        if (!m_haveRow) {
            if (m_end) return false;
            if (!m_history->next()) {
                m_end = true;
                return false;
            }
            m_haveRow = true;
            m_rowCenter = m_history->text(0);
            m_rowAccount = m_history->text(1);
            m_rowAmount = m_history->currency(2);
        }
        int c = QString::compare(m_rowCenter, center);
        if (c == 0) c = QString::compare(m_rowAccount, account);
        // The row belongs to a later key and stays held for the next call.
        if (c > 0) return false;
        if (c == 0) return true;
        m_haveRow = false;
    }
}

Currency PastHistory::monthlySum(const QString& center, const QString& account, int* yearsFound)
{
    // The rows of a key are consumed while summing, so a second request for it is answered from
    // the kept sum. The flag keeps a first request with empty keys from matching the initial empty
    // strings.
    if (!m_haveSum || m_sumCenter != center || m_sumAccount != account) {
        m_haveSum = true;
        m_sumCenter = center;
        m_sumAccount = account;
        m_sum = Sum();
        while (advanceTo(center, account)) {
            ++m_sum.years;
            // Each year is divided by itself before adding: 1200 and 2400 give 100 + 200 = 300
            // over two years, and the caller does the averaging.
            m_sum.amount += quotientToCents(m_rowAmount, 12);
            m_haveRow = false;
        }
    }
    if (yearsFound) *yearsFound = m_sum.years;
    return m_sum.amount;
}

Currency PastHistory::centerMonthlySum(const QString& center, const QString& account)
{
    // The whole center is read at once, so its accounts may then be asked for in any order; only
    // the centers must ascend.
    if (!m_haveCenter || m_center != center) {
        m_haveCenter = true;
        m_center = center;
        m_centerSums.clear();
        // Every row of the center: the rows before it are passed over.
        for (;;) {
            if (!m_haveRow) {
                if (m_end || !m_history->next()) {
                    m_end = true;
                    break;
                }
                m_haveRow = true;
                m_rowCenter = m_history->text(0);
                m_rowAccount = m_history->text(1);
                m_rowAmount = m_history->currency(2);
            }
            const int c = QString::compare(m_rowCenter, center);
            if (c < 0) {
                m_haveRow = false;
                continue;
            }
            // The first row of the next center stays held for the next call.
            if (c > 0) break;
            Sum& sum = m_centerSums[m_rowAccount];
            ++sum.years;
            sum.amount += quotientToCents(m_rowAmount, 12);
            m_haveRow = false;
        }
    }
    const auto it = m_centerSums.constFind(account);
    return it == m_centerSums.constEnd() ? Currency() : it->amount;
}

} // namespace calc
} // namespace orv
