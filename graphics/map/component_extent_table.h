#pragma once
// A compact copy, one small entry per list position, of what the walks over a whole page read first of each
// component: its kind codes and its real rectangle at zoom 1.0. A walk that goes through the table reads
// the components themselves only for those it wants, and only the fields the table does not hold; on a
// large page the components lie scattered over the heap, each several cache lines long.
//
// The table is a snapshot: its owner names what it was built from (the list's version, the drawing objects'
// geometry generation, the page settings a rectangle depends on) and rebuilds it when any of that differs.
// Kind codes raise the geometry generation when they change, so they are held for every entry. A rectangle
// is held only for the entries the owner's rule watches (those whose extent depends on nothing else); the
// others are measured afresh by every call. Flags (deleted, visible, layer) raise no signal and are never
// held: a walk reads them from the component.

#include "platform/ui/gdi/types.h"

#include <cstdint>
#include <functional>
#include <vector>

class CCompBase;

class ComponentExtentTable {
public:
    struct Source {
        uint64_t listVersion = 0;
        uint64_t geometry = 0;
        int settings = 0;
        bool operator==(const Source&) const = default;
    };

    struct Entry {
        vexa::ui::CRect extent; // the real rectangle at zoom 1.0 when watched
        CCompBase* comp = nullptr;
        int16_t baseType = 0;
        int16_t type = 0;
        // A plain label's value kind (its setter raises the generation too).
        int16_t labelKind = 0;
        bool watched = false;
        // The component is exactly a label (no subclass) under its own kind codes, so a walk may treat it as
        // one without a cast.
        bool plainLabel = false;
    };

    // Whether the rectangle of one component is watched, and whether it is a plain label of which kind.
    struct Watch {
        bool watched = false;
        bool plainLabel = false;
        int16_t labelKind = 0;
    };
    using WatchRule = std::function<Watch(CCompBase*)>;

    bool IsBuiltFrom(const Source& source) const { return m_built && m_source == source; }
    // One entry per position of the list as an array (null entries stay null, with kinds 0 and unwatched).
    void Build(const std::vector<CCompBase*>& comps, const Source& source, const WatchRule& rule);
    void clear();
    // Whether a walk that finds the table out of date should build it: not at the first call that finds it
    // so (an operation between two changes walks the components once instead of twice), but when the
    // next call finds the same source, nothing having changed in between.
    bool ShouldBuildFor(const Source& source);

    // Whether some component stands at more than one position (found once per build, when first asked).
    bool HasRepeats() const;
    // For an owner that changed the extents of the held entries itself and knows nothing else changed:
    // measures the entry at the position again (when it is watched), and at the end names the new source.
    void Remeasure(std::size_t at);
    void Restamp(const Source& source) { m_source = source; }

    const std::vector<Entry>& Entries() const { return m_entries; }
    std::size_t size() const { return m_entries.size(); }
    const Entry& operator[](std::size_t at) const { return m_entries[at]; }

    // The entry's real rectangle at zoom 1.0: the one held, else the component's own answer.
    static vexa::ui::CRect ExtentOf(const Entry& entry);

    // Visits, in list order, the entries that want accepts (it reads only the entry). The walk goes by index
    // and reads the size each step, so a visit that makes the owner rebuild the table reads no freed storage.
    template <class Want, class Visit> void ForEachWanted(Want want, Visit visit) const {
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            if (want(m_entries[i]))
                visit(m_entries[i]);
    }

    // Visits, in list order, the entries of the devices and sites (base types 6 and 11), reading only theirs:
    // on a large page the whole table does not stay in the nearest cache. The visit must not change the
    // table.
    template <class Visit> void ForEachDeviceOrSite(Visit visit) const {
        for (std::size_t at : m_devicesAndSites)
            visit(m_entries[at]);
    }

private:
    std::vector<Entry> m_entries;
    std::vector<std::size_t> m_devicesAndSites; // their positions, in list order
    Source m_source;
    bool m_built = false;
    Source m_missed;
    bool m_hasMissed = false;
    mutable int m_repeats = -1; // unknown until asked
};
