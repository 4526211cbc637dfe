// Parses arbitrary text as route command output. What parses is stored as a table file, which must
// read back to as many entries; lookups on it must not fail.
#include "networkmodel/route/routing_table.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    RoutingTable table;
    if (!table.ParseCmdString(text.c_str()))
        return 0;
    std::string stored;
    table.SaveRTDataToString(stored);
    std::istringstream in(stored, std::ios::in | std::ios::binary);
    RoutingTable back;
    if (!back.ReadRTData(in) || back.GetSize() != table.GetSize())
        std::abort();
    for (const auto& [index, e] : table.getEntryIndexMap())
        (void)table.IpRTLookUpFirst(IpAddress(e->destIp), false);
    return 0;
}
