#pragma once
// Where each component stands in a component list. Built in one go over the list; a cascade that gathers its
// candidates from the relation index puts them back into list order with it instead of walking the whole
// page.

#include <cstdint>
#include <unordered_map>
#include <vector>

class CCompBase;
class CComponentList;

class ComponentOrderIndex {
public:
    void Build(const CComponentList& list);
    void clear();
    // The position of the component's first entry; SIZE_MAX when it is not listed.
    std::size_t Position(const CCompBase* comp) const;
    // Sorts the components into list order, dropping repeats and components the list does not hold.
    void SortByPosition(std::vector<CCompBase*>& comps) const;

private:
    std::unordered_map<const CCompBase*, std::size_t> m_positions;
};
