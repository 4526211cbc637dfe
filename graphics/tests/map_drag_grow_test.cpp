// The release of a drag grows the page to cover its real rectangle: the size it reaches is the one growing
// the page to cover that rectangle, as it stood before the release, gives, whether or not the page had to
// walk every component to tell.

#include "edit_view_test.h"
#include "map_ops_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

class DragGrow : public edittest::EditViewTest<> {
protected:
    // Selects what lies inside band, then drags the selection by (dx, dy) from the device, pressed with
    // Shift so the whole selection follows, and answers the size growing the page to cover its real
    // rectangle just before the release would give.
    static CSize DragAndExpect(edittest::EditView& view, CNetMap& page, const CRect& band,
                               CCompDevice* device, CSize by) {
        CMapEditCtrl& c = view.ctrl;
        c.SetSelectByRect(band, 1.0);
        EXPECT_EQ(c.GetSelectCount(), 2);
        const CRect r = device->GetNormalRect(1.0);
        const CPoint from(r.left + 8, r.top + 8), to(from.x + by.cx, from.y + by.cy);
        c.SetHitObject(device);
        c.OnLButtonDown(vexa::ui::MK_LBUTTON | vexa::ui::MK_SHIFT, from);
        c.OnMouseMove(vexa::ui::MK_LBUTTON | vexa::ui::MK_SHIFT, to);
        EXPECT_EQ(device->GetNormalRect(1.0),
                  CRect(r.left + by.cx, r.top + by.cy, r.right + by.cx, r.bottom + by.cy));
        CNetMap probe;
        probe.SetNetMapSize(page.GetNetMapSize());
        probe.ExtendMapToCoverRect(page.GetRealRect(), nullptr, nullptr);
        c.OnLButtonUp(vexa::ui::MK_LBUTTON | vexa::ui::MK_SHIFT, to);
        return probe.GetNetMapSize();
    }
};

} // namespace

TEST_F(DragGrow, TheReleaseGrowsThePageAsItsWholeRealRectangleAsks) {
    struct Case {
        std::string name;
        // Adds what lies on the page besides the two dragged devices, which start at (400, 300) and
        // (400, 200).
        std::function<void(CNetMap&)> setup;
        CSize by;
        bool grows;
    };
    const std::vector<Case> cases = {
        {"everything well inside", [](CNetMap& p) { mapops::AddDevice(p, "B", CRect(600, 300, 640, 340)); },
         CSize(5, 5), false},
        {"a shown device already past the right edge",
         [](CNetMap& p) { mapops::AddDevice(p, "B", CRect(1100, 300, 1140, 340)); }, CSize(5, 5), true},
        {"a hidden device past the right edge",
         [](CNetMap& p) { mapops::AddDevice(p, "B", CRect(1100, 300, 1140, 340))->SetVisible(0); },
         CSize(5, 5), false},
        {"a shown device within the margin of the left edge",
         [](CNetMap& p) { mapops::AddDevice(p, "B", CRect(5, 300, 45, 340)); }, CSize(5, 5), true},
        {"the dragged device taken past the bottom edge",
         [](CNetMap& p) { p.SetNetMapSize(CSize(1000, 380)); }, CSize(0, 50), true},
        {"a device that left the edge since the page last looked",
         [](CNetMap& p) {
             CCompDevice* b = mapops::AddDevice(p, "B", CRect(2, 300, 42, 340));
             b->SetNormalRect(CRect(600, 300, 640, 340));
         },
         CSize(5, 5), false},
        {"a content shift that took a device past the right edge",
         [](CNetMap& p) {
             mapops::AddDevice(p, "B", CRect(600, 300, 640, 340));
             p.OffsetMapContent(CSize(500, 0));
         },
         CSize(5, 5), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CNetMap p;
        p.SetNetMapSize(CSize(1000, 695));
        CCompDevice* dragged = mapops::AddDevice(p, "A", CRect(400, 300, 440, 340));
        mapops::AddDevice(p, "C", CRect(400, 200, 440, 240));
        c.setup(p);
        edittest::EditView v;
        ASSERT_TRUE(v.Open(p));
        const CSize before = p.GetNetMapSize();
        const CRect band(dragged->GetNormalRect(1.0).left - 10, dragged->GetNormalRect(1.0).top - 110,
                         dragged->GetNormalRect(1.0).right + 10, dragged->GetNormalRect(1.0).bottom + 10);
        const CSize expected = DragAndExpect(v, p, band, dragged, c.by);
        EXPECT_EQ(p.GetNetMapSize(), expected);
        EXPECT_EQ(!(p.GetNetMapSize() == before), c.grows);
        v.DestroyWindow();
    }
}
