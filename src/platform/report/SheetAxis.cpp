#include "platform/report/SheetAxis.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <tuple>

namespace orv::report {

namespace {

// Whether two sorted lists of lanes have one in common.
bool shareLane(const std::vector<int>& a, const std::vector<int>& b)
{
    for (size_t i = 0, j = 0; i < a.size() && j < b.size();) {
        if (a[i] == b[j]) return true;
        a[i] < b[j] ? ++i : ++j;
    }
    return false;
}

} // namespace

void SheetAxis::addStart(int pos, int lane, int block) { m_starts.push_back({pos, pos, lane, block, Anchor::Left}); }

void SheetAxis::addText(int start, int end, Anchor anchor, int lane) { m_starts.push_back({start, end, lane, 0, anchor}); }

void SheetAxis::addEdge(int pos) { m_edges.push_back(pos); }

void SheetAxis::layout(int snap, int minGap)
{
    snap = std::max(0, snap);
    // the starts in order, gathered into cells
    std::vector<int> order(m_starts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return m_starts[size_t(a)].pos < m_starts[size_t(b)].pos; });
    std::vector<int> cellStarts;                 // the first start of each cell
    std::vector<int> cellOfStart(m_starts.size());
    std::vector<int> laneLastCell;               // by lane: the last cell a start of the lane went to
    int block = 0;
    int firstWidth = 0;                          // the width of the first text of the last cell
    for (int n : order) {
        const Start& s = m_starts[size_t(n)];
        const int cell = int(cellStarts.size()) - 1;
        bool join = cell >= 0 && s.pos - cellStarts.back() <= snap && s.block == block;
        // A text more than twice as wide as another (a caption standing over a month and a
        // year) does not share its cell for their starts alone: which text it heads is decided
        // by how far it overlaps each (joinCaptions).
        const int width = s.end - s.pos;
        if (width > 0 && firstWidth > 0 && 2 * std::min(width, firstWidth) < std::max(width, firstWidth)) join = false;
        if (s.lane >= 0) {
            if (size_t(s.lane) >= laneLastCell.size()) laneLastCell.resize(size_t(s.lane) + 1, -1);
            join = join && laneLastCell[size_t(s.lane)] != cell;
        }
        if (!join) {
            cellStarts.push_back(s.pos);
            block = s.block;
            firstWidth = width;
        }
        cellOfStart[size_t(n)] = int(cellStarts.size()) - 1;
        if (s.lane >= 0) laneLastCell[size_t(s.lane)] = cellOfStart[size_t(n)];
    }
    joinCaptions(snap, cellStarts, cellOfStart);

    // the other edges that are kept: apart from the starts and from one another
    std::sort(m_edges.begin(), m_edges.end());
    const int apart = std::max(minGap, snap + 1);
    std::vector<int> kept;
    for (int e : m_edges) {
        const auto after = std::lower_bound(cellStarts.begin(), cellStarts.end(), e);
        if (after != cellStarts.end() && *after - e < apart) continue;
        if (after != cellStarts.begin() && e - *(after - 1) < apart) continue;
        if (!kept.empty() && e - kept.back() < apart) continue;
        kept.push_back(e);
    }

    // both together, in order; each cell's index among them
    m_bounds.clear();
    m_bounds.reserve(cellStarts.size() + kept.size());
    std::vector<int> indexOfCell(cellStarts.size());
    size_t k = 0;
    for (size_t c = 0; c < cellStarts.size(); ++c) {
        while (k < kept.size() && kept[k] < cellStarts[c]) m_bounds.push_back(kept[k++]);
        indexOfCell[c] = int(m_bounds.size());
        m_bounds.push_back(cellStarts[c]);
    }
    while (k < kept.size()) m_bounds.push_back(kept[k++]);
    m_cells.resize(m_starts.size());
    for (size_t n = 0; n < m_starts.size(); ++n) m_cells[n] = indexOfCell[size_t(cellOfStart[n])];
}

void SheetAxis::joinCaptions(int snap, std::vector<int>& cellStarts, std::vector<int>& cellOfStart) const
{
    // The boxes of the texts, each once per cell, in order of their starts; the lanes of each cell.
    struct Box {
        int start, end;
        Anchor anchor;
        int cell;
        auto key() const { return std::tuple(start, end, int(anchor), cell); }
    };
    const size_t cells = cellStarts.size();
    std::vector<Box> boxes;
    std::vector<std::vector<int>> lanes(cells);
    std::vector<int> blockOf(cells, 0);
    for (size_t n = 0; n < m_starts.size(); ++n) {
        const Start& s = m_starts[n];
        const int cell = cellOfStart[n];
        blockOf[size_t(cell)] = s.block;
        if (s.lane >= 0) lanes[size_t(cell)].push_back(s.lane);
        if (s.end > s.pos) boxes.push_back({s.pos, s.end, s.anchor, cell});
    }
    if (boxes.empty()) return;
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.key() < b.key(); });
    boxes.erase(std::unique(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.key() == b.key(); }), boxes.end());
    for (std::vector<int>& l : lanes) {
        std::sort(l.begin(), l.end());
        l.erase(std::unique(l.begin(), l.end()), l.end());
    }

    // The pairs of boxes of different cells that may share one, by the distance of their anchors.
    auto at = [](const Box& b, Anchor a) {
        return a == Anchor::Left ? b.start : a == Anchor::Right ? b.end : (b.start + b.end) / 2;
    };
    auto within = [](const Box& inner, const Box& outer) { return inner.start >= outer.start && inner.end <= outer.end; };
    // A pair of like widths joined by their anchors comes first, then a pair joined by how far
    // they overlap, then a pair of unlike widths joined by their anchors (a caption over two
    // fields, aligned with the narrower: a reader takes it for the heading of the field it
    // overlaps most). Of pairs by anchors, the nearest anchors first; of pairs by overlap, the
    // most overlap (as a share of the narrower box) first.
    enum Tier { ByAnchors, ByOverlap, ByAnchorsUnlike };
    struct Pair {
        Tier tier;
        double rank;
        int a, b;
    };
    std::vector<Pair> pairs;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& a = boxes[i];
        for (size_t j = i + 1; j < boxes.size() && boxes[j].start < a.end; ++j) {
            const Box& b = boxes[j];
            if (a.cell == b.cell || blockOf[size_t(a.cell)] != blockOf[size_t(b.cell)]) continue;
            const int narrower = std::min(a.end - a.start, b.end - b.start), wider = std::max(a.end - a.start, b.end - b.start);
            // aligned alike, or the one within the other measured where the inner one is aligned
            const Anchor anchor = a.anchor == b.anchor ? a.anchor : within(a, b) ? a.anchor : within(b, a) ? b.anchor : Anchor(-1);
            const bool like = 2 * narrower >= wider;
            if (int(anchor) >= 0) {
                const int distance = std::abs(at(a, anchor) - at(b, anchor));
                if (distance <= std::max(snap, narrower / 4)) {
                    pairs.push_back({like ? ByAnchors : ByAnchorsUnlike, double(distance), a.cell, b.cell});
                    continue;
                }
            }
            // Boxes of like widths standing over one another for the most part of the narrower,
            // however they are aligned: a reader takes the one for the heading of the other (a
            // centred caption over a right-aligned amount). A wide box (a name across the page)
            // heads no narrow column this way.
            const int overlap = std::min(a.end, b.end) - std::max(a.start, b.start);
            if (2 * overlap >= narrower && like) pairs.push_back({ByOverlap, -double(overlap) / narrower, a.cell, b.cell});
        }
    }
    if (pairs.empty()) return;
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const Pair& x, const Pair& y) { return std::tie(x.tier, x.rank) < std::tie(y.tier, y.rank); });

    // Joined the nearest first: a cell joins another where no lane gets two texts in it. The
    // joined cell begins where the cell before does, unless the cell further on would then pass
    // a cell between them holding a text of its lanes; then where the cell further on does,
    // unless the cell before would pass one of its lanes likewise; else they stay apart.
    std::vector<int> root(cells);
    std::iota(root.begin(), root.end(), 0);
    auto find = [&root](int c) {
        while (root[size_t(c)] != c) c = root[size_t(c)] = root[size_t(root[size_t(c)])];
        return c;
    };
    std::vector<int> live(cells);
    std::iota(live.begin(), live.end(), 0);
    for (const Pair& p : pairs) {
        int lo = find(p.a), hi = find(p.b);
        if (lo == hi || shareLane(lanes[size_t(lo)], lanes[size_t(hi)])) continue;
        if (std::tie(cellStarts[size_t(hi)], hi) < std::tie(cellStarts[size_t(lo)], lo)) std::swap(lo, hi);
        const int from = cellStarts[size_t(lo)], to = cellStarts[size_t(hi)];
        auto passes = [&](int moved) {
            return std::any_of(live.begin(), live.end(), [&](int c) {
                return c != lo && c != hi && cellStarts[size_t(c)] >= from && cellStarts[size_t(c)] <= to &&
                       shareLane(lanes[size_t(c)], lanes[size_t(moved)]);
            });
        };
        if (passes(hi)) {
            if (passes(lo)) continue;
            cellStarts[size_t(lo)] = to;
        }
        root[size_t(hi)] = lo;
        std::vector<int> both;
        std::merge(lanes[size_t(lo)].begin(), lanes[size_t(lo)].end(), lanes[size_t(hi)].begin(), lanes[size_t(hi)].end(),
                   std::back_inserter(both));
        lanes[size_t(lo)] = std::move(both);
        lanes[size_t(hi)].clear();
        live.erase(std::find(live.begin(), live.end(), hi));
    }

    // the cells left, in order of their starts
    std::stable_sort(live.begin(), live.end(), [&](int x, int y) { return cellStarts[size_t(x)] < cellStarts[size_t(y)]; });
    std::vector<int> indexOf(cells);
    for (size_t i = 0; i < live.size(); ++i) indexOf[size_t(live[i])] = int(i);
    std::vector<int> starts(live.size());
    for (size_t i = 0; i < live.size(); ++i) starts[i] = cellStarts[size_t(live[i])];
    for (int& c : cellOfStart) c = indexOf[size_t(find(c))];
    cellStarts = std::move(starts);
}

} // namespace orv::report
