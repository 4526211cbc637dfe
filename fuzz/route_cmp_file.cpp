// Reads a route table comparison result file from arbitrary bytes. What reads is saved and must read
// back to the same records.
#include "networkmodel/route/routing_table_cmp.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// A private scratch file: the result file is read and written by path.
const std::string& ScratchFile() {
    static const std::string path = [] {
        char name[] = "/tmp/route-cmp-XXXXXX";
        int fd = ::mkstemp(name);
        if (fd >= 0)
            ::close(fd);
        return std::string(name);
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = ScratchFile();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    RoutingTableCmp cmp;
    if (!cmp.ReadRTCmpData(path.c_str()))
        return 0;
    if (!cmp.SaveRTCmpData(path.c_str()))
        std::abort();
    RoutingTableCmp back;
    if (!back.ReadRTCmpData(path.c_str()) || back.GetEqualCount() != cmp.GetEqualCount() ||
        back.GetKeepEqual() != cmp.GetKeepEqual() ||
        back.GetCmpEntryList().size() != cmp.GetCmpEntryList().size())
        std::abort();
    for (std::size_t i = 0; i < cmp.GetCmpEntryList().size(); ++i) {
        const RTCmpEntry& a = cmp.GetCmpEntryList()[i];
        const RTCmpEntry& b = back.GetCmpEntryList()[i];
        if (a.result != b.result || a.srcIndex != b.srcIndex || a.dstIndex != b.dstIndex)
            std::abort();
    }
    return 0;
}
