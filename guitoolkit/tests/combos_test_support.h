#pragma once
// A host window for combo tests: the parent of the control under test, keeping every WM_COMMAND it gets
// (sent or posted) as id, code and sender, focus notices apart.

#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/messages.h"
#include "platform/ui/wnd/wnd.h"

#include <memory>
#include <vector>

namespace combostest {

struct Command {
    uint32_t id;
    uint32_t code;
    vexa::ui::LPARAM from;
    bool operator==(const Command&) const = default;
};

class ComboHost : public vexa::ui::CWnd {
public:
    ComboHost() {
        OnMessage(vexa::ui::WM_COMMAND, [this](vexa::ui::Message& m) {
            // Focus notices come with whatever takes the focus in the offscreen session: left out.
            const uint32_t code = vexa::ui::HIWORD(m.wParam);
            if (code != 3 && code != 4)
                commands.push_back({vexa::ui::LOWORD(m.wParam), code, m.lParam});
            return vexa::ui::LRESULT(0);
        });
    }
    ~ComboHost() override { ReleaseWindow(); }
    // The codes received, in order, for the control id.
    std::vector<uint32_t> Codes(uint32_t id) const {
        std::vector<uint32_t> out;
        for (const Command& c : commands)
            if (c.id == id)
                out.push_back(c.code);
        return out;
    }
    std::vector<Command> commands;
};

constexpr uint32_t kComboId = 2301;

class ComboTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        host = std::make_unique<ComboHost>();
        ASSERT_TRUE(host->Create(nullptr, vexa::ui::CRect(100, 100, 500, 400), 0, vexa::ui::WS_VISIBLE));
    }
    void TearDown() override {
        vexa::ui::testing::PumpEvents();
        UiTest::TearDown();
    }
    std::unique_ptr<ComboHost> host;
};

} // namespace combostest
