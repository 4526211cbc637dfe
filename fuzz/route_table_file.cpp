// Reads a route table file (stored or export CSV, or a binary version) from arbitrary bytes. A table
// that reads is saved, read back and saved again: the second save must equal the first.
#include "networkmodel/route/routing_table.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size),
                          std::ios::in | std::ios::binary);
    RoutingTable table;
    if (!table.ReadRTData(in))
        return 0;
    std::string first;
    table.SaveRTDataToString(first);
    std::istringstream again(first, std::ios::in | std::ios::binary);
    RoutingTable back;
    if (!back.ReadRTData(again) || back.GetSize() != table.GetSize())
        std::abort();
    std::string second;
    back.SaveRTDataToString(second);
    if (second != first)
        std::abort();
    for (uint32_t a : {0u, 0x0A010203u, 0xFFFFFFFFu})
        (void)back.LookUp(IpAddress(a), a != 0);
    return 0;
}
