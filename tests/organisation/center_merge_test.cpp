/*
 * Checks the merge of several cost centers into one, across the year file and the company file.
 * makeCompany builds a target, two members and an outside center whose rows overlap on purpose;
 * previewMerge and mergeCostCenters then run on it. The preview must report the merge and change
 * nothing, the merge must add up amounts and move the dependent rows, and a failing merge must
 * leave both files as they were. snapshot and workTables provide the before and after comparison
 * for the last two tests.
 */
#include "OrgFixture.h"

#include "organisation/CenterMerge.h"
#include "organisation/CostCenterRecord.h"
#include "organisation/Rollups.h"
#include "support/RecordingDesktop.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// The title is what the tests search by, because contract number 1 is used at three centers. The
// fixed amount and ctaud12 value show later that a moved contract keeps its other columns.
void contract(const QString& company, const QString& center, const QString& account, const QString& number,
              const QString& title)
{
    OrgYear::company().exec("INSERT INTO Contracts (ctcompany, ctcostcenter, ctaccount, ctvendor, Ctcontractno, cttitle,"
                            " ctamountContracted, ctaud12) VALUES (?, ?, ?, '000007', ?, ?, 1230000, 'Y')",
                            {company, center, account, number, title});
}

// The text identifies the note after the merge, when its center may have changed. Notes are
// written for company 001 only.
void note(const QString& center, const QString& account, const QString& number, const QString& text)
{
    OrgYear::company().exec("INSERT INTO CTnotes VALUES ('001', ?, ?, '000007', ?, '19920105101010', ?)",
                            {center, account, number, text});
}

void payroll(const QString& center, const QString& employee)
{
    OrgYear::fy().exec("INSERT INTO payroll (PayCostCenter, PayEmployeeID, PayEmployeeName, PayLocalSalary,"
                       " PayBudgetSalary) VALUES (?, ?, ?, 10000, 10000)",
                       {center, employee, "Employee " + employee});
}

// The vendor is a parameter because the merge can change it: notes of two vendor slots end up
// under one.
void accountNote(const QString& center, const QString& account, const QString& vendor, const QString& text)
{
    OrgYear::fy().exec("INSERT INTO Accnotes VALUES (?, ?, ?, '19920105101010', ?)", {center, account, vendor, text});
}

// Sets manualflag to -1 on every vendor row of the account; the merge tests expect that value to
// travel with the account.
void protect(const QString& center, const QString& account)
{
    OrgYear::fy().exec("UPDATE accounts SET manualflag = -1 WHERE ccenterno = ? AND accnumber = ?", {center, account});
}

// Target 010, members 020 and 030, 040 outside the merge.
void makeCompany()
{
    // Removes payroll lines already there, so the list checked after the merge holds just the four
    // employees added below.
    OrgYear::fy().exec("DELETE FROM payroll");
    // Employees and July vacations are chosen to add up visibly: 10 + 4 + 1 gives 15 employees,
    // and 2 + 3 gives 5 in July.
    OrgYear::center("010", "W", "500", {}, 10, {{7, 2}});
    OrgYear::center("020", "W", {}, {}, 4, {{7, 3}});
    OrgYear::center("030", "W", {}, {}, 1);
    OrgYear::center("040", "W");
    OrgYear::center("500", "S", "   ", "   ");
    OrgYear::account("010", "100", {{1, units(1)}}, {{1, units(2)}});
    OrgYear::account("010", "200", {{1, units(10)}}, {});
    // Account 200 is also at the target, so its amounts must be added: 10 + 20 in January, with
    // the member's budget of 5 on top of none.
    OrgYear::account("020", "200", {{1, units(20)}}, {{2, units(5)}});
    OrgYear::account("020", "300", {{3, units(3)}}, {});
    // The second vendor slot of account 300. Its 4 and the 3 of slot 001 must come out as 7 in a
    // single row.
    OrgYear::account("020", "300", {{3, units(4)}}, {}, 0, "002");
    OrgYear::account("030", "400", {{4, units(6)}}, {});
    // The same account number as the target's, at a center outside the merge, with an amount that
    // would stand out if it were added by mistake.
    OrgYear::account("040", "100", {{1, units(99)}}, {});
    OrgYear::rule("010", "100", "Own 100", "001", "001", "S", "E");
    OrgYear::rule("010", "200", "Own 200", "001", "001", "S", "E");
    OrgYear::rule("020", "200", "Member 200", "002", "002", "H", "E");
    OrgYear::rule("020", "300", "Member 300", "003", "003", "H", "R");
    // A rule whose account does not exist. It counts among the rules of the members but does not
    // arrive at the target.
    OrgYear::rule("020", "900", "No account", "001", "001", "H", "E");
    OrgYear::rule("030", "400", "Member 400", "001", "001", "S", "C");
    OrgYear::rule("040", "100", "Outside", "001", "001", "H", "E");
    contract("001", "010", "500", "1", "target's own");
    // Same company, account, vendor and number as the target's contract. Moving it to 010 would
    // give two contracts one key, so it has to stay at 020.
    contract("001", "020", "500", "1", "collides");
    contract("001", "020", "500", "2", "moves");
    contract("001", "040", "500", "1", "outside");
    contract("002", "020", "500", "3", "other company");
    note("010", "500", "1", "note of the target");
    note("020", "500", "1", "note of the colliding contract");
    note("020", "500", "2", "note of the moved contract");
    // Manual entries: the target's 100 and the member's 400 are protected.
    protect("010", "100");
    protect("030", "400");
    payroll("010", "E1");
    payroll("020", "E2");
    payroll("030", "E3");
    payroll("040", "E4");
    accountNote("010", "100", "001", "target's note");
    accountNote("020", "300", "001", "member's note");
    accountNote("020", "300", "002", "note of the second vendor slot");
    accountNote("040", "100", "001", "outside note");
}

// Holds the dumped tables as plain lists, so the defaulted comparison covers rows of both files in
// one step.
struct Snapshot {
    QStringList accounts, rules, centers, payroll, accountNotes, contracts, notes;
    bool operator==(const Snapshot&) const = default;
};

// The order of the dumps must follow the order of Snapshot's fields. The fields share one type, so
// a swapped pair would still compile.
Snapshot snapshot()
{
    Database fy = OrgYear::fy();
    Database co = OrgYear::company();
    return {OrgYear::dump(fy, "accounts", true), OrgYear::dump(fy, "budgetrules", true),
            OrgYear::dump(fy, "costcenter", true), OrgYear::dump(fy, "payroll", true), OrgYear::dump(fy, "Accnotes", true),
            OrgYear::dump(co, "Contracts", true),  OrgYear::dump(co, "CTnotes", true)};
}

// Counts the work tables found in either file, adding 1 for each hasTable that is true. The tests
// expect 0; a new work table in the merge needs its name added here to be noticed.
int workTables()
{
    int n = 0;
    Database fy = OrgYear::fy();
    for (const char* t : {"AccBkp", "AccWKC", "BudBkp", "budWKC", "CenterBkp", "PayBkp", "AccNotesBkp"})
        n += fy.hasTable(t);
    Database co = OrgYear::company();
    for (const char* t : {"CTWKC", "CTBKP", "NotesBKP"}) n += co.hasTable(t);
    return n;
}

} // namespace

TEST(CenterMerge, MergesAccountsRulesCentersAndContracts)
{
    OrgYear year;
    makeCompany();
    // What the report shows comes from a merge that is rolled back.
    const MergePreview preview = previewMerge({{"010", "020", "030"}, "010"});
    // Five is every contract makeCompany stores, including those of center 040 and company 002.
    EXPECT_EQ(preview.statistics.contracts, 5);
    EXPECT_EQ(preview.statistics.contractsKept, 1);
    // Seven rules are stored. Six belong to 010, 020 and 030; the seventh is that of center 040.
    EXPECT_EQ(preview.statistics.rulesBefore, 7);
    EXPECT_EQ(preview.statistics.rulesMerged, 6);
    EXPECT_EQ(preview.rules.size(), 6);
    // The kept contract is named by the key it retains: center, account, vendor and number.
    EXPECT_EQ(preview.contractsKept, QList<QStringList>{QStringList({"020", "500", "000007", "1"})});
    // Both members are still there, so the preview really was rolled back before the merge proper
    // starts.
    EXPECT_EQ(OrgYear::fy().scalar("SELECT count(*) FROM costcenter WHERE costcenterno IN ('020', '030')").toInt(), 2);

    // The return value is the number of contracts that could not move, here the one titled
    // "collides".
    const qint64 kept = mergeCostCenters({{"010", "020", "030"}, "010"});
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(workTables(), 0);

    Database fy = OrgYear::fy();
    // account, january actual, budget total, manualflag, the rule's name. The manual-entry
    // flags follow the accounts, not the rules: the target's protected 100 stays protected, the
    // member's protected 400 arrives protected, 200 and 300 (history rules) stay unprotected.
    struct Row {
        QString account;
        qint64 janActual, marActual, ytdActual, budgetCy, manual;
        QString rule;
    };
    // For 200 the January figure is 10 + 20 and the budget is the member's 5. For 300 the two
    // vendor slots give 3 + 4 in March. The 6 of account 400 falls in April, so it shows only in
    // the year total.
    const QList<Row> expected = {
        {"100", units(1), 0, units(1), units(2), -1, "Own 100"},
        {"200", units(30), 0, units(30), units(5), 0, "Own 200"},
        {"300", 0, units(7), units(7), 0, 0, "Member 300"},
        {"400", 0, 0, units(6), 0, -1, "Member 400"},
    };
    // The left join keeps an account that has no rule, so a lost rule fails on the name and not by
    // shifting the rows. The order by account number matches the expected list.
    Recordset rs = fy.query("SELECT a.accnumber, a.janactual, a.maractual, a.yeartodateactual, a.budgetcy, a.manualflag,"
                            " r.AccName, a.vendornumber FROM accounts a LEFT JOIN budgetrules r"
                            " ON r.CcenterNo = a.ccenterno AND r.AccNumber = a.accnumber"
                            " WHERE a.ccenterno = '010' ORDER BY a.accnumber");
    for (const Row& e : expected) {
        ASSERT_FALSE(rs.eof());
        SCOPED_TRACE(e.account.toStdString());
        EXPECT_EQ(rs.text(0), e.account);
        EXPECT_EQ(rs.integer(1), e.janActual);
        EXPECT_EQ(rs.integer(2), e.marActual);
        EXPECT_EQ(rs.integer(3), e.ytdActual);
        EXPECT_EQ(rs.integer(4), e.budgetCy);
        EXPECT_EQ(rs.integer(5), e.manual);
        EXPECT_EQ(rs.text(6), e.rule);
        // Also holds for 300, whose slots 001 and 002 have become one row under 001.
        EXPECT_EQ(rs.text(7), "001");
        rs.moveNext();
    }
    // No row may be left over, such as a second vendor slot of account 300.
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(fy.scalar("SELECT count(*) FROM accounts WHERE ccenterno IN ('020', '030')").toInt(), 0);
    EXPECT_EQ(fy.scalar("SELECT count(*) FROM budgetrules WHERE CcenterNo IN ('020', '030')").toInt(), 0);
    // Accounts 100, 200, 300 and 400 have one rule each. The two rules for 200 became one, and the
    // rule for 900 is gone.
    EXPECT_EQ(fy.scalar("SELECT count(*) FROM budgetrules WHERE CcenterNo = '010'").toInt(), 4);
    EXPECT_EQ(fy.scalar("SELECT janactual FROM accounts WHERE ccenterno = '040'").toLongLong(), units(99));
    // Centers: the members are gone, the target has their vacation plans and employees.
    EXPECT_EQ(fy.scalar("SELECT group_concat(costcenterno) FROM costcenter").toString(), "010,040,500");
    EXPECT_EQ(fy.scalar("SELECT vacjul || '/' || employees || '/' || SumCcenter FROM costcenter WHERE costcenterno = '010'")
                  .toString(),
              "5/15/500");
    // The members' payroll lines and account notes went with their accounts.
    EXPECT_EQ(fy.scalar("SELECT group_concat(PayEmployeeID || PayCostCenter) FROM payroll").toString(),
              "E1010,E2010,E3010,E4040");
    // Each entry is center, account and vendor. 010300001 appears twice because the note of slot
    // 002 was moved to slot 001 along with its account; neither note is lost.
    EXPECT_EQ(fy.scalar("SELECT group_concat(Costcenter || Account || vendor) FROM Accnotes").toString(),
              "010100001,010300001,010300001,040100001");

    // Contracts: the target's own stays, the colliding one keeps its center and notes, the
    // other moves with its note; other companies and centers are untouched.
    Database co = OrgYear::company();
    // Still five: a merge moves or keeps contracts but drops none.
    EXPECT_EQ(OrgYear::dump(co, "Contracts").size(), 5);
    // Looks up by title, the one value that is unique among the contracts and does not change when
    // one moves.
    const auto centerOf = [&](const QString& title) {
        return co.scalar("SELECT ctcostcenter FROM Contracts WHERE cttitle = ?", {title}).toString();
    };
    EXPECT_EQ(centerOf("target's own"), "010");
    EXPECT_EQ(centerOf("collides"), "020");
    EXPECT_EQ(centerOf("moves"), "010");
    EXPECT_EQ(centerOf("outside"), "040");
    EXPECT_EQ(centerOf("other company"), "020");
    // The columns outside the key must arrive unchanged with the moved contract.
    EXPECT_EQ(co.scalar("SELECT ctamountContracted || ctaud12 FROM Contracts WHERE cttitle = 'moves'").toString(),
              "1230000Y");
    EXPECT_EQ(co.scalar("SELECT ctcostcenter FROM CTnotes WHERE cttexto = 'note of the moved contract'").toString(), "010");
    EXPECT_EQ(co.scalar("SELECT ctcostcenter FROM CTnotes WHERE cttexto = 'note of the colliding contract'").toString(),
              "020");
}

TEST(CenterMerge, RulesFromAnotherMember)
{
    OrgYear year;
    makeCompany();
    // The second value names the center whose rules win. Account 200 has a rule at both centers,
    // so it now takes "Member 200" where the test above got "Own 200"; account 100 has a rule only
    // at 010 and keeps it.
    mergeCostCenters({{"010", "020"}, "020"});
    Database fy = OrgYear::fy();
    EXPECT_EQ(fy.scalar("SELECT AccName FROM budgetrules WHERE CcenterNo = '010' AND AccNumber = '200'").toString(),
              "Member 200");
    // The target's flags survive whatever rule an account takes.
    EXPECT_EQ(fy.scalar("SELECT manualflag FROM accounts WHERE ccenterno = '010' AND accnumber = '200'").toInt(), 0);
    EXPECT_EQ(fy.scalar("SELECT manualflag FROM accounts WHERE ccenterno = '010' AND accnumber = '100'").toInt(), -1);
    EXPECT_EQ(fy.scalar("SELECT AccName FROM budgetrules WHERE CcenterNo = '010' AND AccNumber = '100'").toString(),
              "Own 100");
}

// The preview changes nothing and leaves no table behind; a merge drops the tables an earlier
// version of the merge left in either file.
TEST(CenterMerge, PreviewChangesNothingAndNoWorkTableRemains)
{
    OrgYear year;
    makeCompany();
    // Taken after makeCompany, so the comparison is against the complete data.
    const Snapshot before = snapshot();
    previewMerge({{"010", "020", "030"}, "010"});
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(workTables(), 0);

    // The leftover tables have a single column, so a merge that reused them instead of dropping
    // them would not find its columns.
    OrgYear::fy().exec("CREATE TABLE AccBkp (ccenterno TEXT)");
    OrgYear::company().exec("CREATE TABLE CTBKP (ctcompany TEXT)");
    mergeCostCenters({{"010", "020", "030"}, "010"});
    // The counterpart of the check above: a real merge does change the snapshot, so an equal one
    // means something.
    EXPECT_NE(snapshot(), before);
    EXPECT_EQ(workTables(), 0);
}

TEST(CenterMerge, FailingStepChangesNothing)
{
    OrgYear year;
    makeCompany();
    // The target has no cost-center row: the merge stops and rolls back in both files.
    OrgYear::fy().exec("DELETE FROM costcenter WHERE costcenterno = '010'");
    // Taken after the row is removed, since that removal is part of the starting state and must
    // not be undone.
    const Snapshot missingTarget = snapshot();
    EXPECT_THROW(mergeCostCenters({{"010", "020"}, "010"}), DbError);
    // The snapshot spans both files, so work done in either one before the error would show here.
    EXPECT_EQ(snapshot(), missingTarget);
    EXPECT_EQ(workTables(), 0);
    // So does its preview.
    EXPECT_THROW(previewMerge({{"010", "020"}, "010"}), DbError);
    EXPECT_EQ(snapshot(), missingTarget);
    EXPECT_EQ(workTables(), 0);
}
