/*
 * Stores, moves, resizes and measures the area objects that links end on. Glue points are held in
 * page units and unturned: on the way to the screen a point is multiplied by the zoom and then
 * turned about the rectangle's centre, and a point from the screen goes the opposite way. Moving
 * and resizing carry the points along with the rectangle. The drawing helpers hold what derived
 * classes such as the site use for blinking, captions and text extents.
 */
#include "graphics/comp/comp_link_obj.h"

#include "graphics/comp/comp_records.h"
#include "graphics/comp/glue_point_scan.h"
#include "graphics/drawing/draw_functions.h"
#include "graphics/geometry/geometry_functions.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"
#include "graphics/storage/rw_file_ex.h"
#include "graphics/symbol/symbol.h"
#include "platform/markup/markup.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"

#include <algorithm>

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;

CCompLinkObj::CCompLinkObj(int16_t type, const CRect& rect) : CCompSymbolBase(type) {
    SetBaseType(Code(BaseType::LinkObject));
    CDrawObject::SetNormalRect(rect);
}

bool CCompLinkObj::Load(CRWFileEx& file) {
    if (!CCompBase::Load(file))
        return false;
    std::istringstream line;
    bool endFound = false;
    long long values[3];
    for (long long& v : values) {
        // ReadLine answers false at the end flag and also when the input gives out; endFound tells
        // which. A record that ends early at its flag therefore loads, and fields not yet reached
        // keep their values.
        if (!ReadLine(file, line, endFound))
            return endFound;
        if (!(line >> v))
            return false;
    }
    // Assigned only after all three numbers are read: a record ending after the second leaves pen
    // and colours as they were.
    m_penWidth = static_cast<int>(values[0]);
    m_lineColor = static_cast<vexa::ui::COLORREF>(values[1]);
    m_fillColor = static_cast<vexa::ui::COLORREF>(values[2]);
    if (!ReadLine(file, line, endFound))
        return endFound;
    std::string name = line.str();
    if (!ConvertString(name, true))
        return false;
    m_objName = std::move(name);
    // Skips lines after the name up to the end flag, so a record with extra fields still loads,
    // but one without the flag fails.
    while (ReadLine(file, line, endFound)) {
    }
    return endFound;
}

void CCompLinkObj::DoSave(std::ostream& out) {
    CCompBase::DoSave(out);
    out << std::to_string(m_penWidth) << '\n'
        << std::to_string(m_lineColor) << '\n'
        << std::to_string(m_fillColor) << '\n'
        << '!' << m_objName << '\n';
    AddEndFlag(out);
}

bool CCompLinkObj::LoadXml(CMarkup& xml) {
    if (!CCompSymbolBase::LoadXml(xml))
        return false;
    // Read into locals so that a missing element leaves these four members unchanged. The reads
    // keep the order in which DoSaveXml adds the elements, since each takes the next one of its
    // name.
    int32_t width = m_penWidth;
    uint32_t line = m_lineColor, fill = m_fillColor;
    std::string name;
    if (!comprec::ReadI32(xml, "PenWidth", width) || !comprec::ReadU32(xml, "CrLine", line) ||
        !comprec::ReadU32(xml, "CrFill", fill) || !xml.GetData("ObjName", name))
        return false;
    m_penWidth = width;
    m_lineColor = line;
    m_fillColor = fill;
    m_objName = std::move(name);
    return true;
}

void CCompLinkObj::DoSaveXml(CMarkup& xml) {
    CCompSymbolBase::DoSaveXml(xml);
    xml.AddElem("PenWidth", m_penWidth);
    comprec::AddU32(xml, "CrLine", m_lineColor);
    comprec::AddU32(xml, "CrFill", m_fillColor);
    xml.AddElem("ObjName", m_objName);
}

int CCompLinkObj::CopyObject(const CDrawObject* source, bool copyId) {
    const int result = CCompSymbolBase::CopyObject(source, copyId);
    if (const auto* obj = dynamic_cast<const CCompLinkObj*>(source)) {
        m_penWidth = obj->m_penWidth;
        m_lineColor = obj->m_lineColor;
        m_fillColor = obj->m_fillColor;
        m_objName = obj->m_objName;
        // A vector may not insert a range of its own elements, so copying an object onto itself
        // skips the glue points.
        if (obj != this)
            m_gluePoints.insert(m_gluePoints.end(), obj->m_gluePoints.begin(), obj->m_gluePoints.end());
    }
    return result;
}

CRect CCompLinkObj::OnOffset(int dx, int dy, double zoom) {
    const CRect before = GetRealRect(zoom);
    const CPoint shift = ShiftByScreenDelta(dx, dy, zoom);
    for (CGluePoint& g : m_gluePoints)
        g.x += shift.x, g.y += shift.y;
    CRect after = before;
    after.OffsetRect(dx, dy);
    return before | after;
}

void CCompLinkObj::OnAdjustRect(CRect rect, double zoom) {
    const CRect next(TruncateToInt(rect.left / zoom), TruncateToInt(rect.top / zoom),
                     TruncateToInt(rect.right / zoom), TruncateToInt(rect.bottom / zoom));
    // The old rectangle must be read before the new one is stored: the points are mapped from one
    // to the other.
    const CRect old = GetOriginalRect();
    if (old.Width() != 0 && old.Height() != 0)
        for (CGluePoint& g : m_gluePoints)
            g = MapBetweenRects(CPoint(g.x, g.y), old, next);
    CDrawObject::SetNormalRect(next);
}

void CCompLinkObj::OnDraw(CDC* dc, double zoom, short mode) {
    if (IsDeleted() || mode != Code(DrawMode::Outline))
        return;
    CCompBase::OnDraw(dc, zoom, Code(DrawMode::Outline));
}

bool CCompLinkObj::DrawBlinkThroughKindSymbol(CSymbol* symbol, CDC* dc, double zoom, short mode) {
    if (!symbol)
        return false;
    // Set in every mode: after a false answer the caller may draw through the same symbol itself,
    // as CCompSite::OnDraw does, and needs this object's image in it.
    symbol->SetImageName(m_imageName);
    if (mode != Code(DrawMode::Blink))
        return false;
    symbol->SetActiveState(GetState());
    DrawThroughSymbol(symbol, dc, GetNormalRect(zoom, dc->IsPrinting()), GetRadian(), 3);
    return true;
}

CRect CCompLinkObj::InnerRect(double zoom) const {
    CRect r = GetNormalRect(zoom);
    // A damaged page may give any pen width: held within the page, the sides stay in range.
    const int pen = PageCoordinate(m_penWidth);
    // A pen wider than half the rectangle turns the sides over: 0 to 10 with pen 8 becomes 8 to 2,
    // and normalising gives 2 to 8.
    r.DeflateRect(pen, pen);
    r.NormalizeRect();
    return r;
}

vexa::ui::LOGFONT CCompLinkObj::CaptionFont(int height, int weight) {
    vexa::ui::LOGFONT font;
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = vexa::ui::ANSI_CHARSET;
    font.lfOutPrecision = vexa::ui::OUT_STROKE_PRECIS;
    font.lfClipPrecision = vexa::ui::CLIP_STROKE_PRECIS;
    font.lfQuality = vexa::ui::DRAFT_QUALITY;
    font.lfPitchAndFamily = vexa::ui::FF_SWISS | vexa::ui::VARIABLE_PITCH;
    font.SetFaceName("Arial");
    return font;
}

vexa::ui::LOGFONT CCompLinkObj::NameFont(double zoom) {
    // At zoom 0.5 the height is -7; from zoom 1 on it stays -14, so the text does not grow with
    // the page.
    return CaptionFont(zoom >= 1 ? -14 : TruncateToInt(zoom * -14), vexa::ui::FW_MEDIUM);
}

CRect CCompLinkObj::WidenedTextRect(int x, int top, vexa::ui::CSize extent, int bottom) {
    return CRect(std::max(x - extent.cx / 2 - 30, 0), top, x + extent.cx / 2 + 30, bottom);
}

vexa::ui::CSize CCompLinkObj::NameExtent(CDC* dc, double zoom, const std::string& text) {
    const vexa::ui::CFont old = dc->SelectObject(vexa::ui::CFont(NameFont(zoom)));
    const vexa::ui::CSize extent = dc->GetTextExtent(text);
    dc->SelectObject(old);
    return extent;
}

// Scales first and turns second, as the centre is that of the zoomed rectangle. The index must be
// valid; unlike GetGluePoint, this does not check it.
CPoint CCompLinkObj::ScreenGluePoint(int index, double zoom) {
    const CGluePoint& g = m_gluePoints[index];
    return RotatePoint(GetRadian(), GetNormalRect(zoom).CenterPoint(),
                       CPoint(TruncateToInt(g.x * zoom), TruncateToInt(g.y * zoom)));
}

CGluePoint CCompLinkObj::GetGluePoint(int index, double zoom) {
    if (index >= 0 && index < GetGluePointNumber()) {
        const CGluePoint& g = m_gluePoints[index];
        return CGluePoint(TruncateToInt(g.x * zoom), TruncateToInt(g.y * zoom), g.name.c_str());
    }
    return CGluePoint(GetNormalRect(zoom).CenterPoint());
}

CGluePoint CCompLinkObj::GetGluePoint(const char* name, double) {
    for (const CGluePoint& g : m_gluePoints)
        if (name && g.name == name)
            return g;
    return CGluePoint(-1, -1, nullptr);
}

int CCompLinkObj::IsGluePoint(CPoint& point, double zoom, int tolerance) {
    return FindGluePointNear(m_gluePoints, point, tolerance, [&](int i) { return ScreenGluePoint(i, zoom); });
}

void CCompLinkObj::AddGluePoint(CPoint point, const char* name, double zoom) {
    // The reverse of ScreenGluePoint, so the steps run in reverse order. Dividing truncates:
    // unturned at zoom 2, x 101 is stored as 50 and shows again at 100.
    const CPoint back = RotatePoint(-GetRadian(), GetNormalRect(zoom).CenterPoint(), point);
    m_gluePoints.emplace_back(TruncateToInt(back.x / zoom), TruncateToInt(back.y / zoom), name);
}

void CCompLinkObj::DrawGluePoints(CDC* dc, double zoom) {
    DrawGluePointMarks(dc, m_gluePoints, [&](int i) { return ScreenGluePoint(i, zoom); });
}
