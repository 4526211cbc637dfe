// Reads values of every kind from a stream holding the input bytes as they are; the first bytes
// choose the order of the reads, with writes in between so the stream also grows while read.
#include "core/codec/binary_stream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::size_t ops = std::min<std::size_t>(data[0] % 16, size - 1);
    const std::uint8_t* script = data + 1;
    const std::uint8_t* bytes = script + ops;
    const auto count = static_cast<unsigned int>(size - 1 - ops);

    binary_stream stream;
    // Written as one item, then its length field dropped: the stream holds the raw bytes.
    stream.binary_write(bytes, count);
    unsigned int length = 0;
    stream.binary_readlen(length);
    if (length != count || stream.len() != count)
        __builtin_trap();

    std::string text;
    int32_t i = 0;
    bool b = false;
    double d = 0;
    unsigned char small[3];
    for (std::size_t n = 0; n < ops; ++n) {
        switch (script[n] % 7) {
        case 0: stream >> text; break;
        case 1: stream >> i; break;
        case 2: stream >> b; break;
        case 3: stream >> d; break;
        case 4:
            stream.binary_readlen(length);
            stream.binary_read(small, length, sizeof small);
            break;
        case 5: stream << "abc" << i; break;
        case 6: stream << text; break;
        }
    }
    while (stream.len() > 0) {
        const unsigned int before = stream.len();
        stream >> text;
        if (stream.len() >= before)
            __builtin_trap();
    }
    const unsigned int left = stream.len();
    unsigned char* block = stream.detach();
    if (left != 0 && !block)
        __builtin_trap();
    std::free(block);
    return 0;
}
