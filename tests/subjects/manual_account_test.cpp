// The account the manual input shows: its months in fiscal order, the metrics of its stored
// budget and of a new budget typed, when a new budget is settled, and what Change Budget makes
// of it.
#include "SubjectsFixture.h"

#include "subjects/ManualAccount.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;
using manual::ManualAccount;
using manual::Months;
using manual::StoreResult;

namespace {

Currency money(const char* t) { return Currency::parse(QString::fromLatin1(t)); }

// An account of a year from April: actual 100 a month, budget 80 a month but 200 in April; the
// stored year budget (budgetcy) and budget to date are not the months' sums.
manual::AccountFigures aprilAccount()
{
    manual::AccountFigures f;
    f.found = true;
    f.actual.fill(money("100"));
    f.budget.fill(money("80"));
    f.budget[3] = money("200");
    f.actualToDate = money("300");
    f.budgetToDate = money("240");
    f.budgetYear = money("1000");
    f.monthlyAverage = money("100");
    return f;
}

} // namespace

TEST(ManualAccount, MetricsOfTheStoredAndOfATypedBudget)
{
    const ManualAccount a("100", "5330", aprilAccount(), 4);
    EXPECT_FALSE(a.isEmpty());
    EXPECT_EQ(a.monthOfRow(1), 4);
    EXPECT_EQ(a.monthOfRow(10), 1);
    EXPECT_EQ(a.totalActual(), money("1200"));
    EXPECT_EQ(a.totalBudget(), money("1080"));

    EXPECT_EQ(a.current().budgetYear, money("1000"));
    EXPECT_EQ(a.current().budgetToDate, money("240"));
    EXPECT_DOUBLE_EQ(a.current().toDateRatio, 125.0);            // 300 of 240
    EXPECT_DOUBLE_EQ(a.current().yearRatio, 1200.0 / 1080 * 100);  // the months, not budgetcy
    // Before any typing the new panel shows the months' total beside the stored year budget.
    EXPECT_EQ(a.newMetrics().total, money("1080"));
    EXPECT_EQ(a.newMetrics().budgetYear, money("1000"));
    EXPECT_EQ(a.newMetrics().budgetToDate, money("240"));
    EXPECT_DOUBLE_EQ(a.newMetrics().yearRatio, a.current().yearRatio);

    // The shown budget, by fiscal row, is settled; April is row 1.
    Months shown;
    shown.fill(money("80"));
    shown[0] = money("200");
    EXPECT_FALSE(a.differs(shown));

    // A typed budget of 150 a month, January to March processed (rows 10 to 12).
    ManualAccount typed = a;
    Months rows;
    rows.fill(money("150"));
    std::array<bool, 12> processed{};
    processed[0] = processed[1] = processed[2] = true;
    typed.setNewBudget(rows, processed);
    EXPECT_EQ(typed.newMetrics().total, money("1800"));
    EXPECT_EQ(typed.newMetrics().budgetYear, money("1800"));
    EXPECT_EQ(typed.newMetrics().budgetToDate, money("450"));
    EXPECT_DOUBLE_EQ(typed.newMetrics().toDateRatio, 300.0 / 450 * 100);
    EXPECT_DOUBLE_EQ(typed.newMetrics().yearRatio, 1200.0 / 1800 * 100);
    EXPECT_EQ(typed.current().budgetYear, money("1000"));   // the stored panel stays
    EXPECT_TRUE(typed.differs(rows));
    typed.settle(rows);   // dropped or stored: not asked about again
    EXPECT_FALSE(typed.differs(rows));
    EXPECT_TRUE(typed.differs(shown));

    // A new budget of no amounts: ratios of 0, not a division by zero.
    typed.setNewBudget(Months{}, processed);
    EXPECT_EQ(typed.newMetrics().toDateRatio, 0.0);
    EXPECT_EQ(typed.newMetrics().yearRatio, 0.0);

    EXPECT_EQ(ManualAccount::splitBack(money("1000")), [] {
        Months m;
        m.fill(money("83.3333"));
        return m;
    }());
    for (auto [begins, first] : {std::pair{"04", 4}, {" 12 ", 12}, {"1", 1}, {"0", 1}, {"13", 1}, {"", 1}, {"x", 1}})
        EXPECT_EQ(ManualAccount::firstMonthOf(begins), first) << begins;
}

TEST(ManualAccount, ChangeBudgetStoresOnlyAShownAccountOfAYearWithProcessedMonths)
{
    TutorialYear y;
    session().fyStatus = "R";   // manual input runs in a revised or next year
    auto stored = [&](const char* column) {
        return y.fyValue(QString("SELECT %1 FROM accounts WHERE ccenterno = '100' AND accnumber = '5330'").arg(column))
            .toLongLong();
    };
    ManualAccount a = ManualAccount::load("100", "5330", "01");
    ASSERT_TRUE(a.figures().found);
    EXPECT_EQ(a.firstMonth(), 1);
    Months rows;
    rows.fill(money("10"));
    const qint64 janBefore = stored("janbud");

    EXPECT_EQ(ManualAccount().store(rows), StoreResult::NoAccount);
    const int processed = session().monthsProcessed;
    session().monthsProcessed = 0;
    EXPECT_EQ(a.store(rows), StoreResult::NoMonthProcessed);
    EXPECT_EQ(ManualAccount().store(rows), StoreResult::NoMonthProcessed);   // the warning comes first
    EXPECT_EQ(stored("janbud"), janBefore);
    EXPECT_TRUE(a.differs(rows));

    session().monthsProcessed = processed;
    ASSERT_EQ(a.store(rows), StoreResult::Stored);
    EXPECT_FALSE(a.differs(rows));
    EXPECT_EQ(stored("janbud"), 10 * 10000);
    EXPECT_EQ(stored("budgetcy"), 120 * 10000);
    EXPECT_EQ(stored("yeartodatebudget"), 30 * 10000);   // January to March
    EXPECT_EQ(stored("manualflag"), -1);
    ASSERT_TRUE(a.clearFlag());
    EXPECT_EQ(stored("manualflag"), 0);

    // The account's row gone since it was shown.
    y.fy().exec("DELETE FROM accounts WHERE ccenterno = '100' AND accnumber = '5330'");
    rows.fill(money("20"));
    EXPECT_EQ(a.store(rows), StoreResult::AccountGone);
    EXPECT_TRUE(a.differs(rows));
    EXPECT_FALSE(a.clearFlag());
}
