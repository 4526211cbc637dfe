/*
 * Maps each component to the index of its first list entry, and orders any subset by looking those
 * indexes up. The map is a snapshot, so it must be built again once the list changes.
 */
#include "graphics/map/component_order_index.h"

#include "graphics/comp/comp_base.h"
#include "graphics/map/component_list.h"

#include <algorithm>
#include <cstdint>

void ComponentOrderIndex::Build(const CComponentList& list) {
    m_positions.clear();
    m_positions.reserve(list.size());
    std::size_t at = 0;
    for (CCompBase* comp : list) {
        // Nulls use up a position too: in A, null, B the position of B is 2.
        const std::size_t position = at++;
        // emplace keeps a key already present, so in A, B, A the position of A stays 0.
        if (comp)
            m_positions.emplace(comp, position);
    }
}

void ComponentOrderIndex::clear() {
    m_positions.clear();
}

std::size_t ComponentOrderIndex::Position(const CCompBase* comp) const {
    const auto found = m_positions.find(comp);
    return found == m_positions.end() ? SIZE_MAX : found->second;
}

void ComponentOrderIndex::SortByPosition(std::vector<CCompBase*>& comps) const {
    std::vector<std::pair<std::size_t, CCompBase*>> keyed;
    keyed.reserve(comps.size());
    for (CCompBase* comp : comps)
        if (const std::size_t at = Position(comp); at != SIZE_MAX)
            keyed.emplace_back(at, comp);
    // A component has one position, so its repeats give equal pairs that end up side by side for
    // unique.
    std::sort(keyed.begin(), keyed.end());
    keyed.erase(std::unique(keyed.begin(), keyed.end()), keyed.end());
    comps.clear();
    for (const auto& [position, comp] : keyed)
        comps.push_back(comp);
}
