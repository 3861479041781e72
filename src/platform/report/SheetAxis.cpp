#include "platform/report/SheetAxis.h"

#include <algorithm>
#include <numeric>

namespace orv::report {

void SheetAxis::addStart(int pos, int lane, int block) { m_starts.push_back({pos, lane, block}); }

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
    for (int n : order) {
        const Start& s = m_starts[size_t(n)];
        const int cell = int(cellStarts.size()) - 1;
        bool join = cell >= 0 && s.pos - cellStarts.back() <= snap && s.block == block;
        if (s.lane >= 0) {
            if (size_t(s.lane) >= laneLastCell.size()) laneLastCell.resize(size_t(s.lane) + 1, -1);
            join = join && laneLastCell[size_t(s.lane)] != cell;
        }
        if (!join) {
            cellStarts.push_back(s.pos);
            block = s.block;
        }
        cellOfStart[size_t(n)] = int(cellStarts.size()) - 1;
        if (s.lane >= 0) laneLastCell[size_t(s.lane)] = cellOfStart[size_t(n)];
    }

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

} // namespace orv::report
