#pragma once
#include "platform/RunMessages.h"

#include <QString>
#include <array>

namespace orv {

// One stored mask segment (maskdef row 1..8; maskDefinition(k, 0..3)).
struct MaskSegment {
    int use = 0;     // maskuse: 1 used, 0 defined but not used
    int start = 0;   // maskstart: first character, counted from the left (1 = first)
    int length = 0;  // masksize
    int size = 0;    // maskfiller: characters from the start to the end of the account number
    bool operator==(const MaskSegment&) const = default;
};
using MaskSegments = std::array<MaskSegment, 8>;

// The account-mask definition grid of the company windows: eight rows of six text cells
// (ID, Use, Start, Length, Summarization schema, Size). The computed cells follow the typed
// start positions; segmentSizes keeps the size last computed for each row, so that a row's
// length is its size minus the size of the row above it (rows filled from the right-hand
// segment leftwards get adjacent segments).
class MaskGrid {
public:
    enum Column { Id = 0, Use = 1, Start = 2, Length = 3, Schema = 4, Size = 5 };
    static constexpr int rowCount = 8;
    static constexpr int columnCount = 6;

    const QString& cell(int row, int column) const { return m_cells[row][column]; }
    void setCell(int row, int column, const QString& text) { m_cells[row][column] = text; }

    // The account size as the window shows it (the editor's label, the wizard's size list).
    void setAccountSizeText(const QString& text) { m_accountSizeText = text; }
    const QString& accountSizeText() const { return m_accountSizeText; }

    // The wizard's rows: only the labels, "8" at the top down to "1" at the bottom.
    void loadEmpty();
    // The editor's rows from a definition (rows k = 1..8 from the top); each row then records
    // its size and builds its schema cell as it is displayed.
    void load(const std::array<std::array<int, 4>, 9>& definition);

    // The recalculation of a row after an edit, by the grid's current column. A start beyond
    // the account size is clamped to it and the row computed from the clamped start; a start
    // cleared (or 0) leaves length 0 and no size or schema.
    void recalculate(int row, int currentColumn);
    // Builds the "Summarization schema" cell of a row.
    void fillSchemaText(int row);
    // Whether typing into a row's start cell moves on to the next cell (two characters or more).
    bool startHops(int row) const { return m_cells[row][Start].size() >= 2; }

    // The check of the first eight rows: true when no segment starts at column 0 or 1 (unless
    // the row is empty), no length is negative, no two segments share a position and every
    // used row has a start, a length and a size.
    bool check() const;
    // The eight segments as saved, from the top: use 0 when the Use cell's value is 0, else 1.
    MaskSegments segments() const;

    // The number a cell's text begins with (optional blanks and sign, then digits); 0 for none.
    static int numericValue(const QString& text);
    // A digit passes into every cell; any other key is swallowed.
    static bool acceptChar(QChar c) { return c >= '0' && c <= '9'; }

    // The two texts of the check, and the check's message (information when correct, critical
    // when not, title "Verify Summarization Schema") for the window to say.
    static QString schemaCorrectText();
    static QString schemaWrongText();
    static RunMessages schemaMessage(bool correct);

    int segmentSize(int position) const { return m_segmentSizes[position]; }

private:
    void rowLoaded(int row);

    std::array<std::array<QString, columnCount>, rowCount> m_cells{};
    std::array<int, 10> m_segmentSizes{};
    QString m_accountSizeText;
};

} // namespace orv
