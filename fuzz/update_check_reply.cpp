// Check replies of the update web site and the enterprise server: the header is parsed and the
// description part is stored and read back as a package description, as a check does.
#include "update/protocol/ver_packet_desc.h"
#include "update/protocol/ver_update_portals.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const std::string& ScratchPath() {
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        return std::string(tmp && *tmp ? tmp : "/tmp") + "/vexa-fuzz-check-reply-" +
               std::to_string(::getpid()) + ".ini";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string reply(reinterpret_cast<const char*>(data), size);
    CheckReply parsed = ParseCheckReply(reply);
    if (parsed.description.size() > reply.size())
        std::abort();
    for (const auto& [key, value] : parsed.header) {
        // Keys and values are trimmed pieces of the header.
        if (key.size() + value.size() > reply.size() ||
            (!key.empty() && (key.front() == ' ' || key.back() == ' ')))
            std::abort();
    }
    std::FILE* f = std::fopen(ScratchPath().c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(parsed.description.data(), 1, parsed.description.size(), f);
    std::fclose(f);
    CVerPacketDesc desc;
    if (!desc.Load(ScratchPath()) || !desc.loaded)
        std::abort();
    return 0;
}
