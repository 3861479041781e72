/*
 * Checks the totals recomputeAccountTotals stores in the accounts rows and the sums it writes to
 * the what-if table. BudgetYear supplies the database and a progress bar; the tests add accounts
 * and rules, run the recalculation and read both tables back with SQL. whatif() loads the summary
 * rows and row() picks one by key. The session's months have to be set before the run, because the
 * year-to-date budget and the monthly average depend on them.
 */
#include "BudgetFixture.h"
#include "budget/AccountTotals.h"

using namespace orv;
using namespace orv::budgettest;

namespace {

struct WhatifRow {
    QString key;
    // Indexes 0 to 11 hold the actuals from January to December and 12 their total; 13 to 24 hold
    // the monthly budgets and 25 their total. May's actual is therefore fields[4] and January's
    // budget fields[13].
    std::array<Currency, 26> fields{};
};

std::vector<WhatifRow> whatif()
{
    std::vector<WhatifRow> rows;
    Database db = BudgetYear::fy();
    for (Recordset rs = db.query("SELECT * FROM whatif ORDER BY rowid"); !rs.eof(); rs.moveNext()) {
        WhatifRow r;
        r.key = rs.text(0);
        for (int i = 1; i <= 26; ++i) r.fields[i - 1] = rs.currency(i);
        rows.push_back(r);
    }
    return rows;
}

const WhatifRow& row(const std::vector<WhatifRow>& rows, const QString& key)
{
    for (const WhatifRow& r : rows)
        if (r.key == key) return r;
    // ADD_FAILURE marks the test failed but lets it go on, so a missing key still needs a row to
    // return. This one is static to outlive the call; a found row belongs to the caller's vector
    // and is valid only as long as that is.
    static const WhatifRow none;
    ADD_FAILURE() << "no what-if row " << key.toStdString();
    return none;
}

} // namespace

TEST(AccountTotals, RowTotalsAndWhatifByClassAndSource)
{
    BudgetYear y;
    Session& s = session();
    s.monthProcessed = {true, true, true}; // January to March flagged ...
    s.monthsProcessed = 4;                 // ... while four months count for the average
    const Amounts budget = flat(money("10"));
    // The actuals add up to 1000, April included although its month is not flagged, and the
    // average is 1000 / 4 = 250. The year-to-date budget takes the three flagged months: 3 x 10 =
    // 30.
    y.account("100", "5110", months({{1, 100}, {2, 200}, {3, 300}, {4, 400}}), budget);
    y.rule("100", "5110", "S");
    y.account("100", "4110", months({{1, 7}}), budget);
    y.rule("100", "4110", "S", "R");
    y.account("100", "5999", months({{5, 1}}), budget); // no rule: expense from history
    y.account("100", "5360", {}, budget);
    y.rule("100", "5360", "B"); // no source row of its own
    // Two vendors of one account are separate rows with their own totals, 1 / 4 = 0.25 being the
    // first one's average, yet both go into the same EC sum: 1 + 2 = 3.
    y.account("100", "5210", months({{1, 1}}), budget, false, "001");
    y.account("100", "5210", months({{1, 2}}), budget, false, "002");
    y.rule("100", "5210", "C");
    y.account("100", "5911", months({{1, 5}}), budget);
    y.rule("100", "5911", "K", "X"); // no class: in no sum

    recomputeAccountTotals();

    {
        Database db = y.fy();
        Recordset a = db.query("SELECT yeartodateactual, budgetcy, yeartodatebudget, moavgytd FROM accounts"
                               " WHERE accnumber = '5110'");
        EXPECT_EQ(a.currency(0), money("1000"));
        EXPECT_EQ(a.currency(1), money("120"));
        EXPECT_EQ(a.currency(2), money("30"));
        EXPECT_EQ(a.currency(3), money("250"));
        Recordset v = db.query(
            "SELECT yeartodateactual, moavgytd FROM accounts WHERE accnumber = '5210' ORDER BY vendornumber");
        EXPECT_EQ(v.currency(0), money("1"));
        EXPECT_EQ(v.currency(1), money("0.25"));
        v.moveNext();
        EXPECT_EQ(v.currency(0), money("2"));
    }

    const std::vector<WhatifRow> rows = whatif();
    QStringList keys;
    for (const WhatifRow& r : rows) keys << r.key;
    // The fifteen rows are written even where no account falls into them, as in the whole C group,
    // whose sums stay at zero.
    EXPECT_EQ(keys.join(" "), "EA ES EC EH EK RA RS RC RH RK CA CS CC CH CK");
    for (const WhatifRow& r : rows) {
        Currency actual, budgeted;
        for (int m = 0; m < 12; ++m) {
            actual += r.fields[m];
            budgeted += r.fields[13 + m];
        }
        EXPECT_EQ(r.fields[12], actual) << r.key.toStdString();
        EXPECT_EQ(r.fields[25], budgeted) << r.key.toStdString();
    }
    EXPECT_EQ(row(rows, "ES").fields[12], money("1000"));
    EXPECT_EQ(row(rows, "EH").fields[12], money("1"));
    EXPECT_EQ(row(rows, "EH").fields[4], money("1"));
    EXPECT_EQ(row(rows, "EC").fields[0], money("3"));
    EXPECT_EQ(row(rows, "EK").fields[25], Currency());
    EXPECT_EQ(row(rows, "EA").fields[12], money("1004")); // S + H + B + both C rows
    EXPECT_EQ(row(rows, "EA").fields[25], money("600"));  // five rows x 120
    EXPECT_EQ(row(rows, "RS").fields[0], money("7"));
    EXPECT_EQ(row(rows, "RA").fields[13], money("10"));
    EXPECT_EQ(row(rows, "CA").fields[25], Currency());
    // The bar counts account rows, so both vendors of 5210 count, and so does 5911, which is in no
    // sum.
    EXPECT_EQ(y.bar.maximum(), 7);
    EXPECT_EQ(y.bar.value(), 7);

    // A second call gives the same contents; with the bar handed for the roll-ups alone (as the
    // chart editor hands it) it does not move.
    y.bar.setValue(3);
    {
        const ProgressScope editor(RunBars{.rollups = {&y.bar}, .maskTotals = {&y.bar}});
        recomputeAccountTotals();
    }
    const std::vector<WhatifRow> again = whatif();
    ASSERT_EQ(again.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(again[i].fields, rows[i].fields);
    // The bar was put at 3, away from its final 7, so that a run that moved it would show here.
    EXPECT_EQ(y.bar.value(), 3);

    // No accounts: nothing changes, what-if keeps its rows.
    y.fy().exec("DELETE FROM accounts");
    recomputeAccountTotals();
    EXPECT_EQ(whatif().size(), 15u);
    EXPECT_EQ(y.bar.value(), 3);
}

TEST(AccountTotals, StoredTotalsRewrittenUnlessAlreadyEqualIntegers)
{
    BudgetYear y;
    Session& s = session();
    s.monthProcessed = {true};
    s.monthsProcessed = 1;
    y.account("100", "5110", months({{1, 100}}), flat(money("10")));
    y.account("100", "5120", months({{1, 100}}), flat(money("10")));
    y.account("100", "5130", months({{1, 100}}), flat(money("10")));
    Database db = y.fy();
    // With one month processed the average is 100 / 1, the same as the year-to-date actual, so ytd
    // serves for both columns.
    const qint64 ytd = money("100").raw(), cy = money("120").raw(), ytdBud = money("10").raw();
    // Right values as integers; a text that reads as the right number; one wrong value.
    db.exec("UPDATE accounts SET yeartodateactual = ?, budgetcy = ?, yeartodatebudget = ?, moavgytd = ?",
            {ytd, cy, ytdBud, ytd});
    // The trailing x keeps SQLite from storing the digits as an integer, whatever the column's
    // affinity.
    db.exec("UPDATE accounts SET moavgytd = ? WHERE accnumber = '5120'", {QString::number(ytd) + "x"});
    db.exec("UPDATE accounts SET moavgytd = 1 WHERE accnumber = '5130'");

    recomputeAccountTotals();

    Recordset rs = db.query("SELECT accnumber, typeof(yeartodateactual), typeof(moavgytd), yeartodateactual, budgetcy,"
                            " yeartodatebudget, moavgytd FROM accounts ORDER BY accnumber");
    for (; !rs.eof(); rs.moveNext()) {
        SCOPED_TRACE(rs.text(0).toStdString());
        EXPECT_EQ(rs.text(1), "integer");
        // The type is checked besides the number because the old text of 5120 would pass the
        // integer comparison below by itself.
        EXPECT_EQ(rs.text(2), "integer");
        EXPECT_EQ(rs.integer(3), ytd);
        EXPECT_EQ(rs.integer(4), cy);
        EXPECT_EQ(rs.integer(5), ytdBud);
        EXPECT_EQ(rs.integer(6), ytd);
    }
}
