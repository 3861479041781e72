#pragma once
#include <vector>

namespace orv::report {

// The cell boundaries of a worksheet along one axis (columns or rows), made from where the texts
// of the pages begin and end, and the cell each text falls in.
//
// Every text begins a cell of its own: starts within `snap` of the first start of a cell share
// that cell, unless the texts would then share one cell of the sheet (they lie in one lane, the
// row of a column), belong to different blocks (the pages of a sheet) or are of unlike widths
// (the one more than twice the other, as a caption over a month and a year). A narrow field makes a
// narrow cell, never a joined one. Other edges (the ends of texts, a margin, the tops of pages)
// become boundaries only where they lie more than `snap` from a start and at least `minGap`
// from every other boundary: they set the widths of the gaps between texts, so a gap narrower
// than the minimum goes to the cell before it.
//
// Across, a text also tells how wide it is and how it is aligned: a caption and the texts it
// heads share a cell, though their left edges lie further apart than `snap`. They head one
// another where their boxes overlap and they are aligned alike (or one box lies within the
// other) with their anchors, the edges or centres they are aligned to, near one another; or,
// however they are aligned, where boxes of like widths overlap over most of the narrower one,
// as a reader takes a caption standing over a column. The pairs by anchors of like widths come
// first, the nearest first, then those by overlap, the most first, then those by anchors of
// unlike widths: a caption over two fields heads the one it overlaps most, not the one it is
// aligned with. Each joins as long as no lane gets two texts in one cell and no text passes
// another of its lane (the joined cell begins where either of the two began).
class SheetAxis {
public:
    enum class Anchor { Left, Right, Center };

    // A text's start, its lane (-1: none) and its block.
    void addStart(int pos, int lane = -1, int block = 0);
    // A text's box across (from its start to its end), how it is aligned, and its lane.
    void addText(int start, int end, Anchor anchor, int lane);
    // An edge that is not a text's start.
    void addEdge(int pos);

    // Lays the boundaries out; after it, bounds() and cellOf() answer.
    void layout(int snap, int minGap);

    // The boundaries, in order.
    const std::vector<int>& bounds() const { return m_bounds; }
    // The cell (the index of its boundary) of the n-th start added.
    int cellOf(int n) const { return m_cells[size_t(n)]; }

private:
    struct Start {
        int pos, end, lane, block;
        Anchor anchor;
    };
    // Joins the cells of captions and the texts they head; gives each cell the cell it went to.
    void joinCaptions(int snap, std::vector<int>& cellStarts, std::vector<int>& cellOfStart) const;

    std::vector<Start> m_starts;
    std::vector<int> m_edges;
    std::vector<int> m_bounds;
    std::vector<int> m_cells;
};

} // namespace orv::report
