#pragma once
// Lookups over a page's components, each answering as a walk of the main list from head to tail would:
// the first match wins, and deleted components are skipped unless the call says otherwise. Lookups by
// object id go through the page's id index.

#include <cstdint>
#include <vector>

class CCompBase;
class CNetMap;

class CMapCompFinder {
public:
    // The page is borrowed and owns the finder.
    explicit CMapCompFinder(CNetMap* map) : m_map(map) {}

    CCompBase* FindObject(uint32_t objectId, bool includeDeleted);
    CCompBase* FindCompByObjId(uint32_t objectId, bool includeDeleted) {
        return FindObject(objectId, includeDeleted);
    }

    // Every live component of the type code (-1: all), in page order; out is emptied first.
    void GetCompBaseByType(int16_t type, std::vector<CCompBase*>& out) const;
    // The same by base type.
    void GetCompBaseByType2(int16_t baseType, std::vector<CCompBase*>& out) const;

private:
    CNetMap* m_map;
};
