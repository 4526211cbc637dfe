#pragma once
// One interface type under its three names (full, abbreviated, MIB) with its properties.

#include <set>
#include <string>

// 0, 1 or 4 as the table gives them; -1 when the table gives no usable code.
using OSPF_NetworkType = int;

class InterfaceTypeItem {
public:
    std::string key;                // the full name lower-cased
    std::string fullName;           // as written
    std::string abbreviation;       // as written
    std::set<std::string> mibNames; // lower-cased; the first is the one conversions use
    int bandwidth = 0;
    int delay = 0;
    OSPF_NetworkType ospfNetworkType = -1;
    bool hasMacAddr = true;
    bool serial = false;
    bool broadcast = true;
    bool wan = false;
};
