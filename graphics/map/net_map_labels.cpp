// The page's label creation: device name labels, object, bus and MIB labels, and default device names.

#include "graphics/comp/comp_bus.h"
#include "graphics/comp/comp_device.h"
#include "graphics/geometry/map_geometry.h"
#include "graphics/kinds.h"
#include "graphics/l2/comp_switch.h"
#include "graphics/l2/comp_switch_port.h"
#include "graphics/label/comp_label.h"
#include "graphics/label/port_label_ctrl.h"
#include "graphics/map/comp_relation_index.h"
#include "graphics/map/component_list.h"
#include "graphics/map/map_comp_finder.h"
#include "graphics/map/net_map.h"
#include "graphics/map/net_map_impl.h"
#include "platform/ui/wnd/scroll_view.h"
#include "platform/ui/wnd/wnd.h"

#include <algorithm>
#include <cstdio>

using vexa::ui::CRect;

namespace {

// The label kind that sends an info-label device down the LAN path in ShowDeviceLabel, and the
// switch that decides whether the resulting label shows.
constexpr int kLanKind = 18;

// Gives the label the text as value and alias; a sub-type 2060 device on a layer-2 page shows the text up
// to its last '(' as alias.
void SetDeviceLabelText(CCompLabel* label, const std::string& text, bool layer2Alias) {
    label->SetValueString(text);
    if (!layer2Alias) {
        label->SetValueAlias(text);
        return;
    }
    // The text "SW1 (Core) (2)" gives the alias "SW1 (Core) ", with the blank before the last '('
    // kept. Without a '(' the alias and its show flag stay as they were.
    if (const size_t open = text.rfind('('); open != std::string::npos) {
        label->SetValueAlias(text.substr(0, open));
        label->SetShowAlias(1);
    }
}

} // namespace

// Refreshes the device's label of this kind if the page has one, otherwise places a new one. A
// null return covers both a refused device and a label that was only refreshed, so callers can't
// read it as a failure.
CCompLabel* CNetMap::ShowDeviceLabel(CCompDevice* device, vexa::ui::CScrollView* view, const char* text,
                                     short kind, int append) {
    if (!device || device->GetDevNmgrID().empty())
        return nullptr;
    const int type = device->GetType();
    const bool lanType = IsSegmentLabelDevice(type);
    const bool deviceType = IsInfoLabelDevice(type);
    // Segment devices take the LAN path for any kind, info-label devices only for kind 18. This
    // test comes first, so the kind 18 labels of such devices never reach the ordinary search
    // below.
    if (lanType || (deviceType && kind == kLanKind)) {
        CCompLabel* label = ShowLanLabels(device, view);
        if (label)
            label->SetVisible(GetPortLabelCtrl()->IsLabelVisible(kLanKind));
        return label;
    }
    if (!deviceType)
        return nullptr;

    const int id = static_cast<int>(device->GetObjectID());
    // A null text falls back on the device's own ID; an empty string is kept as it was given.
    const std::string value = text ? text : device->GetDevNmgrID();
    const bool layer2Alias = device->GetSubType() == 2060 && GetNetMapType() == Code(PageType::Layer2);
    for (CCompBase* comp : m_components) {
        auto* label =
            comp && comp->GetType() == Code(CompType::Label) ? dynamic_cast<CCompLabel*>(comp) : nullptr;
        if (!label || label->IsDeleted() || label->GetValueType() != kind || label->GetParentCompID() != id)
            continue;
        label->SetDeviceName(device->GetDevNmgrID());
        label->SetParentCompID(id);
        if (layer2Alias) {
            SetDeviceLabelText(label, value, true);
        } else {
            label->SetValueString(value);
            label->SetValueAlias(value);
        }
        label->SetValueType(kind);
        // Without a view the texts are updated but nothing is redrawn or moved.
        if (view) {
            m_impl->labels.InvalidateLabelArea(view, label);
            // A nonzero append brings in the info labels first and then places all labels of the
            // device anew. Labels may leave their old spots, so the whole view is redrawn and not
            // just this label's area.
            if (append) {
                AppendDeviceInfoLabels(device, append);
                std::vector<CCompBase*> labels;
                m_compRelation->GetLabelByParentComp(device, labels, false);
                RelocateDeviceInfoLabels(labels);
                view->Invalidate(true);
            }
        }
        return nullptr;
    }

    CRect rect = device->GetRealRect(1.0);
    CCompLabel* label = nullptr;
    if (type == CCompSwitch::kType) {
        auto* sw = dynamic_cast<CCompSwitch*>(device);
        if (sw && m_parentWnd) {
            // The symbol's edge can only be measured with a device context, which has to be given
            // back after use. Without a window or context the left edge of the device's rectangle
            // stands.
            if (vexa::ui::CDC* dc = m_parentWnd->GetDC()) {
                rect.left = sw->GetSymbolRect(dc, 1.0).right;
                m_parentWnd->ReleaseDC(dc);
            }
        }
        const CRect at = device->GetNormalRect(m_activeZoom);
        // With a normal rectangle from 100 to 140 at zoom 1.0 the top becomes 120 - 28 = 92.
        rect.top = (at.top + at.bottom) / 2 - static_cast<int>(28 * m_activeZoom);
        // With append 0 a label already related to the switch is reused and made visible. It keeps
        // its text, since the value is set only on a label created below.
        if (!append) {
            std::vector<CCompBase*> labels;
            m_compRelation->GetLabelByParentComp(device, labels, false);
            for (CCompBase* comp : labels) {
                auto* existing = dynamic_cast<CCompLabel*>(comp);
                if (existing && existing->GetValueType() == kind) {
                    label = existing;
                    if (!label->IsVisible())
                        label->SetVisible(true);
                    break;
                }
            }
        }
    } else {
        ArrangeDevLabel(device->GetDevNmgrID().c_str(), rect);
    }
    if (!label) {
        label = new CCompLabel(rect);
        label->SetParentCompID(id);
        label->SetDeviceName(device->GetDevNmgrID());
        label->SetValueString(value);
        label->SetValueAlias(value);
        label->SetValueType(kind);
        // The relation index is what the layout step below asks for the device's labels, so the
        // new label is entered there as well as in the page's components.
        m_compRelation->AddLabelRelation(label, device);
        AddCreatedComponent(label, true, true);
    }
    SetModified(true);
    if (view) {
        // The size is settled before the area is invalidated, so the redrawn area fits the new
        // text.
        label->AdjustSize(view, true);
        m_impl->labels.InvalidateLabelArea(view, label);
        // Visibility follows the switch for kind 1, whatever kind was passed in.
        label->SetVisible(GetPortLabelCtrl()->IsLabelVisible(1));
        AppendDeviceInfoLabels(device, 0);
        std::vector<CCompBase*> labels;
        m_compRelation->GetLabelByParentComp(device, labels, false);
        RelocateDeviceInfoLabels(labels);
    }
    return label;
}

// Gives the first label in component order that is not deleted and matches both kind and parent; a
// hidden label counts too.
CCompLabel* CNetMap::GetDeviceNameLabel(CCompDevice* device, short kind) {
    if (!device)
        return nullptr;
    const int id = static_cast<int>(device->GetObjectID());
    for (CCompBase* comp : m_components) {
        auto* label =
            comp && comp->GetType() == Code(CompType::Label) ? dynamic_cast<CCompLabel*>(comp) : nullptr;
        if (label && !label->IsDeleted() && label->GetValueType() == kind && label->GetParentCompID() == id)
            return label;
    }
    return nullptr;
}

// Counts up from 0 until no device has the name: with R0 and R1 on the page, the base "R" gives
// "R2". The name is not reserved, so a second call before the device is added gives the same one.
// A null base gives bare numbers.
std::string CNetMap::GetDefaultDeviceName(int, const char* base) {
    const std::string prefix = base ? base : "";
    for (int n = 0;; ++n) {
        std::string name = prefix + std::to_string(n);
        if (!m_impl->queries.Finder()->FindDevice(name.c_str(), false))
            return name;
    }
}

bool CNetMap::CanAppendDeviceInfoLabel(CCompBase* comp) {
    return comp && comp->GetBaseType() == Code(BaseType::Device);
}

// Sets created to true only when a new label was made, so the caller can tell it from a found one.
// A null text is refused, an empty one is accepted.
CCompLabel* CNetMap::ShowObjectLabel(CCompBase* comp, const char* text, bool& created) {
    created = false;
    if (!comp || !text)
        return nullptr;
    // The kind follows from the base type and is also the search key below, so an object has at
    // most one label found per kind; base types not listed get none.
    int kind = 0;
    switch (comp->GetBaseType()) {
    case Code(BaseType::PathIcon):
    case Code(BaseType::Application):
    case Code(BaseType::Propagation):
    case Code(BaseType::Mp2mp):
        kind = 11;
        break;
    case Code(BaseType::Probe):
        kind = 12;
        break;
    case Code(BaseType::LinkObject):
        kind = 16;
        break;
    default:
        return nullptr;
    }
    const int id = static_cast<int>(comp->GetObjectID());
    for (CCompBase* each : m_components) {
        auto* label =
            each && each->GetType() == Code(CompType::Label) ? dynamic_cast<CCompLabel*>(each) : nullptr;
        if (label && !label->IsDeleted() && label->GetValueType() == kind && label->GetParentCompID() == id) {
            // A label found again gets the new value and is shown, while its alias and position
            // stay.
            label->SetValueString(text);
            label->SetVisible(true);
            return label;
        }
    }
    const CRect r = comp->GetRealRect(1.0);
    // The label starts 2 units below the object and is 14 high: an object ending at 50 gets a
    // label from 52 to 66.
    auto* label = new CCompLabel(CRect(r.left, r.bottom + 2, r.right, r.bottom + 16));
    label->SetParentCompID(id);
    label->SetValueString(text);
    label->SetValueAlias(text);
    label->SetValueType(kind);
    m_compRelation->AddLabelRelation(label, comp);
    AddCreatedComponent(label, true, true);
    created = true;
    SetModified(true);
    return label;
}

CCompLabel* CNetMap::ShowBusLabel(vexa::ui::CWnd* wnd, CCompBus* bus, const char* text, int kind,
                                  int position, float offset, bool) {
    if (!bus)
        return nullptr;
    vexa::ui::CPoint first, second;
    // Both ends are taken at zoom 1.0; their distance and angle place the label along the bus in
    // CalcRect.
    bus->GetVertexs(first, second, 1.0);
    const auto distance = static_cast<float>(GetDistanceOfTwoPt(first, second));
    const float angle = GetLineAngle(first, second);
    // An existing label is returned untouched, before the text is even looked at, so a new text
    // does not reach it here.
    if (CCompLabel* found = m_impl->queries.Finder()->FindLabel(static_cast<int>(bus->GetObjectID()), kind))
        return found;
    if (!text || !*text) {
        SetModified(true);
        return nullptr;
    }
    // The cast gives null when the bus has no parent or its parent is not a switch port; the label
    // then carries no device or port name.
    auto* port = dynamic_cast<CCompSwitchPort*>(bus->GetParentComp());
    auto* label = new CCompLabel();
    label->SetParentCompID(static_cast<int>(bus->GetObjectID()));
    if (port) {
        label->SetDeviceName(port->GetDevNmgrID());
        label->SetPortName(port->GetPortName());
    }
    label->SetValueType(kind);
    label->SetValueColor(kind == 6 ? 0 : 0xE40000);
    label->SetDynamicFont(false);
    label->SetValueString(text);
    label->SetValueAlias(text);
    // The label was built without a rectangle, so its size is worked out from the text before
    // CalcRect places it.
    label->AdjustSize(wnd, true);
    label->SetNetMap(this);
    label->CalcRect(wnd, first, angle, position, distance, offset);
    m_compRelation->AddLabelRelation(label, bus);
    AddCreatedComponent(label, true, true);
    SetModified(true);
    return label;
}

// Makes a new label on each call without looking for an earlier one. It lies 5 units below the
// device and is 14 high, so a device ending at 50 gets 55 to 69. A null text becomes an empty one.
CCompLabel* CNetMap::ShowDeviceMib(const char* deviceName, const char* text) {
    if (!deviceName)
        return nullptr;
    CCompDevice* device = m_impl->queries.Finder()->FindDevice(deviceName, false);
    if (!device)
        return nullptr;
    const CRect r = device->GetRealRect(1.0);
    auto* label = new CCompLabel(CRect(r.left, r.bottom + 5, r.right, r.bottom + 19));
    label->SetParentCompID(static_cast<int>(device->GetObjectID()));
    label->SetDeviceName(deviceName);
    label->SetValueString(text ? text : "");
    label->SetValueAlias(text ? text : "");
    label->SetValueType(4);
    m_compRelation->AddLabelRelation(label, device);
    AddCreatedComponent(label, true, true);
    return label;
}
