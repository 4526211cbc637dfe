/*
 * Decides whether a record passes: a filter needs one accepting condition, and a condition needs
 * one matching event type.
 */
#include "core/runtime/event_filter.h"

void EventConditionBase::AddAllEvents() {
    m_events.clear();
    m_events.insert(kAllEvents);
}

int EventConditionBase::IsEqual(int eventType, int member) {
    return eventType == member || member == kAllEvents ? 1 : 0;
}

int EventConditionBase::IsValid(PublishData data) {
    // Each member goes through the virtual IsEqual instead of a set lookup, so the -2 marker and
    // an overridden match both count.
    for (int member : m_events) {
        if (IsEqual(data.nEventType, member))
            return 1;
    }
    return 0;
}

int EventCondition4PubType::IsValid(PublishData data) {
    if (m_publisherType != kAllPublishers && m_publisherType != data.nPublisherType)
        return 0;
    return EventConditionBase::IsValid(data);
}

int EventFilter::IsValid(PublishData data) {
    // No conditions lets everything pass, whereas a condition without events accepts nothing.
    if (m_conditions.empty())
        return 1;
    for (EventConditionBase* condition : m_conditions) {
        if (condition->IsValid(data))
            return 1;
    }
    return 0;
}

void EventFilter::AddCondition(EventConditionBase* condition) {
    if (condition)
        m_conditions.insert(condition);
}
