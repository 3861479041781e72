// The contract row as the entry window adds it and the editor updates it, the optional dates,
// the duration, the translation, the typed-key rules and the two percentage repairs.
#include "contracts/ContractEntryRules.h"
#include "contracts/ContractLists.h"
#include "contracts/ContractRecord.h"
#include "data/Database.h"
#include "data/Session.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

using namespace orv;

// A month from 01 to 12 needs a year from 1940 to 9000; with a year outside that range, or none,
// the result is nothing. A blank month or month 13 gives "0" instead. The two must stay distinct:
// "0" is a value to store, while nothing tells the caller to leave the field alone.
TEST(ContractRecordRules, OptionalPeriods)
{
    struct Case {
        const char* month;
        const char* year;
        std::optional<QString> stored; // nothing: the field is not written
    };
    // The years come in pairs on both sides of each limit, 1939 and 1940, 9000 and 9001, so a
    // comparison that is off by one fails here.
    const Case cases[] = {
        {"", "2004", QString("0")},          // no month chosen
        {" ", " ", QString("0")},            // the editor's blank
        {"05", "2004", QString("200405")},
        {"05", "1940", QString("194005")},
        {"05", "9000", QString("900005")},
        {"05", "1939", std::nullopt},
        {"05", "9001", std::nullopt},
        {"05", "", std::nullopt},            // month without a year
        {"13", "2004", QString("0")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(optionalPeriod(c.month, c.year), c.stored) << c.month << "/" << c.year;
}

// The duration is twelve times the difference of the years plus the difference of the months plus
// 1. From 2003/11 to 2005/02 that is 24 - 9 + 1 = 16. An expiry before the start is not clamped:
// 2004/03 to 2003/12 gives -12 + 9 + 1 = -2, and the month just before the start gives 0.
TEST(ContractRecordRules, DurationCountsBothEnds)
{
    struct Case {
        const char *startYear, *startMonth, *expiryYear, *expiryMonth, *months;
    };
    const Case cases[] = {
        {"2004", "01", "2004", "12", "12"}, {"2004", "05", "2004", "05", "1"}, {"2004", "05", "2004", "04", "0"},
        {"2004", "03", "2003", "12", "-2"}, {"2003", "11", "2005", "02", "16"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(contractDuration(c.startYear, c.startMonth, c.expiryYear, c.expiryMonth), c.months);
}

// The last argument is the rate direction: 1 divides the amount by the rate, while the other
// values tried, 0 and 2, multiply. A zero rate therefore matters in direction 1, where the result
// is empty and the caller must check it before use.
TEST(ContractRecordRules, TranslationDividesOnlyForRatesPerDollar)
{
    EXPECT_EQ(translateAmount(1000, 2, 1), 500.0);
    EXPECT_EQ(translateAmount(1000, 2, 0), 2000.0);
    EXPECT_EQ(translateAmount(100, 0.5, 2), 50.0);
    EXPECT_EQ(translateAmount(100, 0, 1), std::nullopt); // no division by 0
    // In direction 1 the list shows the reciprocal, 1 / 0.5 = 2, and otherwise the rate itself,
    // with five decimals in both cases.
    EXPECT_EQ(rateListText(0.5, 1), "2.00000");
    EXPECT_EQ(rateListText(0.5, 0), "0.50000");
}

// A verdict depends on the rule, the text already in the box and the key pressed. DiscardAndMoveOn
// is the answer of a box that is full: at the given limit for TextLimit, at three characters for
// NoticePeriod, and at "100.00" for CorrectionPercent.
TEST(ContractRecordRules, TypedKeys)
{
    using R = ContractKeyRule;
    using V = KeyVerdict;
    const QChar bs(kBackspace), del(kDeleteKey);
    struct Case {
        R rule;
        const char* text;
        QChar key;
        int limit;
        V verdict;
    };
    // The limit has a meaning for the TextLimit rows and is 0 in the others. The minus rows show
    // how the rules differ: CorrectionPercent takes it in an empty box but not after "1",
    // SignedNumber takes it even after "10", and UnsignedNumber refuses it.
    const Case cases[] = {
        {R::PickOnly, "01", '1', 0, V::Discard},
        {R::PickOnly, "01", del, 0, V::Discard},
        {R::PickOrDelete, "2004", del, 0, V::Accept},
        {R::PickOrDelete, "2004", '5', 0, V::Discard},
        {R::TextLimit, "12345678901", 'x', 12, V::Accept},          // the twelfth character
        {R::TextLimit, "123456789012", 'x', 12, V::DiscardAndMoveOn},
        {R::TextLimit, "123456789012", bs, 12, V::DiscardAndMoveOn}, // even Backspace
        {R::NoticePeriod, "03", '0', 0, V::Accept},
        {R::NoticePeriod, "03", 'a', 0, V::Discard},
        {R::NoticePeriod, "030", '1', 0, V::DiscardAndMoveOn},
        {R::CorrectionPercent, "", '-', 0, V::Accept},
        {R::CorrectionPercent, "1", '-', 0, V::Discard},
        {R::CorrectionPercent, "12.5", ',', 0, V::Discard},
        {R::CorrectionPercent, "100.00", '1', 0, V::DiscardAndMoveOn},
        {R::SignedNumber, "10", '-', 0, V::Accept},
        {R::SignedNumber, "10", '.', 0, V::Accept},
        {R::SignedNumber, "10", 'e', 0, V::Discard},
        {R::UnsignedNumber, "10", '-', 0, V::Discard},
        {R::UnsignedNumber, "10", bs, 0, V::Accept},
        {R::DotNumber, "10", '.', 0, V::Accept},
        {R::DotNumber, "10", 'x', 0, V::Discard},
    };
    for (const Case& c : cases)
        EXPECT_EQ(contractKey(c.rule, c.text, c.key, c.limit, '.'), c.verdict)
            << int(c.rule) << " '" << c.text << "' " << int(c.key.unicode());
}

// Both repairs get the same typed text but fall back differently. An empty share stays empty while
// an empty correction becomes 100, and text that is no number becomes "50.00" or "100" without a
// message. Above 100, as with 150, both fall to 50 and report it through tooHigh.
TEST(ContractRecordRules, PercentRepairs)
{
    struct Case {
        const char* typed;
        const char* shared;
        bool sharedMessage;
        const char* correction;
        bool correctionMessage;
    };
    const Case cases[] = {
        {"", "", false, "100", false},
        {"-", "50.00", false, "100", false},
        {"150", "50.00", true, "50", true},
        {"100", "100", false, "100", false},
        {"40", "40", false, "40", false},
        {"1.2.3", "50.00", false, "100", false},
    };
    for (const Case& c : cases) {
        const PercentRepair s = repairSharedPercent(c.typed);
        // The texts are compared as strings, so the "50.00" of a share and the "50" of a
        // correction are not interchangeable.
        EXPECT_EQ(s.text, c.shared) << c.typed;
        EXPECT_EQ(s.tooHigh, c.sharedMessage) << c.typed;
        const PercentRepair p = repairCorrectionPercent(c.typed);
        EXPECT_EQ(p.text, c.correction) << c.typed;
        EXPECT_EQ(p.tooHigh, c.correctionMessage) << c.typed;
    }
}

// Googletest builds a new fixture, and so a new application folder, for each test. The session is
// shared, which is why SetUp fills in the fields used here every time.
class ContractRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        Session& s = session();
        s.companyNumber = "001";
        s.companyDatabaseFile = "dbct001.mdb";
        s.fyDatabaseFile = "F0011992A.mdb";
        // The table starts empty so that the row counts, and the searches by contract number
        // alone, see just what the test itself added.
        Database::openApp(s.companyDatabaseFile).exec("DELETE FROM Contracts");
    }
    // A complete set of terms that addContract accepts. The tests change single fields of a copy,
    // so a refusal or a differing column can be traced to that change.
    static ContractTermsText terms()
    {
        ContractTermsText t;
        t.amount = "1250.50";
        t.sharePercent = "0";
        t.firstMonth = "02";
        t.paymentCycle = 3;
        t.ecoIndex = "000";
        t.duration = "12";
        t.startYear = "1992";
        t.startMonth = "01";
        t.expiryYear = "1992";
        t.expiryMonth = "12";
        t.renew = t.inCurrentFy = t.inRevisedFy = t.inNextFy = true;
        t.subject = "0001001";
        t.type = "E";
        t.noticePeriod = "030";
        t.noticeInDays = true;
        t.correctionCycle = 12;
        t.correctionPercent = "100";
        t.stamp = "05/04/92 09:30:00";
        // The first and the last of the twelve flags are set, which shows up an index shifted by
        // one at either end.
        t.audit[0] = t.audit[11] = true;
        return t;
    }
    // Returns the raw column values in table order, the order the ct:: indexes count in. An
    // unknown key gives an empty list, so callers assert the size before they index into it.
    static QVariantList row(const ContractKey& k)
    {
        Database db = Database::openApp(session().companyDatabaseFile);
        Recordset rs = db.query("SELECT * FROM Contracts WHERE ctcompany = ? AND ctcostcenter = ? AND ctaccount = ?"
                                " AND ctvendor = ? AND Ctcontractno = ?",
            k.values());
        QVariantList out;
        if (!rs.eof())
            for (int f = 0; f < rs.fieldCount(); ++f) out << rs.value(f);
        return out;
    }
    // Looks up by contract number alone, so it still finds a contract whose cost center has
    // changed. It needs numbers that are unique within the test.
    static qint64 rowIdOf(const ContractKey& k)
    {
        Database db = Database::openApp(session().companyDatabaseFile);
        return db.scalar("SELECT rowid FROM Contracts WHERE Ctcontractno = ?", {k.number}).toLongLong();
    }
    test::TestAppFolder app;
    const ContractKey key{"001", "100", "5210", "000002", "C-7"};
};

TEST_F(ContractRows, AddStoresEveryFieldByItsEncoding)
{
    ContractTermsText t = terms();
    t.title = "";                 // empty: one blank
    t.description = "   ";        // blanks stay
    t.cancelMonth = "05";         // with a year out of range: no date
    t.cancelYear = "1939";
    t.correctionMonth = "03";
    t.correctionYear = "1993";
    Database db = Database::openApp(session().companyDatabaseFile);
    ASSERT_EQ(addContract(db, key, t), ContractWrite::Done);
    const QVariantList r = row(key);
    ASSERT_EQ(r.size(), ct::FieldCount);
    // Amounts are stored as whole numbers of ten-thousandths: 1250.50 * 10000 = 12505000. An add
    // writes the same amount as contracted and as revised.
    EXPECT_EQ(r[ct::AmountContracted].toLongLong(), 12505000);
    EXPECT_EQ(r[ct::AmountRevised].toLongLong(), 12505000);
    EXPECT_EQ(r[ct::Title].toString(), " ");
    EXPECT_EQ(r[ct::Description].toString(), "   ");
    EXPECT_EQ(r[ct::PaymentMode].toString(), "3");
    EXPECT_EQ(r[ct::CorrectionCycle].toString(), "12");
    EXPECT_EQ(r[ct::DateStarts].toString(), "199201");
    // Year 1939 yields no date to write, and a newly added row then holds "0". The update test
    // below gives the same input and finds the earlier date kept.
    EXPECT_EQ(r[ct::DateCancelled].toString(), "0");
    EXPECT_EQ(r[ct::DateCorrection].toString(), "199303");
    EXPECT_EQ(r[ct::RenewFlag].toString(), "Y");
    EXPECT_EQ(r[ct::ShareFlag].toString(), "N");
    EXPECT_EQ(r[ct::Notice].toString(), "Y");
    EXPECT_EQ(r[ct::Subject].toString(), "0000000"); // Link subject not ticked
    EXPECT_EQ(r[ct::NotesCount].toLongLong(), 0);
    EXPECT_EQ(r[ct::Type].toString(), "E");
    EXPECT_EQ(r[ct::CorrectionPerc].toDouble(), 100.0);
    EXPECT_EQ(r[ct::DateIncluded].toString(), t.stamp);
    EXPECT_EQ(r[ct::LastUpdate].toString(), t.stamp);
    EXPECT_EQ(r[ct::Aud01].toString(), "Y");
    EXPECT_EQ(r[ct::Aud01 + 1].toString(), "N");
    EXPECT_EQ(r[ct::Aud12].toString(), "Y");

    // the same key again, and numbers that do not convert: nothing written
    EXPECT_EQ(addContract(db, key, t), ContractWrite::Exists);
    ContractTermsText bad = terms();
    bad.amount = "-";
    // The key is a new one, so the amount "-" is what causes the refusal and not a duplicate.
    EXPECT_EQ(addContract(db, ContractKey{"001", "100", "5210", "000002", "C-8"}, bad), ContractWrite::BadNumber);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Contracts").toInt(), 1);
}

TEST_F(ContractRows, UpdateKeepsWhatOnlyTheAddWrites)
{
    Database db = Database::openApp(session().companyDatabaseFile);
    ContractTermsText t = terms();
    t.cancelMonth = "09";
    t.cancelYear = "1992";
    ASSERT_EQ(addContract(db, key, t), ContractWrite::Done);
    // The count is set by hand because the notes below are inserted directly. The statement has no
    // condition, so it runs while this contract is the sole row.
    db.exec("UPDATE Contracts SET ctnotesCount = 2");
    ASSERT_EQ(addContract(db, ContractKey{"001", "100", "5210", "000002", "OTHER"}, t), ContractWrite::Done);
    // Two notes of the contract and one of the other.
    const auto addNote = [&](const ContractKey& k, const QString& date) {
        db.exec("INSERT INTO CTnotes VALUES (?, ?, ?, ?, ?, ?, 'note')", k.values() << date);
    };
    addNote(key, "19920101000000");
    addNote(key, "19920102000000");
    // This note has the same date as the first note of the other contract, so moving notes by date
    // instead of by the whole key would carry it along.
    addNote(ContractKey{"001", "100", "5210", "000002", "OTHER"}, "19920101000000");
    const auto notesOf = [&](const ContractKey& k) {
        return db.scalar("SELECT group_concat(ctdate) FROM CTnotes WHERE ctcompany = ? AND ctcostcenter = ? AND"
                         " ctaccount = ? AND ctvendor = ? AND Ctcontractno = ?",
                         k.values())
            .toString();
    };

    ContractTermsText u = terms();
    u.amount = "900";
    u.sharePercent = "";          // an empty share counts 0
    u.title = "   ";
    u.type = "C";                 // the account's rule changed since the add
    u.cancelMonth = "05";         // out of range: the stored date stays
    u.cancelYear = "1939";
    u.correctionMonth = "";       // blank: no date
    u.stamp = "06/01/92 10:00:00";
    const ContractKey moved{"001", "300", "5210", "000002", "C-7"};
    // The row id says which contract to change and the key says where it goes, here from cost
    // center 100 to 300. The id is looked up with the old key before the update runs.
    ASSERT_EQ(updateContract(db, rowIdOf(key), moved, u), ContractWrite::Done);
    const QVariantList r = row(moved);
    ASSERT_EQ(r.size(), ct::FieldCount);
    // The contracted amount keeps the value from the add, while the revised one follows the edit:
    // 900 * 10000 = 9000000.
    EXPECT_EQ(r[ct::AmountContracted].toLongLong(), 12505000);
    EXPECT_EQ(r[ct::AmountRevised].toLongLong(), 9000000);
    EXPECT_EQ(r[ct::CostCenterShare].toDouble(), 0.0);
    EXPECT_EQ(r[ct::Title].toString(), "   ");
    EXPECT_EQ(r[ct::Type].toString(), "C");
    EXPECT_EQ(r[ct::DateCancelled].toString(), "199209");
    EXPECT_EQ(r[ct::DateCorrection].toString(), "0");
    EXPECT_EQ(r[ct::NotesCount].toLongLong(), 2);
    EXPECT_EQ(r[ct::DateIncluded].toString(), t.stamp);
    EXPECT_EQ(r[ct::LastUpdate].toString(), u.stamp);
    // The notes went with the contract to its new key; the other contract keeps its own.
    EXPECT_EQ(notesOf(moved), "19920101000000,19920102000000");
    EXPECT_EQ(notesOf(key), "");
    EXPECT_EQ(notesOf(ContractKey{"001", "100", "5210", "000002", "OTHER"}), "19920101000000");

    // a key that another contract holds, and a bad number: nothing changes
    u.stamp = "07/01/92 10:00:00";
    // The terms are still valid here, so the key held by the other contract is the one cause of
    // refusal. The percentage is spoiled afterwards, with the contract's own key, to test the
    // second cause alone.
    EXPECT_EQ(updateContract(db, rowIdOf(moved), ContractKey{"001", "100", "5210", "000002", "OTHER"}, u),
        ContractWrite::Exists);
    u.correctionPercent = "x";
    EXPECT_EQ(updateContract(db, rowIdOf(moved), moved, u), ContractWrite::BadNumber);
    // Both refused calls carried the stamp of 07/01/92, so finding the earlier one shows that
    // neither wrote to the row.
    EXPECT_EQ(row(moved)[ct::LastUpdate].toString(), "06/01/92 10:00:00");
    EXPECT_EQ(notesOf(moved), "19920101000000,19920102000000");
}
