#include "core/runtime/message_dispatcher.h"
#include "core/tests/fake_window_bridge.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

class Receiver : public MessageReceiver {
public:
    Receiver(std::string name, std::vector<std::string>& log, int id = -1)
        : MessageReceiver(id), m_name(std::move(name)), m_log(log) {}
    int OnMessage(uint32_t message, uintptr_t, intptr_t lParam, intptr_t* result) override {
        m_log.push_back(m_name + ":" + std::to_string(message));
        if (message != handles)
            return 0;
        *result = lParam * 2;
        return 1;
    }
    void OnCreate() override { m_log.push_back(m_name + ":create"); }
    uint32_t handles = 0;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

class Target : public ICmdTarget {
public:
    explicit Target(uint32_t id) : m_id(id) {}
    bool OnCmdMsg(uint32_t id, int, void*, void*) override {
        ++asked;
        return id == m_id;
    }
    int asked = 0;

private:
    uint32_t m_id;
};

// The registry is process-wide; each test runs in its own process, so ids start fresh.
TEST(MessageDispatcher, IdsAreGivenInOrderAndNeverRepeat) {
    std::vector<std::string> log;
    MessageDispatcher* d = MessageDispatcher::Instance();
    Receiver own("five", log, 5), first("a", log), second("b", log);
    EXPECT_EQ(d->Register(&own), 5);
    EXPECT_EQ(d->Register(&first), 0xFF01); // the own id raised the counter too
    EXPECT_EQ(d->Register(&first), 0xFF01); // once only
    EXPECT_EQ(first.GetID(), 0xFF01);
    EXPECT_EQ(d->Register(&second), 0xFF02);
    EXPECT_EQ(d->GetReceiver(5), &own);
    EXPECT_EQ(d->GetReceiver(77), nullptr);
    EXPECT_EQ(d->CallReceiver(77, 1, 0, 0), 0);
    d->UnRegister(5);
    EXPECT_EQ(d->GetReceiver(5), nullptr);
}

TEST(MessageDispatcher, DispatchWalksInIdOrderUntilHandled) {
    std::vector<std::string> log;
    MessageDispatcher* d = MessageDispatcher::Instance();
    intptr_t result = -9;
    EXPECT_EQ(d->DispatchMessageA(10, 0, 0, &result), 0);
    EXPECT_EQ(result, -9); // untouched

    Receiver late("late", log, 300), early("early", log, 200), last("last", log, 400);
    late.handles = 10;
    last.handles = 10;
    d->Register(&late);
    d->Register(&early);
    d->Register(&last);
    EXPECT_EQ(d->DispatchMessageA(10, 0, 21, &result), 1);
    EXPECT_EQ(result, 42);
    EXPECT_EQ(log, (std::vector<std::string>{"early:10", "late:10"}));
    // CallReceiver answers the result even when the receiver did not handle the message.
    EXPECT_EQ(d->CallReceiver(200, 11, 0, 5), 0);
    EXPECT_EQ(d->CallReceiver(300, 10, 0, 5), 10);
}

TEST(MessageDispatcher, CommandsMainWindowAndDestruction) {
    std::vector<std::string> log;
    MessageDispatcher* d = MessageDispatcher::Instance();
    Target t1(1), t2(2);
    Receiver a("a", log, 1), b("b", log, 2);
    a.SetCmdTarget(&t1);
    b.SetCmdTarget(&t2);
    d->Register(&a);
    d->Register(&b);
    EXPECT_EQ(d->OnCmdMsg(2, 0, nullptr, nullptr), 1);
    EXPECT_EQ(d->OnCmdMsg(3, 0, nullptr, nullptr), 0);
    EXPECT_EQ(t1.asked, 2);

    EXPECT_FALSE(d->IsInMainThread()); // no main window yet
    d->SetMainWnd(99);
    d->SetMainWnd(99);
    EXPECT_EQ(log, (std::vector<std::string>{"a:create", "b:create", "a:create", "b:create"}));
    EXPECT_EQ(d->GetMainWnd(), 99u);
    EXPECT_FALSE(d->IsInMainThread()); // no bridge: nothing is a window thread
    {
        vexa::test::FakeWindowBridge bridge;
        EXPECT_TRUE(d->IsInMainThread());
        bridge.windowThread = false;
        EXPECT_FALSE(d->IsInMainThread());
    }

    {
        Receiver copy = a; // same id, never registered: its end leaves a registered
        (void)copy;
    }
    EXPECT_EQ(d->GetReceiver(1), &a);
    auto gone = std::make_unique<Receiver>("g", log, 3);
    d->Register(gone.get());
    gone.reset();
    EXPECT_EQ(d->GetReceiver(3), nullptr);
}

// A receiver whose handler runs a hook, which may destroy it: nothing of it is used afterwards.
struct HookedReceiver : Receiver {
    using Receiver::Receiver;
    int OnMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, intptr_t* result) override {
        const int handled = Receiver::OnMessage(message, wParam, lParam, result);
        if (onCall)
            onCall();
        return handled;
    }
    void OnCreate() override {
        Receiver::OnCreate();
        if (onCall)
            onCall();
    }
    std::function<void()> onCall;
};

// Two receivers that go together, as the parts of one object do; the first one's hook may end both.
// The first leaves the registry first as the pair goes.
struct ReceiverPair {
    ReceiverPair(std::vector<std::string>& log, int firstId)
        : second("second", log, firstId + 10), first("first", log, firstId) {}
    Receiver second;
    HookedReceiver first;
};

class CallingTarget : public ICmdTarget {
public:
    explicit CallingTarget(std::function<void()> call) : m_call(std::move(call)) {}
    bool OnCmdMsg(uint32_t, int, void*, void*) override {
        m_call();
        return false;
    }

private:
    std::function<void()> m_call;
};

// A receiver whose handler destroys itself and the receiver next in line, while a message, the main
// window or a command reaches it: the walk goes on with the receivers still registered after them.
TEST(MessageDispatcher, ReceiversMayBeDestroyedWhileTheWalkReachesThem) {
    std::vector<std::string> log;
    MessageDispatcher* d = MessageDispatcher::Instance();
    Receiver last("last", log, 40);
    last.handles = 7;
    d->Register(&last);
    Target lastTarget(9);
    last.SetCmdTarget(&lastTarget);
    std::unique_ptr<ReceiverPair> pair;
    std::unique_ptr<CallingTarget> pairTarget;
    const auto makePair = [&] {
        pair = std::make_unique<ReceiverPair>(log, 10);
        pair->first.onCall = [&] { pair.reset(); };
        pairTarget = std::make_unique<CallingTarget>([&] { pair.reset(); });
        pair->first.SetCmdTarget(pairTarget.get());
        d->Register(&pair->first);
        d->Register(&pair->second);
    };

    makePair();
    intptr_t result = 0;
    EXPECT_EQ(d->DispatchMessageA(7, 0, 4, &result), 1);
    EXPECT_EQ(result, 8);
    EXPECT_EQ(log, (std::vector<std::string>{"first:7", "last:7"}));
    EXPECT_EQ(pair, nullptr);
    EXPECT_EQ(d->GetReceiver(10), nullptr);
    EXPECT_EQ(d->GetReceiver(20), nullptr);

    log.clear();
    makePair();
    d->SetMainWnd(5);
    EXPECT_EQ(log, (std::vector<std::string>{"first:create", "last:create"}));

    makePair();
    EXPECT_EQ(d->OnCmdMsg(9, 0, nullptr, nullptr), 1);
    EXPECT_EQ(lastTarget.asked, 1);
    EXPECT_EQ(pair, nullptr);
}

} // namespace
