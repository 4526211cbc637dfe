#include "graphics/map/component_store.h"

#include "graphics/comp/comp_base.h"
#include "graphics/geometry/geometry_functions.h"
#include "graphics/kinds.h"
#include "graphics/link/link_line.h"
#include "graphics/map/component_list.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_set>
#include <utility>

using vexa::ui::CRect;

namespace {

// Cells of 256 x 256 page units in the finest level, each level's 16 times as wide as the one below; the
// coarsest level's cells hold every box of 32-bit coordinates in at most four.
constexpr int kShift = 8;
constexpr int kLevelStep = 4;
// A box is filed in the finest level where it covers at most this many cells. Each cell covered costs an
// entry, and a long link line across the page covers a row of them: at 16 a line of 5,000 units takes two or
// three cells of the next level instead of twenty of the finest, and a query still meets only lines near it.
constexpr int64_t kMaxCellsPerEntry = 16;
// A new cell makes room for this many entries at once: a cell of a page's busy part holds several, and each
// growth would take a block from the pool and give the last one back.
constexpr std::size_t kCellRoom = 8;
// Order keys of neighbours in a list built by appending lie this far apart.
constexpr uint64_t kOrderGap = uint64_t{1} << 20;
constexpr uint64_t kFirstOrder = uint64_t{1} << 62;

uint64_t CellKey(int x, int y) {
    return (uint64_t{static_cast<uint32_t>(x)} << 32) | static_cast<uint32_t>(y);
}

// The cells of a level a box covers, edges included.
void CellRange(const CRect& r, int level, int& x0, int& y0, int& x1, int& y1) {
    CRect n = r;
    n.NormalizeRect();
    const int shift = kShift + level * kLevelStep;
    const auto cell = [shift](int v) { return static_cast<int>(int64_t{v} >> shift); };
    x0 = cell(n.left), y0 = cell(n.top), x1 = cell(n.right), y1 = cell(n.bottom);
}

int64_t CellCount(int x0, int y0, int x1, int y1) {
    return (int64_t{x1} - x0 + 1) * (int64_t{y1} - y0 + 1);
}

// Whether adding the offset to the rectangle stays far from the ends of the int range.
bool ShiftStaysInRange(const CRect& r, vexa::ui::CSize offset) {
    constexpr int kHalf = 1 << 30;
    const auto small = [](int v) { return v > -kHalf && v < kHalf; };
    return small(r.left) && small(r.top) && small(r.right) && small(r.bottom) && small(offset.cx) &&
           small(offset.cy);
}

uint32_t Bit(ComponentStore::Kind kind) {
    return uint32_t{1} << static_cast<int>(kind);
}

// The group of grids a component is filed in: devices and sites (0), the rest (1).
int GroupOf(uint32_t kinds) {
    return kinds & Bit(ComponentStore::Kind::DeviceOrSite) ? 0 : 1;
}

uint32_t KindsOf(const CCompBase* comp) {
    using Kind = ComponentStore::Kind;
    uint32_t kinds = 0;
    switch (comp->GetType()) {
    case Code(CompType::Bus):
        kinds |= Bit(Kind::Bus);
        break;
    case Code(CompType::IllustLink):
        kinds |= Bit(Kind::Illustrative);
        break;
    case Code(CompType::NoteBox):
        kinds |= Bit(Kind::NoteBox);
        break;
    case Code(CompType::Site):
        kinds |= Bit(Kind::Site);
        break;
    case Code(CompType::Table):
        kinds |= Bit(Kind::Table);
        break;
    case Code(CompType::Label):
        kinds |= Bit(Kind::Label);
        if (!comp->GetParentComp())
            kinds |= Bit(Kind::FreeLabel);
        break;
    default:
        break;
    }
    const int16_t base = comp->GetBaseType();
    if (base == Code(BaseType::Link))
        kinds |= Bit(Kind::Link);
    if (base == Code(BaseType::Device) || base == Code(BaseType::LinkObject))
        kinds |= Bit(Kind::DeviceOrSite);
    return kinds;
}

} // namespace

CRect ComponentStoreExtentOf(CCompBase* comp) {
    return comp->GetRealRect(1.0);
}

void ComponentStore::OrderedList::Add(uint64_t order, CCompBase* comp) {
    if (!m_items.empty() && order < m_items.back().first)
        m_sorted = false;
    m_items.emplace_back(order, comp);
    m_stale = true;
}

void ComponentStore::OrderedList::Sort() const {
    if (m_sorted)
        return;
    std::sort(m_items.begin(), m_items.end());
    m_sorted = true;
}

void ComponentStore::OrderedList::Remove(uint64_t order, CCompBase* comp) {
    const std::pair<uint64_t, CCompBase*> item(order, comp);
    if (m_sorted) {
        const auto it = std::lower_bound(m_items.begin(), m_items.end(), item);
        if (it == m_items.end() || *it != item)
            return;
        it->second = nullptr;
    } else {
        // Unsorted entries were appended last: searched from the back.
        const auto it = std::find(m_items.rbegin(), m_items.rend(), item);
        if (it == m_items.rend())
            return;
        it->second = nullptr;
    }
    m_stale = true;
    // Removed entries are dropped once they are half the list.
    if (++m_dead * 2 > m_items.size()) {
        std::erase_if(m_items, [](const auto& item) { return item.second == nullptr; });
        m_dead = 0;
    }
}

const std::vector<CCompBase*>& ComponentStore::OrderedList::Array() const {
    if (m_stale) {
        Sort();
        m_array.clear();
        m_array.reserve(m_items.size() - m_dead);
        for (const auto& [order, comp] : m_items)
            if (comp)
                m_array.push_back(comp);
        m_stale = false;
    }
    return m_array;
}

ComponentStore::ComponentStore() : m_list(this) {
    for (int i = 0; i < kGroups * kLevels; ++i)
        m_cells.emplace_back(&m_cellPool);
}

ComponentStore::~ComponentStore() {
    for (Record& record : m_records)
        if (record.comp)
            record.comp->SetOwner(nullptr);
}

void ComponentStore::Compact() {
    m_records.shrink_to_fit();
    m_extents.shrink_to_fit();
}

void ComponentStore::SetFilingRule(FilingRule rule) {
    m_rule = std::move(rule);
    RefileAll();
}

void ComponentStore::RefileAll() {
    RebuildIndex();
    m_extentsTouched = true;
}

void ComponentStore::ShiftAll(vexa::ui::CSize offset, const std::function<void(CCompBase*)>& move) {
    // The boxes, cells and exact extents are held relative to the origin, which moves with the page: a
    // component that moved by the offset keeps them as they are. A copy of the list: a move may change it.
    // Each component is checked right after its move, while it is at hand; the listener hears of the shift
    // once.
    const std::vector<CCompBase*> comps = Array();
    std::unordered_set<const CCompBase*> repeated; // listed more than once: moved once
    // Near the ends of the range a rectangle stops short of the offset.
    const bool inRange = m_boundEmpty || ShiftStaysInRange(Absolute(m_bound), offset);
    m_origin.cx += offset.cx, m_origin.cy += offset.cy;
    m_shifting = true;
    m_shiftedOtherwise.clear();
    bool allByOffset = true;
    for (CCompBase* comp : comps) {
        if (!comp || comp->GetOwner() != this)
            continue;
        // The record is read only where a component is listed more than once, or its move was not whole.
        const uint32_t slot = comp->GetOwnerSlot();
        if (m_repeated > 0 && m_records[slot].listed > 1 && !repeated.insert(comp).second)
            continue;
        m_moving = comp;
        move(comp);
        m_moving = nullptr;
        // A component moves by the offset as a rule, but not always to the unit (a fraction carried from an
        // earlier move, points off the unit grid, a turned box): unless it can tell that its move was whole,
        // its extent is asked once.
        if (!inRange || !comp->MovedByWholeUnits())
            allByOffset &= FileShifted(comp, slot);
    }
    // What a move changed besides the component moved (a switch moves its ports) is filed by the rule, as is
    // a label whose box holds its parent's extent unless everything moved by the offset.
    allByOffset &= m_shiftedOtherwise.empty();
    for (const uint32_t slot : m_shiftedOtherwise)
        if (Record& record = m_records[slot]; record.comp) {
            Refile(record);
            RefileChildren(record, true);
        }
    if (!allByOffset && m_followers > 0)
        for (Record& record : m_records)
            if (record.comp && record.followsParent)
                Refile(record);
    m_shifting = false;
    m_extentsTouched = true;
    Changed();
}

bool ComponentStore::FileShifted(CCompBase* comp, uint32_t slot) {
    // Only exact extents are filed, and those kept aside are asked at every use.
    const ExtentSlot& held = m_extents[slot];
    if (!held.exact || comp->GetRealRect(1.0) == Absolute(held.extent))
        return true;
    Refile(m_records[slot]);
    return false;
}

const std::vector<CCompBase*>& ComponentStore::Array() {
    if (m_arrayStale) {
        m_array.assign(m_list.begin(), m_list.end());
        m_arrayStale = false;
    }
    return m_array;
}

ComponentStore::Record* ComponentStore::Find(const CDrawObject* object) {
    return const_cast<Record*>(std::as_const(*this).Find(object));
}

// A component forgotten by ForgetAll still names the store, with a slot that is gone or taken by another.
const ComponentStore::Record* ComponentStore::Find(const CDrawObject* object) const {
    if (!object || object->GetOwner() != this)
        return nullptr;
    const uint32_t slot = object->GetOwnerSlot();
    return slot < m_records.size() && m_records[slot].comp == object ? &m_records[slot] : nullptr;
}

void ComponentStore::Changed() {
    if (!m_muted && !m_shifting && m_listener)
        m_listener();
}

// ---- the list

uint64_t ComponentStore::OrderKeyAt(CComponentList::const_iterator at) {
    // The neighbours' keys; entries not held yet (null ones) are passed over.
    const Record* prev = nullptr;
    for (auto it = at; it != m_list.begin() && !prev;) {
        --it;
        if (*it)
            prev = Find(*it);
    }
    const Record* next = nullptr;
    for (auto it = std::next(at); it != m_list.end() && !next; ++it)
        if (*it)
            next = Find(*it);
    if (!prev && !next)
        return kFirstOrder;
    if (!next)
        return prev->order + kOrderGap;
    if (!prev)
        return next->order > kOrderGap ? next->order - kOrderGap : next->order / 2;
    const uint64_t key = prev->order + (next->order - prev->order) / 2;
    return key > prev->order ? key : 0;
}

void ComponentStore::Renumber() {
    // The keys' gaps ran out between two neighbours: every held component gets a key anew, in list order.
    for (OrderedList& list : m_kinds)
        list = {};
    m_linkLines.clear();
    m_aside = {};
    for (OrderedList& list : m_asideOf)
        list = {};
    for (Record& record : m_records)
        record.order = 0;
    uint64_t order = kFirstOrder;
    for (CCompBase* comp : m_list) {
        Record* r = comp ? Find(comp) : nullptr;
        if (!r || r->order != 0)
            continue; // a repeated entry keeps the key of its first
        r->order = order;
        order += kOrderGap;
    }
    for (Record& record : m_records) {
        if (!record.comp)
            continue;
        record.kinds = 0;
        record.isLinkLine = false;
        FileKinds(record);
        if (record.aside) {
            m_aside.Add(record.order, record.comp);
            record.asideKinds = 0;
            SetAsideKinds(record);
        }
    }
}

void ComponentStore::OnInserted(CComponentList::const_iterator at) {
    m_arrayStale = true;
    m_extentsTouched = true;
    CCompBase* comp = *at;
    if (!comp)
        return;
    if (Record* held = Find(comp)) {
        // Listed twice: it keeps the place of its first entry.
        if (++held->listed == 2)
            ++m_repeated;
        Changed();
        return;
    }
    uint64_t order = OrderKeyAt(at);
    uint32_t slot;
    if (!m_freeSlots.empty()) {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
        m_records[slot] = Record{};
    } else {
        slot = static_cast<uint32_t>(m_records.size());
        m_records.emplace_back();
        m_extents.emplace_back();
    }
    Record& r = m_records[slot];
    r.comp = comp;
    r.listed = 1;
    r.slot = slot;
    comp->SetOwner(this, slot);
    // No key left between the neighbours: number them all again, this one included.
    if (order == 0) {
        r.order = 0;
        Renumber();
    } else {
        r.order = order;
        FileKinds(r);
    }
    FileId(r);
    FileIndex(r);
    // Labels added before the component they hang on may now follow it. They hang on the first component
    // with that id, so one more with the same id after it leaves them as they are.
    if (m_ids.First(r.id) == r.slot)
        RefileChildren(r, true);
    Changed();
}

void ComponentStore::OnErasing(CComponentList::const_iterator at) {
    m_arrayStale = true;
    m_extentsTouched = true;
    CCompBase* comp = *at;
    Record* r = comp ? Find(comp) : nullptr;
    if (!r)
        return;
    if (--r->listed == 0)
        Release(*r);
    else if (r->listed == 1)
        --m_repeated;
    Changed();
}

void ComponentStore::OnCleared() {
    for (Record& record : m_records)
        if (record.comp)
            record.comp->SetOwner(nullptr);
    ForgetAll();
}

void ComponentStore::ForgetAll() {
    m_records.clear();
    m_ids.Clear();
    for (OrderedList& list : m_kinds)
        list = {};
    m_linkLines.clear();
    for (auto& cells : m_cells)
        cells.clear();
    m_aside = {};
    for (OrderedList& list : m_asideOf)
        list = {};
    m_children.Clear();
    m_ends0.Clear();
    m_ends1.Clear();
    m_array.clear();
    m_arrayStale = true;
    m_extents.clear();
    m_freeSlots.clear();
    m_bound = {};
    m_boundEmpty = true;
    m_boundLoose = false;
    m_askedSlots.clear();
    m_followers = 0;
    m_repeated = 0;
    m_extentsTouched = true;
    Changed();
}

void ComponentStore::Release(Record& r) {
    UnfileKinds(r);
    UnfileId(r);
    UnfileIndex(r);
    SetFollowsParent(r, false);
    DropExtent(r.slot);
    m_extents[r.slot] = {};
    m_freeSlots.push_back(r.slot);
    r.comp->SetOwner(nullptr);
    r.comp = nullptr;
}

// ---- ids

uint32_t* ComponentStore::SlotChains::Head(uint32_t id) {
    return const_cast<uint32_t*>(std::as_const(*this).Head(id));
}

const uint32_t* ComponentStore::SlotChains::Head(uint32_t id) const {
    if (id < m_table.size() && m_table[id] != kNoSlot)
        return &m_table[id];
    if (m_far.empty())
        return nullptr;
    const auto it = m_far.find(id);
    return it == m_far.end() ? nullptr : &it->second;
}

void ComponentStore::SlotChains::Push(std::vector<Record>& records, uint32_t id, uint32_t slot) {
    records[slot].*m_link = kNoSlot;
    if (uint32_t* head = Head(id)) {
        uint32_t& before =
            m_firstAhead && records[*head].order < records[slot].order ? records[*head].*m_link : *head;
        records[slot].*m_link = before;
        before = slot;
        return;
    }
    // The table reaches twice the slots held, and some to start with: a page's own ids, each one above its
    // highest, stay within it, while a large id a file carries goes to the map rather than grow the table.
    const std::size_t reach = 2 * records.size() + 1024;
    if (id < std::max(m_table.size(), reach)) {
        if (id >= m_table.size())
            m_table.resize(std::max<std::size_t>(2 * m_table.size(), std::size_t{id} + 1), kNoSlot);
        m_table[id] = slot;
    } else {
        m_far.emplace(id, slot);
    }
}

void ComponentStore::SlotChains::Remove(std::vector<Record>& records, uint32_t id, uint32_t slot) {
    uint32_t* head = Head(id);
    if (!head)
        return;
    const uint32_t next = records[slot].*m_link;
    if (*head == slot) {
        if (next != kNoSlot) {
            *head = next;
            if (m_firstAhead)
                BringFirstAhead(records, *head);
        } else if (id < m_table.size() && m_table[id] == slot)
            m_table[id] = kNoSlot;
        else
            m_far.erase(id);
    } else {
        for (uint32_t at = *head; at != kNoSlot; at = records[at].*m_link)
            if (records[at].*m_link == slot) {
                records[at].*m_link = next;
                break;
            }
    }
    records[slot].*m_link = kNoSlot;
}

void ComponentStore::SlotChains::BringFirstAhead(std::vector<Record>& records, uint32_t& head) {
    uint32_t before = kNoSlot, first = head;
    for (uint32_t at = head, prev = kNoSlot; at != kNoSlot; prev = at, at = records[at].*m_link)
        if (records[at].order < records[first].order)
            first = at, before = prev;
    if (first == head)
        return;
    records[before].*m_link = records[first].*m_link;
    records[first].*m_link = head;
    head = first;
}

void ComponentStore::SlotChains::Clear() {
    m_table.clear();
    m_far.clear();
}

void ComponentStore::FileId(Record& r) {
    r.id = r.comp->GetObjectID();
    m_ids.Push(m_records, r.id, r.slot);
}

void ComponentStore::UnfileId(Record& r) {
    m_ids.Remove(m_records, r.id, r.slot);
}

template <class Accept>
CCompBase* ComponentStore::FirstWithId(uint32_t id, bool includeDeleted, Accept accept) const {
    // The chain's head comes first in list order: when it is taken, the rest need not be asked.
    const uint32_t head = m_ids.First(id);
    if (head == kNoSlot)
        return nullptr;
    if (CCompBase* comp = m_records[head].comp; (includeDeleted || !comp->IsDeleted()) && accept(comp))
        return comp;
    const Record* first = nullptr;
    m_ids.ForEach(m_records, id, [&](const Record& r) {
        if ((includeDeleted || !r.comp->IsDeleted()) && (!first || r.order < first->order) && accept(r.comp))
            first = &r;
    });
    return first ? first->comp : nullptr;
}

CCompBase* ComponentStore::FindById(uint32_t id, bool includeDeleted) const {
    return FirstWithId(id, includeDeleted, [](const CCompBase*) { return true; });
}

CCompBase* ComponentStore::FindById(uint32_t id, bool includeDeleted, int16_t type) const {
    return FirstWithId(id, includeDeleted, [type](const CCompBase* comp) { return comp->GetType() == type; });
}

// ---- order

bool ComponentStore::Contains(const CCompBase* comp) const {
    return comp && Find(comp) != nullptr;
}

bool ComponentStore::Before(const CCompBase* a, const CCompBase* b) const {
    return Find(a)->order < Find(b)->order;
}

void ComponentStore::SortByOrder(std::vector<CCompBase*>& comps) const {
    std::vector<std::pair<uint64_t, CCompBase*>> keyed;
    keyed.reserve(comps.size());
    for (CCompBase* comp : comps)
        if (const Record* r = comp ? Find(comp) : nullptr)
            keyed.emplace_back(r->order, comp);
    std::sort(keyed.begin(), keyed.end());
    keyed.erase(std::unique(keyed.begin(), keyed.end()), keyed.end());
    comps.clear();
    for (const auto& [order, comp] : keyed)
        comps.push_back(comp);
}

// ---- kind lists

void ComponentStore::FileKinds(Record& r) {
    r.kinds = KindsOf(r.comp);
    for (int k = 0; k < static_cast<int>(Kind::Count); ++k)
        if (r.kinds & (uint32_t{1} << k)) {
            m_kinds[k].Add(r.order, r.comp);
        }
    if (r.comp->GetType() == CLinkLine::kType)
        if (auto* link = dynamic_cast<CLinkLine*>(r.comp)) {
            r.isLinkLine = true;
            r.linkType = link->GetLinkType();
            OrderedList& list = m_linkLines[r.linkType];
            list.Add(r.order, r.comp);
        }
}

void ComponentStore::UnfileKinds(Record& r) {
    for (int k = 0; k < static_cast<int>(Kind::Count); ++k)
        if (r.kinds & (uint32_t{1} << k)) {
            m_kinds[k].Remove(r.order, r.comp);
        }
    r.kinds = 0;
    if (r.isLinkLine) {
        OrderedList& list = m_linkLines[r.linkType];
        list.Remove(r.order, r.comp);
        if (list.Empty())
            m_linkLines.erase(r.linkType);
        r.isLinkLine = false;
    }
}

const std::vector<CCompBase*>& ComponentStore::OfKind(Kind kind) {
    return m_kinds[static_cast<int>(kind)].Array();
}

const std::vector<CCompBase*>& ComponentStore::LinkLines(int linkType) {
    static const std::vector<CCompBase*> kNone;
    const auto it = m_linkLines.find(linkType);
    return it == m_linkLines.end() ? kNone : it->second.Array();
}

// ---- the spatial index

ComponentStore::Filing ComponentStore::Rule(CCompBase* comp) const {
    Filing filing = m_rule ? m_rule(comp) : Filing{};
    // A component whose extent may change unseen could be missed where it is filed.
    if (!filing.exact)
        filing.aside = true;
    filing.rect.OffsetRect(-m_origin.cx, -m_origin.cy);
    filing.extent.OffsetRect(-m_origin.cx, -m_origin.cy);
    return filing;
}

void ComponentStore::FileIndex(Record& r) {
    FileIndex(r, Rule(r.comp));
}

void ComponentStore::FileIndex(Record& r, const Filing& filing) {
    HoldExtent(r, filing);
    r.ruleAside = filing.aside;
    SetFollowsParent(r, filing.followsParent);
    FileParent(r, filing);
    FileEnds(r, filing);
    FileCells(r, filing);
}

void ComponentStore::UnfileIndex(Record& r) {
    UnfileParent(r);
    UnfileEnds(r);
    UnfileCells(r);
}

void ComponentStore::FileParent(Record& r, const Filing& filing) {
    r.hasParent = filing.hasParent;
    r.parentId = filing.parentId;
    if (r.hasParent)
        m_children.Push(m_records, static_cast<uint32_t>(r.parentId), r.slot);
}

void ComponentStore::UnfileParent(Record& r) {
    if (!r.hasParent)
        return;
    m_children.Remove(m_records, static_cast<uint32_t>(r.parentId), r.slot);
    r.hasParent = false;
}

void ComponentStore::FileEnds(Record& r, const Filing& filing) {
    r.hasEnds = filing.hasEnds;
    r.ends[0] = filing.ends[0];
    r.ends[1] = filing.ends[1];
    if (r.hasEnds) {
        m_ends0.Push(m_records, r.ends[0], r.slot);
        m_ends1.Push(m_records, r.ends[1], r.slot);
    }
}

void ComponentStore::UnfileEnds(Record& r) {
    if (!r.hasEnds)
        return;
    m_ends0.Remove(m_records, r.ends[0], r.slot);
    m_ends1.Remove(m_records, r.ends[1], r.slot);
    r.hasEnds = false;
}

bool ComponentStore::CellsOf(const Record& r, const Filing& filing, int& grid, int& x0, int& y0, int& x1,
                             int& y1) {
    if (filing.aside)
        return false;
    // The coarsest level always fits.
    int level = 0;
    CellRange(filing.rect, level, x0, y0, x1, y1);
    while (level < kLevels - 1 && CellCount(x0, y0, x1, y1) > kMaxCellsPerEntry)
        CellRange(filing.rect, ++level, x0, y0, x1, y1);
    grid = GroupOf(r.kinds) * kLevels + level;
    return true;
}

void ComponentStore::FileCells(Record& r, const Filing& filing) {
    int grid, x0, y0, x1, y1;
    if (CellsOf(r, filing, grid, x0, y0, x1, y1)) {
        r.grid = grid, r.x0 = x0, r.y0 = y0, r.x1 = x1, r.y1 = y1;
        r.box = filing.rect;
        r.box.NormalizeRect();
        r.filing = m_nextFiling++;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const auto [it, made] = m_cells[grid].try_emplace(CellKey(x, y));
                if (made)
                    it->second.entries.reserve(kCellRoom);
                it->second.entries.push_back({r.slot, r.filing});
            }
        r.filed = true;
    } else {
        m_aside.Add(r.order, r.comp);
        r.aside = true;
        SetAsideKinds(r);
    }
}

void ComponentStore::SetAsideKinds(Record& r) {
    const uint32_t kinds = r.aside ? r.kinds : 0;
    for (int k = 0; k < static_cast<int>(Kind::Count); ++k) {
        const uint32_t bit = uint32_t{1} << k;
        if ((r.asideKinds & bit) && !(kinds & bit))
            m_asideOf[k].Remove(r.order, r.comp);
        else if (!(r.asideKinds & bit) && (kinds & bit))
            m_asideOf[k].Add(r.order, r.comp);
    }
    r.asideKinds = kinds;
}

void ComponentStore::UnfileCells(Record& r) {
    if (r.filed) {
        // The entries die with the filing; a cell drops its dead once they are half of it.
        r.filed = false;
        r.filing = 0;
        auto& cells = m_cells[r.grid];
        for (int y = r.y0; y <= r.y1; ++y)
            for (int x = r.x0; x <= r.x1; ++x) {
                const auto it = cells.find(CellKey(x, y));
                if (it == cells.end())
                    continue;
                Cell& cell = it->second;
                if (++cell.dead * 2 <= cell.entries.size())
                    continue;
                std::erase_if(cell.entries, [this](const CellEntry& e) { return !IsLive(e); });
                cell.dead = 0;
                if (cell.entries.empty())
                    cells.erase(it);
            }
    }
    if (r.aside) {
        m_aside.Remove(r.order, r.comp);
        r.aside = false;
        SetAsideKinds(r);
    }
}

void ComponentStore::RebuildIndex() {
    // Cells keep their storage; those left empty are dropped after.
    for (auto& cells : m_cells)
        for (auto& [key, cell] : cells) {
            cell.entries.clear();
            cell.dead = 0;
        }
    m_children.Clear();
    m_ends0.Clear();
    m_ends1.Clear();
    m_aside = {};
    for (OrderedList& list : m_asideOf)
        list = {};
    m_followers = 0;
    for (Record& record : m_records) {
        if (!record.comp)
            continue;
        record.filed = record.aside = record.hasParent = record.followsParent = record.hasEnds = false;
        record.filing = 0;
        record.asideKinds = 0;
        FileIndex(record);
    }
    for (auto& cells : m_cells)
        std::erase_if(cells, [](const auto& item) { return item.second.entries.empty(); });
}

void ComponentStore::SetFollowsParent(Record& r, bool follows) {
    if (follows != r.followsParent)
        follows ? ++m_followers : --m_followers;
    r.followsParent = follows;
}

void ComponentStore::Refile(Record& r) {
    const Filing filing = Rule(r.comp);
    HoldExtent(r, filing);
    r.ruleAside = filing.aside;
    SetFollowsParent(r, filing.followsParent);
    r.box = filing.rect;
    r.box.NormalizeRect();
    // Only what changed is filed again: most moves stay under the same parent and in the same cells.
    if (filing.hasParent != r.hasParent || filing.parentId != r.parentId) {
        UnfileParent(r);
        FileParent(r, filing);
    }
    if (filing.hasEnds != r.hasEnds || filing.ends[0] != r.ends[0] || filing.ends[1] != r.ends[1]) {
        UnfileEnds(r);
        FileEnds(r, filing);
    }
    int grid, x0, y0, x1, y1;
    const bool filed = CellsOf(r, filing, grid, x0, y0, x1, y1);
    const bool same =
        filed ? r.filed && grid == r.grid && x0 == r.x0 && y0 == r.y0 && x1 == r.x1 && y1 == r.y1 : r.aside;
    if (!same) {
        UnfileCells(r);
        FileCells(r, filing);
    }
    RefileChildren(r, false);
}

void ComponentStore::RefileChildren(const Record& r, bool all) {
    // Without a label whose box follows its parent, a move refiles no label.
    if (m_refilingChildren || (!all && (m_followers == 0 || m_shifting)))
        return;
    // Taken first: filing a label again may move it to another parent's chain.
    std::vector<uint32_t> children;
    m_children.ForEach(m_records, r.id, [&](const Record& c) { children.push_back(c.slot); });
    if (children.empty())
        return;
    m_refilingChildren = true;
    for (const uint32_t at : children)
        if (Record& c = m_records[at]; &c != &r && (all || c.followsParent))
            Refile(c);
    m_refilingChildren = false;
}

void ComponentStore::Query(const CRect& area, std::vector<CCompBase*>& out) const {
    std::vector<Keyed> keyed;
    CollectAll(area, keyed);
    PutInOrder(keyed, out);
}

void ComponentStore::CollectAll(const CRect& area, std::vector<Keyed>& out) const {
    CollectFiled(area, out);
    for (CCompBase* comp : m_aside.Array())
        out.emplace_back(Find(comp)->order, comp);
}

void ComponentStore::QueryFiled(const std::vector<CRect>& areas, std::vector<CCompBase*>& out) const {
    std::vector<Keyed> keyed;
    for (const CRect& area : areas)
        CollectFiled(area, keyed);
    PutInOrder(keyed, out);
}

void ComponentStore::SortOnce(std::vector<Keyed>& keyed) {
    std::sort(keyed.begin(), keyed.end());
    keyed.erase(std::unique(keyed.begin(), keyed.end()), keyed.end());
}

void ComponentStore::PutInOrder(std::vector<Keyed>& keyed, std::vector<CCompBase*>& out) {
    SortOnce(keyed);
    out.clear();
    out.reserve(keyed.size());
    for (const auto& [order, comp] : keyed)
        out.push_back(comp);
}

void ComponentStore::CollectFiled(const CRect& area, std::vector<Keyed>& out) const {
    // In the cells' and boxes' terms: relative to the origin.
    CRect box = area;
    box.OffsetRect(-m_origin.cx, -m_origin.cy);
    box.NormalizeRect();
    for (int grid = 0; grid < kGroups * kLevels; ++grid) {
        const auto& cells = m_cells[grid];
        if (cells.empty())
            continue;
        int x0, y0, x1, y1;
        CellRange(box, grid % kLevels, x0, y0, x1, y1);
        // A wide area asks only the cells that hold something.
        if (CellCount(x0, y0, x1, y1) > static_cast<int64_t>(cells.size())) {
            for (const auto& [key, cell] : cells) {
                const int x = static_cast<int>(static_cast<uint32_t>(key >> 32));
                const int y = static_cast<int>(static_cast<uint32_t>(key));
                if (x >= x0 && x <= x1 && y >= y0 && y <= y1)
                    CollectCell(cell, box, out);
            }
            continue;
        }
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (const auto it = cells.find(CellKey(x, y)); it != cells.end())
                    CollectCell(it->second, box, out);
    }
}

// Filings are never numbered twice: a slot let go, or taken by another component since, holds another.
bool ComponentStore::IsLive(const CellEntry& entry) const {
    const Record& r = m_records[entry.slot];
    return r.filed && r.filing == entry.filing;
}

void ComponentStore::CollectCell(const Cell& cell, const CRect& area, std::vector<Keyed>& out) const {
    for (const CellEntry& entry : cell.entries) {
        const Record& r = m_records[entry.slot];
        if ((cell.dead == 0 || IsLive(entry)) && r.box.left <= area.right && area.left <= r.box.right &&
            r.box.top <= area.bottom && area.top <= r.box.bottom)
            out.emplace_back(r.order, r.comp);
    }
}

void ComponentStore::AppendChildren(int id, std::vector<CCompBase*>& out) const {
    m_children.ForEach(m_records, static_cast<uint32_t>(id), [&](const Record& r) { out.push_back(r.comp); });
}

void ComponentStore::AppendLinksEndingAt(uint32_t id, std::vector<CCompBase*>& out) const {
    const auto append = [&](const Record& r) { out.push_back(r.comp); };
    m_ends0.ForEach(m_records, id, append);
    m_ends1.ForEach(m_records, id, append);
}

const std::vector<CCompBase*>& ComponentStore::Aside() const {
    return m_aside.Array();
}

bool ComponentStore::AnyOfKindAt(Kind kind, vexa::ui::CPoint point, const CCompBase* except) const {
    // Devices and sites are asked in their own grids alone; the cells and exact extents are relative to the
    // origin.
    const vexa::ui::CPoint held(point.x - m_origin.cx, point.y - m_origin.cy);
    const auto holds = [&](const Record& r) {
        if (!(r.kinds & Bit(kind)) || r.comp == except || r.comp->IsDeleted())
            return false;
        const ExtentSlot& slot = m_extents[r.slot];
        return slot.exact ? slot.extent.PtInRect(held) : r.comp->GetRealRect(1.0).PtInRect(point);
    };
    const int grids = kind == Kind::DeviceOrSite ? kLevels : kGroups * kLevels;
    for (int grid = 0; grid < grids; ++grid) {
        int x, y, x1, y1;
        CellRange(CRect(held, held), grid % kLevels, x, y, x1, y1);
        const auto& cells = m_cells[grid];
        if (const auto it = cells.find(CellKey(x, y)); it != cells.end())
            for (const CellEntry& entry : it->second.entries)
                if (IsLive(entry) && holds(m_records[entry.slot]))
                    return true;
    }
    for (CCompBase* comp : m_asideOf[static_cast<int>(kind)].Array())
        if (holds(*Find(comp)))
            return true;
    return false;
}

vexa::ui::CRect ComponentStore::ExtentOf(CCompBase* comp) const {
    const Record* r = Find(comp);
    if (!r)
        return comp->GetRealRect(1.0);
    const ExtentSlot& slot = m_extents[r->slot];
    return slot.exact ? Absolute(slot.extent) : comp->GetRealRect(1.0);
}

// ---- what the components tell

void ComponentStore::OnExtentChanged(CDrawObject* object) {
    if (m_shifting) {
        // The component moving is filed after its move; another one once all moved.
        if (object != m_moving)
            if (const Record* r = Find(object))
                m_shiftedOtherwise.push_back(r->slot);
        return;
    }
    if (Record* r = Find(object)) {
        Refile(*r);
        m_extentsTouched = true;
    }
    Changed();
}

void ComponentStore::OnKindChanged(CDrawObject* object) {
    if (Record* r = Find(object)) {
        UnfileKinds(*r);
        FileKinds(*r);
        SetAsideKinds(*r);
        if (m_shifting) {
            m_shiftedOtherwise.push_back(r->slot); // filed once all moved, with its labels
        } else {
            Refile(*r);
            // How the rule files a label can depend on the kind of the component it hangs on.
            RefileChildren(*r, true);
        }
        m_extentsTouched = true;
    }
    Changed();
}

void ComponentStore::OnStateChanged(CDrawObject* object) {
    // The move of a shift changes no label's parent, and the listener hears of the shift once it is over.
    if (m_shifting && object == m_moving)
        return;
    // A label's parent is part of its state. The type is read first: it is what the kind lists file labels
    // by, and a change of state of anything else need not reach the record.
    if (Record* r = object->GetType() == Code(CompType::Label) ? Find(object) : nullptr;
        r && (r->kinds & Bit(Kind::Label))) {
        const bool free = !r->comp->GetParentComp();
        OrderedList& list = m_kinds[static_cast<int>(Kind::FreeLabel)];
        if (free != ((r->kinds & Bit(Kind::FreeLabel)) != 0)) {
            if (free)
                list.Add(r->order, r->comp);
            else
                list.Remove(r->order, r->comp);
            r->kinds ^= Bit(Kind::FreeLabel);
            SetAsideKinds(*r);
        }
    }
    Changed();
}

void ComponentStore::OnFlagChanged(CDrawObject*) {
    Changed();
}

void ComponentStore::OnIdChanged(CDrawObject* object) {
    if (Record* r = Find(object)) {
        UnfileId(*r);
        FileId(*r);
        if (m_shifting)
            m_shiftedOtherwise.push_back(r->slot); // its labels are filed once all moved
        else
            RefileChildren(*r, true);
    }
    Changed();
}

// ---- the box around the exact extents

void ComponentStore::HoldExtent(const Record& r, const Filing& filing) {
    DropExtent(r.slot);
    m_extents[r.slot] = {filing.extent, r.comp, r.comp->GetType(), filing.exact};
    if (filing.exact)
        Widen(filing.extent);
    else
        m_askedSlots.insert(r.slot);
}

void ComponentStore::DropExtent(uint32_t slot) {
    const ExtentSlot& held = m_extents[slot];
    if (!held.comp)
        return;
    if (!held.exact) {
        m_askedSlots.erase(slot);
        return;
    }
    const CRect& e = held.extent;
    if (!e.IsRectEmpty() && !m_boundEmpty &&
        (e.left == m_bound.left || e.top == m_bound.top || e.right == m_bound.right ||
         e.bottom == m_bound.bottom))
        m_boundLoose = true;
}

void ComponentStore::Widen(const CRect& extent) {
    if (extent.IsRectEmpty())
        return;
    if (m_boundEmpty)
        m_bound = extent;
    else
        m_bound = CRect(std::min(m_bound.left, extent.left), std::min(m_bound.top, extent.top),
                        std::max(m_bound.right, extent.right), std::max(m_bound.bottom, extent.bottom));
    m_boundEmpty = false;
}

bool ComponentStore::ExtentsInside(const CRect& area) {
    for (const uint32_t slot : m_askedSlots)
        if (!IsRectCovered(area, ComponentStoreExtentOf(m_extents[slot].comp)))
            return false;
    if (m_boundEmpty || IsRectCovered(area, Absolute(m_bound)))
        return true;
    if (!m_boundLoose)
        return false;
    m_bound = {};
    m_boundEmpty = true;
    m_boundLoose = false;
    for (const ExtentSlot& held : m_extents)
        if (held.comp && held.exact)
            Widen(held.extent);
    return m_boundEmpty || IsRectCovered(area, Absolute(m_bound));
}
