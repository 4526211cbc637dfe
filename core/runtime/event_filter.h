#pragma once
// Which events a subscriber wants in its before and after phases. A filter passes when it has no
// conditions or when any of its conditions accepts the record.

#include "core/runtime/publish_data.h"

#include <set>

// Accepts records whose event type is in its set; -2 in the set stands for every event type.
class EventConditionBase {
public:
    static constexpr int kAllEvents = -2;

    EventConditionBase() = default;
    EventConditionBase(const EventConditionBase&) = default;
    EventConditionBase& operator=(const EventConditionBase&) = default;
    virtual ~EventConditionBase() = default;

    virtual int IsValid(PublishData data);

    void AddEvent(int eventType) { m_events.insert(eventType); }
    // Afterwards only the every-event marker is held.
    void AddAllEvents();
    void RemveAllEvents() { m_events.clear(); }
    // 1 when the event type was held, else 0.
    int RemoveEvent(int eventType) { return m_events.erase(eventType) ? 1 : 0; }

protected:
    // True when a equals b or b is the every-event marker.
    virtual int IsEqual(int eventType, int member);

private:
    std::set<int> m_events;
};

// Also requires the record's publisher type; -2 accepts every publisher type.
class EventCondition4PubType : public EventConditionBase {
public:
    static constexpr int kAllPublishers = -2;

    explicit EventCondition4PubType(int publisherType) : m_publisherType(publisherType) {}

    int IsValid(PublishData data) override;

private:
    int m_publisherType;
};

// A set of borrowed conditions.
class EventFilter {
public:
    EventFilter() = default;
    EventFilter(const EventFilter&) = default;
    EventFilter& operator=(const EventFilter&) = default;
    virtual ~EventFilter() = default;

    virtual int IsValid(PublishData data);

    // Null is ignored; a condition is held once.
    void AddCondition(EventConditionBase* condition);
    // 1 when the condition was held, else 0.
    int RemoveCondition(EventConditionBase* condition) { return m_conditions.erase(condition) ? 1 : 0; }
    void RemoveAll() { m_conditions.clear(); }

private:
    std::set<EventConditionBase*> m_conditions;
};
