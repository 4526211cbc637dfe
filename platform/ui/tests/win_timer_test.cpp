#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/timer_manager.h"
#include "platform/ui/wnd/wnd.h"

#include <vector>

namespace vexa::ui {
namespace {

using WinTimerTest = testing::UiTest;

class TimerWnd : public CWnd {
public:
    std::vector<uint32_t> ticks;
    bool killOnTick = false;

protected:
    void OnTimer(uint32_t id) override {
        ticks.push_back(id);
        if (killOnTick)
            KillTimer(id);
    }
};

TEST_F(WinTimerTest, TimerFiresUnderTheFakeClockWithoutWaiting) {
    TimerWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 10, 10), 0, 0));
    EXPECT_EQ(wnd.SetTimer(8000, 800), 8000u);
    clock->Advance(799);
    EXPECT_TRUE(wnd.ticks.empty());
    clock->Advance(1);
    EXPECT_EQ(wnd.ticks, (std::vector<uint32_t>{8000}));
    // Repeats every interval until killed.
    EXPECT_EQ(clock->Advance(1600), 2);
    EXPECT_TRUE(wnd.KillTimer(8000));
    clock->Advance(5000);
    EXPECT_EQ(wnd.ticks.size(), 3u);
    EXPECT_FALSE(wnd.KillTimer(8000));
}

TEST_F(WinTimerTest, TimersOfOneWindowFireInDueOrderAndRestart) {
    TimerWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 10, 10), 0, 0));
    wnd.SetTimer(1, 300);
    wnd.SetTimer(2, 100);
    clock->Advance(300);
    EXPECT_EQ(wnd.ticks, (std::vector<uint32_t>{2, 2, 1, 2}));
    // Setting a running id again restarts it with the new interval.
    wnd.ticks.clear();
    wnd.KillTimer(2);
    wnd.SetTimer(1, 50);
    clock->Advance(50);
    EXPECT_EQ(wnd.ticks, (std::vector<uint32_t>{1}));
}

TEST_F(WinTimerTest, ZeroIntervalRunsAtTheNextTickAndKillInsideHandlerStops) {
    TimerWnd wnd;
    wnd.killOnTick = true;
    ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 10, 10), 0, 0));
    wnd.SetTimer(8000, 0);
    clock->Advance(10);
    clock->Advance(1000);
    EXPECT_EQ(wnd.ticks, (std::vector<uint32_t>{8000}));
}

TEST_F(WinTimerTest, DestroyingTheWindowStopsItsTimers) {
    auto wnd = std::make_unique<TimerWnd>();
    ASSERT_TRUE(wnd->Create(nullptr, CRect(0, 0, 10, 10), 0, 0));
    const WndHandle h = wnd->GetSafeHwnd();
    wnd->SetTimer(5, 100);
    wnd->DestroyWindow();
    EXPECT_FALSE(TimerManager::Instance().IsRunning(h, 5));
    EXPECT_EQ(wnd->SetTimer(5, 100), 0u) << "no timers without a window";
    wnd.reset();
    EXPECT_EQ(clock->Advance(1000), 0);
}

} // namespace
} // namespace vexa::ui
