/*
 * Keeps a selection frame that can be moved, resized and turned: draws it, finds what lies under a
 * point and applies drags. Corners 0 to 3 and the angle m_dRadian are the source; side midpoints 4
 * to 7, rotation handle 8, centre, handle squares, cursor codes and slopes are derived from them.
 * JudgePointPos yields the handle index that DoChangePoint takes. Moves, drags and turns leave
 * m_rcNormal, the upright rectangle behind the inside test, unchanged, so ComputeNormalRect must
 * follow them.
 */
#include "graphics/edit/tracker_ex.h"

#include "graphics/geometry/geometry_functions.h"
#include "graphics/geometry/int_convert.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/gdi/dc.h"

#include <algorithm>
#include <cmath>

using vexa::ui::CPoint;
using vexa::ui::CRect;

const int CTrackerEx::m_iAxLength = 15;

namespace {

constexpr double kPi = 3.1415926;
constexpr double kUnrotated = 0.01;
// Stands for an infinite slope. GetProjectivePoint tests for this exact value with ==, so
// ComputeSlope must store the constant itself.
constexpr double kVerticalSlope = 100000;
// Application cursors of the editing gestures (resource library).
constexpr uint32_t kEditCursorA = 127;
constexpr uint32_t kEditCursorB = 287;

CDPoint Middle(CDPoint a, CDPoint b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// The sizing cursor code that fits a direction, counter-clockwise from the right (odd multiples of pi/8).
short CursorCodeOfAngle(double a) {
    struct Band {
        double upTo;
        short code;
    };
    // The first band whose limit reaches the angle wins: 0.785 (45 degrees) passes 0.392 and stops
    // at 1.178, giving code 1, the top right corner. Code 7, the left side, stands at both ends
    // because its direction straddles pi and -pi.
    static const Band bands[] = {{-2.748893525, 7}, {-1.963495375, 3}, {-1.178097225, 6},
                                 {-0.392699075, 2}, {0.392699075, 5},  {1.178097225, 1},
                                 {1.963495375, 4},  {2.748893525, 0},  {3.1415927, 7}};
    // Written as a negation so that NaN is refused too.
    if (!(a > -3.1415927))
        return -1;
    for (const Band& band : bands)
        if (a <= band.upTo)
            return band.code;
    return -1;
}

} // namespace

CTrackerEx::CTrackerEx() {
    for (CRect& r : m_rcHandles)
        r = CRect();
}

CTrackerEx::CTrackerEx(CRect rect, double angle, CBaseEditControl* owner) : CTrackerEx() {
    m_pBaseEditCtrl = owner;
    SetGradientRect(rect, angle);
}

void CTrackerEx::SetGradientRect(CRect r, double angle) {
    // With no width or height, two side midpoints would fall on the centre and have no direction
    // to be dragged in.
    if (r.left == r.right)
        r.right = r.left + 3;
    if (r.top == r.bottom)
        r.bottom = r.top + 3;
    m_rcNormal = r;
    m_dRadian = angle;
    m_ptVertex[0] = CDPoint(r.left, r.top);
    m_ptVertex[1] = CDPoint(r.right, r.top);
    m_ptVertex[2] = CDPoint(r.right, r.bottom);
    m_ptVertex[3] = CDPoint(r.left, r.bottom);
    if (std::fabs(angle) >= kUnrotated) {
        const CDPoint centre((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        for (int i = 0; i < 4; ++i)
            m_ptVertex[i] = RotateDPoint(centre, m_ptVertex[i], angle);
    }
    ComputeByVertex(1);
}

void CTrackerEx::ComputeHandles() {
    for (int i = 0; i < 9; ++i)
        m_rcHandles[i] = GetPointRect(m_ptVertex[i], m_nHandleSize);
}

void CTrackerEx::ComputeByVertex(int withSlopes) {
    m_ptCenter = Middle(m_ptVertex[0], m_ptVertex[2]);
    m_ptVertex[4] = Middle(m_ptVertex[0], m_ptVertex[1]);
    m_ptVertex[5] = Middle(m_ptVertex[1], m_ptVertex[2]);
    m_ptVertex[6] = Middle(m_ptVertex[2], m_ptVertex[3]);
    m_ptVertex[7] = Middle(m_ptVertex[3], m_ptVertex[0]);
    // Handle 8 stands off the top edge along the turned axis: 15 above the midpoint at angle 0, 15
    // to its left at pi/2.
    m_ptVertex[8] = CDPoint(m_ptVertex[4].x - std::sin(m_dRadian) * m_iAxLength,
                            m_ptVertex[4].y - std::cos(m_dRadian) * m_iAxLength);
    ComputeHandles();
    if (std::fabs(m_dRadian) < kUnrotated) {
        for (short i = 0; i < 9; ++i)
            m_nCursorCodes[i] = i;
    } else {
        // Screen y grows downwards, so the y difference is flipped to get a counter-clockwise
        // angle. Handle 8 is left out because JudgePointPos answers for it without reading a code.
        for (int i = 0; i < 8; ++i)
            m_nCursorCodes[i] =
                CursorCodeOfAngle(std::atan2(m_ptCenter.y - m_ptVertex[i].y, m_ptVertex[i].x - m_ptCenter.x));
    }
    // Resizing passes 0 to keep the earlier slopes: a side pulled onto the opposite one coincides
    // with the centre and no longer shows its direction.
    if (withSlopes)
        ComputeSlope();
}

void CTrackerEx::ComputeSlope() {
    for (int i = 0; i < 9; ++i) {
        const double dx = m_ptVertex[i].x - m_ptCenter.x;
        m_dSlopes[i] = std::fabs(dx) > 0.01 ? (m_ptVertex[i].y - m_ptCenter.y) / dx : kVerticalSlope;
    }
}

void CTrackerEx::Draw(vexa::ui::CDC* dc, bool exclusive) const {
    if (!dc)
        return;
    // With R2_NOTXORPEN, drawing the same frame a second time removes it again.
    const int oldRop = exclusive ? dc->SetROP2(vexa::ui::R2_NOTXORPEN) : 0;
    const int oldBk = dc->SetBkMode(vexa::ui::TRANSPARENT);
    CPoint corners[5];
    for (int i = 0; i < 4; ++i)
        corners[i] = CPoint(TruncateToInt(m_ptVertex[i].x), TruncateToInt(m_ptVertex[i].y));
    corners[4] = corners[0];
    vexa::ui::CBrush oldBrush = dc->SelectObject(vexa::ui::CBrush(m_crColor));
    vexa::ui::CPen oldPen;
    if (m_bShowHandles) {
        oldPen = dc->SelectObject(vexa::ui::CPen(vexa::ui::PS_DOT, 0, m_crColor));
        dc->MoveTo(corners[0]);
        for (int i = 1; i < 5; ++i)
            dc->LineTo(corners[i]);
        // The pen returned here is the dotted one and is dropped; oldPen already holds the pen to
        // restore at the end.
        dc->SelectObject(vexa::ui::CPen(vexa::ui::PS_SOLID, 1, m_crColor));
        for (int i = 0; i < 8; ++i)
            dc->Rectangle(m_rcHandles[i]);
        if (m_bAllowRotate) {
            dc->MoveTo(CPoint(TruncateToInt(m_ptVertex[4].x), TruncateToInt(m_ptVertex[4].y)));
            dc->LineTo(CPoint(TruncateToInt(m_ptVertex[8].x), TruncateToInt(m_ptVertex[8].y)));
            dc->Ellipse(m_rcHandles[8]);
        }
    } else {
        oldPen = dc->SelectObject(vexa::ui::CPen(vexa::ui::PS_SOLID, 0, m_crColor));
        dc->MoveTo(corners[0]);
        for (int i = 1; i < 5; ++i)
            dc->LineTo(corners[i]);
    }
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    dc->SetBkMode(oldBk);
    if (exclusive)
        dc->SetROP2(oldRop);
}

// In mode 1 a corner or handle 8 gives -2 and everything else -1, and a miss leaves handle
// untouched. Otherwise the result is the handle's cursor code (-2 for handle 8), 8 inside the
// frame or -1 outside, and handle becomes -1 if no square is hit. Where squares overlap the lower
// index wins, so corners go before sides.
int CTrackerEx::JudgePointPos(CPoint p, short& handle, int mode) const {
    const int count = m_bAllowRotate ? 9 : 8;
    for (int i = 0; i < count; ++i) {
        CRect r = m_rcHandles[i];
        r.InflateRect(1, 1);
        if (!r.PtInRect(p))
            continue;
        handle = static_cast<short>(i);
        if (i == 8)
            return -2;
        if (mode == 1)
            return i < 4 ? -2 : -1;
        return m_nCursorCodes[i];
    }
    if (mode == 1)
        return -1;
    handle = -1;
    return IsPointInRect(m_rcNormal, static_cast<float>(m_dRadian), p) ? 8 : -1;
}

bool CTrackerEx::SetCursor(int code) {
    uint32_t id = 0;
    switch (code) {
    case 0:
    case 2:
        id = vexa::ui::IDC_SIZENWSE;
        break;
    case 1:
    case 3:
        id = vexa::ui::IDC_SIZENESW;
        break;
    case 4:
    case 6:
        id = vexa::ui::IDC_SIZENS;
        break;
    case 5:
    case 7:
        id = vexa::ui::IDC_SIZEWE;
        break;
    case 8:
        id = vexa::ui::IDC_SIZEALL;
        break;
    case -4:
        id = vexa::ui::IDC_HAND;
        break;
    case -3:
        id = kEditCursorA;
        break;
    case -2:
        id = kEditCursorB;
        break;
    case -1:
        id = vexa::ui::IDC_ARROW;
        break;
    default:
        return false;
    }
    vexa::ui::SetCursor(vexa::ui::Resources::Instance().LoadCursor(id));
    return true;
}

// Walks round the frame in the order 0, 4, 1, 5, 2, 6, 3, 7, so corners and sides alternate: side
// 5 has corner 1 before it and corner 2 after it.
short CTrackerEx::GetNeighborIndex(short handle, short direction) {
    static const short previous[8] = {7, 4, 5, 6, 0, 1, 2, 3};
    static const short next[8] = {4, 5, 6, 7, 1, 2, 3, 0};
    if (handle < 0 || handle > 7)
        return -1;
    if (direction == 0)
        return previous[handle];
    if (direction == 1)
        return next[handle];
    return -1;
}

// Moves a side along its axis and takes its two corners along; the opposite side stays put. For a
// frame from (0, 0) to (100, 50), dragging side 5 to (120, 40) projects to (120, 25) and shifts
// corners 1 and 2 by 20 in x. The caller must then run ComputeByVertex.
int CTrackerEx::DragSide(CDPoint p, int side, int allowCrossing) {
    const CDPoint target = GetProjectivePoint(m_ptCenter, m_dSlopes[side], p);
    const CDPoint& from = m_ptVertex[side];
    // A negative product means the target lies beyond the centre as seen from the side; exactly on
    // the centre gives 0 and is accepted.
    if (!allowCrossing && ((target.x - m_ptCenter.x) * (from.x - m_ptCenter.x) < 0 ||
                           (target.y - m_ptCenter.y) * (from.y - m_ptCenter.y) < 0))
        return 0;
    // from refers to the array entry overwritten next, so the shift must be taken first.
    const double dx = target.x - from.x, dy = target.y - from.y;
    m_ptVertex[side] = target;
    for (short direction = 0; direction < 2; ++direction) {
        CDPoint& corner = m_ptVertex[GetNeighborIndex(static_cast<short>(side), direction)];
        corner = CDPoint(corner.x + dx, corner.y + dy);
    }
    return 1;
}

int CTrackerEx::DoChangePoint(CDPoint p, int handle, int mode, int allowCrossing) {
    if (handle < 0 || handle > 8)
        return 0;
    if (mode == 1) {
        if (handle != 8)
            return 0;
        const CPoint centre(TruncateToInt(m_ptCenter.x), TruncateToInt(m_ptCenter.y));
        const CPoint from(TruncateToInt(m_ptVertex[8].x), TruncateToInt(m_ptVertex[8].y));
        const CPoint to(TruncateToInt(p.x), TruncateToInt(p.y));
        int degrees = TruncateToInt(GetRadian(centre, from, to) * 180 / kPi);
        // Integer division turns the frame in steps of 5 degrees: 37 becomes 35, and 3 becomes 0.
        // Handle 8 then lags behind the pointer, and the next call measures from there, so the
        // remainder is not lost.
        degrees = degrees / 5 * 5;
        DoRotate(degrees * kPi / 180);
        return 1;
    }
    if (handle >= 4 && handle <= 7) {
        if (!DragSide(p, handle, allowCrossing))
            return 0;
    } else if (handle < 4) {
        // A corner drag is two side drags. Centre and slopes stay fixed until ComputeByVertex, so
        // both start from the same state; if one side refuses to cross, the other still moves.
        for (short direction = 0; direction < 2; ++direction) {
            const short side = GetNeighborIndex(static_cast<short>(handle), direction);
            DragSide(GetProjectivePoint(m_ptCenter, m_dSlopes[side], p), side, allowCrossing);
        }
    } else {
        return 0;
    }
    ComputeByVertex(0);
    return 1;
}

// A shift alters neither angle, slopes nor cursor codes, so only the centre and the handle squares
// are renewed.
void CTrackerEx::DoOffset(double dx, double dy) {
    for (CDPoint& point : m_ptVertex)
        point = CDPoint(point.x + dx, point.y + dy);
    m_ptCenter = Middle(m_ptVertex[0], m_ptVertex[2]);
    ComputeHandles();
}

void CTrackerEx::DoRotate(double angle) {
    // Must precede ComputeByVertex, which places handle 8 by this angle.
    m_dRadian += angle;
    for (CDPoint& point : m_ptVertex)
        point = RotateDPoint(m_ptCenter, point, angle);
    m_nHandleSize = 3;
    ComputeHandles();
    ComputeByVertex(0);
    // Turning changes the axes, so the slopes are renewed here; otherwise the next drag would
    // follow the old direction.
    ComputeSlope();
}

// Turns corners 0 and 2 back by the current angle to recover the upright rectangle, and stores it
// for the inside test.
CRect CTrackerEx::ComputeNormalRect() {
    const CDPoint a = RotateDPoint(m_ptCenter, m_ptVertex[0], -m_dRadian);
    const CDPoint b = RotateDPoint(m_ptCenter, m_ptVertex[2], -m_dRadian);
    m_rcNormal = CRect(TruncateToInt(a.x), TruncateToInt(a.y), TruncateToInt(b.x), TruncateToInt(b.y));
    return m_rcNormal;
}

CRect CTrackerEx::GetRefreshRect() const {
    CRect r;
    GetRectByPoints(r, m_ptVertex, 4);
    r.InflateRect(m_nHandleSize, m_nHandleSize);
    return r;
}

CRect CTrackerEx::GetPointRect(CPoint point, short half) {
    // The leading :: picks the free function; without it the member would call itself.
    return ::GetPointRect(point, half);
}

CRect CTrackerEx::GetPointRect(CDPoint point, short half) {
    return ::GetPointRect(point, half);
}

// Foot of the perpendicular from p to the line through b with slope k. For b (0, 0), k 1 and p (4,
// 2), x is (2 + 4) / 2 = 3, giving (3, 3). Slope 0 is handled apart because of the division by k.
CDPoint CTrackerEx::GetProjectivePoint(CDPoint b, double k, CDPoint p) {
    if (k == kVerticalSlope)
        return {b.x, p.y};
    if (k == 0)
        return {p.x, b.y};
    const double x = (p.y - b.y + k * b.x + p.x / k) / (k + 1 / k);
    return {x, b.y + k * (x - b.x)};
}

CPoint CTrackerEx::GetProjectivePoint(CPoint b, double k, CPoint p) {
    const CDPoint r = GetProjectivePoint(CDPoint(b), k, CDPoint(p));
    return {TruncateToInt(r.x), TruncateToInt(r.y)};
}

// Positive angles turn counter-clockwise on screen, hence the flipped dy: (10, 0) turned about (0,
// 0) by pi/2 becomes (0, -10).
CDPoint CTrackerEx::RotateDPoint(CDPoint c, CDPoint p, double a) {
    const double dx = p.x - c.x, dy = c.y - p.y;
    if (dx == 0 && dy == 0)
        return c;
    if (a == 0)
        return p;
    const double r = std::sqrt(dx * dx + dy * dy);
    const double t = std::atan2(dy, dx);
    return {c.x + std::cos(t + a) * r, c.y - std::sin(t + a) * r};
}

// Signed turn from p1 to p2 around c, counter-clockwise positive and not wrapped: going from 170
// to -170 degrees gives -340, which ends in the same position as 20.
double CTrackerEx::GetRadian(CPoint c, CPoint p1, CPoint p2) {
    return std::atan2(double(c.y) - p2.y, double(p2.x) - c.x) -
           std::atan2(double(c.y) - p1.y, double(p1.x) - c.x);
}

// A null pointer or a count below 1 leaves out as it was.
void CTrackerEx::GetRectByPoints(CRect& out, const CDPoint* points, short count) {
    if (!points || count < 1)
        return;
    double minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (short i = 1; i < count; ++i) {
        minX = std::min(minX, points[i].x), maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y), maxY = std::max(maxY, points[i].y);
    }
    out = CRect(TruncateToInt(minX), TruncateToInt(minY), TruncateToInt(maxX), TruncateToInt(maxY));
}
