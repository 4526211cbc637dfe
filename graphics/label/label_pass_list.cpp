/*
 * Tells a label being placed which labels placed before it may be in its way. Adding a label only
 * records it; a later query enters it into every grid cell its bounding box touches. A query
 * collects positions from the cells under its area, sorts them back into list order, drops repeats
 * and tests the remaining boxes exactly. A label's polygon must therefore be final before a later
 * label asks.
 */
#include "graphics/label/label_pass_list.h"

#include "graphics/label/comp_label.h"

#include <algorithm>
#include <cmath>

using vexa::ui::CRect;

namespace {

// floor keeps negative coordinates apart: with cells of 128, -1 belongs to cell -1, where a plain
// cast would give 0.
int CellOf(double v, int cell) {
    return static_cast<int>(std::floor(v / cell));
}

bool Meets(CCommonRect& polygon, const CRect& area) {
    return polygon.MaxX() >= area.left && polygon.MinX() <= area.right && polygon.MaxY() >= area.top &&
           polygon.MinY() <= area.bottom;
}

} // namespace

void CLabelPassList::clear() {
    m_labels.clear();
    m_position.clear();
    m_cells.clear();
    m_seen.clear();
    m_indexed = 0;
}

void CLabelPassList::Add(CCompLabel* label) {
    m_position.emplace(label, m_labels.size());
    m_labels.push_back(label);
    m_seen.push_back(0);
}

void CLabelPassList::IndexUpTo(std::size_t end) {
    for (; m_indexed < end; ++m_indexed) {
        CCommonRect& polygon = m_labels[m_indexed]->GetBoundRect();
        if (!polygon.IsValid())
            continue;
        const int x0 = CellOf(polygon.MinX(), kCell), x1 = CellOf(polygon.MaxX(), kCell);
        const int y0 = CellOf(polygon.MinY(), kCell), y1 = CellOf(polygon.MaxY(), kCell);
        for (int cx = x0; cx <= x1; ++cx)
            for (int cy = y0; cy <= y1; ++cy)
                m_cells[Key(cx, cy)].push_back(m_indexed);
    }
}

void CLabelPassList::GetEarlierCandidates(const CCompLabel* label, const CRect& area,
                                          std::vector<CCompLabel*>& out) {
    const auto found = m_position.find(label);
    const std::size_t end = found == m_position.end() ? m_labels.size() : found->second;
    IndexUpTo(std::max(m_indexed, end));
    // A new number for each query makes the old marks in m_seen stale without resetting them.
    ++m_query;
    std::vector<std::size_t> hits;
    const int x0 = CellOf(area.left, kCell), x1 = CellOf(area.right, kCell);
    const int y0 = CellOf(area.top, kCell), y1 = CellOf(area.bottom, kCell);
    const auto cellCount = static_cast<int64_t>(x1 - x0 + 1) * (y1 - y0 + 1);
    if (cellCount > static_cast<int64_t>(m_cells.size())) {
        // A search area wider than the occupied cells: walking the cells that exist is cheaper.
        for (const auto& [key, entries] : m_cells) {
            (void)key;
            hits.insert(hits.end(), entries.begin(), entries.end());
        }
    } else {
        for (int cx = x0; cx <= x1; ++cx)
            for (int cy = y0; cy <= y1; ++cy)
                if (auto it = m_cells.find(Key(cx, cy)); it != m_cells.end())
                    hits.insert(hits.end(), it->second.begin(), it->second.end());
    }
    std::sort(hits.begin(), hits.end());
    for (std::size_t i : hits) {
        // The grid may already hold labels at or after end, entered by a query from further down
        // the list. A label spanning several cells turns up once for each.
        if (i >= end || m_seen[i] == m_query)
            continue;
        m_seen[i] = m_query;
        CCommonRect& polygon = m_labels[i]->GetBoundRect();
        if (polygon.IsValid() && Meets(polygon, area))
            out.push_back(m_labels[i]);
    }
}
