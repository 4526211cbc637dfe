#pragma once
// Delivers the phases of one publisher type to its subscribers: the veto (IsDoable), before (DoBefore) and
// after (DoAfter). A standalone publisher then forwards each phase to the dispatcher, so the global
// subscribers hear it too; a publisher the dispatcher made never forwards.
//
// Delivery holds no lock while a subscriber runs: it walks a snapshot of the list and checks right before
// each call that the subscriber is still registered, so subscribers may register and unregister (themselves
// included) from inside a callback. A subscriber that throws is logged and delivery goes on.

#include "core/runtime/ov_thread.h"
#include "core/runtime/publish_data.h"

#include <list>
#include <memory>

class EventSubscriber;
class ReleaseSubscriber;

class EventPublisher {
public:
    // A standalone publisher of type -1.
    EventPublisher();
    // A publisher that was not made by the dispatcher hears, through its release subscriber, when a
    // subscriber leaves everything, and drops it.
    EventPublisher(int publisherType, int createdByDispatcher);
    virtual ~EventPublisher();
    EventPublisher(const EventPublisher&) = delete;
    EventPublisher& operator=(const EventPublisher&) = delete;

    // 0 when the veto phase said no (nothing delivered); else 1, or the dispatcher's answer for a
    // standalone publisher.
    virtual int DoBefore(PublishData data);
    virtual void DoAfter(PublishData data);
    virtual int IsDoable(PublishData data);

    // The same with a record of this publisher's type.
    int DoBefore(int eventType, void* sender, void* data);
    void DoAfter(int eventType, void* sender, void* data);
    int IsDoable(int eventType, void* sender, void* data);

    int GetType() const { return m_type; }
    int IsCreatedByDispatcher() const { return m_createdByDispatcher; }

    // Switches delivery of the before and after phases; the veto phase always runs. Returns the old value.
    bool EnableDoBeforeAfter(bool enable);

    // 1 when added, 0 when the subscriber was already registered.
    int Register(EventSubscriber* subscriber);
    void UnRegister(EventSubscriber* subscriber);

    // A publisher made by the dispatcher and told to leave it is removed (and destroyed) by the dispatcher;
    // any other is deleted through PostDestroy.
    void Destroy(int removeFromDispatcher);

protected:
    virtual void PostDestroy() { delete this; }

private:
    friend class EventDispatcher;
    using SubscriberList = std::list<EventSubscriber*>;

    int SubscriberIsExist(EventSubscriber* subscriber, SubscriberList::iterator& pos);
    int IsValidFilter(EventSubscriber* subscriber, PublishData data);
    void Clone(SubscriberList& out);
    bool IsDeliveryOn();
    // Calls call on each subscriber of a snapshot that is still registered when its turn comes; a false
    // answer ends the walk (false).
    template <class Call> bool ForEachRegistered(Call&& call);
    // Calls OnBefore (before) or OnAfter on every subscriber that is still registered and wants the record.
    void Deliver(PublishData data, bool before);

    int m_type = -1;
    int m_createdByDispatcher = 0;
    SubscriberList m_subscribers;
    std::unique_ptr<ReleaseSubscriber> m_release;
    OV_Thread::Mutex m_lock;
    bool m_enabled = true;
};
