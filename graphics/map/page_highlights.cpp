// The page's highlight state: its category lists, the records and controllers the categories produced per
// component, and applying and clearing them. Nothing is stored until a host adds categories, so on a plain
// page every query is empty. Legends are in page_highlights_legend.cpp, reading and writing in
// page_highlights_io.cpp.

#include "graphics/map/page_highlights.h"

#include "graphics/comp/comp_base.h"
#include "graphics/comp/comp_bus.h"
#include "graphics/comp/component_page.h"
#include "graphics/highlight/ctrler_category.h"
#include "graphics/highlight/device_back_color.h"
#include "graphics/highlight/device_back_color_category.h"
#include "graphics/highlight/label_visible_ctrler.h"
#include "graphics/highlight/link_line_back_color.h"
#include "graphics/highlight/link_line_back_color_category.h"
#include "graphics/highlight/link_line_style_category.h"
#include "graphics/highlight/link_style_ctrler.h"
#include "graphics/kinds.h"
#include "graphics/l2/comp_switch_port.h"
#include "graphics/link/link_line.h"

#include <algorithm>
#include <cstring>

using vexa::ui::COLORREF;

namespace {

// Link colour categories of this tag also colour devices.
constexpr const char* kLinkGroupCategoryTag = "OV-OBJ-TAG-LINKGROUP-LINK-COLOR-CATEGORY";

// A null category gives false, so list entries can be passed in unchecked, as std::any_of does in
// ClearDeviceBackColors.
bool IsLinkGroupCategory(CLinkLineBackColorCategory* category) {
    return category && std::strcmp(category->ObjectTag(), kLinkGroupCategoryTag) == 0;
}

// The categories that colour devices, in their order: the device categories, then the link-group ones.
template <class Fn>
void ForEachDeviceColouring(const std::vector<CDeviceBackColorCategory*>& devices,
                            const std::vector<CLinkLineBackColorCategory*>& links, Fn fn) {
    // fn receives two different pointer types, so callers pass a generic lambda. The order matters
    // on a switch map, where the last answer wins: a link-group category overrides a device
    // category there.
    for (CDeviceBackColorCategory* category : devices)
        if (category)
            fn(category);
    for (CLinkLineBackColorCategory* category : links)
        if (IsLinkGroupCategory(category))
            fn(category);
}

// Callers static_cast to CLinkLine on the strength of this type check, so it must stay at least
// this strict.
bool IsLiveLinkLine(const CCompBase* comp) {
    return comp && !comp->IsDeleted() && comp->GetType() == CLinkLine::kType;
}

// Duplicates are judged by CColorCategoryImpl::Equal, not by address, so a different object with
// equal content is refused too. On false the list has not taken the pointer and it stays with the
// caller.
template <class Category> bool AddUnique(std::vector<Category*>& list, Category* category) {
    if (!category)
        return false;
    for (Category* listed : list)
        if (listed && CColorCategoryImpl::Equal(listed, category))
            return false;
    list.push_back(category);
    return true;
}

// The list owns its items. Clearing it after the deletes leaves no dangling pointers, and the list
// can be filled again.
template <class T> void DeleteAll(std::vector<T*>& list) {
    for (T* item : list)
        delete item;
    list.clear();
}

// Serves the maps and the multimap alike, so a link with a record for each end loses both. The
// keys are borrowed components and are not deleted.
template <class Map> void DeleteValues(Map& map) {
    for (auto& entry : map)
        delete entry.second;
    map.clear();
}

// The first entry alone answers for the whole list. When the list is empty or that entry is null,
// out keeps its old content.
template <class Category> bool FirstTag(const std::vector<Category*>& list, std::string& out) {
    if (list.empty() || !list.front())
        return false;
    out = list.front()->ObjectTag();
    return true;
}

} // namespace

PageHighlights::PageHighlights(CNetMap& page) : m_page(page) {}

// The page drops the highlights before its components go (DropHighlights).
PageHighlights::~PageHighlights() = default;

// ---- category lists

bool PageHighlights::AddColorCategory(CDeviceBackColorCategory* category) {
    // A refused category leaves the page unmodified. An accepted one belongs to this part from
    // here on and is deleted by the clearing methods.
    if (!AddUnique(m_deviceColorCategories, category))
        return false;
    component_page::SetModified(m_page);
    return true;
}

bool PageHighlights::AddLinkLineBkColorCategory(CLinkLineBackColorCategory* category) {
    if (!AddUnique(m_linkColorCategories, category))
        return false;
    component_page::SetModified(m_page);
    return true;
}

CDeviceBackColorCategory* PageHighlights::FindColorCategory(COLORREF color) {
    // Several categories may share a colour; the first in list order is returned.
    for (CDeviceBackColorCategory* category : m_deviceColorCategories)
        if (category && category->GetColor() == color)
            return category;
    return nullptr;
}

CDeviceBackColorCategory* PageHighlights::FindColorCategory(const char* description) {
    if (!description)
        return nullptr;
    for (CDeviceBackColorCategory* category : m_deviceColorCategories)
        if (category && std::strcmp(category->GetDescription(), description) == 0)
            return category;
    return nullptr;
}

void PageHighlights::DeleteDeviceColorCategory(const char* description) {
    CDeviceBackColorCategory* category = FindColorCategory(description);
    if (!category)
        return;
    // The pointer came from this same list, so std::find cannot miss. It leaves the list before
    // the delete, so the list never holds a dead category.
    m_deviceColorCategories.erase(
        std::find(m_deviceColorCategories.begin(), m_deviceColorCategories.end(), category));
    delete category;
    component_page::SetModified(m_page);
}

bool PageHighlights::GetColorCategoryObjectTag(std::string& out) const {
    return FirstTag(m_deviceColorCategories, out);
}

bool PageHighlights::GetLinkLineBkColorCategoryObjectTag(std::string& out) const {
    return FirstTag(m_linkColorCategories, out);
}

int PageHighlights::GetDeviceBkColorCategorys(std::vector<CDeviceBackColorCategory*>& out) const {
    // Appends to out and returns its whole size: with 2 entries already in out and 3 categories
    // here, the result is 5. Pass an empty vector to get the number of categories.
    out.insert(out.end(), m_deviceColorCategories.begin(), m_deviceColorCategories.end());
    return static_cast<int>(out.size());
}

int PageHighlights::GetLinkLineBkColorCategorys(std::vector<CLinkLineBackColorCategory*>& out) const {
    out.insert(out.end(), m_linkColorCategories.begin(), m_linkColorCategories.end());
    return static_cast<int>(out.size());
}

std::vector<CLinkLineStyleCategory*>& PageHighlights::GetLinkLineStyleCategories() {
    // The page is filled in at the time of asking, and only for entries that have none; an entry
    // already bound to a page keeps it. Callers that need the page set must use this form, not the
    // copying overload.
    for (CLinkLineStyleCategory* category : m_linkStyleCategories)
        if (category && !category->GetNetMap())
            category->SetNetMap(&m_page);
    return m_linkStyleCategories;
}

std::vector<CCtrlerCategory*>& PageHighlights::GetCtrlerCategories() {
    for (CCtrlerCategory* category : m_ctrlerCategories)
        if (category && !category->GetNetMap())
            category->SetNetMap(&m_page);
    return m_ctrlerCategories;
}

int PageHighlights::GetLinkLineStyleCategories(std::vector<CLinkLineStyleCategory*>& out) const {
    // Replaces the content of out, so the result is the number of categories. Entries without a
    // page are copied as they are.
    out = m_linkStyleCategories;
    return static_cast<int>(out.size());
}

int PageHighlights::GetCtrlerCategories(std::vector<CCtrlerCategory*>& out) const {
    out = m_ctrlerCategories;
    return static_cast<int>(out.size());
}

// ---- per-component stores

CDeviceBackColor* PageHighlights::GetDeviceBackColor(CCompBase* comp) {
    // Uses find, not operator[], because a mere query would otherwise insert a null entry and make
    // HasDeviceBackColors answer true.
    const auto it = m_deviceColors.find(comp);
    return it == m_deviceColors.end() ? nullptr : it->second;
}

CLinkLineBackColor* PageHighlights::GetLinkLineBackColor(CCompBase* comp) {
    // A link can have one record per end, and this returns just one of them without saying which
    // end it is for. Use FindLinkLineBkColor when the end matters.
    const auto it = m_linkColors.find(comp);
    return it == m_linkColors.end() ? nullptr : it->second;
}

CLinkLineBackColor* PageHighlights::FindLinkLineBkColor(CLinkLine* link, int end) {
    // The multimap is keyed by link alone, so the end is told by the record's own vertex. A record
    // must therefore have its vertex set to be found here.
    const auto [first, last] = m_linkColors.equal_range(link);
    for (auto it = first; it != last; ++it)
        if (it->second && it->second->GetVertex() == end)
            return it->second;
    return nullptr;
}

void PageHighlights::AddLinkLineBackColor(CLinkLine* link, CLinkLineBackColor* record) {
    // The multimap accepts repeated keys and nothing is checked here. Callers look for a record of
    // the same end first, as ApplyLinkLineBkColor does. The store owns the record afterwards.
    m_linkColors.emplace(link, record);
}

// ---- applying

void PageHighlights::ApplyDeviceBackColor(CCompBase* comp) {
    if (!comp || comp->GetBaseType() != Code(BaseType::Device))
        return;
    // The page type decides where the colour goes: on a Layer3 page into a record in
    // m_deviceColors, on a Layer2 page straight onto the switch port. Other page types get
    // nothing.
    if (component_page::GetNetMapType(m_page) == Code(PageType::Layer3)) {
        const auto colour = [this, comp](auto* category) {
            COLORREF color = 0;
            if (!category->GetDeviceColor(comp, &color))
                return;
            // The first category that answers makes the record and the later ones add to it. If
            // two of three categories answer, the device ends up with one record that was given
            // two colours.
            if (CDeviceBackColor* record = GetDeviceBackColor(comp)) {
                record->AppendColor(color);
            } else if (CDeviceBackColor* made = category->CreateDeviceColor()) {
                made->SetCompBase(comp);
                made->AppendColor(color);
                m_deviceColors[comp] = made;
            }
            component_page::SetModified(m_page);
        };
        ForEachDeviceColouring(m_deviceColorCategories, m_linkColorCategories, colour);
        return;
    }
    if (component_page::GetNetMapType(m_page) != Code(PageType::Layer2) ||
        comp->GetType() != CCompSwitchPort::kType)
        return;
    auto* port = dynamic_cast<CCompSwitchPort*>(comp);
    // Trunk ports are left out, so they keep the colour they have.
    if (!port || port->IsTrunk())
        return;
    // A later category that answers overwrites an earlier one's colour.
    const auto colour = [port](auto* category) {
        COLORREF color = 0xFFFFFF;
        // The port is written only when a category answers, so a port no category matches keeps
        // its present colour. Taking a colour off is the work of ClearDeviceBackColors.
        if (category->GetDeviceColor(port, &color))
            port->SetBkColor(color);
    };
    ForEachDeviceColouring(m_deviceColorCategories, m_linkColorCategories, colour);
}

void PageHighlights::ApplyAllDeviceBackColors() {
    component_page::ForEachComponent(m_page, [this](CCompBase* comp) {
        if (comp && !comp->IsDeleted())
            ApplyDeviceBackColor(comp);
    });
}

void PageHighlights::ApplyLinkLineBkColor(CCompBase* comp) {
    if (!IsLiveLinkLine(comp))
        return;
    auto* link = static_cast<CLinkLine*>(comp);
    // Each category is asked about both ends, 0 and 1. If two categories answer for end 0 and none
    // for end 1, the link gets a single record with vertex 0, holding two colours, two line styles
    // and two thicknesses. Records already filed are extended, not replaced.
    for (CLinkLineBackColorCategory* category : m_linkColorCategories) {
        if (!category)
            continue;
        for (int end = 0; end < 2; ++end) {
            COLORREF color = 0;
            if (!category->GetLinkLineBackColor(link, &color, end))
                continue;
            CLinkLineBackColor* record = FindLinkLineBkColor(link, end);
            const bool made = !record;
            // Reached with no record for this end, so the category makes one; if it returns null,
            // this end is skipped for this category and the loop goes on.
            if (made && !(record = category->CreateLinkLineColor()))
                continue;
            if (made)
                record->SetLinkLine(link);
            record->AppendColor(color);
            if (made)
                record->SetVertex(end);
            // Style and thickness are appended once for each colour, so the record receives equal
            // numbers of all three.
            record->AppendLineStyle(category->GetLineStyle());
            record->AppendLineThick(category->GetLineThick());
            // Filed last, when link and vertex are both set, so the next category finds this
            // record by its end and does not make a second one.
            if (made)
                AddLinkLineBackColor(link, record);
        }
    }
}

void PageHighlights::ApplyAllLinkLineBkColors() {
    component_page::ForEachComponent(m_page, [this](CCompBase* comp) {
        if (!comp || comp->IsDeleted())
            return;
        // Each call picks its own kind and ignores the rest, so every live component can go
        // through both. Devices are included because link-group categories colour them as well.
        ApplyLinkLineBkColor(comp);
        ApplyDeviceBackColor(comp);
        component_page::SetModified(m_page);
    });
}

void PageHighlights::ApplyDeviceCtrler(CCompBase* comp) {
    // A component that already has a label controller is passed over. This is checked once, before
    // the loop, so within one call every matching category is applied.
    if (!comp || component_page::GetNetMapType(m_page) != Code(PageType::Layer3) ||
        m_labelCtrlers.count(comp))
        return;
    for (CCtrlerCategory* category : GetCtrlerCategories()) {
        if (!category || !category->IsDeviceMach(comp))
            continue;
        category->ApplyToDevice(comp);
        component_page::SetModified(m_page);
    }
}

void PageHighlights::ApplyLabelVisCtrlers(int apply) {
    // Non-zero applies the controllers and 0 restores the labels. The controllers stay filed
    // either way, so the two can be alternated.
    for (auto& entry : m_labelCtrlers) {
        CLabelVisibleCtrler* ctrler = entry.second;
        if (!ctrler)
            continue;
        if (apply)
            ctrler->ApplyLabelVisbleCtrl();
        else
            ctrler->RestoreLabelsVisible();
    }
}

void PageHighlights::ApplyLinkStyleCtrlers() {
    for (auto& entry : m_linkStyleCtrlers)
        if (entry.second)
            entry.second->Apply();
}

void PageHighlights::AttachLinkStyleCtrler(CCompBase* comp) {
    if (!IsLiveLinkLine(comp))
        return;
    auto* link = static_cast<CLinkLine*>(comp);
    // The first matching category takes the link and later ones are not asked, so list order is
    // the priority. The non-const getter is used so that each category has its page before it is
    // asked.
    for (CLinkLineStyleCategory* category : GetLinkLineStyleCategories()) {
        if (category && category->IsLinkLineMach(link)) {
            category->InsertLink(link);
            return;
        }
    }
}

// ---- clearing

void PageHighlights::ClearDeviceBackColors(bool alsoCategories) {
    // On a switch map the link-group categories colour ports too.
    const bool switchMap = component_page::GetNetMapType(m_page) == Code(PageType::Layer2);
    const bool linkGroups =
        std::any_of(m_linkColorCategories.begin(), m_linkColorCategories.end(), IsLinkGroupCategory);
    // With nothing to clear, the page is not marked modified. The last condition covers ports
    // coloured by link-group categories: they leave no record, so a switch map with one such
    // category and both device stores empty must still go on.
    if (m_deviceColors.empty() && m_deviceColorCategories.empty() && !(switchMap && linkGroups))
        return;
    DeleteValues(m_deviceColors);
    if (switchMap) {
        // The switch map's highlight lives on its components.
        component_page::ForEachComponent(m_page, [](CCompBase* comp) {
            if (!comp)
                return;
            const int16_t type = comp->GetType();
            if (type == CCompSwitchPort::kType) {
                if (auto* port = dynamic_cast<CCompSwitchPort*>(comp)) {
                    // Port colours were written onto the ports themselves, so deleting the records
                    // does not undo them; each port goes back to white.
                    port->SetBkColor(0xFFFFFF);
                    port->SetSTPBlockedStatus(0);
                }
            } else if (type == Code(CompType::Bus)) {
                if (auto* bus = dynamic_cast<CCompBus*>(comp))
                    bus->ResetStatus();
            } else if (type == CLinkLine::kType) {
                if (auto* link = dynamic_cast<CLinkLine*>(comp)) {
                    link->SetBlockedVlans(0, std::string());
                    link->SetBlockedVlans(1, std::string());
                }
                // Links and rich texts whose auto-delete flag is 1 go with the highlight. They are
                // marked through SetDeleted, and the apply passes skip components that answer
                // IsDeleted.
                if (comp->GetAutoDeleteFlag() == 1)
                    comp->SetDeleted(1);
            } else if (type == Code(CompType::RichText) && comp->GetAutoDeleteFlag() == 1) {
                comp->SetDeleted(1);
            }
        });
    }
    if (alsoCategories) {
        DeleteAll(m_deviceColorCategories);
        // With no categories left the legend has nothing to show, so its rectangle is emptied with
        // them.
        m_deviceLegendRect.SetRectEmpty();
    }
    component_page::SetModified(m_page);
}

void PageHighlights::ClearLinkLineBackColors(bool alsoCategories) {
    if (m_linkColors.empty() && m_linkColorCategories.empty())
        return;
    DeleteValues(m_linkColors);
    // Link-group categories make device records too, and a record is not filed by the category
    // that made it, so all device records go. Colours from the device categories have to be
    // applied again afterwards.
    DeleteValues(m_deviceColors);
    if (alsoCategories) {
        DeleteAll(m_linkColorCategories);
        m_linkLegendRect.SetRectEmpty();
    }
    component_page::SetModified(m_page);
}

void PageHighlights::ClearLabelCtrlers(bool alsoCategories) {
    for (auto& entry : m_labelCtrlers) {
        // The labels are restored through the controller, so this must come before its delete.
        if (entry.second)
            entry.second->RestoreLabelsVisible();
        delete entry.second;
    }
    m_labelCtrlers.clear();
    if (alsoCategories)
        DeleteAll(m_ctrlerCategories);
    component_page::SetModified(m_page);
}

void PageHighlights::ClearLinkStyleCtrlers(bool alsoCategories) {
    DeleteValues(m_linkStyleCtrlers);
    if (alsoCategories)
        DeleteAll(m_linkStyleCategories);
    component_page::SetModified(m_page);
}

void PageHighlights::DropHighlights() {
    // Must run while the components still exist, since on a switch map this walks them to reset
    // ports, buses and links. The destructor deletes nothing and the stores hold raw pointers, so
    // the records, controllers and categories have to be released through here.
    ClearDeviceBackColors(true);
    ClearLinkLineBackColors(true);
    // Controllers hold their components, which are about to go; a body read files them and the categories
    // again.
    DeleteValues(m_labelCtrlers);
    DeleteValues(m_linkStyleCtrlers);
    DeleteAll(m_ctrlerCategories);
    DeleteAll(m_linkStyleCategories);
    // The two clearing calls above return early when they find nothing stored and then leave their
    // rectangles alone, so all three are emptied here in any case.
    m_linkLegendRect.SetRectEmpty();
    m_linkStyleLegendRect.SetRectEmpty();
    m_deviceLegendRect.SetRectEmpty();
}

// ---- drawing the records

bool PageHighlights::DrawDeviceColorRecord(vexa::ui::CDC* dc, CCompBase* comp, double zoom, short mode) {
    // The result tells the caller whether the component has a record, and so whether a highlight
    // was drawn for it.
    CDeviceBackColor* record = GetDeviceBackColor(comp);
    if (!record)
        return false;
    record->OnDraw(dc, zoom, mode);
    return true;
}

bool PageHighlights::DrawLinkColorRecords(vexa::ui::CDC* dc, CCompBase* comp, double zoom, short mode) {
    // Draws the records of both ends. The result says whether any entry is filed for the
    // component.
    const auto [first, last] = m_linkColors.equal_range(comp);
    for (auto it = first; it != last; ++it)
        if (it->second)
            it->second->OnDraw(dc, zoom, mode);
    return first != last;
}
