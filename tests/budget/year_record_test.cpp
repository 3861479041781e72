#include "BudgetFixture.h"
#include "budget/BudgetRulesModel.h"
#include "budget/CalcSupport.h"

using namespace orv;
using namespace orv::budgettest;

// The open year's record as the calculators and the calculation window's properties read it.
TEST(YearRecord, ReadsTheOpenYearsRecord)
{
    BudgetYear y;
    BudgetYear::year("fylastupdated", "2004-02-03 11:12:13");
    const calc::YearRecord r = calc::readYearRecord();
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.begins, "01");
    EXPECT_EQ(r.ends, "12");
    EXPECT_EQ(r.salaryAccount, "5110");
    EXPECT_EQ(r.fiscalYear, "2004");
    EXPECT_EQ(r.lastBudget, "2003-12-16 10:30:00");
    EXPECT_EQ(r.lastUpdated, "2004-02-03 11:12:13");
    EXPECT_EQ(r.historyYears, 3);
    EXPECT_EQ(r.monthsProcessed, 3);
    EXPECT_EQ(r.processed, (std::array<bool, 12>{true, true, true}));

    session().fyStatus = "C";   // no record of that status
    EXPECT_FALSE(calc::readYearRecord().found);
}

// What the rules editor's lists and the rules report read besides the rules.
TEST(YearRecord, RulesListsAndCenterNames)
{
    BudgetYear y;
    BudgetYear::center("100");
    EXPECT_EQ(BudgetRulesModel::centerName("100"), QString("Center"));
    EXPECT_FALSE(BudgetRulesModel::centerName("999").has_value());

    BudgetYear::fy().exec("INSERT INTO subject (subjectid, subjectName, subjectvalue, subFreq) VALUES"
                          " ('0001002', 'Rent', 1234500, '01'), ('0001001', 'Phone', 0, '00')");
    const QList<QStringList> subjects = BudgetRulesModel::choiceRows(BudgetRulesModel::SubjectId);
    ASSERT_EQ(subjects.size(), 2);
    EXPECT_EQ(subjects[0].size(), 10);
    EXPECT_EQ(subjects[0][0], "0001002");   // stored order
    EXPECT_EQ(subjects[0][4], "123.45");    // the value in currency units
    EXPECT_EQ(subjects[1][1], "Phone");
    const QList<QStringList> groups = BudgetRulesModel::choiceRows(BudgetRulesModel::CorporateGroup);
    ASSERT_FALSE(groups.isEmpty());
    EXPECT_EQ(groups[0].size(), 6);
}
