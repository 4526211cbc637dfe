#pragma once
// A possibly turned rectangle given by its four corners, with a polygon region made on first use. Labels
// keep their drawn place in one and test it against other labels' to keep them apart.
//
// Two flags carry a label's placement state through a drawing pass: valid (the corners are where the label
// is drawn) and computed (a placement search ran in this pass). Clearing valid clears computed too.
//
// A label notes a change of its state when its polygon is taken to be changed (CCompLabel::GetBoundRect).
//
// Copies take the corners and flags but never the region; each object makes and frees its own. A region
// that cannot be made stays null and then intersects nothing.

#include "graphics/geometry/d_point.h"
#include "platform/ui/gdi/types.h"

#include <memory>

namespace vexa::ui {
class CRgn;
}

class CCommonRect {
public:
    CCommonRect();
    // Corners in the order top-left, top-right, bottom-left, bottom-right; builds no region.
    CCommonRect(CDPoint topLeft, CDPoint topRight, CDPoint bottomLeft, CDPoint bottomRight, bool valid);
    CCommonRect(const CCommonRect& other);
    CCommonRect& operator=(const CCommonRect& other);
    ~CCommonRect();

    // Same corner order as the constructor; drops the old region and fixes the new one's corners (the region
    // itself is made when first asked for).
    void SetRect(vexa::ui::CPoint topLeft, vexa::ui::CPoint topRight, vexa::ui::CPoint bottomLeft,
                 vexa::ui::CPoint bottomRight, bool valid);

    bool IsValid() const { return m_valid; }
    void SetValidFlag(bool valid);
    bool GetComputedFlag() const { return m_computed; }
    void SetComputedFlag(bool computed);
    // Corners, flags and region corners: what any later search reads of the polygon.
    struct Placement {
        CDPoint corners[4];
        bool valid = false, computed = false, regionFixed = false;
        vexa::ui::CPoint regionCorners[4];
        bool operator==(const Placement&) const = default;
    };
    Placement GetPlacement() const;
    // Takes a placement back; the region is made again from its corners when next asked for.
    void SetPlacement(const Placement& placement);

    double MinX() const;
    double MinY() const;
    double MaxX() const;
    double MaxY() const;
    // Midpoint of the top-left and bottom-right corners.
    CDPoint CenterPoint() const;
    const CDPoint& TopLeft() const { return m_topLeft; }
    const CDPoint& TopRight() const { return m_topRight; }
    const CDPoint& BottomRight() const { return m_bottomRight; }
    const CDPoint& BottomLeft() const { return m_bottomLeft; }

    // Moves the corners; a region that exists moves by the truncated amounts.
    void OffsetRect(double dx, double dy);
    // Turns the corners about centre and drops the region.
    void Rotate(CDPoint centre, double angle);

    // A new polygon region (winding fill) of the corners pulled in by 1 on each side; null when refused.
    void CreateRgn();
    // The region, made first when missing; null when it cannot be made.
    vexa::ui::CRgn* GetRgn();
    // Both regions present and their intersection neither failed nor empty: box := its bounding box. Regions
    // whose corners lie apart are not made for the test.
    bool Intersect(CCommonRect& other, vexa::ui::CRect& box);

private:
    // The corners of the region: those of the rectangle, pulled in by 1, fixed when the region is set or
    // first used and then moved with the region.
    void FixRegionCorners();
    bool RegionBoxesApart(const CCommonRect& other) const;

    // What a move and the validity tests read first; the region and its corners, read only once it is fixed,
    // last.
    bool m_regionFixed = false;
    bool m_valid = false;
    bool m_computed = false;
    CDPoint m_topLeft;
    CDPoint m_topRight;
    CDPoint m_bottomRight;
    CDPoint m_bottomLeft;
    std::unique_ptr<vexa::ui::CRgn> m_region;
    vexa::ui::CPoint m_regionCorners[4];
};
