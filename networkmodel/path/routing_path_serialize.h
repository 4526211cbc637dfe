#pragma once
// The XML form of stored paths inside map pages. Readers find each child by name searching forward
// from the one read before, so the writers' order binds the readers; a missing child leaves its field
// as documented and nothing is reported (every operation answers true).

#include <string>

class CMarkup;
class IpLocation;
class RoutingHop;
class RoutingPath;

class RoutingPathSerialize {
public:
    // Adds the path element (name, "RoutingPath" when empty) after the current position and leaves it
    // current at the level where it was added.
    static bool save(CMarkup& xml, const RoutingPath& path, const std::string& name);
    // Reads the current path element (or the one the cursor is already inside, before any child) and
    // returns with the cursor inside it: the caller steps out. The hop table is emptied first; logs
    // for devices the document does not name stay.
    static bool load(CMarkup& xml, RoutingPath& path);
};

class RoutingHopSerialize {
public:
    // Adds the hop element (name, "RoutingHop" when empty) and steps back out.
    static bool save(CMarkup& xml, const RoutingHop& hop, const std::string& name);
    // Reads the current hop element; absent children keep the new hop's values.
    static bool load(CMarkup& xml, RoutingHop& hop);
};

class IPLocSerialize {
public:
    // Adds the location element (name, "IpLocation" when empty) holding "addr" and "mask".
    static bool save(CMarkup& xml, const IpLocation& location, const std::string& name);
    static bool load(CMarkup& xml, IpLocation& location);
};
