// Download replies of the update servers: the bytes are cut into chunks where the input says and fed
// to the download stream as the HTTP client feeds it. Whatever arrives, the file never holds more
// than the announced length, and the progress reported never passes it.
#include "update/protocol/web_file_streams.h"

#include <sys/stat.h>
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
        return std::string(tmp && *tmp ? tmp : "/tmp") + "/vexa-fuzz-download-" + std::to_string(::getpid()) +
               ".zip";
    }();
    return path;
}

class Notify final : public IOVStreamNotify {
public:
    void Release() override {}
    bool IsCancel() override { return false; }
    void SetTotal(int count) override {
        total = count;
        done = 0;
    }
    void OnProgress(int count) override {
        if (count < 0)
            std::abort();
        done += count;
    }
    long long total = -1;
    long long done = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first two bytes choose the chunk sizes (1 to 256 bytes, alternating).
    if (size < 2)
        return 0;
    const std::size_t sizes[2] = {std::size_t{data[0]} + 1, std::size_t{data[1]} + 1};
    data += 2;
    size -= 2;
    ::unlink(ScratchPath().c_str());
    Notify notify;
    bool ok = true;
    {
        COVWebFileOutStream stream(ScratchPath(), nullptr, &notify);
        std::size_t at = 0;
        for (int turn = 0; ok && at < size; turn ^= 1) {
            std::size_t n = std::min(sizes[turn], size - at);
            ok = stream.SetData(const_cast<std::uint8_t*>(data + at), static_cast<unsigned int>(n));
            at += n;
        }
        unsigned char end = 0;
        if (ok)
            ok = stream.SetData(&end, 0);
        if (!ok && stream.GetError().empty())
            std::abort();
    }
    struct stat st;
    long long written = ::stat(ScratchPath().c_str(), &st) == 0 ? st.st_size : 0;
    if (written > 0 && (notify.total < 0 || written > notify.total))
        std::abort();
    if (notify.done != written || (notify.total >= 0 && notify.done > notify.total))
        std::abort();
    if (ok && written != notify.total)
        std::abort();
    return 0;
}
