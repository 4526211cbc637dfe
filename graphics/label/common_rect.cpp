#include "graphics/label/common_rect.h"

#include "graphics/geometry/geometry_functions.h"
#include "platform/ui/gdi/gdi_objects.h"

#include <algorithm>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CRgn;

CCommonRect::CCommonRect() = default;

CCommonRect::CCommonRect(CDPoint topLeft, CDPoint topRight, CDPoint bottomLeft, CDPoint bottomRight,
                         bool valid)
    : m_topLeft(topLeft), m_topRight(topRight), m_bottomRight(bottomRight), m_bottomLeft(bottomLeft),
      m_valid(valid) {}

CCommonRect::CCommonRect(const CCommonRect& other)
    : m_topLeft(other.m_topLeft), m_topRight(other.m_topRight), m_bottomRight(other.m_bottomRight),
      m_bottomLeft(other.m_bottomLeft), m_valid(other.m_valid), m_computed(other.m_computed) {}

CCommonRect& CCommonRect::operator=(const CCommonRect& other) {
    if (this != &other) {
        m_topLeft = other.m_topLeft;
        m_topRight = other.m_topRight;
        m_bottomRight = other.m_bottomRight;
        m_bottomLeft = other.m_bottomLeft;
        m_valid = other.m_valid;
        m_computed = other.m_computed;
        m_region.reset();
    }
    return *this;
}

CCommonRect::~CCommonRect() = default;

void CCommonRect::SetRect(CPoint topLeft, CPoint topRight, CPoint bottomLeft, CPoint bottomRight,
                          bool valid) {
    m_topLeft = topLeft;
    m_topRight = topRight;
    m_bottomLeft = bottomLeft;
    m_bottomRight = bottomRight;
    m_valid = valid;
    CreateRgn();
}

void CCommonRect::SetValidFlag(bool valid) {
    m_valid = valid;
    if (!valid)
        m_computed = false;
}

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
    if (m_region)
        m_region->OffsetRgn(static_cast<int32_t>(dx), static_cast<int32_t>(dy));
}

void CCommonRect::Rotate(CDPoint centre, double angle) {
    for (CDPoint* p : {&m_topLeft, &m_topRight, &m_bottomRight, &m_bottomLeft})
        RotateDPoint(angle, centre, *p);
    m_region.reset();
}

void CCommonRect::CreateRgn() {
    m_region.reset();
    auto pulled = [](const CDPoint& p, int dx, int dy) {
        return CPoint(static_cast<int32_t>(p.x + dx), static_cast<int32_t>(p.y + dy));
    };
    const CPoint points[4] = {pulled(m_topLeft, 1, 1), pulled(m_topRight, -1, 1),
                              pulled(m_bottomRight, -1, -1), pulled(m_bottomLeft, 1, -1)};
    auto region = std::make_unique<CRgn>();
    if (region->CreatePolygonRgn(points, 4, vexa::ui::WINDING))
        m_region = std::move(region);
}

CRgn* CCommonRect::GetRgn() {
    if (!m_region)
        CreateRgn();
    return m_region.get();
}

bool CCommonRect::Intersect(CCommonRect& other, CRect& box) {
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
