#pragma once
// Updates that routers exchange about routes. A RouteMessage carries one route entry under a small
// header and owns it; the kind of update is the entry's own messageKind. A RoutesMessage carries a
// header and a list of items it does not own.

#include <cstdint>
#include <list>

class RoutingTableEntry;

class RouteMessage {
public:
    RouteMessage() = default;
    // Copies the header only: copies never share an entry.
    RouteMessage(const RouteMessage& other) { *this = other; }
    // The header is copied; the target ends without an entry.
    virtual RouteMessage& operator=(const RouteMessage& other);
    virtual ~RouteMessage();

    // Deletes the entry held and takes the given one (null leaves none).
    void setEntry(RoutingTableEntry* newEntry);
    RoutingTableEntry* getEntry() const { return entry; }
    // Same first three header values, and both entries for the same destination and mask.
    bool isFloodingSameEntry(const RouteMessage& other) const;

    uint32_t header[4] = {0, 0, 0, 0};

private:
    RoutingTableEntry* entry = nullptr;
};

class RoutesMessage {
public:
    uint32_t header[4] = {0, 0, 0, 0};
    std::list<uint32_t> items;
};
