#pragma once
// Definitions of record attributes, by object kind (1 device, 2 interface, 4 module).

#include <string>

class PropertyAttribute {
public:
    // Key to display name and back through the key/display tables of the kind. The first exact,
    // case-sensitive match wins; a text that matches nothing, or a kind without tables, comes back as
    // it is.
    static std::string getShowName(const std::string& key, int objectKind);
    static std::string getColumName(const std::string& showName, int objectKind);
};
