#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vexa::zip::test {

// Runs a program with an argument vector in folder cwd (stdout to outFile when given); its exit code,
// or -1 when it could not run.
int RunTool(const std::vector<std::string>& argv, const std::string& cwd = {},
            const std::string& outFile = {});

void WriteFile(const std::string& path, const std::string& content);
std::string ReadFile(const std::string& path);
std::vector<std::uint8_t> ReadBytes(const std::string& path);
// Deterministic bytes that deflate poorly.
std::string NoiseBytes(std::size_t size, unsigned seed);

// Relative path -> content of every regular file below root; folders as "path/" -> "".
std::vector<std::pair<std::string, std::string>> Snapshot(const std::string& root);

// A small tree with XML, noise, a tiny file, an empty file, nested and empty folders.
void MakeSampleTree(const std::string& root);

} // namespace vexa::zip::test

namespace vexa::zip {
class ZipReader;
}

namespace vexa::zip::test {
// Extracts every entry into folder; false at the first failure.
bool ExtractAll(ZipReader& reader, const std::string& folder);
} // namespace vexa::zip::test
