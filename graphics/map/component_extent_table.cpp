/*
 * Copies each component's kind codes, and its rectangle where the rule watches it, into one flat
 * array that walks read instead of the components. Build refills everything and also resets the
 * recorded miss and the cached repeat answer. Remeasure updates one rectangle in place and leaves
 * the source alone, so IsBuiltFrom matches a new source only after Restamp.
 */
#include "graphics/map/component_extent_table.h"

#include "graphics/comp/comp_base.h"
#include "graphics/map/net_map_helper.h"

#include <algorithm>

using vexa::ui::CRect;

void ComponentExtentTable::clear() {
    m_built = false;
    m_repeats = -1;
    m_hasMissed = false;
    m_entries.clear();
    m_devicesAndSites.clear();
}

void ComponentExtentTable::Build(const std::vector<CCompBase*>& comps, const Source& source,
                                 const WatchRule& rule) {
    m_entries.clear();
    m_entries.reserve(comps.size());
    m_devicesAndSites.clear();
    NetMapHelper::ForEachInOrder(comps, [&](CCompBase* comp) {
        Entry& entry = m_entries.emplace_back();
        entry.comp = comp;
        // A null still gets its entry, so indexes here stay equal to list positions.
        if (!comp)
            return;
        entry.baseType = comp->GetBaseType();
        entry.type = comp->GetType();
        if (entry.baseType == 6 || entry.baseType == 11)
            m_devicesAndSites.push_back(m_entries.size() - 1);
        const Watch watch = rule(comp);
        entry.plainLabel = watch.plainLabel;
        entry.labelKind = watch.labelKind;
        entry.watched = watch.watched;
        if (entry.watched)
            entry.extent = comp->GetRealRect(1.0);
    });
    m_source = source;
    m_built = true;
    m_hasMissed = false;
    m_repeats = -1;
}

bool ComponentExtentTable::HasRepeats() const {
    if (m_repeats < 0) {
        std::vector<const CCompBase*> comps;
        comps.reserve(m_entries.size());
        // Nulls are left out, since two empty positions are not a repeat.
        for (const Entry& entry : m_entries)
            if (entry.comp)
                comps.push_back(entry.comp);
        std::sort(comps.begin(), comps.end());
        m_repeats = std::adjacent_find(comps.begin(), comps.end()) != comps.end() ? 1 : 0;
    }
    return m_repeats == 1;
}

void ComponentExtentTable::Remeasure(std::size_t at) {
    Entry& entry = m_entries[at];
    if (entry.watched)
        entry.extent = entry.comp->GetRealRect(1.0);
}

bool ComponentExtentTable::ShouldBuildFor(const Source& source) {
    if (m_hasMissed && m_missed == source)
        return true;
    // Only the latest miss is remembered: asked for A, A the second call gives true, while A, B, A
    // gives false each time.
    m_missed = source;
    m_hasMissed = true;
    return false;
}

CRect ComponentExtentTable::ExtentOf(const Entry& entry) {
    // An unwatched entry must hold a component, because it is dereferenced here.
    return entry.watched ? entry.extent : entry.comp->GetRealRect(1.0);
}
