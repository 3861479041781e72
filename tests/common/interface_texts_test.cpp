/*
 * Checks how caption blocks become the session's list of form texts and how captions and help
 * texts are looked up in language.mdb. A block is a two-character count followed by texts that
 * each end in '#'; splitTexts leaves count + 1 entries in session().formTexts, which loadFormTexts
 * fills from a stored block. The session is shared state, so the tests set its language before
 * looking texts up.
 */
#include "common/InterfaceTexts.h"

#include "data/Database.h"
#include "data/Session.h"
#include "data/Values.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QMap>

using namespace orv;

namespace {

struct SplitCase {
    // UTF-8 bytes, decoded with fromUtf8 before splitting.
    const char* block;
    // Holds count + 1 entries, blank where the block has no finished text.
    QStringList expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in SplitCase's namespace;
// failures then name the block instead of dumping the struct's bytes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << '"' << c.block << '"'; }

class SplitTextsTest : public ::testing::TestWithParam<SplitCase> {
protected:
    void SetUp() override { resetSession(); }
    void TearDown() override { resetSession(); }
};

TEST_P(SplitTextsTest, FillsEntriesZeroToCount)
{
    splitTexts(QString::fromUtf8(GetParam().block));
    EXPECT_EQ(session().formTexts, GetParam().expected);
}

// In "02Arquivo#Editar#Sair" the last text has no closing '#', so entry 2 stays blank. A count of
// 2 still has room for three finished texts, entries 0 to 2. " 2" counts as 2, "1x" as 1 and "xy"
// as 0, so "xyz#" yields the single entry "z".
INSTANTIATE_TEST_SUITE_P(
    Blocks, SplitTextsTest,
    ::testing::Values(
        SplitCase{"03Arquivo#Editar#Mostrar#", {"Arquivo", "Editar", "Mostrar", ""}},
        SplitCase{"02Arquivo##", {"Arquivo", "", ""}},
        SplitCase{"02Arquivo#Editar#Sair", {"Arquivo", "Editar", ""}},
        SplitCase{"00", {""}},
        SplitCase{"02Arquivo#Editar#Mostrar#", {"Arquivo", "Editar", "Mostrar"}},
        SplitCase{" 2a#b#", {"a", "b", ""}},
        SplitCase{"1xa#b#", {"a", "b"}},
        SplitCase{"xyz#", {"z"}},
        SplitCase{"01 Novo Ano Fiscal#", {" Novo Ano Fiscal", ""}},
        SplitCase{"12a#", {"a", "", "", "", "", "", "", "", "", "", "", "", ""}}));

TEST(SplitTexts, MalformedBlocksFailAfterFillingWhatTheyCan)
{
    resetSession();
    // Count 2 gives entries 0 to 2; the fourth text has no place and throws, but the first three
    // stay.
    EXPECT_THROW(splitTexts("02Arquivo#Editar#Mostrar#Sair#"), TextBlockError);
    EXPECT_EQ(session().formTexts, (QStringList{"Arquivo", "Editar", "Mostrar"}));

    // One character is too short for a count field, yet the list is already sized to 3 + 1 blanks
    // when it throws.
    EXPECT_THROW(splitTexts("3"), TextBlockError);
    EXPECT_EQ(session().formTexts, QStringList(4));

    // A text of 32768 characters throws before it is stored, leaving both entries blank.
    EXPECT_THROW(splitTexts("01" + QString(32768, 'x') + "#"), TextBlockError);
    EXPECT_EQ(session().formTexts, QStringList(2));

    EXPECT_THROW(splitTexts("-1a#"), TextBlockError);
    resetSession();
}

class LanguageDatabaseTest : public ::testing::Test {
protected:
    // Built anew for each test, so a removed database or an added row does not reach the next one.
    test::TestAppFolder folder;
};

TEST_F(LanguageDatabaseTest, HelpTextFollowsTheLanguageAndIsABlankWhenMissing)
{
    session().language = 2;
    const QString english = helpText("HF006001");
    EXPECT_TRUE(english.startsWith("Select a company")) << english.toStdString();

    session().language = 1;
    const QString portuguese = helpText("HF006001");
    EXPECT_TRUE(portuguese.startsWith("Selecione uma companhia")) << portuguese.toStdString();

    EXPECT_EQ(helpText("HF999999"), " ");
    // lookupText tells a missing key apart, where helpText turns it into a single blank.
    EXPECT_FALSE(lookupText("HF999999").has_value());
}

TEST_F(LanguageDatabaseTest, LoadFormTextsSplitsTheBlockOrReportsAMissingKey)
{
    session().language = 1;
    ASSERT_EQ(loadFormTexts("HF049001"), 0);
    ASSERT_EQ(session().formTexts.size(), 49);
    EXPECT_EQ(session().formTexts[0], QString::fromUtf8("Gerenciador de Segurança"));
    EXPECT_EQ(session().formTexts[13], "Alterar &senha");
    // 49 entries mean a count of 48; the closing '#' of the 48th text leaves entry 48 blank.
    EXPECT_EQ(session().formTexts[48], "");

    const QStringList before = session().formTexts;
    // A missing key returns 1 and keeps the previous captions.
    EXPECT_EQ(loadFormTexts("HF049999"), 1);
    EXPECT_EQ(session().formTexts, before);

    // The property rows of the fiscal-year window are read in English as well.
    session().language = 2;
    ASSERT_EQ(loadFormTexts("HF035001"), 0);
    ASSERT_EQ(session().formTexts.size(), 27);
    EXPECT_EQ(session().formTexts[0], "Properties - Fiscal Year");
    EXPECT_EQ(session().formTexts[25], "Allow subjects");
}

TEST_F(LanguageDatabaseTest, EveryShippedBlockMatchesItsCountInBothLanguages)
{
    Database db = Database::openApp("language.mdb");
    QMap<QString, QString> english, portuguese;
    for (Recordset rs = db.query("SELECT textid, texto FROM English"); !rs.eof(); rs.moveNext())
        english.insert(rs.text(0), rs.text(1));
    for (Recordset rs = db.query("SELECT textid, texto FROM Portuguese"); !rs.eof(); rs.moveNext())
        portuguese.insert(rs.text(0), rs.text(1));
    // QMap sorts its keys, so row order does not matter. This must hold before the loop, where
    // value() would give an empty string for an absent key.
    ASSERT_EQ(english.keys(), portuguese.keys());

    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        const QString& key = it.key();
        const QString other = portuguese.value(key);
        const bool block = it.value().size() >= 2 && it.value()[0].isDigit() && it.value()[1].isDigit()
                           && it.value().contains('#');
        EXPECT_EQ(block, other.size() >= 2 && other[0].isDigit() && other.contains('#')) << key.toStdString();
        if (!block) {
            EXPECT_FALSE(isBlank(it.value())) << key.toStdString();
            EXPECT_FALSE(isBlank(other)) << key.toStdString();
            continue;
        }
        for (const QString& text : {it.value(), other}) {
            const int count = text.left(2).toInt();
            EXPECT_EQ(text.count('#'), count) << key.toStdString();
            EXPECT_NO_THROW(splitTexts(text)) << key.toStdString();
        }
        // Equal counts keep a caption index valid in both languages.
        EXPECT_EQ(it.value().left(2), other.left(2)) << key.toStdString();
    }
}

// Windows opening together read their captions over the batch's one connection, which the
// outermost batch closes: the file removed meanwhile is still read, and no longer after.
TEST_F(LanguageDatabaseTest, ABatchReadsOverOneConnectionUntilItEnds)
{
    session().language = 2;
    {
        const TextLookupBatch batch;
        EXPECT_TRUE(helpText("HF006001").startsWith("Select a company"));
        folder.remove("language.mdb");
        {
            const TextLookupBatch inner;
            EXPECT_FALSE(lookupText("HF999999").has_value());
        }
        // Succeeds only if the end of the inner batch left the outer one's connection open.
        ASSERT_EQ(loadFormTexts("HF035001"), 0);
        EXPECT_EQ(session().formTexts.value(0), "Properties - Fiscal Year");
    }
    EXPECT_THROW(helpText("HF006001"), DbError);
}

TEST_F(LanguageDatabaseTest, ANullTextAndAMissingDatabaseAreErrors)
{
    {
        Database db = Database::openApp("language.mdb");
        db.exec("INSERT INTO English (textid, textaux1, textaux2, texto) VALUES (?, ' ', ' ', NULL)", {"HF998001"});
    }
    session().language = 2;
    // A row whose text is NULL throws, unlike a missing key, which returns 1.
    EXPECT_THROW(loadFormTexts("HF998001"), TextBlockError);
    EXPECT_THROW(helpText("HF998001"), TextBlockError);

    folder.remove("language.mdb");
    EXPECT_THROW(helpText("HF006001"), DbError);
}

} // namespace
