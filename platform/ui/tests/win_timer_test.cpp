/*
 * Tests window timers and callback timers under a fake clock. Advance() moves the time forward,
 * fires what falls due on the way and returns how many timers fired, so nothing really waits.
 * Window timers are told apart by window and id and arrive at the window as WM_TIMER or OnTimer,
 * while callback timers get an id from the shared TimerManager and call a function directly. Ids
 * are released by killing the timer, and window timers also end with their window.
 */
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
        // The tick is recorded before the timer is killed, so the tick that stops the timer still
        // counts.
        ticks.push_back(id);
        if (killOnTick)
            KillTimer(id);
    }
};

TEST_F(WinTimerTest, TimerFiresUnderTheFakeClockWithoutWaiting) {
    TimerWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 10, 10), 0, 0));
    EXPECT_EQ(wnd.SetTimer(8000, 800), 8000u);
    // One millisecond short of the interval nothing may fire; the next single millisecond
    // completes the 800.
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
    // Timer 2 fires alone at 100 and 200. At 300 both are due, and timer 1 goes first, giving 2,
    // 2, 1, 2.
    EXPECT_EQ(wnd.ticks, (std::vector<uint32_t>{2, 2, 1, 2}));
    // Setting a running id again restarts it with the new interval.
    wnd.ticks.clear();
    wnd.KillTimer(2);
    // The clock stands at 300, so the old timer 1 would be due at 600. With the new interval it
    // fires at 350 instead, and only once.
    wnd.SetTimer(1, 50);
    clock->Advance(50);
    EXPECT_EQ(wnd.ticks, (std::vector<uint32_t>{1}));
}

TEST_F(WinTimerTest, ZeroIntervalRunsAtTheNextTickAndKillInsideHandlerStops) {
    TimerWnd wnd;
    wnd.killOnTick = true;
    ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 10, 10), 0, 0));
    wnd.SetTimer(8000, 0);
    // An interval of 0 still needs the clock to move before it fires. The handler kills the timer
    // on that tick, so the further 1000 ms add nothing.
    clock->Advance(10);
    clock->Advance(1000);
    EXPECT_EQ(wnd.ticks, (std::vector<uint32_t>{8000}));
}

TEST_F(WinTimerTest, DestroyingTheWindowStopsItsTimers) {
    auto wnd = std::make_unique<TimerWnd>();
    ASSERT_TRUE(wnd->Create(nullptr, CRect(0, 0, 10, 10), 0, 0));
    // The handle is taken while the window exists, because the timer has to be looked up by it
    // after the window is destroyed.
    const WndHandle h = wnd->GetSafeHwnd();
    wnd->SetTimer(5, 100);
    wnd->DestroyWindow();
    EXPECT_FALSE(TimerManager::Instance().IsRunning(h, 5));
    EXPECT_EQ(wnd->SetTimer(5, 100), 0u) << "no timers without a window";
    wnd.reset();
    EXPECT_EQ(clock->Advance(1000), 0);
}

// A handler that runs a loop of its own (a message box, a drag) lets the timers due meanwhile fire inside
// it; when it returns, those are not due any more and must not fire a second time for the same moment.
TEST_F(WinTimerTest, TimerFiredInsideANestedLoopIsNotFiredAgainWhenTheOuterRoundGoesOn) {
    TimerWnd first;
    TimerWnd second;
    ASSERT_TRUE(first.Create(nullptr, CRect(0, 0, 10, 10), 0, 0));
    ASSERT_TRUE(second.Create(nullptr, CRect(0, 0, 10, 10), 0, 0));
    first.OnMessage(WM_TIMER, [&](Message& m) {
        first.ticks.push_back(static_cast<uint32_t>(m.wParam));
        // Both timers are due at 100. This inner call fires the second window's timer, but must
        // not fire the first one again, or the handler would keep calling itself.
        TimerManager::Instance().FireDue(); // the nested loop's turn
        return LRESULT(0);
    });
    first.SetTimer(1, 100);
    second.SetTimer(2, 100);
    clock->Advance(100);
    EXPECT_EQ(first.ticks, (std::vector<uint32_t>{1}));
    EXPECT_EQ(second.ticks, (std::vector<uint32_t>{2})) << "one tick per interval";
    clock->Advance(100);
    // Only the moment already handled is skipped: at 200 the second timer fires as usual.
    EXPECT_EQ(second.ticks.size(), 2u);
}

TEST_F(WinTimerTest, CallbackTimerKeepsItsShortIntervalAndStopsWhenKilledFromItsCallback) {
    TimerManager& timers = TimerManager::Instance();
    std::vector<int64_t> at;
    const int64_t start = clock->NowMs();
    // The callback is told its own id because `id` has no value yet while this lambda is being
    // created. Killing the timer from inside its own call has to work, and the third tick does so.
    const uint32_t id = timers.SetCallbackTimer(1, [&](uint32_t fired) {
        at.push_back(clock->NowMs() - start);
        if (at.size() == 3)
            timers.KillCallbackTimer(fired);
    });
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(timers.IsCallbackRunning(id));
    clock->Advance(100);
    // Each tick sees the clock at its own due time of 1, 2 and 3 ms, not all at the end of the 100
    // ms step.
    EXPECT_EQ(at, (std::vector<int64_t>{1, 2, 3}));
    EXPECT_FALSE(timers.IsCallbackRunning(id));
    EXPECT_FALSE(timers.KillCallbackTimer(id));
}

TEST_F(WinTimerTest, CallbackTimersRunBesideWindowTimersWithDistinctIds) {
    TimerManager& timers = TimerManager::Instance();
    TimerWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 10, 10), 0, 0));
    wnd.SetTimer(1, 20);
    int calls = 0;
    const uint32_t a = timers.SetCallbackTimer(20, [&](uint32_t) { ++calls; });
    const uint32_t b = timers.SetCallbackTimer(20, [&](uint32_t) { ++calls; });
    EXPECT_NE(a, b);
    clock->Advance(40);
    // Two callback timers with two ticks each in 40 ms make 4 calls, while the window timer with
    // the same interval ticks twice on its own.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(wnd.ticks.size(), 2u);
    EXPECT_TRUE(timers.KillCallbackTimer(a));
    EXPECT_TRUE(timers.KillCallbackTimer(b));
    EXPECT_TRUE(timers.IsRunning(wnd.GetSafeHwnd(), 1)) << "killing a callback timer leaves window timers";
    EXPECT_EQ(timers.SetCallbackTimer(10, {}), 0u) << "no timer without a callback";
}

} // namespace
} // namespace vexa::ui
