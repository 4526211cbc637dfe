#include "core/runtime/message_dispatcher.h"
#include "core/tests/fake_window_bridge.h"

#include <gtest/gtest.h>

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

} // namespace
