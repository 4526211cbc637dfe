// Desc.ini files of update packages, read as package descriptions: texts stay within their
// buffers, numbers come out whatever the bytes.
#include "update/protocol/ver_packet_desc.h"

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
        return std::string(tmp && *tmp ? tmp : "/tmp") + "/vexa-fuzz-desc-" + std::to_string(::getpid()) +
               ".ini";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(ScratchPath().c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    CVerPacketDesc desc;
    desc.Load(ScratchPath());
    // Texts are read into 300-byte buffers.
    for (const std::string* text :
         {&desc.NoteUrl, &desc.releasetime, &desc.PackageSize, &desc.GUID, &desc.MD5, &desc.SHA256})
        if (text->size() > 299 || text->size() > size)
            std::abort();
    return 0;
}
