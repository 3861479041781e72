/*
 * Checks how contract searches are put together, refused and shown, and the rules for typing and
 * deleting vendors. A search starts as a ConditionList, which build() turns into a Query with a
 * readable text and a statement with placeholders; contractresults::search() then either runs it
 * or rejects it with a reason. Small helpers let the cases be written as tables of conditions.
 * Tests that touch the database create a TestAppFolder and open the tutorial year before they
 * search or delete.
 */
#include "contracts/ContractQueryBuilder.h"
#include "contracts/ContractQueryResults.h"
#include "contracts/VendorRecords.h"
#include "data/Database.h"
#include "data/Session.h"
#include "exchange/ExchangeTestSupport.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::contractquery;

namespace {

// Finds the position of a column in the searchable fields, so the cases can name columns and do
// not depend on their order. A column that is not searchable gives -1, which addField() refuses.
int fieldOf(const char* column)
{
    for (int i = 0; i < FieldCount; ++i)
        if (QString::fromLatin1(fields()[size_t(i)].column) == column) return i;
    return -1;
}

// One condition: field, negation ("" none), operator ("" none), value.
struct Cond {
    const char* column;   // nullptr: a connective
    Connective connective;
    // "0" stands for IS and "1" for IS NOT.
    const char* negation;
    // "0" is equal, "1" less than, "2" greater than and "3" LIKE. These are passed on as numbers
    // by listOf().
    const char* op;
    QString value;
};
Cond field(const char* column, const char* negation, const char* op, const QString& value)
{
    return {column, Connective::And, negation, op, value};
}
Cond conn(Connective c) { return {nullptr, c, "", "", {}}; }

// Replays the conditions in the order a user would enter them. The setters take no position and
// work on the current entry, so addField() has to come before them.
ConditionList listOf(const std::vector<Cond>& conds)
{
    ConditionList list;
    for (const Cond& c : conds) {
        if (!c.column) {
            list.addConnective(c.connective);
            continue;
        }
        list.addField(fieldOf(c.column));
        // Tests the first character, not the number: "0" is still set, while an empty string skips
        // the call and leaves the choice open.
        if (*c.negation) list.setNegation(QString(c.negation).toInt());
        if (*c.op) list.setOperator(QString(c.op).toInt());
        list.setValue(c.value);
    }
    return list;
}

} // namespace

// The statement of each condition list: what the user reads, what runs, and the contracts of the
// tutorial company it finds (-1: the search is rejected and finds none).
TEST(ContractQuery, ConditionsBecomeBoundStatements)
{
    // The folder is created before the tutorial year is opened and lives until the end of the
    // test.
    test::TestAppFolder app;
    test::openTutorialYear();
    struct Case {
        std::vector<Cond> conds;
        QString shown;
        QString sql;
        // Besides -1 there is -2, for a column that cannot be searched at all; such a case never
        // reaches build().
        int found;
    };
    // The shown text carries the typed values, the statement a ? for each of them. IS NOT is
    // folded into the operator, so "not less than" becomes >=. The counts can be checked against
    // each other: 2 contracts have a revised amount of at least 5000 and 6 have less, which makes
    // the 8 of the tutorial company. LIKE adds a trailing wildcard, shown as *, and its ESCAPE
    // clause lets a typed % stand for itself.
    const std::vector<Case> cases{
        {{field("ctaccount", "0", "0", "5210")}, "Select * from contracts where ctaccount= '5210'",
         "Select * from contracts where ctaccount= ?", 3},
        {{field("cttitle", "1", "3", "Admin")}, "Select * from contracts where cttitle NOT LIKE 'Admin*'",
         "Select * from contracts where cttitle NOT LIKE ? ESCAPE '\\'", 6},
        {{field("cttitle", "0", "3", "sales")}, "Select * from contracts where cttitle LIKE 'sales*'",
         "Select * from contracts where cttitle LIKE ? ESCAPE '\\'", 1},
        {{field("ctamountcontracted", "0", "2", "1000"), conn(Connective::And), field("ctrenewflag", "0", "0", "TRUE")},
         "Select * from contracts where ctamountcontracted> 1000 AND ctrenewflag= TRUE",
         "Select * from contracts where ctamountcontracted> ? AND ctrenewflag= ?", 6},
        // IS NOT LESS THAN: greater or equal.
        {{field("ctamountrevised", "1", "1", "5000")}, "Select * from contracts where ctamountrevised>= 5000",
         "Select * from contracts where ctamountrevised>= ?", 2},
        // Neither IS nor IS NOT chosen: the operator as chosen.
        {{field("ctaccount", "", "0", "5210")}, "Select * from contracts where ctaccount= '5210'",
         "Select * from contracts where ctaccount= ?", 3},
        {{field("ctamountrevised", "", "1", "5000")}, "Select * from contracts where ctamountrevised< 5000",
         "Select * from contracts where ctamountrevised< ?", 6},
        {{field("ctpaymentmode", "0", "0", "3")}, "Select * from contracts where ctpaymentmode= '3'",
         "Select * from contracts where ctpaymentmode= ?", 1},
        {{field("cttype", "0", "0", "C")}, "Select * from contracts where cttype= 'C'",
         "Select * from contracts where cttype= ?", 1},
        {{field("ctnotice", "0", "0", "FALSE")}, "Select * from contracts where ctnotice= FALSE",
         "Select * from contracts where ctnotice= ?", 1},
        {{conn(Connective::Open), field("ctvendor", "0", "0", "000003"), conn(Connective::Or),
          field("ctvendor", "0", "0", "000005"), conn(Connective::Close), conn(Connective::And),
          field("ctcostcentershare", "0", "0", "0")},
         "Select * from contracts where  ( ctvendor= '000003' OR ctvendor= '000005' )  AND ctcostcentershare= 0",
         "Select * from contracts where  ( ctvendor= ? OR ctvendor= ? )  AND ctcostcentershare= ?", 3},
        // Rejected: empty list, a missing operator, a dangling AND, a word for a number.
        {{}, "Select * from contracts where ", "Select * from contracts where ", -1},
        {{field("ctaccount", "0", "", "5210")}, "Select * from contracts where ctaccount'5210'",
         "Select * from contracts where ctaccount?", -1},
        {{field("ctaccount", "0", "0", "5210"), conn(Connective::And)},
         "Select * from contracts where ctaccount= '5210' AND ", "Select * from contracts where ctaccount= ? AND ", -1},
        {{field("ctamountrevised", "0", "2", "1000 OR 1=1")},
         "Select * from contracts where ctamountrevised> 1000 OR 1=1",
         "Select * from contracts where ctamountrevised> ?", -1},
        // Typed quotes and SQL are only ever a value.
        {{field("cttitle", "0", "0", "x' OR '1'='1")}, "Select * from contracts where cttitle= 'x' OR '1'='1'",
         "Select * from contracts where cttitle= ?", 0},
        {{field("ctnoticeclause" /* not searchable */, "0", "0", "x")}, "", "", -2},
        {{field("cttitle", "0", "3", "Six months' %")}, "Select * from contracts where cttitle LIKE 'Six months' %*'",
         "Select * from contracts where cttitle LIKE ? ESCAPE '\\'", 0},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.shown.toStdString());
        if (tc.found == -2) {
            EXPECT_EQ(fieldOf("ctnoticeclause"), -1);
            ConditionList list;
            // Valid positions run from 0 to FieldCount - 1, so the values just outside both ends
            // are tried.
            EXPECT_FALSE(list.addField(-1));
            EXPECT_FALSE(list.addField(FieldCount));
            continue;
        }
        // build() does not judge the list. Even an empty or dangling one yields both texts, and
        // the rejection comes later, from search().
        const Query q = build(listOf(tc.conds));
        EXPECT_EQ(q.shownText, tc.shown);
        EXPECT_EQ(q.sql, tc.sql);
        bool rejected = false;
        const QList<QStringList> rows = contractresults::search(q, &rejected);
        // A rejected search and one that finds nothing both return an empty list, so only the flag
        // tells them apart.
        if (tc.found < 0) {
            EXPECT_TRUE(rejected);
            EXPECT_TRUE(rows.isEmpty());
        } else {
            EXPECT_FALSE(rejected);
            EXPECT_EQ(rows.size(), tc.found);
        }
    }
    // Nothing the searches carried was written.
    Database db = Database::openApp(session().companyDatabaseFile);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM contracts").toInt(), 8);
}

// A list that cannot run says why, before the engine sees it.
TEST(ContractQuery, RefusedListsSayWhy)
{
    test::TestAppFolder app;
    test::openTutorialYear();
    struct Case {
        std::vector<Cond> conds;
        QString reason;
    };
    // Each reason names the place where the list breaks. With AND followed by OR it is the OR that
    // is named, and with two fields side by side it is the second, Supplier. A missing value is
    // refused as well, instead of being searched for as an empty text.
    const std::vector<Case> cases{
        {{}, "There are no conditions: pick a field first."},
        {{field("ctaccount", "0", "", "5210")},
         "Account: choose an operator (EQUAL TO, LESS THAN, GREATER THAN or LIKE)."},
        {{field("ctaccount", "0", "0", "")}, "Account: give the value to compare with."},
        {{field("ctrenewflag", "1", "0", "")}, "Automatic Renewal: give the value to compare with."},
        {{field("ctaccount", "0", "0", "5210"), conn(Connective::And)}, "AND must stand between two conditions."},
        {{conn(Connective::Or), field("ctaccount", "0", "0", "5210")}, "OR must stand between two conditions."},
        {{field("ctaccount", "0", "0", "5210"), conn(Connective::And), conn(Connective::Or),
          field("ctvendor", "0", "0", "000002")},
         "OR must stand between two conditions."},
        {{field("ctaccount", "0", "0", "5210"), field("ctvendor", "0", "0", "000002")},
         "Supplier: two conditions must be joined by AND or OR."},
        {{conn(Connective::Open), field("ctaccount", "0", "0", "5210")}, "The parentheses do not match."},
        {{field("ctaccount", "0", "0", "5210"), conn(Connective::Close)}, "The parentheses do not match."},
        {{field("ctamountrevised", "0", "2", "ten")}, "Amount - Revised: not a number"},
        {{field("ctrenewflag", "0", "0", "maybe")}, "Automatic Renewal: TRUE or FALSE expected"},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.reason.toStdString());
        bool rejected = false;
        QString reason;
        // The flag starts as false and the reason as empty, so both results must come from this
        // call.
        const QList<QStringList> rows = contractresults::search(build(listOf(tc.conds)), &rejected, &reason);
        EXPECT_TRUE(rejected);
        EXPECT_TRUE(rows.isEmpty());
        EXPECT_EQ(reason, tc.reason);
    }
}

TEST(ContractQuery, ConditionListKeepsItsPositions)
{
    ConditionList list;
    // An empty list reports entry 0, just as a list with one entry does. isEmpty() is needed to
    // tell them apart.
    EXPECT_EQ(list.currentEntry(), 0);
    list.removeNewest();   // nothing to remove
    EXPECT_TRUE(list.isEmpty());
    ASSERT_TRUE(list.addConnective(Connective::Open));
    ASSERT_TRUE(list.addField(fieldOf("ctaccount")));
    EXPECT_EQ(list.currentEntry(), 1);
    // The value goes to the newest entry, at position 1, and leaves the parenthesis before it
    // alone.
    list.setValue("5210");
    EXPECT_EQ(list.entries().at(1).value, "5210");
    // A connective brings its own blanks on both sides. Two in a row therefore give a double blank
    // in the statement, as in the case with ")  AND" above.
    EXPECT_EQ(list.entries().at(0).sqlText(), " ( ");
    // Removal takes one entry from the end, and the entry before it becomes the current one again.
    list.removeNewest();
    EXPECT_EQ(list.currentEntry(), 0);
    list.removeNewest();
    EXPECT_TRUE(list.isEmpty());
    // Adding looks at the room left, not at the sense of the list: a row of ANDs is accepted up to
    // Capacity and would be refused only by the search. Position 0 is a valid field, so
    // addField(0) fails here for lack of room.
    for (int i = 0; i < ConditionList::Capacity; ++i) ASSERT_TRUE(list.addConnective(Connective::And));
    EXPECT_FALSE(list.addConnective(Connective::Or));
    EXPECT_FALSE(list.addField(0));
    EXPECT_EQ(list.size(), ConditionList::Capacity);
}

TEST(ContractQuery, ResultDecoding)
{
    using namespace orv::contractresults;
    struct Case {
        QString got, expected;
    };
    // Codes without a word of their own come back unchanged, such as "X", "0" and "13".
    // maskedNumber() puts the digits into the mask, 200403 becoming 2004-03, and fills a short
    // number with zeros, so "0" becomes 0000-00; a blank stays blank.
    const std::vector<Case> cases{
        {contractTypeWord("R"), "Revenue"},      {contractTypeWord("E"), "Expense"},
        {contractTypeWord("X"), "X"},            {cycleWord("3"), "Quarterly"},
        {cycleWord("4"), "Every 4 months"},      {cycleWord("12"), "Annual"},
        {cycleWord("0"), "0"},                   {cycleWord("13"), "13"},
        {cycleWord(""), ""},                     {maskedNumber("0000000", "0000-000"), "0000-000"},
        {maskedNumber("0001001", "0000-000"), "0001-001"}, {maskedNumber("200403", "0000-00"), "2004-03"},
        {maskedNumber("0", "0000-00"), "0000-00"}, {maskedNumber(" ", "0000-00"), " "},
        {flagWord("Y"), "True"},                 {flagWord("N"), "False"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);

    // Notice columns of the tutorial contracts: with notice in days, in months.
    test::TestAppFolder app;
    test::openTutorialYear();
    // The list is built by hand here, in the order listOf() uses: field first, then negation,
    // operator and value.
    ConditionList list;
    list.addField(fieldOf("ctcontractno"));
    list.setNegation(0);
    list.setOperator(0);
    list.setValue("PM-0612");
    const QList<QStringList> rows = search(build(list));
    ASSERT_EQ(rows.size(), 1);
    // Result rows are read by column position. This takes columns 4 to 6: the notice clause, its
    // unit and its length. A column added or moved in the results shifts these numbers and the
    // ones below.
    EXPECT_EQ(rows[0].mid(4, 3), QStringList({"Three months' notice", "Month", "003"}));
    EXPECT_EQ(rows[0].at(16), "1992-09");   // cancelled September 1992
    EXPECT_EQ(rows[0].at(17), "0000-00");   // never corrected
    EXPECT_EQ(rows[0].at(1), "Expense");
    EXPECT_EQ(rows[0].at(29), "Monthly");
}

TEST(VendorRecords, KeysNormalisingAndDeletion)
{
    using namespace orv::vendors;
    struct Key {
        // The length is that of the text already in the box when the key arrives.
        int field, length;
        QChar key;
        KeyVerdict verdict;
    };
    // In a full box every key tried is dropped and the focus moves on, even a backspace, QChar(8),
    // at length 49 of field 1; one character earlier the key is accepted. Field 2 drops a letter
    // but stays in the box while there is room, whereas field 0 at length 6 moves on for a digit
    // and a letter alike.
    const std::vector<Key> keys{
        {1, 49, 'a', KeyVerdict::DiscardAndMoveOn}, {1, 49, QChar(8), KeyVerdict::DiscardAndMoveOn},
        {1, 48, 'a', KeyVerdict::Accept},           {6, 29, 'x', KeyVerdict::DiscardAndMoveOn},
        {2, 19, '5', KeyVerdict::DiscardAndMoveOn}, {2, 3, 'a', KeyVerdict::Discard},
        {2, 3, '5', KeyVerdict::Accept},            {9, 9, '1', KeyVerdict::DiscardAndMoveOn},
        {9, 2, QChar(8), KeyVerdict::Accept},       {0, 6, '1', KeyVerdict::DiscardAndMoveOn},
        {0, 6, 'a', KeyVerdict::DiscardAndMoveOn},  {12, 10, '@', KeyVerdict::Accept},
    };
    for (const Key& k : keys) EXPECT_EQ(typedKey(k.field, k.length, k.key), k.verdict) << k.field << " " << k.length;
    // An empty or all-blank text becomes a single blank. Otherwise only the outer blanks go, and
    // the one inside "Main St" stays.
    EXPECT_EQ(normalised(""), " ");
    EXPECT_EQ(normalised("   "), " ");
    EXPECT_EQ(normalised("  Main St  "), "Main St");

    test::TestAppFolder app;
    test::openTutorialYear();
    // These two numbers are refused with an outcome of their own, apart from the one for vendors
    // that have contracts.
    EXPECT_EQ(deleteVendor("001", "000001"), DeleteOutcome::Protected);
    EXPECT_EQ(deleteVendor("001", "000000"), DeleteOutcome::Protected);
    EXPECT_EQ(deleteVendor("001", "000003"), DeleteOutcome::HasContracts);
    EXPECT_TRUE(vendorHasContracts("001", "000005"));
    // Contracts are looked up by company as well as by vendor, so the same number is free of
    // contracts under "002".
    EXPECT_FALSE(vendorHasContracts("002", "000005"));
    Database db = Database::openApp(session().companyDatabaseFile);
    // Deletion needs a vendor that is neither protected nor used by a contract, so the test adds
    // one of its own.
    db.exec("INSERT INTO vendors (VdID, vdname) VALUES ('000009', 'Nobody')");
    EXPECT_EQ(deleteVendor("001", "000009"), DeleteOutcome::Deleted);
    // An invalid value means that the query found no row, so the vendor is really gone and not
    // just reported as deleted.
    EXPECT_FALSE(db.scalar("SELECT 1 FROM vendors WHERE VdID = '000009'").isValid());
}
