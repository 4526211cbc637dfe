#pragma once
// The components of a list of a few kinds, in list order: buses (58), illustrative links (63), note boxes
// (65) and link lines (59) by link type. Built in one walk over the list; a page rebuilds them after its list
// or any component's kind (a link type included) changed.

#include <map>
#include <span>
#include <vector>

class CCompBase;

class ComponentKindLists {
public:
    void Build(const std::vector<CCompBase*>& list);
    void clear();
    std::span<CCompBase* const> Buses() const { return m_buses; }
    std::span<CCompBase* const> IllustrativeLinks() const { return m_illustrative; }
    std::span<CCompBase* const> NoteBoxes() const { return m_notes; }
    // Deleted ones included.
    const std::vector<CCompBase*>& LinkLines(int linkType) const;

private:
    std::vector<CCompBase*> m_buses, m_illustrative, m_notes;
    std::map<int, std::vector<CCompBase*>> m_linkLines; // by link type
};
