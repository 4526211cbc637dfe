#pragma once
// A party that hears events: it may veto (IsDoable) and reacts before and after. A subscriber leaves every
// publisher when it is destroyed, so a publisher never calls a dead one.

#include "core/runtime/publish_data.h"

class EventFilter;

class EventSubscriber {
public:
    EventSubscriber() = default;
    EventSubscriber(const EventSubscriber&) = default;
    EventSubscriber& operator=(const EventSubscriber&) = default;
    // Removes the subscriber from everything (nothing when that already happened).
    virtual ~EventSubscriber();

    // 0 vetoes the action; asked of every subscriber, filters aside.
    virtual int IsDoable(PublishData /*data*/) { return 1; }
    virtual void OnBefore(PublishData data) = 0;
    virtual void OnAfter(PublishData data) = 0;

    // The filter is borrowed; null lets every event through.
    void SetFilter(EventFilter* filter) { m_filter = filter; }
    EventFilter* GetFilter() const { return m_filter; }

    // Removes the subscriber from everything, then PostDestroy (which a subclass may use to delete itself).
    void Destroy();

protected:
    virtual void PostDestroy() {}

private:
    friend class EventDispatcher;
    friend class EventPublisher;
    // 1 once removed from everything, 0 again after a Register with the dispatcher or any publisher
    int m_unregistered = 0;
    EventFilter* m_filter = nullptr;
};
