#pragma once
// Table parsing through the script modules; each entry starts the bridge when needed.

#include <string>

namespace OVPARSETOOL {

// Kinds 1 to 5 of dataparser.parsedata; true when the parsed text is not empty.
bool ParseRoutingTable(const std::string& a, const std::string& b, int c, std::string& out);
bool ParseArpTable(const std::string& a, const std::string& b, int c, std::string& out);
bool ParseMacTable(const std::string& a, const std::string& b, int c, std::string& out);
bool ParseCdpTable(const std::string& a, const std::string& b, int c, std::string& out);
bool ParseStpTable(const std::string& a, const std::string& b, int c, std::string& out);
bool ParseCdpTableForDiscovery(const std::string& a, const std::string& b, int c, int d, int e,
                               std::string& out);
// out is not cleared first; always true.
bool GetHsrpActiveIP(const std::string& a, std::string& out);
// Starts the bridge only; out stays as it is. Always true.
bool ParseNetflow(const std::string& a, const std::string& b, const std::string& c, int d, std::string& out);

} // namespace OVPARSETOOL
