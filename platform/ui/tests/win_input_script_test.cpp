/*
 * Plays scripted mouse and key input into a window that logs its handler calls as text, and
 * compares the whole log with the expected one. The script queues its steps: they reach the window
 * when an event loop turns, be it the script's own Run or a loop pumped by other code. Steps left
 * over when the window is destroyed are used up without a trace in the log.
 */
#include "platform/ui/testing/input_script.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/wnd.h"

#include <string>
#include <vector>

namespace vexa::ui {
namespace {

using WinInputScriptTest = testing::UiTest;

// Notes each message as text, with the mouse flags or the held Control key.
class LogWnd : public CWnd {
public:
    std::vector<std::string> log;

protected:
    static std::string At(uint32_t flags, CPoint pt) {
        return " " + std::to_string(pt.x) + "," + std::to_string(pt.y) + " flags " + std::to_string(flags);
    }
    void OnLButtonDown(uint32_t f, CPoint pt) override { log.push_back("ldown" + At(f, pt)); }
    void OnLButtonUp(uint32_t f, CPoint pt) override { log.push_back("lup" + At(f, pt)); }
    void OnLButtonDblClk(uint32_t f, CPoint pt) override { log.push_back("ldbl" + At(f, pt)); }
    void OnRButtonDown(uint32_t f, CPoint pt) override { log.push_back("rdown" + At(f, pt)); }
    void OnMouseMove(uint32_t f, CPoint pt) override { log.push_back("move" + At(f, pt)); }
    void OnKeyDown(uint32_t vk, uint32_t, uint32_t) override {
        // GetKeyState is negative while the key is down.
        log.push_back("key " + std::to_string(vk) + (GetKeyState(VK_CONTROL) < 0 ? " ctrl" : ""));
    }
    void OnChar(uint32_t ch, uint32_t, uint32_t) override { log.push_back("char " + std::to_string(ch)); }
};

TEST_F(WinInputScriptTest, StepsArriveInOrderWithHeldButtonsAndModifiers) {
    LogWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 120, 80), 0, WS_VISIBLE));
    testing::InputScript input(wnd);
    input.Press(CPoint(5, 6)).Move(CPoint(7, 8)).Release(CPoint(7, 8)).Move(CPoint(9, 9));
    // Release means the left button unless another is named. LogWnd has no handler for the right
    // release, so the log shows no line for it.
    input.RightPress(CPoint(1, 2)).Release(CPoint(1, 2), Qt::RightButton);
    input.DoubleClick(CPoint(3, 4));
    // The letter gives a key and a char line, the colon a char line alone. Modifiers stay held
    // until changed, hence the last call that clears them.
    input.Type("a:").Modifiers(Qt::ControlModifier).Key(Qt::Key_V).Modifiers({});
    // Nothing arrives before the loop turns.
    EXPECT_TRUE(wnd.log.empty());
    EXPECT_GT(input.Pending(), 0);
    input.Run();
    EXPECT_EQ(input.Pending(), 0);
    EXPECT_EQ(wnd.log, (std::vector<std::string>{
                           "ldown 5,6 flags 1", "move 7,8 flags 1", "lup 7,8 flags 0", "move 9,9 flags 0",
                           "rdown 1,2 flags 2", "ldown 3,4 flags 1", "lup 3,4 flags 0", "ldbl 3,4 flags 1",
                           "lup 3,4 flags 0", "key 65", "char 97", "char 58", "key 86 ctrl", "char 22"}));
    wnd.DestroyWindow();
}

TEST_F(WinInputScriptTest, InputReachesANestedLoopAndSkipsAWindowThatWent) {
    LogWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 120, 80), 0, WS_VISIBLE));
    testing::InputScript input(wnd);
    // Each key gives two lines, so four entries mean that both steps have arrived.
    input.Key(Qt::Key_X).Key(Qt::Key_Y);
    // A handler's own loop consumes the steps as they come.
    EXPECT_TRUE(PumpMessagesUntil([&] { return wnd.log.size() >= 4; }, 2000));
    EXPECT_EQ(wnd.log, (std::vector<std::string>{"key 88", "char 120", "key 89", "char 121"}));

    // Queued while the window lives but due after it is gone; Run must still bring the pending
    // count to zero.
    input.Key(Qt::Key_Z);
    wnd.DestroyWindow();
    input.Run();
    EXPECT_EQ(input.Pending(), 0);
    EXPECT_EQ(wnd.log.size(), 4u);
}

} // namespace
} // namespace vexa::ui
