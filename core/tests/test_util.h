#pragma once

#include "platform/os/hex_digits.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Small helpers the core tests share: files in the scratch folder and hexadecimal test vectors.
namespace vexa::test {

// A path below the test's scratch folder.
inline std::string TempPath(const std::string& rel = "") {
    return TempDir() + "/" + rel;
}

// The whole content of a file, "" when it cannot be read.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

// Writes a file, creating its folders.
inline void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline void Touch(const std::string& path, const std::string& text = "x") {
    std::ofstream(path) << text;
}

// True for any entry, a dangling link included.
inline bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Upper-case hexadecimal text of bytes.
inline std::string ToHex(const unsigned char* data, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        vexa::os::AppendHexByte(out, data[i]);
    return out;
}

inline std::string ToHex(const std::vector<unsigned char>& bytes) {
    return ToHex(bytes.data(), bytes.size());
}

// Bytes of a hexadecimal text of either case; a malformed vector fails the test.
inline std::vector<unsigned char> HexBytes(std::string_view hex) {
    std::vector<unsigned char> out(hex.size() / 2);
    if (!vexa::os::ParseHexBytes(hex, out.data(), out.size())) {
        ADD_FAILURE() << "not a hexadecimal test vector: " << hex;
        out.clear();
    }
    return out;
}

} // namespace vexa::test
