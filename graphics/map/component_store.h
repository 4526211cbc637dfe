#pragma once
// The page's store of components: the list in drawing order (head at the bottom) and what the page looks
// components up by, kept current by the store's own operations and by what the components tell it.
//   - the id index: object id -> the components holding it;
//   - the order: a key per component that sorts as the list does, so that any set of components can be put
//     into list order without walking the list;
//   - kind lists: buses, illustrative links, note boxes, sites, tables, links, labels, free labels, devices
//     and sites,
//     and link lines by link type, each in list order;
//   - one spatial index: the extents at zoom 1.0 filed in square cells, updated as each component is added,
//     removed or moved, and moved as a whole with the page's content. The cells come in levels, each 16
//     times as wide as the one below; a box is filed in the finest level where it covers few cells, so a
//     large box is met only by queries near it. Devices and sites have cells of their own, which the
//     free-place search asks without meeting the rest. Components whose extent has inputs nobody reports (or
//     that a query must always meet) are kept aside and met by every query.
// The list tells the store of every insertion and removal; the store sets itself as the owner of each
// component it holds, and each component tells it of its own changes. Every change also reaches the page's
// change listener, unless the page has muted it for a pass that changes its own labels.

#include "graphics/drawing/draw_object_owner.h"
#include "graphics/map/component_list.h"
#include "platform/ui/gdi/types.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory_resource>
#include <set>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class CCompBase;

// How a page files one component in the spatial index: under rect (at zoom 1.0, a box that holds its extent
// at every zoom, scaled), or aside. A label also names the id of the component it hangs on.
// extent: the component's real rectangle at zoom 1.0 when exact, that is when the component tells the store
// of every change of it; the store then answers it without asking the component.
struct ComponentFiling {
    bool aside = true;
    vexa::ui::CRect rect;
    bool hasParent = false;
    int parentId = 0;
    bool exact = false;
    vexa::ui::CRect extent;
    // The box holds the extent of the component it hangs on, so it is filed again when that one moves.
    bool followsParent = false;
    // A link: the ids of the components its two ends are tied to.
    bool hasEnds = false;
    uint32_t ends[2] = {0, 0};
};

class ComponentStore final : public IDrawObjectOwner, private CComponentList::Observer {
public:
    using Filing = ComponentFiling;
    using FilingRule = std::function<Filing(CCompBase*)>;

    ComponentStore();
    ~ComponentStore();
    ComponentStore(const ComponentStore&) = delete;
    ComponentStore& operator=(const ComponentStore&) = delete;

    // The page's rule; components are filed again by it.
    void SetFilingRule(FilingRule rule);
    // Called at every change of the list or of a component, unless muted.
    void SetChangeListener(std::function<void()> listener) { m_listener = std::move(listener); }
    // While muted, changes still update the indexes but do not reach the listener.
    void SetMuted(bool muted) { m_muted = muted; }
    // Files every component again, for a change of a page setting the rule reads.
    void RefileAll();
    // Drops every record and index without telling the components, for a page about to delete them all:
    // what they tell the store or the list asks of them afterwards is ignored. Much cheaper than letting each
    // go, since no component is visited.
    void ForgetAll();
    // Moves every component by the offset through move(comp), once per component held (however often it is
    // listed), in list order, then files them all at once: a filed box moves with its extent where the extent
    // moved by the offset, and is filed again by the rule where it did not. The change listener is called
    // once. move(comp) must not change what comp hangs on.
    void ShiftAll(vexa::ui::CSize offset, const std::function<void(CCompBase*)>& move);

    // Gives back the room the store's tables grew into beyond the components held, for a reader that has
    // added a whole page.
    void Compact();

    CComponentList& List() { return m_list; }
    const CComponentList& List() const { return m_list; }
    // The list as one array, gathered again after the list changed.
    const std::vector<CCompBase*>& Array();

    // ---- ids
    // The first component with that id in list order, skipping deleted ones unless includeDeleted.
    CCompBase* FindById(uint32_t id, bool includeDeleted) const;
    // The same among those of the type.
    CCompBase* FindById(uint32_t id, bool includeDeleted, int16_t type) const;

    // ---- order
    bool Contains(const CCompBase* comp) const;
    // Sorts the components into list order, dropping repeats and components the store does not hold.
    void SortByOrder(std::vector<CCompBase*>& comps) const;
    // Whether a comes before b in the list (both held).
    bool Before(const CCompBase* a, const CCompBase* b) const;

    // ---- kind lists, in list order
    // FreeLabel: the labels (type 55) that hang on no component (no parent component set).
    enum class Kind { Bus, Illustrative, NoteBox, Site, Table, Link, Label, FreeLabel, DeviceOrSite, Count };
    const std::vector<CCompBase*>& OfKind(Kind kind);
    // The link lines (type 59) of that link type, deleted ones included.
    const std::vector<CCompBase*>& LinkLines(int linkType);

    // ---- the spatial index (zoom 1.0)
    // The components whose filed box may meet area (touching edges count; some that do not may come too)
    // and those kept aside, in list order, each once.
    void Query(const vexa::ui::CRect& area, std::vector<CCompBase*>& out) const;
    // The same for several areas, without those kept aside.
    void QueryFiled(const std::vector<vexa::ui::CRect>& areas, std::vector<CCompBase*>& out) const;
    // The first of the components Query(area) answers, from the end of the list back, for which
    // accept(comp) holds; those before it in the list are not asked. Null: none. accept may change the
    // store.
    template <class Accept> CCompBase* Topmost(const vexa::ui::CRect& area, Accept accept) const;
    // Appends the labels that name id as the component they hang on, in no order.
    void AppendChildren(int id, std::vector<CCompBase*>& out) const;
    // Appends the links with an end tied to id, in no order; one tied to it at both ends comes twice.
    void AppendLinksEndingAt(uint32_t id, std::vector<CCompBase*>& out) const;
    // The components kept aside, in list order.
    const std::vector<CCompBase*>& Aside() const;
    // Whether a component of the kind other than except, not deleted, has a real rectangle at zoom 1.0 that
    // holds point (left and top inclusive, right and bottom exclusive). Asks the point's cell in each level
    // and those of the kind kept aside.
    bool AnyOfKindAt(Kind kind, vexa::ui::CPoint point, const CCompBase* except) const;

    // Visits every component held, in no particular order, with its real rectangle at zoom 1.0 (kept by the
    // store where the component tells it of every change, else asked) and its type. visit(comp, extent,
    // type) must not change the store.
    template <class Visit> void ForEachExtent(Visit visit) const;
    // The real rectangle at zoom 1.0 of a component held, as ForEachExtent gives it.
    vexa::ui::CRect ExtentOf(CCompBase* comp) const;

    // Whether every non-empty real rectangle at zoom 1.0 held lies inside area, edges included. Those kept
    // exact are checked through one box that holds them all, made tight again only where it was loosened
    // since (an extent on its edge moved or went); the others are asked.
    bool ExtentsInside(const vexa::ui::CRect& area);

    // Whether any extent or the list changed since the flag was last cleared (a walk that follows a query
    // answer clears it before and reads it after each visit).
    bool ExtentsTouched() const { return m_extentsTouched; }
    void ClearExtentsTouched() { m_extentsTouched = false; }

    // ---- IDrawObjectOwner
    void OnExtentChanged(CDrawObject* object) override;
    void OnKindChanged(CDrawObject* object) override;
    void OnStateChanged(CDrawObject* object) override;
    // Nothing is filed by the selected or deleted flag: only the change listener hears of it.
    void OnFlagChanged(CDrawObject* object) override;
    void OnIdChanged(CDrawObject* object) override;

private:
    static constexpr uint32_t kNoSlot = UINT32_MAX;
    struct Record {
        CCompBase* comp = nullptr;
        uint64_t order = 0;
        int listed = 0; // entries of the list holding it
        uint32_t id = 0;
        // What the kind lists hold it under.
        uint32_t kinds = 0;
        int linkType = 0;
        bool isLinkLine = false;
        // Where the spatial index holds it: the cells x0..x1, y0..y1 of a level, or aside.
        bool filed = false, aside = false;
        uint64_t filing = 0; // the filing its cell entries name
        int grid = 0;        // the group's level, in m_cells
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        // The filed box, normalised and relative to the origin: a query passes over entries whose box misses
        // its area.
        vexa::ui::CRect box;
        // Kept aside: the kinds whose aside lists hold it.
        uint32_t asideKinds = 0;
        bool hasParent = false;
        int parentId = 0;
        bool followsParent = false;
        uint32_t slot = 0; // in m_records and m_extents
        // The slot of the next component filed under the same id, or kNoSlot.
        uint32_t sameId = kNoSlot;
        // With a parent: the slot of the next component filed under the same parent id, or kNoSlot.
        uint32_t sameParent = kNoSlot;
        // A link: the ids its ends are filed under, and the next link filed under the same id at that end.
        bool hasEnds = false;
        uint32_t ends[2] = {0, 0};
        uint32_t sameEnd0 = kNoSlot, sameEnd1 = kNoSlot;
        // Whether the rule keeps it aside, as last filed.
        bool ruleAside = true;
    };
    // The extents, one slot per component held, packed so that a walk over all of them reads little memory.
    // An exact extent is held relative to the origin, as the boxes are.
    struct ExtentSlot {
        vexa::ui::CRect extent;
        CCompBase* comp = nullptr; // null: a free slot
        int16_t type = 0;
        bool exact = false;
    };
    // A list in list order: entries keyed by the order, mostly appended in order; sorted, and removed
    // entries dropped, when next read.
    class OrderedList {
    public:
        void Add(uint64_t order, CCompBase* comp);
        void Remove(uint64_t order, CCompBase* comp);
        bool Empty() const { return m_items.size() == m_dead; }
        const std::vector<CCompBase*>& Array() const;

    private:
        void Sort() const;
        mutable std::vector<std::pair<uint64_t, CCompBase*>> m_items; // null: removed
        mutable std::size_t m_dead = 0;
        mutable bool m_sorted = true;
        mutable std::vector<CCompBase*> m_array;
        mutable bool m_stale = false;
    };

    // ---- CComponentList::Observer
    void OnInserted(CComponentList::const_iterator at) override;
    void OnErasing(CComponentList::const_iterator at) override;
    void OnCleared() override;

    // The first component with that id in list order for which accept(comp) holds.
    template <class Accept> CCompBase* FirstWithId(uint32_t id, bool includeDeleted, Accept accept) const;
    Record* Find(const CDrawObject* object);
    const Record* Find(const CDrawObject* object) const;
    void Changed();
    // The key between the neighbours of the entry at; 0 when none is left.
    uint64_t OrderKeyAt(CComponentList::const_iterator at);
    void Renumber();
    void FileKinds(Record& r);
    void UnfileKinds(Record& r);
    void FileIndex(Record& r);
    void FileIndex(Record& r, const Filing& filing);
    void FileParent(Record& r, const Filing& filing);
    void UnfileParent(Record& r);
    void FileEnds(Record& r, const Filing& filing);
    void UnfileEnds(Record& r);
    // The grid (group and level) and cells the filing of r files under; false: it is kept aside.
    static bool CellsOf(const Record& r, const Filing& filing, int& grid, int& x0, int& y0, int& x1, int& y1);
    void FileCells(Record& r, const Filing& filing);
    void UnfileCells(Record& r);
    // Puts a component kept aside under the aside lists of its present kinds.
    void SetAsideKinds(Record& r);
    void UnfileIndex(Record& r);
    void FileId(Record& r);
    void UnfileId(Record& r);
    void Refile(Record& r);
    // Checks a component that moved with the whole page but cannot tell that its move was whole, whose box,
    // cells and extent stay as they are relative to the origin; false where it did not move by the offset,
    // and was filed again by the rule.
    bool FileShifted(CCompBase* comp, uint32_t slot);
    // The rule's filing, its box and extent made relative to the origin; aside unless exact.
    Filing Rule(CCompBase* comp) const;
    // A box or extent held relative to the origin, where it lies on the page. Inline: the extent walk asks it
    // of every exact extent.
    vexa::ui::CRect Absolute(vexa::ui::CRect held) const {
        held.OffsetRect(m_origin.cx, m_origin.cy);
        return held;
    }
    // Files every component held again, from an empty index.
    void RebuildIndex();
    void SetFollowsParent(Record& r, bool follows);
    // Files the labels hanging on the component again: all, or those whose box holds its extent.
    void RefileChildren(const Record& r, bool all);
    void Release(Record& r);

    CComponentList m_list;
    // By slot, the slot each component is given as its owner's; a null comp: a free slot.
    std::vector<Record> m_records;
    // Chains of slots by id: the head of each id's chain, and the rest through a link field of the records.
    // Ids are mostly small and dense, so heads are looked up by position in a table (kNoSlot: none); an id
    // too far beyond the slots held to grow the table to goes to a map. An id is in one of them.
    class SlotChains {
    public:
        // Chains through the records' field link. With firstAhead, each chain's head is its record first in
        // list order; otherwise the one filed last.
        explicit SlotChains(uint32_t Record::*link, bool firstAhead = false)
            : m_link(link), m_firstAhead(firstAhead) {}
        // Puts slot at the head of id's chain, or (firstAhead) second where it comes after the head.
        void Push(std::vector<Record>& records, uint32_t id, uint32_t slot);
        // Takes slot out of id's chain, if it is there.
        void Remove(std::vector<Record>& records, uint32_t id, uint32_t slot);
        // Visits the records chained under id, the head first.
        template <class Visit>
        void ForEach(const std::vector<Record>& records, uint32_t id, Visit visit) const {
            const uint32_t* head = Head(id);
            for (uint32_t at = head ? *head : kNoSlot; at != kNoSlot; at = records[at].*m_link)
                visit(records[at]);
        }
        // The head of id's chain, or kNoSlot.
        uint32_t First(uint32_t id) const {
            const uint32_t* head = Head(id);
            return head ? *head : kNoSlot;
        }
        void Clear();

    private:
        uint32_t* Head(uint32_t id);
        const uint32_t* Head(uint32_t id) const;
        // Moves the chain's record first in list order to its head.
        void BringFirstAhead(std::vector<Record>& records, uint32_t& head);

        uint32_t Record::*m_link;
        bool m_firstAhead;
        std::vector<uint32_t> m_table;
        std::unordered_map<uint32_t, uint32_t> m_far;
    };
    // The components by id, through Record::sameId, the first in list order ahead: a lookup by id, and a
    // page of many components sharing one, need not walk the rest.
    SlotChains m_ids{&Record::sameId, true};
    OrderedList m_kinds[static_cast<int>(Kind::Count)];
    std::map<int, OrderedList> m_linkLines;
    // The grids: per group (devices and sites, the rest) and level, cells of 2^(kShift + level * kLevelStep)
    // units, keyed by their column and row; group g's level l is m_cells[g * kLevels + l].
    // A cell's entries name the filing they belong to; an entry whose component was filed again since (or
    // let go) is dead, skipped by queries and dropped once the dead are half the cell.
    // The component is read from the slot's record, which a query reads for the box anyway.
    struct CellEntry {
        uint32_t slot;
        uint64_t filing;
    };
    struct Cell {
        using allocator_type = std::pmr::polymorphic_allocator<>;
        Cell() = default;
        explicit Cell(const allocator_type& a) : entries(a) {}
        Cell(const Cell& o, const allocator_type& a) : entries(o.entries, a), dead(o.dead) {}
        Cell(Cell&& o, const allocator_type& a) : entries(std::move(o.entries), a), dead(o.dead) {}
        std::pmr::vector<CellEntry> entries;
        std::size_t dead = 0;
    };
    bool IsLive(const CellEntry& entry) const;
    // A component with its order key.
    using Keyed = std::pair<uint64_t, CCompBase*>;
    // Appends the live entries whose box meets area (edges touching), in no order, repeats included.
    void CollectFiled(const vexa::ui::CRect& area, std::vector<Keyed>& out) const;
    // The same for the entries of one cell; area normalised.
    void CollectCell(const Cell& cell, const vexa::ui::CRect& area, std::vector<Keyed>& out) const;
    // Sorts by key and drops repeats: a component met in several cells comes once.
    static void SortOnce(std::vector<Keyed>& keyed);
    // The components in order of their keys, each once.
    static void PutInOrder(std::vector<Keyed>& keyed, std::vector<CCompBase*>& out);
    // Appends what Query(area) answers, in no order, repeats included.
    void CollectAll(const vexa::ui::CRect& area, std::vector<Keyed>& out) const;
    static constexpr int kLevels = 7, kGroups = 2;
    // The cells take their memory from the store's own pool, so that filing a component does not place small
    // blocks between the components themselves: a walk over every component then reads them close together.
    std::pmr::unsynchronized_pool_resource m_cellPool;
    std::vector<std::pmr::unordered_map<uint64_t, Cell>> m_cells;
    uint64_t m_nextFiling = 1;
    OrderedList m_aside;
    // Those kept aside, by kind.
    OrderedList m_asideOf[static_cast<int>(Kind::Count)];
    // The labels by the id of the component they hang on, through Record::sameParent.
    SlotChains m_children{&Record::sameParent};
    // The links by the id their first end is tied to, through Record::sameEnd0, and by their second end's.
    SlotChains m_ends0{&Record::sameEnd0}, m_ends1{&Record::sameEnd1};
    std::vector<CCompBase*> m_array;
    bool m_arrayStale = true;
    std::vector<ExtentSlot> m_extents;
    std::vector<uint32_t> m_freeSlots;
    FilingRule m_rule;
    std::function<void()> m_listener;
    bool m_muted = false;
    bool m_extentsTouched = false;
    // Refiling a component's children refiles no further.
    bool m_refilingChildren = false;
    // Where the page's content has been shifted to since the store began: the boxes, and the cells they are
    // filed in, are held relative to it, so that a shift of the whole page leaves them as they are.
    vexa::ui::CSize m_origin{0, 0};
    // Inside ShiftAll: the listener waits, the component moving is checked after its move, and those told of
    // otherwise meanwhile (by slot) are filed once all moved.
    bool m_shifting = false;
    const CDrawObject* m_moving = nullptr;
    std::vector<uint32_t> m_shiftedOtherwise;
    // Components filed with followsParent.
    std::size_t m_followers = 0;
    // Components listed more than once.
    std::size_t m_repeated = 0;
    // A box holding every non-empty exact extent, relative to the origin (none while m_boundEmpty), and
    // whether an extent that lay on its edge has moved or gone since it was made tight; the slots whose
    // extent is asked.
    vexa::ui::CRect m_bound;
    bool m_boundEmpty = true;
    bool m_boundLoose = false;
    std::unordered_set<uint32_t> m_askedSlots;
    // Keeps the component's extent in its slot, with the box and the asked slots.
    void HoldExtent(const Record& r, const Filing& filing);
    // Forgets the extent of a slot that is let go or filed again.
    void DropExtent(uint32_t slot);
    void Widen(const vexa::ui::CRect& extent);
};

// The real rectangle of a component kept aside is asked of the component, which the header of its class
// declares; the store's source does that.
vexa::ui::CRect ComponentStoreExtentOf(CCompBase* comp);

template <class Accept> CCompBase* ComponentStore::Topmost(const vexa::ui::CRect& area, Accept accept) const {
    // Room for what a click usually meets, so that one allocation serves.
    std::vector<Keyed> keyed;
    keyed.reserve(64);
    CollectAll(area, keyed);
    SortOnce(keyed);
    for (auto it = keyed.rbegin(); it != keyed.rend(); ++it)
        if (accept(it->second))
            return it->second;
    return nullptr;
}

template <class Visit> void ComponentStore::ForEachExtent(Visit visit) const {
    for (const ExtentSlot& slot : m_extents)
        if (slot.comp)
            visit(slot.comp, slot.exact ? Absolute(slot.extent) : ComponentStoreExtentOf(slot.comp),
                  slot.type);
}
