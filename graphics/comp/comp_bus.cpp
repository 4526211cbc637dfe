/*
 * Lays out, edits, links and stores a bus. The ends and connection points are kept in page units
 * and multiplied by the zoom when asked for. Points, linked ids and linked vertexes are parallel
 * lists that must stay equally long, while the sub-statuses form a list of their own whose length
 * may differ. Every move of a single point goes through OnAdjustVertex, which finds the point by
 * the hit vertex, numbered from 1. Both loaders first size the lists, then set the ends, and last
 * replace the default layout with the stored points.
 */
#include "graphics/comp/comp_bus.h"

#include "core/catalog/device_factory.h"
#include "graphics/comp/comp_device.h"
#include "graphics/comp/comp_records.h"
#include "graphics/comp/component_page.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"
#include "graphics/storage/rw_file_ex.h"
#include "platform/markup/markup.h"

#include <algorithm>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

constexpr int kSideOffset = 30;

// Takes a long long so that a stored count too large for int is refused before it is narrowed.
bool ValidCount(long long n) {
    return n >= 0 && n <= CCompBus::kMaxConnPoints;
}

// Cuts fractions off, whereas GetGluePoints rounds, so the two can differ by one pixel for the
// same point.
CPoint Scaled(const CDPoint& p, double zoom) {
    return CPoint(TruncateToInt(p.x * zoom), TruncateToInt(p.y * zoom));
}

// Coordinates are kept integral; written as integers so that values of any width read back.
std::string IntegralText(double v) {
    // A double passed straight to to_string would give "12.000000", and the integer reads in Load
    // would stop at the dot.
    return std::to_string(TruncateToInt(v));
}

} // namespace

CCompBus::CCompBus() : CCompBase(Code(CompType::Bus)) {
    SetBaseType(Code(BaseType::Bus));
}

// ---- layout

void CCompBus::SetInitData(int n) {
    m_count = n;
    // A negative n gives empty lists instead of wrapping to a huge size, though m_count keeps the
    // value passed in.
    const auto size = static_cast<size_t>(std::max(n, 0));
    m_points.assign(size, CDPoint());
    m_linkCompIDs.assign(size, 0);
    m_linkVertexes.assign(size, 0);
}

CRect CCompBus::GrownRect(double left, double top, double right, double bottom, double dx, double dy) {
    // The sums are made in double, so a large pen width cannot overflow an int before the
    // conversion.
    return CRect(TruncateToInt(left - dx), TruncateToInt(top - dy), TruncateToInt(right + dx),
                 TruncateToInt(bottom + dy));
}

int CCompBus::WiderPen() const {
    // Adding 1 to INT32_MAX would be signed overflow, so the widest pen stays as it is.
    return m_penWidth < INT32_MAX ? m_penWidth + 1 : m_penWidth;
}

void CCompBus::SetTwoPoint(CPoint start, CPoint end) {
    SetNormalRect(GrownRect(start.x, start.y, end.x, end.y, 2, 7));
    m_start = CDPoint(start);
    m_end = CDPoint(end);
    // The direction is derived from the ends and not stored in either record; equal x values mean
    // a vertical bus.
    m_horizontal = end.x != start.x;
    // Integer steps as on a page; 64 bits so that ends far apart cannot overflow.
    const long long n = static_cast<long long>(m_points.size());
    const long long dx = static_cast<long long>(end.x) - start.x, dy = static_cast<long long>(end.y) - start.y;
    // From (100,200) to (300,200) with 3 points the step is 200 / 4 = 50, giving (150,170),
    // (200,230) and (250,170). A vertical bus divides by n instead, so 4 points over 200 units lie
    // at 50, 100, 150 and 200, the last level with the end. The division comes first, so its
    // remainder is dropped.
    for (long long i = 0; i < n; ++i) {
        // Even indexes go above a horizontal bus or to the left of a vertical one, odd indexes to
        // the other side.
        const double side = i % 2 == 0 ? -kSideOffset : kSideOffset;
        if (m_horizontal)
            m_points[i] = CDPoint(double(start.x + dx / (n + 1) * (i + 1)), start.y + side);
        else
            m_points[i] = CDPoint(start.x + side, double(start.y + dy / n * (i + 1)));
    }
}

void CCompBus::GetVertexs(CPoint& start, CPoint& end, double zoom) const {
    start = Scaled(m_start, zoom);
    end = Scaled(m_end, zoom);
}

CPoint CCompBus::GetNormalStart(double zoom) const {
    return Scaled(m_start, zoom);
}

void CCompBus::GetPointArray(std::vector<CPoint>& points, CPoint& start, CPoint& end, double zoom) const {
    points.clear();
    for (const CDPoint& p : m_points)
        points.push_back(Scaled(p, zoom));
    GetVertexs(start, end, zoom);
}

void CCompBus::CalcActivePoints(double zoom) {
    // Resized on each call because points may have been loaded or laid out anew since the last
    // one.
    m_activePoints.resize(m_points.size());
    for (size_t i = 0; i < m_points.size(); ++i)
        m_activePoints[i] = m_points[i] * zoom;
    m_activeStart = m_start * zoom;
    m_activeEnd = m_end * zoom;
}

void CCompBus::RecalcBounds() {
    double left = TruncateToInt(m_start.x + 0.5), top = TruncateToInt(m_start.y + 0.5);
    double right = TruncateToInt(m_end.x + 0.5), bottom = TruncateToInt(m_end.y + 0.5);
    // With ends (100,200) and (300,200), a point at (150,170) and pen width 1, the rectangle
    // becomes (99,169,301,201).
    for (const CDPoint& p : m_points) {
        const double x = TruncateToInt(p.x), y = TruncateToInt(p.y);
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
    // Held within the page, however wide a pen a damaged page gives.
    const CRect r = GrownRect(left, top, right, bottom, m_penWidth, m_penWidth);
    SetNormalRect(CRect(PageCoordinate(r.left), PageCoordinate(r.top), PageCoordinate(r.right),
                        PageCoordinate(r.bottom)));
}

void CCompBus::AdjustVertex() {
    // Choosing the coordinate once through a member pointer lets the same code serve both
    // directions.
    double CDPoint::*axis = m_horizontal ? &CDPoint::x : &CDPoint::y;
    double c = m_points.empty() ? 0 : m_points.front().*axis;
    const bool reversed = m_start.*axis > m_end.*axis;
    // The farthest point is the smallest coordinate when the bus runs backwards. This can also
    // shorten the bus: points at 150, 200 and 250 pull an end at 300 back to 250.
    for (const CDPoint& p : m_points)
        c = reversed ? std::min(c, p.*axis) : std::max(c, p.*axis);
    // Without points c is still 0 and the end stays where it is.
    if (c > 0)
        m_end.*axis = c;
}

// ---- editing

CRect CCompBus::OnOffset(int dx, int dy, double zoom) {
    // Taken before anything moves, so that the result covers both the old place and the new one.
    const CRect before = GetRealRect(zoom);
    // The ends and points add the shift returned here, which is in page units, while dx and dy
    // remain screen units for the returned rectangle.
    const CPoint shift = ShiftByScreenDelta(dx, dy, zoom);
    const CDPoint d(shift.x, shift.y);
    m_start = m_start + d;
    m_end = m_end + d;
    for (CDPoint& p : m_points)
        p = p + d;
    CRect after = before;
    after.OffsetRect(dx, dy);
    return before | after;
}

CRect CCompBus::OnAdjustVertex(CPoint point, double zoom) {
    const CRect before = GetRealRect(zoom);
    const int n = static_cast<int>(m_points.size());
    const int vertex = GetHitVertex();
    // Only 1 to n stand for connection points; any other hit vertex leaves the bus unchanged.
    if (vertex <= 0 || vertex >= n + 1)
        return before;
    CDPoint& p = m_points[vertex - 1];
    // The mouse position is in screen units and is brought back to page units before it is
    // compared with the ends.
    const int px = TruncateToInt(point.x / zoom), py = TruncateToInt(point.y / zoom);
    if (m_horizontal) {
        if (m_end.x > m_start.x) {
            if (px > m_end.x)
                m_end.x = px;
            // A point may land exactly on the start, which ResetGluePoint relies on. A position
            // before the start is refused whole, so the point does not move sideways either.
            if (!(px < m_start.x))
                p = CDPoint(px, py);
        } else {
            // The same rules mirrored for a bus that runs from right to left.
            if (px < m_end.x)
                m_end.x = px;
            if (!(px > m_start.x))
                p = CDPoint(px, py);
        }
    } else {
        p = CDPoint(px, py);
        if (m_end.y > m_start.y ? py > m_end.y : py < m_end.y)
            m_end.y = py;
    }
    RecalcBounds();
    AdjustVertex();
    // Joins the rectangles from before and after the drag, so the area left behind is included.
    return before | GetRealRect(zoom);
}

// ---- connection points

CPoint CCompBus::GetGluePoint(int i, double zoom) const {
    // An index out of range, including a negative one that wraps in the cast, makes at() throw.
    return Scaled(m_points.at(static_cast<size_t>(i)), zoom);
}

bool CCompBus::GetGluePoints(CPoint* out, double zoom) const {
    for (const CDPoint& p : m_points)
        *out++ = (p * zoom).ToPoint();
    return true;
}

void CCompBus::SetGluePoint(int i, CPoint point, double zoom) {
    if (i < 0 || i >= GetGluePointNumber())
        return;
    // Vertex numbers start at 1, so point i is vertex i + 1. The cast fits because kMaxConnPoints
    // equals the largest int16_t. The hit vertex stays set after the call.
    SetHitVertex(static_cast<int16_t>(i + 1));
    OnAdjustVertex(point, zoom);
}

void CCompBus::ResetGluePoint(int i, double) {
    // At zoom 1, where the start is whole: scaled to another zoom and back it may fall short of the start,
    // and a point is never dragged past the start.
    SetGluePoint(i, Scaled(m_start, 1.0), 1.0);
    // Checked separately from the points, since the sub-statuses may be fewer.
    if (i >= 0 && static_cast<size_t>(i) < m_subStatuses.size())
        m_subStatuses[i] = 1;
}

int CCompBus::GetHitGluePoint() const {
    const int vertex = GetHitVertex();
    return vertex >= 1 && vertex <= GetGluePointNumber() ? vertex - 1 : -1;
}

uint32_t CCompBus::GetLinkCompID(int i) const {
    return i >= 0 && static_cast<size_t>(i) < m_linkCompIDs.size() ? m_linkCompIDs[i] : 0;
}

int CCompBus::GetLinkVertex(int i) const {
    return i >= 0 && static_cast<size_t>(i) < m_linkVertexes.size() ? m_linkVertexes[i] : -1;
}

void CCompBus::SetLinkComp(int i, uint32_t id, int vertex) {
    if (i < 0 || static_cast<size_t>(i) >= m_linkCompIDs.size())
        return;
    m_linkCompIDs[i] = id;
    m_linkVertexes[i] = vertex;
}

int CCompBus::GetIndex(uint32_t id) const {
    // Gives the first match when a component is attached at several points. Unlinked points hold 0
    // after SetInitData, so searching for 0 finds the first of those.
    const auto at = std::find(m_linkCompIDs.begin(), m_linkCompIDs.end(), id);
    return at == m_linkCompIDs.end() ? -1 : static_cast<int>(at - m_linkCompIDs.begin());
}

namespace {

CCompDevice* DeviceOnPage(CNetMap* map, uint32_t id) {
    if (!map)
        return nullptr;
    // An object that is not a device gives null just as an unknown id does, so callers need one
    // test for both.
    return dynamic_cast<CCompDevice*>(component_page::FindObject(*map, id, false));
}

} // namespace

std::string CCompBus::GetDevName(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= m_linkCompIDs.size())
        return {};
    const CCompDevice* device = DeviceOnPage(GetNetMap(), m_linkCompIDs[i]);
    return device ? device->GetDevNmgrID() : std::string();
}

std::string CCompBus::GetStartDevName() const {
    const CCompDevice* device = DeviceOnPage(GetNetMap(), static_cast<uint32_t>(m_parentCompID));
    return device ? device->GetDevNmgrID() : std::string();
}

void CCompBus::GetGlueDevices(std::vector<std::string>& names, std::vector<int>& types) const {
    names.clear();
    // Ids that lead to no device are skipped, so positions in names do not match point indexes; a
    // device attached at two points is listed twice.
    for (uint32_t id : m_linkCompIDs) {
        if (CCompDevice* device = DeviceOnPage(GetNetMap(), id)) {
            names.emplace_back(device->GetDeviceName());
            types.push_back(
                OVDeviceFactory::Instance()->GetDeviceTypeBySymbolID(static_cast<int>(device->GetSymbolID())));
        }
    }
}

void CCompBus::RegenerateGluePoint(std::vector<CCompDevice*>& devices, double zoom) {
    const size_t count = std::min(m_subStatuses.size(), m_points.size());
    for (size_t i = 0; i < count; ++i) {
        // Copied because ResetGluePoint overwrites the stored status with 1.
        const int status = m_subStatuses[i];
        // The device has to be looked up before its id is replaced below. A status of 0x2001 lists
        // the device and resets the point; 0x41 only resets it.
        if (status & 0x2000)
            if (CCompDevice* device = DeviceOnPage(GetNetMap(), m_linkCompIDs[i]))
                devices.push_back(device);
        if (status & (0x40 | 0x2000)) {
            ResetGluePoint(static_cast<int>(i), zoom);
            m_subStatuses[i] = 1;
            // Unlinks the point; the vertex stored beside the id is left as it was.
            m_linkCompIDs[i] = 0xFFFFFFFFu;
        }
    }
}

// ---- status

int CCompBus::GetStatus(int i) const {
    return i >= 0 && static_cast<size_t>(i) < m_subStatuses.size() ? m_subStatuses[i] : -1;
}

void CCompBus::SetStatus(int i, int value) {
    if (i < 0)
        return;
    if (static_cast<size_t>(i) < m_subStatuses.size()) {
        m_subStatuses[i] = value;
        return;
    }
    // With 2 entries and i = 4, indexes 2 and 3 are filled with 1 and the push below puts value at
    // index 4.
    m_subStatuses.resize(static_cast<size_t>(i), 1);
    m_subStatuses.push_back(value);
}

void CCompBus::ResetStatus() {
    std::fill(m_subStatuses.begin(), m_subStatuses.end(), 1);
}

void CCompBus::SetMonitoring(bool on) {
    m_monitoring = on;
    if (!on)
        m_status = -1;
}

int CCompBus::CopyObject(const CDrawObject* source, bool copyId) {
    CCompBase::CopyObject(source, copyId);
    // A source that is not a bus contributes its base part only.
    if (const auto* bus = dynamic_cast<const CCompBus*>(source)) {
        m_points = bus->m_points;
        m_activePoints = bus->m_activePoints;
        m_linkCompIDs = bus->m_linkCompIDs;
        m_linkVertexes = bus->m_linkVertexes;
        m_penWidth = bus->m_penWidth;
        m_lineColor = bus->m_lineColor;
        m_start = bus->m_start;
        m_end = bus->m_end;
        m_activeStart = bus->m_activeStart;
        m_activeEnd = bus->m_activeEnd;
        m_count = bus->m_count;
        m_horizontal = bus->m_horizontal;
        m_status = bus->m_status;
        m_monitoring = bus->m_monitoring;
        m_parentCompID = bus->m_parentCompID;
    }
    return 1;
}

// ---- records

bool CCompBus::Load(CRWFileEx& file) {
    if (!CCompBase::Load(file))
        return false;
    std::istringstream line;
    bool endFound = false;
    // When no further line comes, endFound decides the result: a record that ended here succeeds
    // and leaves the later fields as they are. The same holds for each read below.
    if (!ReadLine(file, line, endFound))
        return endFound;
    long long count = m_count;
    int parent = m_parentCompID;
    // A line with the count alone keeps the present parent id.
    if (line >> count)
        line >> parent;
    // A negative count breaks the layout, a huge one exhausts memory.
    if (!ValidCount(count))
        return false;
    m_parentCompID = parent;
    // Must come before SetTwoPoint, which lays out as many points as the list holds.
    SetInitData(static_cast<int>(count));

    if (!ReadLine(file, line, endFound))
        return endFound;
    int sx, sy, ex, ey;
    if (!(line >> sx >> sy >> ex >> ey))
        return false;
    // Also sets the direction and a default layout, which remains if the record ends before its
    // points line.
    SetTwoPoint(CPoint(PageCoordinate(sx), PageCoordinate(sy)),
                CPoint(PageCoordinate(ex), PageCoordinate(ey)));

    if (!ReadLine(file, line, endFound))
        return endFound;
    int width;
    if (!(line >> width))
        return false;
    m_penWidth = width;

    if (!ReadLine(file, line, endFound))
        return endFound;
    unsigned long color;
    if (!(line >> color))
        return false;
    m_lineColor = color;

    if (!ReadLine(file, line, endFound))
        return endFound;
    m_points.clear();
    m_linkCompIDs.clear();
    m_linkVertexes.clear();
    int x, y, vertex;
    uint32_t id;
    // All four values must be read before a group is added, which keeps the lists equally long.
    // "150 170 7 2 200 230" gives one point, and "!" gives none.
    while (line >> x >> y >> id >> vertex) {
        m_points.emplace_back(PageCoordinate(x), PageCoordinate(y));
        m_linkCompIDs.push_back(id);
        m_linkVertexes.push_back(vertex);
    }

    // Reads past leftover lines up to the end mark; without that mark the load fails.
    while (ReadLine(file, line, endFound)) {
    }
    return endFound;
}

void CCompBus::DoSave(std::ostream& out) {
    CCompBase::DoSave(out);
    // to_string keeps the digits free of the stream's number formatting and locale grouping. The
    // sub-statuses are not written here, only in the XML record.
    out << std::to_string(m_count) << ' ' << std::to_string(m_parentCompID) << '\n'
        << IntegralText(m_start.x) << ' ' << IntegralText(m_start.y) << ' ' << IntegralText(m_end.x) << ' '
        << IntegralText(m_end.y) << '\n'
        << std::to_string(m_penWidth) << '\n'
        << std::to_string(static_cast<uint32_t>(m_lineColor)) << '\n';
    if (m_points.empty())
        out << '!';
    for (size_t i = 0; i < m_points.size(); ++i)
        out << IntegralText(m_points[i].x) << ' ' << IntegralText(m_points[i].y) << ' '
            << std::to_string(m_linkCompIDs[i]) << ' ' << std::to_string(m_linkVertexes[i]) << ' ';
    out << '\n';
    AddEndFlag(out);
}

bool CCompBus::LoadXml(CMarkup& xml) {
    if (!CCompBase::LoadXml(xml))
        return false;
    long long count;
    int parent;
    // A missing element fails here, whereas the text record may end early and still load.
    if (!xml.GetData("ConnPointNum", count) || !xml.GetData("ParentCompID", parent) || !ValidCount(count))
        return false;
    m_parentCompID = parent;
    SetInitData(static_cast<int>(count));
    int sx, sy, ex, ey;
    if (!xml.GetData("Startx", sx) || !xml.GetData("Starty", sy) || !xml.GetData("Endx", ex) ||
        !xml.GetData("Endy", ey))
        return false;
    SetTwoPoint(CPoint(PageCoordinate(sx), PageCoordinate(sy)),
                CPoint(PageCoordinate(ex), PageCoordinate(ey)));
    int width;
    uint32_t color;
    if (!xml.GetData("PenWidth", width) || !comprec::ReadU32(xml, "CrLine", color))
        return false;
    m_penWidth = width;
    m_lineColor = color;

    m_points.clear();
    m_linkCompIDs.clear();
    m_linkVertexes.clear();
    if (!xml.FindElem("ConnPoints"))
        return false;
    xml.IntoElem();
    while (xml.FindElem("ConnPoint")) {
        xml.IntoElem();
        int x, y, vertex;
        uint32_t id;
        const bool whole = xml.GetData("connPointsx", x) && xml.GetData("connPointsy", y) &&
                           comprec::ReadU32(xml, "LinkCompIDs", id) && xml.GetData("LinkVertexes", vertex);
        // Steps out before the test, so that an incomplete ConnPoint ends the loop with the cursor
        // back among its siblings and the OutOfElem after the loop still matches.
        xml.OutOfElem();
        if (!whole)
            break;
        m_points.emplace_back(PageCoordinate(x), PageCoordinate(y));
        m_linkCompIDs.push_back(id);
        m_linkVertexes.push_back(vertex);
    }
    xml.OutOfElem();

    // Records without this element are complete, so its absence counts as success.
    if (!xml.FindElem("SubStatuses"))
        return true;
    xml.IntoElem();
    while (xml.FindElem("SubStatus")) {
        xml.IntoElem();
        int state;
        const bool found = xml.GetData("State", state);
        xml.OutOfElem();
        if (!found)
            break;
        m_subStatuses.push_back(state);
    }
    xml.OutOfElem();
    return true;
}

void CCompBus::DoSaveXml(CMarkup& xml) {
    CCompBase::DoSaveXml(xml);
    xml.AddElem("ConnPointNum", m_count);
    xml.AddElem("ParentCompID", m_parentCompID);
    xml.AddElem("Startx", m_start.x);
    xml.AddElem("Starty", m_start.y);
    xml.AddElem("Endx", m_end.x);
    xml.AddElem("Endy", m_end.y);
    xml.AddElem("PenWidth", m_penWidth);
    comprec::AddU32(xml, "CrLine", static_cast<uint32_t>(m_lineColor));
    xml.AddElem("ConnPoints");
    xml.IntoElem();
    for (size_t i = 0; i < m_points.size(); ++i) {
        xml.AddElem("ConnPoint");
        xml.IntoElem();
        // Written as an integer because LoadXml reads it into an int.
        xml.AddElem("connPointsx", TruncateToInt(m_points[i].x));
        xml.AddElem("connPointsy", TruncateToInt(m_points[i].y));
        xml.AddElem("LinkCompIDs", static_cast<unsigned int>(m_linkCompIDs[i]));
        xml.AddElem("LinkVertexes", m_linkVertexes[i]);
        xml.OutOfElem();
    }
    xml.OutOfElem();
    // Written even when there are no sub-statuses, which LoadXml reads as an empty list.
    xml.AddElem("SubStatuses");
    xml.IntoElem();
    for (int state : m_subStatuses) {
        xml.AddElem("SubStatus");
        xml.IntoElem();
        xml.AddElem("State", state);
        xml.OutOfElem();
    }
    xml.OutOfElem();
}
