// The page's device labels and the dependants that follow a changed component.

#include "graphics/comp/comp_device.h"
#include "graphics/kinds.h"
#include "graphics/l2/comp_switch.h"
#include "graphics/l2/comp_switch_port.h"
#include "graphics/l2/switch_port_layout.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/comp_link.h"
#include "graphics/map/comp_relation_index.h"
#include "graphics/map/component_list.h"
#include "graphics/map/map_comp_finder.h"
#include "graphics/map/net_map.h"
#include "graphics/map/net_map_impl.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/wnd/wnd.h"

#include <algorithm>
#include <memory>

namespace {

// Maps an information kind from 32 to 36 to the page setting that controls it. Other kinds, such
// as the name label's kind 1, count as not shown.
bool InfoKindShown(const CNetMap& map, int kind) {
    switch (kind) {
    case 32:
        return map.IsShowMngIp() != 0;
    case 33:
        return map.IsShowDevType() != 0;
    case 34:
        return map.IsShowVendorModel() != 0;
    case 35:
        return map.IsShowIosVersion() != 0;
    case 36:
        return map.IsShowSerialNumber() != 0;
    default:
        return false;
    }
}

bool IsLayer2Switch(const CNetMap& map, const CCompBase* device) {
    return map.GetNetMapType() == Code(PageType::Layer2) && device && device->GetType() == CCompSwitch::kType;
}

// The first information kinds in their creation order.
constexpr int kInfoKinds[] = {32, 33, 34, 35, 36};

const std::string& ShownText(const CCompLabel* label) {
    return label->IsShowAlias() ? label->GetValueAlias() : label->GetValueString();
}

} // namespace

// Collects from the relation index the information labels of a device, adding the name label
// (value type 1) on request. Anything that is not a device gives an empty list.
std::vector<CCompLabel*> CNetMap::GetDeviceInfoLabels(CCompDevice* device, bool withName, bool visibleOnly) {
    std::vector<CCompLabel*> labels;
    if (!device || device->GetBaseType() != Code(BaseType::Device))
        return labels;
    std::vector<CCompBase*> related;
    m_compRelation->GetLabelByParentComp(device, related, false);
    for (CCompBase* comp : related) {
        auto* label = dynamic_cast<CCompLabel*>(comp);
        if (!label || (!label->IsDeviceInfoLabel() && !(withName && label->GetValueType() == 1)))
            continue;
        if (visibleOnly && !label->IsVisible())
            continue;
        labels.push_back(label);
    }
    return labels;
}

void CNetMap::SetDeviceInfoLabelVisible(const std::vector<CCompBase*>& labels) {
    for (CCompBase* comp : labels) {
        auto* label = dynamic_cast<CCompLabel*>(comp);
        // Name labels and other kinds pass through untouched, so a caller may hand over a mixed
        // list of a device's labels.
        if (!label || label->IsDeleted() || label->GetValueType() < 32 || label->GetValueType() > 36)
            continue;
        CMapCompFinder* finder = m_impl->queries.Finder();
        // May stay null. The label still gets its visibility then: it counts as not controlled,
        // and the layer 2 exception does not apply.
        CCompBase* device =
            finder ? finder->FindObject(static_cast<uint32_t>(label->GetParentCompID()), false) : nullptr;
        const bool controlled = label->IsUnderIconLabel() && device && GetLabelCtrlers().count(device) != 0;
        // While monitoring, the labels are hidden except on a switch of a layer 2 page. Beyond
        // that, a label shows only if no label controller has its device, the setting for its kind
        // is on and its text is not empty.
        const bool visible = (!m_monitoring || IsLayer2Switch(*this, device)) && !controlled &&
                             InfoKindShown(*this, label->GetValueType()) && !label->GetValueString().empty();
        label->SetVisible(visible);
        label->GetBoundRect().SetValidFlag(false);
    }
}

CCompLabel* CNetMap::CreateDeviceLabel(CCompDevice* device, vexa::ui::CRect rect, vexa::ui::CWnd*,
                                       const char* text, short kind) {
    if (!device)
        return nullptr;
    const std::string value = text ? text : "";
    auto* label = new CCompLabel(rect);
    label->SetParentCompID(static_cast<int>(device->GetObjectID()));
    label->SetDeviceName(device->GetDevNmgrID());
    label->SetValueString(value);
    // The text is cut at its last opening bracket: core(1)(2) is shown as core(1), while the value
    // keeps the full text. Without a bracket neither the alias nor its flag is set here.
    if (GetNetMapType() == Code(PageType::Layer2) && device->GetSubType() == 2060) {
        if (const size_t open = value.rfind('('); open != std::string::npos) {
            label->SetValueAlias(value.substr(0, open));
            label->SetShowAlias(1);
        }
    } else {
        label->SetValueAlias(value);
    }
    label->SetValueType(kind);
    // Comes after value, alias and type, because the size is fitted to what the label holds.
    label->AdjustSize(GetParentWnd(), true);
    // Entered before the label is added, so it is already tied to its device when
    // AddCreatedComponent tells the parent window about it.
    m_compRelation->AddLabelRelation(label, device);
    AddCreatedComponent(label, true, true);
    SetModified(true);
    return label;
}

// Makes sure the device has a label of each information kind. Missing ones are created; existing
// ones get fresh text only if refresh is nonzero. Visibility and final stacking are left to
// RelocateDeviceInfoLabels.
void CNetMap::AppendDeviceInfoLabels(CCompDevice* device, int refresh) {
    if (!device || device->GetBaseType() != Code(BaseType::Device))
        return;
    std::vector<CCompBase*> labels;
    m_compRelation->GetLabelByParentComp(device, labels, false);
    // Indexed directly by value type, so 37 slots are needed to reach 36. The first label of a
    // kind wins, and later ones of the same kind are ignored.
    CCompLabel* byKind[37] = {};
    for (CCompBase* comp : labels) {
        auto* label = dynamic_cast<CCompLabel*>(comp);
        const int kind = label ? label->GetValueType() : 0;
        if ((kind == 1 || (kind >= 32 && kind <= 36)) && !byKind[kind])
            byKind[kind] = label;
    }
    // The new labels are placed relative to the name label, so without one nothing is created or
    // refreshed.
    CCompLabel* name = byKind[1];
    if (!name)
        return;
    const bool l2 = IsLayer2Switch(*this, device);
    if (!l2) {
        const vexa::ui::CRect box = device->GetNormalRect(1.0);
        vexa::ui::CRect r = name->GetNormalRect(1.0);
        // Puts the name label directly under the device and keeps its height: with a box bottom of
        // 100, a label from 90 to 104 moves to 100 to 114.
        if (r.top != box.bottom) {
            const int height = r.Height();
            r.top = box.bottom;
            r.bottom = box.bottom + height;
            name->SetNormalRect(r);
        }
    }
    // A name label from 100 to 114 gives a start rectangle from 116 to 130, or from 114 to 128 on
    // a layer 2 switch. All labels created below start at this same place and overlap until they
    // are stacked.
    vexa::ui::CRect templ = name->GetRealRect(1.0);
    templ.OffsetRect(0, templ.Height() + (l2 ? 0 : 2));
    // Turns false as soon as one kind was neither refreshed nor created, which rules out the
    // switch layout step at the end.
    bool allTouched = true;
    for (int kind : kInfoKinds) {
        const std::string text = GetDeviceDataInfoInWS(device, device->GetDeviceName(), kind);
        if (CCompLabel* label = byKind[kind]) {
            if (refresh) {
                label->SetValueString(text);
                label->AdjustSize(m_parentWnd, true);
            } else {
                allTouched = false;
            }
        } else if (kind == 32 && device->GetType() == Code(DevType::MplsCloud)) {
            // An MPLS cloud gets no label of kind 32, though one that already exists is still
            // refreshed above.
            allTouched = false;
        } else {
            CreateDeviceLabel(device, templ, m_parentWnd, text.c_str(), static_cast<short>(kind));
        }
    }
    if (l2 && allTouched && m_parentWnd) {
        auto* sw = dynamic_cast<CCompSwitch*>(device);
        vexa::ui::CDC* dc = m_parentWnd->GetDC();
        if (sw && dc) {
            // The switch's cached label pointers must be brought up to date first, since the
            // labels it is about to relocate may just have been created.
            sw->SyncCachedShownLabelsPtrs();
            sw->SetNormalRect(
                sw->RelocateSwitchLabels(sw->GetNormalRect(1.0), sw->GetSymbolRect(dc, 1.0), 1.0));
        }
        // Kept outside the block above so that the device context is also released when the device
        // turns out not to be a switch object.
        if (dc)
            m_parentWnd->ReleaseDC(dc);
    }
}

void CNetMap::ValidateDeviceInfoLabels(CCompDevice* device) {
    AppendDeviceInfoLabels(device, 1);
}

// Only the first label is asked for its parent, so the list must hold labels of a single device. A
// deleted device is found as well.
CCompBase* CNetMap::DeviceOfLabels(const std::vector<CCompBase*>& labels) {
    auto* first = labels.empty() ? nullptr : dynamic_cast<CCompLabel*>(labels.front());
    if (!first)
        return nullptr;
    CCompBase* device = FindComponentByID(static_cast<uint32_t>(first->GetParentCompID()), true);
    return device && device->GetBaseType() == Code(BaseType::Device) ? device : nullptr;
}

void CNetMap::RelocateDeviceInfoLabels(const std::vector<CCompBase*>& labels) {
    if (labels.empty())
        return;
    // Must come before the stacking, which leaves out hidden labels and gives them no room.
    SetDeviceInfoLabelVisible(labels);
    CCompBase* device = DeviceOfLabels(labels);
    if (!device)
        return;
    // The caller's list may be just a part of the device's labels. All of them are fetched again,
    // so that the name label is stacked along with the rest.
    std::vector<CCompBase*> all;
    m_compRelation->GetLabelByParentComp(device, all, false);
    RelocateDeviceLabels(all);
}

// A switch on a layer 2 page lays out its labels together with its ports. For other devices the
// visible labels that have text are stacked below the box.
void CNetMap::RelocateDeviceLabels(const std::vector<CCompBase*>& labels) {
    CCompBase* device = DeviceOfLabels(labels);
    if (!device)
        return;
    if (IsLayer2Switch(*this, device)) {
        if (auto* sw = dynamic_cast<CCompSwitch*>(device)) {
            sw->SyncCachedShownLabelsPtrs();
            const std::unique_ptr<SwitchPortLayout> layout(
                CreateSwitchPortLayout(sw->IsHorizontal(), this, nullptr));
            sw->LayoutPort(layout.get(), 0);
        }
    } else {
        std::vector<CCompLabel*> shown;
        for (CCompBase* comp : labels) {
            auto* label = dynamic_cast<CCompLabel*>(comp);
            if (label && !label->IsDeleted() && label->IsVisible() && !ShownText(label).empty())
                shown.push_back(label);
        }
        // Sorting by value type puts the name label (1) above the information kinds 32 to 36.
        // Being stable, it keeps the order of labels of equal type, so they do not swap places
        // from one call to the next.
        std::stable_sort(shown.begin(), shown.end(), [](const CCompLabel* a, const CCompLabel* b) {
            return a->GetValueType() < b->GetValueType();
        });
        // Each label starts where the one before ends: with a device bottom of 100 and heights 14
        // and 12, they take 100 to 114 and 114 to 126.
        int y = device->GetNormalRect(1.0).bottom;
        for (CCompLabel* label : shown) {
            vexa::ui::CRect r = label->GetNormalRect(1.0);
            const int height = r.Height();
            r.top = y;
            r.bottom = y + height;
            label->SetNormalRect(r);
            y += height;
        }
    }
    // Covers the hidden labels too, not just those that were stacked.
    for (CCompBase* comp : labels)
        if (auto* label = dynamic_cast<CCompLabel*>(comp))
            label->GetBoundRect().SetValidFlag(false);
}

void CNetMap::RefreshDeviceInfoLabels(CCompDevice* device) {
    const vexa::ui::CWaitCursor wait;
    // Labels are created and refreshed first and the list is read from the index afterwards, so
    // the new ones are included when visibility and position are set.
    const auto refresh = [this](CCompDevice* one) {
        AppendDeviceInfoLabels(one, 1);
        std::vector<CCompBase*> labels;
        m_compRelation->GetLabelByParentComp(one, labels, true);
        RelocateDeviceInfoLabels(labels);
    };
    if (device) {
        refresh(device);
        return;
    }
    for (CCompBase* comp : m_components)
        if (auto* each = IsBaseType(comp, BaseType::Device) ? dynamic_cast<CCompDevice*>(comp) : nullptr)
            refresh(each);
}

void CNetMap::UpdateDeviceInfoLabels(CCompBase* comp, int) {
    auto* device = IsBaseType(comp, BaseType::Device) ? dynamic_cast<CCompDevice*>(comp) : nullptr;
    if (!device)
        return;
    RefreshDeviceInfoLabels(device);
    if (m_parentWnd)
        m_parentWnd->Invalidate(true);
}

// The argument does not reach the labels: SetDeviceInfoLabelVisible decides from the page's
// settings, which must therefore be up to date before the call. Passing false merely leaves
// switches out.
void CNetMap::ShowDeviceInfoLabels(bool show) {
    std::vector<CCompBase*> labels;
    for (CCompBase* comp : m_impl->drawing.GetAppropriateList()) {
        if (!comp || comp->IsDeleted() || comp->GetBaseType() != Code(BaseType::Device) ||
            (!show && comp->GetType() == CCompSwitch::kType))
            continue;
        labels.clear();
        m_compRelation->GetLabelByParentComp(comp, labels, false);
        SetDeviceInfoLabelVisible(labels);
    }
}

void CNetMap::RearrangeDeviceLabels(bool append) {
    // Each setting that is on adds one, so with three on and two information labels present, the
    // device counts as incomplete.
    const int wanted = (m_showMngIp != 0) + (m_showDevType != 0) + (m_showVendorModel != 0) +
                       (m_showIosVersion != 0) + (m_showSerialNumber != 0);
    std::vector<CCompBase*> related, info;
    for (CCompBase* comp : m_impl->drawing.GetAppropriateList()) {
        if (!comp || comp->GetBaseType() != Code(BaseType::Device) || m_impl->drawing.IsInDrawnGroup(comp) ||
            comp->IsDeleted() || !comp->IsVisible())
            continue;
        related.clear();
        info.clear();
        m_compRelation->GetLabelByParentComp(comp, related, true);
        for (CCompBase* each : related)
            if (auto* label = dynamic_cast<CCompLabel*>(each); label && label->IsDeviceInfoLabel())
                info.push_back(label);
        if (append && static_cast<int>(info.size()) < wanted) {
            // Passing 0 creates what is missing and leaves the text of existing labels alone.
            if (auto* device = dynamic_cast<CCompDevice*>(comp))
                AppendDeviceInfoLabels(device, 0);
            // The list gathered above lacks the labels just created, so it is read from the index
            // again. It now holds the name label as well, which the visibility step ignores.
            info.clear();
            m_compRelation->GetLabelByParentComp(comp, info, true);
        }
        RelocateDeviceInfoLabels(info);
    }
    m_deviceLabelsChanged = false;
}

// Lets labels and other dependants follow a changed text, device or link object. Other base types
// end after the bookkeeping at the top.
void CNetMap::CompChanged(CCompBase* comp, vexa::ui::CWnd* wnd, bool flag) {
    NoteChange();
    if (!wnd)
        wnd = m_parentWnd;
    // Cleared before the null test, so a call without a component still drops the collected
    // points.
    m_linkablePoints.clear();
    if (!comp)
        return;
    const int16_t base = comp->GetBaseType();
    if (!CodeIn(base, BaseType::Text, BaseType::Device, BaseType::LinkObject))
        return;
    FollowMainComp(comp, m_activeZoom, wnd, flag);
    // A switch's ports are components with followers of their own, so each live port is handled
    // separately after the switch.
    if (auto* sw = comp->GetType() == CCompSwitch::kType ? dynamic_cast<CCompSwitch*>(comp) : nullptr)
        for (CCompSwitchPort* port : sw->GetPorts())
            if (!port->IsDeleted())
                FollowMainComp(port, m_activeZoom, wnd, flag);
}
