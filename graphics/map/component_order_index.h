#pragma once
// Where each component stands in a component list, and the list's components of a few rare types, in list
// order. Built in one go over the list; a cascade that gathers its candidates from the relation index puts
// them back into list order with it instead of walking the whole page.

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

class CCompBase;
class CComponentList;

class ComponentOrderIndex {
public:
    void Build(const CComponentList& list);
    // Only the lists of the rarer kinds, for a list whose order is unchanged.
    void BuildKinds(const CComponentList& list);
    void clear();
    // The position of the component's first entry; SIZE_MAX when it is not listed.
    std::size_t Position(const CCompBase* comp) const;
    // Buses (58), illustrative links (63) and note boxes (65), in list order.
    std::span<CCompBase* const> Buses() const { return m_buses; }
    std::span<CCompBase* const> IllustrativeLinks() const { return m_illustrative; }
    std::span<CCompBase* const> NoteBoxes() const { return m_notes; }
    // Sorts the components into list order, dropping repeats and components the list does not hold.
    void SortByPosition(std::vector<CCompBase*>& comps) const;

private:
    std::unordered_map<const CCompBase*, std::size_t> m_positions;
    std::vector<CCompBase*> m_buses, m_illustrative, m_notes;
};
