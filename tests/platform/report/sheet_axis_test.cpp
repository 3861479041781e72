// The columns of a worksheet made from where the texts of a page stand: a caption shares its
// column with the field a reader takes it to head.
#include "platform/report/SheetAxis.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orv::report;

namespace {

struct Text {
    int start, end;
    SheetAxis::Anchor anchor;
    int lane;
};

// The cells the texts fall in, laid out as the Excel export does (its default spacing).
std::vector<int> cellsOf(const std::vector<Text>& texts)
{
    SheetAxis axis;
    for (const Text& t : texts) axis.addText(t.start, t.end, t.anchor, t.lane);
    axis.layout(59, 1011);
    std::vector<int> out;
    for (size_t n = 0; n < texts.size(); ++n) out.push_back(axis.cellOf(int(n)));
    return out;
}

TEST(SheetAxis, ACaptionSharesTheColumnOfTheFieldItOverlapsMost)
{
    using A = SheetAxis::Anchor;
    struct Case {
        const char* what;
        std::vector<Text> texts;   // the caption first (lane 0), then the fields of one line (lane 1)
        int headed;                // the field whose cell the caption shares
    };
    const Case cases[] = {
        // "Start date" over the month "01" and the year "1992", aligned with the month
        {"caption over a narrow field and a wider one", {{7240, 8340, A::Left, 0}, {7240, 7640, A::Left, 1}, {7640, 8240, A::Left, 1}}, 2},
        // "C- Flags - V" over two flags of near widths
        {"caption over two near fields", {{6060, 7140, A::Left, 0}, {6060, 6540, A::Left, 1}, {6600, 7140, A::Left, 1}}, 2},
        // "Account" over the account number, and the name beside it
        {"caption over a field of its width", {{720, 1620, A::Left, 0}, {720, 1620, A::Left, 1}, {1680, 4680, A::Left, 1}}, 1},
        // a centred "Total" over a right-aligned amount of like width
        {"centred caption over an amount", {{3000, 4200, A::Center, 0}, {2900, 4300, A::Right, 1}, {4400, 6000, A::Left, 1}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<int> cells = cellsOf(c.texts);
        EXPECT_EQ(cells[0], cells[size_t(c.headed)]);
        // the fields of the line keep a cell each, in their order
        EXPECT_LT(cells[1], cells[2]);
    }
}

} // namespace
