#pragma once
// A host window for grid tests: it owns the grid and keeps every NM_GRIDCELL notice the grid sends.

#include "guitoolkit/grid/grid_ctrl.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/wnd.h"

#include <memory>
#include <string>
#include <vector>

namespace gridtest {

struct Note {
    uint32_t code;
    int row;
    int col;
    bool operator==(const Note&) const = default;
};

class GridHost : public vexa::ui::CWnd {
public:
    GridHost() {
        OnMessage(vexa::ui::WM_NOTIFY, [this](vexa::ui::Message& m) {
            if (const NM_GRIDCELL* n = m.Payload<NM_GRIDCELL>()) {
                notes.push_back({n->hdr.code, n->iRow, n->iColumn});
                idFrom = n->hdr.idFrom;
            }
            return vexa::ui::LRESULT(0);
        });
    }
    // The notices with the code, in order.
    std::vector<Note> With(uint32_t code) const {
        std::vector<Note> out;
        for (const Note& n : notes)
            if (n.code == code)
                out.push_back(n);
        return out;
    }
    std::vector<Note> notes;
    uintptr_t idFrom = 0;
};

constexpr uint32_t kGridId = 4711;

// A grid of the given shape in a host, with client area w x h (no scroll bars shown yet).
class GridTest : public vexa::ui::testing::UiTest {
protected:
    void Make(int rows, int cols, int fixedRows, int fixedCols, int w = 400, int h = 300) {
        host = std::make_unique<GridHost>();
        ASSERT_TRUE(host->Create(nullptr, vexa::ui::CRect(0, 0, w + 40, h + 40), 0, vexa::ui::WS_VISIBLE));
        grid = std::make_unique<CGridCtrl>(rows, cols, fixedRows, fixedCols);
        ASSERT_TRUE(grid->Create(vexa::ui::CRect(0, 0, w, h), host.get(), kGridId));
    }
    void TearDown() override {
        grid.reset();
        host.reset();
        UiTest::TearDown();
    }
    // Fills every cell with "r,c".
    void Label() {
        for (int r = 0; r < grid->GetRowCount(); ++r)
            for (int c = 0; c < grid->GetColumnCount(); ++c)
                grid->SetItemText(r, c, std::to_string(r) + "," + std::to_string(c));
    }

    std::unique_ptr<GridHost> host;
    std::unique_ptr<CGridCtrl> grid;
};

} // namespace gridtest
