#include "graphics/map/component_id_index.h"

#include "graphics/comp/comp_base.h"
#include "graphics/map/component_list.h"

#include <algorithm>
#include <utility>

void ComponentIdIndex::Build(const CComponentList& list) {
    std::vector<std::pair<uint32_t, CCompBase*>> entries;
    entries.reserve(list.size());
    for (CCompBase* c : list)
        if (c)
            entries.emplace_back(c->GetObjectID(), c);
    // Stable: components sharing an id keep their list order. Pages hold their ids mostly ascending, which
    // the merge sort passes over quickly.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_ids.resize(entries.size());
    m_comps.resize(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        m_ids[i] = entries[i].first;
        m_comps[i] = entries[i].second;
    }
}

void ComponentIdIndex::clear() {
    m_ids.clear();
    m_comps.clear();
}

std::span<CCompBase* const> ComponentIdIndex::operator[](uint32_t id) const {
    // Ids of a loaded page mostly run without gaps from the first: try the slot the id would have then.
    if (!m_ids.empty() && id >= m_ids.front()) {
        const std::size_t guess = id - m_ids.front();
        if (guess < m_ids.size() && m_ids[guess] == id && (guess == 0 || m_ids[guess - 1] != id)) {
            std::size_t end = guess + 1;
            while (end < m_ids.size() && m_ids[end] == id)
                ++end;
            return {m_comps.data() + guess, end - guess};
        }
    }
    const auto [first, last] = std::equal_range(m_ids.begin(), m_ids.end(), id);
    return {m_comps.data() + (first - m_ids.begin()), static_cast<std::size_t>(last - first)};
}
