#include "core/runtime/ov_multi_thread.h"
#include "core/runtime/ov_single_thread.h"
#include "core/runtime/ov_thread.h"
#include "core/runtime/threader.h"
#include "core/runtime/timer_thread.h"
#include "core/runtime/tls.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Waits, bounded, until the condition holds; tests never rely on the bound being reached.
template <class Pred> bool Eventually(Pred pred) {
    for (int i = 0; i < 5000 && !pred(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return pred();
}

TEST(RuntimeMutex, IsReentrantAndGuardsItsScope) {
    OV_Thread::Mutex m;
    std::atomic<bool> taken{false};
    std::thread other;
    {
        OV_Thread::Guard outer(&m);
        OV_Thread::Guard inner(&m); // the owner takes it again
        other = std::thread([&] {
            OV_Thread::Guard g(&m);
            taken = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(taken);
    }
    other.join();
    EXPECT_TRUE(taken);
    OV_Thread::Guard none(nullptr); // holds nothing
}

// Records which hooks ran and where; the worker waits for the stop event unless told to ignore it.
class Worker : public Threader {
public:
    enum class Mode { Wait, Ignore, Throw, Return };
    explicit Worker(Mode mode) : m_mode(mode) {}
    ~Worker() override { Shutdown(); }

    uint32_t OnRunProc() override {
        switch (m_mode) {
        case Mode::Wait:
            while (!IsRequestStop(100)) {
            }
            break;
        case Mode::Ignore: {
            // Holds only the test's release flag, so it may outlive this object safely.
            std::shared_ptr<std::atomic<bool>> release = m_release;
            while (!*release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            break;
        }
        case Mode::Throw:
            throw std::runtime_error("worker failed");
        case Mode::Return:
            break;
        }
        return 0;
    }

    bool m_allowRun = true;
    std::atomic<int> m_runs{0}, m_stops{0}, m_requests{0};
    std::thread::id m_stopThread;
    std::shared_ptr<std::atomic<bool>> m_release = std::make_shared<std::atomic<bool>>(false);

protected:
    bool OnRun() override {
        ++m_runs;
        return m_allowRun;
    }
    void OnStop() override {
        m_stopThread = std::this_thread::get_id();
        ++m_stops;
    }
    void OnRequestStop() override { ++m_requests; }

private:
    Mode m_mode;
};

TEST(RuntimeThreader, RunsOnceAtATimeAndStopsOnRequest) {
    Worker w(Worker::Mode::Wait);
    EXPECT_TRUE(w.Stop(1000)); // idle: nothing to do, no hook
    EXPECT_EQ(w.m_requests, 0);
    EXPECT_EQ(w.m_stops, 0);

    ASSERT_TRUE(w.Run());
    EXPECT_TRUE(w.IsRuning());
    EXPECT_FALSE(w.Run());
    EXPECT_EQ(w.m_runs, 1);
    EXPECT_TRUE(w.Stop(-1));
    EXPECT_FALSE(w.IsRuning());
    EXPECT_EQ(w.m_requests, 1);
    EXPECT_EQ(w.m_stops, 1);
    EXPECT_NE(w.m_stopThread, std::this_thread::get_id()); // ended on the worker

    ASSERT_TRUE(w.Run()); // restartable, with the stop event cleared again
    EXPECT_FALSE(w.IsRequestStop(0));
    EXPECT_TRUE(w.Stop(-1));
    EXPECT_EQ(w.m_stops, 2);
}

TEST(RuntimeThreader, RefusedStartAndFailingWorker) {
    Worker refused(Worker::Mode::Return);
    refused.m_allowRun = false;
    EXPECT_FALSE(refused.Run());
    EXPECT_FALSE(refused.IsRuning());

    Worker thrower(Worker::Mode::Throw);
    ASSERT_TRUE(thrower.Run());
    ASSERT_TRUE(Eventually([&] { return !thrower.IsRuning(); }));
    EXPECT_EQ(thrower.m_stops, 1); // the exception was dropped and the thread ended normally
    EXPECT_TRUE(thrower.Run());
}

TEST(RuntimeThreader, AWorkerThatIgnoresStopIsGivenUpAfterTheTimeout) {
    auto release = std::make_shared<std::atomic<bool>>(false);
    {
        Worker w(Worker::Mode::Ignore);
        w.m_release = release;
        ASSERT_TRUE(w.Run());
        EXPECT_TRUE(w.Stop(20));
        EXPECT_FALSE(w.IsRuning());
        EXPECT_EQ(w.m_stops, 1);
        EXPECT_EQ(w.m_stopThread, std::this_thread::get_id()); // OnStop ran on the stopping thread
        ASSERT_TRUE(w.Run());                                  // the object is usable again at once
        *release = true;
        EXPECT_TRUE(w.Stop(-1));
        EXPECT_EQ(w.m_stops, 2); // the abandoned thread called no hook when it finally ended
    }
}

// A worker that ignores the stop event until released, then still works on its own members.
class Straggler : public Threader {
public:
    ~Straggler() override { Shutdown(); }

    uint32_t OnRunProc() override {
        m_entered = true;
        while (!m_release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (int i = 0; i < 1000; ++i)
            m_work.push_back(i);
        IsRequestStop(0);
        *m_finished = true;
        return 0;
    }

    std::atomic<bool> m_entered{false}, m_release{false};
    std::vector<int> m_work;
    std::shared_ptr<std::atomic<bool>> m_finished = std::make_shared<std::atomic<bool>>(false);
};

// The owner is destroyed while its worker, given up by Stop, is still inside OnRunProc: destruction
// waits for the worker, which never touches freed memory (AddressSanitizer reports any use).
TEST(RuntimeThreader, AWorkerGivenUpOnNeverOutlivesItsOwner) {
    for (bool givenUp : {true, false}) {
        auto* owner = new Straggler;
        std::shared_ptr<std::atomic<bool>> finished = owner->m_finished;
        ASSERT_TRUE(owner->Run());
        ASSERT_TRUE(Eventually([&] { return owner->m_entered.load(); }));
        if (givenUp) {
            EXPECT_TRUE(owner->Stop(10));
            EXPECT_FALSE(owner->IsRuning());
        }
        std::thread releaser([owner] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            owner->m_release = true;
        });
        delete owner;
        EXPECT_TRUE(*finished) << "the worker was still running after its owner was gone";
        releaser.join();
    }
}

class TimerProbe : public TimerThread {
public:
    int Interval() const { return m_nInterval; }
    std::thread::id m_stopThread;

protected:
    void OnStop() override { m_stopThread = std::this_thread::get_id(); }
};

class CountingAction : public ITimerThreadAction {
public:
    explicit CountingAction(int ticks) : m_ticks(ticks) {}
    bool OnTimer() override { return ++m_count < m_ticks; }
    int m_ticks;
    std::atomic<int> m_count{0};
};

TEST(RuntimeTimerThread, IntervalIsNeverBelowFiveMilliseconds) {
    TimerProbe t;
    EXPECT_EQ(t.Interval(), 60000);
    for (auto [given, kept] : {std::pair{0, 5}, {5, 5}, {6, 6}, {-3, 5}, {1000, 1000}}) {
        t.SetInterval(given);
        EXPECT_EQ(t.Interval(), kept) << given;
    }
}

TEST(RuntimeTimerThread, AnActionAnsweringFalseEndsTheThread) {
    TimerProbe t;
    CountingAction action(3);
    t.SetInterval(5);
    t.SetITimerThreadAction(&action);
    ASSERT_TRUE(t.Run());
    ASSERT_TRUE(Eventually([&] { return !t.IsRuning(); }));
    EXPECT_EQ(action.m_count, 3);
}

TEST(RuntimeTimerThread, StopEndsTheWaitBetweenTicksAtOnce) {
    TimerProbe t; // one-minute interval: only a wait that wakes on the stop event ends in time
    CountingAction action(100);
    t.SetITimerThreadAction(&action);
    ASSERT_TRUE(t.Run());
    EXPECT_TRUE(t.Stop(30000));
    EXPECT_NE(t.m_stopThread, std::this_thread::get_id()); // ended by itself, not given up
    EXPECT_NE(t.m_stopThread, std::thread::id());
    EXPECT_EQ(action.m_count, 0);
}

// Its first tick blocks until released; every later tick is counted, and the fourth ends the timer
// so that a timer that never stops cannot hang the test.
class BlockingAction : public ITimerThreadAction {
public:
    bool OnTimer() override {
        if (m_count++ == 0) {
            m_entered = true;
            while (!m_release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return m_count < 4;
    }
    std::atomic<int> m_count{0};
    std::atomic<bool> m_entered{false}, m_release{false};
};

// A timer given up by Stop while a tick outlasts the timeout still ends after that tick: the stop
// request stands for the given-up thread, though the object may run again at once. It neither ticks
// on nor keeps the destructor waiting for it.
TEST(RuntimeTimerThread, AThreadGivenUpByStopTicksNoMore) {
    BlockingAction action;
    {
        TimerProbe t;
        t.SetInterval(5);
        t.SetITimerThreadAction(&action);
        ASSERT_TRUE(t.Run());
        ASSERT_TRUE(Eventually([&] { return action.m_entered.load(); }));
        EXPECT_TRUE(t.Stop(10));
        EXPECT_FALSE(t.IsRuning());
        action.m_release = true;
    } // waits for the given-up thread
    EXPECT_EQ(action.m_count, 1);
}

struct SingleParam {
    OVSingleThread* owner;
    std::atomic<int> polls{0};
};

uint32_t SingleWorker(void* p) {
    auto* param = static_cast<SingleParam*>(p);
    std::atomic_ref<bool> stop(*param->owner->GetStopPtr());
    while (!stop.load() && !param->owner->IsStop())
        ++param->polls;
    param->owner->SetDone(1);
    return 0;
}

TEST(RuntimeSingleThread, StartsStopsAndReportsDone) {
    OVSingleThread t;
    int stopping = -1;
    EXPECT_FALSE(t.IsRunning(&stopping));
    EXPECT_EQ(stopping, 0);
    EXPECT_EQ(t.IsStop(), 1);
    EXPECT_EQ(t.IsDone(), 1);

    SingleParam param{&t};
    ASSERT_EQ(t.Start(&SingleWorker, &param), 1);
    EXPECT_TRUE(t.IsRunning(nullptr));
    t.Stop();
    EXPECT_TRUE(t.IsRunning(&stopping) || t.IsDone());
    EXPECT_EQ(stopping, 1);
    ASSERT_TRUE(Eventually([&] { return t.IsDone() == 1; }));
    EXPECT_FALSE(t.IsRunning(nullptr));
}

TEST(RuntimeMultiThread, CursorHandsOutEachItemOnce) {
    OVMultiThread m;
    m.ResetThreadInfo(3);
    EXPECT_EQ(m.IsEOF(), 0);
    for (int expected : {0, 1, 2, -1, -1})
        EXPECT_EQ(m.GetCurrentItem(), expected);
    EXPECT_EQ(m.IsEOF(), 1);
    m.ResetThreadInfo(2);
    m.NextCurrentItem();
    EXPECT_EQ(m.GetCurrentItem(), 1);
}

struct MultiParam {
    OVMultiThread* owner;
    std::vector<int> seen;
    std::mutex doneLock;
    std::condition_variable doneCv;
    bool lastDone = false;
};

uint32_t MultiWorker(void* p) {
    auto* param = static_cast<MultiParam*>(p);
    OVMultiThread* m = param->owner;
    for (int item; !m->IsStop() && (item = m->GetCurrentItem()) != -1;) {
        m->Lock();
        param->seen.push_back(item);
        m->Unlock();
    }
    if (m->ReleaseActiveThreadRef() == 0) {
        std::lock_guard lk(param->doneLock);
        param->lastDone = true;
        param->doneCv.notify_all();
    }
    return 0;
}

TEST(RuntimeMultiThread, WorkersShareTheItemsAndTheLastOneIsKnown) {
    MultiParam param;
    {
        OVMultiThread m;
        param.owner = &m;
        EXPECT_EQ(m.NoActiveThread(), 1);
        m.ResetThreadInfo(500);
        ASSERT_NE(m.Start(8, &MultiWorker, &param), 0);
        EXPECT_EQ(m.IsDone(), 0);
        std::unique_lock lk(param.doneLock);
        ASSERT_TRUE(param.doneCv.wait_for(lk, std::chrono::seconds(10), [&] { return param.lastDone; }));
        EXPECT_EQ(m.NoActiveThread(), 1);
        EXPECT_EQ(m.IsEOF(), 1);
    } // the destructor waits for workers still leaving the lock
    std::set<int> unique(param.seen.begin(), param.seen.end());
    EXPECT_EQ(param.seen.size(), 500u);
    EXPECT_EQ(unique.size(), 500u);
}

TEST(RuntimeTls, ValuesArePerThreadAndCopiesShareTheSlot) {
    CTls tls;
    int a = 1, b = 2;
    EXPECT_EQ(tls.GetValue(), nullptr);
    ASSERT_TRUE(tls.SetValue(&a));
    void* seenByOther = &b;
    std::thread([&] {
        seenByOther = tls.GetValue();
        tls.SetValue(&b);
    }).join();
    EXPECT_EQ(seenByOther, nullptr);
    EXPECT_EQ(tls.GetValue(), &a);

    CTls copy;
    copy = tls;
    {
        CTls inner(copy);
        EXPECT_EQ(inner.GetValue(), &a);
    } // the slot outlives this copy
    EXPECT_EQ(copy.GetValue(), &a);
    EXPECT_EQ(tls.GetValue(), &a);
}

} // namespace
