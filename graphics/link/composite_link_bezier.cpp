/*
 * Draws one link as several separate curves over a shared point list and keeps which points each
 * curve uses. Sub paths come in as indices, as components looked up in the id list, or from a
 * record, and are held as indices in m_subPaths. FigureGraphicsPath is the one place that turns
 * them into curves; the bezier's bounds, drawing and hit tests call it and so follow the sub
 * paths. The device and point queries turn the same indices back into objects or coordinates. In a
 * record the sub path block comes after the bezier's complete block.
 */
#include "graphics/link/composite_link_bezier.h"

#include "graphics/comp/comp_device.h"
#include "graphics/comp/component_page.h"
#include "graphics/kinds.h"
#include "graphics/storage/link_record.h"
#include "graphics/storage/rw_file_ex.h"
#include "platform/markup/markup.h"

#include <algorithm>
#include <cstdlib>

using vexa::ui::CPoint;
using vexa::ui::CRect;

CCompositeLinkBezier::CCompositeLinkBezier(int16_t type) : CLinkBezier(type) {
    SetCamber(30);
}

// ---- sub paths

bool CCompositeLinkBezier::SetSubPathByIndex(const int* indices, int count) {
    if (!indices || count <= 0)
        return false;
    m_subPaths.emplace_back(indices, indices + count);
    return true;
}

bool CCompositeLinkBezier::SetSubPathByDevice(CCompBase* const* components, int count) {
    if (!components)
        return false;
    const std::vector<uint32_t>& ids = GetLinkIDs();
    std::vector<int> positions;
    for (int i = 0; i < count; ++i) {
        if (!components[i])
            continue;
        // The first match wins, so a component tied to two points is placed at the earlier one:
        // with ids 5, 7, 5 the components 7 and 5 give positions 1 and 0.
        const auto at = std::find(ids.begin(), ids.end(), components[i]->GetObjectID());
        if (at != ids.end())
            positions.push_back(static_cast<int>(at - ids.begin()));
    }
    // With no component found the count is 0, which SetSubPathByIndex refuses, so no empty sub
    // path is added here.
    return SetSubPathByIndex(positions.data(), static_cast<int>(positions.size()));
}

bool CCompositeLinkBezier::SetSubPathByDevice(CCompDevice* const* devices, int count) {
    if (!devices || count <= 0)
        return false;
    // An array of device pointers cannot be passed as an array of base pointers; the copy converts
    // each one and so selects the other overload.
    std::vector<CCompBase*> components(devices, devices + count);
    return SetSubPathByDevice(components.data(), count);
}

void CCompositeLinkBezier::GetSubPathDevice(std::vector<std::vector<CCompDevice*>>& out) {
    out.clear();
    CNetMap* map = GetNetMap();
    const std::vector<uint32_t>& ids = GetLinkIDs();
    for (const std::vector<int>& sub : m_subPaths) {
        std::vector<CCompDevice*> devices;
        for (int index : sub) {
            if (!map || index < 0 || static_cast<size_t>(index) >= ids.size())
                continue;
            CCompBase* comp = component_page::FindObject(*map, ids[size_t(index)], false);
            if (comp && IsBaseType(comp, BaseType::Device))
                if (auto* device = dynamic_cast<CCompDevice*>(comp))
                    devices.push_back(device);
        }
        // Pushed even when empty, so entry n of out belongs to sub path n.
        out.push_back(std::move(devices));
    }
}

void CCompositeLinkBezier::GetSubPathPoints(std::vector<std::vector<CPoint>>& out) const {
    out.clear();
    const std::vector<CPoint>& points = GetPointArray();
    for (const std::vector<int>& sub : m_subPaths) {
        std::vector<CPoint> pts;
        for (int index : sub)
            if (index >= 0 && static_cast<size_t>(index) < points.size())
                pts.push_back(points[size_t(index)]);
        out.push_back(std::move(pts));
    }
}

CPoint CCompositeLinkBezier::GetCompPos(CCompBase* component, CPoint point, int height) const {
    if (!component)
        return point;
    if (IsType(component, CompType::SwitchPort) && component->GetParentComp())
        component = component->GetParentComp();
    const CNetMap* map = GetNetMap();
    const CRect rect = component->GetNormalRect(map ? component_page::GetActiveZoom(*map) : 1.0);
    // The strip is the place of the box with its bottom edge at point. With height 20 and a
    // component from 100 to 140, a point at y 110 gives a strip centred on 100, above the middle
    // 120, and the answer is 100. A point at y 150 gives one centred on 140, and the answer is
    // 160, which puts the box's top at the component's lower edge.
    const CRect strip(point.x - 1, point.y - height, point.x + 1, point.y);
    CRect meet;
    if (!meet.IntersectRect(strip, rect))
        return point;
    if ((strip.top + strip.bottom) / 2 > (rect.top + rect.bottom) / 2)
        return CPoint(point.x, rect.bottom + height);
    return CPoint(point.x, rect.top);
}

// ---- the curve

void CCompositeLinkBezier::FigureGraphicsPath(vexa::ui::GraphicsPath& path, double zoom) {
    if (GetPointArray().empty())
        return;
    if (m_subPaths.empty()) {
        CLinkBezier::FigureGraphicsPath(path, zoom);
        return;
    }
    // AddCurveToPath reads the scaled points, so they must be brought to this zoom before the
    // loop.
    CalcActivePoints(zoom);
    path.Reset();
    for (const std::vector<int>& sub : m_subPaths)
        if (!sub.empty())
            AddCurveToPath(path, sub, zoom);
}

int CCompositeLinkBezier::CopyObject(const CDrawObject* source, bool copyId) {
    CLinkBezier::CopyObject(source, copyId);
    if (const auto* link = dynamic_cast<const CCompositeLinkBezier*>(source))
        m_subPaths = link->m_subPaths;
    return 1;
}

// ---- records

bool CCompositeLinkBezier::Load(CRWFileEx& file) {
    return CLinkBezier::Load(file) && LoadSubPaths(file);
}

bool CCompositeLinkBezier::LoadSubPaths(CRWFileEx& file) {
    std::istringstream line;
    bool endFound = false;
    if (!ReadLine(file, line, endFound))
        return endFound;
    int count;
    if (!(line >> count))
        return false;
    m_subPaths.clear();
    for (int i = 0; i < count; ++i) {
        // An empty sub path is written as an empty line, which the reader passes over: it reads as the
        // next sub path's line, or as "[END]".
        if (!ReadLine(file, line, endFound))
            return endFound;
        std::vector<int> sub;
        for (int index; line >> index;)
            sub.push_back(index);
        m_subPaths.push_back(std::move(sub));
    }
    // The bezier's load worked out the bounds before these sub paths were known; the separate
    // curves can cover a different area.
    RecalcBounds();
    while (ReadLine(file, line, endFound)) {
    }
    return endFound;
}

bool CCompositeLinkBezier::LoadXml(CMarkup& xml) {
    if (!CLinkBezier::LoadXml(xml))
        return false;
    m_subPaths.clear();
    if (xml.FindElem("SubPaths")) {
        xml.IntoElem();
        while (xml.FindElem("SubPath")) {
            std::vector<int> sub;
            xml.IntoElem();
            while (xml.FindElem("Value"))
                sub.push_back(std::atoi(xml.GetData().c_str()));
            xml.OutOfElem();
            m_subPaths.push_back(std::move(sub));
        }
        xml.OutOfElem();
    }
    return true;
}

void CCompositeLinkBezier::DoSave(std::ostream& out) {
    CLinkBezier::DoSave(out);
    // The count tells the reader how many lines follow: sub paths 0 1 2 and 2 3 give the lines
    // "2", "0 1 2" and "2 3", then this block's own end flag.
    link_record::Put(out, m_subPaths.size());
    out << '\n';
    for (const std::vector<int>& sub : m_subPaths) {
        for (int index : sub) {
            link_record::Put(out, index);
            out << ' ';
        }
        out << '\n';
    }
    AddEndFlag(out);
}

void CCompositeLinkBezier::DoSaveXml(CMarkup& xml) {
    CLinkBezier::DoSaveXml(xml);
    xml.AddElem("SubPaths");
    xml.IntoElem();
    for (const std::vector<int>& sub : m_subPaths) {
        xml.AddElem("SubPath");
        xml.IntoElem();
        for (int index : sub)
            xml.AddElem("Value", index);
        xml.OutOfElem();
    }
    xml.OutOfElem();
}
