#pragma once
// Object id -> the components holding it, in list order. Built in one go over a component list: two flat
// arrays sorted by id, so a large page costs no allocation per component and a lookup is a binary search.

#include <cstdint>
#include <span>
#include <vector>

class CCompBase;
class CComponentList;

class ComponentIdIndex {
public:
    // Indexes every component of the list; a component appearing twice is listed twice.
    void Build(const CComponentList& list);
    void clear();
    // The components holding id, head to tail; empty when none does.
    std::span<CCompBase* const> operator[](uint32_t id) const;

private:
    std::vector<uint32_t> m_ids;
    std::vector<CCompBase*> m_comps;
};
