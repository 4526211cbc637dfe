#include "graphics/link/link_flash.h"

#include "graphics/drawing/draw_functions.h"
#include "graphics/geometry/geometry_functions.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/storage/link_record.h"
#include "graphics/storage/rw_file_ex.h"
#include "platform/markup/markup.h"
#include "platform/ui/gdi/dc.h"

#include <cmath>

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

constexpr vexa::ui::COLORREF kSelectA = 0x00A000;
constexpr vexa::ui::COLORREF kSelectB = 0xFF0000;
constexpr vexa::ui::COLORREF kGlueColour = 0xFF0000;

// Truncated, but a value a rounding error short of a whole number counts as that number (turning by a
// single-precision right angle leaves such errors).
int32_t TruncateNearly(double v) {
    const double r = std::round(v);
    return std::fabs(v - r) < 1e-4 ? static_cast<int32_t>(r) : TruncateToInt(v);
}

CRect HandleSquare(CPoint p, int half) {
    return CRect(p.x - half, p.y - half, p.x + half, p.y + half);
}

} // namespace

CLinkFlash::CLinkFlash() : CCompLink(kType) {}

void CLinkFlash::CalculateBoundByTerminal() {
    const float radian = static_cast<float>(std::atan2(m_head.y - m_tail.y, m_tail.x - m_head.x));
    // Kept as computed, in (-pi, pi]: the handle codes are read off this range.
    SetRadian(0);
    CDrawObject::OnRotate(radian);
    const CDPoint m((m_head.x + m_tail.x) / 2, (m_head.y + m_tail.y) / 2);
    CDPoint h = m_head, t = m_tail;
    RotateDPoint(-radian, m, h);
    RotateDPoint(-radian, m, t);
    CDrawObject::SetNormalRect(CRect(TruncateNearly(h.x), TruncateNearly(h.y - m_height / 2),
                                     TruncateNearly(t.x), TruncateNearly(h.y + m_height / 2)));
}

void CLinkFlash::AdjustHeight(CDPoint q) {
    const double dx = m_tail.x - m_head.x, dy = m_tail.y - m_head.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0 || !std::isfinite(length))
        return;
    const double distance = std::fabs(dx * (q.y - m_head.y) - dy * (q.x - m_head.x)) / length;
    if (!std::isfinite(distance))
        return;
    m_height = 2 * distance;
    CalculateBoundByTerminal();
}

void CLinkFlash::SetTwoPoint(CPoint head, CPoint tail) {
    m_head = head;
    m_tail = tail;
    m_height = m_head.GetDistance(m_tail) / 6;
    CalculateBoundByTerminal();
}

void CLinkFlash::SetNormalRect(CRect rect) {
    CDrawObject::SetNormalRect(rect);
    m_head = CDPoint(rect.left, (rect.top + rect.bottom) / 2);
    m_tail = CDPoint(rect.right, (rect.top + rect.bottom) / 2);
    m_height = rect.bottom - rect.top;
}

bool CLinkFlash::GetGluePoints(CPoint* out, double zoom) {
    out[0] = CPoint(TruncateToInt(m_head.x * zoom), TruncateToInt(m_head.y * zoom));
    out[1] = CPoint(TruncateToInt(m_tail.x * zoom), TruncateToInt(m_tail.y * zoom));
    return true;
}

void CLinkFlash::SetGluePoint(int end, CPoint point, double zoom) {
    SetHitVertex(end != 0 ? 3 : 0);
    OnAdjustVertex(point, zoom);
}

CRect CLinkFlash::OnAdjustVertex(CPoint point, double zoom) {
    CRect answer = GetRealRect(zoom);
    if (zoom <= 0)
        return answer;
    const CDPoint q(point.x / zoom, point.y / zoom);
    switch (GetHitVertex()) {
    case 0:
        m_head = q;
        CalculateBoundByTerminal();
        break;
    case 1:
    case 4:
        AdjustHeight(q);
        break;
    case 3:
        m_tail = q;
        CalculateBoundByTerminal();
        break;
    default:
        return answer;
    }
    answer |= GetRealRect(zoom);
    return answer;
}

CRect CLinkFlash::OnOffset(int dx, int dy, double zoom) {
    const CRect r0 = GetRealRect(zoom);
    const int ix = TruncateToInt(dx / zoom), iy = TruncateToInt(dy / zoom);
    m_head = m_head + CDPoint(ix, iy);
    m_tail = m_tail + CDPoint(ix, iy);
    CRect r = GetOriginalRect();
    r.OffsetRect(ix, iy);
    CDrawObject::SetNormalRect(r);
    CRect moved = r0;
    moved.OffsetRect(dx, dy);
    CRect answer;
    answer.UnionRect(r0, moved);
    return answer;
}

void CLinkFlash::OnAdjustRect(CRect rect, double zoom) {
    const double l = rect.left / zoom, t = rect.top / zoom, r = rect.right / zoom, b = rect.bottom / zoom;
    m_height = b - t;
    m_head = CDPoint(l, (t + b) / 2);
    m_tail = CDPoint(r, (t + b) / 2);
    const CDPoint centre((l + r) / 2, (t + b) / 2);
    RotateDPoint(GetRadian(), centre, m_head);
    RotateDPoint(GetRadian(), centre, m_tail);
    CDrawObject::SetNormalRect(CRect(TruncateToInt(l), TruncateToInt(t), TruncateToInt(r), TruncateToInt(b)));
}

// ---- drawing

void CLinkFlash::ComputeOutline(double zoom) {
    const CDPoint h = m_head * zoom, t = m_tail * zoom;
    const double height = m_height * zoom;
    const double a = std::atan2(h.y - t.y, t.x - h.x);
    const CDPoint m((h.x + t.x) / 2, (h.y + t.y) / 2);
    CDPoint hr = h, tr = t;
    RotateDPoint(-a, m, hr);
    RotateDPoint(-a, m, tr);
    const double mx = (hr.x + tr.x) / 2;
    m_outline[0] = h;
    m_outline[1] = CDPoint(mx + height / 2, tr.y - height / 2);
    m_outline[2] = CDPoint(mx + height / 8, tr.y + height / 4);
    m_outline[3] = t;
    m_outline[4] = CDPoint(mx - height / 2, hr.y + height / 2);
    m_outline[5] = CDPoint(mx - height / 8, hr.y - height / 4);
    for (int i : {1, 2, 4, 5})
        RotateDPoint(a, m, m_outline[i]);
}

void CLinkFlash::OnDraw(CDC* dc, double zoom, short) {
    if (IsDeleted() || !dc)
        return;
    ComputeOutline(zoom);
    CPoint corners[6];
    for (int i = 0; i < 6; ++i)
        corners[i] = m_outline[i].ToPoint();
    const vexa::ui::CPen pen(static_cast<uint32_t>(GetLineStyle()), GetLineThick(), GetLineColor());
    const vexa::ui::CBrush brush(m_fillColor);
    const vexa::ui::CPen previousPen = dc->SelectObject(pen);
    const vexa::ui::CBrush previousBrush = dc->SelectObject(brush);
    dc->Polygon(corners, 6);
    dc->SelectObject(previousPen);
    dc->SelectObject(previousBrush);
}

void CLinkFlash::HandlePositions(double zoom, CDPoint out[4]) const {
    out[0] = m_outline[0];
    out[1] = m_outline[3];
    const CDPoint m((m_outline[0].x + m_outline[3].x) / 2, (m_outline[0].y + m_outline[3].y) / 2);
    const double hz = m_height * zoom;
    const float s = std::sin(GetRadian()), c = std::cos(GetRadian());
    out[2] = CDPoint(m.x - s * hz / 2, m.y - c * hz / 2);
    out[3] = CDPoint(m.x + s * hz / 2, m.y + c * hz / 2);
}

bool CLinkFlash::DrawForSel(CDC* dc, double zoom, bool swap) {
    if (IsDeleted() || !dc)
        return true;
    ComputeOutline(zoom);
    CDPoint handles[4];
    HandlePositions(zoom, handles);
    const vexa::ui::GdiObject previousBrush = dc->SelectStockObject(vexa::ui::HOLLOW_BRUSH);
    const vexa::ui::CPen previousPen =
        dc->SelectObject(vexa::ui::CPen(vexa::ui::PS_SOLID, 1, swap ? kSelectA : kSelectB));
    dc->Rectangle(HandleSquare(handles[0].ToPoint(), 3));
    dc->SelectObject(vexa::ui::CPen(vexa::ui::PS_SOLID, 1, swap ? kSelectB : kSelectA));
    for (int i = 1; i < 4; ++i)
        dc->Rectangle(HandleSquare(handles[i].ToPoint(), 3));
    if (!dc->IsPrinting()) {
        dc->SelectObject(previousBrush);
        dc->SelectObject(previousPen);
    }
    return true;
}

void CLinkFlash::DrawGluePoints(CDC* dc, double zoom) {
    CPoint ends[2];
    if (!dc || !GetGluePoints(ends, zoom))
        return;
    const vexa::ui::CPen previous = dc->SelectObject(vexa::ui::CPen(vexa::ui::PS_SOLID, 1, kGlueColour));
    for (CPoint& p : ends)
        DrawGluePoint(dc, p);
    if (!dc->IsPrinting())
        dc->SelectObject(previous);
}

int CLinkFlash::HandleCodeOfRadian(float radian) {
    double a = radian;
    // A radian kept in [0, 2 pi) by an older setter reads as the same direction in (-pi, pi].
    if (a > 3.1415927)
        a -= 2 * 3.14159265358979323846;
    struct Band {
        float upper;
        int code;
    };
    static constexpr float kPi8 = 0.392699075f, k3Pi8 = 1.1780972250000001f, k5Pi8 = 1.963495375f,
                           k7Pi8 = 2.748893525f, kPi = 3.1415927f;
    static constexpr Band kBands[] = {{-k7Pi8, 4}, {-k5Pi8, 0}, {-k3Pi8, 5}, {-kPi8, 1}, {kPi8, 6},
                                      {k3Pi8, 0},  {k5Pi8, 7},  {k7Pi8, 3},  {kPi, 4}};
    if (!(a > -kPi))
        return -3;
    for (const Band& band : kBands)
        if (a <= band.upper)
            return band.code;
    return -3;
}

short CLinkFlash::GetHitInfo(CPoint point, double zoom, int& code) {
    if (IsDeleted())
        return 0;
    ComputeOutline(zoom);
    CDPoint handles[4];
    HandlePositions(zoom, handles);
    if (HandleSquare(handles[0].ToPoint(), 4).PtInRect(point)) {
        SetHitVertex(0);
        code = -3;
        return 2;
    }
    if (HandleSquare(handles[1].ToPoint(), 4).PtInRect(point)) {
        SetHitVertex(3);
        code = -3;
        return 2;
    }
    const auto near = [&](const CDPoint& h) {
        return std::fabs(point.x - h.x) < 4 && std::fabs(point.y - h.y) < 4;
    };
    if (near(handles[2]) || near(handles[3])) {
        SetHitVertex(near(handles[2]) ? 1 : 4);
        code = HandleCodeOfRadian(GetRadian());
        return 2;
    }
    SetHitVertex(-1);
    return 0;
}

// ---- storage

bool CLinkFlash::Load(CRWFileEx& file) {
    if (!CCompLink::Load(file))
        return false;
    std::istringstream line;
    bool endFound = false;
    if (!ReadLine(file, line, endFound))
        return endFound;
    uint32_t fill;
    double height;
    if (!link_record::ReadU32(line, fill) || !(line >> height) || !std::isfinite(height))
        return false;
    m_fillColor = fill;
    m_height = height;
    if (!ReadLine(file, line, endFound))
        return endFound;
    double hx, hy, tx, ty;
    if (!(line >> hx >> hy >> tx >> ty) || !std::isfinite(hx + hy + tx + ty))
        return false;
    m_head = CDPoint(PageCoordinate(hx), PageCoordinate(hy));
    m_tail = CDPoint(PageCoordinate(tx), PageCoordinate(ty));
    CalculateBoundByTerminal();
    while (ReadLine(file, line, endFound)) {
    }
    return endFound;
}

void CLinkFlash::DoSave(std::ostream& out) {
    CCompLink::DoSave(out);
    // Shortest exact forms, so a bolt reads back where it was.
    link_record::PutLine(out, m_fillColor, m_height);
    link_record::PutLine(out, m_head.x, m_head.y, m_tail.x, m_tail.y);
    AddEndFlag(out);
}

bool CLinkFlash::LoadXml(CMarkup& xml) {
    if (!CCompLink::LoadXml(xml))
        return false;
    long long fill;
    double height, hx, hy, tx, ty;
    if (!xml.GetData("CrFill", fill) || !xml.GetData("Height", height) || !xml.GetData("Headx", hx) ||
        !xml.GetData("Heady", hy) || !xml.GetData("Tailx", tx) || !xml.GetData("Taily", ty))
        return false;
    if (!std::isfinite(height + hx + hy + tx + ty))
        return false;
    m_fillColor = static_cast<uint32_t>(fill);
    m_height = height;
    m_head = CDPoint(hx, hy);
    m_tail = CDPoint(tx, ty);
    CalculateBoundByTerminal();
    return true;
}

void CLinkFlash::DoSaveXml(CMarkup& xml) {
    CCompLink::DoSaveXml(xml);
    xml.AddElem("CrFill", link_record::AsSigned(m_fillColor));
    xml.AddElem("Height", m_height);
    xml.AddElem("Headx", m_head.x);
    xml.AddElem("Heady", m_head.y);
    xml.AddElem("Tailx", m_tail.x);
    xml.AddElem("Taily", m_tail.y);
}

int CLinkFlash::CopyObject(const CDrawObject* source, bool copyId) {
    CCompLink::CopyObject(source, copyId);
    if (const auto* flash = dynamic_cast<const CLinkFlash*>(source)) {
        m_fillColor = flash->m_fillColor;
        m_head = flash->m_head;
        m_tail = flash->m_tail;
        m_height = flash->m_height;
    }
    return 1;
}
