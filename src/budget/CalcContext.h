#pragma once
#include "data/Currency.h"
#include "data/OpenYear.h"
#include "platform/RunMessages.h"

#include <QHash>
#include <QString>
#include <array>
#include <optional>

namespace orv {

class Database;

// What a calculator works on during a run: the open fiscal-year file (inside the run's
// transaction), the open year and the month options as the run took them when it started (a run
// on a worker thread reads no session), the accounts without a rule (found once for all
// calculators), the budgets the calculators stored and the run's totals by account type.
class CalcContext {
public:
    // An account without a budget rule: where a calculator's walk ends.
    struct RuleLess {
        qint64 rowId = 0;
        QString center, account, vendor;
        bool vendorNull = false;   // stored without a vendor number (vendor then reads "")
        bool manual = false;
    };
    // monthOptions by calendar month: 0 leave, 1 calculate, 2 actual.
    CalcContext(Database& fy, const OpenYear& year, const std::array<int, 12>& monthOptions = {});
    ~CalcContext();
    Database& fy() { return m_fy; }
    const OpenYear& year() const { return m_year; }
    // The option of a calendar month (1 = January).
    int monthOption(int calendarMonth) const { return m_monthOptions[size_t(calendarMonth - 1)]; }
    const std::array<int, 12>& monthOptions() const { return m_monthOptions; }
    // The run's totals by account type: 0 "E", 1 "R", 2 "C" (see calc::addToTotal).
    std::array<Currency, 3>& totals() { return m_totals; }
    qint64 accountCount();
    // The first account without a rule in stored order (stored) or in key order, the manual
    // ones passed over with skipManual; none when every account has a rule.
    const std::optional<RuleLess>& firstRuleLess(bool keyOrder, bool skipManual);
    // An account row that a calculator wrote (or counts as written), with its budget as written;
    // previousSum is its budget as it stood before, which a row counted before gives back. A
    // row's account type is that of its rule, the same at every write of a run.
    void markStored(qint64 rowId, Currency previousSum, const std::array<Currency, 12>& budget, const QString& mode);
    // The budgets stored in the run, summed by account type: 0 "E", 1 "R", 2 "C".
    const std::array<Currency, 3>& storedTotals() const { return m_storedTotals; }
    // What the calculators of the run have to say (their stops), in order.
    RunMessages& messages() { return m_messages; }

private:
    void findRuleLess();
    Database& m_fy;
    const OpenYear m_year;
    const std::array<int, 12> m_monthOptions;
    std::array<Currency, 3> m_totals{};
    // The rows counted in the run, a bit per row id (rowid / 64 -> word): a row written by
    // several calculators counts once, with its last budget.
    QHash<qint64, quint64> m_counted;
    std::array<Currency, 3> m_storedTotals{};
    RunMessages m_messages;
    bool m_ruleLessFound = false;
    std::optional<RuleLess> m_firstRuleLess[2][2]; // [key order][skip manual]
    qint64 m_count = -1;
};

} // namespace orv
