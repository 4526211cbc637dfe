/*
 * Takes a subscriber out of all publishers before it goes, unless the dispatcher is already gone
 * at exit.
 */
#include "core/runtime/event_subscriber.h"

#include "core/runtime/event_dispatcher.h"

EventSubscriber::~EventSubscriber() {
    if (EventDispatcher* dispatcher = EventDispatcher::InstanceIfAlive())
        dispatcher->UnRegister(this);
}

void EventSubscriber::Destroy() {
    if (EventDispatcher* dispatcher = EventDispatcher::InstanceIfAlive())
        dispatcher->UnRegister(this);
    PostDestroy();
}
