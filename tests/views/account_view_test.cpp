// The computations behind the accounts window, the company-totals window and the entries
// drill-down, on the shipped tutorial year.
#include "views/AccountsFixture.h"

#include "budget/ContractProjection.h"
#include "views/AccountView.h"
#include "views/CompanyTotals.h"
#include "views/EntriesQuery.h"

namespace orv::test {

using namespace views;

// Flags and modes match by exact letter, so "h" and "e" give an empty word just as the unlisted
// "X" does. The manual switch changes the word only where the table shows it, for history: a
// salary rule stays "Salary" with it set. The blank after "Revenue " belongs to the expected text.
TEST(AccountViewRule, WordsAndSubjectGroup)
{
    struct Case {
        const char* flag;
        bool manual;
        const char* word;
    };
    for (const Case& c : {Case{"H", false, "History"}, Case{"H", true, "History-Manual"}, Case{"S", true, "Salary"},
                          Case{"C", false, "Contracts"}, Case{"F", false, "Formula"}, Case{"K", false, "Constant"},
                          Case{"B", false, "Budget of another account"}, Case{"I", false, "Instances * Usage Table"},
                          Case{"h", false, ""}, Case{"X", false, ""}})
        EXPECT_EQ(ruleFlagWord(c.flag, c.manual), c.word) << c.flag;
    for (auto [mode, word] : {std::pair{"E", "Expense"}, {"R", "Revenue "}, {"C", "Capital"}, {"e", ""}, {"", ""}})
        EXPECT_EQ(ruleModeWord(mode), word) << mode;
    // The group text keeps the first four digits and replaces the rest with 000, so "0012345"
    // becomes "0012-000". subjectIdText keeps the last three, so "0012001" becomes "0012-001".
    EXPECT_EQ(subjectGroupText("0012345"), "0012-000");
    EXPECT_EQ(subjectGroupText("0000000"), "0000-000");
    EXPECT_EQ(subjectIdText("0012001"), "0012-001");
    // A one-digit month is padded to two digits, the form the entries requests further down use.
    EXPECT_EQ(explainMonthOf("4"), "04");
    EXPECT_EQ(explainMonthOf("11"), "11");
}

TEST(AccountViewRule, ListOfEachRule)
{
    // flag, subjects allowed, contracts allowed -> subjects rule, contracts rule
    struct Case {
        const char* flag;
        bool subjects, contracts;
        bool isSubjects, isContracts;
    };
    for (const Case& c : {Case{"K", false, false, true, false}, Case{"C", false, false, false, true},
                          Case{"H", true, false, true, false}, Case{"H", false, true, false, true},
                          Case{"H", true, true, true, true}, Case{"H", false, false, false, false},
                          Case{"S", true, true, false, false}, Case{"I", true, true, false, false}}) {
        EXPECT_EQ(isSubjectsRule(c.flag, c.subjects), c.isSubjects) << c.flag << c.subjects << c.contracts;
        EXPECT_EQ(isContractsRule(c.flag, c.contracts), c.isContracts) << c.flag << c.subjects << c.contracts;
    }
}

TEST_F(TutorialAccounts, AccountTreeListsAccountsWithRulesByCenter)
{
    Database db = fy();
    // Three exceptions are set up: account 4999 has no rule, 4110 of center 100 gains a second
    // vendor, and center 999 has a rule and an account but is no cost center. The rows go into
    // this test's own application folder, so the counts in the other tests stay as they are.
    db.exec("INSERT INTO accounts (ccenterno, accnumber, vendornumber) VALUES ('100', '4999', '001')");
    db.exec("INSERT INTO accounts (ccenterno, accnumber, vendornumber) VALUES ('100', '4110', '002')");
    db.exec("INSERT INTO budgetrules (CcenterNo, AccNumber, AccName) VALUES ('999', '4110', 'No center')");
    db.exec("INSERT INTO accounts (ccenterno, accnumber, vendornumber) VALUES ('999', '4110', '001')");
    std::vector<AccountTreeRow> rows;
    walkAccountTreeRows(db, [&](const AccountTreeRow& r) { rows.push_back(r); });
    // One row per rule: the account without a rule or without a center is left out, the one under
    // two vendors is one row.
    ASSERT_EQ(rows.size(), 73u);
    EXPECT_EQ(rows.front().center, "100");
    EXPECT_EQ(rows.front().centerName, "Sales");
    EXPECT_EQ(rows.front().account, "4110");
    EXPECT_EQ(rows.front().accountName, "Product sales");
    EXPECT_EQ(rows.back().center, "310");
    // The strict comparison checks two things at once: rows run by center and then account, and no
    // pair comes twice. Joining the texts works because centers are three characters and accounts
    // four, so "1004110" sorts before "1004120" and before any account of center 210.
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_LT(rows[i - 1].center + rows[i - 1].account, rows[i].center + rows[i].account);
}

TEST_F(TutorialAccounts, AmountsStatisticsAndRuleOfAnAccount)
{
    Database db = fy();
    const AccountRecord rec = loadAccountRecord(db, "100", "4110");
    ASSERT_TRUE(rec.found);
    // Month arrays count from zero at January: index 2 is March and index 5 is June. The June
    // budget is a twelfth of the year's, 1401750.00 / 12 = 116812.50.
    EXPECT_EQ(rec.amounts.actual[0], amount("119792.54"));
    EXPECT_EQ(rec.amounts.actual[2], amount("120972.43"));
    EXPECT_EQ(rec.amounts.budget[5], amount("116812.50"));
    EXPECT_EQ(rec.budgetCy, amount("1401750.00"));
    const auto stats = accountStatistics(rec.ytdActual, rec.ytdBudget, rec.budgetCy, rec.monthlyAverage);
    // Places 0 and 1 are the actual and the budget to date. Place 2 is budget less actual,
    // 350437.50 - 353077.41 = -2639.91, so it is negative when the actual runs ahead, for revenue
    // too. Place 4 is the year's budget less the actual to date, 1401750.00 - 353077.41 =
    // 1048672.59. The average passes through unchanged.
    EXPECT_EQ(stats[0], amount("353077.41"));
    EXPECT_EQ(stats[1], amount("350437.50"));
    EXPECT_EQ(stats[2], amount("-2639.91"));
    EXPECT_EQ(stats[4], amount("1048672.59"));
    EXPECT_EQ(stats[5], rec.monthlyAverage);
    EXPECT_FALSE(loadAccountRecord(db, "100", "9999").found);

    RuleRecord rule = loadRuleRecord(db, "100", "4110");
    ASSERT_TRUE(rule.found);
    EXPECT_EQ(ruleGridValues(rule, false),
              (std::array<QString, 8>{"History", "Revenue ", "006", "002", "5", "0000-000", "0", " "}));
    // The dollar sign and decimal point depend on the United States locale that the fixture sets
    // as default. The history rule above shows its value in the same place as a plain "5".
    rule = loadRuleRecord(db, "100", "5350");   // instances rule: the constant in the currency format
    EXPECT_EQ(ruleGridValues(rule, false)[4], "$12.50");
    EXPECT_EQ(ruleGridValues(rule, false)[5], "0005-000");
}

TEST_F(TutorialAccounts, HistoryOfPastYearsOnly)
{
    Database co = company();
    auto rows = loadHistoryRows(co, "001", "100", "4110", "001", "1992");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ(rows->at(0).year, "1990");
    EXPECT_EQ(rows->at(0).actual, amount("1290000"));
    EXPECT_EQ(rows->at(1).year, "1991");
    EXPECT_EQ(rows->at(1).budget, amount("1352400"));
    // The year given is itself left out: with 1991 only 1990 remains, and with 1990 nothing does.
    rows = loadHistoryRows(co, "001", "100", "4110", "001", "1991");
    ASSERT_EQ(rows->size(), 1u);
    rows = loadHistoryRows(co, "001", "100", "4110", "001", "1990");
    ASSERT_TRUE(rows);   // rows exist, none of them past: an empty list under "History"
    EXPECT_TRUE(rows->empty());
    // An account without any history rows gives no list at all, which differs from the empty list
    // above. Callers must test the result before using it.
    EXPECT_FALSE(loadHistoryRows(co, "001", "100", "4999", "001", "1992"));
    // The company-wide history lies under the zero center.
    EXPECT_EQ(loadHistoryRows(co, "001", "000", "4110", "001", "1992")->size(), 2u);
    // The walk ends at the first row of another vendor: one that comes first in key order leaves
    // the list empty under "History"; one that comes after the vendor's rows changes nothing.
    co.exec("INSERT INTO history VALUES ('001', '100', '4110', '000', '1990', 1, 1)");
    co.exec("INSERT INTO history VALUES ('001', '000', '4110', '002', '1990', 1, 1)");
    rows = loadHistoryRows(co, "001", "100", "4110", "001", "1992");
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->empty());
    EXPECT_EQ(loadHistoryRows(co, "001", "000", "4110", "001", "1992")->size(), 2u);
}

// Each contracts account's listed budgets add up to the budget the generation made of its
// contracts: both come from the one contract projection.
TEST_F(TutorialAccounts, ContractBudgetsMatchTheGeneratedBudget)
{
    Database co = company();
    Database db = fy();
    EcoRatesFile rates;
    const FiscalYearFrame year = FiscalYearFrame::fromSession();
    // The join takes center and account but not vendor, so an account held under two vendors would
    // come twice and raise the count checked below.
    Recordset rules = db.query("SELECT r.CcenterNo, r.AccNumber, a.budgetcy FROM budgetrules r JOIN accounts a"
                               " ON a.ccenterno = r.CcenterNo AND a.accnumber = r.AccNumber WHERE r.CalcFlag = 'C'");
    int accounts = 0;
    for (; !rules.eof(); rules.moveNext(), ++accounts) {
        const auto rows = loadContractRows(co, db, rates, "001", rules.text(0), rules.text(1), "A", year);
        ASSERT_FALSE(rows.empty()) << rules.text(0).toStdString() << rules.text(1).toStdString();
        Currency total;
        for (const ContractListRow& r : rows) total += r.budget;
        EXPECT_EQ(total, rules.currency(2)) << rules.text(0).toStdString() << rules.text(1).toStdString();
    }
    // Without this count the loop would pass unnoticed if the query returned no rows.
    EXPECT_EQ(accounts, 8);

    auto rows = loadContractRows(co, db, rates, "001", "210", "5220", "A", year);
    ASSERT_EQ(rows.size(), 1u);
    // c refers into rows, so every check on it must come before rows is assigned again below.
    const auto& c = rows[0].cells;
    EXPECT_EQ(c[0], "000003");
    EXPECT_EQ(c[1], "PM-0612");
    EXPECT_EQ(c[5], "199209");
    EXPECT_EQ(c[6], "850");
    // 850 a month for the eight months before the 199209 in cell 5 makes 6800.
    EXPECT_EQ(c[12], "6800");   // January to August: cancelled from September on
    EXPECT_EQ(c[21], "000");
    rows = loadContractRows(co, db, rates, "001", "300", "5210", "A", year);
    EXPECT_EQ(rows.at(0).cells[9], "60");
    EXPECT_EQ(rows.at(0).budget, amount("36000"));
}

TEST_F(TutorialAccounts, ContractsListedByYearStatusAndLinkedSubject)
{
    Database co = company();
    Database db = fy();
    // Amounts are stored in ten-thousandths, so 4400000 is 440, far enough from the contracted
    // 4200 to show which of the two a listing took.
    co.exec("UPDATE Contracts SET ctinrevisedfy = 'N', ctamountrevised = 4400000, ctsubject = '0002001'"
            " WHERE Ctcontractno = 'RL-1990-01'");
    EcoRatesFile rates;
    const FiscalYearFrame year = FiscalYearFrame::fromSession();
    // With ctinrevisedfy at 'N' the contract drops out of the revised listing, while A, B and C
    // below still list it.
    EXPECT_TRUE(loadContractRows(co, db, rates, "001", "100", "5210", "R", year).empty());
    for (const char* status : {"A", "B", "C"}) {
        const auto rows = loadContractRows(co, db, rates, "001", "100", "5210", status, year);
        ASSERT_EQ(rows.size(), 1u) << status;
        EXPECT_EQ(rows[0].cells[6], "4200") << status;                // the contracted amount
        EXPECT_EQ(rows[0].cells[11], "18000") << status;              // the linked subject's amount
        EXPECT_EQ(rows[0].cells[13], "11") << status;                 // its cycle
    }
    co.exec("UPDATE Contracts SET ctinnextfy = 'Y' WHERE Ctcontractno = 'RL-1990-01'");
    // Status N shows the revised amount, 440, where A, B and C showed 4200.
    EXPECT_EQ(loadContractRows(co, db, rates, "001", "100", "5210", "N", year).at(0).cells[6], "440");

    // A contract outside the year keeps the linked subject's amount as its budget.
    co.exec("UPDATE Contracts SET ctdateexpires = '199112' WHERE Ctcontractno = 'RL-1990-01'");
    // A contract that expired in December 1991 has no month in 1992 to project, so the budget is
    // the 18000 of subject 0002001, linked by the first update.
    EXPECT_EQ(loadContractRows(co, db, rates, "001", "100", "5210", "A", year).at(0).budget, amount("18000"));
}

TEST_F(TutorialAccounts, SubjectsOfTheRulesGroup)
{
    Database db = fy();
    // Any id of a group brings the whole group, matched on its first four digits: 0002001 also
    // lists 0002002. The zero id and a group without subjects both give an empty list.
    auto rows = loadSubjectRows(db, "0002001");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "0002001");
    EXPECT_EQ(rows[1][0], "0002002");
    EXPECT_TRUE(loadSubjectRows(db, "0000000").empty());
    EXPECT_TRUE(loadSubjectRows(db, "0009001").empty());
    db.exec("DELETE FROM subject WHERE subjectid LIKE '0002%'");
    EXPECT_TRUE(loadSubjectRows(db, "0002001").empty());   // later groups exist, this one is empty
}

TEST_F(TutorialAccounts, ClassTotalsAndStatistics)
{
    Database db = fy();
    struct Case {
        const char* letter;
        const char* ytdActual;
        const char* budgetCy;
        const char* ytdBudget;
    };
    // The expense budgets carry a third decimal, so rounding to cents anywhere in the totals would
    // fail these checks.
    for (const Case& c : {Case{"E", "449484.75", "1860785.985", "446142.085"},
                          Case{"R", "528138.01", "2073896.80", "524250.00"}}) {
        const ClassTotals t = loadClassTotals(db, c.letter);
        EXPECT_EQ(t.ytdActual, amount(c.ytdActual)) << c.letter;
        EXPECT_EQ(t.totalActual, amount(c.ytdActual)) << c.letter;   // no actuals after March
        EXPECT_EQ(t.totalBudget, amount(c.budgetCy)) << c.letter;
        EXPECT_EQ(t.ytdBudget, amount(c.ytdBudget)) << c.letter;
    }
    // The class letter is case-sensitive: "e" matches no class and leaves zero totals.
    EXPECT_EQ(loadClassTotals(db, "e").totalActual, Currency());
    const auto stats = classStatistics(loadClassTotals(db, "E"), 3);
    // The results are texts here, not amounts: 446142.085 - 449484.75 = -3342.665, 1860785.985 -
    // 449484.75 = 1411301.235, and the monthly average 449484.75 / 3 = 149828.25.
    EXPECT_EQ(stats[2], "-3342.665");
    EXPECT_EQ(stats[4], "1411301.235");
    EXPECT_EQ(stats[5], "149828.25");
    // With no month processed the average is "0" instead of a division by zero.
    EXPECT_EQ(classStatistics(loadClassTotals(db, "E"), 0)[5], "0");
}

TEST_F(TutorialAccounts, CompanyAccountsFromCorporateOrMask)
{
    Database db = fy();
    const auto withMask = loadCompanyTreeRows(db, true);
    EXPECT_EQ(withMask.size(), 36u);
    EXPECT_EQ(withMask.front().account, "4000");
    EXPECT_EQ(loadCompanyTreeRows(db, false).size(), 28u);

    CompanyAccountRecord rec = loadCompanyAccount(db, "4110");
    ASSERT_TRUE(rec.found);
    // The record's table tells which of the two tables supplied the account: 4110 comes from
    // corporate, 5300 from mask.
    EXPECT_EQ(rec.table, "corporate");
    EXPECT_EQ(rec.amounts.actual[0], amount("119792.54"));
    rec = loadCompanyAccount(db, "5300");
    EXPECT_EQ(rec.table, "mask");
    EXPECT_FALSE(loadCompanyAccount(db, "9999").found);

    // The 4 makes the grid start in April, so January to March, the only months with actuals, move
    // to the last quarter. Each pair holds the actual first and the budget second.
    const auto q = quarterSums(monthlyGrid(loadCompanyAccount(db, "4110").amounts, 4));
    EXPECT_EQ(q[0].first, Currency());   // April to June
    EXPECT_EQ(q[3].first, amount("353077.41"));   // January to March
    EXPECT_EQ(q[3].second, amount("350437.50"));
    // The letter follows the error number directly, and an empty one leaves the number alone.
    EXPECT_EQ(companyViewFailure("H"), "ViewCorp - Error 001H. Contact Brannock");
    EXPECT_EQ(companyViewFailure(""), "ViewCorp - Error 001. Contact Brannock");
}

// The vouchers behind an amount add up to it, in every mode.
TEST_F(TutorialAccounts, EntriesSumToTheActuals)
{
    Database db = fy();
    const AccountRecord acc = loadAccountRecord(db, "100", "4110");
    const CompanyAccountRecord corp = loadCompanyAccount(db, "4110");
    struct Case {
        EntriesRequest request;
        Currency expected;
        // The exact number of entries, or -1 where only their sum is checked.
        int rows;
    };
    // W takes one month of an account in a center, R all its months, T one month across the
    // centers and G the account over everything. An unknown mode gives no entries, and an account
    // text holding quotes is compared as a whole, so it matches no account.
    for (const Case& c : {Case{{"W", "03", "100", "4110"}, acc.amounts.actual[2], -1},
                          Case{{"R", "", "100", "4110"}, acc.ytdActual, -1},
                          Case{{"T", "03", "", "4110"}, corp.amounts.actual[2], -1},
                          Case{{"G", "", "", "4110"}, corp.ytdActual, -1},
                          Case{{"W", "04", "100", "4110"}, Currency(), 0},
                          Case{{"X", "03", "100", "4110"}, Currency(), 0},
                          Case{{"G", "", "", "4110' OR '1'='1"}, Currency(), 0}}) {
        const auto rows = loadEntries(db, c.request);
        Currency sum;
        QString last;
        for (const EntryRow& r : rows) {
            sum += r.amount;
            // Entries must come by month and then day. Equal dates are allowed, and the empty
            // starting text sorts before any date.
            EXPECT_LE(last, r.month + r.day);
            last = r.month + r.day;
        }
        EXPECT_EQ(sum, c.expected) << c.request.mode.toStdString() << c.request.account.toStdString();
        if (c.rows >= 0) {
            EXPECT_EQ(int(rows.size()), c.rows);
        }
    }
}

TEST(EntriesCaptions, ByMode)
{
    const EntriesTexts en;
    struct Case {
        EntriesRequest request;
        const char* window;
        const char* grid;
    };
    // The window caption joins month, center and account without separators, "03" + "100" + "4110"
    // giving "031004110". The grid caption labels the same parts, and a part the request leaves
    // blank is dropped from both.
    for (const Case& c :
         {Case{{"W", "03", "100", "4110"}, "Explain 031004110", "Entries for account: 4110 cost center: 100 month: 03"},
          Case{{"T", "04", "", "4110"}, "Explain 044110", "Entries for account: 4110 month: 04"},
          Case{{"G", "", "", "4110"}, "Explain 4110", "Entries for account: 4110"},
          Case{{"R", "", "100", "4110"}, "Explain 1004110", "Entries for account: 4110 cost center: 100"}}) {
        const EntriesCaptions got = entriesCaptions(c.request, en);
        EXPECT_TRUE(got.known);
        EXPECT_EQ(got.window, c.window);
        EXPECT_EQ(got.grid, c.grid);
    }
    // Modes are case-sensitive here too, so a lower-case "w" is reported as unknown.
    EXPECT_FALSE(entriesCaptions({"w", "03", "100", "4110"}, en).known);
}

} // namespace orv::test
