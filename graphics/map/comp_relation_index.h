#pragma once
// The relation index of one map page: which components hang on which. It maps main components to their
// labels, components to the link ends attached to them and sites to their member devices, answers lists of
// related components, and makes the dependants of a moved component follow it.
//
// The index never owns components. Deleted components stay indexed until the next full build; the queries
// leave them out unless asked for them. Entries with equal keys keep the order in which they were added.
// Used on the main thread only.

#include "platform/ui/gdi/types.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class CCompBase;
class CCompBus;
class CCompDevice;
class CCompLabel;
class CCompLink;
class CDrawObject;
class CLinkLine;
class CNetMap;

namespace vexa::ui {
class CWnd;
}

class CCompRelation {
public:
    // One link end attached to a component: end 0 is the link's first end, 1 its second.
    struct LINK_INFO {
        CCompLink* link = nullptr;
        int end = 0;
    };

    explicit CCompRelation(CNetMap* map) : m_map(map) {}
    CCompRelation(const CCompRelation&) = delete;
    CCompRelation& operator=(const CCompRelation&) = delete;

    // ---- building
    // Null: empties the index and indexes every component of the page. A set: adds the entries of the
    // page's components that are in it, in list order, to what is there.
    void BuildRelation(const std::set<CDrawObject*>* objects);
    // Adds each switch port of the page (of the set) to the switch its parent id names.
    void BuildL2Relation(const std::set<CDrawObject*>* objects);
    // Forgets everything (the page drops its components).
    void Clear();
    // Each adds one entry when both pointers are set; no duplicate check.
    void AddLabelRelation(CCompLabel* label, CCompBase* main);
    void AddLinkCompRelation(CCompLink* link, CCompBase* comp, int end);
    // Files the link's end under comp unless that end is filed there already: for an end glued again to
    // another component.
    void AttachLinkEnd(CCompLink* link, CCompBase* comp, int end);
    void AddBusRelation(CCompBase* bus, CCompBase* parent);
    void AddBusRelationFromSub(CCompBase* bus, CCompBase* sub);
    // Appends the device to the site's members unless it is already one.
    void AddSiteGroupDeviceRelation(CCompDevice* device, CCompBase* site);
    // Appends a text box (61) or note box (65); other components are ignored.
    void AddCompText(CCompBase* comp);

    // ---- queries: each appends to out; deleted related components only when withDeleted
    void GetLabelByParentComp(CCompBase* main, std::vector<CCompBase*>& out, bool withDeleted) const;
    void GetLabelByParentComp(CCompBase* main, std::vector<CCompLabel*>& out, bool withDeleted) const;
    // Only link lines (type 59).
    void GetLinkLineByDevice(CCompBase* comp, std::set<CCompBase*>& out, bool withDeleted) const;
    // The components the link is attached to.
    void GetDevicesByLinkLine(CCompBase* link, std::set<CCompBase*>& out, bool withDeleted) const;
    void GetBusByParentComp(CCompBase* parent, std::vector<CCompBase*>& out, bool withDeleted) const;
    // The buses (not deleted) connecting comp, each with the index it gives comp's id (-1: not listed).
    void GetBusLineByHost(CCompBase* comp, std::vector<CCompBus*>& buses, std::vector<int>& indexes) const;
    // Nothing for a component that is not a site (type 74).
    void GetDevicesByGroupSite(CCompBase* site, std::vector<CCompDevice*>& out, bool withDeleted) const;
    // The link ends attached to comp; nothing when comp is deleted.
    void FindRelation(CCompBase* comp, std::vector<LINK_INFO>& out) const;
    // Every link with an end attached to comp, deleted ones and deleted comp included, once per end.
    void GetLinksAttachedTo(CCompBase* comp, std::vector<CCompBase*>& out) const;
    // Empties out, then (for a device name the page knows) appends the note boxes pointing at that device.
    void GetMirelsByDevice(const std::string& deviceName, std::vector<CCompBase*>& out) const;

    // ---- moving dependants
    // Moves what points at the component by delta and answers the screen area to repaint.
    vexa::ui::CRect OffsetLinkPoint(CCompBase* comp, vexa::ui::CSize delta, double zoom);
    // Moves the labels of main by a screen delta at the page's zoom (own offset: by (ox, oy) page units)
    // and repaints them in a scroll view.
    void MoveLabel(CCompBase* main, vexa::ui::CWnd* wnd, int dx, int dy, bool skipSelected, bool ownOffset,
                   int ox, int oy);
    // Re-places the labels of a link line along the end they belong to after an end moved (end -1: none
    // in particular).
    void MoveLabelOfLink(CLinkLine* link, vexa::ui::CWnd* wnd, int end, int dx, int dy, double zoom,
                         bool invalidatePolygons);
    // Puts the link ends attached to main on its glue points and re-places their labels; moves the buses
    // hosted by main (with what they connect and their labels) to its centre, and puts main's connection
    // point on the buses connecting it at its centre. A switch port's bus re-places its labels.
    void FollowMainComp(CCompBase* main, double zoom, vexa::ui::CWnd* wnd, bool invalidatePolygons);

private:
    // Values by component, in the order added, with no allocation per entry or key: a page's full build adds
    // hundreds of thousands. The entries sit in one array, chained per key; an open-addressing table (at most
    // half full) leads from a key to its chain. Adding during a walk of a chain is safe: the walk reads each
    // entry by index and hands out copies.
    template <class V> class RelationChains {
        static constexpr uint32_t kEnd = UINT32_MAX;
        struct Entry {
            V value;
            uint32_t next;
        };
        struct Slot {
            const CCompBase* key = nullptr;
            uint32_t first = kEnd, last = kEnd;
        };

    public:
        class Iterator {
        public:
            Iterator(const RelationChains* owner, uint32_t at) : m_owner(owner), m_at(at) {}
            V operator*() const { return m_owner->m_entries[m_at].value; }
            Iterator& operator++() {
                m_at = m_owner->m_entries[m_at].next;
                return *this;
            }
            bool operator!=(const Iterator& other) const { return m_at != other.m_at; }

        private:
            const RelationChains* m_owner;
            uint32_t m_at;
        };
        struct Range {
            Iterator first, last;
            Iterator begin() const { return first; }
            Iterator end() const { return last; }
        };

        void Add(const CCompBase* key, const V& value) {
            if (!key)
                return;
            if (2 * (m_keys + 1) > m_slots.size())
                Rehash(m_slots.empty() ? 16 : 2 * m_slots.size());
            const auto at = static_cast<uint32_t>(m_entries.size());
            m_entries.push_back(Entry{value, kEnd});
            Slot& slot = m_slots[Probe(key)];
            if (slot.key) {
                m_entries[slot.last].next = at;
                slot.last = at;
            } else {
                slot = Slot{key, at, at};
                ++m_keys;
            }
        }
        // The entries of key, oldest first.
        Range Of(const CCompBase* key) const {
            if (!key || m_slots.empty())
                return {{this, kEnd}, {this, kEnd}};
            return {{this, m_slots[Probe(key)].first}, {this, kEnd}};
        }
        void clear() {
            m_entries.clear();
            m_slots.clear();
            m_keys = 0;
        }

    private:
        std::size_t Home(const CCompBase* key) const {
            return (((reinterpret_cast<uintptr_t>(key) >> 4) * 0x9E3779B97F4A7C15ull) >> 20) &
                   (m_slots.size() - 1);
        }
        std::size_t Probe(const CCompBase* key) const {
            const std::size_t mask = m_slots.size() - 1;
            std::size_t i = Home(key);
            while (m_slots[i].key && m_slots[i].key != key)
                i = (i + 1) & mask;
            return i;
        }
        void Rehash(std::size_t size) {
            std::vector<Slot> old(size);
            old.swap(m_slots);
            for (const Slot& slot : old)
                if (slot.key)
                    m_slots[Probe(slot.key)] = slot;
        }

        std::vector<Entry> m_entries;
        std::vector<Slot> m_slots; // a power of two in size
        std::size_t m_keys = 0;
    };

    // Indexes one component of the page.
    void AddComponent(CCompBase* comp);
    void AddBus(CCompBus* bus);
    void FollowAsBusHost(CCompBase* main, double zoom, vexa::ui::CWnd* wnd);
    void FollowAsBusMember(CCompBase* main, double zoom, vexa::ui::CWnd* wnd, bool invalidatePolygons);
    // Lays the labels of the bus along its line, from its start toward its end.
    void PlaceBusLabels(CCompBus* bus, vexa::ui::CWnd* wnd, bool invalidatePolygons);

    RelationChains<CCompLabel*> m_labels;
    RelationChains<LINK_INFO> m_links;
    // The same attachments by link, so that a link's components are found without a walk of all links.
    RelationChains<CCompBase*> m_compsByLink;
    RelationChains<CCompBase*> m_busesByParent;
    RelationChains<CCompBase*> m_busesBySub;
    // Text boxes and note boxes, in the order added.
    std::vector<CCompBase*> m_texts;
    std::map<CCompBase*, std::vector<CCompDevice*>> m_siteGroups;
    CNetMap* m_map;
};
