/*
 * Gives each kind of device table its own entry to the script parsers. The table functions differ
 * only in the kind number they pass through ParseKind, while CDP discovery goes to a separate
 * script function. The interpreter is started before any script call, since those calls take its
 * lock without starting it.
 */
#include "networkmodel/script/ov_parse_tool.h"

#include "networkmodel/script/python_lib.h"
#include "networkmodel/script/python_util.h"

namespace OVPARSETOOL {

namespace {

// out is cleared first because a failed script call leaves it untouched; otherwise old text would
// pass for a result.
bool ParseKind(const std::string& a, const std::string& b, int c, int kind, std::string& out) {
    pythonlib_init();
    out.clear();
    call_python_parse_data(a, b, c, kind, out);
    return !out.empty();
}

} // namespace

bool ParseRoutingTable(const std::string& a, const std::string& b, int c, std::string& out) {
    return ParseKind(a, b, c, 1, out);
}

bool ParseArpTable(const std::string& a, const std::string& b, int c, std::string& out) {
    return ParseKind(a, b, c, 2, out);
}

bool ParseMacTable(const std::string& a, const std::string& b, int c, std::string& out) {
    return ParseKind(a, b, c, 3, out);
}

bool ParseCdpTable(const std::string& a, const std::string& b, int c, std::string& out) {
    return ParseKind(a, b, c, 4, out);
}

bool ParseStpTable(const std::string& a, const std::string& b, int c, std::string& out) {
    return ParseKind(a, b, c, 5, out);
}

bool ParseCdpTableForDiscovery(const std::string& a, const std::string& b, int c, int d, int e,
                               std::string& out) {
    pythonlib_init();
    out.clear();
    call_python_parse_cdp(a, b, c, d, e, out);
    // The call's own result is not used, as it is true even when the script function is missing;
    // only returned text counts.
    return !out.empty();
}

bool GetHsrpActiveIP(const std::string& a, std::string& out) {
    pythonlib_init();
    call_python_hsrp_device(a, out);
    return true;
}

bool ParseNetflow(const std::string&, const std::string&, const std::string&, int, std::string&) {
    pythonlib_init();
    return true;
}

} // namespace OVPARSETOOL
