#include "company/MaskGrid.h"

#include <gtest/gtest.h>

using namespace orv;
using G = MaskGrid;

namespace {

// A wizard grid of the given account size with starts typed into the rows from the top.
MaskGrid typed(const QString& accountSize, std::initializer_list<const char*> starts)
{
    MaskGrid g;
    g.loadEmpty();
    g.setAccountSizeText(accountSize);
    int r = 0;
    for (const char* s : starts) {
        g.setCell(r, G::Use, "1");
        g.setCell(r, G::Start, s);
        g.recalculate(r, G::Start);
        ++r;
    }
    return g;
}

} // namespace

TEST(MaskGrid, RowsFollowTheTypedStarts)
{
    struct Case {
        std::initializer_list<const char*> starts;
        std::vector<const char*> sizes, lengths, schemas;
        bool correct;
    };
    const Case cases[] = {
        {{"5", "3", "2"}, {"2", "4", "5"}, {"2", "2", "1"}, {"XXXX.00", "XX.00", "X.0"}, true},
        {{"2", "4", "5"}, {"5", "3", "2"}, {"5", "-2", "-1"}, {"X.00000", "XXX.", "XXXX."}, false},
        {{"1"}, {"6"}, {"6"}, {"000000"}, false},
        {{"5", "5"}, {"2", "2"}, {"2", "0"}, {"XXXX.00", "XXXX."}, false},
        {{}, {}, {}, {}, true},
    };
    for (const Case& c : cases) {
        MaskGrid g = typed("6", c.starts);
        for (size_t r = 0; r < c.sizes.size(); ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(g.cell(int(r), G::Size), c.sizes[r]);
            EXPECT_EQ(g.cell(int(r), G::Length), c.lengths[r]);
            EXPECT_EQ(g.cell(int(r), G::Schema), c.schemas[r]);
        }
        EXPECT_EQ(g.check(), c.correct);
    }
}

TEST(MaskGrid, StartClampsAndZeroAndUse)
{
    MaskGrid g = typed("6", {"9"});
    // The clamped start is computed at once, and again alike when the cell is left.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(g.cell(0, G::Start), "6");
        EXPECT_EQ(g.cell(0, G::Size), "1");
        EXPECT_EQ(g.cell(0, G::Length), "1");
        EXPECT_EQ(g.cell(0, G::Schema), "XXXXX.0");
        g.recalculate(0, G::Start);
    }

    g.setCell(1, G::Start, "0");
    g.recalculate(1, G::Start);
    EXPECT_EQ(g.cell(1, G::Length), "0");
    EXPECT_TRUE(g.check());

    g.setCell(0, G::Use, "0");
    g.recalculate(0, G::Use);
    for (int c : {G::Start, G::Length, G::Schema, G::Size}) EXPECT_EQ(g.cell(0, c), "") << c;
    EXPECT_EQ(g.segments()[0].use, 0);

    EXPECT_TRUE(typed("15", {"12"}).startHops(0));
    EXPECT_FALSE(typed("6", {"5"}).startHops(0));
    EXPECT_FALSE(typed("9", {"12"}).startHops(0));   // clamped to the one-digit account size
}

TEST(MaskGrid, StartOfZeroWithALengthIsWrong)
{
    MaskGrid g;
    g.loadEmpty();
    g.setCell(0, G::Length, "2");
    EXPECT_FALSE(g.check());
    g.setCell(0, G::Start, "15");
    g.setCell(0, G::Length, "5");   // reaches position 19, beyond what the grid can make
    EXPECT_FALSE(g.check());
}

// A used row must have a start, a length and a size; an unused empty row passes.
TEST(MaskGrid, UsedRowNeedsAStartALengthAndASize)
{
    MaskGrid g;
    g.loadEmpty();
    g.setAccountSizeText("6");
    EXPECT_TRUE(g.check());
    g.setCell(0, G::Use, "1");
    EXPECT_FALSE(g.check());   // used, no start
    g.setCell(0, G::Start, "5");
    EXPECT_FALSE(g.check());   // a start whose row was not computed
    g.recalculate(0, G::Start);
    EXPECT_TRUE(g.check());
    EXPECT_EQ(g.segments()[0].size, 2);

    // The start cleared again: nothing of the earlier start is left, and the used row is wrong.
    g.setCell(0, G::Start, "");
    g.recalculate(0, G::Start);
    EXPECT_EQ(g.cell(0, G::Length), "0");
    EXPECT_EQ(g.cell(0, G::Size), "");
    EXPECT_EQ(g.cell(0, G::Schema), "");
    EXPECT_FALSE(g.check());
    g.setCell(0, G::Size, "2");   // a size left by other means does not make it a segment
    EXPECT_FALSE(g.check());
    g.setCell(0, G::Use, "0");
    EXPECT_TRUE(g.check());
}

TEST(MaskGrid, EditorLoadsAStoredDefinition)
{
    std::array<std::array<int, 4>, 9> def{};
    def[0] = {1, 0, 0, 0};
    def[1] = {1, 3, 2, 2};
    def[2] = {1, 2, 1, 3};
    MaskGrid g;
    g.setAccountSizeText("4");
    g.load(def);
    EXPECT_EQ(g.cell(0, G::Id), "1");
    EXPECT_EQ(g.cell(0, G::Schema), "XX.00");
    EXPECT_EQ(g.cell(1, G::Schema), "X.0");
    EXPECT_EQ(g.cell(2, G::Schema), "");
    EXPECT_TRUE(g.check());
    // A row typed below the loaded ones continues the segments leftwards.
    g.setCell(2, G::Start, "2");
    g.recalculate(2, G::Start);
    EXPECT_EQ(g.cell(2, G::Length), "0");
    const MaskSegments s = g.segments();
    EXPECT_EQ(s[0].start, 3);
    EXPECT_EQ(s[0].length, 2);
    EXPECT_EQ(s[0].size, 2);
    EXPECT_EQ(s[1].size, 3);
}

TEST(MaskGrid, NumericValueOfCells)
{
    const std::pair<const char*, int> cases[] = {{"", 0}, {"12", 12}, {"3x", 3}, {" 7", 7}, {"-2", -2}, {"x3", 0}};
    for (auto [t, n] : cases) EXPECT_EQ(G::numericValue(t), n) << t;
}

TEST(MaskGrid, Messages)
{
    QList<RunMessage> said = G::schemaMessage(false).list;
    said << G::schemaMessage(true).list;
    ASSERT_EQ(said.size(), 2);
    EXPECT_EQ(said[0].kind, MsgIcon::Critical);
    EXPECT_EQ(said[0].title, "Verify Summarization Schema");
    EXPECT_TRUE(said[0].text.contains("3- A mask can not start on column 0 or column 1.\r\n"));
    EXPECT_TRUE(said[0].text.startsWith("The Summarization Schema does NOT seem to be correct!\r\n\r\nNotes: \r\n"));
    EXPECT_EQ(said[1].kind, MsgIcon::Information);
    EXPECT_EQ(said[1].title, "Verify Summarization Schema");
    EXPECT_TRUE(said[1].text.endsWith("will not be used.\r\n"));
}
