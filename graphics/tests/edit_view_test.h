#pragma once
// The fixture of the edit controller tests: a page shown in an EditView (edit_test_support.h) for each
// test. Before is made ahead of the page and goes after it: registrations the page needs, or symbols that
// its devices borrow.

#include "edit_test_support.h"
#include "graphics/comp/comp_device.h"
#include "map_ops_support.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <string>

namespace edittest {

struct NothingBefore {};

template <class Before = NothingBefore> class EditViewTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(view.Open(page));
    }
    void TearDown() override {
        view.DestroyWindow();
        UiTest::TearDown();
    }

    CXCommandsControler& undo() { return view.ctrl.GetCmdControler(); }
    // Hovers at from, presses, moves to to in steps equal moves and releases there.
    void Drag(vexa::ui::CPoint from, vexa::ui::CPoint to, int steps) {
        CaptureGuard guard;
        vexa::ui::testing::InputScript input(view);
        input.Move(from).Press(from);
        for (int i = 1; i <= steps; ++i)
            input.Move(
                vexa::ui::CPoint(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps));
        input.Release(to).Move(to);
        input.Run();
    }
    // A device with Before's symbol: without one a device is hit only while it is selected.
    CCompDevice* Device(const std::string& name, vexa::ui::CRect rect) {
        CCompDevice* device = mapops::AddDevice(page, name, rect);
        device->SetSymbol(&before.symbol);
        return device;
    }

    Before before;
    CNetMap page;
    EditView view;
};

} // namespace edittest
