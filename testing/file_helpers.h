#pragma once

#include "testing/test_env.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Files as test programs make and inspect them. Paths are taken as given; nothing here resolves
// Windows names.
namespace vexa::test {

// A path below the test's scratch folder.
inline std::string TempPath(const std::string& rel = "") {
    return TempDir() + "/" + rel;
}

// The whole content of a file, "" when it cannot be read.
std::string ReadFile(const std::string& path);
std::vector<std::uint8_t> ReadBytes(const std::string& path);

// Writes a whole file, creating its folders.
void WriteFile(const std::string& path, const std::string& content);

// Writes a small file, creating its folders; the path, for use inline.
std::string Touch(const std::string& path, const std::string& text = "x");

// True for any entry, a dangling link included.
bool Exists(const std::string& path);

// The names in a folder, sorted by bytes; none when it cannot be read.
std::vector<std::string> FolderNames(const std::string& folder);

// Relative path -> content of every regular file below root, folders as "path/" -> "", sorted.
std::vector<std::pair<std::string, std::string>> Snapshot(const std::string& root);

// Deterministic bytes that deflate poorly.
std::string NoiseBytes(std::size_t size, unsigned seed);

// Runs a program found on PATH with an argument vector in folder cwd, stdout to outFile when given
// (else discarded), stderr discarded. Its exit code, or -1 when it could not run.
int RunTool(const std::vector<std::string>& argv, const std::string& cwd = {},
            const std::string& outFile = {});

} // namespace vexa::test
