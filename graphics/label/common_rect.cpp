/*
 * Keeps a four-cornered shape in two forms: exact corners in doubles, and whole-number corners
 * from which a polygon region is built on demand. The fixed flag says whether the whole-number
 * corners are settled. Moving shifts both forms, while turning discards the second so that it is
 * derived again. The intersection test settles the whole-number corners of both shapes, compares
 * their bounding boxes, and builds regions only when the boxes do not rule out an overlap.
 */
#include "graphics/label/common_rect.h"

#include "graphics/geometry/geometry_functions.h"
#include "platform/ui/gdi/gdi_objects.h"

#include <algorithm>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CRgn;

CCommonRect::CCommonRect() = default;

// The parameters name bottom-left before bottom-right, while the region corners run around the
// outline; mixing up the two orders would make the polygon cross itself.
CCommonRect::CCommonRect(CDPoint topLeft, CDPoint topRight, CDPoint bottomLeft, CDPoint bottomRight,
                         bool valid)
    : m_valid(valid), m_topLeft(topLeft), m_topRight(topRight), m_bottomRight(bottomRight),
      m_bottomLeft(bottomLeft) {}

// The fixed flag stays false, so the copy derives its region corners from the exact ones. They can
// differ from the original's if that was moved by fractions.
CCommonRect::CCommonRect(const CCommonRect& other)
    : m_valid(other.m_valid), m_computed(other.m_computed), m_topLeft(other.m_topLeft),
      m_topRight(other.m_topRight), m_bottomRight(other.m_bottomRight), m_bottomLeft(other.m_bottomLeft) {}

CCommonRect& CCommonRect::operator=(const CCommonRect& other) {
    if (this != &other) {
        m_topLeft = other.m_topLeft;
        m_topRight = other.m_topRight;
        m_bottomRight = other.m_bottomRight;
        m_bottomLeft = other.m_bottomLeft;
        m_valid = other.m_valid;
        m_computed = other.m_computed;
        m_region.reset();
        m_regionFixed = false;
    }
    return *this;
}

// Defined here because the header only declares CRgn, and the unique_ptr needs the full type to
// delete it.
CCommonRect::~CCommonRect() = default;

void CCommonRect::SetRect(CPoint topLeft, CPoint topRight, CPoint bottomLeft, CPoint bottomRight,
                          bool valid) {
    m_topLeft = topLeft;
    m_topRight = topRight;
    m_bottomLeft = bottomLeft;
    m_bottomRight = bottomRight;
    m_valid = valid;
    m_region.reset();
    // Reads the corners, so it has to follow their assignment.
    FixRegionCorners();
}

void CCommonRect::SetValidFlag(bool valid) {
    m_valid = valid;
    if (!valid)
        m_computed = false;
}

// All four corners are compared because, once turned, any of them can be the extreme one.
double CCommonRect::MinX() const {
    return std::min({m_topLeft.x, m_topRight.x, m_bottomRight.x, m_bottomLeft.x});
}
double CCommonRect::MinY() const {
    return std::min({m_topLeft.y, m_topRight.y, m_bottomRight.y, m_bottomLeft.y});
}
double CCommonRect::MaxX() const {
    return std::max({m_topLeft.x, m_topRight.x, m_bottomRight.x, m_bottomLeft.x});
}
double CCommonRect::MaxY() const {
    return std::max({m_topLeft.y, m_topRight.y, m_bottomRight.y, m_bottomLeft.y});
}

CDPoint CCommonRect::CenterPoint() const {
    return {(m_topLeft.x + m_bottomRight.x) / 2, (m_topLeft.y + m_bottomRight.y) / 2};
}

void CCommonRect::OffsetRect(double dx, double dy) {
    for (CDPoint* p : {&m_topLeft, &m_topRight, &m_bottomRight, &m_bottomLeft}) {
        p->x += dx;
        p->y += dy;
    }
    if (!m_regionFixed)
        return;
    // Regions move by whole units, cut towards zero: 2.7 moves the region by 2 and the corners by
    // 2.7. Region corners shift by the same amount, so a region built later lands where an
    // existing one would be.
    const auto x = static_cast<int32_t>(dx), y = static_cast<int32_t>(dy);
    for (CPoint& p : m_regionCorners)
        p.Offset(x, y);
    if (m_region)
        m_region->OffsetRgn(x, y);
}

void CCommonRect::Rotate(CDPoint centre, double angle) {
    for (CDPoint* p : {&m_topLeft, &m_topRight, &m_bottomRight, &m_bottomLeft})
        RotateDPoint(angle, centre, *p);
    // The region is not turned itself; the next use makes one from the turned corners.
    m_region.reset();
    m_regionFixed = false;
}

// Pulling in by 1 keeps shapes that merely share an edge from intersecting: one ending at x 50 and
// one starting there become 49 and 51. Fractions are cut after the shift, so 10.6 becomes 11 on
// the left side.
void CCommonRect::FixRegionCorners() {
    auto pulled = [](const CDPoint& p, int dx, int dy) {
        return CPoint(static_cast<int32_t>(p.x + dx), static_cast<int32_t>(p.y + dy));
    };
    m_regionCorners[0] = pulled(m_topLeft, 1, 1);
    m_regionCorners[1] = pulled(m_topRight, -1, 1);
    m_regionCorners[2] = pulled(m_bottomRight, -1, -1);
    m_regionCorners[3] = pulled(m_bottomLeft, 1, -1);
    m_regionFixed = true;
}

// Unfixing the corners first makes the region follow the exact corners again, dropping any
// difference built up by truncated moves.
void CCommonRect::CreateRgn() {
    m_region.reset();
    m_regionFixed = false;
    GetRgn();
}

CRgn* CCommonRect::GetRgn() {
    if (!m_region) {
        if (!m_regionFixed)
            FixRegionCorners();
        // Held locally until the polygon succeeds, so m_region stays null on failure. The corners
        // are then unfixed, and the next call derives them again and retries.
        auto region = std::make_unique<CRgn>();
        if (region->CreatePolygonRgn(m_regionCorners, 4, vexa::ui::WINDING))
            m_region = std::move(region);
        else
            m_regionFixed = false;
    }
    return m_region.get();
}

// A polygon's region lies within the bounding box of its corners.
bool CCommonRect::RegionBoxesApart(const CCommonRect& other) const {
    const auto box = [](const CPoint(&corners)[4]) {
        CRect r(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
        for (const CPoint& p : corners) {
            r.left = std::min(r.left, p.x), r.right = std::max(r.right, p.x);
            r.top = std::min(r.top, p.y), r.bottom = std::max(r.bottom, p.y);
        }
        return r;
    };
    const CRect a = box(m_regionCorners), b = box(other.m_regionCorners);
    // Strict comparisons: boxes that touch are not called apart and go on to the region test.
    return a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top;
}

void CCommonRect::SetComputedFlag(bool computed) {
    m_computed = computed;
}

CCommonRect::Placement CCommonRect::GetPlacement() const {
    Placement p;
    p.corners[0] = m_topLeft, p.corners[1] = m_topRight, p.corners[2] = m_bottomRight,
    p.corners[3] = m_bottomLeft;
    p.valid = m_valid, p.computed = m_computed, p.regionFixed = m_regionFixed;
    // Corners that are not fixed may be stale. Leaving them out keeps two otherwise equal
    // placements comparing equal.
    if (m_regionFixed)
        for (int i = 0; i < 4; ++i)
            p.regionCorners[i] = m_regionCorners[i];
    return p;
}

void CCommonRect::SetPlacement(const Placement& p) {
    m_topLeft = p.corners[0], m_topRight = p.corners[1], m_bottomRight = p.corners[2],
    m_bottomLeft = p.corners[3];
    m_valid = p.valid, m_computed = p.computed, m_regionFixed = p.regionFixed;
    for (int i = 0; i < 4; ++i)
        m_regionCorners[i] = p.regionCorners[i];
    // The old region belongs to the previous corners and must not outlive them.
    m_region.reset();
}

// Either object may have its corners fixed and its region made here, which is why neither is
// const. When the answer is false, box is left untouched.
bool CCommonRect::Intersect(CCommonRect& other, CRect& box) {
    if (!m_regionFixed)
        FixRegionCorners();
    if (!other.m_regionFixed)
        other.FixRegionCorners();
    // Needs both sets of region corners fixed, hence the two steps before it.
    if (RegionBoxesApart(other))
        return false;
    CRgn* mine = GetRgn();
    CRgn* theirs = other.GetRgn();
    if (!mine || !theirs)
        return false;
    CRgn both;
    const int kind = both.CombineRgn(mine, theirs, vexa::ui::RGN_AND);
    if (kind == vexa::ui::RGN_ERROR || kind == vexa::ui::NULLREGION)
        return false;
    both.GetRgnBox(&box);
    return true;
}
