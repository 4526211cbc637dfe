/*
 * Manages a message that owns at most one route entry, with setEntry and the destructor releasing
 * it.
 */
#include "networkmodel/route/route_message.h"

#include "networkmodel/route/routing_table_entry.h"

RouteMessage& RouteMessage::operator=(const RouteMessage& other) {
    if (this == &other)
        return *this;
    for (int i = 0; i < 4; ++i)
        header[i] = other.header[i];
    setEntry(nullptr);
    return *this;
}

RouteMessage::~RouteMessage() {
    delete entry;
}

void RouteMessage::setEntry(RoutingTableEntry* newEntry) {
    // Without this test, handing back the held entry would delete it and keep the dead pointer.
    if (newEntry == entry)
        return;
    delete entry;
    entry = newEntry;
}

bool RouteMessage::isFloodingSameEntry(const RouteMessage& other) const {
    // A message without an entry matches nothing, itself included.
    return header[0] == other.header[0] && header[1] == other.header[1] && header[2] == other.header[2] &&
           entry && other.entry && entry->destIp == other.entry->destIp &&
           entry->destMask == other.entry->destMask;
}
