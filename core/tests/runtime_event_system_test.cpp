/*
 * Checks how events travel from an EventPublisher to its own subscribers and on to those
 * registered with the EventDispatcher for the same publisher type. Each phase first asks
 * subscribers through IsDoable, where one 0 stops it, and then delivers OnBefore or OnAfter.
 * Recorders write their calls into one shared log, so comparing logs checks both the calls and
 * their order. The dispatcher is a singleton that outlives each test, which is why tests mostly
 * use publisher types of their own and subscribers have to leave the lists when they are
 * destroyed.
 */
#include "core/runtime/event_dispatcher.h"
#include "core/runtime/event_filter.h"
#include "core/runtime/event_publisher.h"
#include "core/runtime/event_subscriber.h"
#include "core/runtime/event_ui_subscriber.h"
#include "core/runtime/window_bridge.h"
#include "core/tests/fake_window_bridge.h"
#include "testing/log_capture.h"

#include <gtest/gtest.h>
#include <log4cpp/Category.hh>
#include <log4cpp/Priority.hh>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records every call as "name:phase:publisher/event"; the hooks let a test veto, throw or re-register.
class Recorder : public EventSubscriber {
public:
    // Keeps a reference to the log, so the log has to be declared before the recorders and outlive
    // them.
    Recorder(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    ~Recorder() override = default;

    int IsDoable(PublishData d) override {
        Note("doable", d);
        // The hook runs before the veto is looked at, so a hook that throws keeps the veto from
        // being returned.
        if (onDoable)
            onDoable(d);
        return veto ? 0 : 1;
    }
    void OnBefore(PublishData d) override {
        // A wrong flag changes the phase name, so a test that compares the log fails without
        // checking the flag itself.
        Note(d.bBefore ? "before" : "before(flag off)", d);
        if (onBefore)
            onBefore(d);
    }
    void OnAfter(PublishData d) override {
        Note(d.bBefore ? "after(flag on)" : "after", d);
        if (onAfter)
            onAfter(d);
    }

    bool veto = false;
    std::function<void(PublishData)> onDoable, onBefore, onAfter;

private:
    void Note(const char* phase, const PublishData& d) {
        m_log.push_back(m_name + ":" + phase + ":" + std::to_string(d.nPublisherType) + "/" +
                        std::to_string(d.nEventType));
    }
    std::string m_name;
    std::vector<std::string>& m_log;
};

using Log = std::vector<std::string>;

TEST(EventDispatcher, TypeWithoutPublisherAnswersYesAndDeliversNothing) {
    EventDispatcher* d = EventDispatcher::Instance();
    // With nobody to ask, the answer is 1, meaning the action may go ahead.
    EXPECT_EQ(d->DoBefore(9001, 1, nullptr, nullptr), 1);
    EXPECT_EQ(d->IsDoable(9001, 1, nullptr, nullptr), 1);
    d->DoAfter(9001, 1, nullptr, nullptr);
}

TEST(EventDispatcher, StandalonePublisherReachesLocalThenGlobalSubscribersOnce) {
    Log log;
    Recorder local("L", log), global("G", log);
    // The second argument, 0, marks a publisher that the dispatcher did not make.
    EventPublisher pub(100, 0);
    ASSERT_EQ(pub.Register(&local), 1);
    // Registering under type 100 is the link between the two: pub carries the same type and passes
    // its events on to the dispatcher's subscribers for it.
    ASSERT_EQ(EventDispatcher::Instance()->Register(100, &global), 1);

    EXPECT_EQ(pub.DoBefore(3, nullptr, nullptr), 1);
    pub.DoAfter(3, nullptr, nullptr);
    // The global subscriber's veto is asked again when a phase reaches the dispatcher's publisher.
    const Log expected = {"L:doable:100/3", "G:doable:100/3", "L:before:100/3", "G:doable:100/3",
                          "G:before:100/3", "L:doable:100/3", "G:doable:100/3", "L:after:100/3",
                          "G:doable:100/3", "G:after:100/3"};
    EXPECT_EQ(log, expected);
}

TEST(EventDispatcher, VetoStopsEveryPhaseLocallyAndGlobally) {
    for (bool globalVeto : {false, true}) {
        SCOPED_TRACE(globalVeto ? "global veto" : "local veto");
        Log log;
        Recorder local("L", log), global("G", log), vetoer("V", log);
        vetoer.veto = true;
        EventPublisher pub(101, 0);
        pub.Register(&local);
        // The dispatcher's list for type 101 outlives the loop pass, so the recorders of the first
        // pass must be gone from it before the second.
        EventDispatcher::Instance()->Register(101, &global);
        if (globalVeto)
            EventDispatcher::Instance()->Register(101, &vetoer);
        else
            pub.Register(&vetoer);

        EXPECT_EQ(pub.DoBefore(1, nullptr, nullptr), 0);
        EXPECT_EQ(pub.IsDoable(1, nullptr, nullptr), 0);
        pub.DoAfter(1, nullptr, nullptr);
        // Polling itself is allowed; a line of another kind would mean that a phase was delivered
        // despite the veto.
        for (const std::string& line : log)
            EXPECT_NE(line.find("doable"), std::string::npos) << line;
        EventDispatcher::Instance()->UnRegister(&vetoer);
    }
}

TEST(EventDispatcher, DeliverySwitchOffStillPollsButDeliversNothing) {
    Log log;
    Recorder local("L", log), global("G", log);
    EventPublisher pub(102, 0);
    pub.Register(&local);
    EventDispatcher::Instance()->Register(102, &global);
    // Returns the previous setting: true the first time, and false on the second call because
    // delivery is already off.
    EXPECT_TRUE(pub.EnableDoBeforeAfter(false));
    EXPECT_FALSE(pub.EnableDoBeforeAfter(false));

    EXPECT_EQ(pub.IsDoable(4, nullptr, nullptr), 1);
    EXPECT_EQ(log, (Log{"L:doable:102/4", "G:doable:102/4"}));
    log.clear();
    // The answer is still 1: switching delivery off is not a veto, so the publisher's caller may
    // go on.
    EXPECT_EQ(pub.DoBefore(4, nullptr, nullptr), 1);
    pub.DoAfter(4, nullptr, nullptr);
    for (const std::string& line : log)
        EXPECT_NE(line.find("doable"), std::string::npos) << line;
}

TEST(EventDispatcher, FilterLimitsBeforeAndAfterButNotTheVeto) {
    Log log;
    Recorder s("S", log);
    EventCondition4PubType condition(5);
    // Together with the type above, this passes event 7 from publisher 5 and nothing else.
    condition.AddEvent(7);
    EventFilter filter;
    filter.AddCondition(&condition);
    s.SetFilter(&filter);
    EventDispatcher* d = EventDispatcher::Instance();
    d->Register(5, &s);
    d->Register(6, &s);

    // One matching pair, one with the wrong event and one with the wrong publisher. The last two
    // show up in the log with polls alone, as a filter does not take away the right to veto.
    for (auto [pub, ev] : {std::pair{5, 7}, {5, 8}, {6, 7}}) {
        d->DoBefore(pub, ev, nullptr, nullptr);
        d->DoAfter(pub, ev, nullptr, nullptr);
    }
    const Log expected = {"S:doable:5/7", "S:before:5/7", "S:doable:5/7", "S:after:5/7",
                          "S:doable:5/8", "S:doable:5/8", "S:doable:6/7", "S:doable:6/7"};
    EXPECT_EQ(log, expected);
}

TEST(EventFilter, ConditionsAndFilters) {
    const PublishData rec(5, 7, nullptr, nullptr, true);
    EventConditionBase all;
    all.AddEvent(3);
    all.AddAllEvents();
    EXPECT_EQ(all.IsValid(rec), 1);
    EXPECT_EQ(all.RemoveEvent(3), 0); // AddAllEvents dropped it
    // A fresh condition accepts nothing until an event is added, while a fresh filter further down
    // accepts everything.
    EventConditionBase none;
    EXPECT_EQ(none.IsValid(rec), 0);
    none.AddEvent(7);
    EXPECT_EQ(none.IsValid(rec), 1);
    none.RemveAllEvents();
    EXPECT_EQ(none.IsValid(rec), 0);

    EventCondition4PubType anyPub(EventCondition4PubType::kAllPublishers), otherPub(6);
    anyPub.AddEvent(7);
    otherPub.AddAllEvents();
    EXPECT_EQ(anyPub.IsValid(rec), 1);
    EXPECT_EQ(otherPub.IsValid(rec), 0);

    EventFilter filter;
    EXPECT_EQ(filter.IsValid(rec), 1); // no conditions passes
    filter.AddCondition(nullptr);
    filter.AddCondition(&none);
    // The null condition is ignored; if it counted as no condition at all, the filter would pass
    // here.
    EXPECT_EQ(filter.IsValid(rec), 0);
    filter.AddCondition(&anyPub);
    filter.AddCondition(&anyPub);
    // Conditions are alternatives: none still rejects the record, but anyPub accepts it and that
    // is enough.
    EXPECT_EQ(filter.IsValid(rec), 1);
    // Added twice but held once, so the first removal returns 1 and the second finds nothing.
    EXPECT_EQ(filter.RemoveCondition(&anyPub), 1);
    EXPECT_EQ(filter.RemoveCondition(&anyPub), 0);
    filter.RemoveAll();
    EXPECT_EQ(filter.IsValid(rec), 1);
}

TEST(EventDispatcher, RegisterTwiceDeliversOnce) {
    Log log;
    Recorder s("S", log);
    EventDispatcher* d = EventDispatcher::Instance();
    EXPECT_EQ(d->Register(103, &s), 1);
    // 0 says that the subscriber was already in the list, which stays unchanged.
    EXPECT_EQ(d->Register(103, &s), 0);
    d->DoAfter(103, 1, nullptr, nullptr);
    EXPECT_EQ(log, (Log{"S:doable:103/1", "S:after:103/1"}));
}

TEST(EventDispatcher, LeavingEverythingAnnouncesTheReleaseOnceAndReRegisterRevives) {
    Log log;
    Recorder watcher("W", log);
    auto s = std::make_unique<Recorder>("S", log);
    std::vector<void*> released;
    // The release is announced as an ordinary before event whose pData is the address of the
    // leaving subscriber.
    watcher.onBefore = [&](PublishData d) { released.push_back(d.pData); };
    EventDispatcher* d = EventDispatcher::Instance();
    d->Register(EventDispatcher::kReleasePublisherType, &watcher);
    d->Register(104, s.get());

    d->UnRegister(s.get());
    // The subscriber has already left, so this second call must not announce it again.
    d->UnRegister(s.get());
    EXPECT_EQ(released, (std::vector<void*>{s.get()}));
    d->DoBefore(104, 1, nullptr, nullptr);
    EXPECT_EQ(std::count(log.begin(), log.end(), "S:before:104/1"), 0);

    // Registered again it is live: its destruction announces the release a second time.
    EXPECT_EQ(d->Register(104, s.get()), 1);
    // Kept for comparing addresses alone; the object is gone after the reset and must not be used
    // through it.
    Recorder* raw = s.get();
    s.reset();
    EXPECT_EQ(released, (std::vector<void*>{raw, raw}));
    // The hook refers to released, which is destroyed before watcher, so watcher leaves now and no
    // later release runs the hook.
    d->UnRegister(&watcher);
}

TEST(EventDispatcher, DestroyedSubscriberLeavesStandalonePublisher) {
    Log log;
    EventPublisher pub(105, 0);
    auto gone = std::make_unique<Recorder>("X", log);
    Recorder stays("Y", log);
    pub.Register(gone.get());
    pub.Register(&stays);
    gone.reset(); // a dangling pointer here would be a use-after-free under ASan
    pub.DoBefore(2, nullptr, nullptr);
    EXPECT_EQ(log, (Log{"Y:doable:105/2", "Y:before:105/2"}));
    // The slot is free: the subscriber's Destroy does the same for an object that lives on.
    Recorder kept("K", log);
    pub.Register(&kept);
    kept.Destroy();
    // Register answers 1 just for a subscriber that is not in the list, so this proves that
    // Destroy took it off.
    EXPECT_EQ(pub.Register(&kept), 1);
}

// A subscriber that left everything once and then joined a publisher directly is live again: its
// destruction takes it off that publisher, whichever kind the publisher is.
TEST(EventDispatcher, SubscriberRejoiningAPublisherDirectlyLeavesItWhenDestroyed) {
    for (const int byDispatcher : {0, 1}) {
        SCOPED_TRACE(byDispatcher ? "publisher made by the dispatcher" : "standalone publisher");
        Log log;
        EventPublisher standalone(107, 0);
        // GetPublisher makes the publisher for 108 on demand, so both kinds go through the same
        // steps below.
        EventPublisher* pub = byDispatcher ? EventDispatcher::Instance()->GetPublisher(108) : &standalone;
        auto again = std::make_unique<Recorder>("A", log);
        Recorder stays("B", log);
        // Leaves everything before it has joined anything, which puts the object in the state from
        // which Register must revive it.
        again->Destroy();
        EXPECT_EQ(pub->Register(again.get()), 1);
        EXPECT_EQ(pub->Register(&stays), 1);
        again.reset(); // left in the list, it would be called after its end (use-after-free under ASan)
        pub->DoBefore(3, nullptr, nullptr);
        const int type = byDispatcher ? 108 : 107;
        const std::string tag = ":" + std::to_string(type) + "/3";
        EXPECT_EQ(log, (Log{"B:doable" + tag, "B:before" + tag}));
        pub->UnRegister(&stays);
    }
    // Removes the publisher for 108, because the factory test further down needs that type to be
    // unmade when it asks for it.
    EventDispatcher::Instance()->RemovePublisher(108);
}

TEST(EventDispatcher, BeforeFlagIsSetBeforeAndClearedAfter) {
    Log log;
    Recorder s("S", log);
    EventPublisher pub(106, 0);
    pub.Register(&s);
    pub.DoBefore(1, nullptr, nullptr);
    pub.DoAfter(1, nullptr, nullptr);
    // Plain "before" and "after" are the proof, as the recorder writes "before(flag off)" or
    // "after(flag on)" when the flag is wrong.
    EXPECT_EQ(log, (Log{"S:doable:106/1", "S:before:106/1", "S:doable:106/1", "S:after:106/1"}));
}

TEST(EventDispatcher, SubscribersMayChangeTheListDuringDelivery) {
    Log log;
    EventPublisher pub(107, 0);
    Recorder a("A", log), b("B", log), c("C", log);
    pub.Register(&a);
    pub.Register(&b);
    // A and B have both been polled when this runs. B is then skipped although it had answered
    // yes, and C, added during delivery, is first polled and called in DoAfter.
    a.onBefore = [&](PublishData) {
        pub.UnRegister(&a); // itself
        pub.UnRegister(&b); // one whose turn has not come
        pub.Register(&c);   // reached from the next phase on
    };
    pub.DoBefore(1, nullptr, nullptr);
    pub.DoAfter(1, nullptr, nullptr);
    const Log expected = {"A:doable:107/1", "B:doable:107/1", "A:before:107/1", "C:doable:107/1",
                          "C:after:107/1"};
    EXPECT_EQ(log, expected);
}

TEST(EventDispatcher, PublisherFactoryMakesPublishersAndDestroyRemovesThem) {
    // Static, so the lambda can count without capturing anything.
    static int made = 0;
    EventDispatcher* d = EventDispatcher::Instance();
    d->SetPublisherCallback([](int type) {
        ++made;
        return new EventPublisher(type, 1);
    });
    EventPublisher* p = d->GetPublisher(108);
    // Taken out before the checks, so later publishers are made without the factory; made staying
    // at 1 below relies on this.
    d->SetPublisherCallback(nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(p->GetType(), 108);
    EXPECT_EQ(p->IsCreatedByDispatcher(), 1);
    // A second request returns the existing publisher and does not build another.
    EXPECT_EQ(d->GetPublisher(108), p);
    // Removes the publisher from the dispatcher, so p must not be used from here on and the next
    // GetPublisher builds a new one.
    p->Destroy(1);
    EventPublisher* again = d->GetPublisher(108);
    EXPECT_EQ(again->GetType(), 108);
    EXPECT_EQ(made, 1);
    d->RemovePublisher(108);
}

TEST(EventDispatcher, ThrowingSubscriberIsLoggedAndDeliveryGoesOn) {
    Log log;
    vexa::test::LogCapture capture("eventsystem");
    Recorder thrower("T", log), next("N", log);
    thrower.onDoable = [](PublishData) { throw std::runtime_error("boom"); };
    // An int is not a std::exception, so there is no message to take over and the log says
    // "unknown error".
    thrower.onBefore = [](PublishData) { throw 42; };
    thrower.veto = true; // never reached: a throwing veto counts as yes
    EventPublisher pub(109, 0);
    pub.Register(&thrower);
    pub.Register(&next);

    // The throwing poll does not block the event, and the throw in OnBefore does not keep the next
    // subscriber from its turn.
    EXPECT_EQ(pub.DoBefore(11, nullptr, nullptr), 1);
    EXPECT_NE(std::find(log.begin(), log.end(), "N:before:109/11"), log.end());
    const std::string emerg = std::to_string(log4cpp::Priority::EMERG) + " ";
    const std::vector<std::string> expected = {
        emerg + "some exception occured: boom.(publisher type:109; event type: 11)",
        emerg + "some exception occured: unknown error.(publisher type:109; event type: 11)"};
    // Exactly two lines: one for the throw while polling, one for the throw while delivering.
    EXPECT_EQ(capture.lines, expected);
}

class UiSubscriber : public EventUISubscriber {
public:
    explicit UiSubscriber(int post) : m_post(post) {}
    // Chooses the way to the window: 0 sends the record during the call, 1 posts a copy that is
    // read later.
    int NeedPost() override { return m_post; }
    WindowHandle GetTargetHwnd() override { return 42; }

private:
    int m_post;
};

TEST(EventUISubscriber, SendsBorrowedAndPostsOwnedCopies) {
    static std::vector<int> sentEvents;
    UiSubscriber sender(0), poster(1);
    EventDispatcher* d = EventDispatcher::Instance();
    {
        vexa::test::FakeWindowBridge bridge;
        // A sent record is only valid during the call.
        bridge.onSend = [](WindowHandle, uint32_t, uint64_t, int64_t l) {
            // Copies the number out right away, since keeping the pointer would leave it dangling
            // once the send returns.
            sentEvents.push_back(reinterpret_cast<const PublishData*>(l)->nEventType);
        };
        d->Register(110, &sender);
        d->DoBefore(110, 5, nullptr, nullptr);
        d->UnRegister(&sender);
        d->Register(110, &poster);
        d->DoBefore(110, 6, nullptr, nullptr);
        d->DoAfter(110, 7, nullptr, nullptr);

        ASSERT_EQ(bridge.sends.size(), 1u);
        EXPECT_EQ(sentEvents, (std::vector<int>{5}));
        EXPECT_EQ(bridge.sends[0].message, WM_EVENT_BEFORE);
        EXPECT_EQ(bridge.sends[0].wParam, 0u);
        EXPECT_EQ(bridge.sends[0].target, 42u);
        ASSERT_EQ(bridge.posts.size(), 2u);
        EXPECT_EQ(bridge.posts[0].message, WM_EVENT_BEFORE);
        // wParam tells the window which kind it got: 1 for a posted copy that somebody has to
        // release, 0 for a borrowed record.
        EXPECT_EQ(bridge.posts[0].wParam, 1u);
        EXPECT_EQ(bridge.posts[1].message, WM_EVENT_AFTER);
        auto* after = reinterpret_cast<PublishData*>(bridge.posts[1].lParam);
        EXPECT_EQ(after->nEventType, 7);
        EXPECT_FALSE(after->bBefore);

        // The window hands one copy back, twice; both copies go with their messages, none twice (ASan).
        EventUISubscriber::ReleasePublishData(after);
        // The second release of the same pointer must do nothing, and neither may the end of the
        // bridge free this copy again.
        EventUISubscriber::ReleasePublishData(after);
    }
}

TEST(EventUISubscriber, WithoutBridgeSendAnswersZeroAndPostIsFreed) {
    // The test needs a process without a bridge, so a fake one left over from an earlier test
    // would stop it here.
    ASSERT_EQ(GetWindowBridge(), nullptr);
    UiSubscriber poster(1);
    EventPublisher pub(111, 0);
    pub.Register(&poster);
    pub.DoBefore(1, nullptr, nullptr); // the dropped copy must not leak (LSan checks)
    EXPECT_EQ(WindowBridge::Send(1, WM_EVENT_BEFORE, 0, 0), 0);
}

} // namespace
