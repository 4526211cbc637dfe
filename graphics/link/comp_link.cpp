/*
 * Implements a link between components, kept as two parallel lists: component ids and the vertex
 * used on each. Entries 0 and 1 are the ends that records store; curved links may hold more
 * entries or fewer, so access by index is checked against the list sizes. Changes to the id list
 * call NoteExtentChange, because the owner files links by their end ids. Load and LoadXml read the
 * base part first, then the line style, the ends through SetEndPair and six names; DoSave and
 * DoSaveXml must keep the matching order and element names.
 */
#include "graphics/link/comp_link.h"

#include "graphics/geometry/geometry_functions.h"
#include "graphics/shape/comp_area.h"
#include "graphics/storage/link_record.h"
#include "graphics/storage/map_storage_helper.h"
#include "graphics/storage/rw_file_ex.h"
#include "platform/markup/markup.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// Each row is a start and an end arrow style, picked by SetArrowStyle with a preset counted from
// 1: preset 2 gives start 16 and end 255.
constexpr int kPresets[11][2] = {{16, 16}, {16, 255}, {255, 16}, {255, 255}, {16, 20}, {20, 16},
                                 {20, 20}, {19, 20},  {18, 20},  {19, 19},   {18, 18}};

// Whether pattern occurs as a contiguous run in text; an empty pattern always does.
bool OccursIn(const std::vector<uint32_t>& pattern, const std::vector<uint32_t>& text) {
    return std::search(text.begin(), text.end(), pattern.begin(), pattern.end()) != text.end();
}

// What an end outside 0 and 1 reads.
const std::string& NoName() {
    // Static, so the references handed out by GetDevNameRef and GetPortNameRef stay valid after
    // the call.
    static const std::string empty;
    return empty;
}

} // namespace

CCompLink::CCompLink(int16_t type) : CCompBase(type) {
    SetBaseType(kBaseType);
}

// ---- storage

bool CCompLink::Load(CRWFileEx& file) {
    if (!CCompBase::Load(file))
        return false;
    std::istringstream line;
    bool endFound = false;

    // A record that ends here counts as loaded, and the remaining members keep their values; the
    // same holds at the later reads.
    if (!ReadLine(file, line, endFound))
        return endFound;
    int thick, style;
    uint32_t color;
    if (!(line >> thick >> style) || !link_record::ReadU32(line, color))
        return false;
    m_lineThick = static_cast<int16_t>(thick);
    m_lineStyle = static_cast<int16_t>(style);
    m_lineColor = color;
    int arrow;
    // The arrow styles are optional: a line without them leaves both members alone, and a line
    // with just one sets only the start.
    if (line >> arrow) {
        m_startArrowStyle = arrow;
        if (line >> arrow)
            m_endArrowStyle = arrow;
    }

    if (!ReadLine(file, line, endFound))
        return endFound;
    uint32_t id0, id1;
    int v0, v1;
    if (!link_record::ReadU32(line, id0) || !link_record::ReadU32(line, id1) || !(line >> v0 >> v1))
        return false;
    // Goes through SetEndPair because the lists may still be shorter than two entries.
    SetEndPair(id0, id1, v0, v1);

    for (std::string* text :
         {&m_devNames[0], &m_devNames[1], &m_portNames[0], &m_portNames[1], &m_portIPs[0], &m_portIPs[1]}) {
        if (!ReadLine(file, line, endFound))
            return endFound;
        // Taking the whole line instead of one token keeps blanks inside a name. The member is
        // assigned only after the conversion succeeds.
        std::string value = line.str();
        if (!ConvertString(value, true))
            return false;
        *text = std::move(value);
    }
    // Skips extra lines up to the end of the record; if the end is not found, the load fails
    // although the members are already set.
    while (ReadLine(file, line, endFound)) {
    }
    return endFound;
}

bool CCompLink::LoadXml(CMarkup& xml) {
    if (!CCompBase::LoadXml(xml))
        return false;
    int thick, style;
    // Read wider than the 32-bit members so that signed and unsigned spellings both fit; the casts
    // below wrap, so -1 becomes 4294967295.
    long long color, id0, id1;
    int sArrow, eArrow, v0, v1;
    // All nine numbers are read before one is stored, so a missing element leaves this class's
    // members untouched.
    if (!xml.GetData("LineThick", thick) || !xml.GetData("LineStyle", style) ||
        !xml.GetData("CrLine", color) || !xml.GetData("SArrowType", sArrow) ||
        !xml.GetData("EArrowType", eArrow) || !xml.GetData("LinkCompIDs0", id0) ||
        !xml.GetData("LinkCompIDs1", id1) || !xml.GetData("LinkVertexes0", v0) ||
        !xml.GetData("LinkVertexes1", v1))
        return false;
    m_lineThick = static_cast<int16_t>(thick);
    m_lineStyle = static_cast<int16_t>(style);
    m_lineColor = static_cast<uint32_t>(color);
    m_startArrowStyle = sArrow;
    m_endArrowStyle = eArrow;
    SetEndPair(static_cast<uint32_t>(id0), static_cast<uint32_t>(id1), v0, v1);
    // These go straight into the members; the first missing name stops the chain, with the earlier
    // ones already replaced.
    return xml.GetData("DevName1", m_devNames[0]) && xml.GetData("DevName2", m_devNames[1]) &&
           xml.GetData("PortName1", m_portNames[0]) && xml.GetData("PortName2", m_portNames[1]) &&
           xml.GetData("PortIP1", m_portIPs[0]) && xml.GetData("PortIP2", m_portIPs[1]);
}

// Replaces the ids only. The vertex list keeps its size, so the two lists can differ in length
// until both are set.
void CCompLink::SetLinkIDs(std::vector<uint32_t> ids) {
    m_linkCompIDs = std::move(ids);
    NoteExtentChange();
}

void CCompLink::SetEndPair(uint32_t id0, uint32_t id1, int32_t v0, int32_t v1) {
    // Curved links keep one entry per point, which may be fewer than two.
    if (m_linkCompIDs.size() < 2 || m_linkVertexes.size() < 2) {
        // Grows each list to two entries and never shortens it: five ids with one vertex stay five
        // ids and get a second vertex of -1. The fill values match what the getters answer for a
        // missing entry.
        m_linkCompIDs.resize(std::max<size_t>(m_linkCompIDs.size(), 2), 0);
        m_linkVertexes.resize(std::max<size_t>(m_linkVertexes.size(), 2), -1);
    }
    m_linkCompIDs[0] = id0;
    m_linkCompIDs[1] = id1;
    m_linkVertexes[0] = v0;
    m_linkVertexes[1] = v1;
    // The owner files links by the ids of their ends.
    NoteExtentChange();
}

void CCompLink::DoSave(std::ostream& out) {
    CCompBase::DoSave(out);
    link_record::PutLine(out, m_lineThick, m_lineStyle, m_lineColor, m_startArrowStyle, m_endArrowStyle);
    // The getters answer 0 and -1 for a missing entry, so a link with fewer than two entries still
    // writes a full line for Load.
    link_record::PutLine(out, GetLinkCompID(0), GetLinkCompID(1), GetLinkVertex(0), GetLinkVertex(1));
    for (const std::string* text :
         {&m_devNames[0], &m_devNames[1], &m_portNames[0], &m_portNames[1], &m_portIPs[0], &m_portIPs[1]})
        out << MapStorageHelper::STRING_SAVE_PREFIX_CHAR << *text << '\n';
    AddEndFlag(out);
}

void CCompLink::DoSaveXml(CMarkup& xml) {
    CCompBase::DoSaveXml(xml);
    using link_record::AsSigned;
    xml.AddElem("LineThick", static_cast<int>(m_lineThick));
    xml.AddElem("LineStyle", static_cast<int>(m_lineStyle));
    xml.AddElem("CrLine", AsSigned(m_lineColor));
    xml.AddElem("SArrowType", m_startArrowStyle);
    xml.AddElem("EArrowType", m_endArrowStyle);
    xml.AddElem("LinkCompIDs0", AsSigned(GetLinkCompID(0)));
    xml.AddElem("LinkCompIDs1", AsSigned(GetLinkCompID(1)));
    xml.AddElem("LinkVertexes0", GetLinkVertex(0));
    xml.AddElem("LinkVertexes1", GetLinkVertex(1));
    xml.AddElem("DevName1", m_devNames[0]);
    xml.AddElem("DevName2", m_devNames[1]);
    xml.AddElem("PortName1", m_portNames[0]);
    xml.AddElem("PortName2", m_portNames[1]);
    xml.AddElem("PortIP1", m_portIPs[0]);
    xml.AddElem("PortIP2", m_portIPs[1]);
}

int CCompLink::CopyObject(const CDrawObject* source, bool copyId) {
    CCompBase::CopyObject(source, copyId);
    // A source of another class supplies only its base part; the result is 1 either way.
    if (const auto* link = dynamic_cast<const CCompLink*>(source)) {
        m_lineThick = link->m_lineThick;
        m_lineStyle = link->m_lineStyle;
        m_lineColor = link->m_lineColor;
        for (int i = 0; i < 2; ++i) {
            m_devNames[i] = link->m_devNames[i];
            m_portNames[i] = link->m_portNames[i];
            m_portIPs[i] = link->m_portIPs[i];
        }
        // Both lists are copied together, so the ids and vertexes stay paired by index.
        m_linkCompIDs = link->m_linkCompIDs;
        m_linkVertexes = link->m_linkVertexes;
        NoteExtentChange();
    }
    return 1;
}

// ---- component operations

CRect CCompLink::GetRealRect(double zoom) {
    return CompAreaRealRect(*this, zoom);
}

bool CCompLink::IsPointIn(CPoint point, double zoom) {
    return CompAreaIsPointIn(*this, point, zoom);
}

// ---- link operations

bool CCompLink::IsCovered(CCompLink* other, bool ordered) {
    if (!other)
        return false;
    const std::vector<uint32_t>& a = m_linkCompIDs;
    const std::vector<uint32_t>& b = other->m_linkCompIDs;
    if (ordered) {
        if (a.size() != b.size())
            return false;
        return std::equal(a.begin(), a.end(), b.begin()) || std::equal(a.rbegin(), a.rend(), b.begin());
    }
    const bool thisIsPattern = a.size() <= b.size();
    // A copy, because it is reversed in place for the second search.
    std::vector<uint32_t> pattern = thisIsPattern ? a : b;
    const std::vector<uint32_t>& text = thisIsPattern ? b : a;
    if (OccursIn(pattern, text))
        return true;
    std::reverse(pattern.begin(), pattern.end());
    return OccursIn(pattern, text);
}

// Leaves the array unfilled; the false makes IsNearGluePoint give up before it reads a point.
bool CCompLink::GetGluePoints(CPoint*, double) {
    return false;
}

void CCompLink::SetGluePoint(int, CPoint, double) {}

// ---- ends

void CCompLink::SetDevName(int end, const char* name) {
    if (end == 0 || end == 1)
        m_devNames[end] = name ? name : "";
}

void CCompLink::SetPortName(int end, const char* name) {
    if (end == 0 || end == 1)
        m_portNames[end] = name ? name : "";
}

void CCompLink::SetPortIP(int end, const char* ip) {
    if (end == 0 || end == 1)
        m_portIPs[end] = ip ? ip : "";
}

std::string CCompLink::GetDevName(int end) const {
    return GetDevNameRef(end);
}

std::string CCompLink::GetPortName(int end) const {
    return GetPortNameRef(end);
}

const std::string& CCompLink::GetDevNameRef(int end) const {
    return end == 0 || end == 1 ? m_devNames[end] : NoName();
}

const std::string& CCompLink::GetPortNameRef(int end) const {
    return end == 0 || end == 1 ? m_portNames[end] : NoName();
}

std::string CCompLink::GetPortIP(int end) const {
    return end == 0 || end == 1 ? m_portIPs[end] : std::string();
}

// Drops a trailing "$" plus port name from the device name: "R1$Eth0" with port "Eth0" gives "R1".
// The strict size test keeps a name that consists of the suffix alone, so the result is not
// emptied.
std::string CCompLink::GetDevNameEx(int end) const {
    if (end != 0 && end != 1)
        return {};
    const std::string& dev = m_devNames[end];
    const std::string suffix = "$" + m_portNames[end];
    if (suffix.size() < dev.size() && dev.compare(dev.size() - suffix.size(), suffix.size(), suffix) == 0)
        return dev.substr(0, dev.size() - suffix.size());
    return dev;
}

// Any end other than 0 is filed under 1, so the index stays within the array.
void CCompLink::SetBlockedVlans(int end, const std::string& vlans) {
    m_blockedVlans[end == 0 ? 0 : 1] = vlans;
}

uint32_t CCompLink::GetLinkCompID(int end) const {
    return end >= 0 && static_cast<size_t>(end) < m_linkCompIDs.size() ? m_linkCompIDs[end] : 0;
}

int CCompLink::GetLinkVertex(int end) const {
    return end >= 0 && static_cast<size_t>(end) < m_linkVertexes.size() ? m_linkVertexes[end] : -1;
}

// Replaces an existing entry and does not grow the lists; an index missing from either one is
// ignored, so the pair cannot be half written.
void CCompLink::SetLinkComp(int end, uint32_t id, int vertex) {
    if (end < 0 || static_cast<size_t>(end) >= m_linkCompIDs.size() ||
        static_cast<size_t>(end) >= m_linkVertexes.size())
        return;
    m_linkCompIDs[end] = id;
    m_linkVertexes[end] = vertex;
    NoteExtentChange();
}

// Answers the first matching index, or -1 for null or no match. Callers must compare with 0 or
// more, since index 0 is a valid hit.
int CCompLink::IsLinked(CCompBase* comp) const {
    if (!comp)
        return -1;
    for (size_t i = 0; i < m_linkCompIDs.size(); ++i)
        if (m_linkCompIDs[i] == comp->GetObjectID())
            return static_cast<int>(i);
    return -1;
}

// An empty id list also answers true, as there is no free end in it.
bool CCompLink::IsFullLinked() const {
    return std::none_of(m_linkCompIDs.begin(), m_linkCompIDs.end(), IsFreeId);
}

// Snaps point to a free glue point less than 3 away on both axes: offsets of 2 and 2 snap, 3 and 0
// do not. The first match in index order wins, even if a later one is nearer; point is unchanged
// when the answer is false.
bool CCompLink::IsNearGluePoint(CPoint& point, double zoom) {
    const int n = GetGluePointNumber();
    if (n <= 0)
        return false;
    std::vector<CPoint> points(static_cast<size_t>(n));
    if (!GetGluePoints(points.data(), zoom))
        return false;
    for (int i = 0; i < n; ++i) {
        // Ends already attached to a component are passed over, so only open ends attract the
        // point.
        if (!IsFreeId(GetLinkCompID(i)))
            continue;
        if (std::abs(point.x - points[i].x) < 3 && std::abs(point.y - points[i].y) < 3) {
            point = points[i];
            return true;
        }
    }
    return false;
}

// A preset outside 1 to 11 leaves both arrow styles as they are.
void CCompLink::SetArrowStyle(int preset) {
    if (preset < 1 || preset > 11)
        return;
    m_startArrowStyle = kPresets[preset - 1][0];
    m_endArrowStyle = kPresets[preset - 1][1];
}
