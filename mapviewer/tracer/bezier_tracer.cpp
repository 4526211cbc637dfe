/*
 * Keeps a selected link, its routing path and an index into the link's components, and turns the
 * current component into what the panel shows. SelectLinkBezier sets the link and path, Show picks
 * the starting index, and Next and Prev move it; all three of these end in ShowCurrInfo, which may
 * call Next or Prev again to pass over a segment. Create must have made the panel's window first,
 * or ShowCurrInfo does nothing. The link can be deleted while it is held, so stepping checks its
 * deleted mark, and an event subscriber clears it when its analysis object goes.
 */
#include "mapviewer/tracer/bezier_tracer.h"

#include "core/catalog/device_type.h"
#include "core/runtime/event_dispatcher.h"
#include "graphics/comp/comp_device.h"
#include "graphics/comp/component_page.h"
#include "graphics/kinds.h"
#include "graphics/l2/comp_switch_port.h"
#include "graphics/link/path_link_bezier.h"
#include "mapviewer/tracer/bezier_tracer_html_dlg.h"
#include "mapviewer/view/topology_base_view.h"
#include "networkmodel/path/routing_path.h"

#include <algorithm>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

constexpr int kLayer2 = 2;

// The address a "name (address)" component stands for: the text between the first "(" and the last ")".
std::string AddressInName(std::string name) {
    // The closing bracket is searched for after the front is cut off, so one standing before the
    // opening bracket does not count: "a) (b)" becomes "b)" and then "b". A name without brackets
    // comes back unchanged.
    if (const std::size_t open = name.find('('); open != std::string::npos)
        name.erase(0, open + 1);
    if (const std::size_t close = name.rfind(')'); close != std::string::npos)
        name.erase(close);
    return name;
}

} // namespace

CBezierTracer::CBezierTracer(CTopologyBaseView* view)
    : m_pView(view), m_pSubscriber(std::make_unique<MyEventSubscriber>(this)) {
    // The dispatcher gets a raw pointer, so the subscriber must stay alive until the destructor
    // has unregistered it.
    EventDispatcher::Instance()->Register(kPublisherType, m_pSubscriber.get());
}

CBezierTracer::~CBezierTracer() {
    // The panel holds a pointer back to this tracer, so its window and object go first, while the
    // tracer is still whole.
    if (m_pHtmlDlg && m_pHtmlDlg->IsWindow())
        m_pHtmlDlg->DestroyWindow();
    m_pHtmlDlg.reset();
    // At program end the dispatcher may already be gone. Asking for it only if alive avoids using
    // a destroyed one, and unregistering comes before the subscriber is freed.
    if (EventDispatcher* dispatcher = EventDispatcher::InstanceIfAlive())
        dispatcher->UnRegister(m_pSubscriber.get());
    m_pSubscriber.reset();
}

bool CBezierTracer::Create() {
    // The panel object is made once and kept; a later call only asks it for its window again.
    if (!m_pHtmlDlg)
        m_pHtmlDlg = std::make_unique<CBezierTracerHtmlDlg>(this, m_pView);
    return m_pHtmlDlg->Create();
}

void CBezierTracer::Reset() {
    m_nCurIndex = 0;
    m_pLinkBezier = nullptr;
    m_pRoutingPath = nullptr;
}

// The index is left alone, so one from a longer link may lie past the end of this one until Show
// sets it. The stored data comes as a void pointer and is cast without a check, so it must point
// to a RoutingPath.
void CBezierTracer::SelectLinkBezier(CPathLinkBezier* link) {
    m_pLinkBezier = link;
    if (!link)
        m_pRoutingPath = nullptr;
    else if (void* data = link->GetSimPathData())
        m_pRoutingPath = static_cast<RoutingPath*>(data);
}

void CBezierTracer::Hide() {
    if (m_pHtmlDlg && m_pHtmlDlg->IsWindow())
        m_pHtmlDlg->ShowWindow(vexa::ui::SW_HIDE);
}

bool CBezierTracer::IsVisible() const {
    return m_pHtmlDlg && m_pHtmlDlg->IsWindowVisible();
}

vexa::ui::WndHandle CBezierTracer::GetSafeHwnd() const {
    return m_pHtmlDlg ? m_pHtmlDlg->GetSafeHwnd() : vexa::ui::kNullWnd;
}

int CBezierTracer::CompCount() const {
    return m_pLinkBezier ? static_cast<int>(m_pLinkBezier->GetLinkCompCount()) : 0;
}

// ---- choosing the component

bool CBezierTracer::ForgetDeletedLink() {
    // The deleted mark is read from the link itself, so the object must still exist when it is
    // marked.
    if (!m_pLinkBezier || !m_pLinkBezier->IsDeleted())
        return false;
    Reset();
    Hide();
    return true;
}

void CBezierTracer::Show(const char* name) {
    if (!m_pLinkBezier || ForgetDeletedLink())
        return;
    // Index 0 stands when the name matches nothing. Without a name, an incomplete path of 5
    // components starts at index 3, the last but one, and one of 2 components at index 0.
    m_nCurIndex = 0;
    const int n = CompCount();
    if (name && *name) {
        for (int i = 0; i < n; ++i)
            if (CCompBase* comp = GetCompByIndex(i); comp && comp->GetName() == name) {
                m_nCurIndex = i;
                break;
            }
    } else if (!m_pLinkBezier->IsCompleted()) {
        // The last device the path reached before it stopped.
        m_nCurIndex = n >= 3 ? n - 2 : 0;
    }
    ShowCurrInfo(true);
}

// Wraps at the end: with 4 components, 1 gives 2 and 3 gives 0. An index out of range, or a link
// without components, also gives 0.
int CBezierTracer::GetNextNodeIndex(int index) const {
    const int n = CompCount();
    return index < 0 || index >= n - 1 ? 0 : index + 1;
}

// Wraps at the start: with 4 components, 0 gives 3. The range test comes first, so an empty link
// gives 0 and not -1.
int CBezierTracer::GetPrevNodeIndex(int index) const {
    const int n = CompCount();
    if (index < 0 || index >= n)
        return 0;
    return index == 0 ? n - 1 : index - 1;
}

unsigned CBezierTracer::Next() {
    if (!m_pLinkBezier || ForgetDeletedLink()) {
        Hide();
        return 0;
    }
    const int next = GetNextNodeIndex(m_nCurIndex);
    // A link with a single component steps onto itself, so nothing is redrawn.
    if (next == m_nCurIndex)
        return 0;
    m_nCurIndex = next;
    ShowCurrInfo(true);
    // This is the index of the one step taken here. When ShowCurrInfo passes over a segment it
    // moves m_nCurIndex further: from 1 over a LAN at 2, the result is 2 while GetCurIndex gives
    // 3.
    return static_cast<unsigned>(next);
}

unsigned CBezierTracer::Prev() {
    if (!m_pLinkBezier || ForgetDeletedLink()) {
        Hide();
        return 0;
    }
    const int prev = GetPrevNodeIndex(m_nCurIndex);
    if (prev == m_nCurIndex)
        return 0;
    m_nCurIndex = prev;
    // Passing false makes ShowCurrInfo go on backwards over segments; true would send it forward
    // again to where it came from.
    ShowCurrInfo(false);
    return static_cast<unsigned>(prev);
}

CCompBase* CBezierTracer::GetCompByIndex(int index) const {
    if (index < 0 || !m_pLinkBezier || !m_pView || index >= CompCount())
        return nullptr;
    // Id 0 marks a place without a component. An object that is neither a device nor a site also
    // gives null, on which ShowCurrInfo hides the panel.
    const uint32_t id = m_pLinkBezier->GetLinkCompID(index);
    CNetMap* map = m_pView->GetNetMap();
    if (id == 0 || !map)
        return nullptr;
    CCompBase* comp = component_page::FindObject(*map, id, false);
    if (!comp || (!IsBaseType(comp, BaseType::Device) && !IsType(comp, CompType::Site)))
        return nullptr;
    return comp;
}

// ---- where it is shown

CRect CBezierTracer::GetCompWindowRect(CCompBase* comp, bool ensureVisible) {
    // The view and its map must exist; callers make sure of that before they come here. The
    // rectangle goes from page to client to screen coordinates.
    CRect rect = comp->GetNormalRect(component_page::GetActiveZoom(*m_pView->GetNetMap()), false);
    m_pView->DocToClient(rect);
    if (ensureVisible) {
        const CRect client = m_pView->GetClientRect();
        // Tested before the change to screen coordinates, because the client rectangle is in
        // client coordinates.
        if (!client.PtInRect(rect.TopLeft()) || !client.PtInRect(rect.BottomRight())) {
            m_pView->CenterComp(comp);
            // Measured again because centring moves the page. Passing false limits this to one
            // scroll, so a component larger than the window cannot cause endless recursion.
            return GetCompWindowRect(comp, false);
        }
    }
    m_pView->ClientToScreen(rect);
    return rect;
}

CPoint CBezierTracer::AnchorOf(CCompBase* comp) {
    const CRect rect = GetCompWindowRect(comp, true);
    // A rectangle from x 100 to 140 gives an anchor at x 120 on its top edge.
    return CPoint((rect.left + rect.right) / 2, rect.top);
}

// Works on the path passed in and leaves the selected link and index alone, so it can be used with
// no link selected.
void CBezierTracer::ShowEmptyPathLog(const char* deviceName, RoutingPath* path) {
    CNetMap* map = m_pView ? m_pView->GetNetMap() : nullptr;
    if (!m_pHtmlDlg || !deviceName || !map)
        return;
    if (CCompDevice* device = component_page::FindDevice(*map, deviceName))
        m_pHtmlDlg->ShowPathLog(AnchorOf(device), path, deviceName);
}

void CBezierTracer::ShowCurrInfo(bool forward) {
    if (!m_pHtmlDlg || !m_pHtmlDlg->IsWindow())
        return;
    CCompBase* comp = GetCompByIndex(m_nCurIndex);
    if (!comp) {
        Hide();
        return;
    }
    const CPoint anchor = AnchorOf(comp);
    auto* device = IsBaseType(comp, BaseType::Device) ? dynamic_cast<CCompDevice*>(comp) : nullptr;
    const int n = CompCount();
    // Segments between the ends are stepped over in the direction of travel.
    if (device && DeviceType::IsWanOrLan(device->GetSubType()) && m_nCurIndex != 0 && m_nCurIndex != n - 1) {
        // The step calls ShowCurrInfo again, so a run of segments is crossed by recursion: with 6
        // components and LANs at 2 and 3, Next from 1 ends at 4. It comes to an end because the
        // first and last components are never passed over.
        forward ? Next() : Prev();
        return;
    }
    const std::string name = comp->GetName();
    if (m_pRoutingPath && !m_pLinkBezier->IsSiteModePath() &&
        m_pLinkBezier->GetNetworkLayerType() != kLayer2) {
        m_pHtmlDlg->ShowPathLog(anchor, m_pRoutingPath, name);
        return;
    }

    const bool site = IsType(comp, CompType::Site);
    const bool port = IsType(comp, CompType::SwitchPort);
    // A port is described by the kind of the switch it belongs to; when that parent is not found,
    // the port's own kind stays. A component that is neither site nor device keeps -1.
    int kind = site ? Code(DevType::SiteCloud) : device ? device->GetSubType() : -1;
    if (port) {
        auto* p = static_cast<CCompSwitchPort*>(comp);
        CCompBase* parent = component_page::FindObject(*m_pView->GetNetMap(),
                                                       static_cast<uint32_t>(p->GetParentCompID()), false);
        if (parent && IsType(parent, CompType::Switch))
            if (auto* sw = dynamic_cast<CCompDevice*>(parent))
                kind = sw->GetSubType();
    }
    // A mute LAN named "name (address)" stands for the path's source; the stored path keeps its own.
    std::string source = m_pRoutingPath ? m_pRoutingPath->getSrcIp() : std::string();
    if (m_pRoutingPath && IsType(comp, DevType::MuteLan))
        source = NetAddress(AddressInName(name)).textFormByMaskLen();

    std::string text;
    if (m_pRoutingPath)
        text += "Type:" + GetPathType(m_pRoutingPath->type) + "\n";
    text += DeviceType::toString(kind, false) + ":" + name;
    // Done before the interfaces are added, so a "$" in an interface name is kept.
    if (port)
        std::replace(text.begin(), text.end(), '$', ' ');
    if (m_pRoutingPath && !site) {
        // The hops may hold several entries for one device, so each outgoing interface found for
        // it is listed.
        const auto [first, last] = m_pRoutingPath->hops.equal_range(name);
        for (auto it = first; it != last; ++it)
            if (!it->second.outIntf.empty())
                text += " " + it->second.outIntf;
    }
    if (m_pRoutingPath)
        text += "\n" + source + " => " + m_pRoutingPath->getDestIp();
    m_pHtmlDlg->ShowText(anchor, text);
}

// ---- deleted analysis objects

void CBezierTracer::MyEventSubscriber::OnAfter(PublishData data) {
    // The record is read through a cast, so the event type must be checked before the data is
    // touched.
    if (data.nEventType != kObjectDeletedEvent || !data.pData)
        return;
    CPathLinkBezier* link = m_pTracer->m_pLinkBezier;
    if (!link || !IsType(link, CompType::PathOverlay))
        return;
    const auto* record = static_cast<const PathObjectEventRecord*>(data.pData);
    // Deletions of other analysis objects arrive here too; only a matching identifier clears the
    // tracer.
    if (link->GetObjectGuid() != record->objectGuid)
        return;
    m_pTracer->Reset();
    m_pTracer->Hide();
}
