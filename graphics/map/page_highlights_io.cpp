// Filing the highlight objects a page reader made by tag, and writing them back in the page's order.

#include "graphics/map/page_highlights.h"

#include "graphics/comp/comp_base.h"
#include "graphics/comp/component_page.h"
#include "graphics/highlight/ctrler_category.h"
#include "graphics/highlight/device_back_color.h"
#include "graphics/highlight/device_back_color_category.h"
#include "graphics/highlight/label_visible_ctrler.h"
#include "graphics/highlight/link_line_back_color.h"
#include "graphics/highlight/link_line_back_color_category.h"
#include "graphics/highlight/link_line_style_category.h"
#include "graphics/highlight/link_style_ctrler.h"
#include "graphics/link/link_line.h"
#include "platform/markup/markup.h"

#include <cstring>

namespace {

// Both tags take the same branch when filed and lead to the same class, so a component keeps one
// label controller, whichever of the two tags comes first.
constexpr const char* kDeviceLabelCtrlerTag = "OV-OBJ-TAG-BGP-DEVICE-LABEL-VISIBLE-CTRLER";
constexpr const char* kLinkLabelCtrlerTag = "OV-OBJ-TAG-BGP-LINK-LABEL-VISIBLE-CTRLER";

bool Is(const char* tag, const char* known) {
    return std::strcmp(tag, known) == 0;
}

// Takes the object out of obj when it is of class T.
template <class T> T* Take(std::unique_ptr<IOObj>& obj) {
    // Ownership moves only when the cast succeeds. On a mismatch obj still holds the object, so
    // callers can try one class after another, and what no class takes is deleted with obj.
    auto* taken = dynamic_cast<T*>(obj.get());
    if (taken)
        obj.release();
    return taken;
}

void WriteObject(CMarkup& xml, IOObj* obj) {
    if (!obj)
        return;
    xml.AddElem("Ioobj");
    xml.SetAttrib("Tag", obj->ObjectTag());
    xml.IntoElem();
    // A record whose component has gone writes nothing into its element.
    obj->SaveXml(xml);
    // Stepping back out makes the next object a sibling; without it the next one would be nested
    // inside this element.
    xml.OutOfElem();
}

} // namespace

// obj must not be null, as its tag is read at once. The branches for records tied to a component
// return even when they refuse the record, so it never falls through to the category lists and is
// deleted with obj.
void PageHighlights::FileHighlightObject(std::unique_ptr<IOObj> obj, bool xmlForm) {
    const char* tag = obj->ObjectTag();
    // The first record of a component or link end stays; a later one is deleted with its owner missing.
    if (Is(tag, CDeviceBackgroundColor::kTag) || Is(tag, CSiteHighlightColor::kTag)) {
        // The tag alone does not prove the class: a failed cast leaves comp null and the record is
        // dropped.
        auto* record = dynamic_cast<CDeviceBackColor*>(obj.get());
        CCompBase* comp =
            record ? component_page::FindObject(m_page, static_cast<uint32_t>(record->GetCompID()), false)
                   : nullptr;
        if (comp && !m_deviceColors.count(comp)) {
            record->SetCompBase(comp);
            // The same cast succeeded above, so Take cannot put a null into the map.
            m_deviceColors[comp] = Take<CDeviceBackColor>(obj);
        }
        return;
    }
    // The group tag counts only in the XML form. In the older text such an object goes on to the
    // category casts below and is dropped if neither fits.
    if (Is(tag, CLinkLineBackgroundColor::kTag) || (xmlForm && Is(tag, CLinkGroupHighlightColor::kTag))) {
        auto* record = dynamic_cast<CLinkLineBackColor*>(obj.get());
        CCompBase* comp =
            record ? component_page::FindObject(m_page, static_cast<uint32_t>(record->GetLinkLineID()), false)
                   : nullptr;
        auto* link = comp && comp->GetType() == CLinkLine::kType ? dynamic_cast<CLinkLine*>(comp) : nullptr;
        // The vertex is part of the test, so one link can hold several records as long as their
        // vertices differ.
        if (link && !FindLinkLineBkColor(link, record->GetVertex())) {
            record->SetLinkLine(link);
            AddLinkLineBackColor(link, Take<CLinkLineBackColor>(obj));
        }
        return;
    }
    // The older line text has no controllers, no style or controller categories.
    if (!xmlForm) {
        if (auto* category = Take<CDeviceBackColorCategory>(obj))
            m_deviceColorCategories.push_back(category);
        else if (auto* category = Take<CLinkLineBackColorCategory>(obj))
            m_linkColorCategories.push_back(category);
        return;
    }
    if (Is(tag, kDeviceLabelCtrlerTag) || Is(tag, kLinkLabelCtrlerTag)) {
        auto* ctrler = dynamic_cast<CLabelVisibleCtrler*>(obj.get());
        CCompBase* comp =
            ctrler ? component_page::FindObject(m_page, static_cast<uint32_t>(ctrler->GetCompID()), false)
                   : nullptr;
        if (comp && !m_labelCtrlers.count(comp)) {
            // ctrler stays usable after Take, which gives up ownership without moving the object.
            ctrler->Init(&m_page, comp);
            m_labelCtrlers[comp] = Take<CLabelVisibleCtrler>(obj);
        }
        return;
    }
    if (Is(tag, CLinkStyleCtrler::kTag)) {
        auto* ctrler = dynamic_cast<CLinkStyleCtrler*>(obj.get());
        CCompBase* comp =
            ctrler ? component_page::FindObject(m_page, static_cast<uint32_t>(ctrler->GetObjectID()), false)
                   : nullptr;
        // Casting a null comp yields null, so this one test covers both a missing component and
        // one that is not a link.
        auto* link = dynamic_cast<CCompLink*>(comp);
        if (link && !m_linkStyleCtrlers.count(link)) {
            ctrler->Init(&m_page, link);
            m_linkStyleCtrlers[link] = Take<CLinkStyleCtrler>(obj);
        }
        return;
    }
    // Categories are told apart by class, not by tag. They are not checked for duplicates, so they
    // keep the order in which they were read.
    if (auto* category = Take<CDeviceBackColorCategory>(obj)) {
        m_deviceColorCategories.push_back(category);
    } else if (auto* category = Take<CLinkLineBackColorCategory>(obj)) {
        m_linkColorCategories.push_back(category);
    } else if (auto* category = Take<CLinkLineStyleCategory>(obj)) {
        category->SetNetMap(&m_page);
        m_linkStyleCategories.push_back(category);
    } else if (auto* category = Take<CCtrlerCategory>(obj)) {
        category->SetNetMap(&m_page);
        m_ctrlerCategories.push_back(category);
    }
}

void PageHighlights::WriteHighlightObjects(CMarkup& xml) {
    for (const auto& entry : m_deviceColors)
        WriteObject(xml, entry.second);
    for (const auto& entry : m_labelCtrlers)
        WriteObject(xml, entry.second);
    for (const auto& entry : m_linkStyleCtrlers)
        WriteObject(xml, entry.second);
    for (const auto& entry : m_linkColors)
        WriteObject(xml, entry.second);
    // The lists are written as they stand. Laying out the legends sorts the device and link colour
    // lists in place, so their written order follows the last layout, while the link style list
    // keeps its own order.
    for (CDeviceBackColorCategory* category : m_deviceColorCategories)
        WriteObject(xml, category);
    for (CLinkLineBackColorCategory* category : m_linkColorCategories)
        WriteObject(xml, category);
    for (CLinkLineStyleCategory* category : m_linkStyleCategories)
        WriteObject(xml, category);
    for (CCtrlerCategory* category : m_ctrlerCategories)
        WriteObject(xml, category);
}
