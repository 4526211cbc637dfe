#pragma once
// Reading one line of the interface-type table file ("fix_InterfaceTypeCfg.ini").
//
// A line holds ten tokens separated by blanks and tabs: full name, abbreviation, MIB names joined by "|",
// bandwidth, delay, then "Y" flags for has-MAC, serial, broadcast and WAN, then an OSPF network-type code.
// A token that begins with a double quote runs to the next one (which is consumed) and may hold blanks;
// an unpaired quote runs to the end of the line.

#include "networkmodel/interface/interface_type_item.h"

#include <string>
#include <string_view>
#include <vector>

namespace vexa::net {

// The tokens of a line, quoting applied.
std::vector<std::string> SplitInterfaceTypeTokens(std::string_view line);

// Fills item from a line. False for a line to skip: empty after trimming blanks and tabs, a "//" comment,
// a token count other than ten, or a negative OSPF code.
bool ReadInterfaceTypeLine(std::string_view line, InterfaceTypeItem& item);

} // namespace vexa::net
