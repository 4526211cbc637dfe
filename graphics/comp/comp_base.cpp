/*
 * Stores, creates, moves, resizes and hit-tests the base part of a map component. Saving and
 * loading both handle the drawing object's block first, then layer, flag and URL, so their order
 * must change together. The stored rectangle is in page units: moves divide the screen delta by
 * the zoom and carry the fraction in the offset members, while resizing replaces the rectangle.
 * Hit tests work on the zoomed rectangle and the component's angle.
 */
#include "graphics/comp/comp_base.h"

#include "graphics/comp/component_factory.h"
#include "graphics/geometry/d_point.h"
#include "graphics/geometry/geometry_functions.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/storage/map_storage_helper.h"
#include "graphics/storage/rw_file_ex.h"
#include "platform/markup/markup.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <locale>

using vexa::ui::CPoint;
using vexa::ui::CRect;

CCompBase::CCompBase(int16_t type) : CDrawObject(type) {}

bool CCompBase::Load(CRWFileEx& file) {
    if (!CDrawObject::Load(file))
        return false;
    std::istringstream line;
    bool endFound = false;
    // ReadLine answers false both at the end flag and on failure; endFound tells them apart, so a
    // block that ends early still loads.
    if (!ReadLine(file, line, endFound))
        return endFound;
    uint32_t layer;
    if (!(line >> layer))
        return false;
    m_layerID = layer;
    int flag;
    // A missing flag keeps the member's present value here, whereas LoadXml resets it to 0.
    if (line >> flag)
        m_autoDeleteFlag = flag;

    if (!ReadLine(file, line, endFound))
        return endFound;
    std::string url = line.str();
    if (!ConvertString(url, true))
        return false;
    m_url = std::move(url);

    // Lines a later release may have added, up to the block's end.
    while (ReadLine(file, line, endFound)) {
    }
    return endFound;
}

bool CCompBase::LoadXml(CMarkup& xml) {
    if (!CDrawObject::LoadXml(xml))
        return false;
    long long layer;
    if (!xml.GetData("LayerID", layer))
        return false;
    m_layerID = static_cast<uint32_t>(layer);
    int flag = 0;
    m_autoDeleteFlag = xml.GetData("AutoDeleteFlag", flag) ? flag : 0;
    return xml.GetData("URL", m_url);
}

void CCompBase::DoSave(std::ostream& out) {
    CDrawObject::DoSave(out);
    // Written without the stream's locale, so a page reads back anywhere.
    char layer[16], flag[16];
    // to_chars adds no terminating null, hence the writes by length; 16 characters hold any 32-bit
    // value with its sign.
    const auto l = std::to_chars(layer, layer + sizeof layer, m_layerID);
    const auto f = std::to_chars(flag, flag + sizeof flag, m_autoDeleteFlag);
    out.write(layer, l.ptr - layer);
    out << ' ';
    out.write(flag, f.ptr - flag);
    out << "\n" << MapStorageHelper::STRING_SAVE_PREFIX_CHAR << m_url << "\n";
    AddEndFlag(out);
}

void CCompBase::DoSaveXml(CMarkup& xml) {
    CDrawObject::DoSaveXml(xml);
    xml.AddElem("LayerID", static_cast<unsigned int>(m_layerID));
    xml.AddElem("AutoDeleteFlag", m_autoDeleteFlag);
    xml.AddElem("URL", m_url);
}

int CCompBase::CopyObject(const CDrawObject* source, bool copyId) {
    // A source that is null or no component skips these fields. Fill, move remainders, parent and
    // page are not copied here.
    if (const auto* comp = dynamic_cast<const CCompBase*>(source)) {
        m_layerID = comp->m_layerID;
        m_autoDeleteFlag = comp->m_autoDeleteFlag;
        m_url = comp->m_url;
    }
    return CDrawObject::CopyObject(source, copyId);
}

CCompBase* CCompBase::CreateComp(CRWFileEx& file, int nested) {
    std::string line;
    while (file.ReadValidLine(line)) {
        // A word and the integer after it (0 when there is none).
        std::istringstream in(line);
        in.imbue(std::locale::classic());
        std::string word;
        in >> word;
        int code = 0;
        // On overflow the extraction fails but leaves the largest int in code, so the failure is
        // tested and code set back to 0.
        const bool hasCode = static_cast<bool>(in >> code);
        if (!hasCode)
            code = 0;
        if (word == "OV-OBJ-CATEGORY-SEPARATOR")
            return nullptr;
        if (word == "OBJ" && hasCode) {
            if (CCompBase* comp = CreateComponentOfType(code))
                return comp;
            // An "OBJ" header the factory does not know is skipped in nested lists too, and never
            // reaches the fallback below.
            continue;
        }
        if (nested == 0)
            continue;
        if (word == MapStorageHelper::OBJ_END_FLAG)
            return nullptr;
        // In a nested list a line without a number asks the factory for type 0.
        if (CCompBase* comp = CreateComponentOfType(code))
            return comp;
    }
    return nullptr;
}

// ---- geometry

CRect CCompBase::RealRectOf(CRect rect, double zoom) const {
    return RealRectAround(rect, GetRadian(), zoom);
}

CRect CCompBase::GetRealRect(double zoom) {
    return RealRectOf(GetOriginalRect(), zoom);
}

CPoint CCompBase::ShiftByScreenDelta(int dx, int dy, double zoom) {
    // At zoom 2, a delta of 3 gives 1.5: the rectangle moves 1 and 0.5 is kept. The next delta of
    // 3 gives 2.0 and moves 2, so small drags add up without drift.
    const double fx = dx / zoom + m_doubleOffsetX;
    const double fy = dy / zoom + m_doubleOffsetY;
    const int ix = TruncateToInt(fx), iy = TruncateToInt(fy);
    m_doubleOffsetX = fx - ix;
    m_doubleOffsetY = fy - iy;
    CRect rect = GetOriginalRect();
    rect.OffsetRect(ix, iy);
    CDrawObject::SetNormalRect(rect);
    return CPoint(ix, iy);
}

CRect CCompBase::ZoomKeepingSize(CRect base, double zoom) {
    if (zoom == 1.0)
        return base;
    CRect r(TruncateToInt(base.left * zoom), TruncateToInt(base.top * zoom), TruncateToInt(base.right * zoom),
            TruncateToInt(base.bottom * zoom));
    const int w0 = base.Width(), h0 = base.Height();
    // A width of 100 from 0 becomes 0 to 200 at zoom 2; inflating by -50 a side leaves 50 to 150,
    // the old size about the zoomed centre.
    if (zoom > 1)
        r.InflateRect((r.Width() - w0) / -2, (r.Height() - h0) / -2);
    else if (zoom < 0.1)
        r.InflateRect(TruncateToInt((w0 * 0.1 - r.Width()) * 0.5),
                      TruncateToInt((h0 * 0.1 - r.Height()) * 0.5));
    return r;
}

// Each axis scales separately: x 25 in 0 to 100 lands at 60 in 10 to 210. The from rectangle needs
// a nonzero width and height, as both are divisors.
CPoint CCompBase::MapBetweenRects(CPoint p, CRect from, CRect to) {
    return CPoint(
        TruncateToInt(double(to.right - to.left) / (from.right - from.left) * (p.x - from.left) + to.left),
        TruncateToInt(double(to.bottom - to.top) / (from.bottom - from.top) * (p.y - from.top) + to.top));
}

CRect CCompBase::Offset(int dx, int dy, double zoom) {
    // Taken before the shift, since the answer must cover the old place as well as the new one.
    const CRect before = GetRealRect(zoom);
    ShiftByScreenDelta(dx, dy, zoom);
    CRect after = before;
    after.OffsetRect(dx, dy);
    return before | after;
}

CRect CCompBase::OnOffset(int dx, int dy, double zoom) {
    return Offset(dx, dy, zoom);
}

void CCompBase::OnAdjustRect(CRect rect, double zoom) {
    CRect r(TruncateToInt(rect.left / zoom), TruncateToInt(rect.top / zoom), TruncateToInt(rect.right / zoom),
            TruncateToInt(rect.bottom / zoom));
    // Tested after the division, because a narrow screen rectangle can collapse: 10 to 11 at zoom
    // 2 gives 5 to 5, widened to 10. Reversed sides pass unchanged.
    if (r.right == r.left)
        r.right = r.left + 5;
    if (r.bottom == r.top)
        r.bottom = r.top + 5;
    CDrawObject::SetNormalRect(r);
}

CRect CCompBase::OnAdjustVertex(CPoint, double zoom) {
    return GetRealRect(zoom);
}

bool CCompBase::IsPointIn(CPoint point, double zoom) {
    if (IsDeleted())
        return false;
    // The margin of 2 is added after zooming, so it stays the same on screen at any zoom.
    return IsPointInRect(WidenedRect(GetNormalRect(zoom), 2), GetRadian(), point);
}

void CCompBase::GetBoundPoints(double zoom, CPoint points[4]) {
    CRect r = GetNormalRect(zoom);
    r.InflateRect(2, 2);
    points[0] = CPoint(r.left, r.top);
    points[1] = CPoint(r.right, r.top);
    points[2] = CPoint(r.right, r.bottom);
    points[3] = CPoint(r.left, r.bottom);
    // Growing both sides equally leaves the centre where it was, so the corners turn about the
    // component's own centre.
    const CPoint centre((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    for (int i = 0; i < 4; ++i)
        points[i] = RotatePoint(GetRadian(), centre, points[i]);
}
