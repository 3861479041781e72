#include "organisation/VacationPlan.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

QStringList percentages(const VacationPlan& plan)
{
    QStringList out;
    for (int r = 0; r < VacationPlan::rowCount; ++r) out << plan.percentage(r);
    return out;
}

} // namespace

// A year from January: 1 on vacation in January, 3 in April, of 20 employees.
TEST(VacationPlan, PercentagesFollowTheCountsAndTheEmployees)
{
    VacationPlan plan;
    VacationPlan::ByCalendarMonth stored{};
    stored[0] = 1;
    stored[3] = 3;
    plan.show(stored, 20, "01");
    EXPECT_EQ(percentages(plan).mid(0, 4), QStringList({"5.00", "0.00", "0.00", "15.00"}));

    // Rounded whole while a center is changed, halves to the even number; empty months keep their text.
    plan.setEmployees(8, true);
    EXPECT_EQ(percentages(plan).mid(0, 4), QStringList({"12", "0.00", "0.00", "38"}));
    // A later commit of a row shows two decimals again.
    plan.commit(0, "1");
    EXPECT_EQ(plan.percentage(0), "12.50");
    // No employees: the rounding leaves every row as it is; a commit shows "0.00".
    plan.setEmployees(0, true);
    EXPECT_EQ(percentages(plan).mid(0, 4), QStringList({"12.50", "0.00", "0.00", "38"}));
    plan.commit(1, "2");
    EXPECT_EQ(plan.percentage(1), "0.00");
    // An emptied cell counts 0 and shows "0".
    plan.commit(3, "");
    EXPECT_EQ(plan.onVacationText(3), "0");
    EXPECT_EQ(plan.percentage(3), "0.00");
    // Employees changed outside a change keep the percentages; the totals follow.
    plan.setEmployees(2, false);
    EXPECT_EQ(plan.percentage(0), "12.50");
    EXPECT_EQ(plan.total(), 3);
    EXPECT_EQ(plan.difference(), -1);
    EXPECT_EQ(plan.byCalendarMonth()[1], 2);
}

TEST(VacationPlan, NumericValueOfTypedTexts)
{
    const std::pair<const char*, qint64> cases[] = {{"", 0}, {"  12", 12}, {"7x3", 7}, {"-4", -4}, {"+5", 5}, {"x", 0}};
    for (const auto& [text, value] : cases) EXPECT_EQ(VacationPlan::numericValue(text), value) << text;
}
