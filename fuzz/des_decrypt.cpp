// Deciphers the input as a stored cipher text, and checks base64 of the input round-trips.
#include "core/codec/base64.h"
#include "core/codec/string_cipher.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    (void)Str_DesDecrypt(input);
    std::string out;
    Str_DesDecrypt(out, input);
    int32_t value = 0;
    (void)DesDecryptLong(input.c_str(), &value);
    (void)base64_decode(input);

    if (base64_decode(base64_encode(data, static_cast<unsigned int>(size))) != input)
        __builtin_trap();
    return 0;
}
