// What the page answers about its content: device and link lists, hit tests, its texts, and the workspace
// comparison, whose answers come from an assistant that is never installed here.

#include "core/catalog/device_factory.h"
#include "core/catalog/device_type.h"
#include "graphics/comp/comp_device.h"
#include "graphics/comp/kest_object_ref.h"
#include "graphics/drawing/draw_text.h"
#include "graphics/kinds.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/link_bezier.h"
#include "graphics/link/link_line.h"
#include "graphics/map/comp_relation_index.h"
#include "graphics/map/component_list.h"
#include "graphics/map/component_store.h"
#include "graphics/map/net_map.h"
#include "graphics/map/net_map_impl.h"
#include "graphics/map/zoom_threshold_memo.h"
#include "graphics/text/comp_text.h"
#include "graphics/text/comp_text_ex.h"
#include "graphics/text/comp_text_mirel.h"
#include "graphics/text/rich_text.h"
#include "graphics/text/rich_text_hyperlink.h"

#include <algorithm>
#include <utility>

namespace {

// A component that is not a device gives an empty name, which the lists below take like any other.
std::string DeviceName(CCompBase* comp) {
    auto* device = dynamic_cast<CCompDevice*>(comp);
    return device ? device->GetDevNmgrID() : std::string();
}

// The catalog's registered type of the device's symbol; -1 when it has none.
int RegisteredType(CCompBase* comp) {
    auto* device = dynamic_cast<CCompDevice*>(comp);
    return device
               ? OVDeviceFactory::Instance()->GetDeviceTypeBySymbolID(static_cast<int>(device->GetSymbolID()))
               : -1;
}

} // namespace

bool CNetMap::IsNetworkDevice(int type) {
    // The leading :: picks the free function; without it the method would call itself without end.
    return ::IsNetworkDevice(type);
}

// ---- name lists

void CNetMap::AppendNamesOfType(std::vector<std::string>& out, int16_t type) {
    // Names are added in component order behind what the list already holds. The list is not
    // cleared and names are not made unique, as in the other name lists here.
    for (CCompBase* comp : m_components)
        if (comp && !comp->IsDeleted() && comp->GetType() == type)
            out.push_back(DeviceName(comp));
}

void CNetMap::GetAllRouters(std::vector<std::string>& out) {
    AppendNamesOfType(out, Code(DevType::Router));
}

void CNetMap::GetAllIosSwitch(std::vector<std::string>& out) {
    AppendNamesOfType(out, Code(DevType::L3Switch));
}

void CNetMap::GetAllSwitches(std::vector<std::string>& out) {
    AppendNamesOfType(out, Code(DevType::LanSwitch));
}

// Network devices are in whatever the flags say. The flags add to them: a end systems and servers,
// b MPLS clouds, c call managers, d IP phones, e unclassified devices.
void CNetMap::GetAllDevcies(std::vector<std::string>& out, bool a, bool b, bool c, bool d, bool e) {
    for (CCompBase* comp : m_components) {
        if (!comp || comp->IsDeleted())
            continue;
        const int t = comp->GetType();
        if (IsNetworkDevice(t) || (a && CodeIn(t, DevType::EndSystem, DevType::Server)) ||
            (b && t == Code(DevType::MplsCloud)) || (c && t == Code(DevType::CallManager)) ||
            (d && t == Code(DevType::IpPhone)) || (e && t == Code(DevType::Unclassified)))
            out.push_back(DeviceName(comp));
    }
}

// Compares the component's own type, and an empty set selects nothing.
void CNetMap::GetAllDevcies(std::vector<std::string>& out, const std::set<int>& types) {
    for (CCompBase* comp : m_components)
        if (comp && !comp->IsDeleted() && types.count(comp->GetType()))
            out.push_back(DeviceName(comp));
}

// The number in each pair is the component's type, not the catalog type that GetDevices gives.
void CNetMap::GetAllDevcieAndType(std::vector<std::pair<std::string, int>>& out) {
    for (CCompBase* comp : m_components)
        if (comp && !comp->IsDeleted() && IsNetworkDevice(comp->GetType()))
            out.emplace_back(DeviceName(comp), comp->GetType());
}

void CNetMap::GetAllDevciesByDeviceType(std::vector<std::pair<std::string, int>>& out,
                                        const std::set<int>& mainTypes, bool include) {
    OVDeviceFactory* factory = OVDeviceFactory::Instance();
    for (CCompBase* comp : m_components) {
        if (!comp || comp->IsDeleted() || comp->GetBaseType() != Code(BaseType::Device))
            continue;
        const int main = factory->GetMainType(RegisteredType(comp));
        // With include the set names the main types to keep, without it those to leave out. For
        // the set {5} and a device of main type 5, include false gives true != false, so it is
        // skipped. An empty set lets every main type through in both modes.
        if (!mainTypes.empty() && (mainTypes.count(main) != 0) != include)
            continue;
        out.emplace_back(DeviceName(comp), main);
    }
}

// Names and types are added together, so the same position in both lists means the same device,
// provided they had equal length on entry.
void CNetMap::GetDevices(std::vector<std::string>& out, int action, std::vector<int>& types) {
    for (CCompBase* comp : m_components) {
        if (!comp || comp->IsDeleted() || comp->GetBaseType() != Code(BaseType::Device))
            continue;
        const int type = RegisteredType(comp);
        if (type != -1 && OVDeviceFactory::Instance()->IsValidAction(type, action)) {
            out.push_back(DeviceName(comp));
            types.push_back(type);
        }
    }
}

void CNetMap::GetDelDevices(std::vector<std::string>& out, int action) {
    for (CCompBase* comp : m_components) {
        // The deleted test is turned round here: only devices marked as deleted but still held
        // among the components are listed.
        if (!comp || !comp->IsDeleted() || comp->GetBaseType() != Code(BaseType::Device))
            continue;
        const int type = RegisteredType(comp);
        if (type != -1 && OVDeviceFactory::Instance()->IsValidAction(type, action))
            out.push_back(DeviceName(comp));
    }
}

// One walk serves both the present and the deleted devices, so the two public lists follow the
// same rules on types.
void CNetMap::CollectRealDevices(std::vector<std::string>& out, std::vector<int>* types, bool withCloud,
                                 bool deleted) {
    for (CCompBase* comp : m_components) {
        // IsDeleted is first brought to true or false and then compared with the wanted state, so
        // any nonzero answer counts as deleted.
        if (!comp || (comp->IsDeleted() != 0) != deleted || comp->GetBaseType() != Code(BaseType::Device))
            continue;
        const int type = RegisteredType(comp);
        // A device without a registered type is left out before the type checks. MPLS clouds pass
        // only when asked for with withCloud.
        if (type == -1 || !(DeviceType::IsRealDevice(type) || (withCloud && DeviceType::IsMPLSCloud(type))))
            continue;
        out.push_back(DeviceName(comp));
        if (types)
            types->push_back(type);
    }
}

void CNetMap::GetRealDevices(std::vector<std::string>& out, std::vector<int>& types, bool withCloud) {
    CollectRealDevices(out, &types, withCloud, false);
}

void CNetMap::GetDeletedRealDevices(std::vector<std::string>& out, bool withCloud) {
    CollectRealDevices(out, nullptr, withCloud, true);
}

// ---- components and links

std::vector<CCompBase*> CNetMap::GetCompByType(int baseType, const int* types, bool selectedOnly) {
    std::set<int> wanted;
    // The list ends at its first value of 0 or less, so {3, 7, 0} asks for types 3 and 7, and a
    // list without such an end would be read past its last entry.
    for (const int* t = types; t && *t > 0; ++t)
        wanted.insert(*t);
    std::vector<CCompBase*> out;
    for (CCompBase* comp : m_components) {
        // A base type of -1 stands for any. A null type list means no filter by type, while a list
        // that is empty up to its end mark matches nothing.
        if (!comp || comp->IsDeleted() || (selectedOnly && !comp->IsSelected()) ||
            (baseType != -1 && comp->GetBaseType() != baseType) || (types && !wanted.count(comp->GetType())))
            continue;
        out.push_back(comp);
    }
    return out;
}

std::vector<CCompBase*> CNetMap::GetCompByType(int baseType, int type, bool selectedOnly) {
    // The trailing 0 is the end mark the other overload needs. A type of 0 or less therefore ends
    // the list at once and finds nothing.
    const int types[] = {type, 0};
    return GetCompByType(baseType, types, selectedOnly);
}

// Gives the link lines of exactly this link type that the page currently shows; hidden ones are
// left out.
std::vector<CLinkLine*> CNetMap::GetAllLinkLine(int linkType) {
    std::vector<CLinkLine*> out;
    for (CCompBase* comp : m_components) {
        auto* link =
            comp && comp->GetType() == Code(CompType::LinkLine) ? dynamic_cast<CLinkLine*>(comp) : nullptr;
        if (link && IsComponentVisiable(link) && link->GetLinkType() == linkType)
            out.push_back(link);
    }
    return out;
}

// Finds the link lines that run between neighbouring components of the curve. A curve over A, B
// and C matches lines A-B and B-C but not A-C. With fewer than two components there is no pair to
// match.
std::vector<CLinkLine*> CNetMap::GetLinkLineByLinkBezier(CLinkBezier* bezier, int linkType) {
    std::vector<CLinkLine*> out;
    if (!bezier || bezier->GetLinkCompCount() <= 1)
        return out;
    std::set<std::pair<uint32_t, uint32_t>> pairs;
    for (unsigned i = 1; i < bezier->GetLinkCompCount(); ++i) {
        const uint32_t a = bezier->GetLinkCompID(static_cast<int>(i - 1));
        const uint32_t b = bezier->GetLinkCompID(static_cast<int>(i));
        pairs.emplace(a, b);
        // The line may have been drawn from either end, so each pair is stored in both orders.
        pairs.emplace(b, a);
    }
    for (CLinkLine* link : GetAllLinkLine(linkType))
        if (pairs.count({link->GetLinkCompID(0), link->GetLinkCompID(1)}))
            out.push_back(link);
    return out;
}

// Walks the components instead of the relation index and asks neither for deletion nor for
// visibility, so a caller that needs live links has to filter the result.
std::vector<CCompLink*> CNetMap::GetLinkLineOfDevice(CCompBase* device) {
    std::vector<CCompLink*> links;
    if (!device)
        return links;
    for (CCompBase* comp : m_components) {
        auto* link =
            comp && comp->GetBaseType() == Code(BaseType::Link) ? dynamic_cast<CCompLink*>(comp) : nullptr;
        if (!link)
            continue;
        for (unsigned end = 0; end < link->GetLinkCompCount(); ++end)
            if (link->GetLinkCompID(static_cast<int>(end)) == device->GetObjectID())
                links.push_back(link);
    }
    return links;
}

void CNetMap::GetAllBezier(std::vector<CLinkBezier*>& out) {
    for (CCompBase* comp : m_components)
        if (auto* bezier = dynamic_cast<CLinkBezier*>(comp); bezier && IsComponentVisiable(bezier))
            out.push_back(bezier);
}

// The curve passed in is not singled out; whether it appears in its own result depends on what
// IsCovered answers for it.
void CNetMap::GetOveredBezier(std::vector<CLinkBezier*>& out, CLinkBezier* with) {
    for (CCompBase* comp : m_components)
        if (auto* bezier = dynamic_cast<CLinkBezier*>(comp);
            bezier && IsComponentVisiable(bezier) && bezier->IsCovered(with, false))
            out.push_back(bezier);
}

// Returns the length of the list, which includes anything it held before the call. A neighbour
// reached over two links is listed twice, once for each link.
int CNetMap::GetDirectNeighbors(CCompDevice* device, std::vector<CCompDevice*>& out,
                                std::vector<std::string>* ports) {
    if (!device)
        return static_cast<int>(out.size());
    std::vector<CCompRelation::LINK_INFO> ends;
    m_compRelation->FindRelation(device, ends);
    for (const CCompRelation::LINK_INFO& info : ends) {
        CCompLink* link = info.link;
        if (!link || link->GetType() != Code(CompType::LinkLine) || link->IsDeleted())
            continue;
        // info.end is the device's own end, so the neighbour sits at the other one: end 0 gives 1,
        // anything else gives 0.
        const int other = info.end == 0 ? 1 : 0;
        auto* neighbour = dynamic_cast<CCompDevice*>(FindComponentByID(link->GetLinkCompID(other), false));
        if (!neighbour)
            continue;
        // The port is the one on the neighbour's side. It is added only once the neighbour is
        // known, which keeps ports and devices in step.
        if (ports)
            ports->push_back(link->GetPortName(other));
        out.push_back(neighbour);
    }
    return static_cast<int>(out.size());
}

// Fills three lists in step: the same position holds the text, the device and the link line
// joining them, if the lists had equal length on entry.
void CNetMap::GetCompTextAndDeviceLinkLines(std::vector<CLinkLine*>& links,
                                            std::vector<CCompDevice*>& devices,
                                            std::vector<CCompBase*>& texts) {
    for (CCompBase* comp : m_components) {
        auto* link =
            comp && comp->GetType() == Code(CompType::LinkLine) ? dynamic_cast<CLinkLine*>(comp) : nullptr;
        if (!link || link->IsDeleted() || !IsComponentVisiable(link) || link->GetLinkType() == 1 ||
            link->GetLinkCompCount() != 2)
            continue;
        CCompBase* a = FindComponentByID(link->GetLinkCompID(0), false);
        CCompBase* b = FindComponentByID(link->GetLinkCompID(1), false);
        // Puts the text in a whichever end it was drawn from. If both ends are texts, b is still a
        // text after the swap and the check below drops the link.
        if (a && b && b->GetType() == Code(CompType::RichText))
            std::swap(a, b);
        if (!a || !b || a->GetType() != Code(CompType::RichText) ||
            b->GetBaseType() != Code(BaseType::Device))
            continue;
        auto* device = dynamic_cast<CCompDevice*>(b);
        if (!device)
            continue;
        texts.push_back(a);
        devices.push_back(device);
        links.push_back(link);
    }
}

// Groups the GUIDs, as hexadecimal text, under the base type of their component. A base type gets
// an entry only with its first valid GUID, so a missing key means that none was found.
void CNetMap::GetAllAnalysisTargets(std::map<int, std::list<std::string>>& out) {
    for (CCompBase* comp : m_components) {
        if (!comp || comp->IsDeleted())
            continue;
        const int base = comp->GetBaseType();
        if (!CodeIn(base, BaseType::PathIcon, BaseType::Application, BaseType::Propagation, BaseType::Mp2mp))
            continue;
        auto* ref = dynamic_cast<KestObjectRef*>(comp);
        if (ref && ref->GetObjectGuid().IsValid())
            out[base].push_back(ref->GetObjectGuid().ToString(OVGuid2::HEX));
    }
}

std::string CNetMap::GetAllTextFromNetMap() {
    std::string text;
    // Each part is followed by a blank, so neighbouring texts do not run together: "R1" and "Core"
    // give "R1 Core ". An empty part still adds its blank.
    const auto add = [&text](const std::string& part) { text += part + " "; };
    // Texts come in component order, and hidden components are included because only deletion is
    // checked.
    for (CCompBase* comp : m_components) {
        if (!comp || comp->IsDeleted())
            continue;
        switch (comp->GetType()) {
        case Code(CompType::Text):
            if (auto* t = dynamic_cast<CCompText*>(comp); t && t->GetDrawText())
                add(t->GetDrawText()->GetText());
            break;
        case Code(CompType::Label):
            if (auto* label = dynamic_cast<CCompLabel*>(comp)) {
                // Value and alias both go in, so a label whose alias equals its value appears
                // twice.
                add(label->GetValueString());
                add(label->GetValueAlias());
            }
            break;
        case Code(CompType::LinkLine):
            if (auto* link = dynamic_cast<CLinkLine*>(comp))
                add(link->GetMidCaption());
            break;
        case Code(CompType::TextBox):
            if (auto* box = dynamic_cast<CCompTextEx*>(comp))
                add(box->GetText());
            break;
        case Code(CompType::NoteBox):
            if (auto* note = dynamic_cast<CCompTextMirel*>(comp)) {
                add(note->GetTitle());
                add(note->GetText());
            }
            break;
        case Code(CompType::Cluster):
        case Code(CompType::Site):
            add(comp->GetName());
            break;
        case Code(CompType::RichText):
        case Code(CompType::RichTextRectangle):
        case Code(CompType::RichTextEllipse):
            if (auto* rich = dynamic_cast<CCompRichText*>(comp))
                add(rich->GetDrawText()->GetText());
            break;
        case Code(CompType::RichTextHyperlink):
            if (auto* h = dynamic_cast<CCompRichTextHyperlink*>(comp)) {
                add(h->GetExecTime());
                add(h->GetComments());
                // The link text and the device go in as one part, with no blank between them.
                add(h->GetLinkText() + h->GetDevice());
                add(h->GetDataFolder());
                add(h->GetShowCommand());
            }
            break;
        default:
            break;
        }
    }
    return text;
}

int CNetMap::GetLinkEntrys(std::set<LinkEntry>&) {
    return 0;
}

int CNetMap::GetLinks(std::set<Link>&) {
    return 0;
}

// ---- hit tests

std::vector<CCompBase*> CNetMap::GetVisibleComponentsNear(vexa::ui::CRect area) {
    // A named local, so that it lasts through all the visibility checks below; a temporary would
    // be gone by the next line.
    ZoomThresholdMemo thresholds(*this);
    std::vector<CCompBase*> near;
    // A link is hit up to 44 view units beside its points, besides its line's thickness.
    m_store->Query(PageDrawing::AreaAtOne(area, m_activeZoom, 64), near);
    // The store selects by area alone, so components that do not show are taken out afterwards.
    std::erase_if(near, [this](CCompBase* comp) { return !IsComponentVisiable(comp); });
    return near;
}

// Gives the topmost visible component that holds the point, or null. With devicesOnly, other
// components are passed over, so a device is found even beneath something else.
CCompBase* CNetMap::HitTest(vexa::ui::CPoint point, bool devicesOnly) {
    ZoomThresholdMemo thresholds(*this);
    // From the top down, each asked whether it shows and then whether it holds the point; those below the
    // first hit are not asked.
    const vexa::ui::CRect near = PageDrawing::AreaAtOne(vexa::ui::CRect(point, point), m_activeZoom, 64);
    return m_store->Topmost(near, [&](CCompBase* comp) {
        // The tests stop at the first that fails, so the point is checked against a component's
        // shape only if it shows and is of the wanted sort.
        return IsComponentVisiable(comp) && (!devicesOnly || comp->GetBaseType() == Code(BaseType::Device)) &&
               comp->IsPointIn(point, m_activeZoom);
    });
}

CCompBase* CNetMap::OnPassComponent(vexa::ui::CPoint point) {
    // Cleared first, so the earlier component is not seen as the current one while the test runs.
    // It stays null when nothing lies under the point.
    m_passComponent = nullptr;
    m_passComponent = HitTest(point, false);
    return m_passComponent;
}

CCompDevice* CNetMap::GetHittedDevice(vexa::ui::CPoint point) {
    // The cast passes null through, so no hit gives null.
    return dynamic_cast<CCompDevice*>(HitTest(point, true));
}

bool CNetMap::IsOnComponent(vexa::ui::CPoint point) {
    return HitTest(point, false) != nullptr;
}

// ---- workspace comparison

int CNetMap::CompareAllDevicesBetweenMapAndWorkspace() {
    // The results are merged by name below, so those of an earlier run have to go first.
    m_impl->queries.ClearCompareResults();
    // A set, so a device that stands on the page more than once is compared once.
    std::set<std::string> names;
    for (CCompBase* comp : m_components)
        if (comp && !comp->IsDeleted() && IsComparedDevice(comp->GetType()))
            names.insert(DeviceName(comp));
    for (CCompBase* comp : m_components) {
        auto* link =
            comp && comp->GetType() == Code(CompType::LinkLine) ? dynamic_cast<CLinkLine*>(comp) : nullptr;
        if (!link || link->IsDeleted())
            continue;
        // Where a link ends at a site, the device is known by the name the link keeps for that
        // end. A link between two sites is therefore handled twice, once under each name; an end
        // without a name is skipped.
        for (int end = 0; end < 2; ++end) {
            CCompBase* at = FindComponentByID(link->GetLinkCompID(end), false);
            const std::string name = link->GetDevName(end);
            if (!at || at->GetType() != Code(CompType::Site) || name.empty())
                continue;
            // The comparison takes a changeable list of links, so this one link gets a list of its
            // own.
            std::vector<CCompLink*> links{link};
            CompareResult result;
            CompareRouterLinkDataBetweenMapAndWorkspace(name, links, result);
            m_impl->queries.MergeCompareResult(name, result);
        }
    }
    // Devices follow the link ends, and a name met in both goes through the merge twice. Layer-3
    // pages use the first comparison, pages of any other type the layer-2 one.
    for (const std::string& name : names)
        m_impl->queries.MergeCompareResult(name, m_netMapType == Code(PageType::Layer3)
                                                     ? CompareDeviceBetweenMapAndWorkspace(name)
                                                     : CompareDeviceBetweenMapAndWorkspaceL2(name));
    return 0;
}

CNetMap::CompareResult CNetMap::CompareDeviceBetweenMapAndWorkspace(const std::string&) {
    return {};
}

CNetMap::CompareResult CNetMap::CompareDeviceBetweenMapAndWorkspaceL2(const std::string&) {
    return {};
}

void CNetMap::CompareDeviceDataBetweenMapAndWorkspace(const std::string&, CompareResult&) {}

void CNetMap::CompareRouterLinkDataBetweenMapAndWorkspace(const std::string&, std::vector<CCompLink*>&,
                                                          CompareResult&) {}

// Reads what the last comparison stored and does not start a new one.
CNetMap::CompareResult CNetMap::GetCompareDeviceBetweenMapAndWorkspace(const std::string& name) const {
    return m_impl->queries.GetCompareResult(name);
}

// Enters categories for a device directly, without running a comparison.
void CNetMap::SetCompareCategories(const std::string& deviceName, const std::set<std::string>& categories) {
    m_impl->queries.SetCompareCategories(deviceName, categories);
}

// Answers from the stored results; label_page turns the number into a bool, with nonzero as yes.
int CNetMap::IsDeviceInfoChanged(const std::string& deviceName) const {
    return m_impl->queries.IsDeviceInfoChanged(deviceName);
}

std::string CNetMap::GetDeviceDataInfoInWS(CCompDevice*, const std::string&, int) {
    return {};
}
