/*
 * Sorts nodes and links into square grid cells once, in the constructor, so that later box queries
 * read only nearby cells. A node goes into one cell, a link into every cell its bounding box
 * touches. Since a link can thus turn up repeatedly, each segment query takes a new stamp and
 * marks what it has answered. Those marks are shared, so segment queries on one index must not
 * nest or overlap.
 */
#include "guitoolkit/layout/neighbour_index.h"

#include <algorithm>
#include <cmath>

CNeighbourIndex::CNeighbourIndex(const std::vector<MapPA_Node>& existing,
                                 const std::vector<MapPA_Link>& links)
    : m_existing(&existing), m_links(&links), m_nodeCount(existing.size()), m_linkCount(links.size()) {
    m_cells.reserve(existing.size());
    for (size_t i = 0; i < existing.size(); ++i)
        CellAt(CellOf(existing[i].x), CellOf(existing[i].y)).nodes.push_back(static_cast<int32_t>(i));
    const auto count = static_cast<int32_t>(existing.size());
    for (const MapPA_Link& l : links) {
        if (l.first < 0 || l.second < 0 || l.first >= count || l.second >= count)
            continue;
        const MapPA_Node& a = existing[static_cast<size_t>(l.first)];
        const MapPA_Node& b = existing[static_cast<size_t>(l.second)];
        const CComplex from(a.x, a.y);
        const CComplex delta = CComplex(b.x, b.y) - from;
        const auto number = static_cast<int32_t>(m_segments.size());
        m_segments.push_back({from, delta});
        m_degenerate = m_degenerate || delta.Real() * delta.Real() + delta.Imag() * delta.Imag() < 1;
        const int64_t x0 = CellOf(std::min(a.x, b.x)), x1 = CellOf(std::max(a.x, b.x));
        const int64_t y0 = CellOf(std::min(a.y, b.y)), y1 = CellOf(std::max(a.y, b.y));
        // A box of 8 by 8 cells is still filed; 9 by 8 makes 72 and goes on the list.
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxSegmentCells) {
            m_longSegments.push_back(number);
            continue;
        }
        for (int64_t x = x0; x <= x1; ++x)
            for (int64_t y = y0; y <= y1; ++y)
                CellAt(x, y).segments.push_back(number);
    }
    m_seen.assign(m_segments.size(), 0);
}

int64_t CNeighbourIndex::CellOf(double v) {
    // Floor keeps cells equally wide below zero: -1 falls in cell -1, not in cell 0.
    return static_cast<int64_t>(std::floor(v / kCellSize));
}

CNeighbourIndex::Cell& CNeighbourIndex::CellAt(int64_t x, int64_t y) {
    Cell& cell = m_cells[Key(x, y)];
    cell.x = x;
    cell.y = y;
    return cell;
}

void CNeighbourIndex::NextStamp() const {
    if (++m_stamp == 0) { // wrapped: older marks could pass for this query's
        std::fill(m_seen.begin(), m_seen.end(), 0u);
        m_stamp = 1;
    }
}
