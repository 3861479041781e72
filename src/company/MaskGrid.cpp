/*
 * Computes and checks the account-mask segments typed into a grid of text cells. The cells hold
 * the segments themselves, read back through numericValue() wherever a number is needed, while
 * m_segmentSizes carries each row's size to the calculation of the row below. The account size
 * text must be set before load() or recalculate(), since sizes are counted from it. check() judges
 * the cells as they stand, and segments() converts them without checking anything.
 */
#include "company/MaskGrid.h"

namespace orv {

namespace {
// Positions 0..16 are tracked by the check; a segment reaching beyond is reported as wrong.
constexpr int checkedPositions = 17;
} // namespace

// Reading stops at the first character that does not fit: "12ab" gives 12, " -3" gives -3, and a
// text without leading digits gives 0.
int MaskGrid::numericValue(const QString& text)
{
    int i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    qint64 n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        n = n * 10 + (text[i].unicode() - '0');
        // Ends long input before it can overflow: n is at most 1000000 when the last digit is
        // added, so the result never exceeds 10000009.
        if (n > 1000000) break;
    }
    return int(negative ? -n : n);
}

void MaskGrid::loadEmpty()
{
    for (int r = 0; r < rowCount; ++r) {
        for (int c = 0; c < columnCount; ++c) m_cells[r][c].clear();
        m_cells[r][Id] = QString::number(rowCount - r);
    }
}

void MaskGrid::load(const std::array<std::array<int, 4>, 9>& definition)
{
    for (int k = 1; k <= rowCount; ++k) {
        auto& row = m_cells[k - 1];
        row[Id] = QString::number(k);
        row[Use] = QString::number(definition[k][0]);
        row[Start] = QString::number(definition[k][1]);
        row[Length] = QString::number(definition[k][2]);
        row[Schema] = " ";
        row[Size] = QString::number(definition[k][3]);
    }
    // The Length and Size cells keep the stored numbers; only the recorded size and the schema
    // text are derived, the former from the start and the current account size.
    for (int r = 0; r < rowCount; ++r) rowLoaded(r);
}

void MaskGrid::rowLoaded(int row)
{
    // A row records the size its start gives; an empty row (no start) holds none, as in a grid
    // filled by hand.
    const int s = numericValue(m_cells[row][Start]);
    const int a = numericValue(m_accountSizeText);
    // Sizes are kept one place after their row, so entry 0 stays 0 and recalculate() can read
    // m_segmentSizes[row] as the size above, even for the top row.
    m_segmentSizes[row + 1] = s > 0 ? a - s + 1 : 0;
    fillSchemaText(row);
}

void MaskGrid::recalculate(int row, int currentColumn)
{
    auto& cells = m_cells[row];
    if (currentColumn == Use) {
        if (numericValue(cells[Use]) == 0) {
            cells[Start].clear();
            cells[Length].clear();
            cells[Schema].clear();
            cells[Size].clear();
        }
        return;
    }
    if (currentColumn != Start) return;
    int s = numericValue(cells[Start]);
    const int a = numericValue(m_accountSizeText);
    if (s > a) {
        // A start beyond the account number becomes its last position, and the row follows
        // the start it now shows.
        cells[Start] = m_accountSizeText;
        // Read again because the account size text may itself hold no number; s is then 0 and the
        // row is handled as one without a start.
        s = numericValue(cells[Start]);
    }
    if (s > 0) {
        cells[Size] = QString::number(a - s + 1);
        m_segmentSizes[row + 1] = numericValue(cells[Size]);
        // With account size 6, start 5 in the top row gives size 2 and length 2 - 0 = 2; start 3
        // in the next row gives size 4 and length 4 - 2 = 2. A start to the right of the one above
        // gives a negative length, which check() rejects.
        cells[Length] = QString::number(numericValue(cells[Size]) - m_segmentSizes[row]);
        fillSchemaText(row);
        return;
    }
    // No start (cleared or 0): the row has no segment, so nothing computed from an earlier
    // start stays behind.
    cells[Length] = "0";
    cells[Size].clear();
    cells[Schema].clear();
    m_segmentSizes[row + 1] = 0;
}

// Start 5 with length 2 gives "XXXX.00". Start 1 has neither X nor point, and a length of 0 or
// less adds no zeros.
void MaskGrid::fillSchemaText(int row)
{
    auto& cells = m_cells[row];
    const int start = numericValue(cells[Start]);
    const int length = numericValue(cells[Length]);
    QString t;
    if (start > 1) t.fill('X', start - 1);
    if (!t.isEmpty()) t += '.';
    if (length > 0) t += QString(length, '0');
    cells[Schema] = t;
}

bool MaskGrid::check() const
{
    bool result = true;
    std::array<bool, checkedPositions> taken{};
    auto take = [&](int p) {
        if (p < 0 || p >= checkedPositions) {
            result = false;
            return;
        }
        if (taken[p])
            result = false;
        else
            taken[p] = true;
    };
    for (int r = 0; r < rowCount; ++r) {
        const int s = numericValue(m_cells[r][Start]);
        const int n = numericValue(m_cells[r][Length]);
        // A row with start and length both 0 passes as empty; a start of 0 with a length does not.
        if ((s == 1 || s == 0 || n < 0) && !(s == 0 && n == 0)) result = false;
        // A used segment needs a start, a length and a size: the mask totals keep nothing of
        // it otherwise.
        if (numericValue(m_cells[r][Use]) != 0 && (s <= 0 || n <= 0 || numericValue(m_cells[r][Size]) <= 0))
            result = false;
        // Start 5 with length 2 ends at 6 and claims 5 and 6. An empty row gives -1 and claims
        // nothing, while start 3 with length 0 gives 2 and still claims position 3.
        const int last = s + n - 1;
        if (last >= 0) {
            take(s);
            for (int p = s + 1; p <= last; ++p) take(p);
        }
    }
    return result;
}

MaskSegments MaskGrid::segments() const
{
    MaskSegments out;
    for (int r = 0; r < rowCount; ++r) {
        // Any number other than 0 in the Use cell is stored as 1.
        out[r].use = numericValue(m_cells[r][Use]) == 0 ? 0 : 1;
        out[r].start = numericValue(m_cells[r][Start]);
        out[r].length = numericValue(m_cells[r][Length]);
        out[r].size = numericValue(m_cells[r][Size]);
    }
    return out;
}

QString MaskGrid::schemaCorrectText()
{
    return "The Summarization Schema seems to be correct!\r\n\r\nNotes: \r\n\r\n"
           "1- Make sure you check the masks you want to use.\r\n"
           "2- If you do not check a mask, it will be defined but it will not be used.\r\n";
}

QString MaskGrid::schemaWrongText()
{
    return "The Summarization Schema does NOT seem to be correct!\r\n\r\nNotes: \r\n\r\n"
           "1- Start the definition of masks from the right.\r\n"
           "2- Two masks can not occupy the same position.\r\n"
           "3- A mask can not start on column 0 or column 1.\r\n"
           "4- Make sure you check the masks you want to use.\r\n"
           "5- If you do not check a mask, it will be defined but it will not be used.\r\n";
}

RunMessages MaskGrid::schemaMessage(bool correct)
{
    RunMessages message;
    message.add(correct ? schemaCorrectText() : schemaWrongText(), correct ? MsgIcon::Information : MsgIcon::Critical,
                "Verify Summarization Schema");
    return message;
}

} // namespace orv
