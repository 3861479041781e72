/*
 * Checks the rules that mark a movement as a wrong entry, at three places: the matching itself,
 * the loading from the year's WEDRules table, and the editor's side with its key filter and its
 * stored rows. Matching works on texts taken from the rule and the movement and depends on the
 * session's voucher size, which is therefore set before rules are built. The database tests need
 * the tutorial year opened first, because the editor's calls take no database and use the
 * session's year.
 */
#include "data/Database.h"
#include "data/Session.h"
#include "exchange/WrongEntryRules.h"
#include "ExchangeTestSupport.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// A rule: center, account, amount, day, voucher, each "value op", and the voucher start.
QStringList rule(const QString& center, const QString& centerOp, const QString& account, const QString& accountOp,
                 const QString& amount, const QString& amountOp, const QString& day, const QString& dayOp,
                 const QString& voucher = " ", const QString& voucherOp = "no", const QString& start = " ")
{
    // The order has to agree with the column constants of WrongEntryRules, since the tests change
    // single entries through Day, DayOp and the like. It has no rule number, so the center is at 0
    // here but at 1 in a stored row.
    return {center, centerOp, account, accountOp, amount, amountOp, day, dayOp, voucher, voucherOp, start};
}

// A switched-off condition needs exactly "no" in lower case; "No" or an empty operator counts as a
// condition that fails.
QStringList off() { return rule(" ", "no", " ", "no", "0", "no", " ", "no"); }

} // namespace

TEST(WrongEntryRules, Conditions)
{
    resetSession();
    session().voucherSize = 6;
    // The order is center, account, voucher, day, amount, which differs from that of a rule, where
    // amount and day come before the voucher.
    const WedMovement m{"300", "5310", "AB12CD", "16", "20"};
    struct Case {
        const char* what;
        QStringList rule;
        WedMovement movement;
        bool wrong;
    };
    QStringList dayBelow = off();
    dayBelow[WrongEntryRules::Day] = "15";
    dayBelow[WrongEntryRules::DayOp] = "<";
    QStringList dayEqual = dayBelow;
    dayEqual[WrongEntryRules::Day] = "05";
    dayEqual[WrongEntryRules::DayOp] = "=";
    QStringList dayAbove = dayBelow;
    dayAbove[WrongEntryRules::DayOp] = ">";
    QStringList dayOther = dayBelow;
    dayOther[WrongEntryRules::DayOp] = "<>";
    // The rule's value stands on the left of the operator: 15 with < asks whether 15 lies below
    // the movement's day. Voucher positions count from 1, and as many characters are compared as
    // the value has: position 3 of AB12CD gives 12. A rule with every condition off matches
    // nothing, although none of its conditions fails.
    const std::vector<Case> cases = {
        {"every condition off", off(), m, false},
        {"center and account", rule("300", "=", "5310", "=", "0", "no", " ", "no"), m, true},
        {"one condition fails", rule("300", "=", "5320", "=", "0", "no", " ", "no"), m, false},
        {"empty operator never holds", rule("300", "=", "5310", "", "0", "no", " ", "no"), m, false},
        {"\"No\" is not \"no\"", rule("300", "=", " ", "No", "0", "no", " ", "no"), m, false},
        {"day 15 < 16", dayBelow, m, true},
        {"day 15 < 15", dayBelow, {"300", "5310", "X", "15", "1"}, false},
        {"day 05 =", dayEqual, {"300", "5310", "X", "05", "1"}, true},
        // Amounts compare as texts: "1000" < "20" but not < "100".
        {"amount 1000 < 20", rule(" ", "no", " ", "no", "1000", "<", " ", "no"), m, true},
        {"amount 1000 < 100", rule(" ", "no", " ", "no", "1000", "<", " ", "no"), {"300", "5310", "X", "16", "100"}, false},
        {"<> and >=", rule("200", "<>", "5310", ">=", "0", "no", " ", "no"), m, true},
        {"> and <=", rule("400", ">", "5310", "<=", "0", "no", " ", "no"), m, true},
        {"voucher from position 3", rule(" ", "no", " ", "no", "0", "no", " ", "no", "12", "=", "3"), m, true},
        {"voucher shorter than the start", rule(" ", "no", " ", "no", "0", "no", " ", "no", "12", "=", "3"),
         {"300", "5310", "AB1", "16", "20"}, false},
        {"voucher from position 1", rule(" ", "no", " ", "no", "0", "no", " ", "no", "AB", "=", "1"), m, true},
        {"no start counts from 1", rule(" ", "no", " ", "no", "0", "no", " ", "no", "AB", "=", " "), m, true},
        // A condition on a field the movement leaves empty (staged as a blank) never holds.
        {"day 15 > a movement without a day", dayAbove, {"300", "5310", "X", " ", "1"}, false},
        {"day 15 <> an empty day", dayOther, {"300", "5310", "X", "", "1"}, false},
        {"center <> a blank center", rule("300", "<>", " ", "no", "0", "no", " ", "no"), {" ", "5310", "X", "16", "1"},
         false},
        {"voucher <> a movement without a voucher", rule(" ", "no", " ", "no", "0", "no", " ", "no", "AB", "<>", "1"),
         {"300", "5310", " ", "16", "20"}, false},
        {"voucher <> a voucher that ends before the start",
         rule(" ", "no", " ", "no", "0", "no", " ", "no", "12", "<>", "3"), {"300", "5310", "AB", "16", "20"}, false},
        {"day 15 > a day 09 still holds", dayAbove, {"300", "5310", "X", "09", "1"}, true},
    };
    for (const Case& c : cases) {
        // Built anew for each case, since a rules object can change its own voucher operator.
        WrongEntryRules rules({c.rule});
        EXPECT_EQ(rules.matches(c.movement), c.wrong) << c.what;
    }
    // The first matching rule decides: a movement counts once.
    WrongEntryRules two({rule("300", "=", " ", "no", "0", "no", " ", "no"), rule(" ", "no", "5310", "=", "0", "no", " ", "no")});
    EXPECT_TRUE(two.matches(m));
    EXPECT_FALSE(WrongEntryRules().matches(m));
}

TEST(WrongEntryRules, VoucherThatDoesNotFitIsSwitchedOffForTheRun)
{
    resetSession();
    session().voucherSize = 6;
    // Three characters from position 5 end at 7 > 6: the voucher condition goes off and the
    // rule stands on its center alone.
    WrongEntryRules rules({rule("300", "=", " ", "no", "0", "no", " ", "no", "XYZ", "=", "5")});
    EXPECT_TRUE(rules.matches({"300", "5310", "000001", "01", "1"}));
    EXPECT_EQ(rules.rules()[0][WrongEntryRules::VoucherOp], "no");
    // A start of 8 (which the editor accepts) switches a one-character value off as well.
    WrongEntryRules late({rule(" ", "no", " ", "no", "0", "no", " ", "no", "1", "=", "8")});
    // One character at position 8 lies past the size of 6. With its only condition switched off
    // the rule must match nothing; matching everything would mark every movement as wrong.
    EXPECT_FALSE(late.matches({"300", "5310", "000001", "01", "1"}));   // nothing left on
    EXPECT_EQ(late.rules()[0][WrongEntryRules::VoucherOp], "no");
}

TEST(WrongEntryRules, LoadsTheCopyAndNumbersNewRules)
{
    test::TestAppFolder app;
    test::openTutorialYear();
    Database fy = Database::openApp(session().fyDatabaseFile);
    // Amounts are kept in ten-thousandths, so 125000 is 12.5. Loading turns it into text with the
    // separator passed to load, which gives 12,5.
    fy.exec("UPDATE WEDRules SET WedAmount = ? WHERE WEDID = '2'", {QVariant::fromValue(Currency::fromRaw(125000))});
    const WrongEntryRules rules = WrongEntryRules::load(fy, ',');
    ASSERT_EQ(rules.rules().size(), 3);
    EXPECT_EQ(rules.rules()[0], rule("300", "=", "5310", "=", "0", "no", " ", "no", " ", "no", " "));
    EXPECT_EQ(rules.rules()[1][WrongEntryRules::Amount], "12,5");
    EXPECT_EQ(nextWedId(fy), "4");
    fy.exec("DELETE FROM WEDRules");
    // The number comes from the rows that are there, not from a counter that runs on: three rules
    // give 4, an emptied table starts at 1 again.
    EXPECT_EQ(nextWedId(fy), "1");
}

TEST(WrongEntryRules, EditorKeyFilter)
{
    resetSession();
    Session& s = session();
    s.centerSize = 3;
    s.accountSize = 4;
    s.voucherSize = 6;
    s.decimalSep = ",";
    // The cell is the text before the key is applied. A key can be taken, refused, or refused with
    // a move to the next column because the cell is full.
    struct Case {
        int column;
        QChar key;
        bool backspace;
        QString cell;
        bool accept, moveOn;
    };
    // The sizes set above are the limits: in column 1 a digit after 12 is the third and fits,
    // after 123 it moves on. Column 7 is full at six characters and column 9 at one digit while
    // the voucher size is 6. The amount in column 5 takes a minus and the session's decimal comma,
    // but no point.
    const Case cases[] = {
        {1, '7', false, "12", true, false},  {1, 'a', false, "", false, false}, {1, QChar(), true, "1", false, false},
        {1, '7', false, "123", false, true}, {3, '7', false, "123", true, false}, {3, '7', false, "1234", false, true},
        {5, '-', false, "", true, false},    {5, ',', false, "1", true, false},  {5, '.', false, "1", false, false},
        {5, QChar(), true, "1", true, false},      {7, 'x', false, "12345", true, false}, {7, 'x', false, "123456", false, true},
        {9, '8', false, "", true, false},    {9, '1', false, "8", false, true},  {9, 'a', false, "", false, false},
        {2, 'x', false, "", true, false},
    };
    for (const Case& c : cases) {
        const WedKeyDecision d = wedKeyFilter(c.column, c.key, c.backspace, c.cell);
        EXPECT_EQ(d.accept, c.accept) << c.column << " " << c.cell.toStdString();
        EXPECT_EQ(d.moveOn, c.moveOn) << c.column << " " << c.cell.toStdString();
    }
    // Long voucher numbers allow a two-digit start; a start above the size takes no more keys.
    s.voucherSize = 12;
    EXPECT_TRUE(wedKeyFilter(9, '1', false, "1").accept);
    EXPECT_FALSE(wedKeyFilter(9, '1', false, "13").accept);
    s.voucherSize = 10;
    // The size is compared with the cell as it stands, 1, and not with the 13 that the key
    // produces. A start beyond the size can thus be typed, and the rules switch its voucher
    // condition off later.
    EXPECT_TRUE(wedKeyFilter(9, '3', false, "1").accept);
}

// The rules as the editor reads and stores them, each call on the session's year.
TEST(WrongEntryRules, EditorRowsReadAddedChangedAndDeleted)
{
    test::TestAppFolder app;
    test::openTutorialYear();
    QList<StoredWedRule> rules = storedWedRules();
    ASSERT_EQ(rules.size(), 3);
    EXPECT_EQ(rules[0].values.size(), WedRuleColumns);
    EXPECT_EQ(rules[0].values[0].toString(), "1");
    EXPECT_EQ(rules[0].values[1].toString(), "300");

    // A new rule gets the next number, blanks and every condition off but for the value set.
    const StoredWedRule added = addWedRule(3, QString("5310"));
    EXPECT_EQ(added.values[0].toString(), "4");
    EXPECT_EQ(added.values[3].toString(), "5310");
    EXPECT_EQ(added.values[2].toString(), "no");
    storeWedRuleValue(added.rowId, 4, QString("<>"));

    // Takes away rules 1 and 2, so the third shipped rule is left in front and the added one
    // behind it. Row ids, not positions, tie the calls together, since positions shift with each
    // deletion.
    deleteWedRules({rules[0].rowId, rules[1].rowId});
    rules = storedWedRules();
    ASSERT_EQ(rules.size(), 2);
    EXPECT_EQ(rules[1].rowId, added.rowId);
    EXPECT_EQ(wedRuleField(4), "WedAccountR");
    EXPECT_EQ(rules[1].values[4].toString(), "<>");
    // The amount was never set and reads as a zero amount, not as a blank text like the other
    // unused values.
    EXPECT_EQ(rules[1].values[5].value<Currency>(), Currency());
}
