// Placing link labels along the visible part of their link and sliding them clear of the labels placed
// before them in the same drawing pass.
#include "graphics/comp/component_page.h"
#include "graphics/geometry/geometry_functions.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/geometry/map_geometry.h"
#include "graphics/kinds.h"
#include "graphics/label/comp_label.h"
#include "graphics/label/label_pass_list.h"
#include "graphics/label/port_label_ctrl.h"
#include "graphics/link/link_line.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/wnd.h"

#include <algorithm>
#include <cmath>

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;
using vexa::ui::CWnd;

namespace {

constexpr double kPi = 3.1415926;

int SignOf(double v) {
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

bool Inside(const CRect& r, CPoint p) {
    return r.PtInRect(p);
}

CPoint Scaled(CPoint p, double zoom) {
    return CPoint(TruncateToInt(p.x * zoom), TruncateToInt(p.y * zoom));
}

// The crossing of the lines through a-b and c-d, when it lies within both segments.
bool SegmentCrossing(CPoint a, CPoint b, CPoint c, CPoint d, CPoint& at) {
    const double rx = double(b.x) - a.x, ry = double(b.y) - a.y;
    const double sx = double(d.x) - c.x, sy = double(d.y) - c.y;
    const double denom = rx * sy - ry * sx;
    if (denom == 0)
        return false;
    // t and u tell how far along a-b and c-d the crossing lies, 0 to 1 being within the segment.
    // For (0, 0)-(10, 0) and (4, -5)-(4, 5) denom is 100, t is 0.4 and u is 0.5, so the crossing
    // is (4, 0).
    const double t = ((double(c.x) - a.x) * sy - (double(c.y) - a.y) * sx) / denom;
    const double u = ((double(c.x) - a.x) * ry - (double(c.y) - a.y) * rx) / denom;
    if (t < 0 || t > 1 || u < 0 || u > 1)
        return false;
    at = CPoint(TruncateToInt(a.x + t * rx), TruncateToInt(a.y + t * ry));
    return true;
}

} // namespace

// Tries the top, right, bottom and left edge in that order and takes the first crossing, which
// need not be the one nearest to a. A segment wholly inside the rectangle crosses nothing: the
// result is false and at is left alone.
bool IntersectSegmentWithRect(const CRect& rect, CPoint a, CPoint b, CPoint& at) {
    const CPoint lt(rect.left, rect.top), rt(rect.right, rect.top), rb(rect.right, rect.bottom),
        lb(rect.left, rect.bottom);
    const CPoint edges[4][2] = {{lt, rt}, {rt, rb}, {rb, lb}, {lb, lt}};
    for (const auto& edge : edges)
        if (SegmentCrossing(a, b, edge[0], edge[1], at))
            return true;
    return false;
}

CPoint GetLinkMidOffsetPoint(CLinkLine* link, double zoom) {
    CPoint g[2];
    link->GetGluePoints(g, zoom);
    return CLinkLine::GetMidOffsetPoint(g[0].x, g[0].y, g[1].x, g[1].y, 30);
}

// The end of its link a label belongs to: true for the first end, also when the page cannot tell.
static bool LabelAtStart(const CCompLabel* label) {
    bool atStart = true;
    if (CNetMap* map = label->GetNetMap(); map && !component_page::GetLinkLineOfLabel(*map, label, &atStart))
        return true;
    return atStart;
}

static CLinkLine* LabelLink(const CCompLabel* label) {
    CNetMap* map = label->GetNetMap();
    return map ? component_page::GetLinkLineOfLabel(*map, label, nullptr) : nullptr;
}

// p1 lies towards the link's first end and p2 towards its second. A straight link is cut back at
// both components' boxes; on a curved or bent one only the part at the label's own end counts. On
// false the points are set all the same, and the callers here collapse them into p2, which gives
// length 0.
bool GetVisibleLinkSegment(double zoom, CCompLabel* label, CPoint& p1, CPoint& p2) {
    p1 = p2 = CPoint(0, 0);
    if (!label || !label->GetNetMap())
        return false;
    CNetMap* map = label->GetNetMap();
    CCompBase* main = component_page::GetComponentByID(*map, static_cast<uint32_t>(label->GetParentCompID()));
    auto* link = main && IsType(main, CompType::LinkLine) ? dynamic_cast<CLinkLine*>(main) : nullptr;
    if (!link)
        return false;
    CPoint g[2];
    link->GetGluePoints(g, zoom);
    p1 = g[0];
    p2 = g[1];
    CCompBase* a =
        link->GetLinkCompID(0) ? component_page::GetComponentByID(*map, link->GetLinkCompID(0)) : nullptr;
    CCompBase* b =
        link->GetLinkCompID(1) ? component_page::GetComponentByID(*map, link->GetLinkCompID(1)) : nullptr;
    // With a component missing there is no box to cut at, so the whole line between the glue
    // points counts as visible.
    if (!a || !b)
        return true;
    const CRect ra = a->GetNormalRect(zoom), rb = b->GetNormalRect(zoom);
    const bool atStart = LabelAtStart(label);
    const int n = link->GetPointNumber();
    if (link->IsCurved()) {
        const CPoint adjust = link->GetCurveAdjustPoint();
        const CPoint first = link->GetPoint(0), second = link->GetPoint(std::max(1, n - 1));
        // The control point is worked out in page coordinates and then scaled, while the glue
        // points are already at the zoom.
        const CPoint k = Scaled(
            CLinkLine::GetCurveControlPoint(first.x, first.y, second.x, second.y, adjust.x, adjust.y), zoom);
        if (atStart) {
            p2 = CPoint((g[0].x + k.x) / 2, (g[0].y + k.y) / 2);
            CPoint at;
            if (IntersectSegmentWithRect(ra, g[0], p2, at))
                p1 = at;
            return !Inside(ra, g[0]) || !Inside(ra, p2);
        }
        p1 = CPoint((k.x + g[1].x) / 2, (k.y + g[1].y) / 2);
        CPoint at;
        if (IntersectSegmentWithRect(rb, p1, g[1], at))
            p2 = at;
        return !Inside(rb, g[1]) || !Inside(rb, p1);
    }
    // On a bent link the label follows the leg from its own glue point to the nearest inner point,
    // which is point 1 or point n - 2.
    if (n > 2) {
        CPoint at;
        if (atStart) {
            p2 = Scaled(link->GetPoint(1), zoom);
            if (IntersectSegmentWithRect(ra, g[0], p2, at))
                p1 = at;
        } else {
            p1 = Scaled(link->GetPoint(n - 2), zoom);
            if (IntersectSegmentWithRect(rb, p1, g[1], at))
                p2 = at;
        }
        return true;
    }
    CPoint at;
    if (!IntersectSegmentWithRect(ra, g[0], g[1], at))
        return false;
    p1 = at;
    const bool crossesB = IntersectSegmentWithRect(rb, g[0], g[1], at);
    if (crossesB)
        p2 = at;
    if (Inside(ra, g[0]) && Inside(ra, g[1]))
        return false;
    return !(crossesB && Inside(rb, g[0]) && Inside(rb, g[1]));
}

// ---- placing along the link

void CCompLabel::CalcRect(CWnd* wnd, int kind, float xOffset) {
    CPoint p1, p2;
    // Without a visible part the distance is 0, so the label starts right at the anchor whatever
    // its offset.
    if (!GetVisibleLinkSegment(1.0, this, p1, p2))
        p1 = p2;
    const bool atStart = LabelAtStart(this);
    float angle = GetLineAngle(p1, p2);
    // At the second end the angle turns by half a circle, so that along runs from the label's end
    // into the link: on a link going left to right, along 10 lies 10 to the left of p2. The across
    // direction turns with it.
    if (!atStart)
        angle += static_cast<float>(kPi);
    CalcRect(wnd, atStart ? p1 : p2, angle, kind, static_cast<float>(GetDistanceOfTwoPt(p1, p2)), xOffset);
}

// Works out, at the zoom, the anchor at the label's end, the angle pointing into the link and the
// visible length. Kind -1 asks the port label control for the position of this value type. On
// false the arguments are untouched.
bool CCompLabel::InitCalcRect(CDC*, CPoint& anchor, double& angle, int& kind, float& distance, float&,
                              double zoom) {
    CLinkLine* link = LabelLink(this);
    if (!link || !IsBaseType(link, BaseType::Link))
        return false;
    if (kind == -1)
        kind = component_page::GetPortLabelCtrl(*GetNetMap())
                   ->GetPortLabelYPos(static_cast<unsigned>(m_valueType));
    CPoint p1, p2;
    if (!GetVisibleLinkSegment(zoom, this, p1, p2))
        p1 = p2;
    const bool atStart = LabelAtStart(this);
    anchor = atStart ? p1 : p2;
    distance = static_cast<float>(GetDistanceOfTwoPt(p1, p2));
    angle = GetLineAngle(p1, p2) + (atStart ? 0.0 : kPi);
    return true;
}

// Gives the box beside the link at the zoom, before any search for a free place. The rectangle is
// only returned, but the angle is stored on the label. A fixed label, an IP SLA label or one
// without a usable link gets its normal rectangle instead.
CRect CCompLabel::ReCalcRect(CDC* dc, CPoint anchor, double angle, int kind, float distance, float xOffset,
                             double zoom, bool printing, DrawPlace* noted) {
    if (m_fixed || !dc || !GetNetMap() || !LabelLink(this) || IsIpSlaLabel() ||
        !InitCalcRect(dc, anchor, angle, kind, distance, xOffset, zoom))
        return GetNormalRect(zoom, printing);
    vexa::ui::LOGFONT font = m_font;
    font.lfHeight = RoundToInt(font.lfHeight * std::min(zoom, 1.0));
    // Only the font gets the readable angle, 1200 becoming 3000; SetRadian below stores the
    // direction along the link as it is.
    int tenths = AngleTenths(angle);
    if (tenths >= 900 && tenths < 1800)
        tenths += 1800;
    else if (tenths >= 1800 && tenths < 2700)
        tenths -= 1800;
    font.lfEscapement = tenths;
    const CSize size = MeasureText(dc, font, GetMeasureText(), IsDeviceLabel());
    if (noted) {
        noted->measured = true;
        noted->measureFont = font;
    }
    SetRadian(static_cast<float>(angle));
    double along = distance * xOffset;
    // Keeps the label off the very end of the link: a length of 100 times 0.05 gives 5, which is
    // raised to 10 at zoom 1, while at zoom 0.5 the least is 5.
    const double least = zoom >= 1.0 ? 10 : 10 * zoom;
    if (along < least)
        along = least;
    double across = 0, centreAcross = 0;
    GetAcrossOffsets(kind, component_page::GetNetMapType(*GetNetMap()) == Code(PageType::Layer2), size.cy, across, centreAcross);
    const float s = std::sin(static_cast<float>(angle)), c = std::cos(static_cast<float>(angle));
    const CPoint p1 = OffsetAlongLine(anchor, s, c, along, across);
    const CPoint centre = OffsetAlongLine(anchor, s, c, size.cx * 0.5 + along, centreAcross);
    const CPoint t = RotatePoint(-angle, centre, p1);
    return CRect(t.x, t.y, t.x + size.cx, t.y + size.cy);
}

// Corners are named as the text is read: from 900 to 2699 tenths each goes in as its opposite, so
// that TopLeft is where the drawn text starts, as in PlaceForDraw.
void CCompLabel::SetPolygonFromRect(const CRect& r, bool valid) {
    const CPoint centre((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    const float angle = GetRadian();
    const CPoint tl = RotatePoint(angle, centre, CPoint(r.left, r.top));
    const CPoint tr = RotatePoint(angle, centre, CPoint(r.right, r.top));
    const CPoint bl = RotatePoint(angle, centre, CPoint(r.left, r.bottom));
    const CPoint br = RotatePoint(angle, centre, CPoint(r.right, r.bottom));
    const int t = AngleTenths(angle);
    if (t >= 900 && t < 2700)
        m_boundRect.SetRect(br, bl, tr, tl, valid);
    else
        m_boundRect.SetRect(tl, tr, bl, br, valid);
}

// Places the label without drawing it. The computed flag is set before anything can fail, because
// PlaceForDraw takes the flag without a valid polygon as a search that has failed.
bool CCompLabel::ComputeBestRect(CDC* dc, double zoom, short, CLabelPassList& placed) {
    m_boundRect.SetComputedFlag(true);
    CNetMap* map = GetNetMap();
    if (!map)
        return false;
    const bool printing = dc && dc->IsPrinting();
    CLinkLine* link = LabelLink(this);
    if (!link) {
        const CRect r = GetNormalRect(zoom, printing);
        m_boundRect.SetRect(CPoint(r.left, r.top), CPoint(r.right, r.top), CPoint(r.left, r.bottom),
                            CPoint(r.right, r.bottom), true);
        m_boundRect.SetComputedFlag(true);
        return true;
    }
    if (!IsBaseType(link, BaseType::Link))
        return true;
    CRect r;
    if (!component_page::IsIntelligentZoom(*map) || m_boundRect.IsValid() || IsDeviceLabel())
        r = GetNormalRect(zoom, printing);
    else
        r = ReCalcRect(dc, CPoint(), 0, m_yPosType, 0, m_valueType == 13 ? 0.4f : 0.05f, zoom, printing);
    SetPolygonFromRect(r, true);
    m_boundRect.SetComputedFlag(true);
    return FindBestDrawnRect(zoom, placed);
}

void CCompLabel::GetPossibleIntersectLabels(const CRect& area, CLabelPassList& placed,
                                            std::vector<CCompLabel*>& out) {
    placed.GetEarlierCandidates(this, area, out);
}

// Slides the polygon along the link until it meets no earlier label; the caller must have set its
// corners first. On success it is valid and, for a link label other than an IP SLA one, m_xOffset
// holds the new place. Giving up empties the polygon but leaves the computed flag set, so the
// search is not repeated.
bool CCompLabel::FindBestDrawnRect(double zoom, CLabelPassList& placed) {
    m_boundRect.SetComputedFlag(true);
    CNetMap* map = GetNetMap();
    if (!map)
        return false;
    CLinkLine* link = LabelLink(this);
    if (!link) {
        m_boundRect.SetValidFlag(true);
        return true;
    }
    if (!IsBaseType(link, BaseType::Link))
        return true;
    const bool atStart = LabelAtStart(this);
    CPoint g[2];
    link->GetGluePoints(g, zoom);
    // On layer 3 the far end becomes the neighbouring point or the curve's adjust point, so that
    // the offset below is a share of the label's own leg.
    if (component_page::GetNetMapType(*map) == Code(PageType::Layer3)) {
        const int n = link->GetPointNumber();
        CPoint inner = link->IsCurved() ? link->GetCurveAdjustPoint() : link->GetPoint(atStart ? 1 : n - 2);
        (atStart ? g[1] : g[0]) = Scaled(inner, zoom);
    }
    CPoint v1, v2;
    if (!GetVisibleLinkSegment(zoom, this, v1, v2))
        v1 = v2;
    const float angle = GetRadian();
    const double c = std::fabs(std::cos(angle)), s = std::fabs(std::sin(angle));
    // The slack around the visible segment: for an upright label 16 high it is 32, or 64 for kinds
    // 2 and 3, which lie farther from the link.
    double d = 2 * (std::fabs(m_boundRect.BottomLeft().x - m_boundRect.TopLeft().x) +
                    std::fabs(m_boundRect.BottomLeft().y - m_boundRect.TopLeft().y));
    if (m_yPosType == 2 || m_yPosType == 3)
        d *= 2;
    const double minX = std::min(v1.x, v2.x) - d, maxX = std::max(v1.x, v2.x) + d;
    const double minY = std::min(v1.y, v2.y) - d, maxY = std::max(v1.y, v2.y) + d;
    const CRect area(TruncateToInt(minX), TruncateToInt(minY), TruncateToInt(maxX), TruncateToInt(maxY));
    std::vector<CCompLabel*> candidates;
    GetPossibleIntersectLabels(area, placed, candidates);
    // The signs point from the label's own end towards the other, which is why the sine and cosine
    // above are taken without theirs.
    const int sx = atStart ? SignOf(v2.x - v1.x) : SignOf(v1.x - v2.x);
    const int sy = atStart ? SignOf(v2.y - v1.y) : SignOf(v1.y - v2.y);

    auto giveUp = [this] {
        m_boundRect = CCommonRect(CDPoint(), CDPoint(), CDPoint(), CDPoint(), false);
        m_boundRect.SetComputedFlag(true);
        return false;
    };
    for (int steps = 0;;) {
        // Each round starts again from the first candidate, since sliding clear of one label may
        // run into another that was clear before.
        CCompLabel* hit = nullptr;
        CRect box;
        for (CCompLabel* other : candidates) {
            if (other != this && Intersect(*other, box)) {
                hit = other;
                break;
            }
        }
        if (!hit)
            break;
        if (IsIpSlaLabel())
            return giveUp();
        // Meeting the label from the other end of the same link ends the search, as sliding on
        // would carry this label past it.
        if (hit->GetParentCompID() == m_parentCompID && LabelAtStart(hit) != atStart)
            return giveUp();
        // steps counts finished moves, so up to 11 are made and a hit after the last gives up.
        if (steps > 10)
            return giveUp();
        // A box of 30 by 8 on a level link moves the label by 30 + 10 = 40 along x and not at all
        // along y.
        const double move = std::max(box.Height(), box.Width()) + 10;
        m_boundRect.OffsetRect(move * sx * c, move * sy * s);
        // The candidates were gathered for this area only; beyond it the label could cover others
        // unnoticed.
        if (m_boundRect.MinX() < minX || m_boundRect.MaxX() > maxX || m_boundRect.MinY() < minY ||
            m_boundRect.MaxY() > maxY)
            return giveUp();
        ++steps;
    }

    if (IsIpSlaLabel()) {
        m_boundRect.SetValidFlag(true);
        m_boundRect.SetComputedFlag(true);
        return true;
    }
    const CPoint corner(TruncateToInt(m_boundRect.TopLeft().x), TruncateToInt(m_boundRect.TopLeft().y));
    const int length = GetDistanceOfTwoPt(g[0], g[1]);
    if (length == 0) {
        // Coinciding glue points give no ratio: keep the old offset within 0..1.
        m_xOffset = std::clamp(m_xOffset, 0.0f, 1.0f);
    } else {
        // The offset is the distance from the label's end to the foot of its corner on the link,
        // as a share of the length: 100 on a link of 400 gives 0.25. A share above 1 is held at 1
        // and counts as no place found.
        const CPoint foot = GetPtVerticalToLine(g[0], g[1], corner);
        const float ratio = static_cast<float>(GetDistanceOfTwoPt(foot, atStart ? g[0] : g[1])) / length;
        if (ratio > 1.0f) {
            m_xOffset = 1.0f;
            return false;
        }
        m_xOffset = ratio;
    }
    m_boundRect.SetValidFlag(true);
    m_boundRect.SetComputedFlag(true);
    return true;
}
