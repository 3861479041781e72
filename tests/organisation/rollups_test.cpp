/*
 * Checks the roll-up rebuild, which sums the accounts into the summary, virtual, company, center
 * and group tables, against amounts worked out by hand. makeCompany stores a small company, a
 * rebuild runs, and the tables are then read row by row through expectRow or compared whole
 * through dumpAll. The months processed and the progress bars reach the rebuild through the
 * session and a ProgressScope, not as arguments, so they have to be set before the call. One form
 * of the rebuild returns its message; the other works on the caller's connection and returns a
 * bool.
 */
#include "OrgFixture.h"

#include "organisation/Rollups.h"
#include "platform/Progress.h"
#include "support/RecordingDesktop.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::test;

namespace {

// The amount columns of a roll-up table: from its first amount column to its last.
QStringList amountColumns(Database& db, const QString& table)
{
    const QStringList cols = db.columns(table);
    // The group tables are cut by position: 26 columns are twelve actual months, twelve budget
    // months and two sums to date. A column inserted before them would shift the cut.
    if (table == "CorpGroup") return cols.mid(6, 26);
    if (table == "PersonalGroup") return cols.mid(5, 26);
    // In the other tables the first two columns are skipped and the remaining text columns go by
    // name. removeAll compares case, so the names must be spelled as the table spells them.
    QStringList out = cols.mid(2);
    out.removeAll("accname");
    out.removeAll("acctype");
    out.removeAll("contrdel");
    return out;
}

struct Expected {
    QString table;
    QString where;             // the row's key condition
    QVariantList keys;
    // Keyed by lower-case column name, since expectRow lowers the name before looking it up.
    QMap<QString, double> amounts;   // in units; every other amount column must be 0
};

// Reads the first row that matches and compares each of its amount columns, so an amount that
// lands in the wrong month fails as well. A missing row ends only this call; the caller goes on to
// its next expected row.
void expectRow(Database& db, const Expected& e)
{
    // With a key of one column the part after the slash stays blank.
    SCOPED_TRACE((e.table + " " + e.where + " " + e.keys.value(0).toString() + "/" + e.keys.value(1).toString())
                     .toStdString());
    Recordset rs = db.query("SELECT * FROM " + e.table + " WHERE " + e.where, e.keys);
    ASSERT_FALSE(rs.eof());
    for (const QString& c : amountColumns(db, e.table)) {
        // Amounts are stored as whole ten-thousandths: 65.5 becomes 655000. Rounding absorbs what
        // a double cannot hold exactly.
        const qint64 want = qRound64(e.amounts.value(c.toLower(), 0) * 10000);
        EXPECT_EQ(rs.value(c).toLongLong(), want) << c.toStdString();
    }
}

// Two working centers into one summary, an account in both a summary and a virtual, a
// rule-less account, an account whose center is gone, a second vendor slot, a group the group
// table does not hold and a group no account names.
void makeCompany()
{
    // The last two values link a center to its summary and its virtual center: 100 goes into 500
    // and 600, 200 into 500 alone, 300 into neither.
    OrgYear::center("100", "W", "500", "600");
    OrgYear::center("200", "W", "500");
    OrgYear::center("300", "W");
    OrgYear::center("500", "S", "   ", "   ");
    OrgYear::center("600", "V", "   ", "   ");
    // After the actual and budget months comes the budget to date, given apart from the months:
    // center 200 budgets 2 + 3 = 5 for the year but 2 to date.
    OrgYear::account("100", "4000", {{1, units(10)}, {2, units(20)}}, {{1, units(30)}}, units(30));
    OrgYear::account("200", "4000", {{1, units(1)}}, {{1, units(2)}, {12, units(3)}}, units(2));
    OrgYear::account("100", "5000", {{3, units(7)}}, {{3, units(8)}});
    OrgYear::account("300", "6000", {{1, units(5)}}, {{1, units(6)}}, units(6));
    // Same center and number as the first account, but slot 002. Its 100 lands in the same rows,
    // so January of 500/4000 is 10 + 1 + 100 = 111.
    OrgYear::account("100", "4000", {{1, units(100)}}, {}, 0, "002");
    OrgYear::account("999", "7000", {{2, units(4)}}, {});
    // The fourth value is the group in CorpGroup, the fifth the one in PersonalGroup, the last the
    // class that splits the center totals. Account 300/6000 has no rule and is counted in group
    // 001 of both tables.
    OrgYear::rule("100", "4000", "Travel", "004", "005", "H", "E");
    OrgYear::rule("200", "4000", "Travel B", "004", "001", "H", "E");
    OrgYear::rule("100", "5000", "Sales", "099", "002", "H", "R");
    OrgYear::rule("999", "7000", "Machines", "003", "003", "H", "C");
    for (const char* g : {"001", "002", "003", "004"}) OrgYear::corpGroup(g);
    for (const char* g : {"001", "002", "003", "005"}) OrgYear::persGroup(g);
}

// The table name goes before its rows, so a row that moved from one table to another still shows
// as a difference.
QStringList dumpAll()
{
    Database db = OrgYear::fy();
    QStringList all;
    for (const char* t : {"summary", "virtual", "corporate", "costcentertots", "CorpGroup", "PersonalGroup"})
        all << QString(t) << OrgYear::dump(db, t);
    return all;
}

} // namespace

TEST(Rollups, RowsComputedByHand)
{
    OrgYear year;
    RecordingDesktop desk;
    makeCompany();
    // Divides the averages: 131 to date over two months gives 65.5. March still counts in the
    // actual to date, as the 7 of account 5000 shows.
    session().monthsProcessed = 2;
    PlainProgressBar b1, b2, b3;
    const ProgressScope bars(RunBars{.rollups = {&b1, &b2, &b3}, .maskTotals = {&b1, &b2}});

    const RunMessages said = rebuildRollups();

    const QString s = "ccenterno = ? AND accnumber = ?";
    const QString t = "costcenterno = ? AND typebudget = ?";
    // Center 600 takes in center 100 only, hence 110 in January against 111 for 500. Center totals
    // exist for summary and virtual centers as well as working ones, and for 999, which has no
    // center row. The 7 and 8 of account 5000 are absent from CorpGroup, because group 099 has no
    // row there, yet they stand in PersonalGroup under 002.
    const std::vector<Expected> expected = {
        {"summary", s, {"500", "4000"},
         {{"janactual", 111}, {"febactual", 20}, {"janbud", 32}, {"decbud", 3}, {"yeartodateactual", 131},
          {"yeartodatebudget", 32}, {"budgetcy", 35}, {"moavgytd", 65.5}}},
        {"summary", s, {"500", "5000"},
         {{"maractual", 7}, {"marbud", 8}, {"yeartodateactual", 7}, {"budgetcy", 8}, {"moavgytd", 3.5}}},
        {"virtual", s, {"600", "4000"},
         {{"janactual", 110}, {"febactual", 20}, {"janbud", 30}, {"yeartodateactual", 130}, {"yeartodatebudget", 30},
          {"budgetcy", 30}, {"moavgytd", 65}}},
        {"virtual", s, {"600", "5000"},
         {{"maractual", 7}, {"marbud", 8}, {"yeartodateactual", 7}, {"budgetcy", 8}, {"moavgytd", 3.5}}},
        {"corporate", "accnumber = ?", {"6000"},
         {{"janactual", 5}, {"janbud", 6}, {"yeartodateactual", 5}, {"yeartodatebudget", 6}, {"budgetcy", 6},
          {"moavgytd", 2.5}}},
        {"corporate", "accnumber = ?", {"7000"}, {{"febactual", 4}, {"yeartodateactual", 4}, {"moavgytd", 2}}},
        {"costcentertots", t, {"100", "E"},
         {{"janactual", 110}, {"febactual", 20}, {"janbud", 30}, {"yeartodateactual", 130}, {"yeartodatebudget", 30},
          {"budgetcy", 30}}},
        {"costcentertots", t, {"100", "R"}, {{"maractual", 7}, {"marbud", 8}, {"yeartodateactual", 7}, {"budgetcy", 8}}},
        {"costcentertots", t, {"500", "E"},
         {{"janactual", 111}, {"febactual", 20}, {"janbud", 32}, {"decbud", 3}, {"yeartodateactual", 131},
          {"yeartodatebudget", 32}, {"budgetcy", 35}}},
        {"costcentertots", t, {"500", "R"}, {{"maractual", 7}, {"marbud", 8}, {"yeartodateactual", 7}, {"budgetcy", 8}}},
        {"costcentertots", t, {"600", "E"},
         {{"janactual", 110}, {"febactual", 20}, {"janbud", 30}, {"yeartodateactual", 130}, {"yeartodatebudget", 30},
          {"budgetcy", 30}}},
        {"costcentertots", t, {"600", "R"}, {{"maractual", 7}, {"marbud", 8}, {"yeartodateactual", 7}, {"budgetcy", 8}}},
        {"costcentertots", t, {"200", "E"},
         {{"janactual", 1}, {"janbud", 2}, {"decbud", 3}, {"yeartodateactual", 1}, {"yeartodatebudget", 2},
          {"budgetcy", 5}}},
        {"costcentertots", t, {"300", "E"},
         {{"janactual", 5}, {"janbud", 6}, {"yeartodateactual", 5}, {"yeartodatebudget", 6}, {"budgetcy", 6}}},
        {"costcentertots", t, {"999", "C"}, {{"febactual", 4}, {"yeartodateactual", 4}}},
        {"CorpGroup", "GRcorpGroup = ?", {"004"},
         {{"grcorpajan", 111}, {"grcorpafeb", 20}, {"grcorpbjan", 32}, {"grcorpbdec", 3}, {"grcorpactytd", 131},
          {"grcorpbudytd", 32}}},
        {"CorpGroup", "GRcorpGroup = ?", {"001"}, {{"grcorpajan", 5}, {"grcorpbjan", 6}, {"grcorpactytd", 5}, {"grcorpbudytd", 6}}},
        {"CorpGroup", "GRcorpGroup = ?", {"002"}, {}},
        {"CorpGroup", "GRcorpGroup = ?", {"003"}, {{"grcorpafeb", 4}, {"grcorpactytd", 4}}},
        {"PersonalGroup", "GRpersGroup = ?", {"005"},
         {{"grpersajan", 110}, {"grpersafeb", 20}, {"grpersbjan", 30}, {"grpersactytd", 130}, {"grpersbudytd", 30}}},
        {"PersonalGroup", "GRpersGroup = ?", {"001"},
         {{"grpersajan", 6}, {"grpersbjan", 8}, {"grpersbdec", 3}, {"grpersactytd", 6}, {"grpersbudytd", 8}}},
        {"PersonalGroup", "GRpersGroup = ?", {"002"}, {{"grpersamar", 7}, {"grpersbmar", 8}, {"grpersactytd", 7}}},
        {"PersonalGroup", "GRpersGroup = ?", {"003"}, {{"grpersafeb", 4}, {"grpersactytd", 4}}},
    };
    Database db = OrgYear::fy();
    for (const Expected& e : expected) expectRow(db, e);

    // Company totals take name and class from the first account of the number in the walk;
    // a rule-less account counts as expense with a blank name.
    EXPECT_EQ(OrgYear::dump(db, "corporate").size(), 4);
    // Center 200 calls the same account Travel B, so this fails if its rule is taken instead.
    EXPECT_EQ(db.scalar("SELECT accname || '/' || acctype FROM corporate WHERE accnumber = '4000'").toString(), "Travel/E");
    EXPECT_EQ(db.scalar("SELECT accname || '/' || acctype FROM corporate WHERE accnumber = '6000'").toString(), " /E");
    // Exactly the rows above: no summary or virtual row for unlinked centers or the gone center.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM summary").toInt(), 2);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM virtual").toInt(), 2);
    // Classes E and R for 100, 500 and 600, E for 200 and 300, C for 999: 6 + 2 + 1 = 9.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM costcentertots").toInt(), 9);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM CorpGroup WHERE GRcorpGroup = '099'").toInt(), 0);
    // PersonalGroup keeps its actual months at 7..18 and its budget months at 19..30.
    Recordset pg = db.query("SELECT * FROM PersonalGroup WHERE GRpersGroup = '005'");
    // Read by position, not by name; January is 10 + 100 from the two slots of 100/4000.
    EXPECT_EQ(pg.value(7).toLongLong(), units(110));
    EXPECT_EQ(pg.value(19).toLongLong(), units(30));

    for (PlainProgressBar* b : {&b1, &b2, &b3}) {
        // Six is the number of account rows, with the second slot counted on its own.
        EXPECT_EQ(b->maximum(), 6);
        EXPECT_EQ(b->value(), 6);
    }
    // The rebuild says nothing itself: it hands its message back.
    EXPECT_TRUE(desk.messages.isEmpty());
    ASSERT_EQ(said.list.size(), 1);
    EXPECT_EQ(said.list[0].text, "Database update successfully completed!");
    EXPECT_EQ(said.list[0].title, "Database update");
    EXPECT_EQ(said.list[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(said.list[0].kind, MsgIcon::None);
}

// A rebuild that added to the rows already there would double the amounts the second time, which
// the comparison of the two dumps would show.
TEST(Rollups, SecondRunGivesTheSameTables)
{
    OrgYear year;
    RecordingDesktop desk;
    makeCompany();
    session().monthsProcessed = 3;
    PlainProgressBar untouched;
    // A maximum set beforehand reveals a rebuild that touches this bar without moving it.
    untouched.setMaximum(99);
    // Bars handed for other steps only: none moves, the rebuild still runs.
    const ProgressScope bars(RunBars{.accountTotals = &untouched, .calculators = &untouched});
    EXPECT_EQ(rebuildRollups().list.size(), 1);
    const QStringList first = dumpAll();
    EXPECT_EQ(rebuildRollups().list.size(), 1);
    EXPECT_EQ(dumpAll(), first);
    EXPECT_EQ(untouched.value(), 0);
    EXPECT_EQ(untouched.maximum(), 99);
    // Three processed months: 131 / 3 = 43.6666... -> 43.6667.
    EXPECT_EQ(OrgYear::fy().scalar("SELECT moavgytd FROM corporate WHERE accnumber = '4000'").toLongLong(), 436667);
}

TEST(Rollups, NoAccountsChangesNothing)
{
    OrgYear year;
    RecordingDesktop desk;
    OrgYear::corpGroup("001");
    // No account backs this row, yet it stays: without accounts the rebuild leaves the tables
    // alone and returns no message.
    OrgYear::fy().exec("INSERT INTO summary (ccenterno, accnumber, janactual) VALUES ('500', '4000', 1)");
    const QStringList before = dumpAll();
    EXPECT_TRUE(rebuildRollups().isEmpty());
    EXPECT_EQ(dumpAll(), before);
}

TEST(Rollups, OnTheCallersConnectionInsideItsTransaction)
{
    OrgYear year;
    RecordingDesktop desk;
    makeCompany();
    session().monthsProcessed = 2;
    ASSERT_EQ(rebuildRollups().list.size(), 1);
    // The result of the rebuild on its own connection is the measure for the rest of the test.
    const QStringList own = dumpAll();

    Database db = OrgYear::fy();
    {
        // The rebuild sees the caller's uncommitted change and goes with the caller's rollback.
        Transaction tx(db);
        // Center 200 goes into 500, so the 111 of January becomes 1111. The block ends without a
        // commit, which undoes the update and the rebuild together.
        db.exec("UPDATE accounts SET janactual = janactual + ? WHERE ccenterno = '200'", {units(1000)});
        EXPECT_TRUE(rebuildRollups(db));
        EXPECT_EQ(db.scalar("SELECT janactual FROM summary WHERE ccenterno = '500' AND accnumber = '4000'").toLongLong(),
                  units(1111));
    }
    EXPECT_EQ(dumpAll(), own);
    {
        // Committed by the caller: the same tables as the rebuild on its own connection.
        db.exec("DELETE FROM summary");
        // The damage is done before the transaction starts, so only a rebuild that really ran and
        // was committed can bring the tables back.
        db.exec("UPDATE CorpGroup SET grcorpajan = 5");
        Transaction tx(db);
        EXPECT_TRUE(rebuildRollups(db));
        tx.commit();
    }
    EXPECT_EQ(dumpAll(), own);
    EXPECT_TRUE(desk.messages.isEmpty());   // no message of its own

    db.exec("DELETE FROM accounts");
    // With no accounts this form returns false, and the old totals stay instead of dropping to
    // zero.
    EXPECT_FALSE(rebuildRollups(db));
    EXPECT_EQ(dumpAll(), own);
}
