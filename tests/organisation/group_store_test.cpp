/*
 * Checks the reads and writes behind the group editors against a fiscal-year database, for which
 * each test builds its own OrgYear. Rules and groups are stored through OrgYear's helpers first
 * and then read back through the groups and yeartable functions, so the results depend on what was
 * inserted and in which order.
 */
#include "OrgFixture.h"
#include "organisation/GroupStore.h"
#include "organisation/YearTableRows.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

// What the group editors read: a new group's values, the rules' account list, the rules that
// name a group.
TEST(GroupStore, NewValuesRuleEntriesAndRulesUsingAGroup)
{
    OrgYear y;
    const QStringList cols = OrgYear::fy().columns("PersonalGroup");
    const QVariantMap values = groups::newGroupValues("PersonalGroup", 5, {"GrpersPrint"}, {"GRpersAccount"});
    EXPECT_EQ(values.size(), 28);
    // The amounts run from index 5, the number passed in, to index 30: 26 zeros, and the two named
    // fields make 28.
    EXPECT_EQ(values.value(cols[5]), 0);
    EXPECT_EQ(values.value(cols[30]), 0);
    EXPECT_FALSE(values.contains(cols[4]));
    EXPECT_EQ(values.value("GrpersPrint"), "Y");
    EXPECT_EQ(values.value("GRpersAccount"), " ");

    OrgYear::rule("200", "5110", "Salaries", "010", "004", "I", "E");
    OrgYear::rule("100", "5120", "Wages", "010", "005", "I", "E");
    OrgYear::rule("100", "5110", "Salaries", "011", "004", "I", "E");
    const QList<BudgetRuleEntry> entries = groups::budgetRuleEntries();
    ASSERT_EQ(entries.size(), 3);
    // Stored as 200, 100, 100; read back by center and then by account.
    EXPECT_EQ(entries[0].center + entries[0].account, "1005110");
    EXPECT_EQ(entries[1].center + entries[1].account, "1005120");
    EXPECT_EQ(entries[2].name, "Salaries");
    EXPECT_EQ(entries[2].mode, "E");

    EXPECT_EQ(groups::rulesUsingGroup(true, "010"), 2);
    // The flag picks the group compared: true the fourth value of a rule, false the fifth.
    EXPECT_EQ(groups::rulesUsingGroup(false, "010"), 0);
    EXPECT_EQ(groups::rulesUsingGroup(false, "004"), 2);
}

// The rows of a grid bound to a table: read in the order asked, added, rewritten and deleted.
TEST(GroupStore, TableRowsReadAndStored)
{
    OrgYear y;
    OrgYear::persGroup("005");
    OrgYear::persGroup("004");
    const QStringList fields = {"GRpersGroup", "GRpersName"};
    // With no order named, 005 comes first, as it was stored.
    QList<YearTableRow> rows = yeartable::rows("PersonalGroup", fields, {});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].texts, QStringList({"005", "Group 005"}));
    EXPECT_EQ(yeartable::rows("PersonalGroup", fields, "GRpersGroup")[0].texts[0], "004");

    const qint64 id = yeartable::add("PersonalGroup", {"GRpersGroup", "GRpersName", "GRpersClass"}, {"006", "Six", "R"});
    // Both ids come from the unsorted read, so row 0 is 005 and row 1 is 004.
    yeartable::store("PersonalGroup", rows[0].rowId, fields, {"005", "Five"});
    yeartable::remove("PersonalGroup", rows[1].rowId);
    rows = yeartable::rows("PersonalGroup", fields, {});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].texts, QStringList({"005", "Five"}));
    EXPECT_EQ(rows[1].rowId, id);
    EXPECT_EQ(rows[1].texts, QStringList({"006", "Six"}));
}
