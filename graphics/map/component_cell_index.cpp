/*
 * A page's components are filed in a grid of square cells by their rectangles, so that an area can
 * be answered from the cells it touches instead of the whole list. Build takes a copy of the list
 * and works with positions in it, which lets results be put back in list order. Components that
 * the rule sets aside, or that would cover too many cells, are kept apart and added by Query
 * whatever the area. The queries share one array of stamps to meet an entry once, so they change
 * the index and must not run side by side.
 */
#include "graphics/map/component_cell_index.h"

#include "graphics/comp/comp_base.h"
#include "graphics/map/component_list.h"

#include <algorithm>

using vexa::ui::CRect;

namespace {

CRect Normalised(CRect r) {
    r.NormalizeRect();
    return r;
}

} // namespace

void ComponentCellIndex::clear() {
    m_built = false;
    m_entries.clear();
    m_aside.clear();
    m_listed.clear();
    m_children.clear();
    m_columns = m_rows = 0;
    m_cellStart.clear();
    m_cellEntries.clear();
    m_seen.clear();
}

// Turns a rectangle into cell numbers clamped to the grid. With a shift of 8, a left of 600 lies
// in column 2 before m_x0 is taken off. An area beside the grid leaves a first cell above the last
// and answers false. The right and bottom edges count as inside.
bool ComponentCellIndex::CellRange(const CRect& r, int& x0, int& y0, int& x1, int& y1) const {
    if (m_columns == 0)
        return false;
    x0 = std::max((r.left >> m_shift) - m_x0, 0);
    y0 = std::max((r.top >> m_shift) - m_y0, 0);
    x1 = std::min((r.right >> m_shift) - m_x0, m_columns - 1);
    y1 = std::min((r.bottom >> m_shift) - m_y0, m_rows - 1);
    return x0 <= x1 && y0 <= y1;
}

void ComponentCellIndex::Build(const CComponentList& list, const Source& source, const FilingRule& rule) {
    clear();
    m_source = source;
    m_entries.assign(list.begin(), list.end());
    m_seen.assign(m_entries.size(), 0);
    m_query = 0;

    std::vector<std::pair<uint32_t, CRect>> filed;
    std::vector<bool> aside(m_entries.size(), false);
    CRect all;
    for (uint32_t at = 0; at < m_entries.size(); ++at) {
        CCompBase* comp = m_entries[at];
        if (!comp)
            continue;
        const Filing filing = rule(comp);
        // Parent and listed are recorded before the aside test, so a component set aside is still
        // found by AppendChildren.
        if (filing.hasParent)
            m_children[filing.parentId].push_back(at);
        if (filing.listed)
            m_listed.push_back(at);
        if (filing.aside) {
            aside[at] = true;
            continue;
        }
        const CRect r = Normalised(filing.rect);
        if (filed.empty())
            all = r;
        all.left = std::min(all.left, r.left), all.top = std::min(all.top, r.top);
        all.right = std::max(all.right, r.right), all.bottom = std::max(all.bottom, r.bottom);
        filed.emplace_back(at, r);
    }

    if (!filed.empty()) {
        // Cells grow until the grid over the union stays within its bound.
        m_shift = 8;
        // A step doubles the cell side, from 256 units on, and so cuts the cell count to about a
        // quarter. The 64-bit arithmetic keeps the differences and the product from overflowing.
        for (;; ++m_shift) {
            const int64_t columns = int64_t{all.right >> m_shift} - (all.left >> m_shift) + 1;
            const int64_t rows = int64_t{all.bottom >> m_shift} - (all.top >> m_shift) + 1;
            if (columns * rows <= kMaxCells || m_shift >= 30) {
                m_columns = static_cast<int>(columns), m_rows = static_cast<int>(rows);
                break;
            }
        }
        m_x0 = all.left >> m_shift, m_y0 = all.top >> m_shift;
        const auto cellCount = static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows);
        std::vector<uint32_t> counts(cellCount + 1, 0);
        const auto eachCell = [&](const CRect& r, auto&& f) {
            int x0, y0, x1, y1;
            if (!CellRange(r, x0, y0, x1, y1))
                return;
            for (int cy = y0; cy <= y1; ++cy)
                for (int cx = x0; cx <= x1; ++cx)
                    f(static_cast<std::size_t>(cy) * static_cast<std::size_t>(m_columns) +
                      static_cast<std::size_t>(cx));
        };
        // An entry spread over many cells costs more filed than asked each time.
        std::erase_if(filed, [&](const std::pair<uint32_t, CRect>& entry) {
            const CRect& r = entry.second;
            const int64_t cells = (int64_t{r.right >> m_shift} - (r.left >> m_shift) + 1) *
                                  (int64_t{r.bottom >> m_shift} - (r.top >> m_shift) + 1);
            if (cells <= kMaxCellsPerEntry)
                return false;
            aside[entry.first] = true;
            return true;
        });
        // Counts go one slot up so that the running sum yields start offsets: slots 0, 2, 1, 3
        // become 0, 2, 3, 6, and cell 1 owns entries 2 up to but not including 3.
        for (const auto& [at, r] : filed)
            eachCell(r, [&](std::size_t cell) { ++counts[cell + 1]; });
        for (std::size_t c = 1; c < counts.size(); ++c)
            counts[c] += counts[c - 1];
        // The starts are copied first, because the fill below uses counts as write positions and
        // moves them on.
        m_cellStart = counts;
        m_cellEntries.resize(counts.back());
        for (const auto& [at, r] : filed)
            eachCell(r, [&, at = at](std::size_t cell) { m_cellEntries[counts[cell]++] = at; });
    }
    for (uint32_t at = 0; at < m_entries.size(); ++at)
        if (aside[at])
            m_aside.push_back(at);
    m_built = true;
}

// Raising the number voids all earlier stamps without touching them. On wrap-round they are reset,
// as an old stamp could equal a new number; 0 stays reserved for entries not met.
void ComponentCellIndex::NextQuery() {
    if (++m_query == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_query = 1;
    }
}

void ComponentCellIndex::Query(const CRect& area, std::vector<uint32_t>& positions) {
    NextQuery();
    Collect(area, positions);
    positions.insert(positions.end(), m_aside.begin(), m_aside.end());
}

void ComponentCellIndex::QueryAreas(const std::vector<CRect>& areas, std::vector<uint32_t>& positions) {
    // One query number covers all the areas, so an entry met by several comes out once. Entries
    // set aside are not added here, unlike in Query.
    NextQuery();
    std::vector<uint32_t> met;
    for (const CRect& area : areas)
        Collect(area, met);
    // Read back in list order from the stamps, which costs less than sorting once many entries are met.
    if (met.size() * 16 < m_seen.size()) {
        std::sort(met.begin(), met.end());
        positions.insert(positions.end(), met.begin(), met.end());
        return;
    }
    for (uint32_t at = 0; at < m_seen.size(); ++at)
        if (m_seen[at] == m_query)
            positions.push_back(at);
}

void ComponentCellIndex::SortUnique(std::vector<uint32_t>& positions) {
    // The stamps are indexed by position, so a position beyond them forces the sort. So does a
    // short list: of 16000 entries, 999 positions are sorted, 1000 are stamped and read back.
    const bool inRange = std::all_of(positions.begin(), positions.end(),
                                     [&](uint32_t at) { return at < m_seen.size(); });
    if (!inRange || positions.size() * 16 < m_seen.size()) {
        std::sort(positions.begin(), positions.end());
        positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
        return;
    }
    NextQuery();
    for (uint32_t at : positions)
        m_seen[at] = m_query;
    positions.clear();
    for (uint32_t at = 0; at < m_seen.size(); ++at)
        if (m_seen[at] == m_query)
            positions.push_back(at);
}

// Needs NextQuery first, or entries stamped by the previous query would be missing. It answers by
// cell, so an entry near the area may be included without touching it.
void ComponentCellIndex::Collect(const CRect& area, std::vector<uint32_t>& positions) {
    int x0, y0, x1, y1;
    if (CellRange(Normalised(area), x0, y0, x1, y1))
        for (int cy = y0; cy <= y1; ++cy)
            for (int cx = x0; cx <= x1; ++cx) {
                const std::size_t cell = static_cast<std::size_t>(cy) * static_cast<std::size_t>(m_columns) +
                                         static_cast<std::size_t>(cx);
                for (uint32_t i = m_cellStart[cell]; i < m_cellStart[cell + 1]; ++i) {
                    const uint32_t at = m_cellEntries[i];
                    if (m_seen[at] != m_query) {
                        m_seen[at] = m_query;
                        positions.push_back(at);
                    }
                }
            }
}

void ComponentCellIndex::AppendChildren(int id, std::vector<uint32_t>& positions) const {
    if (const auto found = m_children.find(id); found != m_children.end())
        positions.insert(positions.end(), found->second.begin(), found->second.end());
}

void ComponentCellIndex::Resolve(std::vector<uint32_t>& positions, std::vector<CCompBase*>& out) const {
    // Positions may come from Query and AppendChildren together, so repeats are removed here; the
    // caller's vector is left sorted. Null entries are dropped.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    out.reserve(out.size() + positions.size());
    for (uint32_t at : positions)
        if (at < m_entries.size() && m_entries[at])
            out.push_back(m_entries[at]);
}
