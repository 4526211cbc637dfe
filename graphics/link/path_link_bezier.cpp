/*
 * Draws a routed path over a map page as one link and, for layer type 2, splits it into sub-links
 * that it owns. DecomposeL2Path builds these from the ids and points held by the base class, and
 * needs the page's map to look the components up. The methods that change points let the base
 * class work first and then rebuild or move the sub-links, so these follow the new geometry. Text
 * and XML storage write the path's own fields first and the sub-links after them, and the loaders
 * read in the same order, keeping one level of nesting.
 */
#include "graphics/link/path_link_bezier.h"

#include "graphics/comp/component_factory.h"
#include "graphics/comp/component_page.h"
#include "graphics/kinds.h"
#include "graphics/l2/comp_switch.h"
#include "graphics/l2/comp_switch_port.h"
#include "graphics/l2/port_link_routing.h"
#include "graphics/link/link_line.h"
#include "graphics/storage/link_record.h"
#include "graphics/storage/map_storage_helper.h"
#include "graphics/storage/map_version.h"
#include "graphics/storage/rw_file_ex.h"
#include "networkmodel/path/routing_path.h"
#include "networkmodel/path/routing_path_serialize.h"
#include "platform/markup/markup.h"

#include <cstdlib>
#include <memory>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

constexpr int kLayer2 = 2;
// Saved position of the overlay's own element level, for the elements looked up from its start.
const char* const kLevelStart = "path-link-level";

bool IsPort(const CCompBase* comp) {
    return comp && IsType(comp, CompType::SwitchPort);
}

// The element found forward, or else from the first element of the level.
bool FindForwardOrFromStart(CMarkup& xml, const char* name) {
    // The search runs forward from the current position and would miss an element that stands
    // earlier, hence the second try from the saved start of the level. If both fail the position
    // is put back, so the caller's next forward search is not disturbed. LoadXml must have saved
    // kLevelStart before.
    if (xml.FindElem(name))
        return true;
    xml.SavePos("path-link-here");
    xml.RestorePos(kLevelStart);
    if (xml.FindElem(name))
        return true;
    xml.RestorePos("path-link-here");
    return false;
}

} // namespace

CPathLinkBezier::CPathLinkBezier() : CCompositeLinkBezier(kType) {}

CPathLinkBezier::~CPathLinkBezier() {
    DeleteSubLinks();
}

void CPathLinkBezier::DeleteSubLinks() {
    for (CCompLink* link : m_subLinks)
        delete link;
    m_subLinks.clear();
}

std::vector<CCompLink*> CPathLinkBezier::GetAllPaths() const {
    // The pointers still belong to this object and are valid only until the sub-links are next
    // rebuilt or deleted.
    return m_subLinks;
}

CCompBase* CPathLinkBezier::FindOnPage(uint32_t id) const {
    CNetMap* map = GetNetMap();
    return map ? component_page::GetComponentByID(*map, id) : nullptr;
}

void CPathLinkBezier::GetSitesinMap(std::vector<std::string>& out) {
    if (!GetNetMap())
        return;
    // Names are appended in path order to whatever out already holds, and a site that occurs twice
    // is listed twice. Id 0 and ids not found on the page are passed over.
    for (uint32_t id : GetLinkIDs()) {
        if (id == 0)
            continue;
        CCompBase* comp = FindOnPage(id);
        if (comp && IsType(comp, CompType::Site))
            out.push_back(comp->GetName());
    }
}

// ---- layer-2 decomposition

void CPathLinkBezier::AddOverlaySubLink(const std::vector<CPoint>& run) {
    auto* sub = new CPathLinkBezier();
    sub->SetPointArray(run);
    m_subLinks.push_back(sub);
}

void CPathLinkBezier::RouteInsideSwitch(CLinkLine& line, CCompBase* from, CCompBase* to) {
    auto* sw = dynamic_cast<CCompSwitch*>(from->GetParentComp());
    auto* p1 = dynamic_cast<CCompSwitchPort*>(from);
    auto* p2 = dynamic_cast<CCompSwitchPort*>(to);
    // If the parent is no switch or either end is no switch port, the line stays as it was
    // constructed.
    if (sw && p1 && p2)
        SetSameSwitchPortLinkPoints(sw, p1, p2, &line);
}

void CPathLinkBezier::RouteBetweenPorts(CLinkLine& line, CCompBase* from, CCompBase* to) {
    SetPortLinkPoints(from, to, &line);
}

void CPathLinkBezier::AddPortSubLinks(CCompBase* from, CCompBase* to) {
    CCompBase* fromSwitch = from->GetParentComp();
    CCompBase* toSwitch = to->GetParentComp();
    // Two ports without a parent do not count as being on one switch.
    const bool oneSwitch = fromSwitch && fromSwitch == toSwitch;
    auto line = std::make_unique<CLinkLine>();
    if (oneSwitch) {
        RouteInsideSwitch(*line, from, to);
        m_subLinks.push_back(line.release());
    }
    // A link that already joins the ports on the page is shown through an owned copy, so the
    // page's own link is not restyled. On one switch this copy comes in addition to the inner
    // line.
    if (CLinkLine* existing = component_page::FindLink(*GetNetMap(), from, to, false)) {
        auto* copy = new CLinkLine();
        copy->CopyObject(existing, true);
        // With both flags cleared, DrawStraight does not replace the pen's colour with its port
        // link brush.
        copy->SetTrunkPortLink(false);
        copy->SetPChannelPortLink(false);
        m_subLinks.push_back(copy);
    } else if (!oneSwitch) {
        RouteBetweenPorts(*line, from, to);
        m_subLinks.push_back(line.release());
    }
}

void CPathLinkBezier::DecomposeL2Path() {
    if (m_networkLayerType != kLayer2)
        return;
    // Done before the map is tested, so a layer 2 path without a map ends up with no sub-links
    // rather than outdated ones.
    DeleteSubLinks();
    CNetMap* map = GetNetMap();
    if (!map)
        return;
    const std::vector<uint32_t> ids = GetLinkIDs();
    const std::vector<CPoint>& points = GetPointArray();
    std::vector<CPoint> run;
    auto addPoint = [&run, &points](size_t i) {
        // Ids and points are matched by index; the test covers a path that has more ids than
        // points.
        if (i < points.size())
            run.push_back(points[i]);
    };
    const size_t n = ids.size();
    // Looks at neighbouring pairs. For port, device, port, port the first pair adds point 0, the
    // second adds points 1 and 2 and closes the run 0-1-2, and the third pair, two ports, goes to
    // AddPortSubLinks.
    for (size_t i = 0; n > 1 && i + 1 < n; ++i) {
        CCompBase* a = component_page::GetComponentByID(*map, ids[i]);
        CCompBase* b = component_page::GetComponentByID(*map, ids[i + 1]);
        const bool aPort = IsPort(a), bPort = IsPort(b);
        if (!a || !b || (!aPort && !bPort)) {
            addPoint(i);
        } else if (aPort != bPort) {
            // A run starts at the port where the path leaves a switch and ends at the one where it enters.
            addPoint(i);
            if (bPort) {
                addPoint(i + 1);
                AddOverlaySubLink(run);
                run.clear();
            }
        } else {
            AddPortSubLinks(a, b);
        }
    }
    // The path ended away from a port. Each pair adds only its first point, so the last one is
    // still missing here.
    if (!run.empty()) {
        addPoint(n - 1);
        AddOverlaySubLink(run);
    }
    // Done last for all kinds alike, so that routed lines, copied links and overlay runs take the
    // look of this path.
    for (CCompLink* sub : m_subLinks) {
        sub->SetLineColor(GetLineColor());
        sub->SetLineStyle(GetLineStyle());
        sub->SetLineThick(GetLineThick());
        sub->SetNetMap(map);
    }
}

// ---- editing

void CPathLinkBezier::SetSelected(int selected) {
    CCompositeLinkBezier::SetSelected(selected);
    for (CCompLink* sub : m_subLinks)
        sub->SetSelected(selected);
}

CRect CPathLinkBezier::OnOffset(int dx, int dy, double zoom) {
    const CRect answer = CCompositeLinkBezier::OnOffset(dx, dy, zoom);
    // Existing sub-links are shifted by the same distance instead of being routed anew. With none,
    // they are built from the points the base class has just moved.
    if (m_subLinks.empty())
        DecomposeL2Path();
    else
        for (CCompLink* sub : m_subLinks)
            sub->OnOffset(dx, dy, zoom);
    return answer;
}

CRect CPathLinkBezier::OnAdjustVertex(CPoint point, double zoom) {
    const CRect answer = CCompositeLinkBezier::OnAdjustVertex(point, zoom);
    DecomposeL2Path();
    return answer;
}

void CPathLinkBezier::SetGluePoint(int index, CPoint point, double zoom) {
    CCompositeLinkBezier::SetGluePoint(index, point, zoom);
    DecomposeL2Path();
}

void CPathLinkBezier::SetPointArray(const std::vector<CPoint>& points) {
    CCompositeLinkBezier::SetPointArray(points);
    DecomposeL2Path();
}

void CPathLinkBezier::RecalcBounds() {
    CCompositeLinkBezier::RecalcBounds();
    CRect r = GetOriginalRect();
    // Only the normal rectangle grows, upwards by 100: a top of 250 becomes 150. The original
    // rectangle is untouched because r is a copy.
    r.top -= 100;
    SetNormalRect(r);
}

int CPathLinkBezier::CopyObject(const CDrawObject* source, bool copyId) {
    CCompositeLinkBezier::CopyObject(source, copyId);
    const auto* path = dynamic_cast<const CPathLinkBezier*>(source);
    if (!path)
        return 1;
    // The route is duplicated, not shared, so each object can release its own; the source's
    // deleter goes along with it. Without copyId the route is left out.
    if (copyId) {
        if (const RoutingPath* stored = path->GetStoredPath())
            SetExtraData(new RoutingPath(*stored, false), path->GetExtraDataDeleter());
    }
    SetObjectGuid(path->GetObjectGuid());
    SetResultGuid(path->GetResultGuid());
    m_forward = path->m_forward;
    m_pathStatus = path->m_pathStatus;
    m_pathType = path->m_pathType;
    m_networkLayerType = path->m_networkLayerType;
    m_source = path->m_source;
    m_destination = path->m_destination;
    m_siteModePath = path->m_siteModePath;
    return 1;
}

// ---- line text

bool CPathLinkBezier::Load(CRWFileEx& file) {
    // Version 6 and older have no composite block.
    const bool loaded =
        GetCurrentMapVersion() > 6 ? CCompositeLinkBezier::Load(file) : CLinkBezier::Load(file);
    if (!loaded)
        return false;
    std::istringstream line;
    // Tells the two ways ReadLine can fail apart: a record that ends early is accepted with the
    // fields read so far, while a missing end flag makes the load fail.
    bool endFound = false;
    if (!ReadLine(file, line, endFound))
        return endFound;
    long long objectId, resultId;
    int forward, pathType, status, layer;
    // Each number is stored only if it and all before it could be read, so a shorter line leaves
    // the remaining fields at their present values.
    if (line >> objectId) {
        SetObjectGuid(objectId);
        if (line >> forward) {
            m_forward = forward != 0;
            if (line >> resultId) {
                SetResultGuid(resultId);
                if (line >> pathType) {
                    m_pathType = pathType;
                    if (line >> status) {
                        m_pathStatus = status;
                        if (line >> layer)
                            m_networkLayerType = layer;
                    }
                }
            }
        }
    }
    if (GetCurrentMapVersion() > 13) {
        for (std::string* text : {&m_source, &m_destination}) {
            if (!ReadLine(file, line, endFound))
                return endFound;
            std::string value = line.str();
            ConvertString(value, true);
            *text = std::move(value);
        }
    }
    if (m_networkLayerType == kLayer2)
        return ReadSubLinks(file);
    // Further lines are passed over up to the end flag, so that the next record starts at the
    // right place.
    while (ReadLine(file, line, endFound)) {
    }
    return endFound;
}

bool CPathLinkBezier::ReadSubLinks(CRWFileEx& file) {
    switch (m_subLinkReading) {
    case SubLinkReading::Leave:
        // Nothing is read: the list stays in the file for the SkipSubLinks loop that loaded this
        // overlay, and the flag tells that loop so.
        m_subLinksLeft = true;
        return true;
    case SubLinkReading::Skip:
        SkipSubLinks(file);
        return true;
    case SubLinkReading::Keep:
        break;
    }
    DeleteSubLinks();
    // A null component marks the end of the list. The owner pointer frees records that fail to
    // load or are not links.
    while (CCompBase* comp = CCompBase::CreateComp(file, 1)) {
        std::unique_ptr<CCompBase> owned(comp);
        // A stored overlay may carry a list of its own. It must be read past to reach the next
        // record, but it is not kept.
        if (auto* sub = dynamic_cast<CPathLinkBezier*>(comp))
            sub->m_subLinkReading = SubLinkReading::Skip;
        // A record of another kind is read all the same, so that its lines are not taken for headers.
        const bool loaded = comp->Load(file);
        if (loaded && dynamic_cast<CCompLink*>(comp))
            m_subLinks.push_back(static_cast<CCompLink*>(owned.release()));
    }
    return true;
}

void CPathLinkBezier::SkipSubLinks(CRWFileEx& file) {
    // Lists still open: this one, and one more for every overlay met that left its own in the file.
    int open = 1;
    // A loop with a counter instead of recursion, so deep nesting costs no stack. For an overlay
    // holding one link, followed by a plain link, the count goes 1, 2 at the overlay, 1 at the
    // inner end and 0 at the outer end.
    while (open > 0) {
        std::unique_ptr<CCompBase> comp(CCompBase::CreateComp(file, 1));
        if (!comp) {
            --open;
            continue;
        }
        auto* path = dynamic_cast<CPathLinkBezier*>(comp.get());
        if (path)
            path->m_subLinkReading = SubLinkReading::Leave;
        if (comp->Load(file) && path && path->m_subLinksLeft)
            ++open;
    }
}

void CPathLinkBezier::DoSave(std::ostream& out) {
    CCompositeLinkBezier::DoSave(out);
    // The order of the fields, and of the lines after them, has to match Load, which reads them by
    // position.
    link_record::PutLine(out, static_cast<long long>(GetObjectGuid()), m_forward ? 1 : 0,
                         static_cast<long long>(GetResultGuid()), m_pathType, m_pathStatus, m_networkLayerType);
    out << MapStorageHelper::STRING_SAVE_PREFIX_CHAR << m_source << '\n';
    out << MapStorageHelper::STRING_SAVE_PREFIX_CHAR << m_destination << '\n';
    for (CCompLink* sub : m_subLinks)
        sub->Save(out);
    // Comes after the sub-links, since it also closes their list for the reader.
    AddEndFlag(out);
}

// ---- XML

bool CPathLinkBezier::LoadXml(CMarkup& xml) {
    // Saved before the base class moves on, as FindForwardOrFromStart returns to this place.
    xml.SavePos(kLevelStart);
    if (!CCompositeLinkBezier::LoadXml(xml))
        return false;
    if (FindForwardOrFromStart(xml, "Paths")) {
        auto path = std::make_unique<RoutingPath>(OVGuid2(0));
        // The route is optional: if it is absent or cannot be read, loading goes on without it.
        if (RoutingPathSerialize::load(xml, *path))
            SetExtraData(path.release(), nullptr);
        xml.OutOfElem();
    }
    std::string objectGuid, resultGuid, source, destination;
    int forward, pathType, status, layer;
    // Everything is read into locals first, so a missing element fails the load before any of
    // these fields has changed.
    if (!xml.GetData("ObjectGuid", objectGuid) || !xml.GetData("ResultRef", resultGuid) ||
        !xml.GetData("IsForward", forward) || !xml.GetData("PathType", pathType))
        return false;
    // Either element name is accepted for the status; DoSaveXml writes PathStatus.
    if (!xml.GetData("PathStatus", status) && !xml.GetData("IsCompleted", status))
        return false;
    if (!xml.GetData("NetworkLayerType", layer) || !xml.GetData("Source", source) ||
        !xml.GetData("Destination", destination))
        return false;
    SetObjectGuid(OVGuid2::ParseDec(objectGuid.c_str()));
    SetResultGuid(OVGuid2::ParseDec(resultGuid.c_str()));
    m_forward = forward == 1;
    m_pathType = pathType;
    m_pathStatus = status;
    m_networkLayerType = layer;
    m_source = std::move(source);
    m_destination = std::move(destination);
    if (FindForwardOrFromStart(xml, "IsSiteModePath"))
        m_siteModePath = std::atoi(xml.GetData().c_str());
    // Has to stay the last step: every nested overlay saves its own position under the name
    // kLevelStart, so this level's start is lost afterwards. Skipping needs no reading here,
    // because the parent's OutOfElem leaves the whole element behind.
    if (m_networkLayerType == kLayer2 && m_subLinkReading == SubLinkReading::Keep)
        ReadSubLinksXml(xml);
    return true;
}

void CPathLinkBezier::ReadSubLinksXml(CMarkup& xml) {
    if (!xml.FindElem("PathLinks"))
        return;
    DeleteSubLinks();
    xml.IntoElem();
    while (xml.FindElem("Path")) {
        // The Type attribute decides which class is created. If that gives no link, the element is
        // passed over and the search goes on with the next Path.
        std::unique_ptr<CCompBase> comp(CreateComponentOfType(std::atoi(xml.GetAttrib("Type").c_str())));
        auto* link = dynamic_cast<CCompLink*>(comp.get());
        if (!link)
            continue;
        if (auto* sub = dynamic_cast<CPathLinkBezier*>(link))
            sub->m_subLinkReading = SubLinkReading::Skip;
        xml.IntoElem();
        if (comp->LoadXml(xml))
            m_subLinks.push_back(static_cast<CCompLink*>(comp.release()));
        // Runs whether or not the sub-link loaded, so that the next search continues on the level
        // of the Path elements.
        xml.OutOfElem();
    }
    xml.OutOfElem();
}

void CPathLinkBezier::DoSaveXml(CMarkup& xml) {
    CCompositeLinkBezier::DoSaveXml(xml);
    if (const RoutingPath* path = GetStoredPath())
        RoutingPathSerialize::save(xml, *path, "Paths");
    xml.AddElem("ObjectGuid", KestObjectRef::ToElementText(GetObjectGuid()));
    xml.AddElem("ResultRef", KestObjectRef::ToElementText(GetResultGuid()));
    xml.AddElem("IsForward", m_forward ? 1 : 0);
    xml.AddElem("PathType", m_pathType);
    xml.AddElem("PathStatus", m_pathStatus);
    xml.AddElem("NetworkLayerType", m_networkLayerType);
    xml.AddElem("Source", m_source);
    xml.AddElem("Destination", m_destination);
    xml.AddElem("IsSiteModePath", m_siteModePath);
    // Written even when there are no sub-links; the reader then finds an empty list.
    xml.AddElem("PathLinks");
    xml.IntoElem();
    for (CCompLink* sub : m_subLinks) {
        xml.AddElem("Path");
        // Lets ReadSubLinksXml create the right class before it enters the element.
        xml.AddAttrib("Type", sub->GetType());
        xml.IntoElem();
        sub->SaveXml(xml);
        xml.OutOfElem();
    }
    xml.OutOfElem();
}
